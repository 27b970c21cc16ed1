#include "writer/compose.h"

#include "base/area_files.h"
#include "base/base_writer.h"
#include "base/current_header.h"
#include "base/encrypt_text.h"
#include "base/pack_text.h"
#include "base/text_charset.h"
#include "core/charset_outgoing.h"
#include "core/config.h"
#include "core/globals.h"
#include "platform/file.h"
#include "platform/file_info.h"
#include "platform/file_rename.h"
#include "platform/local_time.h"
#include "platform/utf8.h"
#include "platform/clock.h"
#include "reader/format_message.h"
#include "reader/message_display.h"
#include "reader/reader_state.h"
#include "ui/message_box.h"
#include "ui/services.h"
#include "writer/compose_steps.h"
#include "writer/header_editor.h"
#include "writer/tear_origin.h"

#include <cstdio>

namespace {

// Kludge lines and text together are kept within what one text of the base may hold.
constexpr size_t text_limit = 65100;
// Opens refused by another program's share mode are retried once a second.
constexpr RetryRule open_rule{120, 1000};

// Tells why the message was not stored and where its text is now. Shown only after every
// base lock is released.
void report_unsaved(const char* why, const std::string& kept)
{
    char text[160];
    if (kept.empty())
        std::snprintf(text, sizeof text, " %s--message not saved ", why);
    else
        std::snprintf(text, sizeof text, " %s--not saved, text kept in %s ", why, kept.c_str());
    error_box(text);
    status_wait_any();
}

// Moves the text file out of the way of the next message; its new name, or the old one
// when it cannot be moved.
std::string keep_file(const std::string& name)
{
    for (int n = 0; n < 1000; ++n) {
        char kept[16];
        std::snprintf(kept, sizeof kept, "MSGKEEP.%03d", n);
        if (file_info(kept).exists)
            continue;
        return file_rename(name, kept) == 0 ? std::string(kept) : name;
    }
    return name;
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

// What the save appends to KTEXT: kludge lines, the cleaned text, the markers, the tear
// and origin lines. raw is the text file as read.
std::string stored_text(const ComposeState& state, std::string body, std::string text)
{
    clean_message_text(text, text_declared_charset(body));
    if (area_is_echo())
        neutralise_tear_origin(text);
    if (state.rotate)
        rot13_text(text);
    if (state.encrypt)
        encrypt_text(compose_crypt_key, text);
    body += text;
    if (state.encrypt)
        body += "\x01" "ENDCRYPTX\r";
    current_header.attr2 |= attr2_treated;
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

// One header per carbon copy after the message's own, each at the end of KDATA locked
// afresh and pointing at the one text. number receives the last one's number.
int append_carbon_headers(const ComposeState& state, BaseWriter& base, uint16_t& number)
{
    MsgHeader& h = current_header;
    const bool net = area_is_net();
    for (const CarbonCopy& c : state.carbons) {
        set_field(h.to, c.name);
        char text[80];
        if (net) {
            h.dest_zone = c.zone;
            h.dest_net = c.net;
            h.dest_node = c.node;
            h.dest_point = c.point;
            h.cost = c.cost;
            std::snprintf(text, sizeof text, " CC: %s (%u:%u/%u.%u)", c.name, c.zone, c.net, c.node, c.point);
        } else {
            std::snprintf(text, sizeof text, " CC: %s ", c.name);
        }
        status_box(text);
        if (base.append_header(h, number, lock_retry_rule) != 0)
            return -1;
    }
    return 0;
}

}  // namespace

void save_message(ComposeState& state)
{
    status_close();
    if (!no_wrap_at_save && config.editor && !(area_attributes() & area_ansi)) {
        if (config.wrap)
            run_command(*config.wrap);
        else
            rewrap_file();
    }

    // The text file, read while it is locked against writers.
    std::string raw;
    {
        File in;
        if (in.open(state.name, FileAccess::read, FileShare::deny_none) != 0) {
            report_unsaved("Read error", keep_file(state.name));
            return;
        }
        const int64_t size = std::max<int64_t>(in.size(), 0);
        in.lock(0, std::max<int64_t>(size, 1));
        raw.resize(static_cast<size_t>(size));
        const int64_t got = in.read(raw.data(), raw.size());
        in.unlock(0, std::max<int64_t>(size, 1));
        if (got != size) {
            report_unsaved("Read error", keep_file(state.name));
            return;
        }
    }

    // A bomb run whose net has left the nodelist stores nothing, not a text without headers.
    if (state.bomb && !bomb_first_node(*state.bomb)) {
        error_box(" Lost it in the sun... ");
        status_wait_any();
        report_unsaved("No such net in the nodelist", keep_file(state.name));
        return;
    }

    status_box_titled(" Please Wait ", " Importing message ");
    std::string kludges = message_kludges(state.encrypt, !state.carbons.empty() || state.bomb);
    // CHARSET: the text goes out in that set, named by its CHRS kludge. An external editor
    // on a UTF-8 terminal writes UTF-8; anything else is taken as the screen's code page.
    if (config.charset) {
        if (std::optional<std::string> converted =
                text_in_charset(raw, *config.charset, utf8_with_multibyte(raw))) {
            raw = std::move(*converted);
            kludges += chrs_kludge_line(*config.charset);
        }
    }
    // A text longer than the base takes is cut, never silently: the whole of it is kept.
    std::string kept;
    if (kludges.size() + raw.size() > text_limit) {
        kept = keep_text(raw);
        raw.resize(text_limit - kludges.size());
        char text[160];
        std::snprintf(text, sizeof text, " Message too long: stored cut to %zu bytes; whole text in %s ", raw.size(),
                      kept.empty() ? "(nowhere)" : kept.c_str());
        error_box(text);
        status_wait_any();
    }

    std::string body = stored_text(state, std::move(kludges), std::move(raw));
    if (body.size() > BaseWriter::max_text_bytes) {
        status_close();
        report_unsaved("Text too long for the base", kept.empty() ? keep_file(state.name) : kept);
        return;
    }
    date_header(current_header);
    current_header.attr2 &= static_cast<uint16_t>(~attr2_packed);
    if ((area_attributes() & area_comp_ok) && body.size() + 2 > config.compress_threshold) {
        std::string packed = body;
        if (pack_text(packed)) {
            body = std::move(packed);
            current_header.attr2 |= attr2_packed;
        } else {
            error_box(" Compression failed ");
            status_wait_any();
        }
    }

    // Both end locks are held from before the text is placed until its header is written;
    // every box that waits for a key comes after they are released.
    BaseWriter base;
    auto awaiting = [] { status_box(" Awaiting access... "); };
    const char* failure = nullptr;
    uint16_t number = 0;
    if (base.open_headers(current_area, open_rule, awaiting) != 0)
        failure = "Can't open message base";
    else if (base.lock_header_end(lock_retry_rule) != 0)
        failure = "No access to the message base";
    else if (base.open_texts(current_area, open_rule, awaiting) != 0)
        failure = "Can't open message files";
    else if (base.lock_text_end(lock_retry_rule) != 0)
        failure = "No access to the message files";
    else if (base.write_text(body) != 0 || base.text_bytes() != body.size() || base.end_text(true) != 0)
        failure = "Write error";
    if (!failure) {
        MsgHeader& h = current_header;
        h.text_offset = base.text_offset();
        h.text_length = static_cast<uint16_t>(body.size() + ((h.attr2 & attr2_packed) ? 1 : 2));
        if (state.bomb) {
            if (write_bomb_headers(base, h, *state.bomb, number) <= 0)
                failure = "Write error";
        } else if (base.append_header(h, number, lock_retry_rule) != 0) {
            failure = "Write error";
        } else {
            if (current_area_rec && current_area_rec->aux_number != 0)
                apply_area_limit(base.header_file(), current_area_rec->aux_number);
            if (append_carbon_headers(state, base, number) != 0)
                failure = "Write error";
        }
    }
    base.close();
    status_close();
    if (failure) {
        // The text is kept where the next message does not overwrite it.
        if (kept.empty())
            kept = keep_file(state.name);
        report_unsaved(failure, kept);
        if (kept != state.name)
            remove_temp_files();
        return;
    }
    msg_count = area_files(current_area);
    current_msg = number <= msg_count ? number : msg_count;
    remove_temp_files();
}
