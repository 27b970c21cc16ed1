#include "writer/compose.h"

#include "base/area_files.h"
#include "base/base_retry.h"
#include "base/base_writer.h"
#include "base/current_header.h"
#include "base/encrypt_text.h"
#include "base/pack_text.h"
#include "core/charset_outgoing.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/net_address.h"
#include "core/temp_files.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/local_time.h"
#include "platform/utf8.h"
#include "reader/format_message.h"
#include "reader/message_display.h"
#include "reader/reader_state.h"
#include "ui/message_box.h"
#include "ui/services.h"
#include "writer/compose_steps.h"
#include "writer/header_editor.h"
#include "writer/tear_origin.h"

#include <algorithm>
#include <cstdio>

namespace {

// Kludge lines and text together are kept within what one text of the base may hold.
constexpr size_t text_limit = 65100;
// Opens refused by another program's share mode are retried once a second.
constexpr RetryRule open_rule{120, 1000};

// Tells why the message was not stored and where its text is now: kept is the file that
// holds it, empty when it could not be kept (name is where it was). Shown only after
// every base lock is released.
void report_unsaved(const char* why, const std::string& kept, const std::string& name)
{
    char text[160];
    if (kept.empty())
        std::snprintf(text, sizeof text, " %s--not saved, text not kept (was in %.40s) ", why, name.c_str());
    else
        std::snprintf(text, sizeof text, " %s--not saved, text kept in %.40s ", why, kept.c_str());
    error_box(text);
    status_wait_any();
}

void date_header(MsgHeader& h)
{
    set_field(h.date, make_date_string());
    const std::tm now = local_time(clock_wall_seconds());
    h.written_year = static_cast<uint8_t>(now.tm_year + 1900 - 1989);
    h.written_month = static_cast<uint8_t>(now.tm_mon + 1);
    h.written_day = static_cast<uint8_t>(now.tm_mday);
    h.reserved = 0;
    h.times_read = 0;
    h.reply_to = h.reply_next = 0;
}

// What the save appends to KTEXT after the kludge lines: the cleaned text, the markers,
// the tear and origin lines and the carbon list. text is the text file as read.
std::string stored_text(const ComposeState& state, std::string text)
{
    clean_message_text(text);
    if (area_is_echo())
        neutralise_tear_origin(text);
    if (state.rotate)
        rot13_text(text);
    if (state.encrypt)
        encrypt_text(compose_crypt_key, text);
    std::string body = std::move(text);
    if (state.encrypt)
        body += "\x01" "ENDCRYPTX\r";
    if (area_attributes() & area_ansi)
        body += "\x1b[23;1H\r\n";
    if (area_is_echo() && !(area_attributes() & area_no_origins))
        write_tear_and_origin(body);
    else
        body += '\r';
    if (!state.carbons.empty()) {
        body += "Original: " + field_string(current_header.to) + '\r';
        for (const CarbonCopy& c : state.carbons)
            body += std::string("CC:       ") + c.name + '\r';
    }
    return body;
}

// One header the save appends: the message itself, a carbon copy, or one node of a bomb
// run; text is the index of the stored text it points at.
struct Copy {
    MsgHeader header;
    std::string status;  // the box shown while it is written
    size_t text = 0;
};

// A text of KTEXT the copies point at: one per destination addressing (the kludges that
// name the destination), so every copy goes out addressed to its own node.
struct CopyText {
    std::string destination;
    std::string body;
    bool packed = false;
    bool written = false;
    uint32_t offset = 0;
    uint16_t length = 0;
};

// The headers of the save, in the order they are appended.
std::vector<Copy> copies_to_write(const ComposeState& state)
{
    std::vector<Copy> copies;
    const MsgHeader& h = current_header;
    if (state.bomb) {
        for (const MsgHeader& b : bomb_headers(h, *state.bomb)) {
            char text[48];
            std::snprintf(text, sizeof text, " Bombing %u:%u/%u... ", b.dest_zone, b.dest_net, b.dest_node);
            copies.push_back({b, text});
        }
        return copies;
    }
    copies.push_back({h, {}});
    const bool net = area_is_net();
    for (const CarbonCopy& c : state.carbons) {
        Copy& copy = copies.emplace_back(Copy{h, {}});
        set_field(copy.header.to, c.name);
        char text[80];
        if (net) {
            header_set_destination(copy.header, c);
            copy.header.cost = c.cost;
            std::snprintf(text, sizeof text, " CC: %s (%u:%u/%u.%u)", c.name, c.zone, c.net, c.node, c.point);
        } else {
            std::snprintf(text, sizeof text, " CC: %s ", c.name);
        }
        copy.status = text;
    }
    return copies;
}

// The texts of the copies: copies addressed alike share one.
std::vector<CopyText> copy_texts(std::vector<Copy>& copies, const MessageKludges& kludges, const std::string& rest)
{
    std::vector<CopyText> texts;
    for (Copy& c : copies) {
        const std::string destination = destination_kludges(c.header);
        auto same = std::find_if(texts.begin(), texts.end(), [&](const CopyText& t) { return t.destination == destination; });
        if (same == texts.end()) {
            texts.push_back({destination, kludges.lines(c.header) + rest});
            same = texts.end() - 1;
        }
        c.text = static_cast<size_t>(same - texts.begin());
    }
    return texts;
}

// Packs the texts in a CompOK area above COMPRESS; a text that does not pack stays plain.
void pack_texts(std::vector<CopyText>& texts)
{
    if (!(area_attributes() & area_comp_ok))
        return;
    bool failed = false;
    for (CopyText& t : texts) {
        if (t.body.size() + 2 <= config.compress_threshold)
            continue;
        std::string packed = t.body;
        if (pack_text(packed)) {
            t.body = std::move(packed);
            t.packed = true;
        } else {
            failed = true;
        }
    }
    if (failed) {
        error_box(" Compression failed ");
        status_wait_any();
    }
}

// The box of a save that stopped after some of its headers were written: the message is
// in the base, and the box says which copies are not.
void report_part_saved(const char* why, const ComposeState& state, size_t stored, size_t total)
{
    char text[160];
    if (state.bomb)
        std::snprintf(text, sizeof text, " %s--%zu of %zu bomb-run copies saved, %zu not saved ", why, stored, total,
                      total - stored);
    else
        std::snprintf(text, sizeof text, " %s--message saved, %zu of %zu carbon copies not saved ", why,
                      total - stored, total - 1);
    error_box(text);
    status_wait_any();
}

}  // namespace

