#pragma once
// The quick information screen of the main menu's I: the set-up the program works with,
// the user commands of Alt-F1 .. Alt-F10 and an analysis of the message base directory.
// It only reads.
void info_screen();
// The " Msg Area Analysis ": every area's files in the message base directory with their
// sizes, a page at a time.
void info_area_analysis();
