#pragma once
// The program's text-file line reader. CR, LF and CR LF each end a line.
#include "platform/file.h"

// Reads at most size - 1 bytes from the file's current position and returns the text up
// to and including the first line end, which comes back as one LF; the file is left just
// behind the consumed line end. A longer line comes back in pieces of size - 1 bytes.
// Null, with an empty buffer, at the end of the file or when nothing could be read.
char* read_line(int size, File& file, char* buffer);
