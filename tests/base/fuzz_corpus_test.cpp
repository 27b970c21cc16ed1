// Replays the committed fuzz corpus through the fuzz targets' entry functions, so that the
// inputs that once mattered keep guarding the codecs under the sanitizers of `make test`.
#include "platform/clock.h"
#include "support/fuzz_entries.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

struct Target {
    const char* name;
    bool (*entry)(const uint8_t*, size_t);
};

class FuzzCorpus : public ::testing::TestWithParam<Target> {
protected:
    void SetUp() override { clock_set_virtual(true); }
    void TearDown() override { clock_set_virtual(false); }
};

TEST_P(FuzzCorpus, EverySeedKeepsItsProperties)
{
    const std::filesystem::path dir =
        std::filesystem::path(PM_SOURCE_DIR) / "tests/fuzz/corpus" / GetParam().name;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The box texts of damaged inputs would only clutter the log.
        ::testing::internal::CaptureStderr();
        bool ok = GetParam().entry(reinterpret_cast<const uint8_t*>(data.data()), data.size());
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ok) << entry.path();
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

INSTANTIATE_TEST_SUITE_P(Codecs, FuzzCorpus,
                         ::testing::Values(Target{"fuzz_unpack", fuzz_unpack},
                                           Target{"fuzz_armour", fuzz_armour},
                                           Target{"fuzz_newdes", fuzz_newdes}),
                         [](const auto& info) { return std::string(info.param.name); });

// The readers of the board's files, the nodelist and user list, the base, b7d input and
// what newsreaders send.
INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpus,
                         ::testing::Values(Target{"fuzz_config", fuzz_config}, Target{"fuzz_areas_krn", fuzz_areas_krn},
                                           Target{"fuzz_areas_bb2", fuzz_areas_bb2},
                                           Target{"fuzz_lastread", fuzz_lastread}, Target{"fuzz_twit", fuzz_twit},
                                           Target{"fuzz_subtopic", fuzz_subtopic},
                                           Target{"fuzz_flsearch", fuzz_flsearch}, Target{"fuzz_help", fuzz_help},
                                           Target{"fuzz_custom_menu", fuzz_custom_menu},
                                           Target{"fuzz_nodelist", fuzz_nodelist},
                                           Target{"fuzz_userlist", fuzz_userlist}, Target{"fuzz_kdata", fuzz_kdata},
                                           Target{"fuzz_b7d", fuzz_b7d},
                                           Target{"fuzz_tear_origin", fuzz_tear_origin},
                                           Target{"fuzz_macro", fuzz_macro},
                                           Target{"fuzz_check_lastread", fuzz_check_lastread},
                                           Target{"fuzz_nntp", fuzz_nntp}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
