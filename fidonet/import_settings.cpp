/*
 * Copies the program's mail settings and area table into one value, with a relative message path
 * put under the current directory.
 */
#include "fidonet/import.h"

#include "core/areas.h"
#include "platform/directory.h"

ImportSettings import_settings()
{
    ImportSettings s;
    s.areas = area_table;
    // Made absolute: the journal names the base files by it.
    s.base = msg_path;
    // In /bbs, "msgs" becomes "/bbs/msgs".
    if (s.base.empty() || s.base[0] != '/')
        s.base = directory_current() + "/" + s.base;
    s.inbound = inbound_directory();
    s.addresses = config.addresses;
    s.net_board = config.net_board;
    s.bad_board = config.bad_board;
    s.compress_threshold = config.compress_threshold;
    s.unattended = config.do_mail == 2 || config.do_mail == 4 || config.do_mail == 6;
    return s;
}
