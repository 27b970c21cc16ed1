#pragma once
// The pieces of MIME that articles use: base64 and quoted-printable, header texts in UTF-8
// as encoded words (RFC 2047) and back, and the character set a MIME label names.
#include <string>
#include <string_view>

std::string base64_encode(std::string_view bytes);
// Decodes base64, passing over line ends and other characters outside the alphabet;
// stops at the first "=".
std::string base64_decode(std::string_view text);
// Decodes quoted-printable: "=XX" becomes the byte, "=" at a line end joins the lines.
// With header_q (the Q encoding of encoded words) "_" is a blank.
std::string quoted_printable_decode(std::string_view text, bool header_q = false);

// A header text in UTF-8 as a header carries it: unchanged when it is printable ASCII,
// otherwise as encoded words of at most 75 characters, each holding whole characters.
std::string header_encode(std::string_view utf8);
// A header text as a client sent it, in UTF-8: encoded words decoded (the blanks between
// two of them dropped), other bytes taken as UTF-8 (a byte outside a well-formed
// sequence becomes U+FFFD).
std::string header_decode(std::string_view text);

// Bytes in the character set a MIME label names (any case; "us-ascii", "utf-8",
// "iso-8859-1", "koi8-r" ...) into UTF-8. False when the set is unknown.
bool mime_charset_to_utf8(std::string_view label, std::string_view bytes, std::string& utf8);
