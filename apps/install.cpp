#include <cstdio>

int main()
{
    std::fprintf(stderr, "install: this program is not built yet\n");
    return 1;
}
