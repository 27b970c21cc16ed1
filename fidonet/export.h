#pragma once
// Scanning new local mail of the base out into packets in the outbound directory, with
// the attach and request lists beside them.
//
// A message is in the outbound exactly once and marked sent exactly when it is there,
// whatever stops a run: before its bytes are written the journal in the outbound
// (PENMSCAN.JNL) says where they go and what they are, and the next run finishes or undoes
// a message that a killed run left half done. The journal is held by one run at a time.
#include "base/lzhuf_coder.h"
#include "base/msg_header.h"
#include "core/area_record.h"
#include "fidonet/mail_journal.h"
#include "platform/file.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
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

// The names in the outbound directories, each directory read once per run: a name is
// looked up here instead of by reading the directory for it again (which made a run with
// many new nodes cost the square of their number).
class OutboundIndex {
public:
    // dir + "/" + name, spelt as the file that exists with that name in any letter case.
    std::string path(const std::string& dir, const std::string& name);
    // The same for a whole path (directory and name).
    std::string resolve(const std::string& path);
    // The names of dir as read (and as this run made them).
    std::vector<std::string> names(const std::string& dir);
    void add(const std::string& dir, const std::string& name);

private:
    std::unordered_map<std::string, std::string>& listing(const std::string& dir);
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> dirs_;
};

// The packet being appended to, with the node's busy flag held while it is open (the flag
// mailers honour, so that none sends a packet half written).
struct OutboundPacket {
    File file;
    std::string path;
    std::string busy_flag;  // our flag, removed when the packet is closed
    Destination to;
    std::string head;       // the packet's 58 header bytes: which packet the journal means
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
    bool stopped = false;          // the journal cannot be written: nothing more goes out
    unsigned left_busy = 0;        // messages left for the next run: their node was busy
    unsigned left_failed = 0;      // and those whose packet could not be written
    std::vector<std::string> problems;
    std::vector<std::string> notices;  // what the run mended
    std::unique_ptr<LzhufCoder> coder;
    OutboundIndex index;
    MailJournal journal;
    std::set<std::string> broken;  // packets that could not be mended: left for the next run
};

// What the journal says about the message being written: enough to tell afterwards
// whether all of it reached the outbound, to undo it when not, and to mark it when so.
struct ExportEntry {
    std::string kdata;             // the area's header file
    uint16_t msg = 0;              // its record, counted from 1
    uint32_t text_offset = 0;      // that record's text: which message it is
    uint16_t text_length = 0;
    uint16_t dest_zone = 0, dest_net = 0, dest_node = 0, dest_point = 0;  // the final destination
    std::string flag;              // the node's busy flag
    std::string packet;
    std::string head;              // the packet's header bytes
    int64_t packet_at = 0;         // where the message starts (its old terminator)
    uint32_t packet_bytes = 0;     // the packed message with its text's NUL
    uint32_t packet_crc = 0;
    std::string side;              // the attach or request list, or empty
    int64_t side_at = 0;           // its size before
    uint32_t side_bytes = 0;
    uint32_t side_crc = 0;
};

// The whole export run: progress on the teletype, ROUTE.BAT, the summary.
void export_mail();
// The areas scanned out, without the screen work of export_mail; false when no outbound
// directory is configured.
bool export_areas(ExportRun& run);
// Takes the journal (waiting a bounded time for another run to let it go), reads the
// outbound directories, finishes or undoes what a run that ended early left in the
// journal, and removes the busy flags and temporary files such runs left. False (with the
// problem recorded) when the export cannot run.
bool export_begin(ExportRun& run);
// Scans one area (position in area_table); its base files open in kdata and ktext.
void export_area_scan(ExportRun& run, size_t position, File& kdata, File& ktext);
// Exports one message (record number msg, counted from 1, whose record lock the caller
// holds; header as read under it); true when it went out and its header was marked.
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
// The outbound directory as configured, without its final separator.
std::string outbound_root();
// Opens (or continues) the packet for to; 0 done, EBUSY when the node's busy flag is
// held by someone else, or an errno value. A packet found cut off is mended first.
int outbound_packet_open(ExportRun& run, const Destination& to);

// The node's busy flag, taken as mailers take theirs: it names this process (number, host
// and start), so that a later run can tell when its owner is gone. 0, EBUSY when the flag
// exists, or an errno value.
int busy_flag_take(const std::string& flag);
enum class FlagOwner { none, gone, running };  // gone: ours, its process ended
// Whose the flag is: a flag of another program, or of a process on another host, counts
// as running.
FlagOwner busy_flag_owner(const std::string& flag);
// Removes the flags and temporary files that runs of ours which ended early left in
// every outbound directory.
void busy_flags_sweep(ExportRun& run);
// The outbound directories: the root, its zone directories and their point directories.
std::vector<std::string> outbound_directories(ExportRun& run);

// The end of the last whole packed message of a packet (where its terminator belongs),
// reading from offset 58 of a file of size bytes.
int64_t packet_whole_end(File& packet, int64_t size);

// The journal entry as a record and back.
std::string export_entry_write(const ExportEntry& entry);
bool export_entry_read(const std::string& record, ExportEntry& entry);
// Whether every byte of the entry's message is in the packet and the side file.
bool export_entry_complete(File& packet, const ExportEntry& entry);
// Takes the entry's message out of the packet (terminator restored) and the side file
// again; packet is the open packet. 0 or an errno value.
int export_entry_undo(File& packet, const ExportEntry& entry);
// Marks the entry's message as exported in its header record, under the record's lock.
// 0, ENOENT when the record is no longer that message, or an errno value.
int export_entry_mark(const ExportEntry& entry);
// The export's marks on a header: Sent, Scanned, Deleted for Kill/Sent, the destination.
void export_marks(MsgHeader& header, const ExportEntry& entry);

// The lines of the attach (.FLO) or request (.REQ) list of a message, and that list's
// name; no lines when the message asks for neither.
std::vector<std::string> side_file_lines(const MsgHeader& header, const Destination& to, std::string& name);
// The lines of the attach list for one subject: each word, or the files it matches.
std::vector<std::string> attach_lines(const std::string& subject);
