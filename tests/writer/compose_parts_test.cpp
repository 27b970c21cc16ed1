// The pieces of a save that need no screen: the kludge lines and their conditions, the
// text cleaning, the neutralising of tear and origin lines, the MSGID serials, the re-wrap
// of MSGTMP and the information file.
#include "writer/compose_fixture.h"

#include "platform/clock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <set>

namespace {

// Calls the routines behind a save one at a time and compares what they return, or what they leave
// in globals and files, with exact expected values. Kludge lines come from message_kludges and
// serials from msgid_serial, while sample texts pass straight through the cleaning, neutralising
// and re-wrap functions. Inputs travel in shared globals such as area_table, current_header,
// config and reply_msgid, so they must be set before the call, and some calls change them. File
// names are relative to the fixture's directory, so "MSGTMP" and dir.read("MSGTMP") mean the same
// file.
class ComposeParts : public ComposeTest {
protected:
    // Makes area 1 a netmail area and puts the sender in two places: current_address, which also
    // carries the domain, and the four origin numbers of current_header, beside the destination.
    void netmail_from(NodeAddress from, uint16_t dz, uint16_t dn, uint16_t dnode, uint16_t dp)
    {
        area_table.clear();
        add_area(1, "NETMAIL", area_net);
        current_address = from;
        MsgHeader& h = current_header;
        h.orig_zone = from.zone, h.orig_net = from.net, h.orig_node = from.node, h.orig_point = from.point;
        h.dest_zone = dz, h.dest_net = dn, h.dest_node = dnode, h.dest_point = dp;
    }
    // The kludge texts without their ^A and CR, the MSGID serial cut off.
    static std::vector<std::string> lines(const std::string& kludges)
    {
        std::vector<std::string> out;
        for (size_t at = 0; at < kludges.size();) {
            EXPECT_EQ(kludges[at], '\x01');
            const size_t end = kludges.find('\r', at);
            std::string l = kludges.substr(at + 1, end - at - 1);
            // The address holds no blank, so the last one stands before the serial: "MSGID:
            // 1:2/3.4@fidonet 1234abcd" becomes "MSGID: 1:2/3.4@fidonet". A REPLY line keeps its
            // serial, which the test itself supplies.
            if (l.starts_with("MSGID: "))
                l = l.substr(0, l.rfind(' '));
            out.push_back(l);
            at = end + 1;
        }
        return out;
    }
    // The kludge lines of the message itself, addressed as current_header.
    static std::vector<std::string> lines(const MessageKludges& kludges) { return lines(kludges.lines(current_header)); }
};

using Lines = std::vector<std::string>;

TEST_F(ComposeParts, NetmailKludgesInOrderAndTheirConditions)
{
    // A point writes to a node in another zone: origin point 4 gives FMPT 4, destination point 0
    // gives no TOPT, and zones 1 and 2 differ, so INTL appears with the destination first.
    netmail_from({1, 2, 3, 4, "fidonet"}, 2, 5, 6, 0);
    orig_domain = "FidoNet";
    EXPECT_EQ(lines(message_kludges(false)),
              (Lines{"FMPT 4", "INTL 2:5/6 1:2/3", "MSGID: 1:2/3.4@fidonet", "MSGTO: 2:5/6@FidoNet"}))
        << "no TOPT for a node, no DOMAIN for a case difference";

    config.no_intl = true;
    EXPECT_EQ(lines(message_kludges(false)), (Lines{"FMPT 4", "MSGID: 1:2/3.4@fidonet", "MSGTO: 2:5/6@FidoNet"}));

    config.no_intl = false;
    config.no_pt = true;
    // Now both ends are in zone 1 and only the destination has a point, the 7 that TOPT would
    // carry. DOMAIN writes the origin's zero point as .0, while MSGID leaves it out.
    netmail_from({1, 2, 3, 0, "fidonet"}, 1, 5, 6, 7);
    orig_domain = "othernet";
    reply_msgid = "1:5/6.7 1234abcd";
    assoc_file = "FILE.ZIP";
    EXPECT_EQ(lines(message_kludges(true)),
              (Lines{"DOMAIN othernet 1:5/6.7 fidonet 1:2/3.0", "MSGID: 1:2/3@fidonet", "REPLY: 1:5/6.7 1234abcd",
                     "MSGTO: 1:5/6.7@othernet", "ENCRYPTX"}))
        << "NO*PT drops FMPT and TOPT; one zone: no INTL; ASSOC only in an Assoc area";
    EXPECT_TRUE(reply_msgid.empty()) << "a REPLY link is used once";
    EXPECT_TRUE(assoc_file.empty()) << "the associated file is emptied whether or not it was written";
}

TEST_F(ComposeParts, EchoAndLocalKludges)
{
    area_table.clear();
    add_area(1, "ECHO", area_echo | area_assoc);
    current_header.orig_zone = 2, current_header.orig_net = 250, current_header.orig_node = 1;
    assoc_file = "PIC.GIF";
    last_subtopic = "games";
    orig_domain = "other";
    EXPECT_EQ(lines(message_kludges(false)), (Lines{"MSGID: 2:250/1@fidonet", "ASSOC: PIC.GIF", "SUB: GAMES"}))
        << "no netmail kludges, however the domains differ";
    EXPECT_EQ(last_subtopic, "GAMES");

    area_table.clear();
    // The previous call emptied assoc_file, so this one checks only that last_subtopic, still
    // GAMES, is passed over outside echomail.
    add_area(1, "LOCAL", 0);
    EXPECT_EQ(lines(message_kludges(false)), (Lines{"MSGID: 2:250/1@fidonet"})) << "SUB only in echomail";
}

TEST_F(ComposeParts, MsgidSerialsWithinASecondAndAcrossRuns)
{
    clock_advance_ms(10000);  // past the seconds earlier serials of this process used
    const uint32_t a = msgid_serial(), b = msgid_serial(), c = msgid_serial();
    // The first serial of a second has a zero last hex digit; the second sets it to 9 and the
    // third to A.
    EXPECT_EQ(a & 0xF, 0u);
    EXPECT_EQ(b, a | 9);
    EXPECT_EQ(c, a | 0xA);

    // A later run in the same second (the state file says what was given) or with the
    // clock set back never repeats a serial.
    const std::string state = dir.read(msgid_state_name);
    ASSERT_EQ(state.size(), 4u);
    // The value is on the scale of wall clock seconds shifted left by 8 bits. 0x5000 is 0x50 steps
    // of 256, so the state lies 80 seconds ahead; it is stored as four bytes, lowest first. The
    // clock is behind it and must not win, so the next serial is the stored value plus 1.
    const uint32_t far = (static_cast<uint32_t>(clock_wall_seconds()) << 8) + 0x5000;
    dir.write(msgid_state_name, std::string{static_cast<char>(far), static_cast<char>(far >> 8),
                                            static_cast<char>(far >> 16), static_cast<char>(far >> 24)});
    EXPECT_EQ(msgid_serial(), far + 1);
}

TEST_F(ComposeParts, TwoProcessesNeverShareASerial)
{
    // Real time: a writer waiting for the state file's lock waits as it would on a board.
    clock_set_virtual(false);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The child sends its serials back through the pipe. 200 of 4 bytes are 800 in all, which a
    // Linux pipe holds without a reader, so the child need not wait while the parent makes its
    // own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    constexpr int each = 200;
    if (child == 0) {
        close(fds[0]);
        for (int i = 0; i < each; ++i) {
            const uint32_t s = msgid_serial();
            if (write(fds[1], &s, sizeof s) != sizeof s)
                _exit(1);
        }
        // _exit ends the child without running the test program's exit handlers or flushing output
        // buffered before the fork a second time.
        _exit(0);
    }
    // The parent's copy of the write end must be closed: read returns 0 only when no writer is
    // left, and the loop below would otherwise hang.
    close(fds[1]);
    std::set<uint32_t> seen;
    for (int i = 0; i < each; ++i)
        seen.insert(msgid_serial());
    uint32_t s;
    while (read(fds[0], &s, sizeof s) == sizeof s)
        seen.insert(s);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen.size(), 2u * each);
}

