// The packed bit stream is the -lh1- method of LHA archives. Wrapping it in a minimal
// level-0 archive lets lhasa, a decoder written elsewhere, check it.
#include "base/tpack_text.h"
#include "support/lha_archive.h"
#include "support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds pairs of a name and a text; the name later serves both as archive file name and as member
// name. The seed is fixed and mt19937 is fully specified, so each run packs the same bytes.
std::vector<std::pair<std::string, std::string>> texts()
{
    std::vector<std::pair<std::string, std::string>> all;
    for (const char* name : {"exact1024", "kludges5000", "long60000", "noise30000"})
        all.emplace_back(name, read_file(std::string(PM_VECTORS_DIR) + "/lzhuf/" + name + ".txt"));
    std::mt19937 rng(99);
    std::string bytes, words, runs;
    // The values run from 1 to 255, so this text holds no zero byte.
    for (int i = 0; i < 20000; ++i)
        bytes += static_cast<char>(1 + rng() % 255);
    static const char* vocab[] = {"Hello ", "All", ",\r", "echo ", "\x01MSGID: ", "1:2/3 ", "--- "};
    // The loop can overshoot by part of a word; the resize below cuts the text to exactly 65500
    // bytes.
    while (words.size() < 65500)
        words += vocab[rng() % 7];
    words.resize(65500);
    for (int i = 0; i < 300; ++i)
        runs += std::string(1 + rng() % 200, static_cast<char>('a' + rng() % 3));
    all.emplace_back("bytes20000", bytes);
    all.emplace_back("words65500", words);
    all.emplace_back("runs", runs);
    return all;
}

TEST(LhasaLh1, ExtractsEveryPackedTextUnchanged)
{
    TempDir dir;
    for (const auto& [name, plain] : texts()) {
        // read_file gives an empty string for a file it cannot open, so a missing vector stops
        // here too.
        ASSERT_GE(plain.size(), 1024u) << name;
        std::string packed = plain;
        MsgHeader header;
        ASSERT_TRUE(tpack_text(header, packed)) << name;
        dir.write(name + ".lzh", lha_archive(name, packed_stream(packed), plain));
        std::string out;
        ASSERT_TRUE(lha_extract(dir.path(), name + ".lzh", name, out)) << name;
        // Compared as a bool, so that a mismatch does not print both texts in full.
        EXPECT_TRUE(out == plain) << name;
    }
}

}  // namespace
