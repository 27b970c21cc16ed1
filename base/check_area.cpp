/*
 * Checks one area in two passes. The first walks the headers, testing reply links, the place of
 * each text in KTEXT and, through check_text, its content, and records the span each text takes.
 * The second sorts the spans and looks for texts that begin inside another. Damage becomes a
 * finding and the check goes on; a file that cannot be read ends it with -1, with the findings
 * made so far left in the report.
 */
#include "base/base_check.h"

#include "base/msg_header.h"
#include "platform/file.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string area_file(const std::string& dir, const char* stem, uint16_t area)
{
    char name[16];
    // The number is three lower-case hex digits, so area 26 is "KDATA.01a"; dir must already end
    // with its separator.
    std::snprintf(name, sizeof name, "%s.%03x", stem, area);
    return dir + name;
}

// Where a text lies in KTEXT and which message first points there.
struct TextSpan {
    uint32_t offset;
    uint32_t end;  // one past its NUL (or its packed bytes)
    uint32_t msg;
};

}  // namespace

long check_area(const std::string& dir, uint16_t area, CheckReport& report)
{
    auto finding = [&](uint32_t msg, std::string text) {
        report.findings.push_back({area, msg, std::move(text)});
    };
    const std::string kdata_name = area_file(dir, "KDATA", area);
    const std::string ktext_name = area_file(dir, "KTEXT", area);
    File kdata, ktext;
    if (kdata.open(kdata_name, FileAccess::read, FileShare::deny_none) != 0) {
        report.unreadable.push_back(kdata_name);
        return -1;
    }
    const int64_t data_size = kdata.size();
    const int text_rc = ktext.open(ktext_name, FileAccess::read, FileShare::deny_none);
    // A missing KTEXT matters only when KDATA holds at least one whole header; otherwise the area
    // counts as having no texts.
    if (text_rc != 0 && data_size >= msg_header_size) {
        report.unreadable.push_back(ktext_name);
        return -1;
    }
    const int64_t text_size = text_rc == 0 ? ktext.size() : 0;
    if (data_size < 0 || text_size < 0) {
        report.unreadable.push_back(kdata_name);
        return -1;
    }
    // A KDATA of 400 bytes gives "20 of 190 bytes" and a count of 2; the torn part is not decoded.
    if (data_size % msg_header_size != 0)
        finding(0, "torn last header record (" + std::to_string(data_size % msg_header_size) + " of " +
                       std::to_string(msg_header_size) + " bytes)");

    const uint32_t count = static_cast<uint32_t>(data_size / msg_header_size);
    std::vector<unsigned char> records(static_cast<size_t>(count) * msg_header_size);
    if (!records.empty() && kdata.read(records.data(), records.size()) != static_cast<int64_t>(records.size())) {
        report.unreadable.push_back(kdata_name);
        return -1;
    }

    std::vector<TextSpan> spans;
    std::string stored;
    for (uint32_t msg = 1; msg <= count; ++msg) {
        MsgHeader header;
        msg_header_decode(&records[static_cast<size_t>(msg - 1) * msg_header_size], header);
        // A link of 0 is never reported, since it cannot exceed count.
        for (uint16_t link : {header.reply_to, header.reply_next})
            if (link > count)
                finding(msg, "reply link to message " + std::to_string(link) + ", which does not exist");
        // Without a text there is nothing to locate, and the length - 1 below relies on a length
        // of at least 1.
        if (header.text_length == 0)
            continue;
        // The last byte counted by text_length may be missing from the file. Offset 1000 with
        // length 102 needs 1101 bytes: a KTEXT of 1101 passes, one of 1100 is reported. The sum is
        // 64-bit so that a large offset cannot wrap.
        const uint64_t needed = header.text_offset + uint64_t{header.text_length} - 1;
        // The offset is tested separately because a length of 1 at the very end of the file would
        // pass the second test.
        if (header.text_offset >= static_cast<uint64_t>(text_size) || needed > static_cast<uint64_t>(text_size)) {
            finding(msg, "text at offset " + std::to_string(header.text_offset) + ", length " +
                             std::to_string(header.text_length) + " lies outside KTEXT (" +
                             std::to_string(text_size) + " bytes)");
            continue;
        }
        // Takes one byte past text_length where the file has it; in the example above, 101 bytes
        // rather than 103.
        const size_t want = std::min<uint64_t>(header.text_length + 1u, text_size - header.text_offset);
        stored.assign(want, '\0');
        if (ktext.seek(header.text_offset, SEEK_SET) < 0 ||
            ktext.read(stored.data(), want) != static_cast<int64_t>(want)) {
            report.unreadable.push_back(ktext_name);
            return -1;
        }
        const bool packed = (header.attr2 & attr2_packed) != 0;
        if (std::string problem = check_text(stored, header.text_length, packed); !problem.empty())
            finding(msg, problem);
        uint32_t length = header.text_length;
        if (!packed) {
            // A plain text ends at its first NUL, which may come before text_length; using the
            // stored length could make the span overlap the next text.
            const size_t nul = stored.find('\0');
            length = nul == std::string::npos ? header.text_length : static_cast<uint32_t>(nul + 1);
        }
        spans.push_back({header.text_offset, header.text_offset + length, msg});
    }

    // Copies of one message share a text; a text that starts inside another is damage.
    std::sort(spans.begin(), spans.end(),
              [](const TextSpan& a, const TextSpan& b) { return a.offset < b.offset || (a.offset == b.offset && a.msg < b.msg); });
    // covering is the span that reaches farthest so far, not simply the previous one. With spans
    // 0-100, 10-20 and 50-60, the third is compared with the first and reported, although its
    // neighbour ends at 20.
    for (size_t i = 1, covering = 0; i < spans.size(); ++i) {
        if (spans[i].offset != spans[covering].offset && spans[i].offset < spans[covering].end)
            finding(spans[i].msg, "text starts inside the text of message " + std::to_string(spans[covering].msg));
        if (spans[i].end > spans[covering].end)
            covering = i;
    }
    // Added only here, so an area given up as unreadable adds no messages.
    report.messages += count;
    return static_cast<long>(count);
}
