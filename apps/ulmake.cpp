#include <cstdio>

int main()
{
    std::fprintf(stderr, "ulmake: this program is not built yet\n");
    return 1;
}
