/*
 * Offers a menu of code pages, turns the letter it returns into a number and hands that to
 * codepage_set, with an error box when this fails.
 */
#include "platform/codepage.h"
#include "ui/help.h"
#include "ui/lists.h"
#include "ui/message_box.h"
#include "ui/services.h"

void select_codepage()
{
    help_set_topic(0, 23, "codepage  ");
    static const char* const items[] = {" -None ",          " USA ",    " Multilingual ", " Portuguese ",
                                        " French-Canadian ", " Nordic ", nullptr};
    int codepage;
    switch (menu_select(1, "-UMPFN", items, " Select codepage ")) {
    case '-': codepage = 0; break;
    case 'U': codepage = 437; break;
    case 'M': codepage = 850; break;
    case 'P': codepage = 860; break;
    case 'F': codepage = 863; break;
    case 'N': codepage = 865; break;
    // Any result outside the six letters leaves the code page untouched; 0 is a real choice here
    // (None), not a sign of cancelling.
    default: return;
    }
    if (!codepage_set(codepage))
        error_box(" Couldn't set requested code page -- check CONFIG.SYS ");
}
