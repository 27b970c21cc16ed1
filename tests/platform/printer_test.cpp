/*
 * Runs print jobs against targets named through PENMPRN: a shell script, a plain file, a name that
 * does not exist and a command that exits at once. The variable is set before each call into the
 * printer, and the jobs are judged by return values and, where output is expected, by the files
 * they leave behind.
 */
#include "platform/printer.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct PrnEnv {
    explicit PrnEnv(const std::string& value) { setenv("PENMPRN", value.c_str(), 1); }
    ~PrnEnv() { unsetenv("PENMPRN"); }
};

} // namespace

TEST(Printer, CommandTakesTheWholeRunAsOneJob)
{
    TempDir dir;
    std::string script = dir.path() + "/prn.sh";
    std::ofstream(script) << "#!/bin/sh\ncat >> " << dir.path() << "/out\necho job >> "
                          << dir.path() << "/jobs\n";
    // The unnamed stream above is closed at the end of its statement, so the script is complete
    // before it runs.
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
    // One MiB is more than a pipe holds by default, so the write meets the command's exit; either
    // write or close may report it.
    std::string big(1 << 20, 'x');
    bool ok = job.write(big) && job.close();
    EXPECT_FALSE(ok);
}
