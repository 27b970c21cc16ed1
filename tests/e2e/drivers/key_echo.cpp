// Key echo for the real-terminal tests: shows "READY", then every key code key_get
// returns, on the screen and as one line each in the file named by the first argument.
// The key 'Q' typed three times in a row ends it; with "crash" as the second argument the
// key 'K' makes it crash (to see the terminal restored).
#include "ui/key_get.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    FILE* log = argc > 1 ? std::fopen(argv[1], "w") : nullptr;
    if (!ui_start_terminal()) {
        std::fprintf(stderr, "key_echo: needs a terminal\n");
        return 1;
    }
    ui_state.clear_attr = 7;
    scr_clear();
    scr_puts(1, 1, "READY");
    int row = 2, quits = 0, count = 0;
    while (quits < 3) {
        const int code = key_get();
        quits = code == 'Q' ? quits + 1 : 0;
        if (code == 'K' && argc > 2 && std::strcmp(argv[2], "crash") == 0)
            std::raise(SIGSEGV);
        ++count;
        if (log) {
            std::fprintf(log, "%d\n", code);
            std::fflush(log);
        }
        scr_printf(1 + ((row - 2) / 20) * 8, row % 20 + 2, "%-6d", code);
        ++row;
        scr_printf(1, 24, "COUNT %d  SCROLL %d ", count, key_scroll_lock());
    }
    if (log)
        std::fclose(log);
    ui_stop();
    return 0;
}
