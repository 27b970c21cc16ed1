#pragma once
// Context help from the help file penmark.hlp. A dialog names its topic with a 10-character
// help key before it waits for input; the help key (F1) then opens that topic's text.
//
// The file: a line starting with '<' begins a topic whose key is the next 8 characters
// (the first 8 of the help key); the lines up to the next '<' line are its text; a line
// starting with "<end>", or the end of the file, ends the index. At most 200 topics.
#include <string>

// Indexes the help file: the body of the help loader thread, started at start-up with the
// file's full name (empty when it was not found). Installs help_show as the help callback
// and F1 as the help key. A second start with the same name does nothing.
void help_loader_thread(std::string path);
// Selects the topic of the next F1 and the top-left corner of the help window. An empty or
// null key leaves no topic. The first call before the index is ready waits for it once,
// for at most five seconds.
void help_set_topic(int x, int y, const char* help_key);
// The viewer: the selected topic in a window, page by page.
void help_show();
