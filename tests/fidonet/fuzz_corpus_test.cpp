// Replays the committed corpus of the packet fuzz target under the sanitizers of the tests.
#include "support/fuzz_entries.h"

#include "platform/clock.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

TEST(PacketFuzzCorpus, EverySeedTossesCleanly)
{
    clock_set_virtual(true);
    const std::filesystem::path dir = std::filesystem::path(PM_SOURCE_DIR) / "tests/fuzz/corpus/fuzz_packet";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ::testing::internal::CaptureStdout();
        // Standard output is captured around each entry and released before the check, so the
        // tossing stays silent and a failure still names the file.
        const bool ok = fuzz_packet(reinterpret_cast<const uint8_t*>(data.data()), data.size());
        ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(ok) << entry.path();
        ++seeds;
    }
    // At least six files must have been replayed, so that an empty corpus directory cannot pass as
    // success.
    EXPECT_GT(seeds, 5);
    clock_set_virtual(false);
}
