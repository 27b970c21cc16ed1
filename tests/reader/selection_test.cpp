// Area activation, the area and message lists, the two selection dialogs and the choices
// of name, address and message base directory, on the headless screen.
#include "base/current_header.h"
#include "core/area_record.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/globals.h"
#include "reader/selection.h"
#include "support/board.h"
#include "support/headless_screen.h"
#include "ui/key_codes.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Steps queued with screen.then wait until a dialog called afterwards asks for a key, so a test
// queues its steps first, then calls the dialog, and checks what the steps recorded once the
// dialog has returned. A step sees the screen as the keys of the step before it left it.
class SelectionTest : public HeadlessTest {
protected:
    // The 10 is the number of areas with a last-read pointer. AreaListLines depends on it: area 10
    // has a pointer and area 11 has none.
    void SetUp() override { board_reset(dir, 10); }

    // The interior text of line n (0-based) of the top window.
    std::string window_line(int n) const
    {
        // The offsets step over the border: the interior starts one column and one row inside the
        // window and is two columns narrower. Without a window the result is an empty string, so a
        // comparison fails instead of a null pointer being followed.
        const Window* w = ui_state.top;
        return w ? screen.text(w->x + 1, w->y + 1 + n, w->width - 2) : "";
    }
    // The title is set into the top border, so this returns the whole border row and the tests
    // look for the title with find.
    std::string window_title() const
    {
        const Window* w = ui_state.top;
        return w ? screen.text(w->x, w->y, w->width) : "";
    }
    // Messages such as " Invalid " appear in ui_state.status, a window apart from ui_state.top, so
    // the dialog's own lines stay readable through window_line.
    std::string status_text() const
    {
        const Window* w = ui_state.status;
        return w ? screen.text(w->x + 1, w->y + 1, w->width - 2) : "";
    }
    // Queues one step that records the top window's line n and then sends keys.
    void look(int n, std::string& into, std::initializer_list<int> keys)
    {
        // The keys are copied because the array behind an initializer_list ends with the call to
        // look, while the step runs later. The string is held by reference, so it must outlive the
        // dialog call that follows.
        std::vector<int> k(keys);
        screen.then([this, n, &into, k] {
            into = window_line(n);
            for (int key : k)
                screen.keys({key});
        });
    }

    TempDir dir;
};

// Checks which user name and address area_activate picks. An alias index counts from 1 and goes
// before the other rules, even with no_track set; 0 leaves the choice to the area's attributes and
// the number of names.
TEST_F(SelectionTest, ActivateSetsNameAndAddress)
{
    struct Case {
        uint8_t alias_index, address_index;
        uint32_t attributes;
        bool in_table, no_track;
        size_t names;
        const char* name;    // current_user_name afterwards ("" = unchanged)
        uint16_t point;      // of current_address afterwards
    };
    // In row 1 both indexes are 2, which gives the second name and the address with point 7.
    // Address index 9 is past the list and falls back to the point 0 address, as 0 does. An echo
    // area takes the second name, but keeps the name as it was when there is only one or when
    // no_track is set.
    const Case cases[] = {
        {2, 2, 0, true, false, 2, "Alter Ego", 7},
        {1, 0, 0, true, true, 2, "Sysop Person", 0},
        {0, 0, area_real, true, false, 2, "Sysop Person", 0},
        {0, 0, area_echo, true, false, 2, "Alter Ego", 0},
        {0, 0, area_echo, true, true, 2, "", 0},
        {0, 0, area_echo, true, false, 1, "", 0},
        {0, 9, area_echo, true, false, 2, "Alter Ego", 0},
        {0, 0, 0, false, false, 2, "Alter Ego", 0},
        {0, 0, 0, false, false, 1, "Sysop Person", 0},
        {0, 0, 0, false, true, 2, "", 0},
    };
    for (const Case& c : cases) {
        // The board is built anew for each case, because a case may cut the alias list to one name
        // and the next one needs both again.
        board_reset(dir, 10);
        config.no_track = c.no_track;
        config.aliases.resize(c.names);
        board_add_area(5, "FIVE", c.attributes);
        area_table.back().alias_index = c.alias_index;
        area_table.back().address_index = c.address_index;
        // Neither start value is a possible result. "unchanged" tells a name left alone from one
        // set again, and zone 9 shows that the address is written even in the cases that keep the
        // name.
        current_user_name = "unchanged";
        current_address = NodeAddress{9, 9, 9, 9, "old"};
        current_area = c.in_table ? 5 : 6;
        area_activate();
        const std::string expected = *c.name ? c.name : "unchanged";
        EXPECT_EQ(current_user_name, expected) << int(c.alias_index) << " " << c.attributes << " " << c.names;
        EXPECT_EQ(current_address.zone, 2);
        EXPECT_EQ(current_address.point, c.point);
        EXPECT_EQ(current_domain, "fidonet");
        if (c.in_table) {
            // Compares the address, not the contents: current_area_rec must point at the record
            // inside area_table, so whatever replaces the table has to set the pointer again.
            EXPECT_EQ(current_area_rec, &area_table.back());
        } else {
            // Area 6 has no record, so the shared placeholder stands in and takes over the number.
            // Callers then get a usable record rather than a null pointer.
            EXPECT_EQ(current_area_rec, &area_placeholder);
            EXPECT_EQ(current_area_rec->number, 6);
            EXPECT_EQ(current_area_rec->attributes, uint32_t(area_private | area_public));
            EXPECT_EQ(current_area_rec->name, "Unknown");
        }
    }
    current_area = 0;
    current_area_rec = nullptr;
    area_activate();
    EXPECT_EQ(current_area_rec, nullptr) << "area 0: nothing is done";
}

