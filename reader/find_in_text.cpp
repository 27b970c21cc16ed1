#include "reader/message_display.h"

#include "core/text_search.h"

size_t find_in_text(size_t limit, std::string_view needle, std::string_view text)
{
    return text_search(false, text, needle.substr(0, limit));
}
