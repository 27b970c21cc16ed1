/*
 * Walks the CR-separated lines of a message text and looks up each SUB value in subtopic_list
 * until one is listed.
 */
#include "reader/subtopic_list.h"

#include "core/text_clean.h"

bool subtopic_hit(std::string_view text)
{
    static constexpr std::string_view keyword = "\x01SUB:";
    for (size_t line = 0; line < text.size();) {
        size_t end = text.find('\r', line);
        if (end == std::string_view::npos)
            end = text.size();
        if (text.substr(line, end - line).starts_with(keyword)) {
            std::string value(text.substr(line + keyword.size(), end - line - keyword.size()));
            strip_leading_blanks(value);
            strip_trailing_blanks(value);
            // An unlisted value does not end the search; a later SUB line can still decide.
            for (const SubtopicEntry& entry : subtopic_list)
                if (subtopic_equal(entry.text, value))
                    return (entry.flags & subtopic_see) != 0;
        }
        line = end + 1;
    }
    return false;
}