// Calls area_list_line directly, without a window. A line is the number, the name in 25 columns, a
// message part of 24 characters and the attributes; the message part keeps its width in every
// case, so the attributes line up.
TEST_F(SelectionTest, AreaListLines)
{
    AreaRecord r;
    r.name = "OS2PROG";
    r.attributes = area_echo;
    struct Case {
        uint16_t number, count, pointer;
        std::string tail;
    };
    const std::string none = " (None New)   ";
    // The first new message is the pointer plus one: pointer 10 of 12 gives 11, and pointer 11
    // gives 12. A pointer at the count or beyond it, as 12 or 40 of 12, means nothing new. An
    // empty area shows blanks instead of "(None New)", and one message is written "msg".
    const Case cases[] = {
        {3, 1, 0, "1     msg  --New @ 1    "},
        {3, 0, 0, "0     msgs" + std::string(14, ' ')},
        {3, 12, 10, "12    msgs --New @ 11   "},
        {3, 12, 11, "12    msgs --New @ 12   "},
        {3, 12, 12, "12    msgs" + none},
        {3, 12, 40, "12    msgs" + none},
        {10, 3, 0, "3     msgs --New @ 1    "},
        {11, 3, 0, "3     msgs" + none},  // above TOTALAREAS: no pointer, nothing new
        {4096, 0, 0, "0     msgs" + std::string(14, ' ')},
    };
    for (const Case& c : cases) {
        r.number = c.number;
        // last_read counts from 0, so area n is at n - 1. Areas 11 and 4096 lie above the 10 set
        // up and have no pointer to set.
        if (c.number <= 10)
            last_read[c.number - 1] = c.pointer;
        char head[40];
        std::snprintf(head, sizeof head, "#%-4u %-25.25s ", c.number, "OS2PROG");
        EXPECT_EQ(area_list_line(r, c.count), head + c.tail + "[----E-------------]") << c.number << " " << c.count;
    }
    r.name = std::string(30, 'n');
    // The name starts at column 6, after "#", four columns for the number and a blank. The blank
    // behind the 25 letters shows that a long name does not run into the next column.
    EXPECT_EQ(area_list_line(r, 0).substr(6, 26), std::string(25, 'n') + " ") << "names cut to 25";
}

// 30 areas 1..30 ("AREA1" ...), area n with n messages; a record numbered above 4096 after
// them ends the list.
class AreaListTest : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        // Resets again with 40 areas, since the 10 of the base fixture would leave most of the 30
        // areas without a last-read pointer.
        board_reset(dir, 40);
        for (uint16_t n = 1; n <= 30; ++n) {
            board_add_area(n, "AREA" + std::to_string(n));
            // As area n holds n messages, msg_count alone tells a test which area was really
            // loaded.
            board_write_area(dir, n, board_messages(n));
        }
        board_add_area(5000, "BEYOND");
        // Number 31 would be listable, but it comes after the record that ends the list. If it
        // were counted, the last page would start at 31 - 22 + 1 = 10 instead of 9.
        board_add_area(31, "AFTER");
        area_change(7);
    }
    // The area number on line n of the list window.
    int area_on(int n) const { return std::atoi(window_line(n).c_str() + 1); }
};

