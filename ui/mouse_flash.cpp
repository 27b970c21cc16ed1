/*
 * Inverts the cell, holds the caller for 80 ms and then puts the saved cell back.
 */
#include "platform/clock.h"
#include "platform/screen.h"
#include "ui/mouse.h"

void mouse_flash(int col, int row)
{
    const Cell cell = screen_get(col, row);
    screen_put(col, row, Cell{static_cast<uint8_t>(~cell.ch), static_cast<uint8_t>(~cell.attr)});
    screen_present();
    clock_sleep_ms(80);
    screen_put(col, row, cell);
    screen_present();
}
