#pragma once
// The base mender: purges deleted messages from the areas of a message base and mends what
// the base checker finds, beside the board's running programs.
//
// An area is rebuilt into new files (KTEXT.nnn.new, KDATA.nnn.new) while its two files are
// held open with every other access denied, so that the board's programs wait for it the way
// they wait for each other. Once both new files are complete on disk a journal, PMMEND.nnn,
// records what was replaced and how message numbers moved; then the new files are renamed
// into place (text file first) and the last-read pointers moved. A rerun after a crash finds
// the journal and finishes the work, or throws the new files away when the old ones were
// changed meanwhile, and mends the area afresh.
#include "base/msg_header.h"
#include "platform/file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct MendOptions {
    bool purge = false;         // remove messages marked Deleted and not Keep
    bool repair = false;        // mend or set aside what the checker finds
    bool dry_run = false;       // say what would be done, change nothing
    uint16_t total_areas = 0;   // 0: LASTREAD.BB2 with 512 pointers a user, else LASTREAD.BBS
    unsigned wait_seconds = 30; // how long an area in use by another program is waited for
};

enum class MendStatus { done = 0, not_mended = 1, io_error = 2 };

// What was done to one area, for the run's report.
struct AreaMend {
    uint16_t area = 0;
    uint32_t before = 0;  // messages before
    uint32_t after = 0;   // messages after
    uint32_t removed = 0; // deleted messages purged
    std::vector<std::string> lines;  // one line per message mended or set aside
    MendStatus status = MendStatus::done;
    bool changed = false;  // the area's files were (or, in a dry run, would be) rebuilt
};

// One text span of the old KTEXT copied into the new one.
struct TextCopy {
    uint32_t from = 0;     // offset in the old KTEXT
    uint32_t length = 0;   // bytes taken from there (the stored form, its NUL included where whole)
    uint32_t padding = 0;  // NUL bytes written after them, so that the copy ends as the base ends texts
    uint32_t to = 0;       // offset in the new KTEXT
};

// The rebuilt area: its new header records, the text copies in the order they are written,
// and where every old message number went.
struct MendPlan {
    std::vector<MsgHeader> headers;
    std::vector<TextCopy> copies;
    uint64_t text_size = 0;            // size of the new KTEXT
    std::vector<uint16_t> new_number;  // old number (0 .. old count) -> new number; 0: removed
    std::vector<uint16_t> at_or_before; // old number -> new number of it or the nearest one kept before it
    uint32_t old_count = 0;
    bool torn_tail = false;            // KDATA ended in part of a record
    // The whole old KTEXT, when it is small enough to hold (read once, never zero-filled).
    std::unique_ptr<char[]> text_image;
    size_t text_image_size = 0;
    std::string_view image() const { return {text_image.get(), text_image_size}; }
};

// Plans the rebuild of the area from its open files; fills report.lines, report.removed and
// report.status (not_mended when damage is found without options.repair). Returns false when
// the files could not be read (report.status io_error). report.changed tells whether the
// plan differs from the files as they are.
bool mend_plan(File& kdata, File& ktext, const MendOptions& options, MendPlan& plan, AreaMend& report);

// The pointer a user had on old message number p of an area, moved to the new numbering:
// the new number of that message, or of the nearest message before it that stays; a pointer
// past the old end stays past the new end by as much, or (repairing) is set to the end.
uint16_t mend_move_pointer(const MendPlan& plan, uint32_t pointer, bool repair);

// The journal of an area's rebuild between the moment its new files are complete and the
// moment everything is in place.
struct MendJournal {
    uint16_t area = 0;
    FileStamp old_kdata;                 // the files replaced, as they were
    FileStamp old_ktext;
    int64_t new_kdata_size = 0;
    int64_t new_ktext_size = 0;
    uint16_t total_areas = 0;
    std::vector<uint16_t> old_pointers;  // the area's last-read pointer of every user, as it was
    std::vector<uint16_t> new_pointers;  // what each becomes
};

std::string mend_journal_name(const std::string& dir, uint16_t area);
std::string mend_new_name(const std::string& base_name);
// 0 or an errno value; the journal is written beside and renamed into place, whole.
int mend_journal_write(const std::string& dir, const MendJournal& journal);
// False when there is no journal of the area or it cannot be read whole.
bool mend_journal_read(const std::string& dir, uint16_t area, MendJournal& journal);

// The area's last-read pointers of every user in the board's last-read file, read; and
// written in place, one pointer at a time (other records and areas stay untouched).
// An empty result when there is no file or the area has no pointer.
std::vector<uint16_t> mend_read_pointers(const std::string& dir, uint16_t total_areas, uint16_t area);
int mend_write_pointers(const std::string& dir, uint16_t total_areas, uint16_t area,
                        const std::vector<uint16_t>& pointers);

// Mends one area of dir (with a trailing slash) as the options say, finishing first an
// interrupted mend of it when its journal is there.
AreaMend mend_area(const std::string& dir, uint16_t area, const MendOptions& options);

// Repairing: last-read pointers past the end of an area with base files are set to its end.
// Returns the lines of the report (one per pointer moved); status io_error on failure.
std::vector<std::string> mend_lastread_past_end(const std::string& dir, const MendOptions& options,
                                                const std::vector<uint16_t>& areas, MendStatus& status);

// The program: pmmend [--purge] [--repair] [--dry-run] [--total-areas N] DIRECTORY [AREA...]
int pmmend_main(int argc, char** argv);
