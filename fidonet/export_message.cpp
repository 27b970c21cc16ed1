#include "fidonet/export.h"
#include "fidonet/packet.h"

#include "base/base_read_text.h"
#include "base/kdata_file_name.h"
#include "base/tunpack_text.h"
#include "core/config.h"
#include "core/console_printf.h"
#include "platform/directory.h"

#include <cerrno>
#include <cstdio>

namespace {

std::string message_name(uint16_t msg, const AreaRecord& area)
{
    return "message " + std::to_string(msg) + " of area " + area.name;
}

// Writes bytes at the end of the open side file side (of size at): 0 or an errno value.
int append_at(File& side, int64_t at, const std::string& bytes)
{
    if (side.seek(at, SEEK_SET) != at || side.write(bytes.data(), bytes.size()) != static_cast<int64_t>(bytes.size()))
        return EIO;
    return 0;
}

}  // namespace

bool export_message(ExportRun& run, size_t position, File& kdata, File& ktext, uint16_t msg, MsgHeader& h)
{
    const AreaRecord& area = area_table[position];
    if (h.text_length == 0)
        return false;

    // Read (and unpack) the text first: a message that cannot be read stays unmarked for
    // the next run and nothing of it reaches a packet.
    const bool packed = (h.attr2 & attr2_packed) != 0;
    StoredText stored;
    if (ktext.seek(h.text_offset, SEEK_SET) < 0 ||
        base_read_text(ktext, h.text_offset, h.text_length, packed, {10, 500}, {}, stored) != read_text_ok)
        return false;
    std::string text = std::move(stored.text);
    if (packed && (!stored.complete || !tunpack_text(text))) {
        run.problems.push_back(message_name(msg, area) + ": its packed text cannot be unpacked; not exported");
        return false;
    }
    if (text.empty())
        return false;

    // The packed message keeps the final destination of netmail (Host Rt and the uplink
    // only choose the packet); echomail's says where it went.
    std::string tag;
    MsgHeader out = h;
    const Destination to = export_route(out, area, tag);
    out.attr &= static_cast<uint16_t>(~attr_sent);
    if (!tag.empty() && !config.uplinks.empty()) {
        if (text.back() != '\r')
            text += '\r';
        text += echo_seen_by(to);
    }

    const std::string packet_path = run.index.resolve(outbound_name(to, "OUT", true));
    if (run.broken.count(packet_path)) {
        ++run.left_failed;
        return false;
    }
    const int err = outbound_packet_open(run, to);
    if (err == EBUSY) {
        ++run.left_busy;
        return false;
    }
    if (err) {
        run.problems.push_back("cannot create packet " + packet_path + "; its messages wait for the next run");
        run.broken.insert(packet_path);
        ++run.left_failed;
        return false;
    }
    OutboundPacket& p = run.packet;
    if (p.created) {
        console_printf("\r\nCreated packet %s\r\n", p.path.c_str());
        p.created = false;  // said once, however many messages follow
    }

    std::string side_name;
    const std::vector<std::string> lines = side_file_lines(out, to, side_name);
    File side;
    ExportEntry e;
    if (!side_name.empty()) {
        e.side = run.index.resolve(side_name);
        if (side.open(e.side, FileAccess::read_write, FileShare::deny_write, file_create | file_exact) != 0 ||
            (e.side_at = side.size()) < 0) {
            run.problems.push_back("cannot write the attach or request list " + e.side + " for " +
                                   message_name(msg, area) + "; it waits for the next run");
            return false;
        }
        const size_t slash = e.side.find_last_of('/');
        run.index.add(e.side.substr(0, slash), e.side.substr(slash + 1));
    }
    std::string side_bytes;
    for (const std::string& line : lines)
        side_bytes += line + "\r\n";

    // The last stored character of the text is not sent: the text's NUL follows, then the
    // terminator the next message overwrites.
    const std::string packed_message = packed_message_write(out, tag, text) + std::string(3, '\0');
    e.kdata = kdata_file_name(area.number);
    if (!e.kdata.empty() && e.kdata[0] != '/')
        e.kdata = directory_current() + "/" + e.kdata;
    e.msg = msg;
    e.text_offset = h.text_offset;
    e.text_length = h.text_length;
    e.dest_zone = out.dest_zone;
    e.dest_net = out.dest_net;
    e.dest_node = out.dest_node;
    e.dest_point = out.dest_point;
    e.flag = p.busy_flag;
    e.packet = p.path;
    e.head = p.head;
    e.packet_at = p.write_at;
    e.packet_bytes = static_cast<uint32_t>(packed_message.size() - 2);
    e.packet_crc = mail_crc32(std::string_view(packed_message).substr(0, e.packet_bytes));
    e.side_bytes = static_cast<uint32_t>(side_bytes.size());
    e.side_crc = mail_crc32(side_bytes);
    if (run.journal.write(export_entry_write(e)) != 0) {
        run.problems.push_back("cannot write the export journal; the rest waits for the next run");
        run.stopped = true;
        return false;
    }

    if (!run.any_exported || tag != run.last_tag)
        console_printf("\r\n");
    run.any_exported = true;
    run.last_tag = tag;
    console_printf("\033[KExporting msg #%u (#%u) from %s...\r", static_cast<unsigned>(msg),
                   static_cast<unsigned>(run.counts[position] + 1), area.name.c_str());

    // The packet, the side file, then the marks: a failure on the way takes out what was
    // written, so the message is neither sent nor marked, and goes out whole next time.
    const char* failed = nullptr;
    if (p.file.seek(p.write_at, SEEK_SET) != p.write_at ||
        p.file.write(packed_message.data(), packed_message.size()) != static_cast<int64_t>(packed_message.size()))
        failed = "cannot write packet ";
    else if (!side_bytes.empty() && append_at(side, e.side_at, side_bytes) != 0)
        failed = "cannot write the attach or request list of packet ";
    if (!failed) {
        side.close();
        export_marks(out, e);
        unsigned char bytes[msg_header_size];
        msg_header_encode(out, bytes);
        const int64_t at = static_cast<int64_t>(msg - 1) * msg_header_size;
        if (kdata.seek(at, SEEK_SET) != at || kdata.write(bytes, sizeof bytes) != static_cast<int64_t>(sizeof bytes))
            failed = "cannot mark the message as sent; taken out of packet ";
    }
    if (failed) {
        side.close();
        run.problems.push_back(std::string(failed) + p.path + " (" + message_name(msg, area) +
                               "); its node's messages wait for the next run");
        if (export_entry_undo(p.file, e) != 0) {
            // Left as the journal says, for the next run to take out: nothing more may be
            // written over that entry.
            run.problems.push_back("packet " + p.path + " cannot be mended now; the rest waits for the next run");
            run.stopped = true;
        }
        run.broken.insert(p.path);
        p.close();
        ++run.left_failed;
        return false;
    }
    h = out;
    p.write_at += e.packet_bytes;
    ++run.counts[position];
    ++run.total;
    return true;
}
