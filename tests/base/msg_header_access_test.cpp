/*
 * Reads, writes, updates, appends and deletes message headers in KDATA.001, where message n is the
 * 190-byte record at (n - 1) * 190. The calls take no message number: they work on current_msg and
 * msg_count and move the record through current_header or, on request, aux_header, so the tests
 * set these globals first. Other users of the file are played by a second File object, by a child
 * process or by rewriting the file between two calls. Failures are checked by the boxes on
 * standard error, the time passed and the unchanged bytes.
 */
#include "base/base_open.h"
#include "base/msg_access.h"
#include "base/range_lock.h"
#include "base_fixture.h"

#include <algorithm>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

class MsgHeaderAccess : public BaseFixture {};

TEST_F(MsgHeaderAccess, ReadHeaderTurnsMessageZeroIntoOneAndFillsTheChosenBuffer)
{
    store({"one\r", "two\r", "three\r", "four\r", "five\r"});
    current_msg = 0;
    ASSERT_EQ(msg_read_header(), 0);
    EXPECT_EQ(current_msg, 1);
    EXPECT_STREQ(current_header.subject.data(), "msg 1");

    // With true the record goes to aux_header, and current_header still holds message 1.
    current_msg = 4;
    ASSERT_EQ(msg_read_header(true), 0);
    EXPECT_STREQ(aux_header.subject.data(), "msg 4");
    EXPECT_STREQ(current_header.subject.data(), "msg 1");

    // A number beyond the five messages falls back to message 1, just as 0 does.
    current_msg = 9;
    ASSERT_EQ(msg_read_header(), 0);
    EXPECT_EQ(current_msg, 1);
}

TEST_F(MsgHeaderAccess, ReadHeaderWithNoMessagesDoesNothing)
{
    // An empty header file counts as no messages: the call fails without a box and leaves
    // current_msg alone.
    dir.write("KDATA.001", "");
    current_msg = 1;
    CaptureStderr();
    EXPECT_EQ(msg_read_header(), -1);
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(current_msg, 1);
}

