/*
 * Writes message areas as file pairs for tests and puts the globals the program reads into a known
 * state. board_write_area and board_read_header touch only files and meet through the names
 * hex_name builds, while board_reset and board_add_area work on globals. board_reset has to come
 * before board_add_area, because it empties the area table. It also points msg_path at the
 * directory, which ties the two sides together.
 */
#include "support/board.h"

#include "base/current_header.h"
#include "base/kdata_file_name.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/globals.h"
#include "penmark/startup_hooks.h"
#include "reader/search.h"
#include "reader/subtopic_list.h"
#include "reader/twit_list.h"

#include <cstdio>
#include <cstring>

namespace {

// Copies at most width - 1 bytes over zeros, so the field keeps a closing NUL: a width of 4 turns
// "Hello" into "Hel". The width must be at least 1.
void set_field(char* field, size_t width, const std::string& value)
{
    std::memset(field, 0, width);
    std::memcpy(field, value.data(), std::min(value.size(), width - 1));
}

// The extension is lower-case hex of at least three digits: area 26 gives KDATA.01a.
std::string hex_name(const char* kind, uint16_t area)
{
    char name[16];
    std::snprintf(name, sizeof name, "%s.%03x", kind, area);
    return name;
}

}  // namespace

std::vector<BoardMessage> board_messages(int n)
{
    std::vector<BoardMessage> messages(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        messages[static_cast<size_t>(i)].subject = "Subject " + std::to_string(i + 1);
    return messages;
}

void board_write_area(const TempDir& dir, uint16_t area, const std::vector<BoardMessage>& messages)
{
    std::string data, text;
    for (const BoardMessage& m : messages) {
        MsgHeader h;
        set_field(h.from.data(), h.from.size(), m.from);
        set_field(h.to.data(), h.to.size(), m.to);
        set_field(h.subject.data(), h.subject.size(), m.subject);
        set_field(h.date.data(), h.date.size(), "01 Oct 93  12:00:00");
        h.attr = m.attr;
        h.attr2 = m.attr2;
        // Taken before the text is appended: two default texts of 13 bytes plus a NUL get offsets
        // 0 and 14, each with length 14.
        h.text_offset = static_cast<uint32_t>(text.size());
        h.text_length = static_cast<uint16_t>(m.text.size() + 1);
        text += m.text;
        text.push_back('\0');
        std::string record(msg_header_size, '\0');
        msg_header_encode(h, reinterpret_cast<unsigned char*>(record.data()));
        data += record;
    }
    dir.write(hex_name("KDATA", area), data);
    dir.write(hex_name("KTEXT", area), text);
}

MsgHeader board_read_header(const TempDir& dir, uint16_t area, uint16_t msg)
{
    const std::string data = dir.read(hex_name("KDATA", area));
    MsgHeader h;
    // For msg 0 this offset is meaningless, and the msg >= 1 test below keeps it from being used.
    // A message past the end yields a default header.
    const size_t at = static_cast<size_t>(msg - 1) * msg_header_size;
    if (msg >= 1 && data.size() >= at + msg_header_size)
        msg_header_decode(reinterpret_cast<const unsigned char*>(data.data()) + at, h);
    return h;
}

void board_reset(const TempDir& dir, uint16_t total)
{
    config = Config();
    config.aliases = {"Sysop Person", "Alter Ego"};
    config.user_number = 1;
    config.total_areas = total;
    config.areas_bb2 = false;
    config.addresses = {NodeAddress{2, 250, 1, 0, "fidonet"}, NodeAddress{2, 250, 1, 7, "fidonet"}};
    startup_hooks = StartupHooks();
    msg_path = dir.path() + "/";
    last_read.assign(total + 1u, 0);
    area_table.clear();
    max_area_number = 0;
    area_placeholder = AreaRecord();
    area_placeholder.name = "Unknown";
    // The table has just been cleared, so a pointer kept into it would dangle.
    current_area_rec = &area_placeholder;
    current_area = 1;
    current_msg = 0;
    msg_count = 0;
    current_header = MsgHeader{};
    aux_header = MsgHeader{};
    current_address = config.addresses.front();
    current_domain = current_address.domain;
    current_user_name = config.aliases.front();
    no_lmr_save = 1;
    bg_thread_count = 0;
    search_criteria = SearchCriteria();
    twit_free();
    subtopic_free();
    twit_boxes = TwitBoxes();
    subtopic_boxes = SubtopicBoxes();
}

uint16_t board_add_area(uint16_t number, const std::string& name, uint32_t attributes)
{
    AreaRecord record;
    record.name = name;
    record.name_crc = name_crc16(name);
    record.number = number;
    record.attributes = attributes;
    // A growing table moves its records: areas are added before any is activated.
    area_table.push_back(record);
    current_area_rec = &area_placeholder;
    // The maximum only rises here: adding 5 and then 3 leaves it at 5.
    if (number > max_area_number)
        max_area_number = number;
    return number;
}
