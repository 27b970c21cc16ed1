/*
 * Appends messages to a pair of files, KTEXT.001 for the texts and KDATA.001 for the 190-byte
 * headers, through base_append_message in one call and through BaseWriter step by step. The tests
 * prepare the files, append, then read both back and compare the header fields with the bytes
 * really stored. Where a lock or an open is refused, they check which step is reported, the errno
 * value and, for locks, that both files are unchanged. Waiting is measured on the fixture's
 * virtual clock, so the expected times are exact.
 */
#include "base/base_append_message.h"
#include "base/base_writer.h"
#include "base_fixture.h"

#include <cerrno>
#include <thread>

namespace {

class BaseWriterTest : public BaseFixture {};

TEST_F(BaseWriterTest, CarbonCopiesShareOneText)
{
    // The explicit size 5 keeps the NUL that ends the old text; without it the literal would stop
    // at the CR and the new text would start at 4.
    dir.write("KTEXT.001", std::string("old\r\0", 5));
    MsgHeader headers[2] = {make_header("Me", "original", 0, 0), make_header("Me", "copy", 0, 0)};
    headers[0].times_read = 4;
    const AppendResult r = base_append_message(1, "Hello\r", headers, AppendRules{});
    ASSERT_EQ(r.failure, append_ok);
    EXPECT_EQ(r.first_number, 1);
    EXPECT_EQ(ktext(), std::string("old\r\0Hello\r\0", 12));
    const std::string d = kdata();
    ASSERT_EQ(d.size(), 380u);
    for (size_t i = 0; i < 2; ++i) {
        const MsgHeader h = decode(d, i);
        EXPECT_EQ(h.text_offset, 5u);
        // "Hello\r" is 6 bytes, and a saved message's length is its bytes + 2.
        EXPECT_EQ(h.text_length, 8);
        // The 4 set above must not reach the file: a new message starts unread.
        EXPECT_EQ(h.times_read, 0);
    }
    EXPECT_STREQ(decode(d, 1).subject.data(), "copy");
}

TEST_F(BaseWriterTest, ImportFormAndTheLengthLimit)
{
    MsgHeader h[1] = {make_header("Far", "away", 0, 0)};
    AppendRules import;
    import.hold_both = false;
    import.import_length = true;
    ASSERT_EQ(base_append_message(1, "Text\r", h, import).failure, append_ok);
    // The import form counts the 5 bytes alone, where the save form would give 7. The result is
    // read from h because the append fills in the caller's headers.
    EXPECT_EQ(h[0].text_length, 5);

    ASSERT_EQ(base_append_message(1, std::string(70000, 'x'), h, import).failure, append_ok);
    EXPECT_EQ(h[0].text_length, 65500);
    ASSERT_EQ(base_append_message(1, std::string(70000, 'x'), h, AppendRules{}).failure, append_ok);
    EXPECT_EQ(h[0].text_length, 65500);
    // Both forms stop at a length of 65500 but keep different amounts of text. The import stores
    // 65500 bytes and a NUL, 65501 in all; the save stores 65498 and a NUL, 65499, since its
    // length adds 2. The first 6 are "Text\r" and its NUL.
    EXPECT_EQ(ktext().size(), 6u + 65501 + 65499);
}

TEST_F(BaseWriterTest, ATornLastRecordIsOverwrittenNotShifted)
{
    // Two whole records take 380 bytes and the torn one 50 more. The new header must go to 380,
    // the last whole boundary, so that the file ends at 570 = 3 * 190; written at 430, it would be
    // out of step with the record grid.
    dir.write("KDATA.001", encode(make_header("A", "one", 0, 0)) + encode(make_header("B", "two", 0, 0)) +
                               std::string(50, '\x7f'));
    MsgHeader h[1] = {make_header("C", "three", 0, 0)};
    const AppendResult r = base_append_message(1, "Three\r", h, AppendRules{});
    ASSERT_EQ(r.failure, append_ok);
    EXPECT_EQ(r.first_number, 3);
    const std::string d = kdata();
    ASSERT_EQ(d.size(), 570u);
    EXPECT_STREQ(decode(d, 2).subject.data(), "three");
}

TEST_F(BaseWriterTest, ALockThatCannotBeHadWritesNothing)
{
    store({"one\r"});
    const std::string before = ktext() + kdata();
    for (bool hold_both : {true, false}) {
        SCOPED_TRACE(hold_both ? "save" : "import");
        File other;
        ASSERT_EQ(other.open(dir.file("KTEXT.001"), FileAccess::read_write, FileShare::deny_none), 0);
        ASSERT_EQ(other.lock(6, 65535), 0);
        AppendRules rules;
        rules.hold_both = hold_both;
        MsgHeader h[1] = {make_header("X", "x", 0, 0)};
        const uint64_t start = clock_now_ms();
        const AppendResult r = base_append_message(1, "New\r", h, rules);
        EXPECT_EQ(r.failure, append_text_lock);
        EXPECT_EQ(r.err, EACCES);
        // Both forms give up after the same 9 seconds under the default lock rule.
        EXPECT_EQ(clock_now_ms() - start, 9000u);
        EXPECT_EQ(ktext() + kdata(), before);
    }
    {
        File other;
        ASSERT_EQ(other.open(dir.file("KDATA.001"), FileAccess::read_write, FileShare::deny_none), 0);
        // One stored header ends at byte 190, so this range is where the second one would go. The
        // text file is free here, yet it must stay unchanged too: the header lock has to be
        // refused before text is written.
        ASSERT_EQ(other.lock(190, 190), 0);
        MsgHeader h[1] = {make_header("X", "x", 0, 0)};
        EXPECT_EQ(base_append_message(1, "New\r", h, AppendRules{}).failure, append_header_lock);
        EXPECT_EQ(ktext() + kdata(), before);
    }
}

TEST_F(BaseWriterTest, SharingViolationAtOpenIsWaitedOutByTheCallersRule)
{
    store({"one\r"});
    File holder;
    ASSERT_EQ(holder.open(dir.file("KDATA.001"), FileAccess::read, FileShare::deny_read_write), 0);
    AppendRules save;
    save.open = {120, 1000};
    int pauses = 0;
    save.before_open_pause = [&] { ++pauses; };
    MsgHeader h[1] = {make_header("X", "x", 0, 0)};
    const uint64_t start = clock_now_ms();
    const AppendResult r = base_append_message(1, "New\r", h, save);
    EXPECT_EQ(r.failure, append_header_open);
    EXPECT_EQ(r.err, EACCES);
    // The hook runs once for each pause: 120 pauses of 1000 ms make the 120000 ms checked below.
    EXPECT_EQ(pauses, 120);
    EXPECT_EQ(clock_now_ms() - start, 120000u);
}

TEST_F(BaseWriterTest, ImportAndSaveAppendingAtOnceKeepBothMessages)
{
    // A save holds both end locks while it writes its text in pieces; an import of the
    // same area meanwhile waits, then goes behind it.
    BaseWriter save;
    ASSERT_EQ(save.open_headers(1, {}), 0);
    ASSERT_EQ(save.lock_header_end({}), 0);
    ASSERT_EQ(save.open_texts(1, {}), 0);
    ASSERT_EQ(save.lock_text_end({}), 0);
    ASSERT_EQ(save.write_text("\x01MSGID: 1:2/3 1\r"), 0);

    AppendResult imported;
    // Started only after the save has both locks, so the import cannot get in first and the
    // message numbers below are certain. The main thread reads imported only after the join.
    std::thread import([&] {
        MsgHeader h[1] = {make_header("Tosser", "imported", 0, 0)};
        AppendRules rules;
        rules.hold_both = false;
        rules.import_length = true;
        rules.lock = {retry_forever, 10};
        imported = base_append_message(1, "Imported text\r", h, rules);
    });
    ASSERT_EQ(save.write_text("Saved text\r"), 0);
    // The two pieces are 16 and 11 bytes, so this is 27 + 2 = 29.
    const uint32_t save_length = save.text_bytes() + 2;
    ASSERT_EQ(save.end_text(true), 0);
    MsgHeader mine = make_header("Me", "saved", save.text_offset(), static_cast<uint16_t>(save_length));
    uint16_t number = 0;
    ASSERT_EQ(save.append_header(mine, number, {}), 0);
    // Must come before the join: the import retries forever, so locks still held here would keep
    // the join from returning.
    save.close();
    import.join();
    ASSERT_EQ(imported.failure, append_ok);

    EXPECT_EQ(number, 1);
    EXPECT_EQ(imported.first_number, 2);
    const std::string t = ktext();
    const std::string d = kdata();
    ASSERT_EQ(d.size(), 380u);
    const MsgHeader a = decode(d, 0), b = decode(d, 1);
    // Length 29 less 1 gives 28 bytes, the text with its NUL. For the import below, the length is
    // the bare 14, so 1 is added to take in the NUL.
    EXPECT_EQ(t.substr(a.text_offset, a.text_length - 1), std::string("\x01MSGID: 1:2/3 1\rSaved text\r\0", 28));
    EXPECT_EQ(t.substr(b.text_offset, b.text_length + 1), std::string("Imported text\r\0", 15));
    EXPECT_EQ(b.text_offset, a.text_offset + a.text_length - 1);
}

TEST_F(BaseWriterTest, AreasThatCannotTakeAnotherMessage)
{
    // 65535 records: a further message number would not fit in 16 bits.
    {
        File f;
        ASSERT_EQ(f.open(dir.file("KDATA.001"), FileAccess::read_write, FileShare::deny_none, file_create), 0);
        // Extending the file is enough, as the append needs only its size to find the next number,
        // which would be 65536.
        ASSERT_TRUE(f.truncate(int64_t{65535} * 190));
    }
    MsgHeader h[1] = {make_header("X", "x", 0, 0)};
    AppendResult r = base_append_message(1, "Text\r", h, AppendRules{});
    EXPECT_EQ(r.failure, append_write);
    EXPECT_EQ(r.err, EFBIG);
    EXPECT_EQ(kdata().size(), 65535u * 190);

    // A text file at the end of the 32-bit offsets.
    std::remove(dir.file("KDATA.001").c_str());
    {
        File f;
        ASSERT_EQ(f.open(dir.file("KTEXT.001"), FileAccess::read_write, FileShare::deny_none, file_create), 0);
        // Leaves 1000 bytes below the largest 32-bit offset. Even a 6-byte text is refused, and
        // the refusal is reported as a text lock failure with EFBIG, before a header is written.
        ASSERT_TRUE(f.truncate(int64_t{UINT32_MAX} - 1000));
    }
    r = base_append_message(1, "Text\r", h, AppendRules{});
    EXPECT_EQ(r.failure, append_text_lock);
    EXPECT_EQ(r.err, EFBIG);
    EXPECT_EQ(kdata().size(), 0u);
}

}  // namespace
