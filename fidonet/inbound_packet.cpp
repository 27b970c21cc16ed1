/*
 * Tosses one packet: checks its address and password, then reads, matches and stores its messages
 * one by one, and at the end deletes the packet or renames it to .BKT. The run's own address is
 * shared state: the packet header sets it first, and each message may then move it to another
 * configured address. Problems and counts are gathered in the run for the report.
 */
#include "fidonet/import.h"
#include "fidonet/packet.h"

#include "core/config.h"
#include "core/globals.h"
#include "platform/file_remove.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

namespace {

// Net and node must match, while a zone or point of 0 in the packet fits any: 0:10/1.0 is accepted
// for 2:10/1.5.
bool addressed_to(const PacketHeader& p, const NodeAddress& a)
{
    return (p.dest_zone == 0 || p.dest_zone == a.zone) && p.dest_net == a.net && p.dest_node == a.node &&
           (p.dest_point == 0 || p.dest_point == a.point);
}

// An uplink's packet with a password other than its UPLINK line's (compared without
// regard to case, as FidoNet passwords are).
bool wrong_password(const PacketHeader& p)
{
    // The first uplink with the sender's full address decides. An empty configured password
    // accepts whatever the packet carries, and so does a sender that is no uplink.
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
bool message_for_us(const MsgHeader& h, NodeAddress& own)
{
    const NodeAddress* same_node = nullptr;
    // An exact point ends the search; otherwise the first address of the same node is used. With
    // 10/1.0 and 10/1.5 configured, a message to 10/1.5 picks the second and one to 10/1.7 the
    // first.
    for (const NodeAddress& a : config.addresses) {
        if (a.net != h.dest_net || a.node != h.dest_node)
            continue;
        if (a.point == h.dest_point) {
            same_node = &a;
            break;
        }
        if (!same_node)
            same_node = &a;
    }
    // Without a match own keeps its earlier value, so an own address that is not in the configured
    // list can still accept the message below.
    if (same_node)
        own = *same_node;
    if (h.dest_net != own.net || h.dest_node != own.node)
        return false;
    // A node without a point takes messages for all its points; own point 5 takes points 0 and 5
    // but not 7.
    return own.point == 0 || h.dest_point == 0 || h.dest_point == own.point;
}

std::string base_name(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int inbound_packet(const std::string& path, ImportRun& run)
{
    PacketReader r;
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
    // A failed read leaves the packet under its own name, where the *.PKT search of a later run
    // finds it again.
    if (r.file.read(raw, sizeof raw) != static_cast<int64_t>(sizeof raw)) {
        r.file.close();
        run.problems.push_back("cannot read packet " + path);
        return -1;
    }
    const PacketHeader ph = packet_header_read(raw);
    // Seven bytes are compared, so the NUL after the six letters must match too.
    r.korrin = std::memcmp(raw + 38, "KORRIN", 7) == 0;
    r.orig_zone = ph.orig_zone;
    r.dest_zone = ph.dest_zone;

    // If no configured address fits, run.own stays as it was before this packet and gets its own
    // test below.
    for (const NodeAddress& a : config.addresses) {
        if (addressed_to(ph, a)) {
            run.own = a;
            break;
        }
    }
    if (!addressed_to(ph, run.own)) {
        r.file.close();
        rename_bad_packet(path);
        ++run.bad_packets;
        run.problems.push_back("packet " + base_name(path) + " is not addressed to this system; kept as .BKT");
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
        // A packet of 1057 bytes gets a buffer of 1001, one of 100000 bytes gets 65536; the last
        // byte is for the NUL.
        r.buffer.resize(static_cast<size_t>(std::min<int64_t>(r.size - 57, 65535)) + 1);
    } catch (const std::bad_alloc&) {
        run.problems.push_back("no memory to read packet " + path);
        return -2;
    }
    r.position = packet_header_size;

    unsigned other_nodes = 0, not_stored = 0;
    bool damaged = false;
    ImportedMessage m;
    for (;;) {
        const int got = parse_packed_message(r, m);
        if (got == parse_skip)
            continue;
        if (got == parse_end)
            break;
        if (got == parse_damaged) {
            damaged = true;
            break;
        }
        // A message without text is dropped uncounted, so it does not keep the packet from being
        // deleted.
        if (m.text.empty())
            continue;
        if (!message_for_us(m.header, run.own)) {
            ++other_nodes;
            continue;
        }
        if (store_imported_message(run, m) == 2)
            ++not_stored;
    }
    r.file.close();

    // A packet is deleted only when every message in it was stored or deliberately
    // dropped; otherwise it is kept for the sysop, after the rest were stored.
    if (!damaged && other_nodes == 0 && not_stored == 0) {
        file_remove(path);
        return 0;
    }
    // Under .BKT the packet no longer matches *.PKT, so the messages already stored from it are
    // not stored again by the next run.
    rename_bad_packet(path);
    ++run.bad_packets;
    run.other_nodes += other_nodes;
    run.not_stored += not_stored;
    const std::string name = base_name(path);
    if (damaged)
        run.problems.push_back("packet " + name + " is damaged; kept as .BKT");
    if (not_stored)
        run.problems.push_back("packet " + name + ": " + std::to_string(not_stored) +
                               " messages could not be stored (base files); kept as .BKT");
    if (other_nodes)
        run.problems.push_back("packet " + name + ": " + std::to_string(other_nodes) +
                               " messages for other nodes; kept as .BKT");
    // A packet kept only for its uncollected messages still returns 0; the counts and problems of
    // the run tell of it.
    return damaged ? -3 : 0;
}
