#pragma once
// Keyboard and mouse input of the screen, already decoded into the program's key codes
// (ordinary characters as their byte, extended keys as scan code OR 0x80, folded).
#include <cstdint>

// A mouse button press: button 1 (left), 2 (right) or 3 (middle) at a 0-based cell.
struct MouseEvent {
    int button = 1;
    int col = 0;
    int row = 0;
};

// True when a key is waiting (reads what the terminal has sent, never blocks).
bool input_key_ready();
// The next waiting key without taking it, or -1.
int input_key_peek();
// Takes the next waiting key, or -1 when none waits.
int input_key_take();
// Takes the next waiting mouse press; false when none waits.
bool input_mouse_take(MouseEvent& event);
// True while mouse button 1 of the last press is still held down (key repeat).
bool input_mouse_held();
// Presents the screen, then waits up to ms milliseconds for input to arrive. Each wait
// first runs the wait hook (unless that is what waits).
void input_wait(uint32_t ms);
// A hook of the layers above, run on the thread that waits for input whenever it is about
// to wait: the results of background workers are shown there, by the thread that owns
// the screen. Null puts back the default, which does nothing.
void input_set_wait_hook(void (*hook)());
// True when no input can ever arrive: no screen runs, or the headless script is used up.
bool input_exhausted();
// Mouse reporting on and off; open returns false when there is no mouse.
bool input_mouse_open();
void input_mouse_close();
// True while Scroll Lock is on: the keyboard LED on the Linux console, elsewhere the
// state of the toggle key Shift-F12.
bool input_scroll_lock();
