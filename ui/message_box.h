#pragma once
// The message boxes at the bottom of the screen. A box stays up as the one status box
// until the next box replaces it or the caller closes it. Without a screen the box texts
// go to standard error and waits end at once as if ESC had been pressed.

// " ERROR! " box in bright yellow on red at column 50; shown for 750 ms and left open.
void error_box(const char* text);
// The error box with a second line under the first, for what the first does not say.
void error_box2(const char* line1, const char* line2);
// " Printer not ready " in the error box, with a line naming the command or file of
// $PENMPRN that failed and how.
void printer_not_ready_box();
// One-line box in black on cyan at column 65, left open.
void status_box(const char* text);
// Box with a title in black on green at column 65, left open.
void status_box_titled(const char* title, const char* text);
// Titled box with two lines, left open.
void status_box2(const char* title, const char* line1, const char* line2);
// Closes the status box if one is open.
void status_close();
// Waits for a key or click (consumed), then closes the status box.
void status_wait_any();
// Waits until a key or click is pending (not consumed), then closes the status box.
void status_wait();

// Opens the status box window (closing the previous one) with frame 5, all slots in
// background / foreground / extra and the title slot in title_extra, and shows it. The
// title is copied, so callers may pass a temporary text. Null when it cannot be opened.
struct Window;
Window* status_open(int x, int y, int height, int width, int background, int foreground, int extra,
                    int title_extra, const char* title);
