#include "ui/message_box.h"

#include <cstdio>

void status_box(const char* text)
{
    std::fprintf(stderr, "%s\n", text ? text : "");
}
