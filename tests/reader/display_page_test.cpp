// The message display on the headless screen: pages, the scroll indicator, the last page
// kept full, line breaking and the line-class colours.
#include "reader_fixture.h"

#include "ui/key_codes.h"

namespace {

using DisplayPage = ReaderTest;

TEST_F(DisplayPage, ThirtyLinesPageToAFullLastPageAndBack)
{
    store(1, {{lines_text(1, 30)}});
    // A step checks the screen that the keys of the step before it led to, so its checks come
    // first and the keys for the next step last.
    read_from(1, {
                     [&] {
                         EXPECT_EQ(row(5), "Line 1");
                         EXPECT_EQ(row(23), "Line 19");
                         EXPECT_EQ(indicator(), " TOP");
                         EXPECT_EQ(screen.text(74, 2, 5), "19   ");
                         screen.keys({key_pgdn});
                     },
                     [&] {
                         EXPECT_EQ(row(5), "Line 12") << "the last page is filled back";
                         EXPECT_EQ(row(23), "Line 30");
                         EXPECT_EQ(indicator(), " END");
                         screen.keys({key_pgup});
                     },
                     [&] {
                         EXPECT_EQ(row(5), "Line 1");
                         EXPECT_EQ(indicator(), " TOP");
                         screen.keys({key_end});
                     },
                     [&] {
                         EXPECT_EQ(row(5), "Line 12");
                         EXPECT_EQ(indicator(), " END");
                         screen.keys({key_up, key_up});
                     },
                     [&] {
                         EXPECT_EQ(row(5), "Line 10");
                         EXPECT_EQ(row(23), "Line 28");
                         EXPECT_EQ(indicator(), "MORE");
                         screen.keys({key_down});
                     },
                     [&] {
                         EXPECT_EQ(row(5), "Line 11");
                         EXPECT_EQ(row(23), "Line 29");
                         screen.keys({key_home});
                     },
                     [&] { EXPECT_EQ(row(5), "Line 1"); },
                 });
}

TEST_F(DisplayPage, AnEmptyTextShowsNull)
{
    store(1, {{""}});
    read_from(1, {[&] {
                  EXPECT_EQ(indicator(), "NULL");
                  for (int r = 5; r < 24; ++r)
                      EXPECT_EQ(row(r), "") << r;
              }});
}

TEST_F(DisplayPage, PgDnAtTheEndGoesToTheNextMessagePgUpOnTheFirstPageBack)
{
    // Each text fits on one page, so PgDn finds nothing more to show and goes to message 2. The
    // way back is taken with the p key.
    store(1, {{"first\r"}, {"second\r"}});
    read_from(1, {
                     [&] { screen.keys({key_pgdn}); },
                     [&] {
                         EXPECT_EQ(row(5), "second");
                         EXPECT_EQ(current_msg, 2);
                         screen.keys({'p'});
                     },
                     [&] { EXPECT_EQ(row(5), "first"); },
                 });
}

TEST_F(DisplayPage, LongLinesBreakAtTheirLastBlankOrAtTheScreenEdge)
{
    const std::string no_blanks(100, 'x');
    // The 75 letters and the blank take 76 columns and the ten b would end at 86, so the line
    // breaks at the blank, which is dropped. The 100 x have no blank and are cut into 80 and 20.
    const std::string words = std::string(75, 'a') + " bbbbbbbbbb cc";
    store(1, {{no_blanks + "\r" + words + "\r" + std::string(80, 'e') + "\rnext\r"}});
    read_from(1, {[&] {
                  EXPECT_EQ(row(5), std::string(80, 'x'));
                  EXPECT_EQ(row(6), std::string(20, 'x'));
                  EXPECT_EQ(row(7), std::string(75, 'a'));
                  EXPECT_EQ(row(8), "bbbbbbbbbb cc");
                  EXPECT_EQ(row(9), std::string(80, 'e'));
                  EXPECT_EQ(row(10), "next") << "a line as wide as the screen ends at its own CR";
              }});
}

TEST_F(DisplayPage, LineClassesHaveTheirColoursTearAndOriginOnlyInEchoAreas)
{
    const std::string text = "plain\r  > quoted at three\r<a> not quoted\r---\r----\r--- tear\r * Origin: x (1:2/3)\r";
    // Different colours let the attribute of a cell tell the class of its line. An attribute is
    // background * 16 + foreground, so the bare numbers in the table stand for a black background.
    config.quote_fore = 9, config.tear_fore = 1, config.orig_fore = 6, config.text_fore = 11;
    struct Case {
        // Lines count from 0, and none is wide enough to wrap, so the number is also the distance
        // from row 5. Three dashes, alone or before a blank, make a tear line, while four do not.
        int line;
        int echo_attr;
        int other_attr;
    } cases[] = {
        {0, 11, 11}, {1, 9, 9}, {2, 11, 11}, {3, 1, 11}, {4, 11, 11}, {5, 1, 11}, {6, 6, 11},
    };
    for (uint32_t attributes : {uint32_t{area_echo}, uint32_t{0}}) {
        SCOPED_TRACE(attributes);
        area_table[0].attributes = attributes;
        store(1, {{text}});
        read_from(1, {[&] {
                      for (const Case& c : cases)
                          EXPECT_EQ(screen.attr(0, 5 + c.line), attributes ? c.echo_attr : c.other_attr)
                              << row(5 + c.line);
                  }});
    }
}

TEST_F(DisplayPage, KludgeLinesHiddenUntilCtrlT)
{
    // Two of the four stored lines start with ^A. Hidden, they leave the other two on rows 5 and
    // 6; shown, the four take rows 5 to 8 in stored order, which puts PATH on row 7.
    store(1, {{"\x01MSGID: 2:250/5 1234\rBody line\r\x01PATH: 250/5\rmid\x01line\r"}});
    read_from(1, {
                     [&] {
                         EXPECT_EQ(row(5), "Body line");
                         EXPECT_EQ(row(6), "mid\x01line") << "a ^A inside a line is a character";
                         screen.keys({20});
                     },
                     [&] {
                         EXPECT_EQ(row(5), "\x01MSGID: 2:250/5 1234");
                         EXPECT_EQ(screen.attr(0, 5), config.kludge_back << 4 | config.kludge_fore);
                         EXPECT_EQ(row(7), "\x01PATH: 250/5");
                         screen.keys({20});
                     },
                     [&] { EXPECT_EQ(row(5), "Body line"); },
                 });
}

TEST_F(DisplayPage, SeenByLinesAreHiddenAfterTheOrigin)
{
    area_table[0].attributes = area_echo;
    // The SEEN-BY lines have no ^A of their own, yet Ctrl-T (20) switches them together with the
    // PATH line. Shown, they take rows 7 and 8 and PATH takes row 9.
    store(1, {{"Body\r * Origin: Board (2:250/5)\rSEEN-BY: 250/1 5\rSEEN-BY: 250/7\r\x01PATH: 250/5\r"}});
    read_from(1, {
                     [&] {
                         EXPECT_EQ(row(6), " * Origin: Board (2:250/5)");
                         EXPECT_EQ(row(7), "");
                         screen.keys({20});
                     },
                     [&] {
                         EXPECT_EQ(row(7), "SEEN-BY: 250/1 5");
                         EXPECT_EQ(row(9), "\x01PATH: 250/5");
                     },
                 });
}

// A text longer than the line table reaches: paging back from the end finds its lines by
// breaking the text again.
TEST_F(DisplayPage, PagingBackBeyondTheLineTableRing)
{
    config.lines = 257;  // a ring of 256 lines
    store(1, {{lines_text(1, 600)}});
    read_from(1, {
                     [&] { screen.keys({key_end}); },
                     [&] {
                         EXPECT_EQ(row(5), "Line 582");
                         EXPECT_EQ(row(23), "Line 600");
                         for (int i = 0; i < 20; ++i)
                             screen.keys({key_pgup});
                     },
                     [&] {
                         // Each PgUp shows the page that overlaps the one before by two lines.
                         EXPECT_EQ(row(5), "Line 242");
                         EXPECT_EQ(row(23), "Line 260");
                         // One step down and two up make one line up, from 242 to 241: single
                         // steps must work from a page that was found by breaking the text again.
                         screen.keys({key_down, key_up, key_up});
                     },
                     [&] {
                         EXPECT_EQ(row(5), "Line 241");
                         EXPECT_EQ(row(23), "Line 259");
                     },
                 });
}

}  // namespace

