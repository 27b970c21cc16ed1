#pragma once
// Tossing received packets into the message base: the import thread, one packet, one
// packed message, storing one message, and keeping a packet that cannot be tossed whole.
//
// Every message of a packet is stored once, whatever stops a run: the journal in the base
// directory (PENMTOSS.JNL) says how far into which packet the toss got, and the next run
// goes on from there. The journal also lists the packets that were tossed but could not
// be deleted, so that none is tossed again. One import runs at a time on a base and on an
// inbound directory, in this process and in any other.
#include "base/base_writer.h"
#include "base/lzhuf_coder.h"
#include "base/msg_header.h"
#include "core/area_record.h"
#include "core/config.h"
#include "core/globals.h"
#include "fidonet/mail_journal.h"
#include "platform/directory_lock.h"
#include "platform/file.h"

#include <cstdint>
#include <memory>
#include <set>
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
    // The addresses the kludge lines are read against.
    const std::vector<NodeAddress>* addresses = &config.addresses;
};

// What the import reads of the program's state, copied when it starts: the user may
// change the message path and the area table (the main menu's "!" and "#") while it runs.
struct ImportSettings {
    std::vector<AreaRecord> areas;
    std::string base;                      // the message base directory
    std::string inbound;                   // with its final separator; empty when not configured
    std::vector<NodeAddress> addresses;
    uint16_t net_board = 0;
    uint16_t bad_board = 0;                // 0: echomail of an unknown area keeps its packet
    uint16_t compress_threshold = 2048;
    bool unattended = false;               // DOMAIL 2, 4 or 6: the report waits for no key
};
// The settings as they stand now (taken on the thread that starts the import).
ImportSettings import_settings();

// How far the toss of one packet got, as the journal keeps it.
struct TossProgress {
    std::string packet;            // the packet's name in the inbound directory
    uint64_t size = 0;             // with the checksum of its start: which packet it is
    uint32_t crc = 0;
    int64_t resume = 0;            // the next packed message to read
    uint32_t other_nodes = 0;      // messages so far for other nodes, not stored
    uint32_t not_stored = 0;       // messages so far that could not be stored
    uint32_t unknown = 0;          // echomail so far of areas the board does not carry
    std::string unknown_tags;      // their tags, blank-separated
    bool keep = false;             // listed as tossed: to be kept as .BKT, not deleted
    // The message whose header was being appended: stored when the record at header_at
    // holds its text_offset, and then the toss goes on at next.
    bool pending = false;
    std::string kdata;
    int64_t header_at = 0;
    uint32_t text_offset = 0;
    int64_t next = 0;
};

// One import run: the counts of the report, the base files of the area stored last, and
// what went wrong (for the report and the exit status of an unattended run).
struct ImportRun {
    // A run on the program's state as it stands now, or on a copy taken earlier.
    ImportRun() : ImportRun(import_settings(), current_address) {}
    ImportRun(ImportSettings from, const NodeAddress& address) : settings(std::move(from)), own(address) {}

    ImportSettings settings;
    std::vector<uint32_t> counts;  // per area table position, one more for a NETBOARD outside it
    uint32_t total = 0;
    BaseWriter base;
    uint16_t open_area = 0;        // area whose files base holds, 0 = none
    std::unique_ptr<LzhufCoder> coder;
    unsigned bad_packets = 0;      // packets kept as .BKT
    unsigned other_nodes = 0;      // messages for other nodes, kept in their .BKT packet
    unsigned not_stored = 0;       // messages that could not be stored, kept likewise
    unsigned bad_stored = 0;       // echomail of areas the board does not carry, in the bad-mail area
    std::set<std::string> bad_tags;  // their tags
    unsigned left_for_later = 0;   // packets that did not stop changing, or a busy inbound
    std::vector<std::string> problems;  // one line per problem
    // The own address packets and messages are matched against: the current address when
    // the import began, moved to the configured address each is addressed to. The import
    // keeps it to itself; the user's current address is the user-interface thread's.
    NodeAddress own;
    DirectoryLock inbound_lock;
    MailJournal journal;           // open while a run of import_packets tosses
    TossProgress progress;
    std::vector<TossProgress> resumable;  // left partly tossed by an earlier run
    std::vector<TossProgress> done;  // tossed, but not deleted
    bool stopped = false;          // the base cannot be written: the rest waits for the next run
};

