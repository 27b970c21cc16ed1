/*
 * Reads message texts from an area's text file and prepares them in memory. StoredTexts::read
 * opens the file when needed, reads the stored bytes, then unpacks a packed text or normalises a
 * plain one that still needs it. read_stored_message reads the header first and passes its error
 * code on unchanged.
 */
#include "nntp/stored_texts.h"

#include "base/base_open.h"
#include "base/base_read_text.h"
#include "base/kdata_file_name.h"
#include "base/normalise_text.h"
#include "base/text_charset.h"
#include "base/tmsg_access.h"
#include "base/tunpack_text.h"
#include "nntp/article.h"

#include <algorithm>
#include <cerrno>

int StoredTexts::read(const MsgHeader& header, std::string& text)
{
    // Cleared before the first return, so the caller gets an empty text with every error code.
    text.clear();
    if (header.text_length == 0)
        return 8;
    if (!ktext_.is_open()) {
        const int err = base_open(ktext_, ktext_file_name(area_), FileAccess::read, 0, {10, 1000});
        if (err == EACCES)
            return 1;
        if (err != 0)
            return 2;
    }
    const uint16_t length = std::min<uint16_t>(header.text_length, 65500);
    const bool packed = (header.attr2 & attr2_packed) != 0;
    StoredText stored;
    const ReadTextResult rc = base_read_text(ktext_, header.text_offset, length, packed, {10, 500}, {}, stored, &ahead_);
    if (rc == read_text_no_memory)
        return 3;
    if (rc != read_text_ok)
        return 11;
    if (packed) {
        // A packed text that was not read whole is refused before unpacking is tried.
        if (!stored.complete || !tunpack_text(stored.text))
            return 13;
    } else if (!(header.attr2 & attr2_treated) && !ansi_area_ && !text_is_multibyte(stored.text)) {
        // A set whose 0x8D is a letter loses only its line feeds.
        if (charset_keeps_8d(stored_text_charset(stored.text))) {
            std::erase(stored.text, '\n');
            // The result ends in a CR in any case: "AB\n" becomes "AB\r", and line feeds alone
            // become a single CR.
            if (stored.text.empty() || stored.text.back() != '\r')
                stored.text += '\r';
        } else {
            normalise_text(stored.text);
        }
    }
    text = std::move(stored.text);
    return 0;
}

int read_stored_message(uint16_t area, bool ansi_area, uint16_t msg, MsgHeader& header, std::string& text)
{
    text.clear();
    if (msg == 0)
        return 4;
    if (const int rc = tmsg_read_header(area, msg, header))
        return rc;
    // Serves one message; a caller that reads many should keep a StoredTexts of its own, which
    // reuses the open file and the read-ahead.
    StoredTexts texts(area, ansi_area);
    return texts.read(header, text);
}
