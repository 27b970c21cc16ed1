/*
 * Holds the one shared instance of each header buffer.
 */
#include "base/current_header.h"

MsgHeader current_header;
MsgHeader aux_header;
