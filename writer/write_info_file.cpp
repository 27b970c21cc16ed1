/*
 * Describes the message being written as plain text, one "KEY value" entry per line, in the file
 * named by temp_info_name(). The values come from current_header and the current area, so both
 * must already be set for the new message; only the REPLY block uses the arguments. The text is
 * built in memory first and written in one go.
 */
#include "writer/compose.h"

#include "base/current_header.h"
#include "core/globals.h"
#include "core/temp_files.h"
#include "platform/file.h"
#include "reader/reader_state.h"
#include "writer/compose_steps.h"

#include <cstdio>

namespace {

std::string line(const char* format, auto... values)
{
    // Holds 511 characters and the terminator; snprintf cuts anything longer.
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

bool write_info_file(uint8_t kind, const std::string& was_to, const std::string& from, const std::string& date)
{
    const MsgHeader& h = current_header;
    std::string out;
    if (area_is_net()) {
        out += "NET\r\n";
        out += line("ORIG %u:%u/%u.%u@%s\r\n", h.orig_zone, h.orig_net, h.orig_node, h.orig_point,
                    current_address.domain.c_str());
        out += line("DEST %u:%u/%u.%u@%s\r\n", h.dest_zone, h.dest_net, h.dest_node, h.dest_point, orig_domain.c_str());
    }
    // A new message answers nothing, so was_to, from and date are ignored for it.
    if (kind != prepare_new) {
        out += "REPLY\r\n";
        out += line("FROM %s\r\n", from.c_str());
        out += line("DATE %s\r\n", date.c_str());
        out += line("WASTO %s\r\n", was_to.c_str());
    }
    // Tested before the area type, so a net reply never gets ECHO as well.
    if (kind == prepare_net_reply)
        out += "ECHO2NET\r\n";
    else if (area_is_echo())
        out += "ECHO\r\n";
    out += line("TO %s\r\n", field_string(h.to).c_str());
    out += line("SUBJ %s\r\n", field_string(h.subject).c_str());
    out += line("WRITER %s\r\n", field_string(h.from).c_str());
    out += line("AREANAME %s\r\n", current_area_rec ? current_area_rec->name.c_str() : "");
    out += line("AREA# %u\r\n", current_area);
    // Only the low 16 bits are written: 0x12345 gives 9029.
    out += line("AREAATTRIB %u\r\n", static_cast<unsigned>(area_attributes() & 0xFFFF));
    out += line("MSGATTRIB %u\r\n", h.attr);
    out += line("MSGATTRIB2 %u\r\n", h.attr2);
    out += "READER Penmark .20";

    File f;
    if (f.open(temp_info_name(), FileAccess::read_write, FileShare::deny_write, file_create | file_truncate) != 0)
        return false;
    // A short write counts as failure too.
    return f.write(out.data(), out.size()) == static_cast<int64_t>(out.size());
}
