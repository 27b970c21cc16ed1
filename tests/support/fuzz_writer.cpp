// Fuzz entries for the writer's files of outside input: the tear and origin lists with
// their rotating files and index files, and the keyboard macros of PENMMACR.DEF.
#include "support/fuzz_entries.h"
#include "support/fuzz_scratch.h"

#include "base/current_header.h"
#include "core/area_record.h"
#include "core/config.h"
#include "core/globals.h"
#include "writer/editor_state.h"
#include "writer/internal_editor.h"
#include "writer/tear_origin.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The input after its first bytes, cut at each 0 byte into the files named, in order.
std::vector<std::string> split_files(const uint8_t* data, size_t size, size_t parts)
{
    std::vector<std::string> files(parts);
    size_t part = 0;
    for (size_t i = 0; i < size && part < parts; ++i) {
        if (data[i] == 0)
            ++part;
        else
            files[part] += static_cast<char>(data[i]);
    }
    return files;
}

// What write_tear_and_origin appended, as a saved message ends: a line end first and
// last, at most a tear line ("---" and at most 31 characters after the blank, or the
// configured one) and then an origin line whose text fits the lists' 66 characters and
// ends with the address in parentheses.
bool tear_and_origin_sound(const std::string& added)
{
    if (added.empty() || added.front() != '\r' || added.back() != '\r')
        return false;
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < added.size()) {
        const size_t end = added.find('\r', at);
        if (end > at)
            lines.push_back(added.substr(at, end - at));
        at = end + 1;
    }
    size_t i = 0;
    if (i < lines.size() && lines[i].rfind("---", 0) == 0) {
        if (lines[i] != config.tear_line && lines[i].size() > 4 + 31)
            return false;
        ++i;
    }
    if (i < lines.size()) {
        const std::string& origin = lines[i];
        const std::string lead = " * Origin: ";
        const size_t open = origin.rfind(" (");
        if (origin.rfind(lead, 0) != 0 || origin.back() != ')' || open == std::string::npos ||
            open < lead.size() || open - lead.size() > 66)
            return false;
        ++i;
    }
    return i == lines.size() && added.find('\n') == std::string::npos;
}

}  // namespace

// The first byte: bits 0 to 5 which of TEARLINS.BBS, ORIGINS.BBS, ROTTEARS, ROTTDX,
// ROTORIGS and ROTIDX exist, bit 6 the default origin only, bit 7 the rotating files of
// the area (else the .BBS ones). The second: bit 0 a point address, the rest the area
// number (1 to 8). Three messages are written in a row, so that the rotation moves on.
bool fuzz_tear_origin(const uint8_t* data, size_t size)
{
    if (size < 2)
        return true;
    static const std::string dir = fuzz_scratch_dir("tearorigin");
    fuzz_clear_dir(dir);
    fuzz_reset_globals();
    msg_path = dir;
    const uint16_t number = static_cast<uint16_t>(1 + (data[1] >> 1) % 8);
    AreaRecord area;
    area.number = number;
    area_table.push_back(area);
    current_area_rec = &area_table.back();
    current_area = number;
    config.use_default_origin = (data[0] & 0x40) != 0;
    current_header.orig_zone = 2;
    current_header.orig_net = 250;
    current_header.orig_node = 1;
    current_header.orig_point = data[1] & 1;
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, ".%03x", number);
    const std::string rot = (data[0] & 0x80) ? suffix : ".BBS";
    const char* names[] = {"TEARLINS.BBS", "ROTTEARS", "ROTTDX", "ORIGINS.BBS", "ROTORIGS", "ROTIDX"};
    const std::vector<std::string> files = split_files(data + 2, size - 2, 6);
    for (size_t i = 0; i < 6; ++i)
        if (data[0] & (1u << i))
            fuzz_write_file(dir + names[i] + (i == 0 || i == 3 ? "" : (i == 2 || i == 5 ? ".BBS" : rot)), files[i]);
    bool ok = true;
    for (int message = 0; ok && message < 3; ++message) {
        std::string out = "Body text";
        const size_t added = write_tear_and_origin(out);
        ok = added == out.size() - 9 && out.compare(0, 9, "Body text") == 0 &&
             tear_and_origin_sound(out.substr(9));
    }
    fuzz_reset_globals();
    return ok;
}

// The first two bytes are the key (little-endian), the rest PENMMACR.DEF, found on KPATH.
// The macro queues at most as many keys as the key buffer holds, each a byte typed as a
// key or as a character; a key without a macro leaves the queue as it was.
bool fuzz_macro(const uint8_t* data, size_t size)
{
    if (size < 2)
        return true;
    static const std::string dir = fuzz_scratch_dir("macro");
    fuzz_clear_dir(dir);
    fuzz_reset_globals();
    setenv("KPATH", dir.c_str(), 1);
    fuzz_write_file(dir + "PENMMACR.DEF", data + 2, size - 2);
    // Values at their longest, so that the escapes grow the text as far as they can.
    msg_path = dir;
    current_header.from.fill('F');
    current_header.to.fill('T');
    current_header.date.fill('D');
    current_header.from.back() = current_header.to.back() = current_header.date.back() = '\0';
    AreaRecord area;
    area.name = std::string(60, 'N');
    area_table.push_back(area);
    current_area_rec = &area_table.back();
    current_msg = 65535;
    current_area = 4095;
    const int key = data[0] | data[1] << 8;
    std::vector<int>& keys = key_stuff();
    keys.assign(1, 'x');
    const int found = play_macro(key);
    bool ok = found == 0 ? keys == std::vector<int>{'x'} : found == 1 && keys.size() <= key_stuff_max;
    for (int k : keys)
        ok = ok && (k & ~stuffed_literal) >= 0 && (k & ~stuffed_literal) < 256;
    keys.clear();
    unsetenv("KPATH");
    fuzz_reset_globals();
    return ok;
}
