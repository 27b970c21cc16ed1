#pragma once
#include "base/msg_header.h"

#include <functional>

// Changes the record of the message on screen with msg_update_header, keeping the origin
// address the display corrected in memory (from the MSGID or the origin line), which the
// record read back does not hold. 0 or -1 (reported, current_header unchanged).
int reader_update_header(const std::function<void(MsgHeader&)>& change);
