/*
 * Builds the control lines of a message, each a \x01 byte, the text and a CR. message_kludges
 * prepares the parts that stay the same, and lines() sets the destination's lines between them for
 * whichever header it is given, so one result can serve several destinations. Building uses up
 * reply_msgid, reply_charset and assoc_file: they are emptied, and a second call finds them blank
 * unless they are set again.
 */
#include "writer/compose.h"

#include "base/current_header.h"
#include "core/config.h"
#include "core/globals.h"
#include "reader/format_message.h"
#include "reader/reader_state.h"
#include "writer/compose_steps.h"

#include <cctype>
#include <cstdio>
#include <strings.h>

namespace {

void kludge(std::string& out, const char* format, auto... values)
{
    char text[256];
    // Text over 255 characters is cut, but the CR is added afterwards and so still ends the line.
    std::snprintf(text, sizeof text, format, values...);
    out += '\x01';
    out += text;
    out += '\r';
}

}  // namespace

std::string destination_kludges(const MsgHeader& h)
{
    if (!area_is_net())
        return {};
    const char* my_domain = current_address.domain.c_str();
    std::string out;
    if (h.dest_point != 0 && !config.no_pt)
        kludge(out, "TOPT %u", h.dest_point);
    // Needs two known zones that differ; the destination is written before the origin.
    if (h.dest_zone != h.orig_zone && h.dest_zone != 0 && h.orig_zone != 0 && !config.no_intl)
        kludge(out, "INTL %u:%u/%u %u:%u/%u", h.dest_zone, h.dest_net, h.dest_node, h.orig_zone, h.orig_net,
               h.orig_node);
    // Whatever its name suggests, orig_domain is paired with the destination address here and
    // my_domain with the origin. Case does not count as a difference.
    if (strcasecmp(my_domain, orig_domain.c_str()) != 0 && !config.no_intl)
        kludge(out, "DOMAIN %s %u:%u/%u.%u %s %u:%u/%u.%u", orig_domain.c_str(), h.dest_zone, h.dest_net, h.dest_node,
               h.dest_point, my_domain, h.orig_zone, h.orig_net, h.orig_node, h.orig_point);
    return out;
}

std::string MessageKludges::lines(const MsgHeader& h) const
{
    return before + destination_kludges(h) + after;
}

MessageKludges message_kludges(bool encrypt, bool copies)
{
    const MsgHeader& h = current_header;
    const bool net = area_is_net();
    const char* my_domain = current_address.domain.c_str();
    MessageKludges k;
    if (net && h.orig_point != 0 && !config.no_pt)
        kludge(k.before, "FMPT %u", h.orig_point);
    std::string& out = k.after;
    const unsigned long serial = msgid_serial();
    if (h.orig_point != 0)
        kludge(out, "MSGID: %u:%u/%u.%u@%s %lx", h.orig_zone, h.orig_net, h.orig_node, h.orig_point, my_domain, serial);
    else
        kludge(out, "MSGID: %u:%u/%u@%s %lx", h.orig_zone, h.orig_net, h.orig_node, my_domain, serial);
    if (!reply_msgid.empty()) {
        kludge(out, "REPLY: %s", reply_msgid.c_str());
        reply_msgid.clear();
        // The quoted lines are the original's bytes: without a CHARSET of its own the
        // reply is in the original's set and says so.
        if (!config.charset)
            out += reply_charset;
    }
    // Cleared without a reply as well, so that a leftover set cannot reach a later message.
    reply_charset.clear();
    // The text in after is the same for each header given to lines(), so with copies it must not
    // name a single destination.
    if (net && !copies) {
        if (h.dest_point != 0)
            kludge(out, "MSGTO: %u:%u/%u.%u@%s", h.dest_zone, h.dest_net, h.dest_node, h.dest_point, orig_domain.c_str());
        else
            kludge(out, "MSGTO: %u:%u/%u@%s", h.dest_zone, h.dest_net, h.dest_node, orig_domain.c_str());
    }
    if (!assoc_file.empty() && (area_attributes() & area_assoc))
        kludge(out, "ASSOC: %s", assoc_file.c_str());
    // Dropped even when the area does not allow the line.
    assoc_file.clear();
    if (!last_subtopic.empty() && area_is_echo()) {
        // Changes the global itself, which stays set in upper case for later messages. The cast is
        // needed because toupper is undefined for negative values.
        for (char& c : last_subtopic)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        kludge(out, "SUB: %s", last_subtopic.c_str());
    }
    if (encrypt)
        kludge(out, "ENCRYPTX");
    return k;
}
