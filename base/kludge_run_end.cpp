/*
 * Finds the CR from pos onwards: "\x01AB\rC" from 0 gives 4. For a pos inside the text the result
 * is always greater, so callers' loops advance.
 */
#include "base/kludge_run_end.h"

size_t kludge_run_end(std::string_view text, size_t pos)
{
    size_t cr = text.find('\r', pos);
    return cr == std::string_view::npos ? text.size() : cr + 1;
}
