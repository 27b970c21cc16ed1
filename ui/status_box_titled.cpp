#include "ui/message_box.h"

#include <cstdio>

void status_box_titled(const char* title, const char* text)
{
    std::fprintf(stderr, "%s:%s\n", title ? title : "", text ? text : "");
}
