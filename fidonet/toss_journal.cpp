/*
 * Keeps the state of an import in PENMTOSS.JNL, so that a run that ended early can be taken up
 * again. The journal's record holds the current packet's progress followed by the packets still to
 * resume, and a text list behind the record slots names packets already tossed. toss_journal_open
 * comes first: it settles a half-made append and fills run.resumable and run.done. After that
 * toss_journal_write stores run.progress as it stands, and toss_done_add appends one line to the
 * list.
 */
#include "fidonet/import.h"

#include "platform/file_info.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// First byte of each record. toss_record_read refuses any other value, so raise it when the fields
// in progress_write change.
constexpr uint8_t progress_version = 1;

// The list of packets tossed but not deleted: one line each after the journal's slots,
// "size crc D name", or K for one to be kept as .BKT.
std::vector<TossProgress> read_done(File& f)
{
    std::vector<TossProgress> done;
    const int64_t size = f.size();
    // No list yet; this also keeps the subtraction below from going negative.
    if (size <= MailJournal::slots_end)
        return done;
    std::string bytes(static_cast<size_t>(size - MailJournal::slots_end), '\0');
    const int64_t got = f.read_at(bytes.data(), bytes.size(), MailJournal::slots_end);
    // A short read keeps only the bytes that came, a failed one leaves no lines.
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    size_t at = 0;
    // Only lines closed by a newline count; an unfinished tail is passed over.
    for (size_t eol; (eol = bytes.find('\n', at)) != std::string::npos; at = eol + 1) {
        const std::string line = bytes.substr(at, eol - at);
        TossProgress p;
        unsigned long long packet_size = 0;
        unsigned long crc = 0;
        char action = 0;
        int name_at = 0;
        // %n is not counted in sscanf's result, hence 3. For "123 0a1b2c3d D A.PKT" name_at
        // becomes 15, and the rest of the line is the name, inner blanks included.
        if (std::sscanf(line.c_str(), "%llu %lx %c %n", &packet_size, &crc, &action, &name_at) == 3 && name_at > 0) {
            p.size = packet_size;
            p.crc = static_cast<uint32_t>(crc);
            p.keep = action == 'K';
            p.packet = line.substr(static_cast<size_t>(name_at));
            done.push_back(p);
        }
    }
    return done;
}

}  // namespace

namespace {

// The record has no field names: progress_read must take the same fields in the same order and
// widths. Signed offsets travel as u64 and are cast back on reading.
void progress_write(RecordWriter& w, const TossProgress& p)
{
    w.text(p.packet);
    w.u64(p.size);
    w.u32(p.crc);
    w.u64(static_cast<uint64_t>(p.resume));
    w.u32(p.other_nodes);
    w.u32(p.not_stored);
    w.u32(p.unknown);
    w.text(p.unknown_tags);
    w.u8(p.pending ? 1 : 0);
    w.text(p.kdata);
    w.u64(static_cast<uint64_t>(p.header_at));
    w.u32(p.text_offset);
    w.u64(static_cast<uint64_t>(p.next));
}

void progress_read(RecordReader& r, TossProgress& p)
{
    p.packet = r.text();
    p.size = r.u64();
    p.crc = r.u32();
    p.resume = static_cast<int64_t>(r.u64());
    p.other_nodes = r.u32();
    p.not_stored = r.u32();
    p.unknown = r.u32();
    p.unknown_tags = r.text();
    p.pending = r.u8() != 0;
    p.kdata = r.text();
    p.header_at = static_cast<int64_t>(r.u64());
    p.text_offset = r.u32();
    p.next = static_cast<int64_t>(r.u64());
}

}  // namespace

std::string toss_record_write(const ImportRun& run)
{
    // The current packet goes first, because toss_journal_open looks for a pending header in entry
    // 0 alone.
    std::vector<const TossProgress*> entries{&run.progress};
    // An older entry for the current packet is left out, so the record never holds two states of
    // it.
    for (const TossProgress& p : run.resumable)
        if (p.packet != run.progress.packet)
            entries.push_back(&p);
    RecordWriter w;
    w.u8(progress_version);
    // The count and the loop share the limit of 6, so the reader finds as many entries as the
    // count promises.
    w.u8(static_cast<uint8_t>(std::min<size_t>(entries.size(), 6)));
    for (size_t i = 0; i < entries.size() && i < 6; ++i)
        progress_write(w, *entries[i]);
    return w.bytes;
}

bool toss_record_read(const std::string& record, std::vector<TossProgress>& entries)
{
    RecordReader r{record};
    // Checked before the rest is read, as the layout of what follows depends on it.
    if (r.u8() != progress_version)
        return false;
    const unsigned count = r.u8();
    entries.assign(count, TossProgress());
    for (TossProgress& p : entries)
        progress_read(r, p);
    return r.ok();
}

