/*
 * Packs message texts and unpacks them again, through the pair that works with current_header and
 * shows boxes and through the background pair, whose packer takes its header as an argument. A
 * packed text is a line with the plain length plus one, a line each for the MSGID and REPLY
 * values, then the bit stream; text_length becomes the packed size plus one. The tests go from
 * size limits and header lines over round trips to damaged input, and end with the background pair
 * on several threads.
 */
#include "base/current_header.h"
#include "base/lzhuf_coder.h"
#include "base/pack_text.h"
#include "base/tpack_text.h"
#include "base/tunpack_text.h"
#include "base/unpack_text.h"
#include "platform/clock.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Message-like text: words from a small vocabulary, CR line ends.
std::string sample_text(size_t size, unsigned seed)
{
    static const char* words[] = {"the", "sysop", "echomail", "node", "packet", "reply",
                                  "message", "area", "of", "and", "FidoNet", "zone"};
    // The same size and seed give the same text again, so a test can rebuild the expected text
    // instead of keeping a copy.
    std::mt19937 rng(seed);
    std::string text;
    while (text.size() < size) {
        text += words[rng() % 12];
        text += rng() % 9 == 0 ? '\r' : ' ';
    }
    // The loop stops only after a whole word and its separator, so the text can be a few bytes too
    // long here.
    text.resize(size);
    return text;
}

// The virtual clock is a process-wide setting, so the teardown switches it off again for the tests
// that follow.
class Codec : public ::testing::Test {
protected:
    void SetUp() override { clock_set_virtual(true); }
    void TearDown() override { clock_set_virtual(false); }

    // Runs unpack_text and returns what it wrote to standard error (the box texts while
    // no screen is up).
    std::string unpack_boxes(std::string& text, bool& ok)
    {
        ::testing::internal::CaptureStderr();
        // The verdict goes out through ok, because the return value is the captured text.
        ok = unpack_text(text);
        return ::testing::internal::GetCapturedStderr();
    }
};

// A refused text must come back unchanged, and so must text_length; the 77 is there to show a
// stray write.
TEST_F(Codec, OnlyTextsOf1024CharactersOrMoreArePacked)
{
    std::string text = sample_text(1023, 1);
    current_header.text_length = 77;
    EXPECT_FALSE(pack_text(text));
    EXPECT_EQ(text, sample_text(1023, 1));
    EXPECT_EQ(current_header.text_length, 77);
    MsgHeader header;
    header.text_length = 77;
    EXPECT_FALSE(tpack_text(header, text));
    EXPECT_EQ(header.text_length, 77);

    text = sample_text(1024, 1);
    ASSERT_TRUE(pack_text(text));
    // 1024 characters plus one give 1025. The two further CRs are the empty MSGID and REPLY lines,
    // as the sample text has no kludges.
    EXPECT_EQ(text.substr(0, 7), "1025\r\r\r");
    EXPECT_EQ(current_header.text_length, text.size() + 1);
}

TEST_F(Codec, HeaderLinesCarryTheTrimmedMsgidAndReplyValues)
{
    struct Case {
        std::string kludges;
        std::string header_tail;
    };
    const std::string long_id(100, 'x');
    // A missing kludge leaves its line empty, a value is cut at 78 characters, and the first MSGID
    // counts even when it is empty.
    const Case cases[] = {
        {"\x01MSGID:   1:2/3 0badcafe  \r\x01REPLY: 1:2/4 12345678\r", "1:2/3 0badcafe\r1:2/4 12345678\r"},
        {"\x01REPLY:2:3/4\r", "\r2:3/4\r"},
        {"\x01MSGID: " + long_id + "\r", std::string(78, 'x') + "\r\r"},
        {"\x01MSGID:\r\x01MSGID: second\r", "\r\r"},
        // The value runs to the CR even where the kludge does not start a line.
        {"text \x01MSGID: a b \r", "a b\r\r"},
    };
    for (const Case& c : cases) {
        std::string text = c.kludges + sample_text(3000, 2);
        // Taken before packing, since pack_text replaces the text. The second case has 13 + 3000
        // characters, so its line is "3014".
        const std::string length = std::to_string(text.size() + 1) + "\r";
        ASSERT_TRUE(pack_text(text)) << c.kludges;
        EXPECT_EQ(text.substr(0, length.size() + c.header_tail.size()), length + c.header_tail);
    }
}

