#pragma once
// Services around the screen: the clock in the bottom-right corner, the command runner
// that hands the terminal to a child program, the screen snapshot, and the code page and
// screen size menus.
#include <atomic>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

// The clock thread's body: the time of day in the bottom-right eight cells once a second
// (attribute 0x70), drawn only while screen_sem is clear. Switches itself to idle time.
void clock_thread();
// Makes the clock thread end at its next round (it must have started, and screen_sem be clear).
void clock_stop();
// The moment the clock started: the start of the program.
extern std::atomic<time_t> program_start_time;

// Runs a command line (split into words as command_words splits it, the program found on
// PATH), or the command processor when the line is empty, with the terminal handed to it;
// with a directory the child starts in that one. The screen, cursor, working directory and
// screen size are as before when it returns. Returns the child's exit status, or -1 when
// it could not be started (the runner itself reports nothing, as background threads use
// it too).
int run_command(const std::string& command, const std::string& directory = {});
// The same for a script run through the command processor ($COMSPEC /c NAME args, else
// /bin/sh NAME args; NAME looked up in the current directory, then on PATH).
int run_script(const std::string& name, const std::vector<std::string>& args = {});
// The hand-over of the terminal around any child: child starts and waits for the program
// and returns its status; shell_banner writes the "`EXIT' to return" line first.
int run_child(const std::function<int()>& child, bool shell_banner);
// Appends the text of the screen to the file (null or empty: PENMSCRN.DMP), one line per row.
void screen_snapshot(const char* file_name);
// The code page menu.
void select_codepage();
// The screen size menu; 1 when the size changed (the caller redraws), else 0.
int select_screen_size();

// Installs the services that key_get reaches through UiState: the shell and user commands
// (run_command; a command that cannot be started is reported) and the snapshot (code 30).
void ui_install_services();
