#pragma once
// Following a resize of the terminal window while the program runs: wherever the program
// waits for a key, the new size is taken at once, the screen under the windows is drawn
// again at that size and every open window is put back (kept inside the screen, cut to it
// when the screen has become smaller than the window).
#include <functional>

// Draws the screen under the windows at the present size; false when the screen it draws
// is not the one showing now (the cells are then kept as they were, from the top left).
using ScreenRedraw = std::function<bool()>;

// While it lives, its redraw is the one a resize uses (the one made last wins).
class ResizeRedraw {
public:
    explicit ResizeRedraw(ScreenRedraw redraw);
    ~ResizeRedraw();
    ResizeRedraw(const ResizeRedraw&) = delete;
    ResizeRedraw& operator=(const ResizeRedraw&) = delete;

private:
    ScreenRedraw redraw_;
};

// Takes the terminal's new size when the user has resized it (see screen_resize_pending);
// true when it did. Called by the key waits; a redraw that waits for keys itself does
// not follow a second resize until it is done.
bool ui_follow_resize();
// The number of resizes followed so far: a screen drawn before the count changed is
// drawn again when its owner next waits.
unsigned ui_resize_count();
