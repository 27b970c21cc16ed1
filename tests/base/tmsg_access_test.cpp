/*
 * Checks the functions that read, write and update one message by area and message number, working
 * on the caller's own header and text. store() lays down the messages of area 1, with headers in
 * KDATA.001 and texts in KTEXT.001. The tests then compare the return code, the caller's header
 * and text, and the bytes of both files. Area 2 has no files until a test writes them. A second
 * File kept open plays the competing program.
 */
#include "base/text_buffer_alloc.h"
#include "base/tmsg_access.h"
#include "base_fixture.h"

#include <limits>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

class TmsgAccess : public BaseFixture {
protected:
    void TearDown() override
    {
        // The limit is a global that ReadTextCodes lowers; resetting it here also covers a test
        // that an ASSERT ends early.
        text_alloc_limit = std::numeric_limits<size_t>::max();
        BaseFixture::TearDown();
    }
};

TEST_F(TmsgAccess, ReadHeaderCodes)
{
    store({"one\r", "two\r"});
    MsgHeader h;
    // Message 0 is read as message 1, whereas tmsg_write_header refuses it with 4.
    EXPECT_EQ(tmsg_read_header(1, 0, h), 0);
    EXPECT_STREQ(h.subject.data(), "msg 1");
    EXPECT_EQ(tmsg_read_header(1, 2, h), 0);
    EXPECT_STREQ(h.subject.data(), "msg 2");

    EXPECT_EQ(tmsg_read_header(1, 3, h), 12);
    EXPECT_STREQ(h.subject.data(), "") << "the buffer is zero-filled first";
    EXPECT_EQ(tmsg_read_header(2, 1, h), 2);
    dir.write("KDATA.002", "");
    EXPECT_EQ(tmsg_read_header(2, 1, h), 12) << "an empty header file has no message 1";

    File holder;
    ASSERT_EQ(holder.open(dir.file("KDATA.001"), FileAccess::read, FileShare::deny_read_write), 0);
    const uint64_t start = clock_now_ms();
    CaptureStderr();
    EXPECT_EQ(tmsg_read_header(1, 1, h), 1);
    EXPECT_EQ(GetCapturedStderr(), "") << "the background family shows nothing";
    // The refused open costs 10000 ms by clock_now_ms before code 1 comes back; a refused write
    // gives up after 9000.
    EXPECT_EQ(clock_now_ms() - start, 10000u);
}

TEST_F(TmsgAccess, WriteHeaderCodes)
{
    store({"one\r", "two\r"});
    const std::string before = kdata();
    MsgHeader h = make_header("Bg", "changed", 0, 0);
    EXPECT_EQ(tmsg_write_header(1, 0, h), 4);
    EXPECT_EQ(tmsg_write_header(1, 3, h), 4);
    EXPECT_EQ(kdata(), before) << "no record is written beyond the end";

    {
        // Another process holds a lock on the record: 5, and nothing is written.
        File other;
        ASSERT_EQ(other.open(dir.file("KDATA.001"), FileAccess::read_write, FileShare::deny_none), 0);
        // Headers are 190 bytes each, so message 2 occupies the range that starts at (2 - 1) * 190
        // = 190.
        ASSERT_EQ(other.lock(190, 190), 0);
        // The child is a different process from the lock holder, and its exit status carries the
        // return code back to the parent.
        pid_t pid = fork();
        if (pid == 0)
            _exit(tmsg_write_header(1, 2, h));
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), 5);
        EXPECT_EQ(kdata(), before);
    }
    {
        File holder;
        ASSERT_EQ(holder.open(dir.file("KDATA.001"), FileAccess::read, FileShare::deny_write), 0);
        const uint64_t start = clock_now_ms();
        EXPECT_EQ(tmsg_write_header(1, 2, h), 1);
        EXPECT_EQ(clock_now_ms() - start, 9000u);
    }
    EXPECT_EQ(tmsg_write_header(1, 2, h), 0);
    EXPECT_STREQ(decode(kdata(), 1).subject.data(), "changed");
    EXPECT_EQ(kdata().substr(0, 190), before.substr(0, 190));
}

TEST_F(TmsgAccess, UpdateAndTreatedKeepWhatOthersChanged)
{
    store({"A\nB\r"});
    MsgHeader h;
    // h is read before the file changes, so it is stale by then: writing it back whole would lose
    // attr_sent.
    ASSERT_EQ(tmsg_read_header(1, 1, h), 0);
    MsgHeader other = h;
    other.attr |= attr_sent;
    dir.write("KDATA.001", encode(other));
    std::string text;
    EXPECT_EQ(tmsg_read_text(1, 1, h, text, false), 0);
    EXPECT_EQ(decode(kdata(), 0).attr, attr_sent);
    EXPECT_EQ(decode(kdata(), 0).attr2, attr2_treated);
    EXPECT_EQ(h.attr, attr_sent) << "the caller's copy is refreshed";

    MsgHeader result;
    EXPECT_EQ(tmsg_update_header(1, 1, [](MsgHeader& r) { r.attr2 |= attr2_keep; }, &result), 0);
    EXPECT_EQ(result.attr2, attr2_treated | attr2_keep);
    EXPECT_EQ(result.text_length, decode(kdata(), 0).text_length);
    EXPECT_EQ(tmsg_update_header(1, 2, [](MsgHeader&) {}), 4);
}

