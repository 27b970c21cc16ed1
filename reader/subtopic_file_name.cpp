/*
 * Builds the path of an area's subtopic file; area 26 ends in "subtopic.01a".
 */
#include "reader/subtopic_list.h"

#include "core/globals.h"

#include <cstdio>

std::string subtopic_file_name(uint16_t area)
{
    char number[8];
    std::snprintf(number, sizeof number, "%03x", area);
    return msg_path + "subtopic." + number;
}
