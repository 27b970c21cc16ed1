#include "base/header_scan.h"
#include "base/msg_access.h"
#include "base/scan_text.h"
#include "base/text_buffer_alloc.h"
#include "base_fixture.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

std::string vector_file(const std::string& name)
{
    std::ifstream in(std::string(PM_VECTORS_DIR) + "/lzhuf/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ScanTextRead : public BaseFixture {
protected:
    void TearDown() override
    {
        text_alloc_limit = std::numeric_limits<size_t>::max();
        BaseFixture::TearDown();
    }

    // Appends a message whose header claims length bytes at the end of the text file.
    void add(const std::string& stored, uint16_t length, uint16_t attr2 = 0)
    {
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

    struct Pass {
        std::vector<std::optional<std::string>> texts;
        std::vector<uint16_t> lengths;
        std::string boxes, ktext, kdata;
    };
    // Reads every message in turn, as the search does, with read.
    Pass read_all(const std::function<std::optional<std::string>()>& read)
    {
        write_base();
        Pass pass;
        CaptureStderr();
        for (uint16_t m = 1; m <= msg_count; ++m) {
            current_msg = m;
            EXPECT_EQ(msg_read_header(), 0);
            pass.texts.push_back(read());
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
    add(std::string("A\nB\x8d\r") + '\0', 7);                  // normalised and written back
    add(std::string("Left\nalone\r") + '\0', 12, attr2_treated);
    add(packed + '\0', static_cast<uint16_t>(packed.size() + 1), attr2_packed);
    add(std::string("No NUL here at all"), 6);                  // ends inside its length
    add(std::string(29999, 'a') + "\r" + '\0', 30002);          // cut to fit the memory allowed
    add("", 0);                                                  // no text
    add(std::string("Trunc"), 100);                              // the file ends first
    text_alloc_limit = 20000;

    const Pass one_by_one = read_all([] { return msg_read_text(); });
    ScanText texts;
    const Pass scanned = read_all([&]() -> std::optional<std::string> {
        const std::string* t = texts.read();
        return t ? std::optional<std::string>(*t) : std::nullopt;
    });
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
    EXPECT_TRUE(decode(scanned.kdata, 1).attr2 & attr2_treated);
    EXPECT_EQ(*scanned.texts[3], vector_file("kludges5000.txt")) << "packed texts come unpacked";
}

TEST_F(ScanTextRead, OpenFailuresAreReportedAsByTheReadOfOneText)
{
    add(std::string("Hi\r") + '\0', 4, attr2_treated);
    write_base();
    current_msg = 1;
    ASSERT_EQ(msg_read_header(), 0);
    ScanText texts;
    {
        File holder;
        ASSERT_EQ(holder.open(dir.file("KTEXT.001"), FileAccess::read, FileShare::deny_read_write), 0);
        CaptureStderr();
        EXPECT_EQ(texts.read(), nullptr);
        const auto lines = lines_of(GetCapturedStderr());
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_EQ(lines[10], " ERROR!  Can't get access ");
    }
    ASSERT_NE(texts.read(), nullptr) << "the next read tries the file again";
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
            other.close();
            current_msg = msg;
            current_header = h;
            const std::string* t = texts.read();
            EXPECT_TRUE(t && *t == "Text " + std::to_string(msg) + "\r");
            return false;
        },
        nullptr, &texts);
    EXPECT_EQ(r.outcome, ScanOutcome::not_found);
    ASSERT_EQ(exclusive.size(), scan_block_records + 3u);
    EXPECT_EQ(exclusive[0], 0) << "nothing is open before the first text";
    EXPECT_EQ(exclusive[1], EACCES);
    EXPECT_EQ(exclusive[scan_block_records - 1], EACCES);
    EXPECT_EQ(exclusive[scan_block_records], 0) << "let go at the end of the first block";
    EXPECT_EQ(exclusive[scan_block_records + 1], EACCES);
}

}  // namespace
