#pragma once
// The configuration file reader.
#include <string>
#include <string_view>

// The configuration file and application names: the first and second arguments when
// present and not empty, else PENMCFG and PENMAPP; a missing file name becomes
// PENMARK.CFG as found on PATH and KPATH, a missing application name the empty text.
void startup_config_names(int argc, char** argv, std::string& file_name, std::string& app_name);

// Reads the configuration file (searched on PATH and KPATH when the name has no directory)
// from the APPLICATION block named app_name (without regard to case), or from the start
// when app_name is empty, up to ENDAPP or the end of the file; fills config and does the
// post-processing. A file that cannot be opened, or a block not found, ends the program
// with status 3 after an error box; no memory for the last-read table with status 254.
void config_load(const std::string& file_name, const std::string& app_name);

// The configuration file read (its full name) and the APPLICATION block read from it
// (empty: the start of the file), for messages that tell the sysop where to mend a setting.
struct ConfigSource {
    std::string file;
    std::string application;
};
extern ConfigSource& config_source;
// "/srv/bbs/PENMARK.CFG", or "the APPLICATION TOSS block of /srv/bbs/PENMARK.CFG".
std::string config_source_text();

// One setting line: keyword (any case) and its value as read after the first blank.
// Returns false for ENDAPP, which ends reading.
bool config_apply(std::string_view keyword, std::string value);

// The work after reading: last-read table, start area, msg_path, last-read pointers,
// message count and current message, its header, the nodelist index.
void config_post_process();

// PRIORITY: class (3 and above or negative become 3) and delta (31 and above or negative
// become 31) from "class delta".
struct PriorityRequest {
    int priority_class = 0;
    int delta = 0;
};
PriorityRequest config_priority_args(std::string_view value);

// SCREENSIZE: rows (at least 25) and columns (at least 80) from "rows columns".
struct ScreenSizeRequest {
    int rows = 25;
    int columns = 80;
};
ScreenSizeRequest config_screen_size_args(std::string_view value);

// The screen rows the list limits count with: the rows in force, at least 25.
int config_screen_rows();
