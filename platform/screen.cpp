/*
 * Holds the one screen of the program, a grid of cells with a cursor, and passes its changes to a
 * backend, either headless or a real terminal. Callers change the grid through the functions here,
 * which lock, clip to the grid, and report with touched(); screen_present hands the state to the
 * backend. Starting a screen first stops the one before, and also routes console output and the
 * bell to it. Most of the state works without a backend, so drawing calls are allowed while none
 * is running.
 */
#include "platform/screen.h"

#include "platform/bell_ring.h"
#include "platform/console_write.h"
#include "platform/headless_backend.h"
#include "platform/screen_state.h"
#include "platform/teletype.h"
#include "platform/terminal.h"
#include "platform/terminal_backend.h"

#include <algorithm>
ScreenState& screen_state()
{
    // Never destroyed: threads still running while the process ends may use it.
    static ScreenState& state = *new ScreenState();
    return state;
}

// Drops the old picture: every cell starts again as Cell{}, so the contents must be redrawn. Both
// sizes must be at least 1, since a cursor outside the new grid is pulled back to the last column
// or row.
void ScreenState::resize(uint16_t new_cols, uint16_t new_rows)
{
    cols = new_cols;
    rows = new_rows;
    cells.assign(static_cast<size_t>(cols) * rows, Cell{});
    if (cursor_col >= cols)
        cursor_col = cols - 1;
    if (cursor_row >= rows)
        cursor_row = rows - 1;
}

// Recursive because locked functions call each other: screen_request_size holds the lock while
// screen_adopt_size takes it again.
std::recursive_mutex& screen_mutex()
{
    // Never destroyed: threads still running while the process ends may use it.
    static std::recursive_mutex& mutex = *new std::recursive_mutex();
    return mutex;
}

bool screen_active()
{
    ScreenLock lock;
    return screen_state().backend != nullptr;
}

bool screen_is_terminal()
{
    ScreenLock lock;
    const ScreenState& st = screen_state();
    return st.backend && st.backend->is_terminal();
}

void screen_start_headless(uint16_t cols, uint16_t rows)
{
    // Comes before the lock is taken, because stopping a terminal backend waits for threads that
    // need the same mutex. It also empties the key and click queues.
    screen_stop();
    ScreenLock lock;
    ScreenState& st = screen_state();
    // At least one cell each way, so that the cursor always has a valid position.
    st.resize(std::max<uint16_t>(cols, 1), std::max<uint16_t>(rows, 1));
    st.cursor_col = st.cursor_row = 0;
    st.cursor_visible = true;
    st.cursor_insert = false;
    st.cursor_shape_set = false;
    st.backend = std::make_unique<HeadlessBackend>();
    console_set_sink(teletype_write);
    bell_set_sink(screen_bell);
}

bool screen_start_terminal(const TerminalOptions& options)
{
    screen_stop();
    auto backend = std::make_unique<TerminalBackend>(options);
    // The backend is started before it is installed, so on failure the state has no backend; the
    // screen that ran before is already stopped and is not brought back.
    if (!backend->start())
        return false;
    {
        ScreenLock lock;
        ScreenState& st = screen_state();
        uint16_t cols = backend->term_cols(), rows = backend->term_rows();
        // The grid may be larger than the terminal: one of 70 by 20 gets a grid of 80 by 25.
        screen_fit_size(cols, rows);
        st.resize(cols, rows);
        st.cursor_col = st.cursor_row = 0;
        st.cursor_visible = true;
        st.cursor_insert = false;
        st.cursor_shape_set = false;
        st.keys.clear();
        st.clicks.clear();
        st.backend = std::move(backend);
        // A new backend has shown nothing yet, so every cell has to be sent.
        st.backend->invalidate();
        st.touched();
    }
    console_set_sink(teletype_write);
    bell_set_sink(screen_bell);
    return true;
}

void screen_stop()
{
    std::unique_ptr<ScreenBackend> ending;
    // The sinks go first, so that console output and the bell are no longer directed at a screen
    // that is ending.
    console_set_sink(nullptr);
    bell_set_sink(nullptr);
    {
        ScreenLock lock;
        ScreenState& st = screen_state();
        // Moving the pointer out under the lock makes other threads see no backend from here on,
        // while the object itself lives until the lock is released.
        ending = std::move(st.backend);
        st.keys.clear();
        st.clicks.clear();
    }
    // Destroyed outside the lock: the terminal's presenter and capture threads take the
    // screen mutex while they finish.
    ending.reset();
}

void screen_suspend()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (st.backend)
        st.backend->suspend();
}

void screen_resume()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (st.backend) {
        st.backend->resume();
        // Another program may have drawn on the terminal meanwhile, so nothing shown before can be
        // relied on.
        st.backend->invalidate();
        st.touched();
    }
}

uint16_t screen_cols()
{
    ScreenLock lock;
    return screen_state().cols;
}

uint16_t screen_rows()
{
    ScreenLock lock;
    return screen_state().rows;
}

void screen_fit_size(uint16_t& cols, uint16_t& rows)
{
    cols = std::max<uint16_t>(cols, 80);
    // 24 rows are left alone, but 23 become 25, not 24.
    if (rows < 24)
        rows = 25;
}

