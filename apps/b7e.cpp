#include <cstdio>

int main()
{
    std::fprintf(stderr, "b7e: this program is not built yet\n");
    return 1;
}
