/*
 * Writes the board's two text files, with CR LF line ends, after making its two mail directories;
 * dir itself must already exist. The mark goes first into PENMARK.CFG, because mkdemo recognises
 * its own board by that line.
 */
#include "tools/mkdemo/demo_board.h"

#include <filesystem>
#include <fstream>

bool demo_write_config(const std::string& dir, const std::vector<DemoArea>& areas)
{
    // The mail directories, named as the board is run: from its own directory.
    std::error_code ec;
    // create_directory also returns false for a directory that is already there, so ec decides
    // whether it failed.
    for (const char* mail_dir : {"INBOUND", "OUTBOUND"})
        if (!std::filesystem::create_directory(dir + "/" + mail_dir, ec) && ec)
            return false;
    std::ofstream cfg(dir + "/PENMARK.CFG", std::ios::binary | std::ios::trunc);
    cfg << demo_config_mark << "\r\n"
           "ALIAS Sysop Demo\r\n"
           "ALIAS The Sysop\r\n"
           "USERNUMBER 1\r\n"
           "ADDRESS 2:250/101.0@fidonet\r\n"
           "ADDRESS 2:250/101.7@fidonet\r\n"
           "ORIGIN The Penmark Demo Board, somewhere on the net\r\n"
           "NETBOARD 1\r\n"
           "START 2\r\n"
           "BELL\r\n"
           "EXPORTNAME DEMO.TXT\r\n"
           "NODELIST ./\r\n"
           "INBOUND INBOUND/\r\n"
           "OUTBOUND OUTBOUND/\r\n";
    std::ofstream bb2(dir + "/MSGAREAS.BB2", std::ios::binary | std::ios::trunc);
    bb2 << "; area file of the demo board\r\n";
    for (const DemoArea& a : areas) {
        // Fields 2 to 14 must be present; 15 attributes, 16 address, 17 number,
        // 18 description, 21 the user name for the area.
        bb2 << a.tag << ",0,7,0,0,0,1,0,0,0,999,999,0,0," << a.bb2_attributes
            << ",2:250/101.0," << a.number << "," << a.description << ",,,"
            << (a.tag == "LOCAL" ? "The Sysop" : "Sysop Demo") << "\r\n";
    }
    // A stream that could not be opened stays false, so this one test covers the opening of both
    // files too.
    return static_cast<bool>(cfg) && static_cast<bool>(bb2);
}
