#pragma once
// The board penmark runs on in the real-terminal tests: PENMARK.CFG, MSGAREAS.BB2 and the
// run script in one directory (the messages are written with board_write_area).
//
//   penmark_board_write(dir, {.areas = {{"TESTECHO", 2072, "Test echo"}},
//                             .settings = "ORIGIN The E2E Board\r\n"});
//   board_write_area(dir, 1, board_messages(2));
//   TmuxSession t("sh " + dir.file("run.sh"), 80, 25);
//   ... t.send_keys("Escape"); ASSERT_TRUE(t.wait_for("EXITED 0"));
#include "support/temp_dir.h"

#include <cstdint>
#include <string>
#include <vector>

// An area of MSGAREAS.BB2; the areas are numbered from 1 in the order given.
struct BoardArea {
    std::string tag;
    uint32_t attributes = 0;  // the area attribute bits (8 Public, 16 Echo, 2048 CompOK, ...)
    std::string title;
    std::string address = "2:250/1.0";
};

struct PenmarkBoard {
    std::vector<BoardArea> areas;
    std::string settings;             // more lines of PENMARK.CFG, each ending in CR LF
    unsigned start = 1;               // START: the area reading begins in
    std::string user = "Test Sysop";  // the ALIAS, also the sysop of every area
    std::string run_setup;            // shell lines of run.sh before penmark starts
};

// Writes PENMARK.CFG (the user as ALIAS, USERNUMBER 1, ADDRESS 2:250/1.0@fidonet, START,
// NONODELIST, then the settings), MSGAREAS.BB2 and run.sh.
void penmark_board_write(const TempDir& dir, const PenmarkBoard& board);

// Writes dir/run.sh for a TmuxSession ("sh " + dir.file("run.sh")): penmark on the board of
// dir (PENMARK.CFG) with PENMCFG and PENMAPP unset, after the shell lines of setup; it
// prints "EXITED <status>" when penmark ends and keeps the pane open.
void write_penmark_run(const TempDir& dir, const std::string& setup = "");
