#include "fidonet/export.h"
#include "fidonet/packet.h"

#include "base/base_open.h"
#include "base/range_lock.h"
#include "platform/file_remove.h"

#include <cerrno>
#include <cstdio>

namespace {

constexpr uint8_t entry_version = 1;

// The bytes of f from at, as many as asked, or fewer when the file ends.
std::string read_bytes(File& f, int64_t at, size_t count)
{
    std::string bytes(count, '\0');
    const int64_t got = f.read_at(bytes.data(), count, at);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return bytes;
}

}  // namespace

std::string export_entry_write(const ExportEntry& e)
{
    RecordWriter w;
    w.u8(entry_version);
    w.text(e.kdata);
    w.u16(e.msg);
    w.u32(e.text_offset);
    w.u16(e.text_length);
    w.u16(e.dest_zone);
    w.u16(e.dest_net);
    w.u16(e.dest_node);
    w.u16(e.dest_point);
    w.text(e.flag);
    w.text(e.packet);
    w.text(e.head);
    w.u64(static_cast<uint64_t>(e.packet_at));
    w.u32(e.packet_bytes);
    w.u32(e.packet_crc);
    w.text(e.side);
    w.u64(static_cast<uint64_t>(e.side_at));
    w.u32(e.side_bytes);
    w.u32(e.side_crc);
    return w.bytes;
}

bool export_entry_read(const std::string& record, ExportEntry& e)
{
    RecordReader r{record};
    if (r.u8() != entry_version)
        return false;
    e.kdata = r.text();
    e.msg = r.u16();
    e.text_offset = r.u32();
    e.text_length = r.u16();
    e.dest_zone = r.u16();
    e.dest_net = r.u16();
    e.dest_node = r.u16();
    e.dest_point = r.u16();
    e.flag = r.text();
    e.packet = r.text();
    e.head = r.text();
    e.packet_at = static_cast<int64_t>(r.u64());
    e.packet_bytes = r.u32();
    e.packet_crc = r.u32();
    e.side = r.text();
    e.side_at = static_cast<int64_t>(r.u64());
    e.side_bytes = r.u32();
    e.side_crc = r.u32();
    return r.ok() && e.head.size() == packet_header_size && e.msg != 0;
}

bool export_entry_complete(File& packet, const ExportEntry& e)
{
    if (!packet.is_open() || packet.size() != e.packet_at + e.packet_bytes + 2)
        return false;
    if (read_bytes(packet, 0, packet_header_size) != e.head)
        return false;
    const std::string bytes = read_bytes(packet, e.packet_at, e.packet_bytes + 2u);
    if (bytes.size() != e.packet_bytes + 2u || bytes.compare(e.packet_bytes, 2, std::string(2, '\0')) != 0 ||
        mail_crc32(std::string_view(bytes).substr(0, e.packet_bytes)) != e.packet_crc)
        return false;
    if (e.side.empty())
        return true;
    File side;
    if (side.open(e.side, FileAccess::read, FileShare::deny_none, file_exact) != 0 ||
        side.size() != e.side_at + e.side_bytes)
        return false;
    return mail_crc32(read_bytes(side, e.side_at, e.side_bytes)) == e.side_crc;
}

int export_entry_undo(File& packet, const ExportEntry& e)
{
    int err = 0;
    // Only the packet the entry means (its header says so), and only what came after the
    // message's start; the terminator goes over bytes that are there, so it needs no room.
    if (packet.is_open() && packet.size() >= e.packet_at + 2 && read_bytes(packet, 0, packet_header_size) == e.head) {
        static const char terminator[2] = {0, 0};
        if (packet.seek(e.packet_at, SEEK_SET) != e.packet_at || packet.write(terminator, 2) != 2 ||
            !packet.truncate(e.packet_at + 2))
            err = EIO;
    }
    if (!e.side.empty()) {
        File side;
        const int open = side.open(e.side, FileAccess::read_write, FileShare::deny_none, file_exact);
        if (open == 0 && side.size() > e.side_at && !side.truncate(e.side_at))
            err = EIO;
        else if (open != 0 && open != ENOENT)
            err = open;
        if (open == 0 && e.side_at == 0) {
            side.close();
            file_remove(e.side);
        }
    }
    return err;
}

void export_marks(MsgHeader& h, const ExportEntry& e)
{
    h.attr |= attr_sent;
    if (h.attr & attr_kill)
        h.attr2 |= attr2_deleted;
    h.attr2 |= attr2_scanned;
    h.dest_zone = e.dest_zone;
    h.dest_net = e.dest_net;
    h.dest_node = e.dest_node;
    h.dest_point = e.dest_point;
}

int export_entry_mark(const ExportEntry& e)
{
    File kdata;
    if (int err = base_open(kdata, e.kdata, FileAccess::read_write, 0, lock_retry_rule))
        return err;
    const int64_t at = static_cast<int64_t>(e.msg - 1) * msg_header_size;
    RangeLock lock;
    if (int err = lock.acquire(kdata, at, msg_header_size, lock_retry_rule))
        return err;
    unsigned char bytes[msg_header_size];
    if (kdata.read_at(bytes, sizeof bytes, at) != static_cast<int64_t>(sizeof bytes))
        return ENOENT;
    MsgHeader h;
    msg_header_decode(bytes, h);
    if (h.text_offset != e.text_offset)
        return ENOENT;
    export_marks(h, e);
    msg_header_encode(h, bytes);
    if (kdata.seek(at, SEEK_SET) != at || kdata.write(bytes, sizeof bytes) != static_cast<int64_t>(sizeof bytes))
        return EIO;
    return 0;
}
