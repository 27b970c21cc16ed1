/*
 * Turns current_header and orig_domain into the texts that the form edits; header_edited is the
 * way back for the header. It overwrites whatever was typed, so header_editor calls it only when
 * it starts on a freshly loaded header.
 */
#include "writer/header_form.h"

#include "base/current_header.h"
#include "reader/reader_state.h"

#include <cstdio>

void header_fill_buffers()
{
    HeaderForm& f = header_form;
    const MsgHeader& h = current_header;
    // The precision is one less than the buffer size. It also limits how far the source is read
    // when no NUL comes sooner.
    std::snprintf(f.from, sizeof f.from, "%.35s", h.from.data());
    std::snprintf(f.to, sizeof f.to, "%.35s", h.to.data());
    std::snprintf(f.subject, sizeof f.subject, "%.59s", h.subject.data());
    std::snprintf(f.date, sizeof f.date, "%.19s", h.date.data());
    // A 16-bit number has at most five digits, 65535, so it fits the six-byte buffers with its
    // NUL.
    std::snprintf(f.times_read, sizeof f.times_read, "%u", h.times_read);
    std::snprintf(f.dest_zone, sizeof f.dest_zone, "%u", h.dest_zone);
    std::snprintf(f.dest_net, sizeof f.dest_net, "%u", h.dest_net);
    std::snprintf(f.dest_node, sizeof f.dest_node, "%u", h.dest_node);
    std::snprintf(f.dest_point, sizeof f.dest_point, "%u", h.dest_point);
    std::snprintf(f.orig_zone, sizeof f.orig_zone, "%u", h.orig_zone);
    std::snprintf(f.orig_net, sizeof f.orig_net, "%u", h.orig_net);
    std::snprintf(f.orig_node, sizeof f.orig_node, "%u", h.orig_node);
    std::snprintf(f.orig_point, sizeof f.orig_point, "%u", h.orig_point);
    // Cost is signed, unlike the other numbers, and may take a minus sign.
    std::snprintf(f.cost, sizeof f.cost, "%d", h.cost);
    std::snprintf(f.domain, sizeof f.domain, "%.36s", orig_domain.c_str());
}
