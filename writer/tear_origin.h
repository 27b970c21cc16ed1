#pragma once
// The tear and origin lines that end a message saved in an echomail area.
#include <string>

// Appends the tear and origin lines of current_header in current_area_rec to out, as the
// lists TEARLINS.BBS and ORIGINS.BBS, the rotating files ROTTEARS / ROTORIGS and the
// defaults choose them. Returns the number of bytes appended.
size_t write_tear_and_origin(std::string& out);

// The " Default Origin " dialog: edits config.default_origin and config.tear_line for the
// rest of the run.
void default_origin_dialog();
