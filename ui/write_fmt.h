#pragma once
// The program's formatted write to a file: one write call per formatted piece.
#include "platform/file.h"

// Formats into a 512-byte buffer (a longer result is cut to 511 characters) and writes it
// with one write call. Returns the number of bytes written (0 when the write failed).
int write_fmt(File& file, const char* format, ...) __attribute__((format(printf, 2, 3)));
