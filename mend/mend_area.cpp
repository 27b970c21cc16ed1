#include "mend/mend.h"

#include "platform/clock.h"
#include "platform/directory.h"
#include "platform/file_info.h"
#include "platform/file_remove.h"
#include "platform/file_rename.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string area_file(const std::string& dir, const char* stem, uint16_t area)
{
    char name[16];
    std::snprintf(name, sizeof name, "%s.%03x", stem, area);
    return dir + name;
}

// The area's two files, held with every other access denied: the board's programs then
// wait for the mend as they wait for each other's sharing. Waits up to wait_seconds for
// programs that have the files open now, trying ten times a second, since they hold them
// only for one operation at a time. 0, ENOENT when the area has no header file, or
// another errno value (EACCES: still in use).
int open_exclusive(const std::string& kdata_name, const std::string& ktext_name, const MendOptions& options,
                   File& kdata, File& ktext)
{
    const FileShare share = options.dry_run ? FileShare::deny_none : FileShare::deny_read_write;
    for (unsigned attempt = 0;; ++attempt) {
        int rc = kdata.open(kdata_name, FileAccess::read, share);
        if (rc == 0) {
            rc = ktext.open(ktext_name, FileAccess::read, share);
            if (rc == ENOENT)
                return 0;  // no texts yet: only an empty header file is sound then
            if (rc != 0)
                kdata.close();
        }
        if (rc != EACCES || attempt >= options.wait_seconds * 10)
            return rc;
        clock_sleep_ms(100);
    }
}

// Writes bytes to a new file beside the base, denied to every other program until closed.
class NewFile {
public:
    int create(const std::string& name)
    {
        name_ = name;
        return file_.open(name, FileAccess::write, FileShare::deny_read_write, file_create | file_truncate);
    }
    int write(const void* bytes, size_t count)
    {
        const char* p = static_cast<const char*>(bytes);
        if (buffer_.size() + count > buffer_limit && flush() != 0)
            return EIO;
        if (count > buffer_limit)
            return file_.write(p, count) == static_cast<int64_t>(count) ? 0 : EIO;
        buffer_.append(p, count);
        return 0;
    }
    int finish()
    {
        if (flush() != 0)
            return EIO;
        return file_.sync();
    }
    File& file() { return file_; }

private:
    static constexpr size_t buffer_limit = size_t{1} << 20;
    int flush()
    {
        if (buffer_.empty())
            return 0;
        const bool ok = file_.write(buffer_.data(), buffer_.size()) == static_cast<int64_t>(buffer_.size());
        buffer_.clear();
        return ok ? 0 : EIO;
    }
    std::string name_;
    File file_;
    std::string buffer_;
};

int write_new_texts(File& ktext, const MendPlan& plan, NewFile& out)
{
    std::string bytes;
    const std::string padding(4, '\0');
    for (const TextCopy& copy : plan.copies) {
        const char* from = plan.text_image.get() + copy.from;
        if (!plan.text_image) {
            bytes.resize(copy.length);
            if (copy.length && ktext.read_at(bytes.data(), copy.length, copy.from) != static_cast<int64_t>(copy.length))
                return EIO;
            from = bytes.data();
        }
        if (int rc = out.write(from, copy.length); rc != 0)
            return rc;
        if (int rc = out.write(padding.data(), copy.padding); rc != 0)
            return rc;
    }
    return out.finish();
}

int write_new_headers(const std::vector<MsgHeader>& headers, NewFile& out)
{
    unsigned char record[msg_header_size];
    for (const MsgHeader& h : headers) {
        msg_header_encode(h, record);
        if (int rc = out.write(record, sizeof record); rc != 0)
            return rc;
    }
    return out.finish();
}

bool exists(const std::string& name)
{
    return file_info(name).exists;
}

