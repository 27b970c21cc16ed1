#pragma once
#include <atomic>
#include <cstddef>
#include <string>

// The largest text buffer the text readers may allocate, in bytes; a larger request fails
// as if memory had run out. Without limit in the program; tests lower it to walk the
// readers' reduce-and-retry path without exhausting memory.
extern std::atomic<size_t> text_alloc_limit;

// Makes buffer size bytes long, keeping what it holds (new bytes are zero) and using the
// room it already has. Throws std::bad_alloc when memory (or the limit) does not allow it.
void text_buffer_resize(std::string& buffer, size_t size);
