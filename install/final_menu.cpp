#include "install/install.h"
#include "ui/help.h"
#include "ui/help_state.h"
#include "ui/lists.h"

namespace {

// The last word of the help file, when there is a help file to show it from.
void last_word()
{
    if (!help_state().loaded)
        return;
    help_set_topic(5, 3, "lastword  ");
    help_show();
}

}  // namespace

void final_menu(const InstallSettings& settings)
{
    static const char* const items[] = {" Print Docs ", " Quit ", " Cleanup and Quit ", nullptr};
    for (;;) {
        help_set_topic(1, 1, "almostdone");
        const int choice = menu_select(1, "PQC", items, " Almost Done -- [F1] for help ");
        if (choice == 'P') {
            print_docs(settings);
            continue;
        }
        last_word();
        if (choice == 'C')
            cleanup_files();
        return;
    }
}
