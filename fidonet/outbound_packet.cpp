/*
 * Opens a destination's outbound packet under its busy flag and appends messages to it, keeping
 * two zero bytes at its end. Opening sets write_at, the offset of that terminator, and each append
 * writes there and moves it on, so an append needs a successful open first.
 */
#include "fidonet/export.h"
#include "fidonet/packet.h"

#include "core/net_address.h"
#include "platform/clock.h"
#include "platform/file_remove.h"
#include "platform/file_rename.h"
#include "platform/local_time.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

OutboundPacket::~OutboundPacket()
{
    close();
}

void OutboundPacket::close()
{
    // The file is closed before the flag goes, so that nobody else gets the node while the packet
    // is still open here.
    file.close();
    if (!busy_flag.empty()) {
        file_remove(busy_flag);
        busy_flag.clear();
    }
}

int outbound_packet_open(OutboundPacket& p, const Destination& to)
{
    if (p.is_open() && p.to == to)
        return 0;
    p.close();
    p.created = false;
    // The node's busy flag: held by a mailer in session with it, or by another export.
    const std::string flag = outbound_name(to, "bsy", false);
    if (int err = file_create_new(flag))
        return err == EEXIST ? EBUSY : err;
    // Recorded only once the flag has been created here: close() removes whatever is named, and
    // must not remove another holder's flag.
    p.busy_flag = flag;
    p.to = to;
    p.path = outbound_name(to, "OUT", true);
    if (int err = p.file.open(p.path, FileAccess::read_write, FileShare::deny_write, file_create)) {
        p.close();
        return err;
    }
    const int64_t size = p.file.size();
    // Under 60 bytes there is no room for a header and terminator, so the packet is started
    // afresh.
    if (size < static_cast<int64_t>(packet_header_size) + 2) {
        // A new packet gets its terminator with its header: well formed from the start.
        const std::tm t = local_time(clock_wall_seconds());
        PacketHeader h;
        h.orig_zone = to.from_zone;
        h.orig_net = to.from_net;
        h.orig_node = to.from_node;
        h.orig_point = to.from_point;
        header_set_destination(h, to);
        h.password = to.password;
        h.year = static_cast<uint16_t>(t.tm_year + 1900);
        // Stays counted from 0, as the packet header wants it.
        h.month = static_cast<uint16_t>(t.tm_mon);
        h.day = static_cast<uint16_t>(t.tm_mday);
        h.hour = static_cast<uint16_t>(t.tm_hour);
        h.minute = static_cast<uint16_t>(t.tm_min);
        h.second = static_cast<uint16_t>(t.tm_sec);
        const auto bytes = packet_header_write(h);
        std::string out(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        out.append(2, '\0');
        if (!p.file.truncate(0) || p.file.seek(0, SEEK_SET) < 0 ||
            p.file.write(out.data(), out.size()) != static_cast<int64_t>(out.size())) {
            p.close();
            return EIO;
        }
        p.write_at = static_cast<int64_t>(packet_header_size);
        p.created = true;
        return 0;
    }
    // Over the old terminator when the packet ends with one, else after its last byte.
    unsigned char tail[2] = {1, 1};
    // An empty packet of 60 bytes gives 58, right after the header. The tail starts as ones so
    // that a failed read is not taken for a terminator.
    p.write_at = size;
    if (p.file.seek(size - 2, SEEK_SET) >= 0 && p.file.read(tail, 2) == 2 && tail[0] == 0 && tail[1] == 0)
        p.write_at = size - 2;
    return 0;
}

int outbound_packet_append(OutboundPacket& p, const std::string& packed)
{
    std::string out = packed;
    out.append(3, '\0');  // the text's NUL and the terminator
    if (p.file.seek(p.write_at, SEEK_SET) < 0 || p.file.write(out.data(), out.size()) != static_cast<int64_t>(out.size()))
        return EIO;
    // Keeps the text's NUL but steps back over the terminator: 100 packed bytes at 58 write 103
    // and leave write_at at 159.
    p.write_at += static_cast<int64_t>(out.size()) - 2;
    return 0;
}
