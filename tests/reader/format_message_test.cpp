// The message formatter: the quote file of a reply, the export and print layouts, the
// edit mode's reply link, and the pieces they are built from.
#include "reader_fixture.h"

#include "reader/format_message.h"
#include "reader/format_steps.h"
#include "reader/reader_state.h"
#include "ui/key_codes.h"
#include "ui/window.h"

#include <cstdlib>

namespace {

// Calls the formatter directly, without the dialogs around it. message() makes one stored message
// current and format() runs a mode on it while the steps answer its windows. Between calls the
// formatter keeps the page line, the reply id and the sender's domain in globals, so SetUp clears
// them.
class FormatMessage : public ReaderTest {
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        page_line = 0;
        reply_msgid.clear();
        orig_domain.clear();
        unsetenv("PENMPRN");
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so a printer set by one test would
        // otherwise reach the next.
        unsetenv("PENMPRN");
        ReaderTest::TearDown();
    }

    // Makes message 1 of area 1 current with the text.
    void message(const std::string& text, TestMsg m = {})
    {
        // The text argument replaces the one in m, which serves only to pass header fields such as
        // attributes or the zone.
        m.text = text;
        store(1, {m});
        current_msg = 1;
        msg_read_header();
    }

    int format(int mode, const std::string& name, std::vector<std::function<void()>> steps = {},
               std::string_view text2 = "")
    {
        // The start value differs from the 0 and 1 the formatter returns, so a call that never
        // finished is not taken for a result.
        int result = -1;
        // Copied before the call because quoting changes current_header while it runs.
        const std::string to = current_header.to.data();
        take_turns([&] { result = format_message(false, mode, nullptr, to, text2, name); }, std::move(steps));
        return result;
    }
};

TEST_F(FormatMessage, QuoteMarksLinesOnceAndQuotedLinesOnceMore)
{
    // With an editor set the formatter asks for a quote string and marks the lines. The tests
    // below that set none give no steps and expect unmarked text.
    config.editor = "vi";
    message("\x01MSGID: 2:250/9.5@fidonet 1234abcd\rHello there.\r\rJS> quoted before\r \r" + std::string(100, 'x') +
            "\r\x01PATH: 250/9\rnot quoted after the path\r");
    const std::string name = dir.file("quote");
    EXPECT_EQ(format(format_quote, name,
                     {[&] {
                         EXPECT_TRUE(screen_shows(" Quote String "));
                         screen.keys({key_esc});  // the default: " JS> "
                     }}),
              1);
    // A line already quoted gets one more > and not a second set of initials, and empty or blank
    // lines get no mark. The 100 letters break after 67, which with the five columns of " JS> "
    // makes 72. The PATH line ends the quoting, so the text after it is missing.
    EXPECT_EQ(dir.read("quote"), " JS> Hello there.\r\n"
                                 "\r\n"
                                 " >JS> quoted before\r\n"
                                 "\r\n"
                                 " JS> " + std::string(67, 'x') + "\r\n"
                                 " JS> " + std::string(33, 'x') + "\r\n");
    EXPECT_EQ(reply_msgid, "2:250/9.5@fidonet 1234abcd");
    const MsgHeader& h = current_header;
    // The address comes from the MSGID line, since the stored header has no zone. Only the copy in
    // memory is filled in.
    EXPECT_EQ(h.orig_zone, 2);
    EXPECT_EQ(h.orig_net, 250);
    EXPECT_EQ(h.orig_node, 9);
    EXPECT_EQ(h.orig_point, 5);
    EXPECT_EQ(orig_domain, "fidonet");
    EXPECT_EQ(on_disk(1, 1).orig_zone, 0) << "the header is not written back";
}

TEST_F(FormatMessage, QuoteStringTakenWithF10EndsInOneBlank)
{
    config.editor = "vi";
    message("A line\r");
    struct Case {
        const char* typed;  // after ^Y, or nothing to take the default
        // Any number of trailing blanks ends up as one: "XY>  " loses a blank and "XY>" gains one.
        const char* quoted;
    } cases[] = {{nullptr, " JS> A line\r\n"}, {"XY>  ", "XY> A line\r\n"}, {"XY>", "XY> A line\r\n"}};
    for (const Case& c : cases) {
        const std::string name = dir.file("quote");
        // Each case needs a new file, or the line of the case before would be found in it as well.
        std::remove(name.c_str());
        format(format_quote, name, {[&] {
                   if (c.typed) {
                       screen.keys({key_ctrl_y});
                       screen.type(c.typed);
                   }
                   screen.keys({key_f10});
               }});
        EXPECT_EQ(dir.read("quote"), c.quoted) << (c.typed ? c.typed : "the default");
    }
}

