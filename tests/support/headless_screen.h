#pragma once
// The headless screen for in-process user-interface tests.
//
//   HeadlessScreen screen(80, 25);     // fresh UiState, headless backend, virtual clock on
//   screen.keys({key_down, 13});       // key codes, read in this order by key_get
//   screen.bytes("\033[1;5D");         // raw terminal bytes, decoded as from an xterm
//   screen.click(10, 5);               // a press of button 1 at column 10, row 5 (0-based)
//   screen.paced();                    // later keys and clicks arrive one per wait for input
//   screen.hold(10, 5, 500);           // a press of button 1 held down for 500 ms
//   EXPECT_EQ(screen.text(5), "...");  // the bytes of a row, or a part of it
//   EXPECT_EQ(screen.attr(10, 5), 0x4E);
//   screen.then([&] { seen = screen.text(3); screen.keys({27}); });
//                                      // a step run when the program next waits with
//                                      // the script used up: look, then queue more input
//
// When the script is used up every key wait ends at once as ESC (dry_reads() counts the
// times that happened). The destructor closes every window left open, ends the screen and
// turns the virtual clock off. HeadlessTest is a gtest fixture with one 80x25 screen.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class HeadlessScreen {
public:
    explicit HeadlessScreen(uint16_t cols = 80, uint16_t rows = 25);
    ~HeadlessScreen();
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    void keys(std::initializer_list<int> codes);
    // Each character of the text as a key (its byte value).
    void type(const std::string& text);
    void bytes(const std::string& raw);
    void click(int col, int row, int button = 1);
    // Paced typing: scripted keys and clicks are given out one per wait of the program for
    // input, as a user types after seeing the screen (type-ahead handling sees none).
    void paced(bool on = true);
    // A press of button 1 that stays down for ms after the program got it.
    void hold(int col, int row, uint32_t ms);
    // A key (paced) that arrives after the program has polled the keyboard polls times.
    void key_at_poll(int code, unsigned polls);

    Cell cell(int col, int row) const;
    uint8_t ch(int col, int row) const { return cell(col, row).ch; }
    uint8_t attr(int col, int row) const { return cell(col, row).attr; }
    // The bytes of a whole row, or of n cells from col.
    std::string text(int row) const;
    std::string text(int col, int row, int n) const;
    // Every cell of the screen, row by row (to compare before and after).
    std::vector<Cell> cells() const;
    // A row as UTF-8: every cell's glyph in code page 437, or the character it holds from
    // outside the code page (a wide one once, with its combining mark).
    std::string glyphs(int row) const;

    unsigned dry_reads() const;

    // Queues a step: steps run one at a time, each when the program asks for input after
    // everything queued before it has been read. A step may look at the screen (a window
    // the program has up while it waits) and queue the next keys or clicks.
    void then(std::function<void()> step);

private:
    std::deque<std::function<void()>> steps_;
    bool idle_installed_ = false;
};

// The text on the row below the box frame whose top edge holds the title, between the
// frame's sides; "" when no such box is on the screen.
std::string box_under(const HeadlessScreen& screen, const std::string& title);

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessScreen screen;
};
