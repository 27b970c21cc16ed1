#pragma once
// The console lines written while the full screen runs, kept until the screen is cleared.
// A program that ends before its screen is cleared (a fatal start-up error) leaves them on
// the terminal once the terminal is given back, as a console program would: otherwise the
// message would vanish with the screen.
#include <cstddef>
#include <string>

void console_transcript_add(const char* text, size_t length);
void console_transcript_clear();
// The lines kept so far, emptying the transcript.
std::string console_transcript_take();