// Returns true only when the grid took a new size, which also blanked it, so the caller must then
// redraw.
bool screen_request_size(uint16_t cols, uint16_t rows)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    cols = std::max<uint16_t>(cols, 80);
    // Stricter than screen_fit_size: a request for 24 rows asks for 25.
    rows = std::max<uint16_t>(rows, 25);
    if (st.backend)
        st.backend->request_size(cols, rows);
    screen_fit_size(cols, rows);
    if (cols == st.cols && rows == st.rows)
        return false;
    screen_adopt_size(cols, rows);
    return true;
}

// Reports a new size without applying it: on true the caller still has to pass cols and rows to
// screen_adopt_size. The values are already fitted.
bool screen_resize_pending(uint16_t& cols, uint16_t& rows)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (!st.backend || !st.backend->take_resize(cols, rows))
        return false;
    screen_fit_size(cols, rows);
    if (cols != st.cols || rows != st.rows)
        return true;
    // Back at the size in force: the terminal still needs every cell again.
    st.backend->invalidate();
    st.touched();
    return false;
}

// Takes the size as it is, without screen_fit_size, and blanks the grid even when the size is
// unchanged.
void screen_adopt_size(uint16_t cols, uint16_t rows)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    st.resize(cols, rows);
    if (st.backend) {
        st.backend->invalidate();
        st.touched();
    }
}

Cell screen_get(int col, int row)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    // A position outside the grid reads as a default cell, so callers need no bounds check.
    if (!st.inside(col, row))
        return Cell{};
    return *st.at(col, row);
}

void screen_put(int col, int row, Cell cell)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (!st.inside(col, row))
        return;
    Cell* c = st.at(col, row);
    // Writing the same cell again is not reported as a change, which spares needless output.
    if (*c == cell)
        return;
    *c = cell;
    st.touched();
}

namespace {

// Writes cells col.. of a row as cell_at(i) gives them; the rest of the screen is not
// touched and the backend hears of it once.
template <typename CellAt>
void put_run(int col, int row, int count, CellAt cell_at)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (row < 0 || row >= st.rows)
        return;
    // Clips to the row: col -2 with count 5 covers columns 0 to 2.
    const int first = std::max(col, 0), last = std::min(col + count, static_cast<int>(st.cols));
    bool changed = false;
    for (int c = first; c < last; ++c) {
        Cell* at = st.at(c, row);
        // The index counts from the unclipped start, so text at col -2 loses its first two
        // characters instead of shifting right.
        const Cell cell = cell_at(c - col);
        if (!(*at == cell)) {
            *at = cell;
            changed = true;
        }
    }
    if (changed)
        st.touched();
}

}  // namespace

void screen_put_text(int col, int row, std::string_view text, uint8_t attr)
{
    put_run(col, row, static_cast<int>(text.size()),
            [&](int i) { return Cell{static_cast<uint8_t>(text[static_cast<size_t>(i)]), attr}; });
}

void screen_fill(int col, int row, int count, Cell cell)
{
    put_run(col, row, count, [&](int) { return cell; });
}

// Moves a rectangle by one row; all four bounds are inclusive and are clipped to the grid first. A
// rectangle one row high is simply blanked.
void screen_scroll(int left, int top, int right, int bottom, bool up, Cell blank)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, st.cols - 1);
    bottom = std::min(bottom, st.rows - 1);
    if (left > right || top > bottom)
        return;
    const int width = right - left + 1;
    if (up) {
        // Goes from the top down so that each row is read before it is overwritten: with top 2 and
        // bottom 5, rows 3 to 5 move to 2 to 4 and row 5 is blanked.
        for (int r = top; r < bottom; ++r)
            std::copy_n(st.at(left, r + 1), width, st.at(left, r));
        std::fill_n(st.at(left, bottom), width, blank);
    } else {
        // Scrolling down needs the opposite order; from the top, the first row would be copied
        // into all the others.
        for (int r = bottom; r > top; --r)
            std::copy_n(st.at(left, r - 1), width, st.at(left, r));
        std::fill_n(st.at(left, top), width, blank);
    }
    st.touched();
}

// The grid keeps its cells; only the backend is told to treat what it has shown as out of date.
void screen_invalidate()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (st.backend) {
        st.backend->invalidate();
        st.backend->changed();
    }
}

void screen_present()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    // The lock is held throughout, so other threads cannot change the grid while the backend reads
    // it.
    if (st.backend)
        st.backend->present(st);
}

// The bell sink while a screen runs: the backend's own sound.
void screen_bell()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (st.backend)
        st.backend->bell();
}

void screen_get_cursor(int& col, int& row)
{
    ScreenLock lock;
    const ScreenState& st = screen_state();
    col = st.cursor_col;
    row = st.cursor_row;
}

void screen_set_cursor(int col, int row)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    // Out-of-range positions are moved to the nearest edge, not refused: column 100 on an
    // 80-column grid becomes 79.
    st.cursor_col = std::clamp(col, 0, st.cols - 1);
    st.cursor_row = std::clamp(row, 0, st.rows - 1);
    st.touched();
}

bool screen_cursor_visible()
{
    ScreenLock lock;
    return screen_state().cursor_visible;
}

void screen_set_cursor_visible(bool visible)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    st.cursor_visible = visible;
    st.touched();
}

void screen_set_cursor_insert(bool insert)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    st.cursor_insert = insert;
    // Marks that a shape was asked for, even when insert is false; starting a screen resets this
    // flag.
    st.cursor_shape_set = true;
    st.touched();
}