// The list opens at area 1 although area 7 is current. All the steps below run within the one call
// of area_list further down.
TEST_F(AreaListTest, PagesAndScrolling)
{
    std::string title;
    std::vector<int> firsts;  // the area on the first line after each key
    int last_line = 0;
    screen.then([&] {
        title = window_title();
        firsts.push_back(area_on(0));
        last_line = area_on(21);
        screen.keys({key_pgdn});
    });
    // The list returns Home and End for Ctrl-Home and Ctrl-End (plain Home and End move the
    // bar within the page).
    for (int key : {key_pgdn, key_pgup, key_ctrl_end, key_ctrl_home, key_right, key_left})
        screen.then([&, key] {
            // Records first and sends its key afterwards, so an entry of firsts shows the effect
            // of the key sent one step earlier. Right turns the page like PgDn (1 to 9) and Left
            // like PgUp (9 to 1).
            firsts.push_back(area_on(0));
            screen.keys({key});
        });
    // Down to the last line, then once more: the list scrolls by one.
    screen.then([&] {
        firsts.push_back(area_on(0));
        for (int i = 0; i < 22; ++i)
            screen.keys({key_down});
    });
    screen.then([&] {
        firsts.push_back(area_on(0));
        last_line = area_on(21);
        // The same way back: 21 presses bring the bar to the top line and the 22nd scrolls the
        // page back to area 1. The single Up in the next step then finds nothing above and changes
        // nothing.
        for (int i = 0; i < 22; ++i)
            screen.keys({key_up});
    });
    screen.then([&] {
        firsts.push_back(area_on(0));
        screen.keys({key_up});
    });
    screen.then([&] {
        firsts.push_back(area_on(0));
        screen.keys({key_esc});
    });
    EXPECT_EQ(area_list(), 7) << "ESC: the area current before";
    EXPECT_NE(title.find(" Listing areas for selection -- F10 to jump "), std::string::npos) << title;
    // 30 listable areas, 22 a page: PgDn shows the last full page from area 9.
    const std::vector<int> expected = {1, 9, 9, 1, 9, 1, 9, 1, 2, 1, 1};
    EXPECT_EQ(firsts, expected);
    EXPECT_EQ(last_line, 23) << "scrolled: area 23 on the last line";
    EXPECT_EQ(current_area, 7);
    EXPECT_EQ(msg_count, 7);
    EXPECT_EQ(ui_state.top, nullptr);
}

TEST_F(AreaListTest, EnterAndF10Choose)
{
    std::string line;
    screen.then([&] { screen.keys({key_down, key_down}); });
    look(2, line, {13});
    EXPECT_EQ(area_list(), 3);
    EXPECT_TRUE(line.starts_with("#3    AREA3 ")) << line;
    EXPECT_EQ(current_area, 3);
    EXPECT_EQ(msg_count, 3);
    EXPECT_EQ(current_area_rec->name, "AREA3");

    // F10: the area selection; a number typed there is taken at once.
    screen.then([&] { screen.keys({key_f10}); });
    screen.then([&] {
        // Ctrl-Y empties the field, so the digits typed next stand alone and are not added to what
        // it held.
        screen.keys({key_ctrl_y});
        screen.type("12");
        screen.keys({key_f10});
    });
    // No step follows the selection, so a choice made there ends the list too. The message list
    // differs: it stays open after its F10 dialog.
    EXPECT_EQ(area_list(), 12);
    EXPECT_EQ(current_area, 12);
    EXPECT_EQ(ui_state.top, nullptr);
}

