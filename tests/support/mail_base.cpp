/*
 * Builds message base files from plain structs: fixed-size header records go to KDATA and the
 * texts, each ended by a zero byte, to KTEXT. Both files are gathered in memory and written at the
 * end in the same mode, replaced or appended. Each header holds the offset of its text, so the two
 * must stay in step.
 */
#include "support/mail_base.h"

#include "base/lzhuf_pack.h"
#include "base/msg_header.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Longer values are cut so that the last byte stays zero: with N = 4, "Sysop" is kept as "Sys".
template <size_t N>
void set(std::array<char, N>& f, const std::string& v)
{
    f.fill('\0');
    std::memcpy(f.data(), v.data(), std::min(v.size(), N - 1));
}

void write_file(const std::string& name, const std::string& bytes, bool append)
{
    std::ofstream out(name, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    out << bytes;
}

// The area becomes at least three lowercase hex digits, so area 10 gives "/KTEXT.00a".
std::string base_file(const std::string& dir, const char* kind, uint16_t area)
{
    char name[16];
    std::snprintf(name, sizeof name, "/%s.%03x", kind, area);
    return dir + name;
}

void store(const std::string& dir, uint16_t area, const std::vector<LocalMail>& messages, bool pack, bool append)
{
    const std::string ktext = base_file(dir, "KTEXT", area);
    std::error_code ec;
    // The size must be taken before anything is written, as the new offsets count from the old end
    // of KTEXT.
    const uintmax_t old_size = append && std::filesystem::exists(ktext) ? std::filesystem::file_size(ktext, ec) : 0;
    std::string data, text;
    LzhufCoder coder;
    for (const LocalMail& m : messages) {
        MsgHeader h;
        set(h.from, m.from);
        set(h.to, m.to);
        set(h.subject, m.subject);
        set(h.date, "24 Dec 26  07:00:00");
        h.dest_zone = m.zone;
        h.dest_net = m.net;
        h.dest_node = m.node;
        h.dest_point = m.point;
        h.orig_zone = m.orig_zone;
        h.orig_net = m.orig_net;
        h.orig_node = m.orig_node;
        h.orig_point = m.orig_point;
        h.attr = m.attr;
        h.attr2 = m.attr2;
        h.cost = m.cost;
        // The default text "Text\r" takes 6 bytes with its zero, so a second message starts at 6,
        // or at 106 when appended to a 100-byte file.
        h.text_offset = static_cast<uint32_t>(old_size + text.size());
        std::string stored = m.text;
        h.text_length = static_cast<uint16_t>(stored.size() + 2);
        // The packed bit is set only when lzhuf_pack reports packed, and before the header is
        // encoded below.
        if (pack && lzhuf_pack(coder, stored, h.text_length, {}) == PackResult::packed)
            h.attr2 |= attr2_packed;
        text += stored;
        text.push_back('\0');
        std::string record(msg_header_size, '\0');
        msg_header_encode(h, reinterpret_cast<unsigned char*>(record.data()));
        data += record;
    }
    write_file(base_file(dir, "KDATA", area), data, append);
    write_file(ktext, text, append);
}

}  // namespace

void write_local_mail(const std::string& dir, uint16_t area, const std::vector<LocalMail>& messages, bool pack)
{
    store(dir, area, messages, pack, false);
}

void add_local_mail(const std::string& dir, uint16_t area, const std::vector<LocalMail>& messages)
{
    store(dir, area, messages, false, true);
}