// The first letters of the first two words are used. A third word is ignored, a trailing blank
// adds no letter, and an empty name leaves just the mark.
TEST_F(FormatMessage, DefaultQuoteStringHoldsTheInitials)
{
    EXPECT_EQ(default_quote_string("Joe"), " J> ");
    EXPECT_EQ(default_quote_string("Joe Sender"), " JS> ");
    EXPECT_EQ(default_quote_string("Joe Bob Sender"), " JB> ");
    EXPECT_EQ(default_quote_string("Joe "), " J> ");
    EXPECT_EQ(default_quote_string(""), " > ");
}

TEST_F(FormatMessage, NoQuoteLooksOnlyAtTheLeadingKludges)
{
    config.editor = "vi";
    add_area(2, "ECHO", area_echo);
    current_area_rec = area_record_find(1);
    // INTL names the destination first and the origin second, so the sender's zone is 3, and FMPT
    // supplies point 4. The MSGID line follows body text and must not be reached.
    const std::string text = "\x01" "FMPT 4\r\x01INTL 1:2/3 3:100/9\rBody text\r\x01MSGID: 2:250/1 ab\r";
    auto choose_noquote = [&] { screen.keys({key_down, 'X', key_f10}); };

    TestMsg with_zone;
    with_zone.orig_zone = 2;
    message(text, with_zone);
    EXPECT_EQ(format(format_net_quote, dir.file("q1"), {choose_noquote}), 1);
    // The net reply names the area it came from even when quoting is declined; the plain reply
    // below writes nothing at all.
    EXPECT_EQ(dir.read("q1"), "  *Replying to msg in LOCAL\r\n\r\n");

    message(text);
    EXPECT_EQ(format(format_quote, dir.file("q2"), {choose_noquote}), 1);
    EXPECT_EQ(dir.read("q2"), "");
    EXPECT_EQ(current_header.orig_zone, 3);
    EXPECT_EQ(current_header.orig_point, 4);
    EXPECT_EQ(reply_msgid, "") << "the loop ended at the first text line";
}

TEST_F(FormatMessage, ConfiguredQuoteLinesAreNeverPrintfFormats)
{
    config.before_quote = "%s: %s wrote %n 100%% %d";
    config.after_before = "To %s, re %s %s %s %s";
    config.after_quote = "That is 100% so %s";
    message("First line\r> old quote\r");
    EXPECT_EQ(format(format_quote, dir.file("q"), {}, "01 Jan 24  10:00:00"), 1);
    // The arguments are the date, sender, addressee and subject, in that order. The first line
    // uses two of them, keeps %n and %d as they are and turns %% into %. The second has five
    // places for four arguments, so its last %s stays. The closing line gets no arguments and is
    // copied unchanged.
    EXPECT_EQ(dir.read("q"), "\r\n01 Jan 24  10:00:00: Joe Sender wrote %n 100% %d"
                             "\r\nTo 01 Jan 24  10:00:00, re Joe Sender All Hello %s\r\n\r\n"
                             "First line\r\n> old quote\r\n"
                             "That is 100% so %s\r\n\r\n");
}

TEST_F(FormatMessage, BeforeQuoteAloneEndsItsLine)
{
    config.before_quote = "%s wrote:";
    message("Text\r");
    format(format_quote, dir.file("q"), {}, "today");
    // The configured line stands between empty lines even when no second line is configured.
    EXPECT_EQ(dir.read("q"), "\r\ntoday wrote:\r\n\r\nText\r\n");
}

