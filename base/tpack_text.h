#pragma once
#include "base/msg_header.h"

#include <string>

// The background copy of pack_text: same results, with header.text_length set instead of
// current_header's, no screen output, serialised with the other background codec runs,
// with its working storage allocated for the run.
bool tpack_text(MsgHeader& header, std::string& text);
