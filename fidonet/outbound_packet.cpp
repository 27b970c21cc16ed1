#include "fidonet/export.h"
#include "fidonet/packet.h"

#include "core/net_address.h"
#include "platform/clock.h"
#include "platform/file_remove.h"
#include "platform/local_time.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace {

std::string file_name_of(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string directory_of(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string new_packet_header(const Destination& to)
{
    const std::tm t = local_time(clock_wall_seconds());
    PacketHeader h;
    h.orig_zone = to.from_zone;
    h.orig_net = to.from_net;
    h.orig_node = to.from_node;
    h.orig_point = to.from_point;
    header_set_destination(h, to);
    h.password = to.password;
    h.year = static_cast<uint16_t>(t.tm_year + 1900);
    h.month = static_cast<uint16_t>(t.tm_mon);
    h.day = static_cast<uint16_t>(t.tm_mday);
    h.hour = static_cast<uint16_t>(t.tm_hour);
    h.minute = static_cast<uint16_t>(t.tm_min);
    h.second = static_cast<uint16_t>(t.tm_sec);
    const auto bytes = packet_header_write(h);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Ready to append: a new (or unfinished) packet gets its header and terminator, one found
// cut off loses the part of its last message that is there. 0 or an errno value.
int prepare(ExportRun& run, OutboundPacket& p)
{
    const int64_t size = p.file.size();
    if (size < packet_empty_size) {
        // A new packet gets its terminator with its header: well formed from the start.
        const std::string out = new_packet_header(p.to) + std::string(2, '\0');
        if (!p.file.truncate(0) || p.file.seek(0, SEEK_SET) < 0 ||
            p.file.write(out.data(), out.size()) != static_cast<int64_t>(out.size()))
            return EIO;
        p.head = out.substr(0, packet_header_size);
        p.write_at = static_cast<int64_t>(packet_header_size);
        p.created = true;
        return 0;
    }
    p.head.assign(packet_header_size, '\0');
    if (p.file.read_at(p.head.data(), p.head.size(), 0) != static_cast<int64_t>(packet_header_size))
        return EIO;
    // A packet that ends with a message ends with its text's NUL and the two terminator bytes.
    unsigned char tail[3] = {1, 1, 1};
    const int64_t tail_size = size == packet_empty_size ? 2 : 3;
    if (p.file.read_at(tail, static_cast<size_t>(tail_size), size - tail_size) == tail_size && tail[0] == 0 &&
        tail[1] == 0 && (tail_size == 2 || tail[2] == 0)) {
        p.write_at = size - 2;
        return 0;
    }
    const int64_t end = packet_whole_end(p.file, size);
    static const char terminator[2] = {0, 0};
    if (p.file.seek(end, SEEK_SET) != end ||
        p.file.write(terminator, 2) != 2 || !p.file.truncate(end + 2))
        return EIO;
    run.notices.push_back("packet " + p.path + " was cut off; it now ends after its last whole message");
    p.write_at = end;
    return 0;
}

}  // namespace

OutboundPacket::~OutboundPacket()
{
    close();
}

void OutboundPacket::close()
{
    file.close();
    if (!busy_flag.empty()) {
        file_remove(busy_flag);
        busy_flag.clear();
    }
}

int outbound_packet_open(ExportRun& run, const Destination& to)
{
    OutboundPacket& p = run.packet;
    if (p.is_open() && p.to == to)
        return 0;
    p.close();
    p.created = false;
    // The node's busy flag: held by a mailer in session with it, or by another export.
    const std::string flag = run.index.resolve(outbound_name(to, "bsy", false));
    if (int err = busy_flag_take(flag))
        return err;
    run.index.add(directory_of(flag), file_name_of(flag));
    p.busy_flag = flag;
    p.to = to;
    p.path = run.index.resolve(outbound_name(to, "OUT", true));
    int err = p.file.open(p.path, FileAccess::read_write, FileShare::deny_write, file_create | file_exact);
    if (!err) {
        run.index.add(directory_of(p.path), file_name_of(p.path));
        err = prepare(run, p);
    }
    if (err)
        p.close();
    return err;
}