namespace {

class WideDisplay : public ReaderTest {
protected:
    WideDisplay() : ReaderTest(132, 50) {}
};

TEST_F(WideDisplay, PagesAndTheFlagRowFollowTheScreenSize)
{
    area_table[0].attributes = area_net;
    // The 150 w take 132 + 18 columns, so the text has 62 screen lines and its last full page
    // starts at 62 - 44 + 1 = 19.
    TestMsg m{lines_text(1, 60) + std::string(150, 'w') + "\r"};
    m.orig_zone = 2, m.orig_net = 250, m.orig_node = 9;
    store(1, {m});
    read_from(1, {[&] {
                      EXPECT_EQ(row(5), "Line 1");
                      EXPECT_EQ(row(48), "Line 44") << "R - 6 = 44 text rows";
                      EXPECT_EQ(screen.text(83, 4, 10), "2:250/9.0\x1A");
                      EXPECT_EQ(screen.ch(131, 49), '>');
                      screen.keys({key_pgdn});
                  },
                  [&] {
                      EXPECT_EQ(row(48), std::string(18, 'w'));
                      EXPECT_EQ(row(47), std::string(132, 'w'));
                      EXPECT_EQ(row(5), "Line 19") << "the last page filled back: 62 lines, 44 shown";
                  }});
}

TEST_F(WideDisplay, ResizeWhileReadingRedrawsTheMessageAtTheNewSize)
{
    store(1, {{lines_text(1, 120)}, {lines_text(1, 3)}});
    std::string status;
    read_from(1, {[&] {
                      // Only the first 61 columns are kept for the comparison, because the right
                      // end of the status line moves with the screen width: its '>' goes from
                      // column 131 to 79.
                      status = screen.text(49).substr(0, 61);
                      screen.keys({key_pgdn});  // lines 45 .. 88 on the page
                  },
                  [&] { headless_resize(80, 25); },
                  [&] {
                      // No key was sent, so the redraw comes from the resize alone. The page keeps
                      // its first line, 45, and now ends at 45 + 18 = 63.
                      EXPECT_EQ(screen_cols(), 80);
                      EXPECT_EQ(row(5), "Line 45") << "the page from its first line";
                      EXPECT_EQ(row(23), "Line 63") << "19 text rows now";
                      EXPECT_EQ(screen.text(24).substr(0, 61), status) << "the status line as it was";
                      EXPECT_EQ(screen.ch(79, 24), '>');
                      EXPECT_EQ(indicator(), "MORE");
                      EXPECT_EQ(screen.text(0).substr(0, 14), "Fm: Joe Sender");
                      screen.keys({key_pgdn});
                  },
                  [&] {
                      EXPECT_EQ(row(5), "Line 64") << "paging goes on at the new size";
                      headless_resize(132, 50);
                  },
                  [&] {
                      EXPECT_EQ(row(5), "Line 64");
                      EXPECT_EQ(row(48), "Line 107");
                      EXPECT_EQ(screen.ch(131, 49), '>');
                      EXPECT_EQ(screen.ch(79, 24), ' ') << "nothing left of the small status line";
                  }});
}

}  // namespace