TEST_F(ComposeParts, TextCleaning)
{
    struct Case {
        std::string in, out, why;
    };
    // Some literals are split after an escape because a hex escape takes every hex digit that
    // follows: "\x1A" and "c" written together would be one escape.
    const Case cases[] = {
        {"a\tb\x1A" "c\r\n", "a bc\r", "TAB to a blank, Ctrl-Z removed, CR LF one CR"},
        {"Hi\nBye\n", "Hi\rBye\r", "a Linux editor's line ends stay line ends"},
        {"one\r\r\ntwo\n\n", "one\r\rtwo\r\r", "empty lines are kept"},
        {"soft\x8Dreturn\r", "softreturn\r", "0x8D is a soft return in a code page text"},
        {"ko\xC4\x8D" "ka\r", "ko\xC4\x8D" "ka\r", "in UTF-8 0x8D is part of a character"},
        {"\x01" "CHRS: UTF-8 4\r\x8D\r", "\x01" "CHRS: UTF-8 4\r\x8D\r", "a CHRS kludge of UTF-8 keeps it too"},
    };
    for (const Case& c : cases) {
        std::string t = c.in;
        clean_message_text(t);
        EXPECT_EQ(t, c.out) << c.why;
    }
}

TEST_F(ComposeParts, UserTearAndOriginLinesAreNeutralised)
{
    // Only a marker that follows a CR is changed, so the tear-like first line stays. One character
    // is swapped in each, "---" to "-=-" and "*" to "@", which leaves the length of the text as it
    // was.
    std::string t = "--- first line\rtext\r--- GoldED\r---\r * Origin: mine (1:2/3)\r";
    neutralise_tear_origin(t);
    EXPECT_EQ(t, "--- first line\rtext\r-=- GoldED\r-=-\r @ Origin: mine (1:2/3)\r");
}

