/*
 * Moves to another message of the same thread by scanning the current area from the neighbouring
 * message. With a link text, each candidate's text is searched for it; without one, bare subjects
 * are compared regardless of case. A match becomes current_msg and current_header and its number
 * is returned; otherwise a box is shown and the result is 0.
 */
#include "reader/search.h"

#include "base/current_header.h"
#include "base/header_scan.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/text_clean.h"
#include "core/text_search.h"
#include "reader/twit_list.h"
#include "ui/message_box.h"

#include <string>

namespace {

// A subject as the subject mode compares it: without blanks at either end and without
// its "RE:" prefixes.
std::string_view bare_subject(std::string_view s)
{
    // Leading blanks go first because skip_re_prefixes recognises "RE:" only at the very front.
    // The result is a view into s, so the caller's text must outlive it.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return skip_re_prefixes(s);
}

// Messages the reader would pass over anyway are no step of the thread.
bool passed_over(const HeaderView& header)
{
    if (config.skip_deleted && (header.attr2() & attr2_deleted))
        return true;
    // Address entries take no part in this match.
    return !twit_list.empty() && twit_match(header.header(), false);
}

}  // namespace

uint16_t thread_step(char direction, std::string_view link_text)
{
    if (msg_count < 2)
        return 0;
    // At either end only one way is left, so the requested direction is overridden: on message 10
    // of 10 the scan goes backward from 9, on message 1 forward from 2.
    if (current_msg >= msg_count)
        direction = 'B';
    else if (current_msg <= 1)
        direction = 'F';
    const bool back = direction == 'B';
    const uint16_t start = static_cast<uint16_t>(back ? current_msg - 1 : current_msg + 1);

    ScanResult result;
    if (!link_text.empty()) {
        const std::string shown(link_text);
        status_box_titled(" Link Scanning ", shown.c_str());
        std::string probe_text;
        result = header_scan(
            current_area, start, back ? ScanDirection::backward : ScanDirection::forward,
            [&](uint16_t, const HeaderView& header, TextProbe& probe) {
                // The header test comes first, so the text of a passed-over message is not read.
                if (passed_over(header) || !probe.read(header.header(), probe_text))
                    return false;
                return text_search(true, probe_text, link_text) != text_search_none;
            },
            " Link Scanning ");
    } else {
        const std::string subject(bare_subject(current_header.subject.data()));
        status_box_titled(" Match Scanning ", subject.c_str());
        result = header_scan(
            current_area, start, back ? ScanDirection::backward : ScanDirection::forward,
            [&](uint16_t, const HeaderView& header, TextProbe&) {
                return !passed_over(header) && text_equal_any_case(bare_subject(header.subject().str()), subject);
            },
            " Match Scanning ");
    }
    if (result.outcome == ScanOutcome::found) {
        status_close();
        current_msg = result.msg;
        current_header = result.header;
        return current_msg;
    }
    status_box_titled(" Sorry ", " No Thread ");
    status_wait_any();
    return 0;
}