// One area of 100 messages, with a few changed so that each marker in the first column can be
// tested. The vector counts from 0, so messages[1] is message 2.
class MsgListTest : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        board_add_area(1, "LOCAL");
        std::vector<BoardMessage> messages = board_messages(100);
        // Small letters and trailing blanks: a name must still count as the user's own.
        messages[1].to = "sysop person  ";   // 2: personal (To)
        messages[2].from = "Alter Ego";      // 3: personal (From)
        messages[3].to = "Sysop Person";     // 4: personal and deleted: "-"
        messages[3].attr2 = attr2_deleted;
        messages[4].to = "SYSOP";            // 5: user 1
        messages[11].from = "A Very Long Sender Name";
        board_write_area(dir, 1, messages);
        area_change(1);
        // With the pointer on the last message nothing is new, so "*" does not cover the other
        // markers until a test lowers the pointer.
        last_read[0] = 100;
    }
};

// The page starts at the current message unless fewer than 22 remain; then it is the last full
// page, from 100 - 22 + 1 = 79. So 78 starts at 78, while 95 and 100 start at 79.
TEST_F(MsgListTest, PageStartsAndMarkers)
{
    struct Case {
        uint16_t current;
        int first;
    };
    for (const Case& c : {Case{5, 5}, Case{95, 79}, Case{78, 78}, Case{1, 1}, Case{100, 79}}) {
        current_msg = c.current;
        std::string first, title;
        screen.then([&] {
            first = window_line(0);
            title = window_title();
            screen.keys({key_esc});
        });
        EXPECT_EQ(msg_list(), c.current);
        EXPECT_EQ(std::atoi(first.c_str() + 1), c.first) << c.current;
        EXPECT_NE(title.find(" Listing Area#1 for selection -- F10 to jump "), std::string::npos);
    }

    // Messages 4 and up are now new. Message 4 is personal, deleted and new at once, so its line
    // shows which marker wins.
    last_read[0] = 3;
    current_msg = 1;
    std::vector<std::string> lines;
    screen.then([&] {
        for (int i = 0; i < 12; ++i)
            lines.push_back(window_line(i));
        screen.keys({key_esc});
    });
    msg_list();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0].substr(0, 56), " 1     Joe Sender        All                Subject 1   ");
    EXPECT_EQ(lines[1][0], '+');
    EXPECT_EQ(lines[2][0], '+');
    EXPECT_EQ(lines[3][0], '*') << "new beats everything";
    last_read[0] = 10;
    screen.then([&] {
        lines.assign(1, window_line(3));
        lines.push_back(window_line(4));
        lines.push_back(window_line(11));
        screen.keys({key_esc});
    });
    msg_list();
    EXPECT_EQ(lines[0][0], '-') << "deleted, though personal";
    EXPECT_EQ(lines[1][0], '+') << "SYSOP for user 1";
    std::string twelve = "*12    A Very Long Sende All                Subject 12";
    // Padded with blanks to the full interior width, so the comparison also shows that nothing
    // stands behind the subject.
    twelve.resize(77, ' ');
    EXPECT_EQ(lines[2], twelve) << "From cut to 17";
}

TEST_F(MsgListTest, ChoosingAndMoving)
{
    current_msg = 50;
    std::string line;
    screen.then([&] { screen.keys({key_down, key_down}); });
    look(2, line, {13});
    EXPECT_EQ(msg_list(), 52);
    EXPECT_EQ(current_msg, 52);
    EXPECT_TRUE(line.starts_with(" 52 ")) << line;

    // Down on the last line scrolls on; at the end it stays.
    current_msg = 79;
    std::string first;
    // The page holds messages 79 to 100. After 21 presses the bar is on 100, and the 22nd must
    // leave both the bar and the page where they are.
    screen.then([&] {
        for (int i = 0; i < 22; ++i)
            screen.keys({key_down});
    });
    look(0, first, {key_end});
    screen.then([&] { screen.keys({key_ctrl_home}); });
    std::string home;
    look(0, home, {key_f10});
    // This step types into the selection that F10 opened from the list. The number chosen becomes
    // the first line of the page, and the list goes on.
    screen.then([&] {
        screen.keys({key_ctrl_y});
        screen.type("40");
        screen.keys({key_f10});
    });
    std::string after_select;
    look(0, after_select, {13});
    EXPECT_EQ(msg_list(), 61) << "the bar stays on the last line";
    EXPECT_TRUE(first.starts_with(" 79 ")) << "nothing past the end: " << first;
    EXPECT_TRUE(home.starts_with(" 1 ")) << home;
    EXPECT_TRUE(after_select.starts_with(" 40 ")) << after_select;
}

