#pragma once
#include "base/base_retry.h"
#include "base/msg_header.h"
#include "base/range_lock.h"
#include "platform/file.h"

#include <cstdint>

// Appends header as a new record at the end of the header file. When lock already holds
// the record's 190 bytes at the end (the save takes it before writing the text), the
// record goes there; otherwise 190 bytes at the end are locked first, retried by rule.
// The end is taken at a record boundary, so a torn record left by a crashed writer is
// overwritten rather than shifting every later record. Before writing, times_read,
// reply_to and reply_next become 0 and the written date the local date. The lock is
// released afterwards; a record that could be written only in part is cut off again.
// number receives the new message number. Returns 0, EACCES when the
// lock could not be had, EFBIG when the area holds the most messages a 16-bit number can
// count, or another errno value.
int base_append_header(File& kdata, MsgHeader& header, RangeLock& lock, RetryRule rule,
                       uint16_t& number);