TEST_F(Codec, RoundTripsGivesBackTheIdenticalBytes)
{
    std::mt19937 rng(7);
    std::vector<std::string> texts = {sample_text(5000, 3), sample_text(65500, 4)};
    // All byte values but NUL, which ends a text, and runs that make long matches.
    std::string bytes;
    for (int i = 0; i < 6000; ++i)
        bytes += static_cast<char>(rng() % 32 == 0 ? 'a' : 1 + rng() % 255);
    texts.push_back(bytes);
    // One long run of a single byte, the opposite of the nearly random bytes above.
    texts.push_back(std::string(40000, 'z'));
    for (const std::string& plain : texts) {
        std::string text = plain;
        ASSERT_TRUE(pack_text(text)) << plain.size();
        EXPECT_LE(current_header.text_length, 65500);
        ASSERT_TRUE(unpack_text(text));
        // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of up to 65500
        // bytes.
        EXPECT_TRUE(text == plain) << plain.size();
    }
}

TEST_F(Codec, PackStopsAtTheNulAndRefusesTextsTooLongForTheBase)
{
    std::string plain = sample_text(2000, 5);
    std::string text = plain + std::string(1, '\0') + "after";
    ASSERT_TRUE(pack_text(text));
    // Only the 2000 characters before the NUL are counted, plus one; "after" is not packed and
    // does not come back.
    EXPECT_EQ(text.substr(0, 5), "2001\r");
    ASSERT_TRUE(unpack_text(text));
    EXPECT_EQ(text, plain);

    // One character more than the longest text of the round trip test, which is accepted.
    text = sample_text(65501, 6);
    EXPECT_FALSE(pack_text(text));
    EXPECT_EQ(text.size(), 65501u);
}

TEST_F(Codec, EncoderStopsAtTheEndOfItsOutputBuffer)
{
    auto coder = std::make_unique<LzhufCoder>();
    const std::string text = sample_text(3000, 8);
    // Exactly the room given, so that a byte written past it is caught by the sanitizer.
    long full = lzhuf_encode(*coder, text, std::make_unique<uint8_t[]>(4000).get(), 4000, nullptr);
    // The rooms tried below are derived from this length, so a failed first run must end the test.
    ASSERT_GT(full, 0);
    for (long room : {0L, 1L, full / 2, full - 1}) {
        // The spare byte lies in front of the room, so the room ends exactly where the allocation
        // ends, and a room of 0 still has a valid pointer.
        auto out = std::make_unique<uint8_t[]>(static_cast<size_t>(room) + 1);
        EXPECT_EQ(lzhuf_encode(*coder, text, out.get() + 1, static_cast<size_t>(room), nullptr), -1)
            << room;
    }
    auto out = std::make_unique<uint8_t[]>(static_cast<size_t>(full));
    // Exactly enough room must do. The same coder has just given up four times, so this also shows
    // that a broken-off run does not change the next one.
    EXPECT_EQ(lzhuf_encode(*coder, text, out.get(), static_cast<size_t>(full), nullptr), full);
}