// The highest number allowed is the message count. 101 of 100 is refused and the dialog stays
// open, so the next step can read the error and type again in the same field.
TEST_F(MsgListTest, MessageSelection)
{
    current_msg = 7;
    std::string label, title, error;
    screen.then([&] {
        title = window_title();
        label = window_line(2);
        screen.keys({key_ctrl_y});
        screen.type("101");
        screen.keys({key_f10});
    });
    screen.then([&] {
        error = status_text();
        screen.keys({key_ctrl_y});
        screen.type("60");
        screen.keys({key_f10});
    });
    EXPECT_EQ(msg_select(), 60);
    EXPECT_EQ(current_msg, 60);
    EXPECT_NE(title.find(" Message Selection "), std::string::npos);
    EXPECT_TRUE(label.starts_with("  Message #(1-100):      7    ")) << label;
    EXPECT_EQ(error, " Invalid ");

    // The 3 is typed but not confirmed, so ESC has to drop it and return the message chosen
    // before.
    screen.then([&] {
        screen.keys({key_ctrl_y});
        screen.type("3");
        screen.keys({key_esc});
    });
    EXPECT_EQ(msg_select(), 60) << "ESC: unchanged";
}

// Three areas under a limit of 10, so area 20 has a record and messages but no last-read pointer.
// The pointer 12 of area 2 makes 13 its first unread message.
class AreaSelectTest : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        board_add_area(1, "NETMAIL", area_net | area_private);
        board_add_area(2, "OS2PROG", area_echo);
        board_add_area(20, "FAR_AWAY", area_echo);
        board_write_area(dir, 1, board_messages(5));
        board_write_area(dir, 2, board_messages(30));
        board_write_area(dir, 20, board_messages(3));
        last_read[1] = 12;
        area_change(1);
        current_msg = 4;
    }
};

// Leaving the area field is what looks up the area: the Current line and Msg # change before F10
// confirms. The message number offered is the pointer plus one, 12 + 1 = 13.
TEST_F(AreaSelectTest, ByNameInAnotherCase)
{
    std::string current, attrib, current_after, msg_field;
    screen.then([&] {
        current = window_line(1);
        attrib = window_line(2);
        screen.keys({key_ctrl_y});
        screen.type("os2prog");
        screen.keys({13});  // leave the field: the validator fills in Msg #
    });
    screen.then([&] {
        current_after = window_line(1);
        msg_field = window_line(5);
        screen.keys({key_f10});
    });
    EXPECT_EQ(area_select(), 2);
    EXPECT_EQ(current, " Current:              NETMAIL    ");
    EXPECT_EQ(attrib, " Attrib:  [--P--n------------]    ");
    EXPECT_EQ(current_after, " Current:              OS2PROG    ");
    EXPECT_TRUE(msg_field.starts_with(" Msg #:             13   ")) << msg_field;
    EXPECT_EQ(current_area, 2);
    EXPECT_EQ(msg_count, 30);
    EXPECT_EQ(current_msg, 13);
    // The header has to be read along with the move; a changed current_msg alone would leave the
    // subject of the old message in place.
    EXPECT_EQ(std::string(current_header.subject.data()), "Subject 13");
    EXPECT_EQ(current_area_rec->name, "OS2PROG");
}

TEST_F(AreaSelectTest, NumbersMessagesAndRefusals)
{
    // An unknown name is refused and the field stays; 0 and 4096 too; then area 20 with a
    // message number out of its range (the header read makes it 1).
    std::vector<std::string> errors;
    // Each text is typed in one step and its error read in a second one that sends no key.
    // Refusing 4096 is the dialog's own doing, as area_text_number returns that number.
    for (const char* text : {"NOSUCH", "0", "4096"}) {
        screen.then([&, text] {
            screen.keys({key_ctrl_y});
            screen.type(text);
            screen.keys({key_f10});
        });
        screen.then([&] { errors.push_back(status_text()); });
    }
    screen.then([&] {
        screen.keys({key_ctrl_y});
        screen.type(" 20 ");
        // Enter leaves the area field for Msg #, and the second Ctrl-Y empties that one, so the 9
        // replaces the number filled in.
        screen.keys({13, key_ctrl_y});
        screen.type("9");
        screen.keys({key_f10});
    });
    EXPECT_EQ(area_select(), 20);
    EXPECT_EQ(errors, std::vector<std::string>(3, " Invalid area number "));
    EXPECT_EQ(msg_count, 3);
    EXPECT_EQ(current_msg, 1);

    // ESC: nothing changes.
    screen.then([&] {
        screen.keys({key_ctrl_y});
        screen.type("2");
        screen.keys({key_esc});
    });
    EXPECT_EQ(area_select(), 20);
    EXPECT_EQ(current_area, 20);
}