// Results of parse_packed_message.
enum ParseResult {
    parse_ready = 0,
    parse_end = -2,      // the packet ends here
    parse_skip = -3,     // nothing to store: no names or no text
    parse_damaged = -4,  // the message cannot be read whole (cut off, or larger than the buffer)
};

// Reads the next packed message at reader.position into message and moves the position
// past it. Garbage before it is passed over up to the next message start (bytes 2, 0),
// each byte of it looked at once.
int parse_packed_message(PacketReader& reader, ImportedMessage& message);

// The text steps of one message: LF and soft CR removed, the AREA line taken off, for
// echomail the EID contents, SEEN-BY lines and a lone origin removed, the addresses of
// the kludge lines read (against addresses), the attribute words set.
void imported_text_process(ImportedMessage& message, const std::vector<NodeAddress>& addresses = config.addresses);
// The addresses of the FMPT, INTL, MSGID and MSGTO kludge lines into the header.
void imported_kludges_read(ImportedMessage& message, const std::vector<NodeAddress>& addresses);

// Results of store_imported_message.
enum StoreResult {
    store_done = 0,
    store_no_area = 1,     // echomail of an area the board does not carry, and no bad-mail area
    store_failed = 2,      // its base files could not be opened
    store_bad_area = 3,    // stored in the bad-mail area: the board does not carry its area
    store_stopped = 4,     // the base or the journal could not be written (a full disk): not
                           // stored, and the toss stops there, to go on from it next time
};
StoreResult store_imported_message(ImportRun& run, ImportedMessage& message);

// One packet: 0 done, -1 cannot open, -2 no memory, -3 bad packet (kept as .BKT).
int inbound_packet(const std::string& path, ImportRun& run);

// Renames the packet to its name with the extension .BKT (or .1.BKT, .2.BKT ... when
// that exists already). 0 or an errno value.
int rename_bad_packet(const std::string& path);

// The import thread's body. Unless claimed (the starter set importer_busy already) it
// ends at once when an import runs, otherwise it sets importer_busy; it clears it at the end.
void inbound_thread(bool claimed = false);
// The same with the settings and the own address to start from, taken by the thread that
// started it.
void inbound_thread(bool claimed, const ImportSettings& settings, const NodeAddress& own);
// Starts the import thread: false when an import runs already.
bool inbound_thread_start();

// The tossing steps of the thread without the report: every *.PKT of the inbound
// directory, then the bundles handed to UNARC.CMD and the packets they gave. False when
// no inbound directory is set.
bool import_packets(ImportRun& run);
// The report window (or the status box when nothing was imported), unless a child
// program owns the screen; the lines on the console when there is no screen.
void import_report(const ImportRun& run);

// The inbound directory with its final separator, or empty when none is configured.
std::string inbound_directory();
// Seconds a packet must have been left unchanged before it is tossed.
inline constexpr int packet_settle_seconds = 3;
// Seconds a run waits for packets to stop changing, and for another run to end.
inline constexpr int import_wait_seconds = 60;

// The journal's record: the progress of the packet being tossed, then of those an earlier
// run left partly tossed and this one has not gone on with yet.
std::string toss_record_write(const ImportRun& run);
bool toss_record_read(const std::string& record, std::vector<TossProgress>& entries);
// Takes the journal of the run's base (waiting a bounded time for another run), reads
// where the last run got and the packets it could not delete. False, with the problem
// recorded, when the import cannot run.
bool toss_journal_open(ImportRun& run);
// Writes the run's progress; false when it cannot.
bool toss_journal_write(ImportRun& run);
// Adds the run's packet to the list of packets tossed but not deleted (or, keep, not
// renamed to .BKT).
void toss_done_add(ImportRun& run, bool keep);
// Whether progress names the packet whose identity is given.
bool toss_same_packet(const TossProgress& progress, const std::string& name, uint64_t size, uint32_t crc);
// The identity of a packet: the checksum of its first 64 KiB.
uint32_t packet_start_crc(File& packet);