TEST_F(TmsgAccess, ReadTextNormalisesEvenWithoutTheAreaAndWritesBack)
{
    store({"A\nB\r", "Next\r"});
    MsgHeader h;
    ASSERT_EQ(tmsg_read_header(1, 1, h), 0);
    std::string text;
    CaptureStderr();
    EXPECT_EQ(tmsg_read_text(1, 1, h, text, false), 0);
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(text, "AB\r");
    EXPECT_EQ(h.text_length, 4);
    // Dropping the LF leaves 3 characters and a NUL, hence length 4. The freed fifth byte becomes
    // NUL too, so Next still starts at offset 5. The length 11 is passed because the literal
    // contains NULs.
    EXPECT_EQ(ktext(), std::string("AB\r\0\0Next\r\0", 11));
    const MsgHeader stored = decode(kdata(), 0);
    EXPECT_EQ(stored.text_length, 4);
    EXPECT_EQ(stored.attr2, attr2_treated);
    // The current header of the user interface is not touched.
    EXPECT_STREQ(current_header.subject.data(), "");
}

TEST_F(TmsgAccess, ReadTextOfAnAnsiAreaIsLeftAsStored)
{
    store({"\x1b[1mA\nB\r"});
    MsgHeader h;
    ASSERT_EQ(tmsg_read_header(1, 1, h), 0);
    const std::string before = ktext() + kdata();
    std::string text;
    EXPECT_EQ(tmsg_read_text(1, 1, h, text, true), 0);
    EXPECT_EQ(text, "\x1b[1mA\nB\r");
    EXPECT_EQ(ktext() + kdata(), before);
}

TEST_F(TmsgAccess, ReadTextCodes)
{
    store({std::string(3000, 'q') + "\r"});
    MsgHeader h;
    ASSERT_EQ(tmsg_read_header(1, 1, h), 0);
    std::string text = "stale";

    MsgHeader none = h;
    none.text_length = 0;
    EXPECT_EQ(tmsg_read_text(1, 1, none, text, false), 8);
    EXPECT_EQ(text, "");

    EXPECT_EQ(tmsg_read_text(2, 1, h, text, false), 2);

    MsgHeader packed = h;
    packed.attr2 = attr2_packed;
    text_alloc_limit = 1000;
    EXPECT_EQ(tmsg_read_text(1, 1, packed, text, false), 3) << "a packed text is never cut";
    text_alloc_limit = 2500;
    EXPECT_EQ(tmsg_read_text(1, 1, h, text, false), 0);
    // Taking 256 off 3003 gives 2747, still above the limit of 2500; taking it off again gives
    // 2491, which is the size expected here.
    EXPECT_EQ(text.size(), 3003u - 2 * 256 - 1 + 1);
    EXPECT_EQ(h.text_length, 3003) << "a cut text is not written back";
    text_alloc_limit = std::numeric_limits<size_t>::max();

    // The header claims a packed text but the stored bytes are plain, so the read fails with 13
    // and the caller's length is zeroed.
    EXPECT_EQ(tmsg_read_text(1, 1, packed, text, false), 13);
    EXPECT_EQ(packed.text_length, 0);

    File holder;
    ASSERT_EQ(holder.open(dir.file("KTEXT.001"), FileAccess::read, FileShare::deny_read_write), 0);
    EXPECT_EQ(tmsg_read_text(1, 1, h, text, false), 1);
}

TEST_F(TmsgAccess, LengthAboveTheLimitIsReadAsTheLimit)
{
    // A corrupt text_length: the read stops at 65500 and at the text's NUL.
    std::string t = std::string("Short\r") + '\0' + std::string(70000, 'n');
    dir.write("KTEXT.001", t);
    dir.write("KDATA.001", encode(make_header("A", "s", 0, 65535)));
    MsgHeader h;
    ASSERT_EQ(tmsg_read_header(1, 1, h), 0);
    std::string text;
    EXPECT_EQ(tmsg_read_text(1, 1, h, text, false), 0);
    EXPECT_EQ(text, "Short\r");
    // Six characters and the NUL make 7, which replaces the 65535 claimed by the header; the file
    // itself must not shrink.
    EXPECT_EQ(h.text_length, 7);
    EXPECT_EQ(ktext().substr(0, 7), std::string("Short\r\0", 7));
    EXPECT_EQ(ktext().size(), t.size());
}

}  // namespace
