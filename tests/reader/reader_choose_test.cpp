// The reader's jumps through the lists and dialogs: F8, F9, Alt-A, Alt-L, and the choices
// of name and address (Alt-T, Alt-C).
#include "reader_fixture.h"

#include "reader/selection.h"
#include "ui/key_codes.h"
#include "ui/ui_state.h"
#include "ui/window.h"

namespace {

using ReaderChoose = ReaderTest;

// Alt with a letter arrives as 128 plus the PC scan code of that letter: A has scan code 30, so
// Alt-A is 158, and L has 38, which gives 166.
constexpr int key_alt_a = 158, key_alt_l = 166, key_alt_t = 148, key_alt_c = 174;

std::vector<TestMsg> numbered(int n)
{
    std::vector<TestMsg> msgs;
    // Counts from 1, as message numbers do, so the text names its message: "Message 25" on screen
    // proves that 25 was drawn, not merely that current_msg changed.
    for (int i = 1; i <= n; ++i)
        msgs.push_back({"Message " + std::to_string(i) + "\r"});
    return msgs;
}

TEST_F(ReaderChoose, MessageByNumberAndFromTheList)
{
    store(1, numbered(30));
    read_from(3, {
                     [&] { screen.keys({key_f9}); },
                     [&] { screen.keys({key_ctrl_y, '2', '5', key_f10}); },
                     [&] {
                         EXPECT_EQ(current_msg, 25);
                         EXPECT_EQ(row(5), "Message 25");
                         screen.keys({key_alt_l});
                     },
                     [&] {
                         EXPECT_NE(screen.text(0).find(" Listing Area#1 for selection "), std::string::npos);
                         // The bar starts on the top row of the list, not on the current message
                         // 25: with 9 on top, two Downs reach 11.
                         screen.keys({key_down, key_down, key_enter});
                     },
                     [&] {
                         EXPECT_EQ(current_msg, 11) << "the list of 30 on 25 rows starts at 9";
                         EXPECT_EQ(row(5), "Message 11");
                     },
                 });
    // Going back to message 11 does not lower the pointer; it keeps the highest message reached.
    EXPECT_EQ(last_read[0], 25);
}

TEST_F(ReaderChoose, AreaByNameStartsAfterItsPointer)
{
    add_area(2, "OS2PROG", area_echo);
    store(1, numbered(10));
    store(2, numbered(8));
    // With 1 to 5 counted as read, the jump has to open 6, which differs from both the area's
    // first message and the 4 left behind in area 1.
    last_read[1] = 5;
    read_from(4, {
                     [&] { screen.keys({key_f8}); },
                     [&] {
                         EXPECT_NE(screen.text(ui_state.top->y).find(" Area Selection "), std::string::npos);
                         // Ctrl-Y goes first so that the name does not run on from text already in
                         // the field. The name is typed in lower case because the lookup has to
                         // ignore case.
                         screen.keys({key_ctrl_y, 'o', 's', '2', 'p', 'r', 'o', 'g', key_f10});
                     },
                     [&] {
                         EXPECT_EQ(current_area, 2);
                         EXPECT_EQ(current_msg, 6) << "after the area's pointer";
                         EXPECT_EQ(current_area_rec->name, "OS2PROG");
                         EXPECT_EQ(row(5), "Message 6");
                         // read_from(4) had set this pointer to 3; showing message 4 raised it,
                         // and the jump to another area must keep that.
                         EXPECT_EQ(last_read[0], 4) << "the pointer of the area left";
                         screen.keys({key_f8});
                     },
                     [&] { screen.keys({key_esc}); },
                     [&] { EXPECT_EQ(current_msg, 6) << "ESC: the same message"; },
                 });
}

TEST_F(ReaderChoose, AreaFromTheList)
{
    add_area(2, "OS2PROG", area_echo);
    // This area never gets a store() call, so choosing it finds no messages to show.
    add_area(3, "EMPTY", 0);
    store(1, numbered(10));
    store(2, numbered(8));
    read_from(7, {
                     [&] { screen.keys({key_alt_a}); },
                     [&] {
                         EXPECT_TRUE(screen.text(2).find("#2    OS2PROG ") != std::string::npos) << screen.text(2);
                         screen.keys({key_esc});
                     },
                     [&] {
                         EXPECT_EQ(current_area, 1);
                         EXPECT_EQ(current_msg, 7) << "ESC: nothing changes";
                         screen.keys({key_alt_a});
                     },
                     [&] { screen.keys({key_down, key_enter}); },
                     [&] {
                         EXPECT_EQ(current_area, 2);
                         EXPECT_EQ(current_msg, 1) << "nothing read there: its first message";
                         screen.keys({key_alt_a});
                     },
                     [&] { screen.keys({key_down, key_down, key_enter}); },
                 });
    EXPECT_EQ(current_area, 3) << "an empty area ends reading";
    EXPECT_EQ(last_read[0], 7);
    // Merely showing message 1 of area 2 moved its pointer from 0 to 1.
    EXPECT_EQ(last_read[1], 1);
}

TEST_F(ReaderChoose, NameAndAddress)
{
    // The second address differs in its net, 396 against the 250 that SetUp makes current, so the
    // net alone tells at the end which one was taken.
    config.addresses = {NodeAddress{2, 250, 1, 0, "fidonet"}, NodeAddress{1, 396, 45, 0, "zone1"}};
    store(1, numbered(2));
    read_from(1, {
                     [&] { screen.keys({key_alt_t}); },
                     [&] {
                         EXPECT_NE(screen.text(0).find(" Select default name "), std::string::npos);
                         screen.keys({key_down, key_enter});
                     },
                     [&] {
                         EXPECT_EQ(current_user_name, "Alter Ego");
                         screen.keys({key_alt_c});
                     },
                     [&] {
                         EXPECT_NE(screen.text(2).find("1:396/45.0@zone1"), std::string::npos) << screen.text(2);
                         screen.keys({key_down, key_enter});
                     },
                     [&] { EXPECT_EQ(current_address.net, 396); },
                 });
}

TEST_F(ReaderChoose, PersonalReadingStaysInItsArea)
{
    add_area(2, "OS2PROG", area_echo);
    std::vector<TestMsg> msgs = numbered(3);
    msgs[1].to = "Sysop Person";
    store(1, msgs);
    store(2, numbered(3));
    // Set by hand because read_from runs the reader with its first argument false. Message 2 is
    // the one addressed to the current user.
    current_msg = 2;
    take_turns([&] { reader_run(true, true); }, {
                                                    [&] { screen.keys({key_f8}); },
                                                    [&] { screen.keys({key_alt_a}); },
                                                    [&] { EXPECT_EQ(ui_state.top, nullptr) << "no dialog opened"; },
                                                });
    // Area 2 holds messages, so a jump that got through would have shown here as a changed area.
    EXPECT_EQ(current_area, 1);
}

}  // namespace