bool toss_same_packet(const TossProgress& p, const std::string& name, uint64_t size, uint32_t crc)
{
    // The name alone is not enough, since a different packet can arrive under a name used before.
    return p.packet == name && p.size == size && p.crc == crc;
}

uint32_t packet_start_crc(File& packet)
{
    // At most the first 65536 bytes enter the CRC. In a packet of 70000 bytes a change in the last
    // 4464 does not alter it.
    std::string start(65536, '\0');
    const int64_t got = packet.read_at(start.data(), start.size(), 0);
    start.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return mail_crc32(start);
}

bool toss_journal_open(ImportRun& run)
{
    const std::string path = run.settings.base + "PENMTOSS.JNL";
    // EACCES is taken to mean that another import holds the journal, which is worth waiting for;
    // other errors are reported below with their own text.
    const int err = mail_wait_while(EACCES, import_wait_seconds, [&] { return run.journal.open(path); });
    if (err == EACCES) {
        run.problems.push_back("another import is still running on the base " + run.settings.base +
                               "; nothing tossed");
        return false;
    }
    if (err) {
        run.problems.push_back("cannot open the toss journal " + path + " (" + std::strerror(err) +
                               "); nothing tossed");
        return false;
    }
    run.progress = TossProgress();
    run.resumable.clear();
    std::vector<TossProgress> entries;
    // The order matters: entry 0 may be looked at only once the list is known not to be empty.
    if (!run.journal.last().empty() && toss_record_read(run.journal.last(), entries) && !entries.empty() &&
        entries[0].pending) {
        // The header being appended when the last run ended: in its record, or not there.
        TossProgress& p = entries[0];
        File kdata;
        unsigned char bytes[msg_header_size];
        MsgHeader h;
        // The append counts as done only if a whole header can be read at the noted place and its
        // text offset is the noted one. The comma decodes the header before h is compared.
        const bool stored = kdata.open(p.kdata, FileAccess::read, FileShare::deny_none) == 0 &&
                            kdata.read_at(bytes, sizeof bytes, p.header_at) == sizeof bytes &&
                            (msg_header_decode(bytes, h), h.text_offset == p.text_offset);
        // The message is in the base, so going on after it avoids storing it twice. Otherwise
        // resume stays and the message is tossed again.
        if (stored)
            p.resume = p.next;
        // Settled either way, so that the next record written does not raise the question again.
        p.pending = false;
    }
    // Packets partly tossed and still there: each goes on where its toss stopped.
    for (const TossProgress& p : entries) {
        // A packet that is gone or has another size cannot be resumed at the old offset. An empty
        // name would point at the inbound directory itself, so it is refused too.
        const FileInfo info = file_info(run.settings.inbound + p.packet);
        if (!p.packet.empty() && info.exists && static_cast<uint64_t>(info.size) == p.size)
            run.resumable.push_back(p);
    }
    run.done = read_done(run.journal.file());
    // The list is emptied once none of its packets is left.
    bool any_left = false;
    // One packet still present keeps the whole list, including the lines of those already gone.
    for (const TossProgress& d : run.done)
        any_left = any_left || file_info(run.settings.inbound + d.packet).exists;
    if (!run.done.empty() && !any_left) {
        run.done.clear();
        // Cuts off only the list; the record slots before it stay.
        run.journal.file().truncate(MailJournal::slots_end);
    }
    return true;
}

bool toss_journal_write(ImportRun& run)
{
    // Without an open journal there is nothing to store, and that counts as success.
    return !run.journal.is_open() || run.journal.write(toss_record_write(run)) == 0;
}

void toss_done_add(ImportRun& run, bool keep)
{
    char head[64];
    // The head takes at most 32 characters: 20 digits, 8 hex digits, the action and three blanks.
    // The name is joined outside this buffer, so its length does not matter here.
    std::snprintf(head, sizeof head, "%llu %08lx %c ", static_cast<unsigned long long>(run.progress.size),
                  static_cast<unsigned long>(run.progress.crc), keep ? 'K' : 'D');
    const std::string line = head + run.progress.packet + "\n";
    File& f = run.journal.file();
    if (run.journal.is_open()) {
        // In a file shorter than its slots the list still begins at slots_end, never inside the
        // slots.
        const int64_t end = std::max<int64_t>(f.size(), MailJournal::slots_end);
        // A line cut off by a run that ended early is ended first, so that this one stays whole.
        char last = '\n';
        if (end > MailJournal::slots_end)
            f.read_at(&last, 1, end - 1);
        // A tail such as "4096 0a" thus becomes a line of its own, which read_done skips because
        // it yields only two values.
        const std::string out = (last == '\n' ? "" : "\n") + line;
        if (f.seek(end, SEEK_SET) == end)
            f.write(out.data(), out.size());
    }
    // Done even when no journal is open, so that this run knows of the packet in any case.
    run.done.push_back(run.progress);
    run.done.back().keep = keep;
}