TEST_F(MsgHeaderAccess, ExclusiveHolderGivesTenInfoBoxesASecondApartThenTheError)
{
    store({"one\r"});
    current_msg = 1;
    // A known subject, to show at the end that the failed read did not touch current_header.
    current_header = make_header("Old", "old", 0, 0);
    // Another process holds the file open exclusively until told to let go.
    int ready[2], done[2];
    // The child reports through ready that it has the file open, and done tells it to let go.
    // Without the first the read could run before the file is held.
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        File f;
        const char ok = f.open(dir.file("KDATA.001"), FileAccess::read_write, FileShare::deny_read_write) == 0;
        (void)!write(ready[1], &ok, 1);
        // Blocks until the parent writes to done, which keeps the file open during the whole read
        // attempt.
        char c;
        (void)!read(done[0], &c, 1);
        // Leaves at once, without running the rest of the test or the parent's exit handlers in
        // the child.
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_TRUE(ok);

    const uint64_t start = clock_now_ms();
    CaptureStderr();
    EXPECT_EQ(msg_read_header(), -1);
    const auto lines = lines_of(GetCapturedStderr());
    (void)!write(done[1], "x", 1);
    // Waits for the child to end, so that it no longer holds the file when the test is over.
    waitpid(holder, nullptr, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        close(fd);
    // Ten waits of 1000 ms and a further 750 give 10750.
    EXPECT_EQ(clock_now_ms() - start, 10u * 1000 + 750);
    ASSERT_EQ(lines.size(), 11u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(lines[i], " Hold on : Awaiting access ");
    EXPECT_EQ(lines[10], " ERROR! Access temporarily denied.");
    EXPECT_STREQ(current_header.subject.data(), "old");
}

TEST_F(MsgHeaderAccess, ReadHeaderErrors)
{
    // No header file at all.
    msg_count = 1;
    // A count of 1 lets message 1 pass as in range, so the call gets as far as opening the missing
    // file.
    current_msg = 1;
    CaptureStderr();
    EXPECT_EQ(msg_read_header(), -1);
    EXPECT_EQ(GetCapturedStderr(), " ERROR! Can't open msg datafile\n");

    // A header file shorter than the count says (or with a torn last record): the record
    // that is not wholly there is never read.
    dir.write("KDATA.001", encode(make_header("A", "first", 0, 0)) + std::string(100, 'x'));
    msg_count = 2;
    current_msg = 2;
    CaptureStderr();
    EXPECT_EQ(msg_read_header(), -1);
    EXPECT_EQ(GetCapturedStderr(), " ERROR!  SEEK ERROR \n");
    EXPECT_STREQ(current_header.subject.data(), "");
}

TEST_F(MsgHeaderAccess, WriteHeaderRewritesOnlyItsRecord)
{
    store({"one\r", "two\r", "three\r"});
    const std::string before = kdata();
    current_msg = 2;
    ASSERT_EQ(msg_read_header(), 0);
    current_header.attr |= attr_read;
    ASSERT_EQ(msg_write_header(), 0);
    const std::string after = kdata();
    ASSERT_EQ(after.size(), before.size());
    // Record 2 covers bytes 190 to 379; what lies before and behind must be the same as before.
    EXPECT_EQ(after.substr(0, 190), before.substr(0, 190));
    EXPECT_EQ(after.substr(380), before.substr(380));
    // The second argument of decode counts from 0, so 1 is message 2.
    EXPECT_EQ(decode(after, 1).attr, attr_read);
}

TEST_F(MsgHeaderAccess, WriteHeaderRefusals)
{
    store({"one\r", "two\r"});
    const std::string before = kdata();

    // Out of range: nothing at all.
    for (uint16_t m : {0, 3}) {
        current_msg = m;
        CaptureStderr();
        EXPECT_EQ(msg_write_header(), -1);
        EXPECT_EQ(GetCapturedStderr(), "");
    }

    // A count that is stale (the file lost records): no write beyond the end.
    dir.write("KDATA.001", before.substr(0, 190));
    current_msg = 2;
    CaptureStderr();
    EXPECT_EQ(msg_write_header(), -1);
    EXPECT_EQ(GetCapturedStderr(), " ERROR!  Seek error! \n");
    // Still one record: the refused write did not make the file longer.
    EXPECT_EQ(kdata().size(), 190u);
}

TEST_F(MsgHeaderAccess, WriteHeaderWaitsOutSharingThenGivesUp)
{
    store({"one\r"});
    const std::string before = kdata();
    current_msg = 1;
    current_header = make_header("New", "new", 0, 0);
    File holder;
    // Sharing that denies writing turns away the open itself, unlike the record lock in the next
    // test.
    ASSERT_EQ(holder.open(dir.file("KDATA.001"), FileAccess::read, FileShare::deny_write), 0);
    const uint64_t start = clock_now_ms();
    CaptureStderr();
    EXPECT_EQ(msg_write_header(), -1);
    const auto lines = lines_of(GetCapturedStderr());
    // Nine waits of a second here, not ten as in the read, and 750 ms more: 9750, with nine info
    // boxes and one error.
    EXPECT_EQ(clock_now_ms() - start, 9u * 1000 + 750);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " Awaiting access... "), 9);
    EXPECT_EQ(lines[9], " ERROR!  Got tired of waiting... ");
    EXPECT_EQ(kdata(), before);
}

TEST_F(MsgHeaderAccess, WriteHeaderOfALockedRecordWritesNothing)
{
    store({"one\r", "two\r"});
    const std::string before = kdata();
    File other;
    ASSERT_EQ(other.open(dir.file("KDATA.001"), FileAccess::read_write, FileShare::deny_none), 0);
    // Locks bytes 190 to 379, which is record 2. With deny_none the open succeeds, so the refusal
    // comes from the lock.
    ASSERT_EQ(other.lock(190, 190), 0);
    current_msg = 2;
    current_header = make_header("New", "new", 0, 0);
    const uint64_t start = clock_now_ms();
    CaptureStderr();
    EXPECT_EQ(msg_write_header(), -1);
    // Waiting for a lock shows no info boxes, only the final error, though it takes the same 9750
    // ms.
    EXPECT_EQ(GetCapturedStderr(), " ERROR!  Got tired of waiting... \n");
    EXPECT_EQ(clock_now_ms() - start, 9u * 1000 + 750);
    EXPECT_EQ(kdata(), before);

    // The record beside it is not locked.
    current_msg = 1;
    EXPECT_EQ(msg_write_header(), 0);
}