TEST_F(FormatMessage, PrintJobsShareThePageAndBreakItWithMargins)
{
    config.page_length = 14;
    config.top_margin = 1;
    config.bottom_margin = 1;
    config.left_margin = 2;
    config.text_width = 30;
    // An ordinary file named in PENMPRN receives the output directly, so there is no job mark as
    // with a spooler script.
    const std::string device = dir.write("lp", "");
    setenv("PENMPRN", device.c_str(), 1);
    TestMsg m;
    m.attr = attr_private | attr_kill;
    m.attr2 = attr2_deleted;
    message(lines_text(1, 10), m);

    const std::string header = "  Board #1  *  Message #1: (Priv)(Del)(Kill)\r\n"
                               "  To:   All\r\n"
                               "  From: Joe Sender\r\n"
                               "  On:   01 Jan 24  10:00:00\r\n"
                               "  Subj: Hello\r\n\r\n";
    auto lines = [](int first, int last) {
        std::string t;
        for (int i = first; i <= last; ++i)
            t += "  Line " + std::to_string(i) + "\r\n";
        return t;
    };
    EXPECT_EQ(format(format_print, "prn"), 1);
    // The page ends once the count passes 14 - 1 = 13. The top margin and the header make 1 + 6 =
    // 7, so seven text lines bring it to 14 and force a break. The next page then holds one margin
    // line and three text lines, which is 4.
    EXPECT_EQ(page_line, 4);
    EXPECT_EQ(format(format_print, "PRN"), 1);
    // The second job goes on from 4: its header takes the count to 10 and four lines to 14. After
    // the break, one margin line and six text lines give 7. The device name is accepted in either
    // case.
    EXPECT_EQ(page_line, 7);
    const std::string first_job = "\r\n" + header + lines(1, 7) + "\f\r\n" + lines(8, 10);
    const std::string second_job = header + lines(1, 4) + "\f\r\n" + lines(5, 10);
    EXPECT_EQ(dir.read("lp"), first_job + second_job);

    // A non-empty second text starts a fresh page count.
    EXPECT_EQ(format(format_print, "PRN", {}, "reset"), 1);
    EXPECT_EQ(dir.read("lp"), first_job + second_job + first_job);
}

TEST_F(FormatMessage, PrinterTextsGoOutWithCrLf)
{
    config.before_header = "\x1b" "E\n";
    config.after_text = "\n\f";
    config.top_margin = 0;
    config.left_margin = 0;
    const std::string device = dir.write("lp", "");
    setenv("PENMPRN", device.c_str(), 1);
    message("Body\r");
    format(format_print, "PRN");
    const std::string out = dir.read("lp");
    EXPECT_TRUE(out.starts_with("\x1b" "E\r\nBoard #1")) << out;
    EXPECT_TRUE(out.ends_with("Body\r\n\r\n\f"));
    // The form feed at the end of the text after the message starts a new page, so the count
    // returns to zero.
    EXPECT_EQ(page_line, 0);
}

TEST_F(FormatMessage, MissingPrinterIsNotReadyAndTheReaderSaysNoMore)
{
    setenv("PENMPRN", "no-such-spooler-penmark", 1);
    message("Body\r");
    // Zero tells the caller that nothing was printed. The reader relies on it below to leave out
    // its " Complete " box.
    EXPECT_EQ(format(format_print, "PRN"), 0);
    EXPECT_TRUE(screen_shows(" Printer not ready "));
    EXPECT_TRUE(screen_shows(" PENMPRN command no-such-spooler-penmark: not found on PATH ")) << "what was tried";

    read_from(1, {[&] { screen.keys({'+'}); },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Printer not ready "));
                      EXPECT_FALSE(screen_shows(" Complete "));
                      // The variable is read anew for each print, so changing it between two key
                      // presses is enough for the second one to succeed.
                      setenv("PENMPRN", dir.write("lp", "").c_str(), 1);
                      screen.keys({'+'});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Complete "));
                      EXPECT_NE(dir.read("lp").find("      Body\r\n"), std::string::npos);
                  }});
}

TEST_F(FormatMessage, ExportSeparatesMessagesAndEditModeKeepsTheReplyLink)
{
    message("\x01MSGID: 2:250/9 1\r\x01REPLY:  2:250/7 abcd  \rBody line\r--- Tear\r * Origin: Far (2:250/9)\r");
    EXPECT_EQ(format(format_export, dir.file("out")), 1);
    EXPECT_EQ(format(format_export, dir.file("out")), 1);
    const std::string once = "Board #1  *  Message #1: \r\nTo:   All\r\nFrom: Joe Sender\r\nOn:   01 Jan 24  10:00:00\r\n"
                             "Subj: Hello\r\n\r\nBody line\r\n--- Tear\r\n * Origin: Far (2:250/9)\r\n";
    // The separating empty line is written only when the file already has content, so the first
    // export starts at the very top.
    EXPECT_EQ(dir.read("out"), once + "\r\n" + once);

    orig_domain = "kept";
    EXPECT_EQ(format(format_edit, dir.file("edit")), 1);
    // Edit mode leaves out the header block, the tear line and the origin line.
    EXPECT_EQ(dir.read("edit"), "Body line\r\n");
    // The link comes from the REPLY line and not from MSGID, with the blanks around it removed.
    // The domain is left alone, unlike in quoting.
    EXPECT_EQ(reply_msgid, "2:250/7 abcd");
    EXPECT_EQ(orig_domain, "kept");
}

