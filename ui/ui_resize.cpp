#include "ui/ui_resize.h"

#include "platform/screen.h"
#include "ui/ui_state.h"
#include "ui/ui_sync_size.h"
#include "ui/window.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The redraws of the screens now open, the latest last; the count of resizes followed.
struct ResizeState {
    std::vector<ScreenRedraw*> redraws;
    unsigned count = 0;
    bool following = false;
};

ResizeState& resize_state()
{
    static ResizeState state;
    return state;
}

// A rectangle of the screen, row by row.
std::vector<Cell> read_cells(int x, int y, int width, int height)
{
    std::vector<Cell> cells;
    cells.reserve(static_cast<size_t>(width) * height);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            cells.push_back(screen_get(x + c, y + r));
    return cells;
}

// Keeps the distance from the nearer screen edge: a window near the bottom (a status
// box, a menu against the corner) stays near the bottom.
uint16_t placed(uint16_t at, uint16_t length, uint16_t old_size, uint16_t new_size)
{
    const int gap_after = old_size - (at + length);
    int pos = at;
    if (at > gap_after)
        pos = new_size - length - std::max(gap_after, 0);
    return static_cast<uint16_t>(std::clamp(pos, 0, std::max(new_size - length, 0)));
}

} // namespace

ResizeRedraw::ResizeRedraw(ScreenRedraw redraw) : redraw_(std::move(redraw))
{
    resize_state().redraws.push_back(&redraw_);
}

ResizeRedraw::~ResizeRedraw()
{
    auto& list = resize_state().redraws;
    list.erase(std::remove(list.begin(), list.end(), &redraw_), list.end());
}

unsigned ui_resize_count()
{
    return resize_state().count;
}

bool ui_follow_resize()
{
    // Held throughout: no other thread draws or opens a window while the windows move.
    ScreenLock lock;
    ResizeState& state = resize_state();
    uint16_t cols, rows;
    if (state.following || !screen_resize_pending(cols, rows))
        return false;
    state.following = true;
    const uint16_t old_cols = ui_state.cols, old_rows = ui_state.rows;

    // Each window's face is taken from the top of the stack down, each put back on what
    // it covered: what is left is the screen under the windows.
    std::vector<Window*> stack;
    for (Window* w = ui_state.top; w; w = w->below)
        stack.push_back(w);
    std::vector<std::vector<Cell>> faces(stack.size());
    std::vector<std::pair<uint16_t, uint16_t>> face_sizes(stack.size());
    for (size_t i = 0; i < stack.size(); ++i) {
        Window& w = *stack[i];
        if (!w.shown)
            continue;
        faces[i] = read_cells(w.x, w.y, w.width, w.height);
        face_sizes[i] = {w.width, w.height};
        int save_cols, save_rows;
        win_saved_extent(w, save_cols, save_rows);
        for (int r = 0; r < save_rows; ++r)
            for (int c = 0; c < save_cols; ++c)
                screen_put(w.x + c, w.y + r, w.saved[static_cast<size_t>(r) * save_cols + c]);
    }
    const std::vector<Cell> under = read_cells(0, 0, old_cols, old_rows);

    screen_adopt_size(cols, rows);
    ui_sync_size();
    for (Window* w : stack) {
        w->width = std::min(w->width, cols);
        w->height = std::min(w->height, rows);
        w->x = placed(w->x, w->width, old_cols, cols);
        w->y = placed(w->y, w->height, old_rows, rows);
        w->cursor_row = std::min<uint16_t>(w->cursor_row, std::max(w->height - 3, 0));
        w->cursor_col = std::min<uint16_t>(w->cursor_col, std::max(w->width - 3, 0));
    }

    // The screen's own redraw may place its windows anew before they are put back.
    const bool drawn = !state.redraws.empty() && (*state.redraws.back())();
    if (!drawn)
        for (int r = 0; r < std::min(old_rows, rows); ++r)
            for (int c = 0; c < std::min(old_cols, cols); ++c)
                screen_put(c, r, under[static_cast<size_t>(r) * old_cols + c]);

    Window* const top = ui_state.top;
    for (size_t i = stack.size(); i-- > 0;) {
        Window& w = *stack[i];
        if (!w.shown)
            continue;
        w.saved.assign(static_cast<size_t>(w.width + 1) * (w.height + 1), Cell{});
        int save_cols, save_rows;
        win_saved_extent(w, save_cols, save_rows);
        for (int r = 0; r < save_rows; ++r)
            for (int c = 0; c < save_cols; ++c)
                w.saved[static_cast<size_t>(r) * save_cols + c] = screen_get(w.x + c, w.y + r);
        const auto [face_width, face_height] = face_sizes[i];
        for (int r = 0; r < std::min<int>(face_height, w.height); ++r)
            for (int c = 0; c < std::min<int>(face_width, w.width); ++c)
                screen_put(w.x + c, w.y + r, faces[i][static_cast<size_t>(r) * face_width + c]);
        if (face_width != w.width || face_height != w.height) {
            // Cut to the screen: the frame is drawn again around what is left.
            ui_state.top = &w;
            win_draw_frame();
            ui_state.top = top;
        }
        win_draw_shadow(w);
    }
    ++state.count;
    state.following = false;
    return true;
}