TEST_F(MsgHeaderAccess, UpdateChangesOnlyItsFieldsOfTheRecordAsItStandsNow)
{
    store({"one\r", "two\r"});
    current_msg = 2;
    ASSERT_EQ(msg_read_header(), 0);
    // Meanwhile another program marks the record Sent and Deleted.
    MsgHeader other = decode(kdata(), 1);
    other.attr |= attr_sent;
    other.attr2 |= attr2_deleted;
    // Changes the file behind the back of current_header, which still has neither mark.
    dir.write("KDATA.001", kdata().substr(0, 190) + encode(other));

    // The change is applied to the record as read anew from the file. Writing current_header back
    // instead would wipe out Sent and Deleted.
    ASSERT_EQ(msg_update_header([](MsgHeader& h) { h.attr2 |= attr2_tagged; }), 0);
    const MsgHeader stored = decode(kdata(), 1);
    EXPECT_EQ(stored.attr, attr_sent);
    EXPECT_EQ(stored.attr2, attr2_deleted | attr2_tagged);
    EXPECT_EQ(current_header.attr2, stored.attr2) << "the copy in memory is refreshed";

    // A locked record: the failure box, nothing written, the copy in memory as it was.
    File holder;
    ASSERT_EQ(holder.open(dir.file("KDATA.001"), FileAccess::read_write, FileShare::deny_none), 0);
    ASSERT_EQ(holder.lock(190, 190), 0);
    const std::string before = kdata();
    CaptureStderr();
    EXPECT_EQ(msg_update_header([](MsgHeader& h) { h.attr |= attr_read; }), -1);
    EXPECT_EQ(GetCapturedStderr(), " ERROR!  Got tired of waiting... \n");
    EXPECT_EQ(kdata(), before);
    // The Read mark set by the change function must not show in memory when it could not be
    // stored.
    EXPECT_EQ(current_header.attr, attr_sent);

    // Treated by the text read keeps them too.
    holder.close();
    current_msg = 1;
    ASSERT_EQ(msg_read_header(), 0);
    MsgHeader first = decode(kdata(), 0);
    first.attr |= attr_sent;
    // Marked Sent after the header was read, so only a fresh look at the record can keep the mark.
    dir.write("KDATA.001", encode(first) + kdata().substr(190));
    ASSERT_TRUE(msg_read_text());
    EXPECT_EQ(decode(kdata(), 0).attr, attr_sent);
    EXPECT_EQ(decode(kdata(), 0).attr2, attr2_treated);
}

TEST_F(MsgHeaderAccess, AppendHeaderGoesToTheRealEndAndBecomesCurrent)
{
    store({"one\r"});
    // Another writer appended a record since msg_count was taken.
    dir.write("KDATA.001", kdata() + encode(make_header("Other", "other", 0, 0)));
    current_header = make_header("Me", "mine", 7, 9);
    // Set to other values than 0, so that the reset done by the append can be seen.
    current_header.times_read = 5;
    current_header.reply_to = 3;
    ASSERT_EQ(msg_append_header(), 0);
    // The file already holds two records although msg_count says one, so the new message is number
    // 3.
    EXPECT_EQ(current_msg, 3);
    EXPECT_EQ(msg_count, 3);
    const std::string d = kdata();
    // Three records of 190 bytes.
    ASSERT_EQ(d.size(), 570u);
    EXPECT_STREQ(decode(d, 1).subject.data(), "other");
    const MsgHeader mine = decode(d, 2);
    EXPECT_STREQ(mine.subject.data(), "mine");
    EXPECT_EQ(mine.times_read, 0);
    EXPECT_EQ(mine.reply_to, 0);
    EXPECT_GE(mine.written_year, 35);
    EXPECT_GE(mine.written_month, 1);
    EXPECT_GE(mine.written_day, 1);
}

TEST_F(MsgHeaderAccess, DeletionSetsTheAttributeOnly)
{
    store({"one\r", "two\r"});
    const std::string text_before = ktext();
    current_msg = 2;
    ASSERT_EQ(msg_read_header(), 0);
    ASSERT_EQ(msg_delete(), 0);
    // Still two records: a deleted message keeps its place, and its text stays too.
    EXPECT_EQ(kdata().size(), 380u);
    EXPECT_EQ(decode(kdata(), 1).attr2, attr2_deleted);
    EXPECT_EQ(ktext(), text_before);

    // A deletion that cannot be stored is not shown as done.
    current_msg = 1;
    ASSERT_EQ(msg_read_header(), 0);
    File holder;
    ASSERT_EQ(holder.open(dir.file("KDATA.001"), FileAccess::read, FileShare::deny_read_write), 0);
    CaptureStderr();
    EXPECT_EQ(msg_delete(), -1);
    // The boxes do not matter here, but the capture has to be ended before another can start.
    GetCapturedStderr();
    // The mark must be missing in memory as well, or the message would look deleted while the file
    // says otherwise.
    EXPECT_EQ(current_header.attr2 & attr2_deleted, 0);
}

}  // namespace
