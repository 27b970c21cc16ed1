#include "fidonet/export.h"
#include "fidonet/packet.h"

#include "base/base_read_text.h"
#include "base/tunpack_text.h"
#include "core/config.h"
#include "core/console_printf.h"

#include <cerrno>
#include <cstdio>

namespace {

bool write_header_back(File& kdata, uint16_t msg, const MsgHeader& h)
{
    unsigned char bytes[msg_header_size];
    msg_header_encode(h, bytes);
    // Message 1 lies at byte 0. A short write counts as a failure too.
    return kdata.seek(static_cast<int64_t>(msg - 1) * msg_header_size, SEEK_SET) >= 0 &&
           kdata.write(bytes, sizeof bytes) == static_cast<int64_t>(sizeof bytes);
}

}  // namespace

bool export_message(ExportRun& run, size_t position, File& kdata, File& ktext, uint16_t msg, MsgHeader& h)
{
    const AreaRecord& area = area_table[position];
    h.attr &= static_cast<uint16_t>(~attr_sent);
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
        run.problems.push_back("message " + std::to_string(msg) + " of area " + area.name +
                               ": its packed text cannot be unpacked; not exported");
        return false;
    }
    if (text.empty())
        return false;

    std::string tag;
    const Destination to = export_route(h, area, tag);
    if (!tag.empty() && !config.uplinks.empty()) {
        if (text.back() != '\r')
            text += '\r';
        text += echo_seen_by(to);
    }

    const int err = outbound_packet_open(run.packet, to);
    if (err == EBUSY) {
        ++run.left_busy;
        return false;
    }
    if (err) {
        run.problems.push_back("cannot create packet " + outbound_name(to, "OUT", true));
        return false;
    }
    if (run.packet.created) {
        console_printf("\r\nCreated packet %s\r\n", run.packet.path.c_str());
        run.packet.created = false;  // said once, however many messages follow
    }
    if (!run.any_exported || tag != run.last_tag)
        console_printf("\r\n");
    run.any_exported = true;
    run.last_tag = tag;
    console_printf("\033[KExporting msg #%u (#%u) from %s...\r", static_cast<unsigned>(msg),
                   static_cast<unsigned>(run.counts[position] + 1), area.name.c_str());

    if (outbound_packet_append(run.packet, packed_message_write(h, tag, text)) != 0) {
        run.problems.push_back("cannot write packet " + run.packet.path);
        run.packet.close();
        return false;
    }
    if (export_side_files(h, to) != 0) {
        run.problems.push_back("cannot write the attach or request list for message " + std::to_string(msg) +
                               " of area " + area.name);
        return false;
    }
    ++run.counts[position];
    ++run.total;

    // Marked only now that its bytes are in the packet.
    h.attr |= attr_sent;
    if (h.attr & attr_kill)
        h.attr2 |= attr2_deleted;
    h.attr2 |= attr2_scanned;
    if (!write_header_back(kdata, msg, h))
        run.problems.push_back("cannot mark message " + std::to_string(msg) + " of area " + area.name + " as sent");
    return true;
}
