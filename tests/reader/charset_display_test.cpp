// Messages in other character sets on the headless screen: what the cells hold for each
// set (the byte of the code page, and the character itself where the code page has none),
// line breaking on characters, and stored texts left as they were.
#include "reader_fixture.h"

#include "platform/screen.h"
#include "platform/utf8.h"
#include "reader/search.h"
#include "reader/selection.h"
#include "ui/key_codes.h"

namespace {

using CharsetDisplay = ReaderTest;

// The row as its characters (trailing blanks removed).
std::string shown(const HeadlessScreen& screen, int r)
{
    // The row comes back at full screen width, so the blanks must go before it can be compared
    // whole with a short literal. Leading blanks stay, since the caret-line check needs one, and a
    // blank row gives an empty string.
    std::string s = screen.glyphs(r);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

std::string bytes_of(const HeadlessScreen& screen, int r)
{
    std::string s = screen.text(r);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

TEST_F(CharsetDisplay, EverySetShowsItsWritersCharacters)
{
    // In the LATIN-1 case E9 is é, byte 82 in code page 437, while A4 is ¤, which that page lacks,
    // so its cell reads as a question mark. The literals are split after \x01 because the C of
    // CHRS is a hex digit and would be drawn into the escape.
    const struct {
        const char* what;
        std::string text;
        std::string characters;  // what a UTF-8 terminal shows
        std::string bytes;       // the code page 437 cells, shown everywhere else
    } cases[] = {
        {"UTF-8", "\x01" "CHRS: UTF-8 4\rGrüß Дом\r", "Grüß Дом", "Gr\x81\xe1 Dom"},
        {"UTF-8 found without a kludge", "Grüß\r", "Grüß", "Gr\x81\xe1"},
        {"CP866", "\x01" "CHRS: CP866 2\r\x8f\xe0\xa8\xa2\xa5\xe2\r", "Привет", "Privet"},
        {"CODEPAGE 866", "\x01" "CODEPAGE: 866\r\x84\xae\xac\r", "Дом", "Dom"},
        {"KOI8-R", "\x01" "CHRS: KOI8-R 2\r\xe4\xcf\xcd\r", "Дом", "Dom"},
        {"CP1251", "\x01" "CHRS: CP1251 2\r\xc4\xee\xec\r", "Дом", "Dom"},
        {"ISO-8859-5", "\x01" "CHRS: ISO-8859-5 2\r\xb4\xde\xdc\r", "Дом", "Dom"},
        {"LATIN-1", "\x01" "CHRS: LATIN-1 2\rcaf\xe9 \xbd \xa4\r", "café ½ ¤", "caf\x82 \xab ?"},
        {"CP850 on a 437 screen", "\x01" "CHRS: CP850 2\r\xd0\x81\r", "ðü", "d\x81"},
        {"IBMPC is the screen's own", "\x01" "CHRS: IBMPC 2\r\x81\xc4\r", "ü─", "\x81\xc4"},
        {"ASCII keeps the code page", "\x01" "CHRS: ASCII 1\r\x81\r", "ü", "\x81"},
        {"an unknown set keeps the code page", "\x01" "CHRS: FOO-1 2\r\x81\r", "ü", "\x81"},
        {"code page 437 bytes are no UTF-8", "Gr\x81\xe1\r", "Grüß", "Gr\x81\xe1"},
        {"a combining mark over its letter", "\x01" "CHRS: UTF-8 4\re\xcc\x81t\r", "e\xcc\x81t", "et"},
        {"wide characters take two cells", "\x01" "CHRS: UTF-8 4\r漢字x\r", "漢字x", "? ? x"},
        {"CP1252's characters in LATIN-1", "\x01" "CHRS: LATIN-1 2\r\x93" "a\x94\x80\x81\r", "“a”€<81>", "\"a\"?<81>"},
        {"0x8D is a letter of CP866", "\x01" "CHRS: CP866 2\r\x8d\xa0\r", "На", "Na"},
        {"and of IBMPC, on its own screen", "\x01" "CHRS: IBMPC 2\rcos\x8d\r", "così", "cos\x8d"},
        {"a soft return without a kludge", "cos\x8d" "a\r", "cosa", "cosa"},
        {"a broken sequence shows U+FFFD", "\x01" "CHRS: UTF-8 4\ra\xff" "b\r", "a\xef\xbf\xbd" "b", "a?b"},
    };
    for (const auto& c : cases) {
        // Each case is stored and read by itself as message 1. The header block takes rows 0 to 4,
        // so the text begins in row 5.
        store(1, {{c.text}});
        read_from(1, {[&] {
                      EXPECT_EQ(shown(screen, 5), c.characters) << c.what;
                      EXPECT_EQ(bytes_of(screen, 5), c.bytes) << c.what;
                  }});
    }
}

TEST_F(CharsetDisplay, CellsHoldOnlyWhatTheCodePageLacks)
{
    // One character of each kind: ü is in the code page, Д is not, and 漢 is also two columns wide.
    // Together they fill columns 0 to 3, so column 4 must be a plain blank in the text colour.
    store(1, {{"\x01" "CHRS: UTF-8 4\rüД漢\r"}});
    read_from(1, {[&] {
                  EXPECT_EQ(screen.cell(0, 5), (Cell{0x81, static_cast<uint8_t>(text_attr())}))
                      << "a character of the code page is its byte";
                  EXPECT_EQ(screen.cell(1, 5).glyph, U'Д');
                  EXPECT_EQ(screen.cell(2, 5).glyph, U'漢');
                  // The right half of a wide character holds a mark of its own instead of a blank,
                  // so the cell number stays equal to the column number.
                  EXPECT_EQ(screen.cell(3, 5).glyph, cell_wide_tail);
                  EXPECT_EQ(screen.cell(4, 5), (Cell{' ', static_cast<uint8_t>(text_attr())}));
              }});
}

TEST_F(CharsetDisplay, HeaderNamesAndSubjectInTheMessagesSet)
{
    // The first message names its set and the second is UTF-8 without a kludge. The third claims
    // UTF-8, but its sender's name holds a lone 81, which is not valid UTF-8, so that name has to
    // be read in the code page in spite of the kludge.
    TestMsg cp866{"\x01" "CHRS: CP866 2\rtext\r", "\x88\xa2\xa0\xad", "Sysop Person", "\x8f\xe0\xa8\xa2\xa5\xe2"};
    TestMsg utf8{"Grüß\r", "Jürgen", "All", "Grüße"};
    TestMsg plain{"\x01" "CHRS: UTF-8 4\rGrüß\r", "J\x81rgen", "All", "Hello"};
    store(1, {cp866, utf8, plain});
    read_from(1, {[&] {
                      EXPECT_EQ(shown(screen, 0).find("Fm: Иван     "), 0u);
                      // Column 0 belongs to the label and column 4 is the first letter of the
                      // name, so the converted name must be drawn in the same colours as its
                      // label.
                      EXPECT_EQ(screen.attr(4, 0), screen.attr(0, 0)) << "the personal colours stay";
                      EXPECT_EQ(shown(screen, 1), "Subj:  Привет");
                      screen.keys({key_right});
                  },
                  [&] {
                      EXPECT_EQ(shown(screen, 0).find("Fm: Jürgen   "), 0u);
                      EXPECT_EQ(shown(screen, 1), "Subj:  Grüße");
                      screen.keys({key_right});
                  },
                  [&] {
                      EXPECT_EQ(shown(screen, 0).find("Fm: Jürgen   "), 0u) << "a code-page name stays as typed";
                  }});
}

TEST_F(CharsetDisplay, AnsiAndMciAreasShowTheCharactersToo)
{
    // Area 1 is entry 0 of the table. The assignment replaces the whole flag word, so the second
    // half of the test runs with the MCI flag alone.
    area_table[0].attributes = area_ansi;
    store(1, {{"\x01" "CHRS: CP866 2\r\033[1;31m\x84\xae\xac\033[0m \x8f\xe0\xa8\xa2\xa5\xe2\r"}});
    read_from(1, {[&] {
                  EXPECT_EQ(shown(screen, 5), "Дом Привет");
                  // 1;31 asks for bright red: red is 4 in a screen attribute and brightness adds
                  // 8, giving 0C on black.
                  EXPECT_EQ(screen.attr(0, 5), 0x0C) << "the escape sequences act";
              }});
    area_table[0].attributes = area_mci;
    store(1, {{"\x01" "CHRS: UTF-8 4\r^A1Grüß Дом\r"}});
    read_from(1, {[&] { EXPECT_EQ(shown(screen, 5), " Grüß Дом") << "a caret line gets its blank in front"; }});
}

TEST_F(CharsetDisplay, AQuoteCountsItsInitialsAsCharacters)
{
    // The initials are three characters but six bytes in UTF-8. Column 0 is the blank in front of
    // them, so the quote colour there shows that the line was recognised as a quote.
    store(1, {{"\x01" "CHRS: UTF-8 4\r ИПС> quoted text\r"}});
    read_from(1, {[&] { EXPECT_EQ(screen.attr(0, 5), config.quote_back << 4 | config.quote_fore); }});
}

TEST_F(CharsetDisplay, TheGuessCanBeTurnedOff)
{
    config.utf8_guess = false;
    // Neither text differs in its letters, only in the kludge. Without the guess the two bytes of
    // ü, C3 BC, stand for themselves and show as ├╝.
    store(1, {{"Grüß\r"}, {"\x01" "CHRS: UTF-8 4\rGrüß\r"}});
    read_from(1, {[&] {
                      EXPECT_EQ(shown(screen, 5), "Gr├╝├ƒ") << "shown in the code page, as it is stored";
                      screen.keys({key_right});
                  },
                  [&] { EXPECT_EQ(shown(screen, 5), "Grüß") << "the kludge still counts"; }});
}

TEST_F(CharsetDisplay, UTF8LinesBreakAtTheRightColumn)
{
    // 45 words of three two-byte letters: 20 to a row of 80 columns (a byte count would
    // fit only 13).
    std::string body;
    for (int i = 0; i < 45; ++i)
        body += "Дом ";
    // Twenty words and the 19 blanks between them are 79 columns. The blank after the twentieth
    // word would be column 80; it is where the line breaks, and it does not appear in the expected
    // row.
    std::string twenty;
    for (int i = 0; i < 20; ++i)
        twenty += i ? " Дом" : "Дом";
    store(1, {{"\x01" "CHRS: UTF-8 4\r" + body + "\r"}});
    read_from(1, {[&] {
                  // The 45 words fall into rows of 20, 20 and 5, and the row after them must be
                  // empty.
                  EXPECT_EQ(shown(screen, 5), twenty);
                  EXPECT_EQ(shown(screen, 6), twenty);
                  EXPECT_EQ(shown(screen, 7), "Дом Дом Дом Дом Дом");
                  EXPECT_EQ(shown(screen, 8), "");
              }});
}

TEST_F(CharsetDisplay, PagingBackFindsTheSameLines)
{
    std::string body = "\x01" "CHRS: CP866 2\r";
    for (int i = 1; i <= 30; ++i)
        body += "\x84\xae\xac " + std::to_string(i) + "\r";
    store(1, {{body}});
    read_from(1, {[&] {
                      EXPECT_EQ(shown(screen, 5), "Дом 1");
                      screen.keys({key_pgdn});
                  },
                  [&] {
                      EXPECT_EQ(shown(screen, 5), "Дом 12");
                      EXPECT_EQ(shown(screen, 23), "Дом 30");
                      screen.keys({key_up});
                  },
                  [&] {
                      EXPECT_EQ(shown(screen, 5), "Дом 11");
                      screen.keys({key_pgup});
                  },
                  [&] { EXPECT_EQ(shown(screen, 5), "Дом 1"); }});
}

TEST_F(CharsetDisplay, AWindowOverTheTextGivesItsCharactersBack)
{
    store(1, {{"\x01" "CHRS: UTF-8 4\r" + std::string(20, ' ') + "Дом Дом Дом Дом Дом Дом Дом Дом\r"}});
    std::vector<Cell> before;
    read_from(1, {[&] {
                      // Whole cells are kept, glyphs and colours. A comparison through bytes_of
                      // would miss a Д that came back as a D, because both read as the same byte.
                      before = screen.cells();
                      screen.keys({'/'});  // the reader's menu opens over the text
                  },
                  [&] {
                      // Without this check the last comparison would also pass if no window had
                      // opened.
                      EXPECT_NE(screen.cells(), before);
                      screen.keys({key_esc});
                  },
                  [&] { EXPECT_EQ(screen.cells(), before); }});
}

TEST_F(CharsetDisplay, ReadingNeverChangesAUTF8TextsBytes)
{
    // "č" is C4 8D: the 8D is no soft return. A text of the code page still loses its
    // soft returns, as before.
    const std::string utf8 = "Zdravo, \xc4\x8d" "ovi\xc4\x8d" "e!\n\r";
    const std::string utf8_marked = "\x01" "CHRS: UTF-8 4\rZdravo, \xc4\x8d" "ovi\xc4\x8d" "e!\r";
    // The first two texts hold 8D as the second byte of č, and the third holds it as a real soft
    // return between two words.
    store(1, {{utf8}, {utf8_marked}, {"soft\x8d return\r"}});
    // Taken after storing and before reading, so that a rewrite made while a message is shown can
    // be seen.
    const std::string before = dir.read("KTEXT.001");
    read_from(1, {[&] {
                      EXPECT_EQ(shown(screen, 5), "Zdravo, čoviče!");
                      screen.keys({key_right});
                  },
                  [&] {
                      EXPECT_EQ(shown(screen, 5), "Zdravo, čoviče!");
                      screen.keys({key_right});
                  },
                  [&] { EXPECT_EQ(shown(screen, 5), "soft return"); }});
    const std::string after = dir.read("KTEXT.001");
    // The compared stretch is the first text, the one byte between the texts, and the second text.
    // The third is left out because its soft return is meant to go.
    EXPECT_EQ(after.substr(0, utf8.size() + 1 + utf8_marked.size()), before.substr(0, utf8.size() + 1 + utf8_marked.size()));
    EXPECT_EQ(on_disk(1, 1).attr2 & attr2_treated, 0);
    EXPECT_EQ(on_disk(1, 2).attr2 & attr2_treated, 0);
    EXPECT_NE(on_disk(1, 3).attr2 & attr2_treated, 0) << "the old clean-up still runs on code-page texts";
}

TEST(WrapNextLineUtf8, CountsColumnsNotBytes)
{
    // These cases call the line breaker directly. In the first, "ääää ööö" is 4 + 1 + 3 = 8
    // columns and just fits, though it is 15 bytes long. With width 5, two wide characters use 4
    // columns and the third needs 2, so it moves down.
    const struct {
        const char* what;
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"word wrap at the last blank", "ääää ööö üü\r", 8, {"ääää ööö", "üü"}},
        {"no blank: cut after width characters", "äöüäöüäö\r", 3, {"äöü", "äöü", "äö"}},
        {"a wide character that does not fit starts the next line", "漢字漢字\r", 5, {"漢字", "漢字"}},
        {"a combining mark stays with its letter at the edge", "abce\xcc\x81" "d\r", 4, {"abce\xcc\x81", "d"}},
        {"0x8D belongs to its character, LF is passed over", "\xc4\x8d\n\xc4\x8d\r", 10, {"\xc4\x8d\xc4\x8d"}},
        {"a kludge is skipped as before", "\x01" "CHRS: UTF-8 4\rДом\r", 10, {"Дом"}},
        {"exact width ends at its own CR", "äöüä\rab\r", 4, {"äöüä", "ab"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        const char* cursor = c.text.c_str();
        std::string line;
        while (*cursor) {
            // Each call fills line and moves cursor past what it used, including the CR or the
            // blank at the break. The loop ends at the terminating zero, so a call that did not
            // advance would hang the test.
            wrap_next_line(c.width, false, cursor, line, c.text.c_str(), true);
            lines.push_back(line);
        }
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST_F(CharsetDisplay, TheListAndTheScannerShowTheNamesInTheirSets)
{
    store(1, {{"\x01" "CHRS: UTF-8 4\rtext\r", "Иван", "All", "Привет всем 漢字"},
              {"\x01" "CHRS: CP866 2\rtext\r", "\x88\xa2\xa0\xad", "Sysop", "\x8c\xa8\xe0"}});
    current_msg = 1;
    std::string list;
    // The list runs outside the reader here, so it is driven by take_turns. The row is copied out
    // because ESC closes the list before the checks are made.
    take_turns([&] { msg_list(); }, {[&] {
                   list = shown(screen, 1);
                   screen.keys({key_esc});
               }});
    // Columns, not bytes, line the names up; a wide character takes two.
    EXPECT_NE(list.find("1     Иван              All                Привет всем 漢字"), std::string::npos) << list;
    std::string subject, from;
    // F10 answers the scanner's first stop; the two rows about message 2 are read at the second
    // one.
    take_turns([&] { msg_scanner(); }, {[&] { screen.keys({key_f10}); },
                                        [&] {
                                            subject = shown(screen, 4);
                                            from = shown(screen, 5);
                                            screen.keys({key_esc});
                                        }});
    EXPECT_NE(subject.find("00002 Subj: Мир"), std::string::npos) << subject;
    EXPECT_NE(from.find("Fm: Иван                             To: Sysop"), std::string::npos) << from;
}

}  // namespace
