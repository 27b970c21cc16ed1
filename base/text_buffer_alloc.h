#pragma once
#include <atomic>
#include <cstddef>
#include <string>

// The largest text buffer the text readers may allocate, in bytes; a larger request fails
// as if memory had run out. Without limit in the program; tests lower it to walk the
// readers' reduce-and-retry path without exhausting memory.
extern std::atomic<size_t> text_alloc_limit;

// A zero-filled buffer of size bytes. Throws std::bad_alloc when memory (or the limit)
// does not allow it.
std::string text_buffer_alloc(size_t size);

// Makes buffer size bytes long, keeping what it holds (new bytes are zero) and using the
// room it already has; throws as text_buffer_alloc does.
void text_buffer_resize(std::string& buffer, size_t size);
