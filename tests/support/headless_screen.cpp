/*
 * Runs the user interface inside the test process. The constructor resets the shared UI state and
 * starts the headless backend, the input methods fill the backend's script, and the reading
 * methods fetch cells from the screen. Clock, code page, UI state and screen are shared by the
 * whole process, so one instance has to end before the next begins. Steps given to then() run from
 * the backend's idle callback, one per call.
 */
#include "support/headless_screen.h"

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/utf8.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

HeadlessScreen::HeadlessScreen(uint16_t cols, uint16_t rows)
{
    clock_set_virtual(true);
    codepage_set(437);
    ui_state = UiState{};
    ui_start_headless(cols, rows);
}

HeadlessScreen::~HeadlessScreen()
{
    // The callback holds this, so it goes first; a wait for input during the teardown can then no
    // longer reach steps_.
    headless_set_idle({});
    while (ui_state.top)
        win_close();
    ui_stop();
    ui_state = UiState{};
    clock_set_virtual(false);
}

void HeadlessScreen::keys(std::initializer_list<int> codes)
{
    for (int code : codes)
        headless_push_key(code);
}

void HeadlessScreen::type(const std::string& text)
{
    // Unsigned, so that bytes from 0x80 stay positive: 0xE4 is queued as 228, not as -28.
    for (unsigned char c : text)
        headless_push_key(c);
}

void HeadlessScreen::bytes(const std::string& raw)
{
    headless_push_bytes(raw);
}

void HeadlessScreen::click(int col, int row, int button)
{
    headless_push_click(col, row, button);
}

void HeadlessScreen::paced(bool on)
{
    headless_set_paced(on);
}

void HeadlessScreen::hold(int col, int row, uint32_t ms)
{
    headless_push_hold(col, row, ms);
}

void HeadlessScreen::key_at_poll(int code, unsigned polls)
{
    headless_push_key_at_poll(code, polls);
}

Cell HeadlessScreen::cell(int col, int row) const
{
    return screen_get(col, row);
}

std::string HeadlessScreen::text(int row) const
{
    return text(0, row, screen_cols());
}

std::string HeadlessScreen::text(int col, int row, int n) const
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += static_cast<char>(screen_get(col + i, row).ch);
    return out;
}

std::vector<Cell> HeadlessScreen::cells() const
{
    std::vector<Cell> out;
    for (int r = 0; r < screen_rows(); ++r)
        for (int c = 0; c < screen_cols(); ++c)
            out.push_back(screen_get(c, r));
    return out;
}

std::string HeadlessScreen::glyphs(int row) const
{
    std::string out;
    for (int c = 0; c < screen_cols(); ++c) {
        const Cell cell = screen_get(c, row);
        if (cell.glyph == cell_wide_tail)
            continue;
        utf8_append(out, cell.glyph ? cell.glyph : codepage_table(437)[cell.ch].glyph);
        if (cell.mark)
            utf8_append(out, cell.mark);
    }
    return out;
}

unsigned HeadlessScreen::dry_reads() const
{
    return headless_exhausted_reads();
}

void HeadlessScreen::then(std::function<void()> step)
{
    steps_.push_back(std::move(step));
    if (idle_installed_)
        return;
    idle_installed_ = true;
    headless_set_idle([this] {
        if (steps_.empty())
            return;
        // Taken off the queue before it runs: a step that leads to another wait gets the step
        // after it, not itself again.
        std::function<void()> next = std::move(steps_.front());
        steps_.pop_front();
        next();
    });
}

std::string box_under(const HeadlessScreen& screen, const std::string& title)
{
    for (int row = 0; row + 1 < screen_rows(); ++row) {
        const size_t at = screen.text(row).find(title);
        if (at == std::string::npos)
            continue;
        const std::string next = screen.text(row + 1);
        // The nearest side at or left of the title's column, then the next one to its right. With
        // sides in columns 10 and 49 the result is the 38 bytes of columns 11 to 48. Without a
        // left side, left + 1 wraps to 0 and the test below rejects the row.
        const size_t left = next.rfind('\xBA', at);
        const size_t right = next.find('\xBA', left + 1);
        if (left != std::string::npos && right != std::string::npos)
            return next.substr(left + 1, right - left - 1);
    }
    return "";
}
