/*
 * Holds the reading of texts during a search to the results of plain reads. ScanText, kept across
 * messages, must give the same texts, error output and write-backs to both base files as
 * msg_read_text, forward, backward or out of order. TextReadAhead must answer as a direct read of
 * the file does, with drop() called once bytes inside its window have changed. The last tests
 * cover failing opens and how long the text file is held: header_scan has it let go at the end of
 * a block, and release() does so on request.
 */
#include "base/header_scan.h"
#include "base/msg_access.h"
#include "base/scan_text.h"
#include "base/text_buffer_alloc.h"
#include "base/text_read_ahead.h"
#include "base_fixture.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// A missing file gives an empty string without a failure, so the caller has to check.
std::string vector_file(const std::string& name)
{
    std::ifstream in(std::string(PM_VECTORS_DIR) + "/lzhuf/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ScanTextRead : public BaseFixture {
protected:
    void TearDown() override
    {
        // The limit is a global that a test lowers; left low, it would cut the texts of later
        // tests.
        text_alloc_limit = std::numeric_limits<size_t>::max();
        BaseFixture::TearDown();
    }

    // Appends a message whose header claims length bytes at the end of the text file.
    void add(const std::string& stored, uint16_t length, uint16_t attr2 = 0)
    {
        // The offset is the size of text_ before the text is added, so the header has to be made
        // first. length is stored as claimed and need not match the bytes.
        MsgHeader h = make_header("A", "s", static_cast<uint32_t>(text_.size()), length);
        h.attr2 = attr2;
        text_ += stored;
        data_ += encode(h);
    }
    void write_base()
    {
        dir.write("KTEXT.001", text_);
        dir.write("KDATA.001", data_);
        msg_count = static_cast<uint16_t>(data_.size() / msg_header_size);
    }

    // What one pass leaves behind: a text per message read (nullopt where the read failed), the
    // header lengths, the error output and both files.
    struct Pass {
        std::vector<std::optional<std::string>> texts;
        std::vector<uint16_t> lengths;
        std::string boxes, ktext, kdata;
    };
    // Reads the messages in the order given (every one in turn when none is), as the
    // search does, with read.
    Pass read_all(const std::function<std::optional<std::string>()>& read, std::vector<uint16_t> order = {})
    {
        // Reads write back to the files, so each pass starts by restoring them from text_ and
        // data_.
        write_base();
        if (order.empty())
            for (uint16_t m = 1; m <= msg_count; ++m)
                order.push_back(m);
        Pass pass;
        CaptureStderr();
        for (const uint16_t m : order) {
            current_msg = m;
            EXPECT_EQ(msg_read_header(), 0);
            pass.texts.push_back(read());
            // Taken after the read, which can change the length in current_header.
            pass.lengths.push_back(current_header.text_length);
        }
        pass.boxes = GetCapturedStderr();
        pass.ktext = ktext();
        pass.kdata = kdata();
        return pass;
    }

    std::string text_, data_;
};

TEST_F(ScanTextRead, GivesWhatMsgReadTextGivesWriteBackIncluded)
{
    const std::string packed = vector_file("kludges5000.packed");
    ASSERT_FALSE(packed.empty());
    add(std::string(3000, 'q') + "\r" + '\0', 3003);          // the bytes + 2 form: written back
    // Five bytes and a length of 7. The newline and the \x8d are dropped, which leaves AB and the
    // CR, as checked at the end.
    add(std::string("A\nB\x8d\r") + '\0', 7);                  // normalised and written back
    add(std::string("Left\nalone\r") + '\0', 12, attr2_treated);
    add(packed + '\0', static_cast<uint16_t>(packed.size() + 1), attr2_packed);
    // The length stops after "No NUL", well before the 18 stored bytes end.
    add(std::string("No NUL here at all"), 6);                  // ends inside its length
    add(std::string(29999, 'a') + "\r" + '\0', 30002);          // cut to fit the memory allowed
    add("", 0);                                                  // no text
    // Has to stay last: a text added after it would supply the bytes that are meant to be lacking.
    add(std::string("Trunc"), 100);                              // the file ends first
    text_alloc_limit = 20000;

    const Pass one_by_one = read_all([] { return msg_read_text(); });
    ScanText texts;
    const auto scan_read = [&]() -> std::optional<std::string> {
        const std::string* t = texts.read();
        return t ? std::optional<std::string>(*t) : std::nullopt;
    };
    const Pass scanned = read_all(scan_read);
    // Backward, as a reverse search reads them, and out of order, with the window of
    // the forward pass forgotten first.
    for (const std::vector<uint16_t>& order : {std::vector<uint16_t>{8, 7, 6, 5, 4, 3, 2, 1},
                                               std::vector<uint16_t>{3, 1, 8, 2, 6, 4, 5, 7}}) {
        SCOPED_TRACE(testing::PrintToString(order));
        // read_all is about to rewrite the files, so no open file or window of the earlier pass
        // may remain.
        texts.release();
        const Pass expected = read_all([] { return msg_read_text(); }, order);
        texts.release();
        const Pass got = read_all(scan_read, order);
        EXPECT_EQ(got.texts, expected.texts);
        EXPECT_EQ(got.lengths, expected.lengths);
        EXPECT_EQ(got.boxes, expected.boxes);
        // EXPECT_TRUE keeps a mismatch from printing the whole file, over 33,000 bytes.
        EXPECT_TRUE(got.ktext == expected.ktext);
        EXPECT_EQ(got.kdata, expected.kdata);
    }
    ASSERT_EQ(scanned.texts.size(), one_by_one.texts.size());
    for (size_t i = 0; i < scanned.texts.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(scanned.texts[i], one_by_one.texts[i]);
        EXPECT_EQ(scanned.lengths[i], one_by_one.lengths[i]);
    }
    EXPECT_EQ(scanned.boxes, one_by_one.boxes);
    EXPECT_TRUE(scanned.ktext == one_by_one.ktext) << "the same texts written back";
    EXPECT_EQ(scanned.kdata, one_by_one.kdata) << "the same headers marked Treated";
    // The write-backs happened at all: the normalised text stands in place, Treated.
    EXPECT_NE(scanned.ktext.find(std::string("AB\r\0", 4)), std::string::npos);
    // decode counts from 0, so index 1 is message 2; likewise texts[3] below is message 4, the
    // packed one.
    EXPECT_TRUE(decode(scanned.kdata, 1).attr2 & attr2_treated);
    EXPECT_EQ(*scanned.texts[3], vector_file("kludges5000.txt")) << "packed texts come unpacked";
}

TEST(TextReadAhead, GivesWhatADirectReadGives)
{
    TempDir dir;
    std::string bytes;
    std::vector<std::pair<int64_t, size_t>> texts;  // offset and length of each text
    for (int i = 0; i < 300; ++i) {
        const size_t length = 100 + (i * 7919) % 1500;
        texts.emplace_back(static_cast<int64_t>(bytes.size()), length);
        // The letters shift by one from text to text, so bytes taken from a neighbouring text show
        // up.
        for (size_t k = 0; k < length; ++k)
            bytes += static_cast<char>('a' + (i + k) % 26);
        bytes += '\0';
    }
    const std::string name = dir.write("KTEXT.001", bytes);
    File f;
    ASSERT_EQ(f.open(name, FileAccess::read, FileShare::deny_none), 0);
    const auto check = [&](TextReadAhead& ahead, size_t i, size_t extra) {
        const auto [offset, length] = texts[i];
        // Both buffers start with the same filler, so the comparison also covers the bytes a short
        // read leaves untouched.
        std::string got(length + extra, '\x7f'), want(length + extra, '\x7f');
        EXPECT_EQ(ahead.read_at(f, got.data(), got.size(), offset), f.read_at(want.data(), want.size(), offset))
            << "text " << i;
        EXPECT_TRUE(got == want) << "text " << i;
    };
    TextReadAhead forward, backward, scattered;
    // An extra of 1 takes in the NUL and 2 the first byte of the next text. For the last text, i =
    // 299, the extra is 2 and the read runs one byte past the end of the file.
    for (size_t i = 0; i < texts.size(); ++i)
        check(forward, i, i % 3);  // the length can take in the NUL and more
    for (size_t i = texts.size(); i-- > 0;)
        check(backward, i, 0);
    // 97 and 300 share no factor, so each text is read once, in the order 0, 97, 194, 291, 88 and
    // so on.
    for (size_t i = 0; i < texts.size(); ++i)
        check(scattered, (i * 97) % texts.size(), 0);
    // Past the end of the file, and right at it.
    TextReadAhead ahead;
    std::string tail(5000, '\x7f');
    const int64_t last = texts.back().first;
    check(ahead, texts.size() - 2, 0);
    // The last text has 881 bytes, so 882 of the 5000 asked for come back, NUL included. Starting
    // beyond the end gives 0, not an error.
    EXPECT_EQ(ahead.read_at(f, tail.data(), tail.size(), last), static_cast<int64_t>(bytes.size()) - last);
    EXPECT_EQ(ahead.read_at(f, tail.data(), 10, static_cast<int64_t>(bytes.size()) + 100), 0);
}

TEST(TextReadAhead, ATextWrittenSinceTheWindowIsReadAfterADropOrPastTheEndOfTheFile)
{
    TempDir dir;
    const std::string name = dir.write("KTEXT.001", std::string("first\0second\0", 13));
    File f;
    ASSERT_EQ(f.open(name, FileAccess::read, FileShare::deny_none), 0);
    TextReadAhead ahead;
    char buffer[16] = {};
    ASSERT_EQ(ahead.read_at(f, buffer, 5, 0), 5);
    ASSERT_EQ(ahead.read_at(f, buffer, 6, 6), 6);  // the window holds the rest of the file now
    File writer;
    ASSERT_EQ(writer.open(name, FileAccess::read_write, FileShare::deny_none), 0);
    ASSERT_EQ(writer.seek(0, SEEK_END), 13);
    ASSERT_EQ(writer.write("third\0", 6), 6);
    EXPECT_EQ(ahead.read_at(f, buffer, 5, 13), 5) << "an appended text lies past the window";
    EXPECT_EQ(std::string(buffer, 5), "third");
    ASSERT_EQ(writer.seek(6, SEEK_SET), 6);
    // Same length and place as the old text, so nothing but the window's stale bytes could give
    // the change away; hence the drop before reading again.
    ASSERT_EQ(writer.write("SECOND", 6), 6);
    ahead.drop();
    ASSERT_EQ(ahead.read_at(f, buffer, 5, 0), 5);
    ASSERT_EQ(ahead.read_at(f, buffer, 6, 6), 6);
    EXPECT_EQ(std::string(buffer, 6), "SECOND");
}

TEST_F(ScanTextRead, OpenFailuresAreReportedAsByTheReadOfOneText)
{
    add(std::string("Hi\r") + '\0', 4, attr2_treated);
    write_base();
    current_msg = 1;
    ASSERT_EQ(msg_read_header(), 0);
    ScanText texts;
    {
        // The block ends the exclusive hold, so that the read after it can succeed.
        File holder;
        ASSERT_EQ(holder.open(dir.file("KTEXT.001"), FileAccess::read, FileShare::deny_read_write), 0);
        CaptureStderr();
        EXPECT_EQ(texts.read(), nullptr);
        const auto lines = lines_of(GetCapturedStderr());
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_EQ(lines[10], " ERROR!  Can't get access ");
    }
    ASSERT_NE(texts.read(), nullptr) << "the next read tries the file again";
    // Closes the file; one still open could be read on after its name is removed, and the open
    // would not be tried.
    texts.release();
    std::remove(dir.file("KTEXT.001").c_str());
    CaptureStderr();
    EXPECT_EQ(texts.read(), nullptr);
    EXPECT_EQ(GetCapturedStderr(), " ERROR!  Can't open textfile \n");
}

TEST_F(ScanTextRead, TheTextFileIsHeldForOneScanBlockAtATime)
{
    // Another program that wants the text file to itself is kept out while a block's
    // texts are read, and gets it between blocks.
    std::vector<std::string> texts_stored;
    // Fills one block and puts three messages in a second.
    for (unsigned i = 1; i <= scan_block_records + 3; ++i)
        texts_stored.push_back("Text " + std::to_string(i) + "\r");
    store(texts_stored);
    ScanText texts;
    std::vector<int> exclusive;  // what an exclusive open gets at each message, before its read
    const ScanResult r = header_scan(
        1, 1, ScanDirection::forward,
        [&](uint16_t msg, const MsgHeader& h, TextProbe&) {
            File other;
            exclusive.push_back(other.open(dir.file("KTEXT.001"), FileAccess::read_write, FileShare::deny_read_write));
            // Has to come before texts.read(), which would otherwise be shut out by this very
            // open.
            other.close();
            // texts.read() takes no arguments and works on the current message, so the scan's
            // record is made current first.
            current_msg = msg;
            current_header = h;
            const std::string* t = texts.read();
            EXPECT_TRUE(t && *t == "Text " + std::to_string(msg) + "\r");
            // No message ever matches, so the scan runs through both blocks and ends with
            // not_found.
            return false;
        },
        nullptr, &texts);
    EXPECT_EQ(r.outcome, ScanOutcome::not_found);
    ASSERT_EQ(exclusive.size(), scan_block_records + 3u);
    EXPECT_EQ(exclusive[0], 0) << "nothing is open before the first text";
    EXPECT_EQ(exclusive[1], EACCES);
    EXPECT_EQ(exclusive[scan_block_records - 1], EACCES);
    // Index scan_block_records is the first message of the second block, seen before its text is
    // read; that read opens the file again, hence EACCES at the next index.
    EXPECT_EQ(exclusive[scan_block_records], 0) << "let go at the end of the first block";
    EXPECT_EQ(exclusive[scan_block_records + 1], EACCES);
}

}  // namespace
