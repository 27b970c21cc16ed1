#pragma once
// The installer: unpacks the distribution archive into a directory the user picks, makes
// the message directory, writes the start-up scripts, asks for the essential settings and
// writes a first PENMARK.CFG and MSGAREAS.BB2, then offers to print the manual and to
// remove the installation files.
//
// Directories are absolute Linux paths; each step below works on the screen the program
// started (the tests start a headless one).
#include <string>

// The distribution archive, looked for in the current directory, then among the files
// installed with the program (PREFIX/share/penmark, where `make install` puts it).
inline constexpr const char* install_archive_name = "PENM2-12.ZIP";
// The installer's help file, looked for in the current directory and on PATH, then among
// the files installed with the program.
inline constexpr const char* install_help_name = "install.hlp";

// Exit statuses: how far the installation got.
enum InstallStatus : int {
    install_done = 0,        // the final menu was left
    install_no_archive = 1,  // no unpacker, or no archive in the current directory
    install_cancelled = 2,   // ESC in the directory window
    install_no_msg_dir = 3,  // the message directory cannot be made
    install_bad_argument = 4,  // an argument it does not take
};

// What the user chose, trimmed, and the directories made from it. Directories are held
// without their final '/' (the root directory is the empty text).
struct InstallSettings {
    std::string install_dir;
    std::string msg_dir;  // install_dir + "/MSG"
    std::string start_area;
    std::string net_board;
    std::string name;
    std::string address;
    std::string nodelist_dir;  // empty: no nodelist
    std::string editor;        // empty: none
    std::string origin;
};

// The whole program: takes the terminal, runs the steps and gives the terminal back.
// --help (or -h) prints what it does instead; any other argument is refused.
int install_main(int argc, char** argv);
// The steps on a started screen; returns the exit status.
int install_run();

// The light-shade backdrop with the title on the top row.
void install_backdrop();
// The unpacker's file: PKUNZIP2 or PKUNZIP (for boards that keep them), else unzip, in the
// current directory or on PATH. Empty when there is none.
std::string find_unpacker();
// The archive to unpack: in the current directory, else the one installed with the
// program. Empty when there is none.
std::string find_archive();
// The directory window: the installation directory, until F10 (true) or ESC (false).
bool ask_install_directory(InstallSettings& settings);
// Makes the installation and message directories; false (after its message) when the
// message directory cannot be made.
bool make_directories(InstallSettings& settings);
// Unpacks the custom menu into the message directory and everything else into the
// installation directory, with the screen handed to the unpacker; nothing that exists is
// overwritten.
void unpack_archive(const std::string& unpacker, const std::string& archive, const InstallSettings& settings);
// RUNKTOSS.CMD, RUNBSMND.CMD, KTOSS.CTL and PN.CMD in the installation directory.
void write_command_files(const InstallSettings& settings);
// The configuration dialog (when PENMARK.CFG does not exist yet), then PENMARK.CFG and
// MSGAREAS.BB2.
void write_configuration(InstallSettings& settings);
// " Initial configuration ": edits the settings until F10 with every vital one given;
// makes the nodelist directory. False when no key can ever come (no settings then).
bool config_dialog(InstallSettings& settings);
// The final menu: Print Docs, Quit, Cleanup and Quit.
void final_menu(const InstallSettings& settings);
// Prints PENMARK.DOC of the installation directory on PRN.
void print_docs(const InstallSettings& settings);
// Deletes the archive, install.hlp and the installer itself when it lies in the current
// directory.
void cleanup_files();

// Writes a new file dir/name (the run bit set for a script). A file that exists already is
// left alone, with already_exists_box; one that cannot be written gets " Can't create NAME "
// until a key is pressed. True when the file was written.
bool write_new_file(const std::string& dir, const char* name, const std::string& text, bool executable);
// " One already exists " / " Not creating NAME ", until a key is pressed.
void already_exists_box(const char* name);
