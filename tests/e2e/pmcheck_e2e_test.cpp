// pmcheck as a sysop runs it: on the demo board, which is sound, and on a copy of it with a
// header pointing past its text file.
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

const std::string bin = PM_BIN_DIR;

TEST(PmcheckProgram, DemoBoardIsCleanAndADamagedCopyIsNot)
{
    TempDir dir;
    ASSERT_EQ(0, run_program(bin + "/mkdemo", {dir.path()}, dir.path()).status);
    const ProgramRun clean = run_program(bin + "/pmcheck", {dir.path()}, dir.path());
    EXPECT_EQ(0, clean.status) << clean.out << clean.err;
    EXPECT_NE(std::string::npos, clean.out.find(": 0 findings")) << clean.out;

    // Message 1 of area 1 made to point a megabyte past its text file.
    {
        std::fstream kdata(dir.file("KDATA.001"), std::ios::in | std::ios::out | std::ios::binary);
        kdata.seekp(140);
        const char far[4] = {0, 0, 16, 0};
        kdata.write(far, 4);
    }
    const ProgramRun damaged = run_program(bin + "/pmcheck", {dir.path()}, dir.path());
    EXPECT_EQ(1, damaged.status);
    EXPECT_NE(std::string::npos, damaged.out.find("area 1, message 1: text at offset 1048576")) << damaged.out;
}

}  // namespace
