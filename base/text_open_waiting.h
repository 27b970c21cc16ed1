#pragma once
// The steps the two text writers share: appending a text and rewriting one in place.
#include <cstdint>
#include <functional>

using BeforePause = std::function<void()>;

// Opens the text file with open, which runs its argument before each pause while the file
// is locked: a box titled title shows waiting meanwhile and is closed once the file is
// open. A failure is shown in an error box: " Access temporarily denied " for a lock that
// stayed, " Can't open text database " for any other error. True when the file is open.
bool text_open_waiting(const char* title, const char* waiting, const std::function<int(const BeforePause&)>& open);
// Shows text in an error box until a key is pressed; returns 0, a text writer's failure.
uint16_t text_write_failed(const char* text);
