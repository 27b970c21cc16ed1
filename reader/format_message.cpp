/*
 * Turns the current message into text on a file, the printer or the quote file of a reply.
 * format_message resets the reply state, opens the target, writes the header block or the quote
 * opening, and only then reads the text. One line function, chosen by mode, then moves a shared
 * cursor through that text. The steps pass their findings on through FormatRun and through globals
 * such as orig_domain and reply_charset.
 */
#include "reader/format_message.h"

#include "base/text_charset.h"
#include "core/temp_files.h"
#include "reader/format_steps.h"

#include "base/current_header.h"
#include "base/decrypt_text.h"
#include "base/msg_access.h"
#include "core/area_record.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/text_clean.h"
#include "reader/message_display.h"
#include "reader/reader_state.h"
#include "ui/message_box.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

std::string field(const char* text, size_t width)
{
    // A field that fills its whole array without a NUL is still read within its bounds.
    return std::string(text, strnlen(text, width));
}

// Steps 5 of the quote modes: the prefix, the net-reply line and the lines configured to
// stand before the quote. False when nothing more is to be written.
bool quote_opening(FormatRun& run, std::string_view to_text, std::string_view text2)
{
    run.prefix = config.editor ? quote_string_dialog() : std::string();
    // NOQUOTE becomes a flag with an empty prefix, because an empty prefix alone means that lines
    // are quoted bare.
    if (run.prefix == "NOQUOTE") {
        run.prefix.clear();
        run.no_quote = true;
    }
    if (run.mode == format_net_quote) {
        run.out.write_fmt("  *Replying to msg in %s\r\n", current_area_rec ? current_area_rec->name.c_str() : "");
        if (!run.prefix.empty() || run.no_quote)
            run.out.write("\r\n");
    }
    // With NOQUOTE the text is needed only while the origin zone is still 0, for the address its
    // leading kludge lines may carry. False makes format_message close the target and return
    // without reading the text.
    if (run.no_quote && current_header.orig_zone != 0)
        return false;
    if (run.prefix.empty() && !run.no_quote) {
        const MsgHeader& h = current_header;
        const std::string from = field(h.from.data(), h.from.size());
        const std::string subject = field(h.subject.data(), h.subject.size());
        if (config.before_quote) {
            run.out.write("\r\n");
            // The arguments fill each "%s" in the order date, from, to, subject, so "On %s, %s
            // wrote:" takes the date and the sender.
            run.out.write(user_format(*config.before_quote, {text2, from, to_text, subject}));
            // Without an AFTERBEFORE line the quote would run on in the same line.
            if (!config.after_before)
                run.out.write("\r\n\r\n");
        }
        if (config.after_before) {
            run.out.write("\r\n");
            run.out.write(user_format(*config.after_before, {text2, from, to_text, subject}));
            run.out.write("\r\n\r\n");
        }
    }
    return true;
}

// The text as the formatter writes it, or none when it is not to be written.
std::optional<std::string> readable_text()
{
    std::optional<std::string> text = msg_read_text();
    if (!text)
        return std::nullopt;
    // The line loop ends at the first NUL, so the text is cut there before its end is trimmed.
    // Without a NUL, find gives npos and the size stays as it is.
    text->resize(std::min(text->size(), text->find('\0')));
    if (!show_kludges)
        strip_seen_by(*text);
    trim_trailing_cr(*text);
    if (text->empty())
        return std::nullopt;
    // An enciphered text is written only in the clear, with the key the message on
    // screen was deciphered with.
    if (find_in_text(512, "\r\x01" "ENCRYPTX\r", *text) != std::string::npos) {
        if (!was_encrypted || crypt_key.empty())
            return std::nullopt;
        decrypt_text(crypt_key, *text);
    }
    return text;
}

}  // namespace

int format_message(bool address_lines, int mode, Window* progress, std::string_view to_text, std::string_view text2,
                   const std::string& file_name)
{
    // The target is opened for appending, so an old quote file must go first or the new text would
    // follow it.
    if (is_temp_text_name(file_name) ||
        (file_name.size() >= 6 && text_equal_any_case(std::string_view(file_name).substr(0, 6), "MSGTMP")))
        remove_temp_files();
    reply_msgid.clear();
    reply_charset.clear();
    // Editing keeps the domain known so far. The other modes start empty, and the end of this
    // function fills in our own domain if no line supplied one.
    if (mode != format_edit)
        orig_domain.clear();

    FormatTarget out;
    const FormatTarget::Opened opened = out.open(file_name);
    if (opened == FormatTarget::cannot_open) {
        const std::string text = "Cannot open " + file_name;
        error_box(text.c_str());
        status_wait_any();
        return 0;
    }
    if (opened == FormatTarget::not_ready) {
        out.close();
        printer_not_ready_box();
        return 0;
    }

    FormatRun run{out, mode, address_lines, progress, {}, false};
    const bool quoting = mode == format_quote || mode == format_net_quote;
    if (mode == format_export || mode == format_print)
        format_header_block(run, text2);
    if (quoting && !quote_opening(run, to_text, text2))
        return out.close() ? 1 : 0;

    const std::optional<std::string> text = readable_text();
    if (!text) {
        out.close();
        return 0;
    }

    const bool creating = mode == format_quote && !run.no_quote;
    if (creating)
        status_box_titled(" Creating quotes ", " Be cool -- DELETE unnecessary quotes ");
    run.utf8 = text_is_multibyte(*text);
    if (quoting)
        reply_charset = charset_kludge_line(*text);
    const char* start = text->c_str();
    const char* cursor = start;
    while (*cursor) {
        const char* before = cursor;
        const bool go_on = quoting ? format_quote_line(run, cursor, start)
                           : mode == format_edit ? format_edit_line(run, cursor, start)
                                                 : format_plain_line(run, cursor, start);
        // A step that returns true without moving the cursor would repeat for ever, so the loop
        // ends there too.
        if (!go_on || cursor == before)
            break;
    }
    if (creating)
        status_close();

    // Same condition as the lines before the quote, but for format_quote alone: a netmail quote
    // gets no closing text.
    if (mode == format_quote && run.prefix.empty() && !run.no_quote && config.after_quote) {
        out.write(user_format(*config.after_quote, {}));
        out.write("\r\n\r\n");
    }
    if (mode == format_print)
        write_printer_text(out, config.after_text);

    // write reports nothing itself; a failure of an earlier piece shows up only here, so the
    // result must not be settled before close.
    if (!out.close()) {
        const std::string message = "Cannot write " + file_name;
        error_box(message.c_str());
        return 0;
    }
    if (mode == format_edit)
        return 1;
    if (orig_domain.empty())
        orig_domain = current_address.domain.substr(0, orig_domain_max);
    return 1;
}
