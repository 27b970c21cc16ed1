#pragma once
// The base checker: reads a message base directory without changing it (every file opened
// read-only and shared) and reports what is damaged.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CheckFinding {
    uint16_t area = 0;  // 0: not of one area (the last-read file)
    uint32_t msg = 0;   // 0: of the area as a whole
    std::string text;
};

struct CheckReport {
    std::vector<CheckFinding> findings;
    std::vector<std::string> unreadable;  // files that exist but cannot be read
    unsigned areas = 0;
    unsigned long messages = 0;
};

// The message count of each area checked, by area number.
using AreaCounts = std::vector<uint32_t>;

// The numbers of the areas of dir that have a header file (KDATA.nnn in any letter case),
// in order.
std::vector<uint16_t> base_area_numbers(const std::string& dir);

// Checks every area of dir that has a KDATA file, then the last-read file (records of
// total_areas pointers; 0: LASTREAD.BB2 with 512, else LASTREAD.BBS).
void check_base(const std::string& dir, uint16_t total_areas, CheckReport& report);

// The header and text files of one area: torn last records, texts outside KTEXT or inside
// another text, texts not ended as the base writes them, packed texts that do not unpack,
// reply links to messages that do not exist. The area's message count, or -1 when its
// files cannot be read.
long check_area(const std::string& dir, uint16_t area, CheckReport& report);

// One stored text (the bytes from text_offset on, at most text_length + 1 of them): the
// finding's text, or empty when the text is sound.
std::string check_text(std::string_view stored, uint16_t text_length, bool packed);

// Last-read records whose pointers lie past an area's last message.
void check_lastread(const std::string& dir, uint16_t total_areas, const AreaCounts& counts,
                    CheckReport& report);
