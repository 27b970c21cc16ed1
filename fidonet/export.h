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

// Where one message goes.
struct Destination {
    uint16_t zone = 0, net = 0, node = 0, point = 0;
    std::string domain;
    char flavour = 'O';  // 'H' hold, 'C' crash, 'O' normal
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
    bool created = false;   // the last open made the packet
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

// The outbound file names: packet ("OUT" with its flavour letter), attach list ("FLO"
// likewise), request list (always "REQ"), busy flag ("bsy"). A zone other than the first
// configured address's goes into the outbound directory + "." + zone in 3 hex digits.
std::string outbound_name(const Destination& to, const char* extension, bool flavoured);
// The directory of outbound_name's files for that zone (created when missing).
std::string outbound_zone_directory(uint16_t zone);
// Opens (or continues) the packet for to; 0 done, EBUSY when the node's busy flag is
// held by someone else, or an errno value.
int outbound_packet_open(OutboundPacket& packet, const Destination& to);
// Appends one packed message and the terminator; 0 or an errno value.
int outbound_packet_append(OutboundPacket& packet, const std::string& packed);

// The attach (.FLO) or request (.REQ) list lines of a message, 0 or an errno value.
int export_side_files(const MsgHeader& header, const Destination& to);
// The lines of the attach list for one subject: each word, or the files it matches.
std::vector<std::string> attach_lines(const std::string& subject);
