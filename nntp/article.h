#pragma once
// A stored message as a newsreader gets it: an article of RFC 5322 form whose head gives
// the message's names, date and identity, with its kludge lines as X-FTN- headers, and
// whose body is the text in UTF-8.
#include "base/msg_header.h"
#include "core/net_address.h"
#include "nntp/groups.h"

#include <cstdint>
#include <string>
#include <string_view>

struct ArticleFacts {
    std::string message_id;  // "<...>", in lower case
    std::string reply_id;    // the message-id the REPLY kludge names, or empty
    uint16_t reply_link = 0; // the base's reply link (the header's reply_to)
    std::string from;        // the From header's value
    std::string subject;     // the Subject header's value
    std::string date;        // the Date header's value
    std::string extra;       // X-FTN- header lines, each ending in CR LF
    std::string body;        // UTF-8, every line ending in CR LF, not dot-stuffed
    uint32_t lines = 0;      // lines of the body
};

// The facts of message msg of group with its header and stored text (normalised and
// unpacked, as StoredTexts reads it).
void article_facts(const NntpGroup& group, const MsgHeader& header, std::string text, ArticleFacts& out);

// The head of the article, each line ending in CR LF; references is the message-id of
// the message answered, or empty.
std::string article_head(const NntpGroup& group, const ArticleFacts& facts, std::string_view references);

// The message-id of a MSGID kludge's value ("2:250/101.7@fidonet 65a1b2c3" gives
// "<65a1b2c3@2.250.101.7.fidonet>"); characters a message-id cannot hold as they stand
// are written as "%" and two hexadecimal digits. In lower case, as MSGID values are
// compared without regard to case.
std::string message_id_from_msgid(std::string_view msgid);
// The message-id of a message without a MSGID: made from what its header holds, so it
// stays the same for as long as the message is in the base.
std::string message_id_without_msgid(const NntpGroup& group, const MsgHeader& header);

// The From header of a name (UTF-8) at an address: "Name <Name@p7.f101.n250.z2.domain>",
// the gateway form of a FidoNet address ("fidonet" becomes fidonet.org). domain empty:
// the board's own.
std::string from_header(std::string_view name, const NetAddress& address);
// The host part of that form ("f101.n250.z2.fidonet.org").
std::string ftn_host_name(const NetAddress& address);

// How the Date header gives the time zone: the minutes east of UTC given, the board's
// own zone at that date, or "-0000" (not known).
enum class DateZone { given, local, unknown };
// The Date header of a message: its date text ("05 Mar 24  14:03:00", or the SEAdog form
// "Tue  5 Mar 24 14:03"), else the day it was written.
std::string article_date(const MsgHeader& header, DateZone zone, int tz_minutes = 0);
// The minutes east of UTC of a TZUTC kludge value ("0100", "-0500"); false when malformed.
bool parse_tzutc(std::string_view value, int& minutes);

// The address a message comes from: that of its MSGID kludge, else (in an echomail area)
// that of its origin line, else the header's; the domain that of the MSGID, when it has one.
NetAddress message_origin(const NntpGroup& group, const MsgHeader& header, std::string_view text);

struct CharsetId;
// The character set of a stored text: the one its kludges name, else UTF-8 for valid
// UTF-8 with a multi-byte character, else the PC code page 437.
const CharsetId& stored_text_charset(std::string_view text);
// True when the byte 0x8D is a character of the set (a letter of CP866 or CP1251), not the
// soft return it is in the PC code pages: such a text keeps its 0x8D bytes.
bool charset_keeps_8d(const CharsetId& set);
