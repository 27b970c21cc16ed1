#pragma once
// The area table: one record per message area of the area file.
#include <cstdint>
#include <string>
#include <vector>

// Area attribute bits (bit 0 = least significant bit of AreaRecord::attributes).
enum AreaAttr : uint32_t {
    area_no_origins = 1u << 0,
    area_ansi = 1u << 1,
    area_private = 1u << 2,
    area_public = 1u << 3,
    area_echo = 1u << 4,
    area_net = 1u << 5,
    area_mci = 1u << 6,
    area_read_only = 1u << 7,
    area_alternate = 1u << 8,
    area_alt_echo = 1u << 9,
    area_anonymous = 1u << 10,
    area_real = 1u << 11,
    area_assoc = 1u << 12,
    area_extern = 1u << 13,
    area_force = 1u << 14,
    area_comp_ok = 1u << 15,
    area_group = 1u << 16,
    area_rfc0822 = 1u << 17,
    area_bit18 = 1u << 18,
};

struct AreaRecord {
    std::string name;           // the area name; for echomail areas the echo tag
    uint16_t name_crc = 0;      // name_crc16 of the name
    uint32_t attributes = 0;    // AreaAttr bits
    uint16_t aux_number = 0;    // third field of a MSGAREAS.KRN line; 0 for MSGAREAS.BB2
    uint16_t number = 0;        // the area number
    uint8_t address_index = 0;  // 0, or 1 + index in config.addresses
    uint8_t alias_index = 0;    // 0, or 1 + index in config.aliases
    uint8_t uplink_index = 0;   // 0, or 1 + index in config.uplinks: the area's address names that uplink
    std::string description;    // field 18 of a MSGAREAS.BB2 line; empty for MSGAREAS.KRN
};

extern std::vector<AreaRecord>& area_table;   // area_count == area_table.size()
extern uint16_t max_area_number;
// The record current_area_rec points at while current_area has none in the table.
extern AreaRecord& area_placeholder;
// The record of current_area: a table entry, or the placeholder named "Unknown".
extern AreaRecord* current_area_rec;
