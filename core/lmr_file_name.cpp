/*
 * No separator is added, so a non-empty msg_path must bring its own.
 */
#include "core/lmr.h"

#include "core/config.h"
#include "core/globals.h"

std::string lmr_file_name()
{
    return msg_path + (config.areas_bb2 ? "LASTREAD.BB2" : "LASTREAD.BBS");
}
