#pragma once
#include "base/base_retry.h"
#include "base/msg_header.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

// How base_append_message takes the files and locks.
struct AppendRules {
    RetryRule open{0, 0};              // sharing violations at open
    RetryRule lock = lock_retry_rule;  // each end lock
    // true: the save's protocol, both end locks held while the text and its headers are
    // written; false: the import's, the text lock released before the header lock is taken.
    bool hold_both = true;
    // true: text_length = text bytes (the import's form); false: text bytes + 2. A header
    // marked Packed always gets packed bytes + 1.
    bool import_length = false;
    std::function<void()> before_open_pause;  // runs before each pause of an open retry
};

// What failed.
enum AppendFailure {
    append_ok = 0,
    append_header_open,  // KDATA could not be opened
    append_text_open,    // KTEXT could not be opened
    append_header_lock,  // no lock at the end of KDATA
    append_text_lock,    // no lock at the end of KTEXT
    append_write,        // a write failed
};

struct AppendResult {
    AppendFailure failure = append_ok;
    int err = 0;                // errno value of the failure
    uint16_t first_number = 0;  // message number of headers[0]
};

// Appends one message to area: text (cut to fit text_length) and its NUL at the end of
// KTEXT, then every header of headers (the message and its copies) at the end of KDATA,
// each pointing at that text (text_offset, text_length set here). The text is complete
// before a header points at it. Headers get consecutive numbers unless another writer
// appends between two of them (the import's protocol).
AppendResult base_append_message(uint16_t area, std::string_view text, std::span<MsgHeader> headers,
                                 const AppendRules& rules);