// A name must match in full, though not in case, and 0 means no area. Text is taken as a number or
// a name after the blanks and tabs around it are dropped; a negative number or one as large as
// 99999 gives 0 too.
TEST_F(AreaSelectTest, NameLookUp)
{
    EXPECT_EQ(area_find_by_name("far_away"), 20);
    EXPECT_EQ(area_find_by_name("NETMAIL"), 1);
    EXPECT_EQ(area_find_by_name("NETMAI"), 0);
    EXPECT_EQ(area_text_number("  2\t"), 2);
    EXPECT_EQ(area_text_number(" Os2Prog "), 2);
    EXPECT_EQ(area_text_number("0"), 0);
    EXPECT_EQ(area_text_number("4096"), 4096);
    EXPECT_EQ(area_text_number("99999"), 0);
    EXPECT_EQ(area_text_number("-3"), 0);
}

// The bar starts on the first entry, so one Down and Enter take the second. ESC leaves the name
// chosen before.
TEST_F(SelectionTest, NamesAndAddresses)
{
    std::string first;
    screen.then([&] {
        first = window_title();
        screen.keys({key_down, 13});
    });
    select_name();
    EXPECT_EQ(current_user_name, "Alter Ego");
    EXPECT_NE(first.find(" Select default name "), std::string::npos);

    screen.then([&] { screen.keys({key_esc}); });
    select_name();
    EXPECT_EQ(current_user_name, "Alter Ego");

    std::string line;
    look(1, line, {key_down, 13});
    select_address();
    EXPECT_TRUE(line.starts_with("2:250/1.7@fidonet ")) << line;
    EXPECT_EQ(current_address.point, 7);
    EXPECT_EQ(current_domain, "fidonet");
}

TEST_F(SelectionTest, MessagePathChangeSwapsPointersAndAreas)
{
    std::string error;
    screen.then([&] { error = status_text(); });
    select_msg_path();
    EXPECT_EQ(error, " No directories from which to select! ");

    TempDir other;
    config.paths = {dir.path() + "/", other.path() + "/", ""};
    other.write("MSGAREAS.KRN", "OTHER,8,0,1\nSECOND,8,0,2\n");
    // Two bytes for each area, the low one first: area 1 has 0 and area 2 has 3. The length is
    // given because a string built from the literal alone would end at its first zero byte.
    other.write("LASTREAD.BBS", std::string("\0\0\3\0", 4));
    board_write_area(other, 2, board_messages(4));
    board_add_area(2, "HERE");
    area_change(2);
    current_msg = 9;
    // Changed in memory only. It must reach the old directory before the new pointers are loaded
    // over it, or the 6 would be lost.
    last_read[1] = 6;
    std::string third;
    look(2, third, {key_down, 13});
    select_msg_path();
    EXPECT_EQ(third.substr(0, 12), "\nDEFAULT DIR");
    EXPECT_EQ(dir.read("LASTREAD.BBS").substr(2, 2), std::string("\6\0", 2)) << "old pointers saved";
    EXPECT_EQ(msg_path, other.path() + "/");
    EXPECT_EQ(last_read[1], 3) << "new pointers loaded";
    ASSERT_EQ(area_table.size(), 2u);
    // The area table has been replaced, so the record pointer must be set again by area number.
    // Area 2 stays current and now means SECOND.
    EXPECT_EQ(current_area_rec, &area_table[1]);
    EXPECT_EQ(current_area_rec->name, "SECOND");
    EXPECT_EQ(msg_count, 4);
    // Message 9 does not exist here, so the old number cannot be kept: the new area 2 has four
    // messages.
    EXPECT_EQ(current_msg, 4);
}

}  // namespace
