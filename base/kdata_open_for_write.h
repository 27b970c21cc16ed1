#pragma once
#include "platform/file.h"

// Opens the header file of current_area read-write (created when missing) for a header
// write of the user-interface family: a sharing violation shows " Awaiting access... " and
// is retried nine times a second apart, then " Got tired of waiting... " and a key wait;
// any other failure shows " Cannot open message file... ". True when the file is open.
bool kdata_open_for_write(File& f);
