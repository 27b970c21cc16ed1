#pragma once
// Tossing received packets into the message base: the import thread, one packet, one
// packed message, storing one message, and keeping a packet that cannot be tossed whole.
#include "base/base_writer.h"
#include "base/lzhuf_coder.h"
#include "base/msg_header.h"
#include "core/config.h"
#include "core/globals.h"
#include "platform/file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One packed message read from a packet.
struct ImportedMessage {
    MsgHeader header;
    std::string text;
    std::string area_tag;  // echomail: the AREA tag; empty for netmail
    bool echo = false;
};

// A packet open for reading: its size, the position of the next packed message and the
// read buffer (min(size - 57, 65535) bytes and a NUL).
struct PacketReader {
    File file;
    int64_t size = 0;
    int64_t position = 0;
    std::vector<char> buffer;
    bool korrin = false;              // from the board's own mail processor: costs ignored
    uint16_t orig_zone = 0, dest_zone = 0;  // the packet header's, for messages without INTL
};

// One import run: the counts of the report, the base files of the area stored last, and
// what went wrong (for the report and the exit status of an unattended run).
struct ImportRun {
    std::vector<uint32_t> counts;  // per area table position, one more for a NETBOARD outside it
    uint32_t total = 0;
    BaseWriter base;
    uint16_t open_area = 0;        // area whose files base holds, 0 = none
    std::unique_ptr<LzhufCoder> coder;
    unsigned bad_packets = 0;      // packets kept as .BKT
    unsigned other_nodes = 0;      // messages for other nodes, kept in their .BKT packet
    unsigned not_stored = 0;       // messages that could not be stored, kept likewise
    unsigned left_for_later = 0;   // packets changed a moment ago (still being written)
    std::vector<std::string> problems;  // one line per problem
    // The own address packets and messages are matched against: the current address when
    // the import began, moved to the configured address each is addressed to. The import
    // keeps it to itself; the user's current address is the user-interface thread's.
    NodeAddress own = current_address;
};

// Results of parse_packed_message.
enum ParseResult {
    parse_ready = 0,
    parse_end = -2,      // the packet ends here
    parse_skip = -3,     // nothing to store: no names or no text
    parse_damaged = -4,  // the message cannot be read whole (cut off, or larger than the buffer)
};

// Reads the next packed message at reader.position into message and moves the position
// past it. Garbage before it is passed over up to the next byte 2.
int parse_packed_message(PacketReader& reader, ImportedMessage& message);

// The text steps of one message: LF and soft CR removed, the AREA line taken off, for
// echomail the EID contents, SEEN-BY lines and a lone origin removed, the addresses of
// the kludge lines read, the attribute words set.
void imported_text_process(ImportedMessage& message);
// The addresses of the FMPT, INTL, MSGID and MSGTO kludge lines into the header.
void imported_kludges_read(ImportedMessage& message);

// 0 stored, 1 no area for it (dropped), 2 its base files could not be opened or written.
int store_imported_message(ImportRun& run, ImportedMessage& message);

// One packet: 0 done, -1 cannot open, -2 no memory, -3 bad packet (kept as .BKT).
int inbound_packet(const std::string& path, ImportRun& run);

// Renames the packet to its name with the extension .BKT (or .1.BKT, .2.BKT ... when
// that exists already). 0 or an errno value.
int rename_bad_packet(const std::string& path);

// The import thread's body. Unless claimed (the starter set importer_busy already) it
// ends at once when an import runs, otherwise it sets importer_busy; it clears it at the end.
void inbound_thread(bool claimed = false);
// The same with the own address to start from, taken by the thread that started it.
void inbound_thread(bool claimed, const NodeAddress& own);
// Starts the import thread: false when an import runs already.
bool inbound_thread_start();

// The tossing steps of the thread without the report: every *.PKT of the inbound
// directory, then the bundles handed to UNARC.CMD. False when no inbound directory is set.
bool import_packets(ImportRun& run);
// The report window (or the status box when nothing was imported), unless a child
// program owns the screen; the lines on the console when there is no screen.
void import_report(const ImportRun& run);

// The inbound directory with its final separator, or empty when none is configured.
std::string inbound_directory();
// Seconds a packet must have been left unchanged before it is tossed.
inline constexpr int packet_settle_seconds = 3;
