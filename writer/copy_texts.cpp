/*
 * Builds the lines that mark a message as forwarded or copied, and cleans a text before it is
 * passed on. The line builders read the message header and the current user and address, and
 * return text without changing anything. The two cleaning functions edit the caller's string in
 * place. Lines end in a carriage return, as in the stored message text.
 */
#include "writer/replies.h"

#include "core/config.h"
#include "core/globals.h"
#include "writer/compose_steps.h"
#include "writer/header_editor.h"

#include <cstdio>

namespace {

// An address of the message as its copies quote it: only a message the board handled
// (Host Rt or Treated) carries one.
std::string address_text(const MsgHeader& h, uint16_t zone, uint16_t net, uint16_t node, uint16_t point)
{
    // An empty result lets callers join the address in without testing for it.
    if (!(h.attr2 & (attr2_host_rt | attr2_treated)))
        return {};
    char text[32];
    // The blank at the end separates the address from what follows, as in "(1:2/3.0) ". Four
    // numbers of five digits need 26 characters, which fit with the closing zero.
    std::snprintf(text, sizeof text, "(%u:%u/%u.%u) ", zone, net, node, point);
    return text;
}

std::string dest_text(const MsgHeader& h)
{
    return address_text(h, h.dest_zone, h.dest_net, h.dest_node, h.dest_point);
}

std::string orig_text(const MsgHeader& h)
{
    return address_text(h, h.orig_zone, h.orig_net, h.orig_node, h.orig_point);
}

}  // namespace

CopyLines forward_lines(const MsgHeader& header, uint16_t src_area, const std::string& src_name)
{
    char area[24];
    // The area name is cut to 12 characters, so number, colon and name stay within the 24 bytes.
    std::snprintf(area, sizeof area, "%u: %.12s", src_area, src_name.c_str());
    char first[80];
    std::snprintf(first, sizeof first, "\r ** Forwarded on %s from Area #%s **", make_date_string().c_str(), area);
    const NodeAddress& a = current_address;
    char by[400];
    std::snprintf(by, sizeof by, "\r ** by %s via Korrin (%u:%u/%u.%u@%s) **\r ** Orig. to: %s %s**\r ** Orig. fm: %s ",
                  current_user_name.c_str(), a.zone, a.net, a.node, a.point, a.domain.c_str(),
                  field_string(header.to).c_str(), dest_text(header).c_str(), field_string(header.from).c_str());
    // The sender's address is joined on after the formatted part because the "Orig. fm:" line is
    // the last one; the final two carriage returns leave an empty line before the text.
    return {first, std::string(by) + orig_text(header) + " **\r\r"};
}

CopyLines carbon_lines(const MsgHeader& header, const std::string& carbon_name)
{
    return {" ** Original to " + field_string(header.to) + " (" + dest_text(header) + ")\r",
            " ** CC: " + carbon_name + "\r"};
}

std::string forward_trailer()
{
    const NodeAddress& a = current_address;
    char address[40];
    // Point 0 is the node itself and is left out: 1:2/3 with point 0 gives "(1:2/3)", with point 4
    // "(1:2/3.4)".
    if (a.point != 0)
        std::snprintf(address, sizeof address, "(%u:%u/%u.%u)", a.zone, a.net, a.node, a.point);
    else
        std::snprintf(address, sizeof address, "(%u:%u/%u)", a.zone, a.net, a.node);
    return std::string("\r") + default_tear_line + "\r * Origin: " + config.default_origin + " " + address + "\r";
}

// Kludge lines start with the byte 1. Those at the very start have no carriage return before them,
// so they are removed by a loop of their own, each with the return that ends it.
void strip_kludge_lines(std::string& text)
{
    while (!text.empty() && text[0] == '\x01') {
        const size_t cr = text.find('\r');
        if (cr == std::string::npos)
            break;
        text.erase(0, cr + 1);
    }
    for (size_t at = text.find("\r\x01"); at != std::string::npos; at = text.find("\r\x01", at)) {
        const size_t end = text.find('\r', at + 1);
        if (end == std::string::npos)
            break;  // a last kludge line without its CR stays
        // Erases from the return before the kludge up to, but not including, the one after it.
        // "A\r\x01B\rC" becomes "A\rC". The remaining return stands at the same position, so a
        // kludge line directly after is found by the next search.
        text.erase(at, end - at);
    }
}

// Cuts from the last origin line to the end of the text, so anything after that line goes too.
// "Text\r--- x\r * Origin: y" first becomes "Text\r--- x" and then "Text". Without an origin line
// the text stays whole, even if it has a tear line.
void cut_old_trailer(std::string& text)
{
    size_t origin = text.rfind("\r * Origin: ");
    if (origin == std::string::npos)
        origin = text.rfind("\n * Origin: ");
    if (origin == std::string::npos)
        return;
    text.resize(origin);
    // The tear line is the line just before the origin line, when it starts with "---".
    const size_t line = text.find_last_of("\r\n");
    const size_t start = line == std::string::npos ? 0 : line + 1;
    if (text.compare(start, 3, "---") == 0)
        text.resize(line == std::string::npos ? 0 : line);
}
