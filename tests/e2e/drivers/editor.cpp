// The internal editor in a real terminal, on MSGTMP in the current directory, as the
// composer opens it for a new message to "John Smith": the header block's rows stay blank
// above it. Help comes from the file named by the first argument, when one is given. When
// the editor is left the program ends, saying on standard output whether the text was
// saved and to which file.
#include "base/current_header.h"
#include "ui/help.h"
#include "ui/screen.h"
#include "ui/ui_state.h"
#include "writer/internal_editor.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (!ui_start_terminal()) {
        std::fprintf(stderr, "editor: needs a terminal\n");
        return 1;
    }
    if (argc > 1)
        help_loader_thread(argv[1]);
    std::strcpy(current_header.to.data(), "John Smith");
    std::strcpy(current_header.from.data(), "Sysop Person");
    scr_clear();
    scr_puts_attr(1, 1, " Message to John Smith ", 0x1F);
    internal_editor();
    ui_stop();
    std::printf("%s %s\n", editor_outcome.aborted ? "ABORTED" : "SAVED", editor_outcome.file.c_str());
    return 0;
}
