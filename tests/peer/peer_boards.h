#pragma once
// Penmark boards for the peer tests: the configuration and area file of a board at a
// given address, and its base read back.
#include "support/run_program.h"
#include "support/temp_dir.h"

#include "base/msg_header.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

inline const std::string penmark = std::string(PM_BIN_DIR) + "/penmark";

inline bool have(const char* program)
{
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::vector<std::pair<std::string, std::string>> clean_env()
{
    return {{"PENMCFG", ""}, {"PENMAPP", ""}, {"KPATH", ""}, {"COMSPEC", ""}};
}

// A penmark board (at 2:250/1 unless told otherwise): NETMAIL (1), TEST.ECHO (2), and its inbound and outbound;
// more configuration lines (UPLINK ...) in extra. The echo area names none of the board's
// addresses, so without an uplink its mail goes where its headers say (an area with an
// address of ours hands its echomail to the board's own tosser).
inline void penmark_board(const TempDir& dir, int domail, const std::string& address = "2:250/1.0",
                          const std::string& extra = "")
{
    for (const char* sub : {"base", "in", "out"})
        fs::create_directory(dir.file(sub));
    dir.write("PENMARK.CFG", "ALIAS Sysop Person\nUSERNUMBER 1\nADDRESS " + address + "@fidonet\nNETBOARD 1\n"
                             "PATH " + dir.file("base") + "/\nINBOUND " + dir.file("in") + "\nOUTBOUND " +
                             dir.file("out") + "/\nDOMAIL " + std::to_string(domail) + "\n" + extra);
    dir.write("base/MSGAREAS.BB2", "NETMAIL,0,7,0,0,0,1,0,0,0,999,999,0,0,36," + address + ",1,Netmail,,,Sysop Person\r\n"
                                   "TEST.ECHO,0,7,0,0,0,1,0,0,0,999,999,0,0,16,0:0/0.0,2,Test echo,,,Sysop Person\r\n");
}

// A packet that arrived a while ago (penmark leaves packets that are still changing).
inline void settle(const fs::path& file)
{
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(1));
}

// Every packet of the inbound, as arrived a while ago.
inline void settle_inbound(const TempDir& dir)
{
    for (const auto& e : fs::directory_iterator(dir.file("in")))
        settle(e.path());
}

// Penmark run on the board without a terminal, as a mailer's event or cron runs it.
inline ProgramRun penmark_run(const TempDir& dir)
{
    return run_program(penmark, {"PENMARK.CFG"}, dir.path(), clean_env());
}

struct StoredMail {
    MsgHeader header;
    std::string text;
};

// The messages the board tossed into area (its own local ones are left out).
inline std::vector<StoredMail> penmark_area(const TempDir& dir, uint16_t area)
{
    char name[16];
    std::snprintf(name, sizeof name, "KDATA.%03x", area);
    const std::string data = dir.read(std::string("base/") + name);
    std::snprintf(name, sizeof name, "KTEXT.%03x", area);
    const std::string text = dir.read(std::string("base/") + name);
    std::vector<StoredMail> out;
    for (size_t at = 0; at + msg_header_size <= data.size(); at += msg_header_size) {
        StoredMail m;
        msg_header_decode(reinterpret_cast<const unsigned char*>(data.data() + at), m.header);
        if (m.header.attr & attr_local)
            continue;
        EXPECT_EQ(text.at(m.header.text_offset + m.header.text_length), '\0') << "the text is whole";
        m.text = text.substr(m.header.text_offset, m.header.text_length);
        out.push_back(m);
    }
    return out;
}

