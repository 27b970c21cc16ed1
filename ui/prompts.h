#pragma once
// The two prompts: a yes/no question and a one-line answer.
#include <string>

// Asks the question; returns 'Y', 'N', 13 (Enter) or 27 (ESC), the letters in either case.
int ask_yes_no(const char* question);

// Asks for one line of at most min(length, 76) characters of the given field type ('A',
// 'a', 'N'; 0 = 'a'), starting from the initial text cut to one character less than the
// field. Returns the answer without trailing blanks; empty when cancelled. A masked prompt
// shows every character as an asterisk.
std::string ask_line(int length, int type, const char* initial, const char* prompt, bool masked = false);
