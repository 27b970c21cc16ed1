// Every program answers --help with what it does (status 0, nothing made) and refuses an
// option it does not know with a message on standard error, never taking it for a name.
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct Program {
    const char* name;
    const char* help_says;  // a piece of the --help text
    int refused_status;
};

const Program programs[] = {
    {"penmark", "usage: penmark [CONFIG-FILE [APPLICATION]]", 1},
    {"mkdemo", "usage: mkdemo DIR", 2},
    {"mknodelist", "usage: mknodelist DIR", 2},
    {"ulmake", "Usage: ULMAKE", 4},
    {"install", "usage: penmark-install", 4},
    {"pmcheck", "usage: pmcheck", 2},
};

TEST(ToolsUsage, HelpAnswersAndAnUnknownOptionIsRefused)
{
    for (const Program& p : programs) {
        SCOPED_TRACE(p.name);
        TempDir dir;
        const std::string program = std::string(PM_BIN_DIR "/") + p.name;
        const ProgramRun help = run_program(program, {"--help"}, dir.path());
        EXPECT_EQ(help.status, 0) << help.err;
        EXPECT_NE(help.out.find(p.help_says), std::string::npos) << help.out;
        EXPECT_EQ(help.err, "");

        const ProgramRun bad = run_program(program, {"--frobnicate"}, dir.path());
        EXPECT_EQ(bad.status, p.refused_status) << bad.out << bad.err;
        EXPECT_NE(bad.err.find("--frobnicate"), std::string::npos) << bad.err;

        // Nothing was made of either word: no directory, no index, no board.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "left in the directory";
    }
}

TEST(ToolsUsage, MknodelistRefusesAnOptionWithoutItsNumber)
{
    TempDir dir;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{dir.path(), "--nodes"}, {dir.path(), "--nodes", "many"}, {dir.path(), "--userlist"}}) {
        const ProgramRun run = run_program(PM_BIN_DIR "/mknodelist", args, dir.path());
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_NE(run.err.find("usage: mknodelist"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
