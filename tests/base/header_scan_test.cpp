/*
 * Runs header_scan over small message bases and records what its filter is given. The scan walks
 * the header file in blocks in either direction and calls the filter with the message number, the
 * header and a probe that can read the start of the text; true from the filter ends the scan with
 * that message, false goes on. The tests check the order and range of the visits, the reach of the
 * probe, and the outcome and message boxes when a file is missing or held by another.
 */
#include "base/header_scan.h"
#include "base_fixture.h"

#include <algorithm>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

class HeaderScan : public BaseFixture {
protected:
    // store gives message i the subject "msg i", so a filter can tell from the header alone
    // whether it was handed the right record.
    void make_area(int n)
    {
        std::vector<std::string> texts;
        for (int i = 1; i <= n; ++i)
            texts.push_back("Text of " + std::to_string(i) + "\r");
        store(texts);
    }
};

TEST_F(HeaderScan, VisitsEveryMessageInOrderAcrossBlocks)
{
    // Two whole blocks and part of a third.
    constexpr uint16_t n = 2 * scan_block_records + 10;
    constexpr uint16_t b = scan_block_records;
    make_area(n);
    struct Case {
        uint16_t start;
        ScanDirection direction;
        uint16_t first_seen, last_seen;
        size_t count;
    };
    // A forward start of 0 counts as 1 and a backward start past the end counts as the last
    // message, while n + 1 forward and 0 backward visit nothing. The starts at b and b + 1 sit on
    // either side of a block boundary, where an off-by-one would skip or repeat a record.
    const Case cases[] = {
        {1, ScanDirection::forward, 1, n, n},
        {30, ScanDirection::forward, 30, n, n - 29},
        {b, ScanDirection::forward, b, n, n - b + 1},
        {0, ScanDirection::forward, 1, n, n},
        {n + 1, ScanDirection::forward, 0, 0, 0},
        {n, ScanDirection::backward, n, 1, n},
        {b + 1, ScanDirection::backward, b + 1, 1, b + 1},
        {25, ScanDirection::backward, 25, 1, 25},
        {2000, ScanDirection::backward, n, 1, n},
        {0, ScanDirection::backward, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start);
        std::vector<uint16_t> seen;
        const ScanResult r = header_scan(1, c.start, c.direction, [&](uint16_t m, const MsgHeader& h, TextProbe&) {
            EXPECT_EQ(std::string(h.subject.data()), "msg " + std::to_string(m));
            seen.push_back(m);
            return false;
        });
        EXPECT_EQ(r.outcome, ScanOutcome::not_found);
        ASSERT_EQ(seen.size(), c.count);
        // front and back are undefined on an empty vector, so the cases without visits stop at the
        // count.
        if (c.count) {
            EXPECT_EQ(seen.front(), c.first_seen);
            EXPECT_EQ(seen.back(), c.last_seen);
            for (size_t i = 1; i < seen.size(); ++i)
                EXPECT_EQ(seen[i], c.direction == ScanDirection::forward ? seen[i - 1] + 1 : seen[i - 1] - 1);
        }
    }
}

TEST_F(HeaderScan, FindsAMessageAndItsHeader)
{
    make_area(50);
    const ScanResult r = header_scan(1, 2, ScanDirection::forward, [](uint16_t, const MsgHeader& h, TextProbe&) {
        return std::string(h.subject.data()) == "msg 49";
    });
    EXPECT_EQ(r.outcome, ScanOutcome::found);
    EXPECT_EQ(r.msg, 49);
    EXPECT_STREQ(r.header.subject.data(), "msg 49");
}