TEST_F(ComposeParts, RewrapJoinsOnlyTheEditorsBreaks)
{
    const std::string l15(15, 'a'), l68 = std::string(67, 'b') + "c";
    config.wrap_len = 71;
    struct Case {
        std::string in, out, why;
    };
    // A break counts as the editor's own when the line's length plus the next line's first word
    // reaches wrap_len, 71 here, because that word would not have fitted. The full stop case has
    // 68 + 8 = 76. The quoted line is already 71 long and still is not joined.
    const Case cases[] = {
        {l15 + "\nword more\n", l15 + "\rword more\r", "15 + 4 < 71: kept"},
        {l68 + "\nlongwords end\n", l68 + " longwords end\r", "68 + 9 >= 71: joined with a blank"},
        {std::string(67, 'd') + ".\nsentence two\n", std::string(67, 'd') + ".  sentence two\r", "after a full stop two"},
        {" JS> " + std::string(66, 'q') + "\nquoted tail\n", " JS> " + std::string(66, 'q') + "\rquoted tail\r",
         "a quoted line is never joined"},
        {l68 + "\n\n" + l68 + "\n  indented\n", l68 + "\r\r" + l68 + "\r  indented\r", "before empty or indented"},
        {"tab\there\r\n", "tab    here\r", "TAB to four blanks"},
    };
    for (const Case& c : cases) {
        dir.write("MSGTMP", c.in);
        EXPECT_EQ(rewrap_file(), 0) << c.why;
        EXPECT_EQ(dir.read("MSGTMP"), c.out) << c.why;
    }
    config.wrap_len = 20;
    dir.write("MSGTMP", "a\nb\n");
    EXPECT_EQ(rewrap_file(), 0);
    EXPECT_EQ(dir.read("MSGTMP"), "a b\r") << "below 30 every eligible pair is joined";
    EXPECT_FALSE(file_info("MSGTMP.BAK").exists);

    // 0 turns the re-wrap off, which has its own return value: 1, against 0 for done and 2 for a
    // failed write.
    config.wrap_len = 0;
    EXPECT_EQ(rewrap_file(), 1);
}

TEST_F(ComposeParts, RewrapThatCannotWriteLeavesMsgtmpAlone)
{
    config.wrap_len = 71;
    dir.write("MSGTMP", "keep me\n");
    mkdir(dir.file("MSGTMP.BAK").c_str(), 0755);  // cannot be replaced by a file
    EXPECT_EQ(rewrap_file(), 2);
    EXPECT_EQ(dir.read("MSGTMP"), "keep me\n");
}

TEST_F(ComposeParts, InformationFileOfANewLocalMessage)
{
    config.make_info = true;
    current_header = MsgHeader{};
    take_turns([&] { EXPECT_EQ(prepare_header(prepare_new, nullptr, nullptr, nullptr), key_f10); },
               {[&] { screen.keys({key_f10}); }});
    EXPECT_EQ(dir.read("MSGTMP.INF"), "TO All\r\nSUBJ Miscellaneous\r\nWRITER Sysop Person\r\nAREANAME LOCAL\r\n"
                                      "AREA# 1\r\nAREAATTRIB 0\r\nMSGATTRIB 256\r\nMSGATTRIB2 0\r\nREADER Penmark .20");
}

TEST_F(ComposeParts, ReplyHeaders)
{
    struct Case {
        std::string subject, reply;
    };
    // Repeated prefixes in any case shrink to one, and an empty remainder gets stock words. A long
    // subject is cut to 57 characters in all: 4 for "Re: " and 53 of the old one.
    const Case cases[] = {
        {"RE: re:  Hello", "Re: Hello"},
        {"Re:", "Re: Nothing at all"},
        {std::string(59, 'x'), "Re: " + std::string(53, 'x')},
    };
    for (const Case& c : cases) {
        current_header = MsgHeader{};
        set_field(current_header.subject, c.subject);
        set_field(current_header.from, "Ann Other");
        current_header.orig_zone = 1, current_header.orig_net = 2, current_header.orig_node = 3;
        current_header.orig_point = 4;
        current_header.cost = 120;
        take_turns([&] { prepare_header(prepare_reply, "Sysop Person", "Ann Other", "01 Jan 24"); },
                   {[&] { screen.keys({key_f10}); }});
        EXPECT_EQ(current_header.cost, 0) << "a new message does not take the cost of the one answered";
        EXPECT_EQ(field_string(current_header.subject), c.reply);
        EXPECT_EQ(field_string(current_header.to), "Ann Other");
        EXPECT_EQ(current_header.dest_point, 4);
    }

    // A private message answered privately only outside Echo areas.
    for (const uint32_t attributes : {0u, static_cast<uint32_t>(area_echo)}) {
        area_table.clear();
        add_area(1, "AREA", attributes);
        current_header = MsgHeader{};
        current_header.attr = attr_private;
        take_turns([&] { prepare_header(prepare_reply, "", "", ""); }, {[&] { screen.keys({key_f10}); }});
        EXPECT_EQ((current_header.attr & attr_private) != 0, attributes == 0);
        EXPECT_EQ(current_header.attr2, attributes ? attr2_echo : 0);
    }
}

}  // namespace
