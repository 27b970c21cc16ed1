// The examples of docs/manual.md run as they are written there, with only /srv/bbs (the
// board) and /usr/local/bin (where `make install` puts penmark) replaced by the test's
// directories: the board made by hand, the configuration with its cron block, the mkdir
// line and the crontab line run as cron runs it (no terminal, cron's PATH).
#include "support/packet_builder.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/penmark_board.h"
#include "support/tmux_session.h"

#include "base/msg_header.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The manual's code blocks: runs of lines indented by four blanks, without the indent.
std::vector<std::string> code_blocks()
{
    std::ifstream in(PM_SOURCE_DIR "/docs/manual.md");
    std::vector<std::string> blocks;
    std::string line, block;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.rfind("    ", 0) == 0) {
            block += line.substr(4) + "\n";
            inside = true;
        } else if (inside && line.empty()) {
            block += "\n";  // a blank line may stand inside a block
        } else if (inside) {
            while (block.size() >= 2 && block.ends_with("\n\n"))
                block.pop_back();
            blocks.push_back(block);
            block.clear();
            inside = false;
        }
    }
    if (inside)
        blocks.push_back(block);
    return blocks;
}

// The block that holds the text, with the board's and the programs' directories replaced.
std::string example(const std::string& holding, const TempDir& board)
{
    for (std::string block : code_blocks()) {
        if (block.find(holding) == std::string::npos)
            continue;
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"/srv/bbs", board.path()},
                                       std::pair<std::string, std::string>{"/usr/local/bin", PM_BIN_DIR}})
            for (size_t at = block.find(from); at != std::string::npos; at = block.find(from, at + to.size()))
                block.replace(at, from.size(), to);
        return block;
    }
    ADD_FAILURE() << "the manual has no example holding " << holding;
    return {};
}

// The one netmail area of the board (as penmark-install writes it).
const char* const area_file = "Netmail,0,7,0,0,0,1,0,0,0,999,999,0,0,292,2:250/101@fidonet,1,Network mail,,,Sysop Name\n";

TEST(ManualExamples, TheBoardMadeByHandStarts)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir board;
    const std::string cfg = example("; PENMARK.CFG\n", board);
    ASSERT_NE(cfg.find("USERNUMBER"), std::string::npos) << cfg;
    board.write("PENMARK.CFG", cfg);
    std::filesystem::create_directory(board.file("msgbase"));
    board.write("msgbase/MSGAREAS.BB2", area_file);
    write_penmark_run(board);
    TmuxSession t("sh " + board.file("run.sh"), 80, 25);
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();
    EXPECT_TRUE(t.wait_for("[A]rea change (#1/Netmail)")) << t.capture_text();
    t.send_keys("Escape");
    EXPECT_TRUE(t.wait_for("EXITED 0")) << t.capture_text();
}

TEST(ManualExamples, TheConsoleBlockAndTheCronLineOfOneFile)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir board;
    const std::string mkdir_line = example("mkdir -p", board);
    ASSERT_EQ(run_program("/bin/sh", {"-c", mkdir_line}, board.path()).status, 0) << mkdir_line;
    const std::string cfg = example("APPLICATION TOSS", board);
    board.write("PENMARK.CFG", cfg);
    board.write("msgbase/MSGAREAS.BB2", area_file);

    // A netmail packet for the board, older than the three seconds the toss leaves alone.
    TestPacked net;
    net.dest_node = 101;
    net.to = "Sysop Name";
    net.text = "Tossed by cron.\r";
    board.write("inbound/00000001.PKT", test_packet({net}, test_packet_header(2, 250, 101)));
    std::filesystem::last_write_time(board.file("inbound/00000001.PKT"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));

    // The command of the crontab line, after its five time fields, as cron runs it.
    const std::string cron = example("PENMARK.CFG TOSS", board);
    size_t at = 0;
    for (int field = 0; field < 5; ++field)
        at = cron.find(' ', at) + 1;
    const std::string command = cron.substr(at, cron.find('\n') - at);
    const ProgramRun run = run_program("/usr/bin/env", {"-i", "PATH=/usr/bin:/bin", "HOME=" + board.path(), "/bin/sh", "-c", command},
                                       "/");
    EXPECT_EQ(run.status, 0) << command << "\n" << run.out << run.err;
    EXPECT_FALSE(std::filesystem::exists(board.file("inbound/00000001.PKT"))) << "tossed";
    const std::string kdata = board.read("msgbase/KDATA.001");
    ASSERT_EQ(kdata.size(), msg_header_size);
    EXPECT_NE(board.read("msgbase/KTEXT.001").find("Tossed by cron."), std::string::npos);

    // Without an application name the same file gives the console its menu: the first
    // part ends at its own ENDAPP, before the cron block's DOMAIL.
    write_penmark_run(board);
    TmuxSession t("sh " + board.file("run.sh"), 80, 25);
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();
    EXPECT_TRUE(t.wait_for("[A]rea change (#1/Netmail) (1-1)")) << t.capture_text();
    t.send_keys("Escape");
    EXPECT_TRUE(t.wait_for("EXITED 0")) << t.capture_text();
}

// What the manual says of a file of blocks: a setting outside the block read does not
// count, and the refusal says which part of which file was read.
TEST(ManualExamples, TheRefusalNamesThePartOfTheFileItRead)
{
    TempDir board;
    board.write("PENMARK.CFG", "ALIAS Sysop Name\nUSERNUMBER 1\nENDAPP\n\nAPPLICATION TOSS\nDOMAIL 6\nENDAPP\n");
    const ProgramRun block = run_program(PM_BIN_DIR "/penmark", {"PENMARK.CFG", "toss"}, board.path(),
                                         {{"PENMCFG", ""}, {"PENMAPP", ""}});
    EXPECT_EQ(block.status, 1);
    EXPECT_NE(block.out.find("Name and/or user # missing in config file!"), std::string::npos) << block.out;
    EXPECT_NE(block.out.find("Read: the APPLICATION toss block of " + board.file("PENMARK.CFG")), std::string::npos)
        << block.out;

    board.write("PENMARK.CFG", "; no names yet\nPATH /srv/bbs/msgbase/\n");
    const ProgramRun top = run_program(PM_BIN_DIR "/penmark", {}, board.path(), {{"PENMCFG", ""}, {"PENMAPP", ""}});
    EXPECT_EQ(top.status, 1);
    EXPECT_NE(top.out.find("Read: " + board.file("PENMARK.CFG") + ", up to its first ENDAPP"), std::string::npos)
        << top.out;
}

}  // namespace
