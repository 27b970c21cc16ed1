#pragma once
// Context help from the help file penmark.hlp. A dialog names its topic with a 10-character
// help key before it waits for input; the help key (F1) then opens that topic's text.
//
// The file: a line starting with '<' begins a topic whose key is the next 8 characters
// (the first 8 of the help key); the lines up to the next '<' line are its text; a line
// starting with "<end>", or the end of the file, ends the index. At most 200 topics.
#include <functional>
#include <string>

// Indexes the help file: the body of the help loader thread, started at start-up with the
// file's full name (empty when it was not found). Installs help_show as the help callback
// and F1 as the help key. A second start with the same name does nothing. reported runs
// once the loader has written what it has to say on the console (no file, or one that
// cannot be opened) and the help key is settled; the index is built after it.
void help_loader_thread(std::string path, const std::function<void()>& reported = {});
// Starts the help loader thread and returns once it has reported: its console line comes
// before the next start-up line, never into the middle of one, and F1 opens help from
// the first wait for a key on.
void help_loader_start(const std::string& path);
// Selects the topic of the next F1 and the top-left corner of the help window. An empty or
// null key leaves no topic. The first call before the index is ready waits for it once,
// for at most five seconds; a topic set before the index is ready is looked up by F1.
void help_set_topic(int x, int y, const char* help_key);
// The viewer: the selected topic in a window, page by page. Before the index is ready it
// waits for the loader as help_set_topic does (once for all, at most five seconds).
void help_show();
