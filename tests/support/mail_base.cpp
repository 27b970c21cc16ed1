#include "support/mail_base.h"

#include "base/lzhuf_pack.h"
#include "base/msg_header.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

template <size_t N>
void set(std::array<char, N>& f, const std::string& v)
{
    f.fill('\0');
    std::memcpy(f.data(), v.data(), std::min(v.size(), N - 1));
}

void write_file(const std::string& name, const std::string& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace

void write_local_mail(const std::string& dir, uint16_t area, const std::vector<LocalMail>& messages, bool pack)
{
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
        h.orig_zone = 2;
        h.orig_net = 250;
        h.orig_node = 1;
        h.attr = m.attr;
        h.attr2 = m.attr2;
        h.cost = m.cost;
        h.text_offset = static_cast<uint32_t>(text.size());
        std::string stored = m.text;
        h.text_length = static_cast<uint16_t>(stored.size() + 2);
        if (pack && lzhuf_pack(coder, stored, h.text_length, {}) == PackResult::packed)
            h.attr2 |= attr2_packed;
        text += stored;
        text.push_back('\0');
        std::string record(msg_header_size, '\0');
        msg_header_encode(h, reinterpret_cast<unsigned char*>(record.data()));
        data += record;
    }
    char name[16];
    std::snprintf(name, sizeof name, "/KDATA.%03x", area);
    write_file(dir + name, data);
    std::snprintf(name, sizeof name, "/KTEXT.%03x", area);
    write_file(dir + name, text);
}
