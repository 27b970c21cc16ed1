/*
 * Checks NEWDES decryption of message texts against stored vectors, and the key handling by
 * itself. newdes_user_key turns a typed key into 15 bytes, newdes_decipher_key lays those out in
 * the order deciphering takes them, and newdes_decrypt_text puts the plain text in place of the
 * message or empties it on failure. The fixture captures stderr around that last call, so a test
 * can tell a silent refusal from one that shows an error box.
 */
#include "base/newdes_decipher_key.h"
#include "base/newdes_decrypt_text.h"
#include "base/newdes_user_key.h"
#include "platform/clock.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::string read_vector(const std::string& name)
{
    std::ifstream in(std::string(PM_VECTORS_DIR) + "/newdes/" + name, std::ios::binary);
    // ASSERT can't be used in a function that returns a value, so a missing file fails the test
    // but still yields an empty string.
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Newdes : public ::testing::Test {
protected:
    void SetUp() override { clock_set_virtual(true); }
    void TearDown() override { clock_set_virtual(false); }

    bool decrypt(std::string& text, const std::string& key, std::string& boxes)
    {
        ::testing::internal::CaptureStderr();
        bool ok = newdes_decrypt_text(text, key);
        // Ends the capture on failure too: googletest allows only one stderr capture at a time.
        boxes = ::testing::internal::GetCapturedStderr();
        return ok;
    }
};

TEST_F(Newdes, EveryVectorDeciphersExactly)
{
    std::istringstream keys(read_vector("keys.txt"));
    std::string line;
    int count = 0;
    while (std::getline(keys, line)) {
        // Only the first blank splits name from key, so a key may itself hold blanks.
        size_t blank = line.find(' ');
        ASSERT_NE(blank, std::string::npos);
        const std::string name = line.substr(0, blank);
        std::string text = read_vector(name + ".msg");
        std::string boxes;
        ASSERT_TRUE(decrypt(text, line.substr(blank + 1), boxes)) << name;
        EXPECT_EQ(text, read_vector(name + ".plain")) << name;
        EXPECT_EQ(boxes, "");
        ++count;
    }
    // An empty keys.txt would skip the loop and pass without this.
    EXPECT_EQ(count, 3);
}

TEST_F(Newdes, ShortKeysRepeatFromThePlaceOfTheirLastCharacter)
{
    auto text_of = [](const NewdesKey& key) { return std::string(key.begin(), key.end()); };
    // The period is the length less one: the 6 characters of sesame give sesam three times, and ab
    // gives only a. A single character is followed by zeros, and from 15 characters on nothing
    // repeats and the rest is cut.
    EXPECT_EQ(text_of(newdes_user_key("sesame")), "sesamsesamsesam");
    EXPECT_EQ(text_of(newdes_user_key("ab")), std::string(15, 'a'));
    EXPECT_EQ(text_of(newdes_user_key("Z")), "Z" + std::string(14, '\0'));
    EXPECT_EQ(text_of(newdes_user_key("fifteen-chars!!")), "fifteen-chars!!");
    EXPECT_EQ(text_of(newdes_user_key("sixteen-chars!!!")), "sixteen-chars!!");
}

TEST_F(Newdes, DecipheringUsesTheKeyInThePublishedOrder)
{
    NewdesKey key;
    for (int i = 0; i < 15; ++i)
        key[i] = static_cast<uint8_t>(i);
    const NewdesKeyUses uses = newdes_decipher_key(key);
    const uint8_t start[] = {11, 12, 13, 14, 8, 9, 10, 4, 5, 6, 7, 1, 2, 3, 12, 13, 14, 0};
    for (size_t i = 0; i < sizeof start; ++i)
        EXPECT_EQ(uses[i], start[i]) << i;
    const uint8_t last[] = {4, 5, 6, 0, 1, 2, 3};
    for (size_t i = 0; i < sizeof last; ++i)
        EXPECT_EQ(uses[53 + i], last[i]) << i;
}

TEST_F(Newdes, MalformedTextsGiveNothing)
{
    const std::string good = read_vector("key6.msg");
    const std::string cipher_start = "\x01MSGSTART 1\r";
    const size_t at = good.find(cipher_start) + cipher_start.size();
    struct Case {
        std::string text;
        std::string key;
        bool box;
    };
    std::string lower = good;
    lower[at] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[at])));
    // A digit has no lower case, so a letter is put in its place.
    if (lower[at] == good[at])
        lower[at] = 'a';
    std::string odd = good;
    odd.erase(at, 1);
    std::string broken = good;
    broken.insert(at + 16, "\r");
    // The first five lack a whole marker or a key and are refused silently; the last three have
    // bad cipher digits and show the box. The \x01 before ENCRYPTION is a literal of its own
    // because E is a hex digit and would join the escape.
    const Case cases[] = {
        {"no markers at all", "sesame", false},
        {good.substr(0, good.find("\r\x01MSGEND")), "sesame", false},
        {good.substr(0, at - 1), "sesame", false},
        {"\x01" "ENCRYPTION: NEWDES V1.0\r" + good.substr(at), "sesame", false},
        {good, "", false},
        {lower, "sesame", true},
        {odd, "sesame", true},
        {broken, "sesame", true},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        std::string boxes;
        EXPECT_FALSE(decrypt(text, c.key, boxes));
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(boxes.find(" Grunged encryption ") != std::string::npos, c.box) << boxes;
    }
}

TEST_F(Newdes, AWrongKeyOrAPartialBlockStillGivesAText)
{
    std::string text = read_vector("key15.msg");
    std::string boxes;
    // Only the 15th character differs, and it counts because a key this long does not repeat.
    ASSERT_TRUE(decrypt(text, "fifteen-chars!?", boxes));
    EXPECT_NE(text, read_vector("key15.plain"));

    // Two digits more than the blocks: the partial block is left out.
    text = read_vector("key6.msg");
    text.insert(text.find("\r\x01MSGEND"), "41");
    ASSERT_TRUE(decrypt(text, "sesame", boxes));
    EXPECT_EQ(text, read_vector("key6.plain"));
}

}  // namespace
