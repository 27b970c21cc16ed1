#pragma once
#include <cstdint>
#include <string>

// The base files of an area: msg_path + "KDATA." / "KTEXT." + the area number as three
// lower-case hexadecimal digits (area 26 gives KDATA.01a).
std::string kdata_file_name(uint16_t area);
std::string ktext_file_name(uint16_t area);
