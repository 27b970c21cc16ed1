// `make install` with DESTDIR puts every file the manual and the man pages name where they
// say: the six programs, the help and data files, the documents and the man pages.
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs the makefile's install-files target into a temporary directory, compares the result with
// fixed lists of names, then runs uninstall there and checks that the main paths are gone. Both
// make runs share one set of variables, so uninstall looks where the install wrote. The manual
// text comes from the source tree, not from the installed copy.
std::string slurp(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(MakeInstall, InstallsEveryFileTheManualNamesAndUninstallRemovesThem)
{
    TempDir dest;
    const std::vector<std::string> vars = {"-C", PM_SOURCE_DIR, "--no-print-directory", "BINDIR=" PM_BIN_DIR,
                                           "DESTDIR=" + dest.path(), "PREFIX=/usr"};
    std::vector<std::string> args = vars;
    // The target goes in front of the shared variables, which gives "make install-files -C ...";
    // env then finds make on the PATH.
    args.insert(args.begin(), {"make", "install-files"});
    const ProgramRun run = run_program("/usr/bin/env", args, dest.path());
    ASSERT_EQ(0, run.status) << run.out << run.err;

    const std::string manual = slurp(PM_SOURCE_DIR "/docs/manual.md");
    const std::string prefix = dest.path() + "/usr";
    for (const char* program : {"penmark", "penmark-install", "ulmake", "b7e", "b7d", "pmcheck"}) {
        SCOPED_TRACE(program);
        EXPECT_NE(std::string::npos, manual.find(std::string("`") + program)) << "the manual names it";
        const std::filesystem::path bin = prefix + "/bin/" + program;
        EXPECT_TRUE(std::filesystem::exists(bin));
        // For a missing file status() gives perms::unknown, which has the owner_exec bit set, so
        // only the exists() check before this one catches a program that was not installed.
        EXPECT_NE(std::filesystem::perms::none, std::filesystem::status(bin).permissions() & std::filesystem::perms::owner_exec);
        EXPECT_TRUE(std::filesystem::exists(prefix + "/share/man/man1/" + program + ".1"));
    }
    for (const char* file : {"share/penmark/penmark.hlp", "share/penmark/install.hlp", "share/penmark/SAMPLE.CFG",
                             "share/penmark/ZUROZIR.000", "share/penmark/PENMMACR.DEF", "share/doc/penmark/manual.md",
                             "share/doc/penmark/keys.md"}) {
        SCOPED_TRACE(file);
        if (std::string(file).find("PENMMACR") != std::string::npos &&
            !std::filesystem::exists(PM_SOURCE_DIR "/data/PENMMACR.DEF"))
            continue;  // the macro file ships with the internal editor
        EXPECT_TRUE(std::filesystem::exists(prefix + "/" + file));
    }

    // Start again from the shared variables, since args still holds the words of the install run.
    args = vars;
    args.insert(args.begin(), {"make", "uninstall"});
    ASSERT_EQ(0, run_program("/usr/bin/env", args, dest.path()).status);
    for (const char* gone : {"bin/penmark", "share/penmark", "share/doc/penmark", "share/man/man1/penmark.1"})
        EXPECT_FALSE(std::filesystem::exists(prefix + "/" + gone)) << gone;
}

}  // namespace
