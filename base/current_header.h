#pragma once
#include "base/msg_header.h"

// The header of the current message, and a second buffer the header read can fill instead;
// both belong to the user-interface thread.
extern MsgHeader current_header;
extern MsgHeader aux_header;
