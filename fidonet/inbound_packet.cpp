#include "fidonet/import.h"
#include "fidonet/packet.h"

#include "platform/file_remove.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

namespace {

bool addressed_to(const PacketHeader& p, const NodeAddress& a)
{
    return (p.dest_zone == 0 || p.dest_zone == a.zone) && p.dest_net == a.net && p.dest_node == a.node &&
           (p.dest_point == 0 || p.dest_point == a.point);
}

// An uplink's packet with a password other than its UPLINK line's (compared without
// regard to case, as FidoNet passwords are).
bool wrong_password(const PacketHeader& p)
{
    for (const Uplink& u : config.uplinks) {
        const NodeAddress& a = u.address;
        if (a.zone == p.orig_zone && a.net == p.orig_net && a.node == p.orig_node && a.point == p.orig_point)
            return !u.password.empty() && strcasecmp(u.password.c_str(), p.password.c_str()) != 0;
    }
    return false;
}

// Picks the configured address a message is for (its point too, where one is configured)
// into own; false when the message is for another system: another node, or another point
// of the boss of a point board.
bool message_for_us(const MsgHeader& h, const std::vector<NodeAddress>& addresses, NodeAddress& own)
{
    const NodeAddress* same_node = nullptr;
    for (const NodeAddress& a : addresses) {
        if (a.net != h.dest_net || a.node != h.dest_node)
            continue;
        if (a.point == h.dest_point) {
            same_node = &a;
            break;
        }
        if (!same_node)
            same_node = &a;
    }
    if (same_node)
        own = *same_node;
    if (h.dest_net != own.net || h.dest_node != own.node)
        return false;
    return own.point == 0 || h.dest_point == 0 || h.dest_point == own.point;
}

std::string base_name(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const TossProgress* listed(const std::vector<TossProgress>& done, const TossProgress& p)
{
    for (const TossProgress& d : done)
        if (toss_same_packet(d, p.packet, p.size, p.crc))
            return &d;
    return nullptr;
}

void add_tag(TossProgress& p, const std::string& tag)
{
    const std::string padded = " " + p.unknown_tags + " ";
    if (padded.find(" " + tag + " ") != std::string::npos || p.unknown_tags.size() + tag.size() > 400)
        return;
    if (!p.unknown_tags.empty())
        p.unknown_tags += ' ';
    p.unknown_tags += tag;
}

// The packet is done with: deleted, or kept as .BKT when not all of it was stored. One
// that can be neither is listed in the journal, so that it is never tossed again.
int finish_packet(const std::string& path, ImportRun& run, bool damaged)
{
    const TossProgress& p = run.progress;
    const std::string name = base_name(path);
    if (!damaged && p.other_nodes == 0 && p.not_stored == 0 && p.unknown == 0) {
        if (file_remove(path) != 0) {
            toss_done_add(run, false);
            run.problems.push_back("packet " + name + " is tossed but cannot be deleted; delete it yourself "
                                   "(it is not tossed again)");
        }
        return 0;
    }
    if (rename_bad_packet(path) != 0) {
        toss_done_add(run, true);
        run.problems.push_back("packet " + name + " cannot be renamed to .BKT; it stays as it is and is not tossed "
                               "again");
    } else {
        ++run.bad_packets;
    }
    run.other_nodes += p.other_nodes;
    run.not_stored += p.not_stored;
    if (damaged)
        run.problems.push_back("packet " + name + " is damaged; kept as .BKT");
    if (p.not_stored)
        run.problems.push_back("packet " + name + ": " + std::to_string(p.not_stored) +
                               " messages could not be stored (base files); kept as .BKT");
    if (p.other_nodes)
        run.problems.push_back("packet " + name + ": " + std::to_string(p.other_nodes) +
                               " messages for other nodes; kept as .BKT");
    if (p.unknown)
        run.problems.push_back("packet " + name + ": " + std::to_string(p.unknown) +
                               " echomail messages of areas this board does not carry (" + p.unknown_tags +
                               "); kept as .BKT");
    return damaged ? -3 : 0;
}

}  // namespace

int inbound_packet(const std::string& path, ImportRun& run)
{
    PacketReader r;
    r.addresses = &run.settings.addresses;
    if (r.file.open(path, FileAccess::read, FileShare::deny_write) != 0) {
        run.problems.push_back("cannot open packet " + path);
        return -1;
    }
    r.size = r.file.size();
    if (r.size <= packet_empty_size) {
        r.file.close();
        file_remove(path);
        return 0;
    }
    unsigned char raw[packet_header_size];
    if (r.file.read(raw, sizeof raw) != static_cast<int64_t>(sizeof raw)) {
        r.file.close();
        run.problems.push_back("cannot read packet " + path);
        return -1;
    }

    // Which packet this is, and how far an earlier run got with it.
    TossProgress here;
    here.packet = base_name(path);
    here.size = static_cast<uint64_t>(r.size);
    here.crc = packet_start_crc(r.file);
    if (const TossProgress* d = listed(run.done, here)) {
        // Tossed before: it only goes now, as it should have then.
        r.file.close();
        if (d->keep ? rename_bad_packet(path) != 0 : file_remove(path) != 0)
            run.problems.push_back("packet " + here.packet + " was tossed before but cannot be " +
                                   (d->keep ? "renamed to .BKT" : "deleted") + "; it is not tossed again");
        return 0;
    }
    here.resume = packet_header_size;
    run.progress = here;
    for (auto it = run.resumable.begin(); it != run.resumable.end(); ++it) {
        if (toss_same_packet(*it, here.packet, here.size, here.crc)) {
            run.progress = *it;
            run.resumable.erase(it);
            break;
        }
    }

    const PacketHeader ph = packet_header_read(raw);
    r.korrin = std::memcmp(raw + 38, "KORRIN", 7) == 0;
    r.orig_zone = ph.orig_zone;
    r.dest_zone = ph.dest_zone;

    for (const NodeAddress& a : run.settings.addresses) {
        if (addressed_to(ph, a)) {
            run.own = a;
            break;
        }
    }
    if (!addressed_to(ph, run.own)) {
        r.file.close();
        const bool kept = rename_bad_packet(path) == 0;
        run.bad_packets += kept ? 1 : 0;
        run.problems.push_back("packet " + here.packet + " is not addressed to this system; " +
                               (kept ? "kept as .BKT" : "it cannot be renamed to .BKT and stays as it is"));
        return -3;
    }

    if (wrong_password(ph)) {
        r.file.close();
        rename_bad_packet(path);
        ++run.bad_packets;
        char from[40];
        std::snprintf(from, sizeof from, "%u:%u/%u.%u", ph.orig_zone, ph.orig_net, ph.orig_node, ph.orig_point);
        run.problems.push_back("packet " + base_name(path) + " from " + from +
                               " has the wrong password; kept as .BKT");
        return -3;
    }

    try {
        r.buffer.resize(static_cast<size_t>(std::min<int64_t>(r.size - 57, 65535)) + 1);
    } catch (const std::bad_alloc&) {
        run.problems.push_back("no memory to read packet " + path);
        return -2;
    }
    TossProgress& p = run.progress;
    r.position = std::max<int64_t>(p.resume, packet_header_size);

    bool damaged = false;
    ImportedMessage m;
    for (;;) {
        const int got = parse_packed_message(r, m);
        if (got == parse_end)
            break;
        if (got == parse_damaged) {
            damaged = true;
            break;
        }
        p.next = r.position;
        if (got == parse_ready && !m.text.empty()) {
            if (!message_for_us(m.header, run.settings.addresses, run.own)) {
                ++p.other_nodes;
            } else {
                const std::string tag = m.area_tag;
                switch (store_imported_message(run, m)) {
                case store_failed:
                    ++p.not_stored;
                    break;
                case store_no_area:
                    ++p.unknown;
                    add_tag(p, tag);
                    break;
                case store_bad_area:
                    ++run.bad_stored;
                    run.bad_tags.insert(tag);
                    break;
                case store_stopped:
                    run.stopped = true;
                    break;
                case store_done:
                    break;
                }
                if (run.stopped)
                    break;
            }
        }
        p.resume = p.next;
    }
    r.file.close();
    if (run.stopped) {
        // Left as it is: the journal says where the next run goes on.
        run.problems.push_back("the base cannot be written (is the disk full?); packet " + here.packet +
                               " and the rest wait for the next run");
        return 0;
    }
    return finish_packet(path, run, damaged);
}
