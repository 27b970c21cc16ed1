// Window demo for the real-terminal tests: a CP437 backdrop, then one framed window per
// key (styles 0, 4, 5 and 6, with titles and text), then the windows closed one per key in
// reverse order, then "DONE" on the backdrop until the last key ends the program. A
// background thread meanwhile counts "TICK n" into the bottom-right cells, as the clock does.
#include "ui/key_get.h"
#include "ui/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include "platform/clock.h"

#include <atomic>
#include <cstdio>
#include <thread>

int main()
{
    if (!ui_start_terminal()) {
        std::fprintf(stderr, "win_demo: needs a terminal\n");
        return 1;
    }
    scr_backdrop(0xB0, 7, 0x70, " Penmark window demo ");
    scr_puts_attr(2, 3, "Glyphs: \x01\x02\x03\x04\x05\x06 \x18\x19\x1A\x1B \xB1\xB2\xDB \x9B\x9C\x9D \x82\x85\x8A", 0x1F);
    cursor_hide();
    struct Demo {
        int x, y, h, w, style;
        const char* title;
        int bg, fg;
    } demos[] = {
        {4, 5, 6, 30, 0, " Style 0 ", 1, 7},
        {20, 8, 7, 34, 4, " Style 4 ", 3, 0},
        {36, 11, 8, 40, 5, " Style 5 ", 4, 6},
        {50, 15, 6, 28, 6, " Style 6 ", 2, 0},
    };
    std::atomic<bool> stop{false};
    std::thread ticker([&stop] {
        for (int n = 1; !stop; ++n) {
            scr_printf_attr(ui_state.cols - 9, ui_state.rows, 0x70, "TICK %-3d", n % 1000);
            clock_sleep_ms(100);
        }
    });
    std::printf("stray stdout line\n");
    std::fflush(stdout);
    key_get();
    for (const Demo& d : demos) {
        win_open(d.x, d.y, d.h, d.w);
        win_set_frame(d.style);
        win_set_colors(slot_all, d.bg, d.fg, 8);
        win_set_title(d.title);
        win_show();
        win_printf("Window with frame style %d", d.style);
        win_putc('\n');
        win_puts("\xC9\xCD\xBB \xDA\xC4\xBF \xB0\xB1\xB2");
        key_get();
    }
    while (ui_state.top) {
        win_close();
        key_get();
    }
    scr_puts_attr(2, 24, "DONE", 0x0E);
    key_get();
    stop = true;
    ticker.join();
    ui_stop();
    return 0;
}
