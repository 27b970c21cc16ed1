// Writing and saving messages on the headless screen with EDITOR set to a script: what the
// base holds afterwards (header, kludges, text, tear and origin), the pre-save choices,
// ROT13, ENCRYPTX and packing read back through the reader's own routines, the netmail
// reply to echomail, the area limit, the saves that cannot complete (and what their boxes
// say), and two sessions writing in one directory.
#include "writer/compose_fixture.h"

#include "base/decrypt_text.h"
#include "base/range_lock.h"
#include "core/charset_ids.h"
#include "platform/file.h"
#include "ui/help.h"
#include "ui/help_state.h"
#include "ui/ui_state.h"

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

// A full disk: while it lasts no file may grow past the size given to at().
class DiskFull {
public:
    // Going over RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored the write fails with an error instead, much as it would on a full disk.
    DiskFull()
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    // The limit goes back before the handler, so no write can meet the limit with the default
    // action restored. This also runs when an ASSERT leaves the test early.
    ~DiskFull()
    {
        lift();
        std::signal(SIGXFSZ, handler_);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;
    void at(size_t bytes)
    {
        rlimit full = before_;
        // Only the soft limit is lowered. The hard limit stays, so lift() can raise the soft one
        // again without privileges. The limit holds for the whole process, and child processes
        // started meanwhile inherit it.
        full.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    void lift() { setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_{};
    void (*handler_)(int) = nullptr;
};

class Compose : public ComposeTest {
protected:
    void SetUp() override
    {
        ComposeTest::SetUp();
        config.check_nodelist = false;
        area_table.clear();
        add_area(1, "ECHO", area_echo);
    }
    // The MSGID serial of a stored text replaced by "x", for comparing whole texts.
    static std::string without_serial(std::string t)
    {
        const size_t id = t.find("\x01MSGID: ");
        if (id != std::string::npos) {
            // id + 8 is past the ^A and "MSGID: ", so the blank found is the one after the
            // address, and only the serial, up to the CR, is replaced. A text without a MSGID
            // comes back as it is.
            const size_t blank = t.find(' ', id + 8), end = t.find('\r', id);
            t.replace(blank + 1, end - blank - 1, "x");
        }
        return t;
    }
    // The leading CR makes an empty line between the text, which ends in a CR of its own, and the
    // tear line.
    const std::string trailer = "\r--- KPen-Linux 1.20\r * Origin: The Test Board (2:250/1)\r";
};

TEST_F(Compose, EchoMessageAsTheBoardStoresIt)
{
    set_editor_lines("Hello there.\n--- not my tear\n * Origin: nor mine\n");
    post({[&] {
        EXPECT_TRUE(screen_shows(" Pre-save ")) << "the echomail menu";
        EXPECT_TRUE(screen_shows(" New Origin "));
        EXPECT_FALSE(screen_shows(" EncrYpt ")) << "no encryption in echomail";
        screen.keys({'S'});
    }});
    ASSERT_EQ(msg_count, 1);
    EXPECT_EQ(current_msg, 1);
    const MsgHeader h = on_disk(1, 1);
    EXPECT_EQ(field_string(h.from), "Sysop Person");
    EXPECT_EQ(field_string(h.to), "All");
    EXPECT_EQ(field_string(h.subject), "Miscellaneous");
    EXPECT_EQ(h.attr, attr_local);
    EXPECT_EQ(h.attr2, attr2_echo | attr2_treated);
    EXPECT_EQ(h.orig_zone, 2);
    EXPECT_EQ(h.orig_node, 1);
    EXPECT_NE(h.written_year, 0);
    const std::string text = stored(1, 1);
    // stored() stops at the NUL, while text_length counts that NUL and one byte more.
    EXPECT_EQ(h.text_length, text.size() + 2);
    EXPECT_EQ(without_serial(text), "\x01MSGID: 2:250/1@fidonet x\rHello there.\r-=- not my tear\r @ Origin: nor mine\r" +
                                        trailer);
    EXPECT_FALSE(file_info("MSGTMP").exists);
    EXPECT_FALSE(file_info("MSGTMP.INF").exists);
}

TEST_F(Compose, AbandonedAndEmptyMessagesStoreNothing)
{
    post({press('A')});
    EXPECT_EQ(msg_count, 0);
    EXPECT_FALSE(file_info("KDATA.001").exists);

    // Two characters without a line end count as an empty message: the box appears where the
    // pre-save menu would have been.
    set_editor_lines("Hi");
    post({[&] {
        EXPECT_TRUE(screen_shows(" Aborted--Any Key "));
        screen.keys({' '});
    }});
    EXPECT_EQ(msg_count, 0);
    EXPECT_FALSE(file_info("MSGTMP").exists);
}

TEST_F(Compose, RotatedAndEncipheredTextsComeBackThroughTheReader)
{
    area_table.clear();
    add_area(1, "LOCAL", 0);
    // R is a switch: after it the menu offers No Rotate, and S then saves the rotated text. ROT13
    // turns "Hello there." into "Uryyb gurer." and is its own inverse, so one call of rot13_text
    // gives the plain text back.
    post({[&] { screen.keys({'R'}); }, [&] {
              EXPECT_TRUE(screen_shows(" No Rotate "));
              screen.keys({'S'});
          }});
    std::string text = stored(1, 1);
    EXPECT_NE(text.find("\rUryyb gurer.\r"), std::string::npos) << text;
    rot13_text(text);
    EXPECT_NE(text.find("\rHello there.\rSecond line.\r"), std::string::npos);

    // No key given: back to the menu, not saved in the clear.
    post({press('Y'), press('S'),
          [&] {
              EXPECT_TRUE(screen_shows("Enter encryption key:"));
              screen.keys({key_enter});
          },
          [&] {
              EXPECT_TRUE(screen_shows(" No encrYpt ")) << "the pre-save menu again";
              screen.keys({'S'});
          },
          [&] {
              screen.type("secret");
              screen.keys({key_enter});
          }});
    ASSERT_EQ(msg_count, 2);
    EXPECT_EQ(compose_crypt_key, "secret");
    text = stored(1, 2);
    EXPECT_EQ(text.find("Hello"), std::string::npos) << "enciphered";
    ASSERT_NE(text.find("\r\x01" "ENCRYPTX\r"), std::string::npos);
    EXPECT_NE(text.find("\x01" "ENDCRYPTX\r"), std::string::npos);
    decrypt_text("secret", text);
    EXPECT_NE(text.find("\rHello there.\rSecond line.\r"), std::string::npos) << text;
}

TEST_F(Compose, LongTextsArePackedInCompOkAreas)
{
    area_table.clear();
    add_area(1, "PACKED", area_comp_ok);
    config.compress_threshold = 1024;
    std::string body;
    // The numbers jump about (0, 919, 838 and so on) but the words repeat, so some 3000 bytes pack
    // to less than the 2000 asked for below.
    for (int i = 0; body.size() < 3000; ++i)
        body += "Line " + std::to_string(i * 7919 % 1000) + " of a long message that packs well.\n";
    set_editor_lines(body);
    // Without the re-wrap the line breaks stay where body has them, so clean_message_text alone
    // turns body into the text to expect.
    no_wrap_at_save = true;
    post({press('S')});
    ASSERT_EQ(msg_count, 1);
    MsgHeader h = on_disk(1, 1);
    EXPECT_TRUE(h.attr2 & attr2_packed);
    const std::string ktext = dir.read("KTEXT.001");
    EXPECT_LT(h.text_length, 2000);
    EXPECT_EQ(h.text_length, ktext.size()) << "packed bytes + 1 (the NUL that ends them)";
    current_msg = 1;
    msg_read_header();
    const std::optional<std::string> plain = msg_read_text();
    ASSERT_TRUE(plain);
    std::string expected = body;
    clean_message_text(expected);
    // Kludges come before the text, so its start and end are looked for instead of comparing the
    // whole: 200 characters after a CR, and the last 100 followed by the CR of the empty line.
    EXPECT_NE(plain->find("\r" + expected.substr(0, 200)), std::string::npos);
    EXPECT_NE(plain->find(expected.substr(expected.size() - 100) + "\r"), std::string::npos);

    set_editor_lines("Short.\n");
    post({press('S')});
    EXPECT_FALSE(on_disk(1, 2).attr2 & attr2_packed) << "below COMPRESS the text stays plain";
}

TEST_F(Compose, NetmailReplyToAnEchoMessageAndBack)
{
    add_area(2, "NETMAIL", area_net);
    config.net_board = 2;
    TestMsg m{"\x01MSGID: 1:2/3.4@fidonet 1234abcd\rWhat do you think?\r"};
    m.subject = "A question";
    m.orig_zone = 1, m.orig_net = 2, m.orig_node = 3, m.orig_point = 4;
    store(1, {m});
    current_msg = 1;
    msg_read_header();
    // The true argument asks for a netmail answer. The steps follow the change of area: the quote
    // string, the header entered in area 2, and the pre-save menu, whose title gives the node
    // address without the point.
    take_turns([&] { write_reply(true); },
               {[&] {
                    EXPECT_TRUE(screen_shows(" Quote String "));
                    screen.keys({key_f10});
                },
                [&] {
                    EXPECT_EQ(current_area, 2) << "the header is entered in the net area";
                    screen.keys({key_f10});
                },
                [&] {
                    EXPECT_TRUE(screen_shows(" Pre-save (1:2/3) "));
                    screen.keys({'S'});
                }});
    EXPECT_EQ(current_area, 1);
    EXPECT_EQ(current_msg, 1);
    EXPECT_EQ(field_string(current_header.subject), "A question") << "the echo message is back on screen";
    const MsgHeader h = on_disk(2, 1);
    EXPECT_EQ(field_string(h.to), "Joe Sender");
    EXPECT_EQ(field_string(h.subject), "Re: A question");
    EXPECT_EQ(h.dest_zone, 1);
    EXPECT_EQ(h.dest_point, 4);
    EXPECT_EQ(h.attr, attr_private | attr_kill | attr_local);
    EXPECT_EQ(h.attr2, attr2_net | attr2_treated);
    const std::string text = stored(2, 1);
    // The reply runs from 2:250/1 to 1:2/3.4: destination point 4 gives TOPT, a sender with no
    // point gives no FMPT, and zones 2 and 1 give INTL. REPLY repeats the MSGID of the message
    // answered.
    EXPECT_TRUE(without_serial(text).starts_with("\x01TOPT 4\r\x01INTL 1:2/3 2:250/1\r\x01MSGID: 2:250/1@fidonet x\r"
                                                 "\x01REPLY: 1:2/3.4@fidonet 1234abcd\r\x01MSGTO: 1:2/3.4@fidonet\r"))
        << text;
    EXPECT_NE(text.find("What do you think?"), std::string::npos) << "the quoted text";
    EXPECT_TRUE(text.ends_with("Hello there.\rSecond line.\r\r")) << "no tear or origin in netmail";
}

TEST_F(Compose, AMessageToOneselfShowsTheMisaddressedMenu)
{
    area_table.clear();
    add_area(1, "NETMAIL", area_net);
    post({[&] {
              EXPECT_TRUE(screen_shows(" Possibly misaddressed ")) << "the header editor's own warning";
              screen.keys({' '});
          },
          [&] {
              EXPECT_TRUE(screen_shows(" Pre-save (misaddressed?) "));
              EXPECT_TRUE(screen_shows(" EncrYpt "));
              EXPECT_TRUE(screen_shows(" Carbon "));
              EXPECT_TRUE(screen_shows(" Bomb "));
              screen.keys({'E'});
          },
          [&] {
              // Seven steps down reach the node field, Ctrl-Y empties it, and 9 makes the address
              // 2:250/9. The menu's new title shows that the address was judged again after the
              // edit.
              screen.keys({key_down, key_down, key_down, key_down, key_down, key_down, key_down, key_ctrl_y});
              screen.type("9");
              screen.keys({key_f10});
          },
          [&] {
              EXPECT_TRUE(screen_shows(" Pre-save (2:250/9) "));
              screen.keys({'A'});
          }});
    EXPECT_EQ(msg_count, 0);
}

TEST_F(Compose, TheAreaLimitNeverTouchesAKeptMessage)
{
    TestMsg kept{"kept\r"};
    kept.attr2 = attr2_keep;
    store(1, {kept, {"two\r"}, {"three\r"}});
    // A limit of 2 with 4 messages after the save means that two must go. Message 1 has the keep
    // mark and is passed over, so 2 and 3 are marked while 1 and 4 remain. Marking removes
    // nothing, which is why msg_count is 4.
    area_table[0].aux_number = 2;
    current_area_rec = area_record_find(1);
    post({press('S')});
    ASSERT_EQ(msg_count, 4);
    EXPECT_FALSE(on_disk(1, 1).attr2 & attr2_deleted);
    EXPECT_TRUE(on_disk(1, 2).attr2 & attr2_deleted);
    EXPECT_TRUE(on_disk(1, 3).attr2 & attr2_deleted);
    EXPECT_FALSE(on_disk(1, 4).attr2 & attr2_deleted);
}

TEST_F(Compose, ALockedBaseKeepsTheTextAndWritesNothing)
{
    store(1, {{"one\r"}});
    const std::string kdata = dir.read("KDATA.001"), ktext = dir.read("KTEXT.001");
    File other;
    RangeLock lock;
    ASSERT_EQ(other.open(dir.file("KTEXT.001"), FileAccess::read_write, FileShare::deny_none), 0);
    // The range starts at 0 and is 1 GiB long, far beyond the end of KTEXT, so the place where a
    // new text would be appended is covered too.
    ASSERT_EQ(lock.acquire(other, 0, 1 << 30, {}), 0);
    post({press('S'), [&] {
              EXPECT_TRUE(screen_shows("No access to the message files--not saved, text kept in MSGKEEP.000"));
              screen.keys({' '});
          }});
    EXPECT_EQ(dir.read("KDATA.001"), kdata);
    EXPECT_EQ(dir.read("KTEXT.001"), ktext);
    // The CR line ends show that the re-wrap had already rewritten MSGTMP when the save was
    // refused; in the tests where it did not run or failed, the copy still has LF.
    EXPECT_EQ(dir.read("MSGKEEP.000"), "Hello there.\rSecond line.\r") << "the text as the editor left it";
    EXPECT_EQ(msg_count, 1);
}

TEST_F(Compose, AWriteThatFailsPartWayLeavesNoHeader)
{
    store(1, {{"one\r"}});
    const std::string kdata = dir.read("KDATA.001");
    const size_t ktext_size = dir.read("KTEXT.001").size();
    set_editor_lines(std::string(5000, 'w') + "\n");
    DiskFull disk;
    // The limit is set in a step, after the editor script has run. Set earlier, it would be
    // inherited by the script, which could not then write its 5001 bytes.
    post({[&] {
              // The disk fills up: no file may grow past a little more than KTEXT is now.
              disk.at(ktext_size + 100);
              screen.keys({'S'});
          },
          [&] {
              disk.lift();
              EXPECT_TRUE(screen_shows("Write error--not saved, text kept in MSGKEEP.000"));
              screen.keys({' '});
          }});
    EXPECT_EQ(dir.read("KDATA.001"), kdata) << "no header points at the partial text";
    // The limit still stood when the box reported the text as kept, and no file could then be
    // written to 5001 bytes. So the text has to be kept without writing it out anew.
    EXPECT_TRUE(dir.read("MSGKEEP.000") == std::string(5000, 'w') + "\n")
        << "the editor's text (the re-wrap could not write MSGTMP.BAK either and left it alone)";
    EXPECT_EQ(msg_count, 1);
}

TEST_F(Compose, ATextTooLongIsCutOnlyWithTheWholeKept)
{
    std::string body;
    // At 61 bytes a line, 1148 lines make 70028 bytes, over the 65500 allowed below. The cut text
    // is saved, yet MSGKEEP.000 must have all 70028, with LF line ends because the re-wrap is off.
    while (body.size() < 70000)
        body += std::string(60, 'z') + "\n";
    set_editor_lines(body);
    no_wrap_at_save = true;
    post({press('S'), [&] {
              EXPECT_TRUE(screen_shows("whole text in MSGKEEP.000"));
              screen.keys({' '});
          }});
    ASSERT_EQ(msg_count, 1);
    EXPECT_EQ(dir.read("MSGKEEP.000"), body);
    EXPECT_LE(on_disk(1, 1).text_length, 65500);
}

}  // namespace

namespace {

TEST_F(Compose, CharsetSettingStoresTheTextInItsSetWithItsKludge)
{
    // The editor wrote UTF-8 ("Grüße"); CHARSET LATIN-1 stores it in that set.
    config.charset = charset_find("LATIN-1");
    ASSERT_NE(config.charset, nullptr);
    // C3 BC and C3 9F are the two UTF-8 characters; in LATIN-1 they become the single bytes FC and
    // DF. The literal is split before the e, which would otherwise be read as part of the hex
    // escape.
    set_editor_lines("Gr\xC3\xBC\xC3\x9F" "e\n");
    post({[&] { screen.keys({'S'}); }});
    ASSERT_EQ(msg_count, 1);
    const std::string text = stored(1, 1);
    EXPECT_NE(text.find("\x01" "CHRS: LATIN-1 2\r"), std::string::npos) << text;
    EXPECT_NE(text.find("Gr\xFC\xDF" "e\r"), std::string::npos) << text;
    config.charset = nullptr;
}

}  // namespace

namespace {

TEST_F(Compose, AReplyToAMessageInAnotherSetIsInThatSet)
{
    TestMsg original;
    // This test sets no charset of its own, so the set of the reply has to come from this CHRS
    // kludge. It is expected straight after the REPLY line.
    original.text = "\x01MSGID: 2:250/9 1234abcd\r\x01" "CHRS: CP866 2\r\x8F\xE0\xA8\xA2\xA5\xE2\r";
    store(1, {original});
    current_msg = 1;
    msg_read_header();
    set_editor_lines("Reply text\n");
    take_turns([&] { write_reply(false); },
               {[&] { screen.keys({key_f10}); }, [&] { screen.keys({key_f10}); }, [&] { screen.keys({'S'}); }});
    ASSERT_EQ(msg_count, 2);
    const std::string text = stored(1, 2);
    EXPECT_NE(text.find("\x01REPLY: 2:250/9 1234abcd\r\x01" "CHRS: CP866 2\r"), std::string::npos) << text;
}

}  // namespace

namespace {

TEST_F(Compose, WithoutAnEditorOfItsOwnTheInternalEditorWritesTheText)
{
    // Without a value here the internal editor is used. It gets its keys through the same steps as
    // the menus, with CR as Enter, and F2 saves and leaves.
    config.editor.reset();
    post({[&] {
              // The internal editor on MSGTMP: type two lines and leave with saving.
              for (char c : std::string("Typed in the editor.\rSecond line.\r"))
                  screen.keys({static_cast<unsigned char>(c)});
              screen.keys({key_f2});
          },
          [&] {
              EXPECT_TRUE(screen_shows(" Pre-save ")) << "the pre-save menu follows the editor";
              screen.keys({'S'});
          }});
    ASSERT_EQ(msg_count, 1);
    const std::string text = stored(1, 1);
    EXPECT_NE(text.find("\rTyped in the editor.\rSecond line.\r"), std::string::npos) << text;
}

}  // namespace

namespace {

TEST_F(Compose, KeysThatAreNoChoiceLeaveThePresaveMenuAsItIs)
{
    post({[&] { screen.keys({key_f10, key_home, key_end, key_pgup, key_pgdn, key_ctrl_home, key_left}); },
          [&] {
              EXPECT_TRUE(screen_shows(" Pre-save ")) << "still asking";
              EXPECT_TRUE(file_info("MSGTMP").exists) << "the text is still there";
              screen.keys({'S'});
          }});
    ASSERT_EQ(msg_count, 1);
    EXPECT_NE(stored(1, 1).find("\rHello there.\rSecond line.\r"), std::string::npos);

    post({press(key_esc)});
    EXPECT_EQ(msg_count, 1) << "ESC abandons the message, as Abort does";
    EXPECT_FALSE(file_info("MSGTMP").exists);
}

TEST_F(Compose, AnAbandonedReplyLeavesNoLinkForTheNextMessage)
{
    store(1, {{"\x01MSGID: 2:250/9 1234abcd\rA question.\r"}});
    // One round: answer message 1, give the answer up, then save a new message. The MSGID to link
    // to waits in the global reply_msgid until a save uses it, so a link left over would turn up
    // in that new message.
    auto reply_then_new = [&](std::function<void()> give_up) {
        current_msg = 1;
        msg_read_header();
        take_turns([&] { write_reply(false); }, {press(key_f10), give_up});
        post({press('S')});
    };
    reply_then_new(press(key_esc));  // ESC in the reply's header editor
    ASSERT_EQ(msg_count, 2);
    EXPECT_EQ(stored(1, 2).find("REPLY"), std::string::npos) << stored(1, 2);

    reply_then_new([&] {
        screen.keys({key_f10});  // the header, then Abort in the pre-save menu
        screen.keys({'A'});
    });
    ASSERT_EQ(msg_count, 3);
    EXPECT_EQ(stored(1, 3).find("REPLY"), std::string::npos) << stored(1, 3);
}

TEST_F(Compose, TwoSessionsInOneDirectoryNeverShareTheirText)
{
    // Another session, started in this directory first, is writing its own message.
    File other;
    // Byte 1 of the lock file stands for the first session. With it locked, temp_files_claim has
    // to take number 2, and this session's files then live in PENMTMP.2, while MSGTMP in the main
    // directory stays the other one's.
    ASSERT_EQ(other.open("PENMTMP.LCK", FileAccess::read_write, FileShare::deny_none, file_create), 0);
    ASSERT_EQ(other.lock(1, 1), 0);
    dir.write("MSGTMP", "The other session's text.\r");
    dir.write("MSGTMP.INF", "TO Someone\r\n");
    ASSERT_EQ(temp_files_claim(), 2);
    config.make_info = true;
    post({[&] {
        EXPECT_TRUE(file_info("PENMTMP.2/MSGTMP.INF").exists) << "the information file beside our text";
        screen.keys({'S'});
    }});
    ASSERT_EQ(msg_count, 1);
    EXPECT_NE(stored(1, 1).find("\rHello there.\rSecond line.\r"), std::string::npos);
    EXPECT_EQ(stored(1, 1).find("other session"), std::string::npos);
    EXPECT_EQ(dir.read("MSGTMP"), "The other session's text.\r") << "untouched";
    EXPECT_EQ(dir.read("MSGTMP.INF"), "TO Someone\r\n");
    EXPECT_FALSE(file_info("PENMTMP.2/MSGTMP").exists) << "ours went with the save";
}

TEST_F(Compose, ABoxSaysWhereTheTextIsOnlyWhenItIsThere)
{
    // The text file vanished before the save (another program removed it): nothing
    // holds the text any more, and the box does not claim otherwise.
    post({[&] {
              std::remove("MSGTMP");
              screen.keys({'S'});
          },
          [&] {
              EXPECT_TRUE(screen_shows("Read error--not saved, text not kept (was in MSGTMP)"));
              screen.keys({' '});
          }});
    EXPECT_EQ(msg_count, 0);

    // A text file another program holds locked: kept, and the box names the copy.
    File holder;
    post({[&] {
              ASSERT_EQ(holder.open("MSGTMP", FileAccess::read_write, FileShare::deny_none), 0);
              // The lock covers the first 1000 bytes, more than the whole text. The LF line ends
              // checked below show that the re-wrap did not change the file either.
              ASSERT_EQ(holder.lock(0, 1000), 0);
              screen.keys({'S'});
          },
          [&] {
              EXPECT_TRUE(screen_shows("Text file in use--not saved, text kept in MSGKEEP.000"));
              screen.keys({' '});
          }});
    holder.close();
    EXPECT_EQ(msg_count, 0);
    EXPECT_FALSE(file_info("KDATA.001").exists);
    EXPECT_EQ(dir.read("MSGKEEP.000"), "Hello there.\nSecond line.\n") << "as the editor wrote it";
}

TEST_F(Compose, ACarbonThatCannotBeWrittenLeavesTheMessageStoredAndWholeRecords)
{
    area_table.clear();
    add_area(1, "LOCAL", 0);
    // KDATA larger than KTEXT, so that the disk fills up in KDATA.
    store(1, std::vector<TestMsg>(10, TestMsg{"x\r"}));
    const size_t kdata_size = dir.read("KDATA.001").size();
    DiskFull disk;
    // Gives the step that fills in one carbon: the name typed into the entry that C opens, then
    // F10. Each C with its step adds one addressee before S saves.
    auto carbon = [&](const char* name) {
        return [this, name] {
            screen.type(name);
            screen.keys({key_f10});
        };
    };
    post({press('C'), carbon("Bob Carbon"), press('C'), carbon("Ann Other"),
          [&] {
              // Room for the message's header, the first carbon's and part of the second's.
              disk.at(kdata_size + 2 * msg_header_size + 110);
              screen.keys({'S'});
          },
          [&] {
              disk.lift();
              EXPECT_TRUE(screen_shows("Write error--message saved, 1 of 2 carbon copies not saved"));
              screen.keys({' '});
          }});
    // 110 bytes of the second carbon's header still fitted under the limit. They have to be cut
    // off again, because KDATA is a run of records of msg_header_size bytes each.
    EXPECT_EQ(dir.read("KDATA.001").size(), kdata_size + 2 * msg_header_size) << "no torn record at the end";
    // Ten stored at the start, the message as 11 and Bob Carbon's copy as 12; the copy for Ann
    // Other is the one lost.
    EXPECT_EQ(msg_count, 12);
    EXPECT_EQ(field_string(on_disk(1, 12).to), "Bob Carbon");
    EXPECT_NE(stored(1, 11).find("Hello there."), std::string::npos);
    EXPECT_FALSE(file_info("MSGKEEP.000").exists) << "the message is stored: no second copy to save";
    EXPECT_FALSE(file_info("MSGTMP").exists);
}

TEST_F(Compose, AnAreaLimitThatCannotMarkAMessageSaysSo)
{
    store(1, {{"one\r"}, {"two\r"}});
    // A limit of 1 with three messages calls for marking 1 and 2. The lock covers just the first
    // header, so the new one can still be appended to KDATA, but message 1 cannot be marked, and
    // message 2 stays unmarked although nothing locks it.
    area_table[0].aux_number = 1;
    current_area_rec = area_record_find(1);
    File other;
    RangeLock lock;
    ASSERT_EQ(other.open(dir.file("KDATA.001"), FileAccess::read_write, FileShare::deny_none), 0);
    ASSERT_EQ(lock.acquire(other, 0, msg_header_size, {}), 0);
    post({press('S'), [&] {
              EXPECT_TRUE(screen_shows("Message saved; the area limit could not mark old messages deleted"));
              screen.keys({' '});
          }});
    ASSERT_EQ(msg_count, 3);
    for (uint16_t n = 1; n <= 3; ++n)
        EXPECT_FALSE(on_disk(1, n).attr2 & attr2_deleted) << "it stopped at the first it could not mark: " << n;
}

TEST_F(Compose, ErasingTheQuoteInTheInternalEditorWritesNoMessage)
{
    config.editor.reset();
    store(1, {{"\x01MSGID: 2:250/9 1234abcd\rA question.\r"}});
    current_msg = 1;
    msg_read_header();
    take_turns([&] { write_reply(false); },
               {press(key_f10),
                [&] {
                    EXPECT_TRUE(screen_shows("A question.")) << "the quote in the editor";
                    // F3 and y erase the text, quote included, and F2 saves what is left. That
                    // ends in the same box as a text that is too short, with no pre-save menu.
                    screen.keys({key_f3, 'y', key_f2});
                },
                [&] {
                    EXPECT_TRUE(screen_shows(" Aborted--Any Key "));
                    screen.keys({' '});
                }});
    EXPECT_EQ(msg_count, 1);
    EXPECT_FALSE(file_info("MSGTMP").exists);
}

}  // namespace

namespace {

TEST_F(Compose, ThePreSaveHelpOffersCarbonsOnlyWhereThereAreAny)
{
    HelpState& h = help_state();
    h.file_name.clear();
    h.loaded = false;
    // Called directly, not started as a thread, so loading is over when it returns. The two lines
    // above it clear what an earlier load may have left in the shared help state.
    help_loader_thread(PM_SOURCE_DIR "/data/penmark.hlp");
    ASSERT_TRUE(h.loaded);
    // The help F1 shows over the pre-save menu, in an area of the kind given.
    const auto presave_help = [this](uint32_t kind) {
        area_table.clear();
        add_area(1, "AREA", kind);
        std::string shown;
        post({[&] { screen.keys({key_f1}); },
              [&] {
                  for (int r = 0; r < ui_state.rows; ++r)
                      shown += screen.text(r) + "\n";
                  screen.keys({key_esc});  // closes help; the menu then gives the message up
              }});
        return shown;
    };
    const std::string echo = presave_help(area_echo);
    // This check gives the next one its meaning: a search for something absent would also succeed
    // if no help had been shown at all.
    EXPECT_NE(echo.find("The message is written; choose what happens to it:"), std::string::npos) << echo;
    EXPECT_EQ(echo.find("carbon copy"), std::string::npos) << echo;
    const std::string local = presave_help(0);
    EXPECT_NE(local.find("C  add a carbon copy"), std::string::npos) << local;
    h.file_name.clear();
    h.loaded = false;
    ui_state.help_key = 0;
}

}  // namespace