void save_message(ComposeState& state)
{
    status_close();
    if (!no_wrap_at_save && config.editor && !(area_attributes() & area_ansi)) {
        if (config.wrap)
            run_command(*config.wrap, temp_directory());  // it works on the MSGTMP beside it
        else
            rewrap_file();
    }

    // The text file, read while it is locked against writers.
    std::string raw;
    {
        File in;
        if (in.open(state.name, FileAccess::read, FileShare::deny_none) != 0) {
            report_unsaved("Read error", keep_file(state.name), state.name);
            return;
        }
        const int64_t size = std::max<int64_t>(in.size(), 0);
        const int64_t span = std::max<int64_t>(size, 1);
        if (!base_retry(lock_retry_rule, [&] { return in.lock_shared(0, span) == 0; },
                        [] { status_box(" Awaiting access... "); })) {
            status_close();
            in.close();
            report_unsaved("Text file in use", keep_file(state.name), state.name);
            return;
        }
        status_close();
        raw.resize(static_cast<size_t>(size));
        const int64_t got = in.read(raw.data(), raw.size());
        in.unlock(0, span);
        if (got != size) {
            in.close();
            report_unsaved("Read error", keep_file(state.name), state.name);
            return;
        }
    }

    // A bomb run whose net has left the nodelist stores nothing, not a text without headers.
    if (state.bomb && !bomb_first_node(*state.bomb)) {
        error_box(" Lost it in the sun... ");
        status_wait_any();
        report_unsaved("No such net in the nodelist", keep_file(state.name), state.name);
        return;
    }

    status_box_titled(" Please Wait ", " Importing message ");
    const bool copies_elsewhere = !state.carbons.empty() || state.bomb;
    MessageKludges kludges = message_kludges(state.encrypt, copies_elsewhere);
    // CHARSET: the text goes out in that set, named by its CHRS kludge. An external editor
    // on a UTF-8 terminal writes UTF-8; anything else is taken as the screen's code page.
    if (config.charset) {
        if (std::optional<std::string> converted =
                text_in_charset(raw, *config.charset, utf8_with_multibyte(raw))) {
            raw = std::move(*converted);
            kludges.after += chrs_kludge_line(*config.charset);
        }
    }
    date_header(current_header);
    current_header.attr2 |= attr2_treated;
    current_header.attr2 &= static_cast<uint16_t>(~attr2_packed);
    std::vector<Copy> copies = copies_to_write(state);
    size_t kludge_bytes = 0;
    for (const Copy& c : copies)
        kludge_bytes = std::max(kludge_bytes, kludges.lines(c.header).size());

    // A text longer than the base takes is cut, never silently: the whole of it is kept.
    std::string kept;
    if (kludge_bytes + raw.size() > text_limit) {
        kept = keep_text(raw);
        raw.resize(text_limit - kludge_bytes);
        char text[160];
        std::snprintf(text, sizeof text, " Message too long: stored cut to %zu bytes; whole text in %s ", raw.size(),
                      kept.empty() ? "(nowhere)" : kept.c_str());
        error_box(text);
        status_wait_any();
    }

    const std::string rest = stored_text(state, std::move(raw));
    std::vector<CopyText> texts = copy_texts(copies, kludges, rest);
    for (const CopyText& t : texts) {
        if (t.body.size() > BaseWriter::max_text_bytes) {
            status_close();
            report_unsaved("Text too long for the base", kept.empty() ? keep_file(state.name) : kept, state.name);
            return;
        }
    }
    pack_texts(texts);

    // Both end locks are held from before a text is placed until its first header is
    // written; every box that waits for a key comes after they are released.
    BaseWriter base;
    auto awaiting = [] { status_box(" Awaiting access... "); };
    const char* failure = nullptr;
    bool limit_failed = false;
    size_t stored = 0;
    uint16_t number = 0;
    if (base.open_headers(current_area, open_rule, awaiting) != 0)
        failure = "Can't open message base";
    else if (base.lock_header_end(lock_retry_rule) != 0)
        failure = "No access to the message base";
    else if (base.open_texts(current_area, open_rule, awaiting) != 0)
        failure = "Can't open message files";
    for (size_t i = 0; !failure && i < copies.size(); ++i) {
        Copy& c = copies[i];
        CopyText& t = texts[c.text];
        if (!t.written) {
            base.release_text();
            if (base.lock_text_end(lock_retry_rule) != 0) {
                failure = "No access to the message files";
                break;
            }
            if (base.write_text(t.body) != 0 || base.text_bytes() != t.body.size() || base.end_text(true) != 0) {
                failure = "Write error";
                break;
            }
            t.offset = base.text_offset();
            t.length = static_cast<uint16_t>(t.body.size() + (t.packed ? 1 : 2));
            t.written = true;
        }
        if (!c.status.empty())
            status_box(c.status.c_str());
        MsgHeader& h = c.header;
        h.text_offset = t.offset;
        h.text_length = t.length;
        if (t.packed)
            h.attr2 |= attr2_packed;
        if (base.append_header(h, number, lock_retry_rule) != 0) {
            failure = "Write error";
            break;
        }
        ++stored;
        if (i == 0 && !state.bomb && current_area_rec && current_area_rec->aux_number != 0)
            limit_failed = !apply_area_limit(base.header_file(), current_area_rec->aux_number);
    }
    base.close();
    status_close();
    if (stored == 0) {
        // The text is kept where the next message does not overwrite it.
        if (kept.empty())
            kept = keep_file(state.name);
        report_unsaved(failure ? failure : "Write error", kept, state.name);
        if (!kept.empty())
            remove_temp_files();
        return;
    }
    // The message is in the base: its text file goes, whatever copies could not follow.
    if (failure)
        report_part_saved(failure, state, stored, copies.size());
    if (limit_failed) {
        error_box(" Message saved; the area limit could not mark old messages deleted ");
        status_wait_any();
    }
    current_header = copies[stored - 1].header;
    msg_count = area_files(current_area);
    current_msg = number <= msg_count ? number : msg_count;
    remove_temp_files();
}
