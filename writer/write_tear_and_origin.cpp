#include "writer/tear_origin.h"

#include "base/current_header.h"
#include "core/area_record.h"
#include "core/config.h"
#include "core/globals.h"
#include "platform/file.h"
#include "ui/read_line.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <strings.h>

namespace {

constexpr size_t list_line_max = 66;
constexpr size_t tear_max = 31;

// The area number as at least three hex digits, used as a file extension: area 26 gives "01a".
std::string area_suffix()
{
    char b[8];
    std::snprintf(b, sizeof b, "%03x", current_area_rec ? current_area_rec->number : current_area);
    return b;
}

uint16_t area_number() { return current_area_rec ? current_area_rec->number : current_area; }

// One line of a list or rotating file from the current position, at most 80 characters,
// without its line end and cut to max.
std::optional<std::string> next_line(File& f, size_t max)
{
    // One byte is for the closing null, which leaves 80 characters.
    char buffer[81];
    if (!read_line(sizeof buffer, f, buffer))
        return std::nullopt;
    std::string line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (line.size() > max)
        line.resize(max);
    return line;
}

// The text of the line of TEARLINS.BBS or ORIGINS.BBS whose leading number is the area's:
// the rest after the number and the first ";" or blank that follows it.
std::optional<std::string> list_entry(const char* file_name)
{
    File f;
    if (f.open(msg_path + file_name, FileAccess::read, FileShare::deny_none) != 0)
        return std::nullopt;
    while (std::optional<std::string> line = next_line(f, list_line_max)) {
        char* end = nullptr;
        const long n = std::strtol(line->c_str(), &end, 10);
        // Lines without a leading number are passed over, and the first line with the area's
        // number wins. The number is decimal here, unlike in the file extensions.
        if (end == line->c_str() || n != area_number())
            continue;
        // "12;Hello there" gives "Hello there", while "12" alone gives an empty entry, which
        // callers tell apart from no entry at all.
        const size_t after = line->find_first_of("; ", static_cast<size_t>(end - line->c_str()));
        return after == std::string::npos ? std::string() : line->substr(after + 1);
    }
    return std::nullopt;
}

std::string trim(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Callers treat the outcomes differently: unavailable means no file, index or line could be used,
// and empty_line means the line reached was blank, in which case the index is not moved.
enum class Rotation { unavailable, empty_line, taken };

// The next line of ROTxxx.nnn (else ROTxxx.BBS) by its index file, which then points at
// the line after it.
Rotation take_rotating(const char* file_base, const char* index_base, size_t max, std::string& line)
{
    File rot;
    std::string index_name = msg_path + index_base + "." + area_suffix();
    if (rot.open(msg_path + file_base + "." + area_suffix(), FileAccess::read, FileShare::deny_none) != 0) {
        if (rot.open(msg_path + file_base + ".BBS", FileAccess::read, FileShare::deny_none) != 0)
            return Rotation::unavailable;
        index_name = msg_path + index_base + ".BBS";
    }
    // Other writers may read the index but not take a line while this one does.
    File index;
    if (index.open(index_name, FileAccess::read_write, FileShare::deny_write, file_create) != 0)
        return Rotation::unavailable;
    char first[25];
    const long offset = read_line(sizeof first, index, first) ? std::atol(first) : 0;
    bool wrapped = offset <= 0 || offset >= rot.size() || rot.seek(offset, SEEK_SET) < 0;
    if (wrapped)
        rot.seek(0, SEEK_SET);
    // Empty lines are passed over, so the rotation never sticks at one; after the end it
    // goes on at the first line, once.
    bool empty_seen = false;
    std::optional<std::string> taken;
    for (;;) {
        taken = next_line(rot, max);
        if (taken && !taken->empty())
            break;
        empty_seen = empty_seen || taken.has_value();
        if (!taken) {
            if (wrapped)
                return empty_seen ? Rotation::empty_line : Rotation::unavailable;
            wrapped = true;
            rot.seek(0, SEEK_SET);
        }
    }
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%lu\r\n", static_cast<unsigned long>(rot.tell()));
    if (index.seek(0, SEEK_SET) == 0)
        index.write(text, static_cast<size_t>(n));
    line = *taken;
    return Rotation::taken;
}

// The point is shown only when it isn't 0, as in 2:5000/10.3 against 2:5000/10. The leading CR
// ends whatever line came before.
std::string origin_line(const std::string& text)
{
    const MsgHeader& h = current_header;
    char b[160];
    if (h.orig_point != 0)
        std::snprintf(b, sizeof b, "\r * Origin: %s (%u:%u/%u.%u)\r", text.c_str(), h.orig_zone, h.orig_net,
                      h.orig_node, h.orig_point);
    else
        std::snprintf(b, sizeof b, "\r * Origin: %s (%u:%u/%u)\r", text.c_str(), h.orig_zone, h.orig_net, h.orig_node);
    return b;
}

}  // namespace

size_t write_tear_and_origin(std::string& out)
{
    const size_t start = out.size();
    bool default_origin_only = false;
    // With use_default_origin set, no tear line is written and ORIGINS.BBS is skipped, but
    // ROTORIGS is still tried before the default origin.
    if (!config.use_default_origin) {
        if (std::optional<std::string> entry = list_entry("TEARLINS.BBS")) {
            std::string tear = trim(*entry).substr(0, tear_max);
            // NOTEAR in any case suppresses the tear line, and an empty entry gives a bare "---".
            if (strcasecmp(tear.c_str(), "NOTEAR") != 0)
                out += tear.empty() ? "\r---" : "\r--- " + tear;
        } else {
            std::string line;
            switch (take_rotating("ROTTEARS", "ROTTDX", tear_max, line)) {
            case Rotation::unavailable: out += "\r" + config.tear_line; break;
            // A blank rotating tear gives no tear line and goes straight to the default origin,
            // past both origin files.
            case Rotation::empty_line: default_origin_only = true; break;
            case Rotation::taken: out += "\r--- " + line; break;
            }
        }
    }
    if (!default_origin_only) {
        if (!config.use_default_origin) {
            if (std::optional<std::string> entry = list_entry("ORIGINS.BBS")) {
                // NOORIGIN must be in capitals here; it leaves just a line end.
                if (*entry == "NOORIGIN")
                    out += "\r";
                else
                    out += origin_line(*entry);
                return out.size() - start;
            }
        }
        std::string line;
        // A missing file and a blank line both fall through to the default origin.
        if (take_rotating("ROTORIGS", "ROTIDX", list_line_max, line) == Rotation::taken) {
            out += origin_line(line) + "\r";
            return out.size() - start;
        }
    }
    out += origin_line(config.default_origin);
    return out.size() - start;
}