// Finishes (or drops) the mend whose journal is there. The area's files are held; on
// return the caller opens them afresh. False when something could not be written.
bool finish_interrupted(const std::string& dir, const MendJournal& journal, File& kdata, File& ktext,
                        const MendOptions& options, AreaMend& report)
{
    const uint16_t area = journal.area;
    const std::string kdata_name = area_file(dir, "KDATA", area);
    const std::string ktext_name = area_file(dir, "KTEXT", area);
    const std::string kdata_new = mend_new_name(kdata_name);
    const std::string ktext_new = mend_new_name(ktext_name);
    const bool texts_waiting = exists(ktext_new);
    const bool headers_waiting = exists(kdata_new);
    if (options.dry_run) {
        report.lines.push_back("an interrupted mend would be finished or dropped");
        return true;
    }
    auto drop = [&] {
        file_remove(ktext_new);
        file_remove(kdata_new);
        file_remove(mend_journal_name(dir, area));
    };
    // The new files are held too until both are in place, so that nobody meets one of
    // them beside an old one.
    File text_guard, header_guard;
    if ((texts_waiting && text_guard.open(ktext_new, FileAccess::read, FileShare::deny_read_write) != 0) ||
        (headers_waiting && header_guard.open(kdata_new, FileAccess::read_write, FileShare::deny_read_write) != 0))
        return false;
    if (texts_waiting && headers_waiting) {
        // Nothing was put in place yet: the new files stand only for the old ones as they
        // were when the journal was written.
        const bool unchanged = kdata.stamp() == journal.old_kdata && ktext.stamp() == journal.old_ktext &&
                               header_guard.size() == journal.new_kdata_size &&
                               text_guard.size() == journal.new_ktext_size;
        if (!unchanged) {
            drop();
            report.lines.push_back("an interrupted mend was dropped: the area changed since");
            return true;
        }
        if (file_rename(ktext_new, ktext_name) != 0)
            return false;
    } else if (texts_waiting) {
        // Headers in place before their texts: never done so, so not this program's work.
        drop();
        report.lines.push_back("an interrupted mend was dropped: its files are not as it left them");
        return true;
    }
    if (headers_waiting) {
        // The new texts are in place. Headers that another program appended to the old
        // header file in the meantime point into them: they go on after the new ones.
        const int64_t old_size = journal.old_kdata.size - journal.old_kdata.size % msg_header_size;
        const int64_t size_now = kdata.size();
        if (size_now >= old_size + msg_header_size) {
            const int64_t extra = (size_now - old_size) / msg_header_size * msg_header_size;
            std::string records(static_cast<size_t>(extra), '\0');
            if (kdata.read_at(records.data(), records.size(), old_size) != extra ||
                header_guard.seek(0, SEEK_END) < 0 ||
                header_guard.write(records.data(), records.size()) != extra || header_guard.sync() != 0)
                return false;
            report.lines.push_back(std::to_string(extra / msg_header_size) + " messages added meanwhile are kept");
        }
        if (file_rename(kdata_new, kdata_name) != 0)
            return false;
        directory_sync(dir);
    }
    if (mend_write_pointers(dir, journal.total_areas, area, journal.new_pointers) != 0)
        return false;
    file_remove(mend_journal_name(dir, area));
    report.lines.push_back("an interrupted mend was finished");
    return true;
}

