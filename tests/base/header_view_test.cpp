/*
 * Compares two ways of reading the same stored header: HeaderView, which takes fields from the raw
 * record, and the decoder, which fills a whole MsgHeader. The sample records are built so that a
 * wrong offset, byte order or sign gives a different value. They are read first through single
 * views, then through the views that header_scan hands to its filter, in both directions and
 * across a block boundary. A view is made from a pointer into the record, so the tests keep the
 * record's string alive while it is in use.
 */
#include "base/header_scan.h"
#include "base/header_view.h"
#include "base_fixture.h"

namespace {

// Every field read through the view against the same field of the decoded header.
template <size_t N>
void expect_text(const HeaderText<N>& view, const std::array<char, N>& decoded, const char* name)
{
    SCOPED_TRACE(name);
    // This compares only up to the first NUL; the loop below also covers the bytes after it.
    EXPECT_EQ(view.str(), std::string_view(decoded.data()));
    for (size_t i = 0; i < N; ++i)
        EXPECT_EQ(view[i], decoded[i]) << "byte " << i;
}

void expect_view_equals(const HeaderView& v, const MsgHeader& h)
{
    expect_text(v.from(), h.from, "from");
    expect_text(v.to(), h.to, "to");
    expect_text(v.subject(), h.subject, "subject");
    expect_text(v.date(), h.date, "date");
    EXPECT_EQ(v.reply_to(), h.reply_to);
    EXPECT_EQ(v.reply_next(), h.reply_next);
    EXPECT_EQ(v.orig_point(), h.orig_point);
    EXPECT_EQ(v.text_length(), h.text_length);
    EXPECT_EQ(v.text_offset(), h.text_offset);
    EXPECT_EQ(v.times_read(), h.times_read);
    EXPECT_EQ(v.dest_node(), h.dest_node);
    EXPECT_EQ(v.orig_node(), h.orig_node);
    EXPECT_EQ(v.cost(), h.cost);
    EXPECT_EQ(v.orig_net(), h.orig_net);
    EXPECT_EQ(v.dest_net(), h.dest_net);
    EXPECT_EQ(v.written_year(), h.written_year);
    EXPECT_EQ(v.written_month(), h.written_month);
    EXPECT_EQ(v.written_day(), h.written_day);
    EXPECT_EQ(v.reserved(), h.reserved);
    EXPECT_EQ(v.attr2(), h.attr2);
    EXPECT_EQ(v.dest_zone(), h.dest_zone);
    EXPECT_EQ(v.orig_zone(), h.orig_zone);
    EXPECT_EQ(v.attr(), h.attr);
    EXPECT_EQ(v.dest_point(), h.dest_point);
    // Comparing the encoded forms checks the whole header at once, so a field that was decoded
    // wrongly shows here even if its accessor is right.
    EXPECT_EQ(encode(v.header()), encode(h));
}

// Records whose every byte differs from its neighbours (so that a field read from the
// wrong offset or in the wrong byte order shows), with the top bits set (a cost below
// zero), filled to the last byte of every text field, empty, and as the program writes.
std::vector<std::string> sample_records()
{
    // The order of the samples counts: later tests take 0 as the ramp and 4 as the record with the
    // cost of -2.
    std::vector<std::string> records;
    std::string ramp(msg_header_size, '\0');
    // Gives 3, 10, 17 and so on, wrapping at 256; the second ramp runs down from 255 to 66.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<char>(i * 7 + 3);
    records.push_back(ramp);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<char>(0xff - i);
    records.push_back(ramp);
    records.push_back(std::string(msg_header_size, 'X'));
    records.push_back(std::string(msg_header_size, '\0'));
    // The four bytes of the offset and the two of the length all differ, so swapped bytes cannot
    // go unnoticed.
    MsgHeader h = make_header("John Smith", "Hello there", 0x12345678, 0xABCD);
    std::strcpy(h.to.data(), "Jane Doe");
    std::strcpy(h.date.data(), "05 Mar 24  12:34:56");
    h.cost = -2;
    h.attr = attr_private | attr_read;
    h.attr2 = attr2_deleted | attr2_tagged;
    records.push_back(encode(h));
    return records;
}

TEST(HeaderView, EveryFieldReadsAsTheDecodedHeader)
{
    for (const std::string& record : sample_records()) {
        SCOPED_TRACE(testing::Message() << "record starting " << int(static_cast<unsigned char>(record[0])));
        const MsgHeader h = decode(record, 0);
        HeaderView v(reinterpret_cast<const unsigned char*>(record.data()));
        expect_view_equals(v, h);
        // The view converts to a MsgHeader reference, and this must be the same object that
        // header() returns, not a second copy.
        const MsgHeader& as_header = v;
        EXPECT_EQ(&as_header, &v.header());  // decoded once
    }
}

TEST(HeaderView, MovedToAnotherRecordDecodesThatOne)
{
    const std::vector<std::string> records = sample_records();
    HeaderView v(reinterpret_cast<const unsigned char*>(records[0].data()));
    // Makes the view decode record 0 before it is moved. Without this call, the check after
    // point_at could not tell whether an old decoded header is thrown away.
    EXPECT_EQ(encode(v.header()), encode(decode(records[0], 0)));
    v.point_at(reinterpret_cast<const unsigned char*>(records[4].data()));
    // Record 4 was made by encode, so it must come back byte for byte; the ramp above is compared
    // with its own decoded form instead.
    EXPECT_EQ(encode(v.header()), records[4]);
    EXPECT_EQ(std::string(v.header().subject.data()), "Hello there");
}

class HeaderViewScan : public BaseFixture {};

TEST_F(HeaderViewScan, FiltersSeeTheRecordsOfTheFileBothWays)
{
    // More records than a block, so that views of two blocks are seen.
    const std::vector<std::string> samples = sample_records();
    std::string file;
    // The samples repeat in order, so message m holds sample (m - 1) % 5.
    for (unsigned i = 0; i < scan_block_records + 7; ++i)
        file += samples[i % samples.size()];
    dir.write("KDATA.001", file);
    dir.write("KTEXT.001", "");
    for (ScanDirection direction : {ScanDirection::forward, ScanDirection::backward}) {
        unsigned seen = 0;
        const uint16_t start = direction == ScanDirection::forward ? 1 : scan_block_records + 7;
        const ScanResult r = header_scan(1, start, direction, [&](uint16_t msg, const HeaderView& v, TextProbe&) {
            SCOPED_TRACE(testing::Message() << "message " << msg);
            // Messages count from 1 and records in the file from 0.
            expect_view_equals(v, decode(file, msg - 1u));
            ++seen;
            return false;
        });
        EXPECT_EQ(r.outcome, ScanOutcome::not_found);
        EXPECT_EQ(seen, scan_block_records + 7);
    }
    // The header of the message found is the whole decoded record.
    const ScanResult r = header_scan(1, 1, ScanDirection::forward, [](uint16_t msg, const HeaderView& v, TextProbe&) {
        // The first condition passes over matches in the first block, so that the header returned
        // comes from a later one.
        return msg > scan_block_records && v.cost() == -2;
    });
    ASSERT_EQ(r.outcome, ScanOutcome::found);
    // Sample 4 is the fifth message after the block boundary only while scan_block_records is a
    // multiple of 5; another block size needs a new number here.
    EXPECT_EQ(r.msg, scan_block_records + 5);
    EXPECT_EQ(encode(r.header), samples[4]);
}

}  // namespace
