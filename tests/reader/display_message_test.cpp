// Preparing and showing one message: the header block, the flag row, the origin address
// fix-up, the decryption prompts, caret codes, ANSI areas and unreadable texts.
#include "reader_fixture.h"

#include "base/encrypt_text.h"
#include "ui/key_codes.h"

#include <fstream>
#include <iterator>

namespace {

using DisplayMessage = ReaderTest;

// Binary mode keeps the ciphertext and its CR bytes as they are. A file that cannot be opened
// gives an empty string instead of an error, so a wrong directory shows up later as a failed check
// in the test.
std::string vector_file(const std::string& name)
{
    std::ifstream in(std::string(PM_VECTORS_DIR) + "/newdes/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(DisplayMessage, HeaderBlockAndFlagRow)
{
    // The flags set up here each have a visible effect: the net area brings the two addresses into
    // row 4, and the file attribute turns the "Subj:" label into "File:".
    area_table[0].attributes = area_net;
    area_table[0].name = "NETMAIL";
    TestMsg m{"text\r"};
    m.to = "Sysop Person";
    m.subject = "files";
    m.attr = attr_private | attr_file | attr_crash;
    m.attr2 = attr2_keep | attr2_tagged;
    m.orig_zone = 2, m.orig_net = 250, m.orig_node = 7, m.orig_point = 1;
    store(1, {TestMsg{"x\r"}, m});
    // A value other than 0 puts the w into the flag row; it is gone in the second half, where this
    // is set back to 0.
    thread_start = 1;  // a walk under way
    current_msg = 2;
    // The header is loaded and drawn without the reader loop. draw_header works from
    // current_header, which is why the second half can change that in memory and draw again
    // without storing anything.
    msg_read_header();
    draw_header(false);
    // The row must fill all 80 columns: 4 for the label, 35 for the name, 18 for the gap and the
    // addressee, and 23 blanks.
    EXPECT_EQ(screen.text(0, 0, 80), "Fm: " + std::string("Joe Sender").append(25, ' ') + "  To: Sysop Person" +
                                         std::string(23, ' '));
    // The two colours are swapped here, foreground in the upper four bits, while row 1 keeps the
    // normal order.
    EXPECT_EQ(screen.attr(0, 0), config.head_fore << 4 | config.head_back) << "a message to the user stands out";
    EXPECT_EQ(screen.attr(0, 1), config.head_back << 4 | config.head_fore);
    EXPECT_EQ(screen.text(0, 1, 13), "File:  files ");
    EXPECT_EQ(screen.text(0, 2, 50), "Date: 01 Jan 24  10:00:00  | #2 of 2 in Area #1   ");
    EXPECT_EQ(screen.text(0, 3, 7), "Attr:  ");
    EXPECT_EQ(screen.text(7, 3, 50), "Std->[PC--F-----------]  Extra->[-------K-------T]");
    EXPECT_EQ(screen.text(61, 3, 13), "Area: NETMAIL");
    const int stat = config.stat_back << 4 | config.stat_fore;
    EXPECT_EQ(screen.ch(0, 4), 0xFE);
    EXPECT_EQ(screen.attr(0, 4), stat);
    // Every flag has its own column, and F0 fills the places that are not set. The literal is
    // broken before the C because a hex escape would otherwise take it in as a digit.
    EXPECT_EQ(screen.text(0, 4, 23), std::string("\xFEP\xF0\xF0\xF0\xF0\xF0" "C\xF0\xF0\xF0\xF0\xF0Nw\xF0K\xF0\xF0\xF0\xF0\xF0T"));
    // The sender's address, an arrow (1A in the code page) and the destination, which was left at
    // zero, take 17 columns; filler follows.
    EXPECT_EQ(screen.text(45, 4, 23), "2:250/7.1\x1A" "0:0/0.0" "\xF0\xF0\xF0\xF0\xF0\xF0");
    EXPECT_EQ(screen.ch(79, 4), 0xD8);

    thread_start = 0;
    area_table[0].attributes = 0;
    // The message is number 2, so a last-read mark of 2 makes it an old one and the N disappears.
    last_read[0] = 2;
    current_header.attr = 0;
    std::strcpy(current_header.to.data(), "Somebody");
    draw_header(false);
    EXPECT_EQ(screen.text(0, 1, 6), "Subj: ");
    EXPECT_EQ(screen.attr(0, 0), config.head_back << 4 | config.head_fore);
    // K and T remain because attr2 was not touched, and they keep columns 16 and 22 although the
    // flags before them are gone. With the net flag cleared the addresses give way to filler.
    EXPECT_EQ(screen.text(0, 4, 80), "\xFE" + std::string(15, '\xF0') + "K" + std::string(5, '\xF0') + "T" +
                                         std::string(57, '\xF0'));
}

TEST_F(DisplayMessage, AMsgidAddressGoesIntoAZoneZeroHeaderOnDisk)
{
    // The first header is left without a zone and the second gets the address 9:9/9, so the same
    // kind of MSGID meets both cases.
    TestMsg zone0{"\x01MSGID: 1:2/3.4@othernet 1a2b3c4d\rbody\r"};
    TestMsg zoned{"\x01MSGID: 1:2/3.4 1a2b3c4d\rbody\r"};
    zoned.orig_zone = 9, zoned.orig_net = 9, zoned.orig_node = 9;
    store(1, {zone0, zoned});
    read_from(1, {
                     [&] {
                         EXPECT_EQ(orig_domain, "othernet");
                         EXPECT_EQ(last_msgid, "1:2/3.4@othernet 1a2b3c4d");
                         // Read from the file and not from current_header, so this shows that the
                         // address was written back.
                         const MsgHeader h = on_disk(1, 1);
                         EXPECT_EQ(h.orig_zone, 1);
                         EXPECT_EQ(h.orig_net, 2);
                         EXPECT_EQ(h.orig_node, 3);
                         EXPECT_EQ(h.orig_point, 4);
                         screen.keys({key_right});
                     },
                     [&] {
                         EXPECT_EQ(current_header.orig_zone, 1) << "corrected on the screen";
                         EXPECT_EQ(on_disk(1, 2).orig_zone, 9) << "a header with a zone is not rewritten";
                         EXPECT_EQ(orig_domain, "fidonet") << "the own domain when the MSGID has none";
                     },
                 });
}

TEST_F(DisplayMessage, OriginLineAddressInEchoAreasAndTheOwnZone)
{
    area_table[0].attributes = area_echo;
    // The text in the first brackets is part of the board's name; the address has to come from the
    // last pair. 3:33/44.5@lovely splits into zone, net, node, point and domain.
    store(1, {{"hello\r * Origin: My (board) (3:33/44.5@lovely)\r"}, {"no origin\r"}});
    read_from(1, {
                     [&] {
                         const MsgHeader h = on_disk(1, 1);
                         EXPECT_EQ(h.orig_zone, 3);
                         EXPECT_EQ(h.orig_net, 33);
                         EXPECT_EQ(h.orig_node, 44);
                         EXPECT_EQ(h.orig_point, 5);
                         EXPECT_EQ(orig_domain, "lovely");
                         screen.keys({key_right});
                     },
                     [&] { EXPECT_EQ(on_disk(1, 2).orig_zone, 2) << "the zone of the own address"; },
                 });
}

TEST_F(DisplayMessage, ExcludedThreadsArePassedOverInTheDirectionOfTravel)
{
    // The REPLY of message 2 names the MSGID of message 1, so excluding that one id covers both
    // messages and leaves message 3 as the only one to stop at.
    store(1, {{"\x01MSGID: 2:250/1 1\rone\r"}, {"\x01REPLY: 2:250/1 1\rtwo\r"}, {"three\r"}});
    read_from(1, {
                     [&] {
                         EXPECT_EQ(row(5), "one");
                         screen.keys({147});  // Alt-R: only the MSGID is set
                     },
                     [&] {
                         EXPECT_EQ(excluded_ids, std::vector<std::string>{"2:250/1 1"});
                         screen.keys({key_right});
                     },
                     [&] {
                         EXPECT_EQ(current_msg, 3) << "the reply in the thread is passed over";
                         EXPECT_EQ(row(5), "three");
                         screen.keys({key_left});
                     },
                     [&] { EXPECT_EQ(current_msg, 3) << "back over 2 and 1 (both excluded) to 3 again"; },
                 });
}

TEST_F(DisplayMessage, ExcludeAsksWhichIdWhenBothAreSet)
{
    store(1, {{"\x01MSGID: 2:250/1 aa\r\x01REPLY: 2:250/1 bb\rbody\r"}});
    read_from(1, {
                     [&] { screen.keys({147}); },
                     [&] {
                         EXPECT_TRUE(screen_shows(" [M]SGID or [R]EPLYID? [M] "));
                         EXPECT_TRUE(screen_shows(" Select: Exclude "));
                         // M is the offered default, so r proves that the answer is used. The
                         // second round then leaves with ESC and must keep the list at one entry.
                         screen.keys({'r'});
                     },
                     [&] {
                         EXPECT_EQ(excluded_ids, std::vector<std::string>{"2:250/1 bb"});
                         screen.keys({147});
                     },
                     [&] { screen.keys({key_esc}); },
                     [&] { EXPECT_EQ(excluded_ids.size(), 1u) << "ESC adds nothing"; },
                 });
}

TEST_F(DisplayMessage, EncryptxAsksForTheKeyMaskedAndDeciphers)
{
    std::string body = "Secret words\r";
    // The body is enciphered in place and then set between the two marker lines, which stay
    // readable so that the reader can find the block.
    encrypt_text("pass", body);
    store(1, {{"\x01MSGID: 2:250/1 1\r\x01" "ENCRYPTX\r" + body + "\x01" "ENDCRYPTX\r"}});
    crypt_key = "old";
    read_from(1, {
                     [&] {
                         EXPECT_TRUE(screen_shows("Enter decryption key:"));
                         EXPECT_TRUE(screen_shows(" *** ")) << "the previous key, masked";
                         EXPECT_FALSE(screen_shows("old"));
                         // The old key is offered in the field and has to be cleared, so that the
                         // answer is "pass" alone.
                         screen.keys({key_home, 25});  // Ctrl-Y clears the field
                         screen.type("pass");
                         screen.keys({key_enter});
                     },
                     [&] {
                         EXPECT_EQ(row(5), "Secret words");
                         // The answer replaces the old key and stays in crypt_key, the variable
                         // the prompt took its offer from.
                         EXPECT_EQ(crypt_key, "pass");
                         EXPECT_TRUE(was_encrypted);
                     },
                 });
    EXPECT_FALSE(was_encrypted) << "leaving the message clears it";
}

TEST_F(DisplayMessage, EncryptxWithoutAKeyShowsTheStoredText)
{
    std::string body = "Secret words\r";
    encrypt_text("pass", body);
    store(1, {{"\x01MSGID: 2:250/1 1\r\x01" "ENCRYPTX\r" + body + "\x01" "ENDCRYPTX\r"}});
    // ESC at the prompt does not skip the message: it opens with the text as stored, still counts
    // as encrypted, and leaves the key empty.
    read_from(1, {
                     [&] { screen.keys({key_esc}); },
                     [&] {
                         EXPECT_NE(row(5), "Secret words");
                         EXPECT_FALSE(row(5).empty());
                         EXPECT_TRUE(was_encrypted);
                         EXPECT_EQ(crypt_key, "");
                     },
                 });
}

TEST_F(DisplayMessage, NewdesAsksWithAFifteenCharacterField)
{
    store(1, {{vector_file("key6.msg")}});
    // A key of four letters is offered as four stars. It must come through the whole test
    // unchanged, although another key is typed.
    crypt_key = "kept";
    read_from(1, {
                     [&] {
                         EXPECT_TRUE(screen_shows("Enter decryption key:"));
                         EXPECT_TRUE(screen_shows(" **** ")) << "the ENCRYPTX key offered, masked";
                         screen.keys({key_home, 25});
                         screen.type("sesame");
                         screen.keys({key_enter});
                     },
                     [&] {
                         std::string plain = vector_file("key6.plain");
                         // Row 5 can hold just the first line, so the expected text is cut at its
                         // first CR.
                         EXPECT_EQ(row(5), plain.substr(0, plain.find('\r')));
                         EXPECT_EQ(crypt_key, "kept") << "the NEWDES answer is not kept";
                         EXPECT_FALSE(was_encrypted);
                     },
                 });
}

TEST_F(DisplayMessage, UrgentTextIsShownInABox)
{
    store(1, {{"\x01URGENT:Call me now\rbody\r"}});
    read_from(1, {[&] {
                  EXPECT_TRUE(screen_shows(" URGENT! "));
                  EXPECT_TRUE(screen_shows("Call me now"));
                  // The box uses the text up, so nothing is left over for a later message.
                  EXPECT_TRUE(urgent_text.empty());
              }});
}

TEST_F(DisplayMessage, CaretCodesOnlyInMciAreas)
{
    store(1, {{"Dear ^U1 at ^T.\r"}});
    read_from(1, {[&] { EXPECT_EQ(row(5), "Dear ^U1 at ^T."); }});

    // The stored message stays the same; the area flag alone decides whether the carets are codes.
    area_table[0].attributes = area_mci;
    read_from(1, {[&] {
                  const std::string r = row(5);
                  EXPECT_EQ(r.substr(0, 14), "Dear Sysop at ");
                  // The time comes from the clock, so its shape is checked and not its value: 14
                  // characters before it, 8 for hh:mm:ss and the full stop make 23, with colons at
                  // 16 and 19.
                  EXPECT_EQ(r.size(), 23u) << r;
                  EXPECT_EQ(r[16], ':');
                  EXPECT_EQ(r[19], ':');
              }});
}

TEST_F(DisplayMessage, AnsiAreasGoThroughTheTeletype)
{
    area_table[0].attributes = area_ansi;
    store(1, {{"\x01MSGID: 1:1/1 1\r\033[1;31mRed\033[0m plain\r"}});
    read_from(1, {[&] {
                  EXPECT_EQ(screen.text(0, 5, 9), "Red plain");
                  EXPECT_EQ(screen.attr(0, 5), 0x0C) << "bright red from the escape sequence";
                  // Column 4 is the p of "plain", after the reset, so the colour must be back to
                  // grey on black.
                  EXPECT_EQ(screen.attr(4, 5), 0x07);
              }});
}

TEST_F(DisplayMessage, AnAnsiTextEndingInAnUnfinishedEscapeLeavesTheReaderColoursWhole)
{
    area_table[0].attributes = area_ansi;
    // The text stops inside a sequence, so the next bytes sent to the teletype could be taken as
    // the rest of it. A semicolon in the row below would be a trace of such a colour sequence.
    store(1, {{"Unfinished\033["}});
    read_from(1, {[&] {
                  EXPECT_EQ(row(5), "Unfinished") << "the reader's own colour sequence is not printed";
                  EXPECT_EQ(screen.text(0, 6, 20).find(';'), std::string::npos);
              }});
}

TEST_F(DisplayMessage, ABlankStopsAnAnsiOutputAndPPauses)
{
    area_table[0].attributes = area_ansi;
    store(1, {{std::string(40, 'a') + std::string(40, 'b') + "\r"}});
    current_msg = 1;
    // The key turns up at a poll during the output, not at the command prompt. The 80 characters
    // fill one row, and the bounds of 10 and 30 leave room for polls that do not match characters
    // one to one.
    screen.key_at_poll(' ', 20);
    take_turns([&] { reader_run(false, false); }, {[&] {
                   const std::string shown = row(5);
                   EXPECT_GT(shown.size(), 10u);
                   EXPECT_LT(shown.size(), 30u) << "stopped by the blank";
                   EXPECT_EQ(shown.find('b'), std::string::npos);
               }});
    screen.key_at_poll('p', 20);
    // The pause happens inside the output, before the turn below gets control, so the key that
    // ends it must already be waiting.
    screen.keys({'x'});  // ends the pause
    take_turns([&] { reader_run(false, false); }, {[&] {
                   EXPECT_EQ(row(5), std::string(40, 'a') + std::string(40, 'b')) << "paused, then the rest";
               }});
}

TEST_F(DisplayMessage, AKeyTypedDuringAnAnsiOutputWaitsForTheCommandLoop)
{
    area_table[0].attributes = area_ansi;
    store(1, {{std::string(80, 'a') + "\r"}, {"two\r"}, {"three\r"}});
    current_msg = 1;
    // Ctrl-End neither stops nor pauses the output. It has to be kept until the text is done, and
    // then it takes the reader to the last message.
    screen.key_at_poll(key_ctrl_end, 20);
    take_turns([&] { reader_run(false, false); }, {[&] {
                   EXPECT_EQ(current_msg, 3) << "Ctrl-End arrived";
                   EXPECT_EQ(row(5), "three");
               }});
}

TEST_F(DisplayMessage, AnUnreadableTextIsReportedAndPassedOver)
{
    store(1, {{"one\r"}, {"two\r"}, {"three\r"}});
    // Message 2 points past the end of the text file.
    std::string d = dir.read("KDATA.001");
    MsgHeader h = on_disk(1, 2);
    // With a length of 0 there is no text to load for message 2, while its neighbours stay
    // readable.
    h.text_length = 0;
    // Messages count from 1, so the header of message 2 starts one header size into the file. It
    // is encoded over the copy in memory, which is then written back whole.
    msg_header_encode(h, reinterpret_cast<unsigned char*>(d.data()) + msg_header_size);
    dir.write("KDATA.001", d);
    read_from(1, {
                     [&] { screen.keys({key_right}); },
                     [&] {
                         EXPECT_TRUE(screen_shows(" Couldn't get text "));
                         EXPECT_TRUE(screen_shows(" ERROR "));
                         screen.keys({'x'});
                     },
                     [&] {
                         EXPECT_EQ(current_msg, 3) << "moved on in the same direction";
                         // Going left meets message 2 and its error box a second time, now from
                         // the other side.
                         screen.keys({key_left});
                     },
                     [&] { screen.keys({key_esc}); },
                 });
    EXPECT_EQ(current_msg, 2) << "ESC at the box ends reading there";
}

}  // namespace
