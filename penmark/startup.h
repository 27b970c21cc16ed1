#pragma once
// The pieces of the start-up sequence and the shutdown of penmark.
#include <cstddef>
#include <functional>
#include <string>

// --help (or -h) as the first argument prints the usage (status 0); any other argument
// starting with "-" is refused with the usage on standard error (status 1). -1 when the
// arguments are the configuration file and application names.
int startup_options(int argc, char** argv);

// Connects the lower layers' hooks to the layers above them (the configuration reader to
// the message base and the nodelist, the reader to the writer's commands and the
// maintenance tools, start-up to the mail import and export). Runs before the
// configuration is read.
void layer_hooks_install();

// Warns when the mail tosser announces itself with the system semaphore \SEM\KTOSS.RUN.
void ktoss_warning();

// Allocates line_table with config.lines + 1 entries. While the allocation fails and
// config.lines is above 1024, config.lines is halved (with the console line "Cutting # of
// line pointers to %u     \r") and, while still above 1024, tried again. try_alloc makes
// the table of that many entries and says whether it could. False when there is no table.
bool line_table_allocate(const std::function<bool(size_t entries)>& try_alloc);
// The allocation line_table_allocate normally uses.
bool line_table_try_alloc(size_t entries);

// The DOMAIL start mode: import and export as far as this build has them. Returns -1 to go
// on to the user interface, else the exit status of an unattended run.
int domail_run();

// The user-interface thread: the main menu in a loop, then the end of the program.
void ui_thread();
// Asked when the main menu ends while background workers still run: true to end the
// program (now, or after waiting for them), false to go back to the main menu.
bool exit_dialog();

// Runs at every exit: the last-read pointers are written unless no_lmr_save is set.
void exit_handler();

// The text penmark gives when it cannot run its full-screen interface.
inline constexpr const char* needs_terminal_text = "penmark: the full-screen interface needs a terminal\n";
