// Round trips between b7e/b7d and the uuencode and uudecode of GNU sharutils.
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>

namespace {

const std::string bin = PM_BIN_DIR;

// Runs a shell command in dir; its exit status.
int run_in(const TempDir& dir, const std::string& command)
{
    int raw = std::system(("cd '" + dir.path() + "' && " + command).c_str());
    // A shell ended by a signal has no exit status; -1 makes the callers' comparison with 0 fail.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string random_bytes(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string bytes(n, '\0');
    // The low eight bits cover 0 to 255, so zero bytes occur in the data too.
    for (char& c : bytes)
        c = static_cast<char>(gen() & 0xFF);
    return bytes;
}

class UucodePeer : public ::testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so a missing tool is reported
        // once and plainly.
        ASSERT_TRUE(std::filesystem::exists("/usr/bin/uuencode")) << "sharutils is not installed";
        bytes = random_bytes(GetParam(), static_cast<unsigned>(GetParam()));
        dir.write("data.bin", bytes);
    }

    // gtest builds a new fixture for each test and size, so no test sees the files of another.
    TempDir dir;
    std::string bytes;
};

TEST_P(UucodePeer, B7dDecodesSharutilsUuencode)
{
    // uuencode writes the backquote for zero and no sequence letters.
    ASSERT_EQ(run_in(dir, "uuencode data.bin decoded.bin > text.uue"), 0);
    ASSERT_EQ(run_in(dir, bin + "/b7d text.uue > msgs"), 0) << dir.read("msgs");
    EXPECT_EQ(dir.read("msgs"), "");
    EXPECT_EQ(dir.read("decoded.bin"), bytes);

    // Without this the file left by the first decoding would satisfy the second check, which reads
    // from standard input.
    std::filesystem::remove(dir.file("decoded.bin"));
    ASSERT_EQ(run_in(dir, bin + "/b7d - < text.uue > msgs"), 0) << dir.read("msgs");
    EXPECT_EQ(dir.read("decoded.bin"), bytes);
}

TEST_P(UucodePeer, SharutilsUudecodeDecodesB7e)
{
    ASSERT_EQ(run_in(dir, bin + "/b7e data.bin 2> msgs"), 0) << dir.read("msgs");
    ASSERT_EQ(run_in(dir, "uudecode -o decoded.bin data.b7e"), 0);
    EXPECT_EQ(dir.read("decoded.bin"), bytes);
}

TEST_P(UucodePeer, B7dDecodesB7e)
{
    // The dash sends the encoded text to standard output, so only the messages on standard error
    // go to msgs.
    ASSERT_EQ(run_in(dir, bin + "/b7e data.bin - > text.b7e 2> msgs"), 0) << dir.read("msgs");
    // data.bin in dir is the original itself. Decoding into out/ keeps the result apart, so the
    // comparison cannot pass by reading the input back.
    std::filesystem::create_directory(dir.file("out"));
    ASSERT_EQ(run_in(dir, bin + "/b7d -t out/ text.b7e > msgs"), 0) << dir.read("msgs");
    EXPECT_EQ(dir.read("out/data.bin"), bytes);

    // The same bytes split into parts of 300 lines, decoded from the first part.
    ASSERT_EQ(run_in(dir, bin + "/b7e -300 data.bin 2> msgs"), 0) << dir.read("msgs");
    std::filesystem::remove(dir.file("out/data.bin"));
    ASSERT_EQ(run_in(dir, bin + "/b7d -t out/ data.baa > msgs"), 0) << dir.read("msgs");
    EXPECT_EQ(dir.read("out/data.bin"), bytes);
}

// A full uuencoded line carries 45 bytes, so 44, 45 and 46 stand just below, on and just above a
// line's end. At that rate 300000 bytes take 6667 lines, far more than one part of 300.
INSTANTIATE_TEST_SUITE_P(Sizes, UucodePeer, ::testing::Values(0, 1, 44, 45, 46, 300000));

}