TEST_F(FormatMessage, ProgressWindowShowsWhatIsWritten)
{
    message("Body line\r");
    Window* w = win_open(0, 0, 12, 60);
    ASSERT_NE(w, nullptr);
    win_show();
    EXPECT_EQ(format_message(false, format_export, w, "", "", dir.file("out")), 1);
    EXPECT_EQ(screen.text(1, 1, 25), "Board #1  *  Message #1: ");
    EXPECT_EQ(screen.text(1, 2, 9), "To:   All");
    // Five header lines and an empty one fill rows 1 to 6, so the text begins in row 7.
    EXPECT_EQ(screen.text(1, 7, 10), "Body line ");
    win_close();
}

TEST_F(FormatMessage, EncipheredTextWithoutTheKeyIsNotWritten)
{
    message("\x01MSGID: 1\r\x01" "ENCRYPTX\rgarbled\r");
    EXPECT_EQ(format(format_export, dir.file("out")), 0);
    // The search is for the stored text alone, because the file may still hold a header block and
    // a notice.
    EXPECT_EQ(dir.read("out").find("garbled"), std::string::npos);
}

TEST_F(FormatMessage, MsgidAddressParts)
{
    struct Case {
        const char* value;
        uint16_t zone, net, node, point;
        const char* domain;
    };
    // Missing parts keep their old values 11, 12 and 3. A point of 0 counts as missing, and the
    // dot in "12.34" belongs to the serial number. Without a valid net and node only the zone is
    // taken: "2:251" has no slash, and 70000 does not fit into 16 bits.
    const Case cases[] = {
        {"2:250/9.5@fidonet 1234abcd", 2, 250, 9, 5, "fidonet"},
        {"2:250/9 1234abcd", 2, 250, 9, 3, ""},
        {"othernet#3:100/2 99", 3, 100, 2, 3, "othernet"},
        {"2:250/9 12.34", 2, 250, 9, 3, ""},
        {"2:250/9.0@x 1", 2, 250, 9, 3, "x"},
        {"2:251", 2, 11, 12, 3, ""},
        {"2:70000/1 x", 2, 11, 12, 3, ""},
    };
    for (const Case& c : cases) {
        // Header and domain are set back for each case, since the function changes only the parts
        // it finds and a value from the case before could hide an error.
        current_header = MsgHeader{};
        current_header.orig_net = 11, current_header.orig_node = 12, current_header.orig_point = 3;
        orig_domain.clear();
        quote_msgid_address(c.value);
        const MsgHeader& h = current_header;
        EXPECT_EQ(h.orig_zone, c.zone) << c.value;
        EXPECT_EQ(h.orig_net, c.net) << c.value;
        EXPECT_EQ(h.orig_node, c.node) << c.value;
        EXPECT_EQ(h.orig_point, c.point) << c.value;
        EXPECT_EQ(orig_domain, c.domain) << c.value;
    }
}

TEST_F(FormatMessage, UserFormatSubstitutesOnlyItsArguments)
{
    EXPECT_EQ(user_format("That is 100% so", {}), "That is 100% so");
    // With two arguments for three places, the last %s is left standing.
    EXPECT_EQ(user_format("%s and %s, %s", {"a", "b"}), "a and b, %s");
    // %% becomes a single % and the s after it is plain text, so the argument x is never used. A
    // lone % at the end is kept.
    EXPECT_EQ(user_format("%%s %d %n %", {"x"}), "%s %d %n %");
}

}  // namespace

namespace {

TEST_F(FormatMessage, QuotingAUtf8TextBreaksBetweenCharactersAndKeepsItsBytes)
{
    config.editor = "vi";
    // 40 two-byte letters "ж" with no blank: 80 bytes but 40 columns, one quoted line;
    // then 100 of them, broken at 67 columns, never inside a character.
    std::string short_line, long_line;
    for (int i = 0; i < 40; ++i)
        short_line += "\xD0\xB6";
    for (int i = 0; i < 100; ++i)
        long_line += "\xD0\xB6";
    message("\x01" "CHRS: UTF-8 4\r" + short_line + "\r" + long_line + "\r");
    const std::string name = dir.file("quote");
    EXPECT_EQ(format(format_quote, name, {[&] { screen.keys({key_esc}); }}), 1);
    std::string first_part, rest;
    // 67 letters are 134 bytes. A limit counted in bytes would fall in the middle of the 34th
    // letter, and it would also break the shorter line, which has 80 bytes but must stay whole.
    for (int i = 0; i < 67; ++i)
        first_part += "\xD0\xB6";
    for (int i = 0; i < 33; ++i)
        rest += "\xD0\xB6";
    EXPECT_EQ(dir.read("quote"), " JS> " + short_line + "\r\n JS> " + first_part + "\r\n JS> " + rest + "\r\n");
}

}  // namespace
