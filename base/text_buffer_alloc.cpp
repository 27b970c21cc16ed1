/*
 * Resizes a text buffer under an adjustable ceiling, which is tested before the buffer is touched.
 */
#include "base/text_buffer_alloc.h"

#include <limits>
#include <new>

std::atomic<size_t> text_alloc_limit{std::numeric_limits<size_t>::max()};

void text_buffer_resize(std::string& buffer, size_t size)
{
    if (size > text_alloc_limit.load())
        throw std::bad_alloc();
    buffer.resize(size);
}
