#pragma once
// Scanning new local mail of the base out into packets in the outbound directory, with
// the attach and request lists beside them.
#include "base/lzhuf_coder.h"
#include "base/msg_header.h"
#include "core/area_record.h"
#include "platform/file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The packet one message goes into: its destination and flavour, and the origin and
// password its header carries (the board's current address and none, or for an uplink
// the address of the board that the uplink knows and the uplink's password).
struct Destination {
    uint16_t zone = 0, net = 0, node = 0, point = 0;
    char flavour = 'O';  // 'H' hold, 'C' crash, 'O' normal
    uint16_t from_zone = 0, from_net = 0, from_node = 0, from_point = 0;
    std::string password;
    bool operator==(const Destination&) const = default;
};

// The packet being appended to, with the busy flag the export holds on its node while
// the packet is open (the flag mailers honour, so that none sends a packet half written).
struct OutboundPacket {
    File file;
    std::string path;
    std::string busy_flag;  // our flag, removed when the packet is closed
    Destination to;
    int64_t write_at = 0;   // the terminator's position: the next message goes there
    bool created = false;   // the last open made the packet, until the export has said so
    ~OutboundPacket();
    void close();
    bool is_open() const { return file.is_open(); }
};

struct ExportRun {
    std::vector<uint32_t> counts;  // per area table position
    uint32_t total = 0;
    OutboundPacket packet;
    std::string last_tag;
    bool any_exported = false;
    unsigned left_busy = 0;        // messages left for the next run: their node was busy
    std::vector<std::string> problems;
    std::unique_ptr<LzhufCoder> coder;
};

// The whole export run: progress on the teletype, ROUTE.BAT, the summary.
void export_mail();
// The areas scanned out, without the screen work of export_mail; false when no outbound
// directory is configured.
bool export_areas(ExportRun& run);
// Scans one area (position in area_table); its base files open in kdata and ktext.
void export_area_scan(ExportRun& run, size_t position, File& kdata, File& ktext);
// Exports one message (record number msg, counted from 1); true when it went out and
// its header was marked.
bool export_message(ExportRun& run, size_t position, File& kdata, File& ktext, uint16_t msg, MsgHeader& header);

// Where a message goes: the packet's destination, with its origin and password, and for
// echomail the area tag (upper case). Netmail is routed to its net's host (Host Rt) or,
// with UPLINK lines, to the uplink when its node has no packet of its own (crash, hold,
// file attaches and requests, and mail for a point of ours go to the node itself); its
// header keeps the final destination. Echomail goes to the area's uplink, or without
// UPLINK lines to the area's address (for the board's own tosser), else the header's; its
// header says where it went.
Destination export_route(MsgHeader& header, const AreaRecord& area, std::string& tag);
// The SEEN-BY and PATH lines of echomail entered here into an echo and sent to to: the
// board's address and the uplink's in SEEN-BY, the board's in PATH (a point is seen as
// its boss, which puts itself into PATH).
std::string echo_seen_by(const Destination& to);

// The outbound file names: packet ("OUT" with its flavour letter), attach list ("FLO"
// likewise), request list (always "REQ"), busy flag ("bsy"), in the BinkleyTerm-style
// layout of core/outbound_layout.h: a point's files are in the point directory of its node.
std::string outbound_name(const Destination& to, const char* extension, bool flavoured);
// The directory of outbound_name's files for to (made when missing and create is set).
std::string outbound_directory(const Destination& to, bool create);
// Opens (or continues) the packet for to; 0 done, EBUSY when the node's busy flag is
// held by someone else, or an errno value.
int outbound_packet_open(OutboundPacket& packet, const Destination& to);
// Appends one packed message and the terminator; 0 or an errno value.
int outbound_packet_append(OutboundPacket& packet, const std::string& packed);

// The attach (.FLO) or request (.REQ) list lines of a message, 0 or an errno value.
int export_side_files(const MsgHeader& header, const Destination& to);
// The lines of the attach list for one subject: each word, or the files it matches.
std::vector<std::string> attach_lines(const std::string& subject);
