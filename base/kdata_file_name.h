#pragma once
#include <cstdint>
#include <string>

// The base files of an area: msg_path + "KDATA." / "KTEXT." + the area number as three
// lower-case hexadecimal digits (area 26 gives KDATA.01a).
std::string kdata_file_name(uint16_t area);
std::string ktext_file_name(uint16_t area);
// The same in the base directory base (written with its final separator).
std::string kdata_file_name(const std::string& base, uint16_t area);
std::string ktext_file_name(const std::string& base, uint16_t area);