TEST_F(Codec, DamagedHeadersAreRefusedWithTheirBoxes)
{
    std::string good = sample_text(4000, 9);
    ASSERT_TRUE(pack_text(good));
    // What follows the length line and the two empty value lines is the bare bit stream.
    const std::string stream = good.substr(good.find("\r\r\r") + 3);
    struct Case {
        std::string stored;
        const char* box;
    };
    // The true length line would be "4001". Lengths out of range or not numeric give the textsize
    // box; a good length with an incomplete value line or a NUL among the header lines gives the
    // other one. The explicit size 8 keeps that NUL in the string.
    const Case cases[] = {
        {"900\r\r\r" + stream, " Error in textsize "},
        {"1023\r\r\r" + stream, " Error in textsize "},
        {"-4001\r\r\r" + stream, " Error in textsize "},
        {"abc\r\r\r" + stream, " Error in textsize "},
        {"99999999999999999999\r\r\r" + stream, " Error in textsize "},
        {"65502\r\r\r" + stream, " Error in textsize "},
        {"", " Error in textsize "},
        {"4001\rid\r", " Grunged msg "},
        {"4001\rid", " Grunged msg "},
        {std::string("4001\r\0\r\r", 8) + stream, " Grunged msg "},
    };
    for (const Case& c : cases) {
        std::string text = c.stored;
        bool ok = true;
        std::string boxes = unpack_boxes(text, ok);
        EXPECT_FALSE(ok) << c.box;
        // A refused text is emptied, so a caller cannot go on with the damaged bytes.
        EXPECT_TRUE(text.empty());
        EXPECT_NE(boxes.find(c.box), std::string::npos) << boxes;
        text = c.stored;
        EXPECT_FALSE(tunpack_text(text));
        EXPECT_TRUE(text.empty());
    }
}

TEST_F(Codec, LengthLineFollowsAtolRules)
{
    std::string text = sample_text(4000, 10);
    std::string plain = text;
    ASSERT_TRUE(pack_text(text));
    // Leading blanks, a tab and a plus sign still read as 4001.
    text = " \t+" + text;
    ASSERT_TRUE(unpack_text(text));
    EXPECT_EQ(text, plain);
}

TEST_F(Codec, ACutBitStreamIsGrungedAndGarbageNeverOverruns)
{
    std::string packed = sample_text(20000, 11);
    ASSERT_TRUE(pack_text(packed));
    // The header "20001" with three CRs takes 8 bytes, so keeping 7 cuts the last value line; the
    // other two cuts fall in the bit stream.
    for (size_t keep : {size_t{7}, packed.size() / 2, packed.size() - 2}) {
        std::string text = packed.substr(0, keep);
        bool ok = true;
        std::string boxes = unpack_boxes(text, ok);
        EXPECT_FALSE(ok) << keep;
        EXPECT_NE(boxes.find(" Grunged msg "), std::string::npos);
    }
    // Random bits decode to some text or to a cut stream; either way within the buffers.
    std::mt19937 rng(12);
    for (int round = 0; round < 40; ++round) {
        // Lengths from 1024 to 65023, so that the decoder gets past the length line and works on
        // the random bytes.
        std::string text = std::to_string(1024 + rng() % 64000) + "\r\r\r";
        for (int i = 0; i < 9000; ++i)
            text += static_cast<char>(rng());
        std::string copy = text;
        bool ok = unpack_text(copy);
        // Both unpackers must agree on the verdict and, below, on the text.
        EXPECT_EQ(ok, tunpack_text(text));
        if (ok) {
            EXPECT_EQ(copy, text);
        }
    }
}

TEST_F(Codec, BackgroundRunsAreSerialisedAndLeaveTheCurrentHeaderAlone)
{
    current_header.text_length = 4321;
    std::vector<std::thread> threads;
    // Each thread counts in its own element, and the counts are read only after the joins, so no
    // lock is needed.
    std::vector<int> good(6, 0);
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([t, &good] {
            for (int round = 0; round < 3; ++round) {
                const std::string plain = sample_text(3000 + 1000 * t, 20 + t + 10 * round);
                std::string text = plain;
                MsgHeader header;
                // The order counts: the header is compared while text is still packed, then
                // tunpack_text expands it in place.
                if (tpack_text(header, text) && header.text_length == text.size() + 1 &&
                    tunpack_text(text) && text == plain)
                    ++good[t];
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(good[t], 3) << t;
    EXPECT_EQ(current_header.text_length, 4321);
}

}  // namespace
