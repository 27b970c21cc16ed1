// Header writes of the reader beside other sessions: a flag change keeps what others
// changed in the record meanwhile, and a write that fails changes nothing else.
#include "search_fixture.h"

#include "platform/file.h"
#include "ui/key_codes.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

// Checks what the reader writes to a header record when another session works on the same file. A
// step changes or locks the record after the reader has loaded it, then queues a key that tags or
// deletes the message. The following step compares three views: the record on disk, current_header
// in memory, and the screen. The steps depend on this order, since a key takes effect only after
// the step that queued it has ended.
class HeaderWrite : public SearchTest {
protected:
    // Another session (or the board's tosser) changes record msg of area 1 on disk.
    void other_session(uint16_t msg, const std::function<void(MsgHeader&)>& change)
    {
        // Starts from the record as it is on disk, not from current_header, so the reader's own
        // copy stays out of date as it would with a real second session.
        MsgHeader h = on_disk(1, msg);
        change(h);
        unsigned char bytes[msg_header_size];
        msg_header_encode(h, bytes);
        File f;
        ASSERT_EQ(f.open(dir.file("KDATA.001"), FileAccess::read_write, FileShare::deny_none), 0);
        // Message numbers start at 1 and records have a fixed size, so message 2 begins one
        // msg_header_size into the file.
        ASSERT_EQ(f.seek((msg - 1) * msg_header_size, SEEK_SET), (msg - 1) * int64_t{msg_header_size});
        ASSERT_EQ(f.write(bytes, sizeof bytes), int64_t{msg_header_size});
    }
};

TEST_F(HeaderWrite, TagAndDeleteKeepTheFlagsOthersSet)
{
    store(1, {{"one\r"}, {"two\r"}});
    read_from(1, {[&] {
                      // Session A deletes the message and the mailer sends it meanwhile.
                      other_session(1, [](MsgHeader& h) {
                          h.attr2 |= attr2_deleted;
                          h.attr |= attr_sent;
                      });
                      // The reader's copy has neither new flag at this point. Writing that copy
                      // back whole would clear both, so the tag must be merged into the current
                      // record.
                      screen.keys({178});  // Alt-M
                  },
                  [&] {
                      const MsgHeader h = on_disk(1, 1);
                      EXPECT_TRUE(h.attr2 & attr2_tagged);
                      EXPECT_TRUE(h.attr2 & attr2_deleted) << "session A's deletion stays";
                      EXPECT_TRUE(h.attr & attr_sent);
                      EXPECT_EQ(screen.ch(3, 4), 'D') << "the refreshed header is shown";
                      screen.keys({key_right});
                  },
                  [&] {
                      // The same conflict the other way round: a foreign tag must survive a
                      // deletion made here.
                      other_session(2, [](MsgHeader& h) { h.attr2 |= attr2_tagged; });
                      screen.keys({4});  // Ctrl-D
                  },
                  [&] {
                      const MsgHeader h = on_disk(1, 2);
                      EXPECT_TRUE(h.attr2 & attr2_deleted);
                      EXPECT_TRUE(h.attr2 & attr2_tagged) << "the other session's tag stays";
                  }});
}

TEST_F(HeaderWrite, ATagKeepsTheAddressCorrectedOnScreen)
{
    TestMsg zoned{"\x01MSGID: 1:2/3.4 1a2b3c4d\rbody\r"};
    // The stored address 9:9/9 disagrees with the MSGID, so reading the message corrects
    // current_header in memory only. A tag that wrote the whole header would carry 1:2/3 to disk.
    zoned.orig_zone = 9, zoned.orig_net = 9, zoned.orig_node = 9;
    store(1, {zoned});
    read_from(1, {[&] { screen.keys({178}); },
                  [&] {
                      EXPECT_EQ(current_header.orig_zone, 1) << "still corrected on the screen";
                      EXPECT_EQ(current_header.orig_node, 3);
                      const MsgHeader h = on_disk(1, 1);
                      EXPECT_TRUE(h.attr2 & attr2_tagged);
                      EXPECT_EQ(h.orig_zone, 9) << "and only there";
                  }});
}

TEST_F(HeaderWrite, AFailedDeleteChangesNothingAndOffersNoFileDeletion)
{
    std::filesystem::create_directory(dir.file("files"));
    const std::string file = dir.write("files/upload.zip", "12345");
    // The attached file can be found through this list, so a successful delete would have reason
    // to ask about it. That makes the missing question below meaningful.
    config.fl_search = dir.write("FILEAREA.CTL", dir.file("files") + "/ x LOCAL\n");
    store(1, {{"\x01" "ASSOC: upload.zip\rtext\r"}});
    File other;
    ASSERT_EQ(other.open(dir.file("KDATA.001"), FileAccess::read_write, FileShare::deny_none), 0);
    read_from(1, {[&] {
                      // The lock covers just the first record and is taken after the message has
                      // been read, so only the header write runs into it.
                      ASSERT_EQ(other.lock(0, msg_header_size), 0);
                      screen.keys({4});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows("Got tired of waiting"));
                      screen.keys({' '});
                  },
                  [&] {
                      EXPECT_FALSE(screen_shows(" You sure? "));
                      EXPECT_FALSE(on_disk(1, 1).attr2 & attr2_deleted);
                      // The flag has to be taken back in memory too, or a later write could still
                      // carry out the failed deletion.
                      EXPECT_FALSE(current_header.attr2 & attr2_deleted) << "restored in memory";
                      EXPECT_NE(screen.ch(3, 4), 'D');
                      struct stat st {};
                      EXPECT_EQ(stat(file.c_str(), &st), 0) << "the file stays";
                      screen.keys({178});  // Alt-M fails the same way
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows("Got tired of waiting"));
                      screen.keys({' '});
                  },
                  [&] {
                      EXPECT_FALSE(current_header.attr2 & attr2_tagged);
                      EXPECT_FALSE(on_disk(1, 1).attr2 & attr2_tagged);
                  }});
}

}  // namespace
