/*
 * Runs print jobs against small scripts and plain files standing in for a printer. PENMPRN selects
 * the target: a command gets the job on its standard input, a plain file is appended to, and lpr
 * is used when the variable is unset. A job is opened, written in pieces and closed, and close is
 * where a command's failing exit status shows. PENMPRN and PATH belong to the whole process, so
 * each test puts back what it changes before it ends.
 */
#include "platform/printer.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Reads in binary so that CR LF and form feeds compare byte for byte; a file that cannot be opened
// gives an empty string.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Sets PENMPRN for one scope. The end of the scope removes the variable and does not bring back an
// earlier value.
struct PrnEnv {
    explicit PrnEnv(const std::string& value) { setenv("PENMPRN", value.c_str(), 1); }
    ~PrnEnv() { unsetenv("PENMPRN"); }
};

} // namespace

TEST(Printer, CommandTakesTheWholeRunAsOneJob)
{
    TempDir dir;
    std::string script = dir.path() + "/prn.sh";
    // The script adds one line to jobs each time it starts, so two writes with a single "job" line
    // prove that one process took them both. The temporary stream closes at the end of the
    // statement, before the script is made executable and run.
    std::ofstream(script) << "#!/bin/sh\ncat >> " << dir.path() << "/out\necho job >> "
                          << dir.path() << "/jobs\n";
    ASSERT_EQ(0, std::system(("chmod +x " + script).c_str()));
    PrnEnv env(script);
    EXPECT_TRUE(printer_ready());
    PrinterJob job;
    ASSERT_TRUE(job.open());
    EXPECT_TRUE(job.write("page one\r\n"));
    EXPECT_TRUE(job.write("\fpage two\r\n"));
    EXPECT_TRUE(job.close());
    EXPECT_EQ("page one\r\n\fpage two\r\n", slurp(dir.path() + "/out"));
    EXPECT_EQ("job\n", slurp(dir.path() + "/jobs"));
}

TEST(Printer, DeviceFileIsAppendedTo)
{
    TempDir dir;
    std::string device = dir.path() + "/lp0";
    std::ofstream(device) << "old";
    PrnEnv env(device);
    EXPECT_TRUE(printer_ready());
    PrinterJob job;
    ASSERT_TRUE(job.open());
    EXPECT_TRUE(job.write("new"));
    EXPECT_TRUE(job.close());
    EXPECT_EQ("oldnew", slurp(device));
}

TEST(Printer, MissingPrinterIsNotReadyAndNeverHangs)
{
    PrnEnv env("no-such-spooler-penmark");
    EXPECT_FALSE(printer_ready());
    PrinterJob job;
    EXPECT_FALSE(job.open());
    EXPECT_FALSE(job.write("x"));
}

TEST(Printer, CommandThatEndsEarlyIsAFailedJobNotACrash)
{
    PrnEnv env("true");
    PrinterJob job;
    ASSERT_TRUE(job.open());
    // 1 MiB is more than a pipe normally buffers, so the write cannot just vanish into it when
    // true exits without reading. The failure may show in write or in close, hence the combined
    // check.
    std::string big(1 << 20, 'x');
    bool ok = job.write(big) && job.close();
    EXPECT_FALSE(ok);
}

TEST(Printer, AFileThatIsNotThereIsMadeAndEveryFailureNamesWhatWasTried)
{
    TempDir dir;
    {
        PrnEnv env(dir.path() + "/out.prn");
        EXPECT_TRUE(printer_ready()) << "made at the first job";
        PrinterJob job;
        ASSERT_TRUE(job.open());
        EXPECT_TRUE(job.write("page"));
        EXPECT_TRUE(job.close());
        EXPECT_EQ("page", slurp(dir.path() + "/out.prn"));
    }
    // A spooler that takes the whole job and then fails. It names cat in full: PATH holds
    // only this directory while it runs, and one that ended at once could close the pipe
    // before the job is written.
    ASSERT_EQ(0, std::system(("printf '#!/bin/sh\\n/bin/cat >/dev/null\\nexit 3\\n' > " + dir.path() + "/fails && chmod +x " +
                              dir.path() + "/fails").c_str()));
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    const std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    struct Case {
        std::string setting;  // empty: PENMPRN unset
        bool opens;           // the job starts, and fails at its end
        std::string failure;
    };
    const Case cases[] = {
        {dir.path() + "/no/such/dir/out.prn", false,
         "PENMPRN file " + dir.path() + "/no/such/dir/out.prn: No such file or directory"},
        {"no-such-spooler-penmark -P lp", false, "PENMPRN command no-such-spooler-penmark: not found on PATH"},
        {"", false, "lpr (PENMPRN is not set): not found on PATH"},
        {dir.path() + "/fails", true, "PENMPRN command " + dir.path() + "/fails ended with status 3"},
    };
    // Set only after the system call above, whose shell still had to find chmod on the old PATH.
    setenv("PATH", dir.path().c_str(), 1);  // no lpr here
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        if (c.setting.empty())
            unsetenv("PENMPRN");
        else
            setenv("PENMPRN", c.setting.c_str(), 1);
        PrinterJob job;
        // The failing spooler counts as ready: it exists and can be started, and its status 3 is
        // known only once close has waited for it.
        EXPECT_EQ(printer_ready(), c.opens);
        ASSERT_EQ(job.open(), c.opens);
        if (c.opens) {
            EXPECT_TRUE(job.write("x"));
            EXPECT_FALSE(job.close());
        }
        EXPECT_EQ(printer_failure(), c.failure);
    }
    setenv("PATH", saved_path.c_str(), 1);
    unsetenv("PENMPRN");
}
