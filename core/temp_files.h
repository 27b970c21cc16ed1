#pragma once
// The temporary files of the message being written: MSGTMP (its text), MSGTMP.INF (the
// information file for external editors) and MSGTMP.BAK (the re-wrap's work copy).
//
// Sessions started in one directory (every session of an installation starts in its
// directory) never share them: the first session uses the names in the directory itself;
// each further session running there at the same time claims a directory of its own,
// PENMTMP.2, PENMTMP.3 ..., holding the same names. A claim is a lock on one byte of
// PENMTMP.LCK held while the session runs, so a session that ended, however it ended,
// leaves its place free.
#include <string>

// "MSGTMP", or "PENMTMP.n/MSGTMP" in session n.
std::string temp_text_name();
std::string temp_info_name();
std::string temp_backup_name();
// The directory of the temporary files: empty (the current directory) or "PENMTMP.n/".
const std::string& temp_directory();
// True for the name of this session's text file.
bool is_temp_text_name(const std::string& name);

// Claims this session's place in the current directory and returns its number (1 = the
// names in the directory itself). A directory where no lock file can be written keeps the
// plain names.
int temp_files_claim();
// Gives the place up again: back to the plain names.
void temp_files_release();