std::string count_text(uint32_t n, const char* what)
{
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

AreaMend mend_area(const std::string& dir, uint16_t area, const MendOptions& options)
{
    AreaMend report;
    report.area = area;
    const std::string kdata_name = area_file(dir, "KDATA", area);
    const std::string ktext_name = area_file(dir, "KTEXT", area);
    File kdata, ktext;
    auto fail = [&](const std::string& line) {
        report.lines.push_back(line);
        report.status = MendStatus::io_error;
        return report;
    };
    int rc = open_exclusive(kdata_name, ktext_name, options, kdata, ktext);
    if (rc == ENOENT && !exists(mend_journal_name(dir, area)))
        return fail("no message base files");
    if (rc == EACCES)
        return fail("in use by another program: left as it was");
    if (rc != 0 && rc != ENOENT)
        return fail("cannot open its files: " + std::string(std::strerror(rc)));

    MendJournal journal;
    if (exists(mend_journal_name(dir, area))) {
        if (!mend_journal_read(dir, area, journal)) {
            // A journal is only ever renamed into place whole; one that does not read is
            // not ours to act on.
            return fail("cannot read " + mend_journal_name(dir, area).substr(dir.size()));
        }
        if (!finish_interrupted(dir, journal, kdata, ktext, options, report))
            return fail("cannot finish an interrupted mend: " + std::string(std::strerror(errno)));
        kdata.close();
        ktext.close();
        if (options.dry_run)
            return report;
        rc = open_exclusive(kdata_name, ktext_name, options, kdata, ktext);
        if (rc != 0)
            return fail(rc == EACCES ? "in use by another program after finishing an interrupted mend"
                                     : "cannot open its files");
    } else if (!options.dry_run) {
        // New files without a journal are a rebuild that never reached its end.
        file_remove(mend_new_name(kdata_name));
        file_remove(mend_new_name(ktext_name));
    }

    if (!ktext.is_open() && kdata.size() >= msg_header_size)
        return fail("its text file is missing");
    MendPlan plan;
    if (!mend_plan(kdata, ktext, options, plan, report))
        return report;
    if (!report.changed) {
        if (report.status == MendStatus::done)
            report.lines.push_back("nothing to do");
        return report;
    }
    const std::string verb = options.dry_run ? " would be removed, " : " removed, ";
    report.lines.push_back(count_text(report.before, "message") + ", " + count_text(report.removed, "deleted message") +
                           verb + std::to_string(report.after) + (options.dry_run ? " would be left" : " left"));
    if (options.dry_run)
        return report;

    NewFile new_texts, new_headers;
    if ((rc = new_texts.create(mend_new_name(ktext_name))) != 0 || (rc = write_new_texts(ktext, plan, new_texts)) != 0 ||
        (rc = new_headers.create(mend_new_name(kdata_name))) != 0 ||
        (rc = write_new_headers(plan.headers, new_headers)) != 0) {
        file_remove(mend_new_name(kdata_name));
        file_remove(mend_new_name(ktext_name));
        report.lines.pop_back();
        return fail("cannot write the rebuilt area (" + std::string(std::strerror(rc)) + "): left as it was");
    }

    journal = MendJournal{};
    journal.area = area;
    journal.old_kdata = kdata.stamp();
    journal.old_ktext = ktext.stamp();
    journal.new_kdata_size = new_headers.file().size();
    journal.new_ktext_size = new_texts.file().size();
    journal.total_areas = options.total_areas;
    journal.old_pointers = mend_read_pointers(dir, options.total_areas, area);
    for (uint16_t p : journal.old_pointers)
        journal.new_pointers.push_back(mend_move_pointer(plan, p, options.repair));
    if ((rc = mend_journal_write(dir, journal)) != 0 || (rc = directory_sync(dir)) != 0) {
        file_remove(mend_journal_name(dir, area));
        file_remove(mend_new_name(kdata_name));
        file_remove(mend_new_name(ktext_name));
        report.lines.pop_back();
        return fail("cannot write " + mend_journal_name(dir, area).substr(dir.size()) + ": left as it was");
    }
    // The text file first: a header file put in place before its texts would point into the
    // old ones. Every handle stays open until both are in place, so nobody sees one without
    // the other.
    if (file_rename(mend_new_name(ktext_name), ktext_name) != 0 ||
        file_rename(mend_new_name(kdata_name), kdata_name) != 0)
        return fail("cannot put the rebuilt area in place: " + std::string(std::strerror(errno)) +
                    " (a rerun finishes it)");
    directory_sync(dir);
    new_texts.file().close();
    new_headers.file().close();
    kdata.close();
    ktext.close();
    if (mend_write_pointers(dir, options.total_areas, area, journal.new_pointers) != 0)
        return fail("cannot move the last-read pointers (a rerun finishes it)");
    file_remove(mend_journal_name(dir, area));
    return report;
}
