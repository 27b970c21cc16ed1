#include <cstdio>

int main()
{
    std::fprintf(stderr, "b7d: this program is not built yet\n");
    return 1;
}
