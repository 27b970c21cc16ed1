#include "nntp/post_store.h"

#include "base/base_append_message.h"
#include "base/base_open.h"
#include "base/base_writer.h"
#include "base/current_header.h"
#include "base/kdata_file_name.h"
#include "base/tmsg_access.h"
#include "base/tpack_text.h"
#include "core/area_record.h"
#include "core/charset_ids.h"
#include "core/charset_outgoing.h"
#include "core/config.h"
#include "core/globals.h"
#include "nntp/article.h"
#include "nntp/overview.h"
#include "nntp/stored_texts.h"
#include "platform/clock.h"
#include "platform/local_time.h"
#include "platform/utf8.h"
#include "reader/command_loop.h"
#include "reader/format_message.h"
#include "reader/reader_state.h"
#include "reader/selection.h"
#include "writer/compose.h"
#include "writer/compose_steps.h"
#include "writer/header_editor.h"
#include "writer/tear_origin.h"

#include <mutex>

namespace {

// The composer's pieces work on the program's current area, header and user; posts are
// stored one at a time so that they have them to themselves.
std::mutex post_mutex;

// Kludge lines and text together stay within what the composer lets one text hold.
constexpr size_t text_limit = 65100;
// Opens refused by another program's share mode are retried once a second, as the save does.
constexpr RetryRule open_rule{120, 1000};

// The message a post answers, as read from the base.
struct Answered {
    bool found = false;
    MsgHeader header;
    std::string text;
    NetAddress origin;
    std::string from;  // its sender, in UTF-8
    std::string msgid;
    const CharsetId* charset = nullptr;
};

Answered find_answered(const std::string& references)
{
    Answered a;
    const NntpGroup* g = nullptr;
    uint16_t number = 0;
    if (references.empty() || !overview_find(references, g, number) || tmsg_read_header(g->area, number, a.header) != 0)
        return a;
    // A text that cannot be read leaves a reply without the original's MSGID and set.
    StoredTexts texts(g->area, (g->attributes & area_ansi) != 0);
    texts.read(a.header, a.text);
    a.found = true;
    a.origin = message_origin(*g, a.header, a.text);
    a.msgid = kludge_value(a.text, "MSGID:", 79);
    a.charset = &stored_text_charset(a.text);
    if (!charset_to_utf8(field_string(a.header.from), *a.charset, a.from))
        a.from = utf8_sanitise(field_string(a.header.from));
    return a;
}

// The set the new message is written in: CHARSET when configured, else that of the
// message answered, else the PC code page; a text that set cannot hold whole goes out in
// UTF-8 instead, so that nothing typed is lost.
const CharsetId& outgoing_set(const Answered& answered, const std::string& text, std::string& bytes)
{
    if (config.charset) {
        charset_from_utf8(text, *config.charset, bytes);
        return *config.charset;
    }
    const CharsetId& chosen = answered.charset ? *answered.charset : *charset_find("CP437");
    std::string back;
    if (charset_from_utf8(text, chosen, bytes) && charset_to_utf8(bytes, chosen, back) && back == text)
        return chosen;
    const CharsetId& utf8 = *charset_find("UTF-8");
    bytes = utf8_sanitise(text);
    return utf8;
}

// A header text in the set, cut to the field's bytes without splitting a character.
std::string field_in(const CharsetId& set, const std::string& utf8, size_t max)
{
    std::string bytes;
    if (!charset_from_utf8(utf8, set, bytes))
        bytes = utf8;
    if (bytes.size() > max) {
        size_t end = max;
        // The cut goes back to the first byte of the character it falls into.
        while (set.multibyte && end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            --end;
        bytes.resize(end);
    }
    return bytes;
}

// current_header for the post, as prepare_header fills it for a new message or a reply.
void fill_header(const NntpGroup& group, const Answered& answered, const std::string& to, const std::string& subject)
{
    MsgHeader& h = current_header;
    h = MsgHeader();
    set_field(h.to, to);
    set_field(h.subject, subject);
    if (answered.found) {
        h.dest_zone = answered.origin.zone;
        h.dest_net = answered.origin.net;
        h.dest_node = answered.origin.node;
        h.dest_point = answered.origin.point;
        orig_domain = answered.origin.domain.value_or(current_address.domain).substr(0, orig_domain_max);
    } else {
        h.dest_zone = current_address.zone;
        h.dest_net = current_address.net;
        h.dest_node = current_address.node;
        orig_domain = current_address.domain.substr(0, orig_domain_max);
    }
    h.orig_zone = current_address.zone;
    h.orig_net = current_address.net;
    h.orig_node = current_address.node;
    h.orig_point = current_address.point;
    set_field(h.from, current_user_name);
    const bool keep_private = answered.found && (answered.header.attr & attr_private) && !(group.attributes & area_echo);
    h.attr = attr_local;
    if (area_is_net()) {
        h.attr = static_cast<uint16_t>((config.default_attributes & ~attr_sent) | attr_local);
        h.attr2 |= attr2_net;
    }
    if (keep_private)
        h.attr |= attr_private;
    if (area_is_echo())
        h.attr2 |= attr2_echo;
    if (h.dest_zone == 0)
        h.dest_zone = current_address.zone;
    set_field(h.date, make_date_string());
    const std::tm now = local_time(clock_wall_seconds());
    h.written_year = static_cast<uint8_t>(now.tm_year + 1900 - 1989);
    h.written_month = static_cast<uint8_t>(now.tm_mon + 1);
    h.written_day = static_cast<uint8_t>(now.tm_mday);
    h.attr2 |= attr2_treated;
}

PostOutcome refused(std::string why)
{
    PostOutcome out;
    out.why = std::move(why);
    return out;
}

}  // namespace

PostOutcome post_store(const NntpGroup& group, const PostRequest& request)
{
    const Answered answered = find_answered(request.references);
    const bool net = area_holds_netmail(group.area, group.attributes);
    if (net && !answered.found)
        return refused("Netmail is posted as a follow-up to a message the base holds");

    std::lock_guard<std::mutex> lock(post_mutex);
    current_area = group.area;
    area_activate();

    std::string text;
    const CharsetId& set = outgoing_set(answered, request.text, text);
    std::string to = request.to;
    if (to.empty())
        to = answered.found ? answered.from : std::string("All");
    fill_header(group, answered, field_in(set, to, 35), field_in(set, request.subject, 59));

    reply_msgid = answered.msgid;
    reply_charset.clear();
    assoc_file.clear();
    last_subtopic.clear();
    std::string body = message_kludges(false, false).lines(current_header);
    body += chrs_kludge_line(set);
    const std::string msgid = kludge_value(body, "MSGID:", 200);

    clean_message_text(text);
    if (area_is_echo())
        neutralise_tear_origin(text);
    if (body.size() + text.size() > text_limit)
        return refused("Too long for one message of the base");
    body += text;
    if (area_attributes() & area_ansi)
        body += "\x1b[23;1H\r\n";
    if (area_is_echo() && !(area_attributes() & area_no_origins))
        write_tear_and_origin(body);
    else
        body += '\r';
    if (body.size() > BaseWriter::max_text_bytes)
        return refused("Too long for one message of the base");

    MsgHeader& h = current_header;
    if ((area_attributes() & area_comp_ok) && body.size() + 2 > config.compress_threshold) {
        std::string packed = body;
        if (tpack_text(h, packed)) {
            body = std::move(packed);
            h.attr2 |= attr2_packed;
        }
    }
    AppendRules rules;
    rules.open = open_rule;
    const AppendResult r = base_append_message(group.area, body, std::span<MsgHeader>(&h, 1), rules);
    if (r.failure != append_ok)
        return refused("The message base cannot be written now");
    if (current_area_rec && current_area_rec->aux_number != 0) {
        File kdata;
        if (base_open(kdata, kdata_file_name(group.area), FileAccess::read_write, 0, open_rule) == 0)
            apply_area_limit(kdata, current_area_rec->aux_number);
    }
    PostOutcome out;
    out.stored = true;
    out.number = r.first_number;
    out.message_id = message_id_from_msgid(msgid);
    return out;
}
