#pragma once
// Shared state of the cell screen and its input queues; guarded by the screen mutex.
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/screen_backend.h"

#include <deque>
#include <memory>
#include <vector>

struct ScreenState {
    uint16_t cols = 80;
    uint16_t rows = 25;
    std::vector<Cell> cells = std::vector<Cell>(80 * 25);
    int cursor_col = 0;
    int cursor_row = 0;
    bool cursor_visible = true;
    bool cursor_insert = false;
    bool cursor_shape_set = false;  // the program has chosen a cursor shape
    std::unique_ptr<ScreenBackend> backend;
    std::deque<int> keys;
    std::deque<MouseEvent> clicks;

    Cell* at(int col, int row) { return &cells[static_cast<size_t>(row) * cols + col]; }
    bool inside(int col, int row) const { return col >= 0 && row >= 0 && col < cols && row < rows; }
    // Reallocates the cells (all blank in attribute 7) and clamps the cursor.
    void resize(uint16_t new_cols, uint16_t new_rows);
    void touched()
    {
        if (backend)
            backend->changed();
    }
};

ScreenState& screen_state();
