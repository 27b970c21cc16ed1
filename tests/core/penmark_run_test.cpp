// Runs the built penmark as a sysop would from a shell (without a terminal) and checks the
// statuses, console lines and box texts.
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <semaphore.h>
#include <string>

namespace {

const std::string penmark = std::string(PM_BIN_DIR) + "/penmark";
const char* const needs_terminal = "penmark: the full-screen interface needs a terminal\n";

// No configuration names from the environment of the test run.
std::vector<std::pair<std::string, std::string>> clean_env(std::vector<std::pair<std::string, std::string>> more = {})
{
    // The blank values go in front, so a caller's own value for the same name follows them.
    // ConfigurationFoundOnKpath passes KPATH a second time this way and needs the later one to
    // win.
    more.insert(more.begin(), {{"PENMCFG", ""}, {"PENMAPP", ""}, {"KPATH", ""}});
    return more;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Standard error ends with the text (a tosser warning of another test running at the same
// time may come before it).
bool ends_with(const std::string& text, const std::string& tail)
{
    // The size test must come first: with a shorter text the unsigned subtraction would wrap, and
    // compare would throw for a position past the end.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(PenmarkRun, MissingConfigurationGivesStatus3)
{
    // The new directory holds no configuration, so both the default name and a name given as
    // argument fail to open. The box text goes to standard error, the version line to standard
    // output.
    TempDir dir;
    ProgramRun run = run_program(penmark, {}, dir.path(), clean_env());
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(contains(run.err, " Can't open ctl file ")) << run.err;
    EXPECT_TRUE(contains(run.out, "Version KPen-Linux 1.20")) << run.out;

    run = run_program(penmark, {"NOSUCH.CFG"}, dir.path(), clean_env());
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(contains(run.err, " Can't open ctl file ")) << run.err;
}

TEST(PenmarkRun, UnmatchedApplicationGivesStatus3)
{
    TempDir dir;
    // The file has just the block "home" while the run asks for "work", so nothing in it applies
    // even though the block is complete.
    dir.write("PENMARK.CFG", "APPLICATION home\r\nALIAS John\r\nUSERNUMBER 1\r\nENDAPP\r\n");
    ProgramRun run = run_program(penmark, {"PENMARK.CFG", "work"}, dir.path(), clean_env());
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(contains(run.err, " APPLICATION statement not matched or empty file ")) << run.err;
    EXPECT_TRUE(contains(run.out, "\r\nParsing config file...")) << run.out;

    // A file that exists but is empty counts as unmatched, not as missing. Both cases end with
    // status 3, so only the box text tells them apart.
    dir.write("EMPTY.CFG", "");
    run = run_program(penmark, {"EMPTY.CFG"}, dir.path(), clean_env());
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(contains(run.err, " APPLICATION statement not matched or empty file ")) << run.err;
}

TEST(PenmarkRun, MissingAliasOrUserNumberGivesStatus1)
{
    TempDir dir;
    // The third text shows that user number 0 is treated like a missing one.
    for (const char* text : {"USERNUMBER 1\n", "ALIAS John\n", "ALIAS John\nUSERNUMBER 0\n"}) {
        dir.write("PENMARK.CFG", text);
        ProgramRun run = run_program(penmark, {}, dir.path(), clean_env());
        EXPECT_EQ(run.status, 1) << text;
        EXPECT_TRUE(contains(run.out, "\r\nName and/or user # missing in config file!\r\n")) << run.out;
        // A run without a terminal ends with status 1 too, so the status alone would not show that
        // the program stopped at the configuration, before it got to the interface.
        EXPECT_FALSE(contains(run.err, needs_terminal)) << run.err;
    }
}

TEST(PenmarkRun, WithoutTerminalEndsWithStatus1AndWritesNothing)
{
    TempDir dir;
    dir.write("PENMARK.CFG", "ALIAS John\nUSERNUMBER 2\nTOTALAREAS 10\n");
    dir.write("MSGAREAS.KRN", "NETMAIL,32,0,1\n");
    ProgramRun run = run_program(penmark, {}, dir.path(), clean_env());
    // The areas are loaded before the missing terminal ends the run, so the loading line is on
    // standard output although the status is 1.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(ends_with(run.err, needs_terminal)) << run.err;
    EXPECT_TRUE(contains(run.out, "\r\nLoading areas...")) << run.out;
    EXPECT_EQ(dir.read("LASTREAD.BBS"), "") << "no pointers written";

    // The unattended modes run to their end instead.
    for (const char* mode : {"4", "6"}) {
        // The same configuration plus a DOMAIL line. Status 0 agrees with what domail_run returns
        // for modes 4 and 6 in the start-up tests.
        dir.write("PENMARK.CFG", std::string("ALIAS John\nUSERNUMBER 2\nTOTALAREAS 10\nDOMAIL ") + mode + "\n");
        run = run_program(penmark, {}, dir.path(), clean_env());
        EXPECT_EQ(run.status, 0) << mode;
        EXPECT_FALSE(contains(run.err, needs_terminal)) << run.err;
        EXPECT_EQ(dir.read("LASTREAD.BBS"), "");
    }
}

TEST(PenmarkRun, EnvironmentSelectsFileAndBlock)
{
    TempDir dir;
    // Each part has its own TOTALAREAS, so the number in the tracking line tells which part was
    // used: 11 without a block name, 22 for Home, 33 for Work. A block's value replaces the one
    // set before the blocks.
    dir.write("OTHER.CFG", "ALIAS Outside\nUSERNUMBER 1\nTOTALAREAS 11\n"
                           "APPLICATION Home\nALIAS John\nUSERNUMBER 1\nTOTALAREAS 22\nENDAPP\n"
                           "APPLICATION Work\nALIAS Jane\nUSERNUMBER 2\nTOTALAREAS 33\nENDAPP\n");
    struct EnvCase {
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> env;
        const char* tracking;
    };
    // Block names match in any letter case, as "hOME" finds Home. In the third row the argument
    // WORK wins over home from PENMAPP and gives 33.
    const EnvCase cases[] = {
        {{}, {{"PENMCFG", "OTHER.CFG"}}, "Tracking LMRs for 11 areas"},
        {{}, {{"PENMCFG", "OTHER.CFG"}, {"PENMAPP", "hOME"}}, "Tracking LMRs for 22 areas"},
        {{"", "WORK"}, {{"PENMCFG", "OTHER.CFG"}, {"PENMAPP", "home"}}, "Tracking LMRs for 33 areas"},
        {{"OTHER.CFG", ""}, {{"PENMAPP", "work"}}, "Tracking LMRs for 33 areas"},
    };
    for (const EnvCase& c : cases) {
        std::vector<std::pair<std::string, std::string>> env = {{"PENMCFG", ""}, {"PENMAPP", ""}};
        // The values of the row come after the blank ones so that they take effect.
        env.insert(env.end(), c.env.begin(), c.env.end());
        ProgramRun run = run_program(penmark, c.args, dir.path(), env);
        EXPECT_EQ(run.status, 1) << c.tracking;
        EXPECT_TRUE(contains(run.out, c.tracking)) << run.out;
        EXPECT_TRUE(ends_with(run.err, needs_terminal)) << run.err;
    }
}

TEST(PenmarkRun, ConfigurationFoundOnKpath)
{
    // The program runs in a directory without a configuration, so 44 areas can only come from the
    // file in the KPATH directory.
    TempDir here, kpath;
    kpath.write("PENMARK.CFG", "ALIAS John\nUSERNUMBER 1\nTOTALAREAS 44\n");
    ProgramRun run = run_program(penmark, {}, here.path(), clean_env({{"KPATH", kpath.path()}}));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.out, "Tracking LMRs for 44 areas")) << run.out;
}

TEST(PenmarkRun, WarnsWhenTheTosserRuns)
{
    // The tosser's semaphore exists only for this run, whatever happens to the test.
    struct TosserSemaphore {
        // Creates the semaphore with count 0, or opens it if the name is already there.
        sem_t* sem = sem_open("/KTOSS.RUN", O_CREAT, 0600, 0);
        ~TosserSemaphore()
        {
            // sem_close may be called only on a semaphore that was opened, and a failed sem_open
            // returns SEM_FAILED.
            if (sem != SEM_FAILED)
                sem_close(sem);
            // A named semaphore outlives the process that made it. If the name stayed, later runs
            // would show the warning too.
            sem_unlink("/KTOSS.RUN");
        }
    };
    TempDir dir;
    // Declared outside the inner block because the checks come after the semaphore is gone.
    ProgramRun run;
    {
        // The destructor also runs when the assertion below leaves the test early.
        TosserSemaphore tosser;
        ASSERT_NE(tosser.sem, SEM_FAILED);
        run = run_program(penmark, {}, dir.path(), clean_env());
    }
    // The directory has no configuration, so status 3 proves that the run got past the warning to
    // the opening of the file.
    EXPECT_EQ(run.status, 3) << "start-up goes on after the warning";
    EXPECT_TRUE(contains(run.err, " Warning : Ktoss may be running ")) << run.err;
}

}  // namespace
