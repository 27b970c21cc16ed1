#pragma once
// The base files of an area as the area table and the lists see them.
#include <cstdint>

// The number of messages of an area: its KDATA file size over 190, or 0 when KDATA is
// missing or shorter than one header, or KTEXT is missing. Sets kdata_name and ktext_name.
uint16_t area_files(uint16_t area);

// The number of messages of an area as the lists and menus count it: its KDATA file size
// over 190, 0 when the file cannot be examined.
uint16_t area_msg_count(uint16_t area);
