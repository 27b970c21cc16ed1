#include "ui/message_box.h"

#include <cstdio>

void status_box2(const char* title, const char* line1, const char* line2)
{
    std::fprintf(stderr, "%s:%s\n%s\n", title ? title : "", line1 ? line1 : "", line2 ? line2 : "");
}
