/*
 * Collects an area's reply links in two stages: KDATA, read whole, gives each message's reply_to,
 * then KTEXT, read forward in pieces, gives the MSGID and REPLY values. If the first stage fails
 * the list is empty; if the second does, the links keep reply_to alone.
 */
#include "reader/reply_tree.h"

#include "base/base_open.h"
#include "base/kdata_file_name.h"
#include "ui/message_box.h"

#include <algorithm>
#include <cerrno>
#include <numeric>

namespace {

// The kludges stand at the start of a text: this much of each is looked at.
constexpr size_t kludge_window = 1024;
// KTEXT is read forward in pieces of this size, each text's start found in the piece.
constexpr size_t piece_size = size_t{1} << 20;

bool open_for_reading(File& file, const std::string& name)
{
    bool waited = false;
    const int err = base_open(file, name, FileAccess::read, 0, {10, 1000}, [&] {
        status_box_titled(" Hold on ", " Awaiting access ");
        waited = true;
    });
    // The box is up only if the wait callback ran, so only then is it closed.
    if (waited)
        status_close();
    if (err == EACCES)
        error_box("Access temporarily denied.");
    return err == 0;
}

}  // namespace

std::vector<ReplyLinks> reply_links_load(uint16_t area)
{
    std::vector<ReplyLinks> links;
    File kdata;
    if (!open_for_reading(kdata, kdata_file_name(area))) {
        error_box("Can't open msg datafile");
        return links;
    }
    const int64_t size = kdata.size();
    // Message numbers are uint16_t, so at most 65535 records are taken; the division drops a
    // partial record at the end.
    const size_t count = size > 0 ? static_cast<size_t>(std::min<int64_t>(size / msg_header_size, UINT16_MAX)) : 0;
    std::vector<unsigned char> records(count * msg_header_size);
    if (count == 0 || kdata.read_at(records.data(), records.size(), 0) != static_cast<int64_t>(records.size()))
        return links;
    kdata.close();

    links.resize(count);
    std::vector<MsgHeader> headers(count);
    for (size_t i = 0; i < count; ++i) {
        msg_header_decode(&records[i * msg_header_size], headers[i]);
        links[i].reply_to = headers[i].reply_to;
    }

    File ktext;
    if (!open_for_reading(ktext, ktext_file_name(area)))
        return links;  // the base's links alone
    std::vector<size_t> by_offset(count);
    std::iota(by_offset.begin(), by_offset.end(), 0);
    // Texts need not lie in message order; going by offset lets one piece serve many neighbouring
    // texts.
    std::sort(by_offset.begin(), by_offset.end(),
              [&](size_t a, size_t b) { return headers[a].text_offset < headers[b].text_offset; });
    std::string piece;
    int64_t piece_at = 0;
    for (size_t i : by_offset) {
        const MsgHeader& h = headers[i];
        if (h.text_length == 0)
            continue;
        const int64_t at = h.text_offset;
        const size_t want = std::min<size_t>(kludge_window, h.text_length);
        // A window must lie wholly in the piece. With 1048576 bytes held from 0, a text at 1048000
        // wanting 1024 ends at 1049024, so a new piece is read from 1048000.
        if (at < piece_at || at + static_cast<int64_t>(want) > piece_at + static_cast<int64_t>(piece.size())) {
            piece.resize(std::max(piece_size, want));
            const int64_t got = ktext.read_at(piece.data(), piece.size(), at);
            piece.resize(got > 0 ? static_cast<size_t>(got) : 0);
            piece_at = at;
        }
        const size_t from = static_cast<size_t>(at - piece_at);
        // Nothing was read at this offset, so the message keeps only its reply_to.
        if (from >= piece.size())
            continue;
        reply_links_of_text(std::string_view(piece).substr(from, want), (h.attr2 & attr2_packed) != 0, links[i]);
    }
    return links;
}