TEST_F(HeaderScan, TheTextProbeSeesTheFirst512Bytes)
{
    // LINK-A takes bytes 500 to 505, inside the 512 that a probe reads, and LINK-B starts at 606,
    // outside them.
    std::string long_text = std::string(500, '.') + "LINK-A" + std::string(100, '.') + "LINK-B\r";
    store({"short LINK-B\r", long_text, "x\r"});
    // Message 3 has no text.
    std::string d = kdata();
    MsgHeader third = decode(d, 2);
    // The text "x\r" stays in the text file, so an empty probe can only come from the length in
    // the header.
    third.text_length = 0;
    dir.write("KDATA.001", d.substr(0, 380) + encode(third));

    std::vector<std::string> probes;
    // Each call adds to probes, so index 0 below belongs to the first search until the vector is
    // cleared.
    auto find = [&](const std::string& link) {
        return header_scan(1, 1, ScanDirection::forward, [&](uint16_t, const MsgHeader& h, TextProbe& probe) {
            std::string text;
            EXPECT_TRUE(probe.read(h, text));
            EXPECT_LE(text.size(), 512u);
            probes.push_back(text);
            return text.find(link) != std::string::npos;
        });
    };
    ScanResult r = find("LINK-A");
    EXPECT_EQ(r.msg, 2);
    // The header's length is 15, for 13 bytes of text, the NUL and one more. Going by the length
    // alone would take in the first byte of message 2.
    EXPECT_EQ(probes[0], "short LINK-B\r") << "a probe ends at the text's NUL";
    r = find("LINK-B");
    EXPECT_EQ(r.msg, 1);
    probes.clear();
    // Starts at 2 because message 1 holds LINK-B within reach and would end the scan at once.
    r = header_scan(1, 2, ScanDirection::forward, [&](uint16_t, const MsgHeader& h, TextProbe& probe) {
        std::string text;
        EXPECT_TRUE(probe.read(h, text));
        probes.push_back(text);
        return text.find("LINK-B") != std::string::npos;
    });
    EXPECT_EQ(r.outcome, ScanOutcome::not_found) << "LINK-B of message 2 lies past 512 bytes";
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[1], "");
}

TEST_F(HeaderScan, OpenFailuresAreReported)
{
    auto none = [](uint16_t, const MsgHeader&, TextProbe&) { return false; };
    CaptureStderr();
    // The directory is still empty here: a missing file gets its own message, unlike the file held
    // by another below.
    EXPECT_EQ(header_scan(1, 1, ScanDirection::forward, none).outcome, ScanOutcome::failed);
    EXPECT_EQ(GetCapturedStderr(), " ERROR!  Can't open datafile \n");

    make_area(3);
    File holder;
    ASSERT_EQ(holder.open(dir.file("KDATA.001"), FileAccess::read, FileShare::deny_read_write), 0);
    const uint64_t start = clock_now_ms();
    CaptureStderr();
    EXPECT_EQ(header_scan(1, 1, ScanDirection::forward, none).outcome, ScanOutcome::failed);
    EXPECT_EQ(GetCapturedStderr(), " Awaiting access \n Awaiting access \n ERROR!  Can't get access \n");
    // Both waits together come to 2750 ms on the virtual clock before the scan gives up.
    EXPECT_EQ(clock_now_ms() - start, 2000u + 750);
}

TEST_F(HeaderScan, AProbeWithoutTextFileEndsTheScan)
{
    make_area(3);
    std::remove(dir.file("KTEXT.001").c_str());
    int calls = 0;
    CaptureStderr();
    const ScanResult r = header_scan(1, 1, ScanDirection::forward, [&](uint16_t, const MsgHeader& h, TextProbe& probe) {
        ++calls;
        std::string text;
        EXPECT_FALSE(probe.read(h, text));
        // False normally asks for the next message. After a failed probe the scan must stop all
        // the same, with one call, one box and the outcome failed, so that an unreadable text is
        // not taken for one that did not match.
        return false;
    }, " Link Scanning ");
    EXPECT_EQ(GetCapturedStderr(), " ERROR!  Can't open textfile \n");
    EXPECT_EQ(r.outcome, ScanOutcome::failed);
    EXPECT_EQ(calls, 1);
}

TEST_F(HeaderScan, ATornLastRecordIsNotScanned)
{
    make_area(2);
    // The file is now 480 bytes, which holds two whole records of 190; the 100 left over must not
    // become a third message.
    dir.write("KDATA.001", kdata() + std::string(100, 'z'));
    int calls = 0;
    header_scan(1, 1, ScanDirection::forward, [&](uint16_t, const MsgHeader&, TextProbe&) {
        ++calls;
        return false;
    });
    EXPECT_EQ(calls, 2);
}

}  // namespace
