#pragma once
// Script and inspect the headless screen (tests). Every call does nothing unless the
// headless backend runs.
#include <cstdint>
#include <functional>
#include <string>

// Queues a key code exactly as given.
void headless_push_key(int code);
// Queues the bytes a terminal would send (decoded like xterm's, ESC alone is ESC).
void headless_push_bytes(const std::string& bytes);
// Queues a press of mouse button 1 (left), 2 (right) or 3 (middle) at a 0-based cell.
void headless_push_click(int col, int row, int button = 1);
// Queues a press of button 1 that stays down for ms of clock time after it is given out.
void headless_push_hold(int col, int row, uint32_t ms);
// Paced typing: scripted keys and presses are held back and given out one per wait of the
// program for input, as a user types after seeing the screen. Turning it off gives out
// everything still held back.
void headless_set_paced(bool on);
// Queues a key (paced) that also arrives once the program has polled the keyboard polls
// more times, as a key typed during a long output.
void headless_push_key_at_poll(int code, unsigned polls);
// The user resizes the pretend terminal to cols by rows (the program takes the new size
// when it next waits for input).
void headless_resize(uint16_t cols, uint16_t rows);
// The largest size the pretend terminal grants when the program asks for one (a larger
// request keeps this much); 255 by 255 at start.
void headless_set_max_size(uint16_t cols, uint16_t rows);
// Whether a mouse is installed (mouse_open fails without one); true at start.
void headless_set_mouse(bool installed);
// True while a waiting routine has the mouse open.
bool headless_mouse_open();
void headless_set_scroll_lock(bool on);
// Called whenever the program asks for input after the script is used up, with the screen
// lock held; it may look at the screen and queue more input, which is then read. Lets a
// test take turns with the program. An empty function removes it.
void headless_set_idle(std::function<void()> hook);
// The number of times a key was asked for after the script was used up.
unsigned headless_exhausted_reads();
// The number of presentations so far.
unsigned headless_presents();
