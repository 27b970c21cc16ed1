#include "writer/compose.h"

#include "base/text_charset.h"

namespace {

// Searching on from at + 1 lets the CR that ends one match start the next, as in "\r---\r---\r".
void replace_third(std::string& text, const std::string& pattern, char with)
{
    for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + 1))
        text[at + 2] = with;
}

}  // namespace

void clean_message_text(std::string& text, const CharsetId* set)
{
    const bool keep_8d = (set && charset_holds_8d(*set)) || text_keeps_8d(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\n':
            // A lone LF (a Linux editor's line end) ends the line; after CR it is dropped.
            if (i == 0 || text[i - 1] != '\r')
                out += '\r';
            break;
        case '\x1A':
            break;
        case '\t':
            out += ' ';
            break;
        case '\x8D':
            if (keep_8d)
                out += c;
            break;
        case '\0':
            break;
        default:
            out += c;
            break;
        }
    }
    text = std::move(out);
}

void neutralise_tear_origin(std::string& text)
{
    replace_third(text, "\r * Origin: ", '@');
    replace_third(text, "\r---\r", '=');
    replace_third(text, "\r--- ", '=');
}
