/*
 * Writes a board as text files in the test's directory: the configuration, one comma-separated
 * line per area, and the script that starts penmark there.
 */
#include "support/penmark_board.h"

void penmark_board_write(const TempDir& dir, const PenmarkBoard& board)
{
    dir.write("PENMARK.CFG", "ALIAS " + board.user + "\r\nUSERNUMBER 1\r\nADDRESS 2:250/1.0@fidonet\r\nSTART " +
                                 std::to_string(board.start) + "\r\nNONODELIST\r\n" + board.settings);
    std::string areas;
    unsigned number = 0;
    for (const BoardArea& a : board.areas)
        areas += a.tag + ",0,7,0,0,0,1,0,0,0,999,999,0,0," + std::to_string(a.attributes) + "," + a.address + "," +
                 std::to_string(++number) + "," + a.title + ",,," + board.user + "\r\n";
    dir.write("MSGAREAS.BB2", areas);
    write_penmark_run(dir, board.run_setup);
}

void write_penmark_run(const TempDir& dir, const std::string& setup)
{
    // The program's path follows setup directly, so setup has to end in a newline. The echo comes
    // straight after penmark, as $? holds the last command's status.
    dir.write("run.sh", "cd " + dir.path() + "\nunset PENMCFG PENMAPP\n" + setup + PM_BIN_DIR
                        "/penmark PENMARK.CFG\necho \"EXITED $?\"\nsleep 600\n");
}
