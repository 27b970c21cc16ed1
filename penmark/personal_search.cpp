/*
 * Finds personal mail by giving header_scan a test that looks at headers alone and leaves the text
 * probe unused.
 */
#include "penmark/main_menu.h"

#include "base/header_scan.h"
#include "core/globals.h"
#include "core/user_names.h"
#include "reader/twit_list.h"

uint16_t personal_search(uint16_t start)
{
    const ScanResult found = header_scan(current_area, start, ScanDirection::forward,
                                         [](uint16_t, const HeaderView& header, TextProbe&) {
                                             // The conditions short-circuit: flags come first,
                                             // then the name, and twit_match runs only when the
                                             // twit list has entries.
                                             return !(header.attr2() & attr2_deleted) && !(header.attr() & attr_read) &&
                                                    is_user_name(header.to().str()) &&
                                                    (twit_list.empty() || !twit_match(header.header(), false));
                                         });
    return found.outcome == ScanOutcome::found ? found.msg : 0;
}
