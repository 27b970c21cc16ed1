#pragma once
// New messages in the character set of the CHARSET setting: the kludge line that names the
// set, and the text converted into it from what the editor wrote.
#include "core/charset_ids.h"

#include <optional>
#include <string>
#include <string_view>

// "^ACHRS: <identifier> <level>" and its CR, e.g. "\x01" "CHRS: UTF-8 4\r".
std::string chrs_kludge_line(const CharsetId& set);
// A text as the editor wrote it (in the active code page, or UTF-8 when written_in_utf8)
// in the set: characters the set lacks become a transliteration or "?"; CR, LF and the
// ^A of kludge lines stay as they are. Nothing when the set cannot be converted.
std::optional<std::string> text_in_charset(std::string_view text, const CharsetId& set, bool written_in_utf8);
