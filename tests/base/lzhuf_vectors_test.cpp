/*
 * Compares both packers with stored pairs of plain and packed files, byte for byte, and has both
 * unpackers turn the packed file back into the plain one. Round trips alone would not notice a
 * packed format that changed on both sides at once.
 */
#include "base/current_header.h"
#include "base/pack_text.h"
#include "base/tpack_text.h"
#include "base/tunpack_text.h"
#include "base/unpack_text.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

std::string read_vector(const std::string& name)
{
    // Binary mode keeps CR and every other byte as stored.
    std::ifstream in(std::string(PM_VECTORS_DIR) + "/lzhuf/" + name, std::ios::binary);
    // A function with a return value cannot use ASSERT; a missing file reads as empty and is
    // stopped by the caller.
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LzhufVector : public ::testing::TestWithParam<const char*> {};

TEST_P(LzhufVector, PacksToTheIdenticalBytesAndUnpacksBack)
{
    const std::string plain = read_vector(std::string(GetParam()) + ".txt");
    const std::string packed = read_vector(std::string(GetParam()) + ".packed");
    ASSERT_FALSE(plain.empty());

    std::string text = plain;
    // Cleared so that a value left by an earlier vector cannot pass the check below.
    current_header.text_length = 0;
    ASSERT_TRUE(pack_text(text));
    EXPECT_TRUE(text == packed) << "packed form differs, sizes " << text.size() << " and "
                                << packed.size();
    EXPECT_EQ(current_header.text_length, packed.size() + 1);

    MsgHeader header;
    std::string background = plain;
    ASSERT_TRUE(tpack_text(header, background));
    EXPECT_TRUE(background == packed);
    EXPECT_EQ(header.text_length, packed.size() + 1);

    text = packed;
    ASSERT_TRUE(unpack_text(text));
    EXPECT_TRUE(text == plain) << "unpacked size " << text.size();
    text = packed;
    ASSERT_TRUE(tunpack_text(text));
    EXPECT_TRUE(text == plain);
}

// Each name stands for a .txt and a .packed file.
INSTANTIATE_TEST_SUITE_P(Published, LzhufVector,
                         ::testing::Values("exact1024", "kludges5000", "long60000", "noise30000", "pnoise65500"));

}  // namespace
