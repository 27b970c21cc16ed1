/*
 * text must not view the string held in copy, since emplace destroys that first.
 */
#include "core/text_clean.h"

void replace_text(std::optional<std::string>& copy, std::string_view text)
{
    copy.emplace(text);
}
