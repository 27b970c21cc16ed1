// The form field editor: moving through fields, the line editor, check boxes, validators,
// masked fields, insert mode and the mouse.
#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/screen_state.h"
#include "support/headless_screen.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A window with its interior at (11, 6): a text field at (12, 7), a 3-digit field at
// (12, 8) and a check box at (13, 9) inside the label "( )Edit Attaches".
class FormTest : public HeadlessTest {
protected:
    // The form edits the three buffers in place, so they are filled before the fields are made,
    // and form_pad_fields then brings them to field width: "ABC" becomes "ABC  " and "0" becomes
    // "0  ".
    void SetUp() override
    {
        form_insert = false;
        // Column 10, row 5, 8 rows high and 40 columns wide: the right frame is at column 49 (10 +
        // 40 - 1) and the bottom frame at row 12 (5 + 8 - 1). The mouse tests click on these.
        w = win_open(10, 5, 8, 40);
        win_set_frame(5);
        win_show();
        std::strcpy(text, "ABC");
        std::strcpy(number, "0");
        check[0] = check_off;
        form_label(1, 3, w, "( )Edit Attaches");
        a = form_add_field(1, 1, 'a', text, "_____", w);
        n = form_add_field(1, 2, 'N', number, "___", w);
        c = form_add_field(2, 3, 'O', check, "_", w);
        form_pad_fields(w);
    }
    void TearDown() override
    {
        form_free(w);
        // Insert mode is a global that outlives a run of the form, so it is put back for the next
        // test.
        form_insert = false;
    }
    Window* w = nullptr;
    FormField *a = nullptr, *n = nullptr, *c = nullptr;
    // The buffers are larger than their fields, which leaves room for the NUL and for the overlong
    // text of the padding test.
    char text[16] = {}, number[16] = {}, check[4] = {};
};

TEST_F(FormTest, TypingThroughFieldsMovesOnAndWrapsAfterTheLast)
{
    // No ESC is typed; form_run gives key_esc once the typed keys are spent. The Z overwrites the
    // h of "hello", as insert mode is off.
    screen.type("hello123x");  // fills a, fills n, checks c, then back to the first field
    screen.type("Z");
    EXPECT_EQ(form_run(w), key_esc);
    EXPECT_STREQ(text, "Zello");
    EXPECT_STREQ(number, "123");
    EXPECT_EQ(check[0], check_on);
}

TEST_F(FormTest, ExitKeys)
{
    struct {
        std::vector<int> keys;
        int result;
    } cases[] = {
        {{key_enter, key_enter, key_enter}, key_f10},  // Enter on the last field
        {{key_f10}, key_f10},
        {{key_ctrl_enter}, key_ctrl_enter},
        {{key_pgdn}, key_pgdn},
        {{key_pgup}, key_pgup},
        {{key_ctrl_pgup}, key_ctrl_pgup},
        {{key_alt_f1 + 4}, key_alt_f1 + 4},
        {{key_f1 + 3}, key_f1 + 3},
        {{key_ctrl_home}, key_ctrl_home},
        {{key_ctrl_end}, key_ctrl_end},
        {{key_home, key_end, key_esc}, key_esc},  // Home and End stay inside the field
        {{key_esc}, key_esc},
    };
    // The cases share one form, and each run begins again in the first field. That is why the
    // first case needs three Enters: two to reach the check box and one to accept there.
    for (auto& k : cases) {
        for (int key : k.keys)
            screen.keys({key});
        EXPECT_EQ(form_run(w), k.result) << k.keys.front();
    }
}

TEST_F(FormTest, RunUntilChecksAtF10Only)
{
    // PgDn only moves on; the first F10 is refused, the second taken.
    screen.keys({key_pgdn, key_f10, key_f10});
    // The checks take these answers in order; a third check would read past the end.
    std::vector<FormCheck> answers = {FormCheck::again, FormCheck::accept};
    int checks = 0;
    EXPECT_EQ(form_run_until(w, [&] { return answers[checks++]; }), key_f10);
    EXPECT_EQ(checks, 2);

    screen.keys({key_f10, key_esc});
    checks = 0;
    EXPECT_EQ(form_run_until(w, [&] { ++checks; return FormCheck::again; }), key_esc);
    EXPECT_EQ(checks, 1) << "ESC leaves without a check";

    // With FormCheck::leave the caller sees key_esc although F10 was pressed, so a dialog ended by
    // its check looks like one that was left.
    screen.keys({key_f10});
    EXPECT_EQ(form_run_until(w, [] { return FormCheck::leave; }), key_esc) << "the check may end the dialog";
}

TEST_F(FormTest, MovingBetweenFieldsWrapsBothWays)
{
    // Up from the first field goes to the last, Down from the last to the first.
    screen.keys({key_up, 'x', key_shift_tab, key_shift_tab, key_left, key_left, '-', key_down, '7', key_esc});
    EXPECT_EQ(form_run(w), key_esc);
    EXPECT_EQ(check[0], check_off);  // checked, then unchecked
    EXPECT_STREQ(number, "7  ");
}

TEST_F(FormTest, BackspaceDoesNothingAndLeftLeavesAtTheFirstPosition)
{
    // Backspace has nothing to its left and changes nothing. Left wraps to the check box, x checks
    // it and wraps forward again, so Q lands on the A of the text.
    screen.keys({8, key_left, 'x', 'Q', key_esc});
    EXPECT_EQ(form_run(w), key_esc);
    EXPECT_EQ(check[0], check_on);  // Left went to the previous field (the last one)
    EXPECT_STREQ(text, "QBC  ");
}

TEST_F(FormTest, LineEditorKeys)
{
    // A run starts at position 0 of the five-character field. In "AB CD" Ctrl-Right goes to the C
    // at position 3, and Ctrl-Left from the D at position 4 goes there too, so x gives "AB xD"
    // both times.
    struct {
        const char* before;
        std::vector<int> keys;
        const char* after;
    } cases[] = {
        {"ABC", {key_right, key_delete}, "AC   "},
        {"ABC", {key_right, key_right, 8}, "AC   "},
        {"ABCDE", {key_right, key_ctrl_y}, "A    "},
        {"AB", {key_end, 'x'}, "ABx  "},
        {"AB CD", {key_ctrl_right, 'x'}, "AB xD"},
        {"AB CD", {key_right, key_right, key_right, key_right, key_ctrl_left, 'x'}, "AB xD"},
        {"AB C", {key_end, key_home, 'x'}, "xB C "},
        {"ABC", {key_insert, 'x'}, "xABC "},
        {"ABCDE", {key_insert, key_right, 'x'}, "AxBCD"},  // the last character is lost
    };
    for (auto& k : cases) {
        // The buffer holds the previous case's result, and a case may have left insert mode on;
        // both are set afresh before the keys are queued.
        std::strcpy(text, k.before);
        form_pad_fields(w);
        form_insert = false;
        for (int key : k.keys)
            screen.keys({key});
        screen.keys({key_esc});
        form_run(w);
        EXPECT_STREQ(text, k.after) << k.before;
    }
}

TEST_F(FormTest, EndOnAFullFieldAndRightPastTheLastMoveOn)
{
    std::strcpy(text, "ABCDE");
    // End finds no free position in a full field and goes on to the number. The 5 leaves the
    // cursor at position 1, the first Right moves it to 2, the second leaves the field, and x
    // checks the box.
    screen.keys({key_end, '5', key_right, key_right, 'x', key_esc});
    EXPECT_EQ(form_run(w), key_esc);
    EXPECT_STREQ(number, "5  ");
    EXPECT_EQ(check[0], check_on);
}

TEST_F(FormTest, InsertKeyTogglesTheModeAndTheCursorShape)
{
    bool block = false;
    screen.keys({key_insert});
    // A step runs when the form asks for input after the earlier keys have been handled, so the
    // cursor shape can be read between two presses. Each step here queues the key that keeps the
    // run going.
    screen.then([&] {
        block = screen_state().cursor_insert;
        screen.keys({key_insert});
    });
    screen.then([&] {
        EXPECT_FALSE(screen_state().cursor_insert);
        screen.keys({key_esc});
    });
    form_run(w);
    EXPECT_TRUE(block);
    EXPECT_FALSE(form_insert);
}

TEST_F(FormTest, CheckBoxKeys)
{
    // Besides x, the minus and the blank, which toggles, the table has keys without a meaning of
    // their own: q clears a checked box, and 7 leaves an empty one empty.
    struct {
        char before;
        int key;
        char after;
    } cases[] = {
        {check_off, 'x', check_on}, {check_off, 'X', check_on}, {check_on, '-', check_off},
        {check_off, ' ', check_on}, {check_on, ' ', check_off},  {check_on, 'q', check_off},
        {check_off, '7', check_off},
    };
    for (const auto& k : cases) {
        check[0] = k.before;
        // Up from the first field wraps to the check box, the shortest way there.
        screen.keys({key_up, k.key, key_esc});
        form_run(w);
        EXPECT_EQ(check[0], k.after) << static_cast<char>(k.key);
    }
}

// Padding changes the buffers as well as the screen: seven characters are cut to the field's five,
// and an empty number becomes three blanks.
TEST_F(FormTest, PadCutsLongBuffersAndFillsShortOnes)
{
    std::strcpy(text, "ABCDEFG");
    std::strcpy(number, "");
    form_pad_fields(w);
    EXPECT_STREQ(text, "ABCDE");
    EXPECT_STREQ(number, "   ");
    EXPECT_EQ(screen.text(12, 7, 5), "ABCDE");
    EXPECT_EQ(screen.ch(13, 9), check_off);
    // Columns 12 to 19 show the label with the box's own character at column 13, drawn over the
    // blank between the parentheses.
    EXPECT_EQ(screen.text(12, 9, 8), "(\x09)Edit ");
}

TEST_F(FormTest, TheFieldBeingEditedIsHighlighted)
{
    uint8_t editing = 0, other = 0;
    // The colours have to be read while the form waits, because the field gets its normal 0x0F
    // back when the run ends.
    screen.then([&] {
        editing = screen.attr(12, 7);
        other = screen.attr(12, 8);
        screen.keys({key_esc});
    });
    form_run(w);
    EXPECT_EQ(editing, 0x70);
    EXPECT_EQ(other, 0x0F);
    EXPECT_EQ(screen.attr(12, 7), 0x0F);
}

TEST_F(FormTest, NumbersOnlyRefusesOtherKeys)
{
    std::string box;
    screen.keys({'\t', 'a'});
    screen.then([&] {
        // The message is in the row below the box's top frame. Without a box row 0 is read
        // instead, so the test fails on the text and not on a null pointer.
        box = screen.text(ui_state.status ? ui_state.status->y + 1 : 0);
        // The 9 does two things: it closes the box and is typed into the number, where it replaces
        // the 0.
        screen.keys({'9', key_esc});
    });
    form_run(w);
    EXPECT_NE(box.find("Numbers only"), std::string::npos) << box;
    EXPECT_STREQ(number, "9  ");
    EXPECT_EQ(ui_state.status, nullptr);  // the next key closed the box
}

TEST_F(FormTest, UpperCaseFieldAndMaskedField)
{
    // Type 'A' turns typed letters into capitals. Type 'a' lets the number field take letters,
    // which its 'N' would refuse.
    a->type = 'A';
    n->type = 'a';
    n->masked = true;
    std::strcpy(number, "pw");
    form_pad_fields(w);
    EXPECT_EQ(screen.text(12, 8, 3), "** ");
    std::string shown;
    // Five letters fill the text field and move on to the number. End then goes behind "pw", and q
    // becomes its third character; the mask changes what is shown, not the buffer.
    screen.type("abcde");
    screen.keys({key_end, 'q'});
    screen.then([&] {
        shown = screen.text(12, 8, 3);
        screen.keys({key_esc});
    });
    form_run(w);
    EXPECT_STREQ(text, "ABCDE");
    EXPECT_STREQ(number, "pwq");
    EXPECT_EQ(shown, "***");
}

TEST_F(FormTest, RefusedValueHoldsTheCursorUntilEsc)
{
    n->validate = check_1_255;
    std::string box;
    // The first Tab enters the number, and the second tries to leave it while it holds 0, which
    // check_1_255 refuses.
    screen.keys({'\t', '\t'});
    screen.then([&] {
        box = screen.text(ui_state.rows - 2);
        // The 7 closes the box and replaces the 0, so the Tab after it is let through.
        screen.keys({'7', '\t', key_esc});
    });
    EXPECT_EQ(form_run(w), key_esc);
    EXPECT_NE(box.find(" 1-255! "), std::string::npos) << box;
    EXPECT_STREQ(number, "7  ");

    // ESC leaves whatever the field holds.
    std::strcpy(number, "0  ");
    screen.keys({'\t', '\t'});
    screen.then([&] { screen.keys({key_esc}); });
    EXPECT_EQ(form_run(w), key_esc);
    EXPECT_STREQ(number, "0  ");
}

TEST_F(FormTest, RefusedValueKeepsAClickOnAnotherField)
{
    n->validate = check_1_255;
    screen.keys({'\t'});
    // The click would move to the text field, but the number still holds 0. The cursor stays, and
    // the 5 typed next goes into the number, leaving the text as it was.
    screen.then([&] { screen.click(14, 7); });  // on the text field
    screen.then([&] { screen.keys({'5', key_esc}); });
    form_run(w);
    EXPECT_STREQ(number, "5  ");
    EXPECT_STREQ(text, "ABC  ");
}

TEST_F(FormTest, ClicksMoveBetweenFieldsAndToggleCheckBoxes)
{
    int col = -1, row = -1;
    uint8_t attr = 0;
    screen.click(13, 9);  // the check box: toggled, then on to the next field (the first)
    // The number begins at column 12, so a click at 13 puts the cursor on its second position; the
    // 5 typed there turns "0  " into "05 ".
    screen.then([&] { screen.click(13, 8); });  // the second position of the number
    screen.then([&] {
        screen_get_cursor(col, row);
        attr = screen.attr(12, 8);
        screen.keys({'5', key_esc});
    });
    EXPECT_EQ(form_run(w), key_esc);
    EXPECT_EQ(check[0], check_on);
    EXPECT_EQ(col, 13);
    EXPECT_EQ(row, 8);
    EXPECT_EQ(attr, 0x70);
    EXPECT_STREQ(number, "05 ");
}

TEST_F(FormTest, ClicksOnTheFrame)
{
    // In the fourth case Up wraps to the check box, so three Downs are needed to come round to it
    // again before Enter accepts. In the last case two Lefts lead over the box to the number, and
    // three Rights cross its three positions back to the box.
    struct {
        std::vector<std::pair<int, int>> clicks;
        int result;
    } cases[] = {
        {{{10, 5}}, key_esc},                    // top-left corner
        {{{10, 12}, {10, 12}, {49, 12}}, key_f10},  // bottom-left Tab twice, bottom-right Enter
        {{{49, 5}, {49, 12}}, key_f10},          // top-right Shift-Tab to the last, Enter
        {{{30, 5}, {25, 12}, {25, 12}, {25, 12}, {49, 12}}, key_f10},  // top row Up, bottom row Down
        {{{10, 8}, {10, 8}, {49, 8}, {49, 8}, {49, 8}, {49, 12}}, key_f10},  // left and right columns
    };
    // Each click waits for its turn: presses made while no wait has the mouse open are lost.
    for (const auto& k : cases) {
        // The coordinates are captured by value, because the step runs inside form_run, after this
        // loop has ended.
        for (auto [x, y] : k.clicks)
            screen.then([&screen = screen, x, y] { screen.click(x, y); });
        EXPECT_EQ(form_run(w), k.result) << k.clicks.size();
    }
    // A click on a caption types the character under it; a digit gives its function key.
    screen.click(15, 9);
    screen.then([&] { screen.keys({key_esc}); });
    form_run(w);
    // Column 15 of row 9 shows the E of "Edit", which replaces the A of the text.
    EXPECT_STREQ(text, "EBC  ");
}

TEST_F(FormTest, DisplayOnlyFieldsAreSkipped)
{
    n->display_only = 1;
    screen.click(13, 8);  // nothing happens
    // From the text one Tab reaches the check box, as the number between them is passed over; the
    // x proves where the cursor is.
    screen.then([&] { screen.keys({'\t', 'x', key_esc}); });
    form_run(w);
    EXPECT_EQ(check[0], check_on);
    EXPECT_STREQ(number, "0  ");

    // A form with nothing to edit waits for one key; Enter accepts.
    a->display_only = c->display_only = 1;
    screen.keys({key_enter});
    EXPECT_EQ(form_run(w), key_f10);
}

// The callbacks are plain functions that can't capture anything, so they count in globals, which
// the test sets to zero first.
int f1_calls = 0, helps = 0;
void field_f1(char* buffer)
{
    ++f1_calls;
    buffer[0] = 'F';
    // The help key is off while a field's own F1 callback runs; the test checks at its end that it
    // has come back.
    EXPECT_EQ(ui_state.help_key, 0);
}
void help_viewer()
{
    ++helps;
}

TEST_F(FormTest, F1CallbackOrHelp)
{
    f1_calls = helps = 0;
    ui_state.help_callback = help_viewer;
    ui_state.help_key = key_f1;
    a->f1_callback = field_f1;
    // The first F1 is pressed in the text field and goes to its callback. After the Tab the number
    // field has no callback, so the second F1 opens the general help.
    screen.keys({key_f1, '\t', key_f1, key_esc});
    EXPECT_EQ(form_run(w), key_esc);
    EXPECT_EQ(f1_calls, 1);
    // The help marker of a field with its own F1 gives F1 as well.
    screen.click(30, 12);
    screen.then([&] { screen.keys({key_esc}); });
    form_run(w);
    EXPECT_EQ(f1_calls, 2);
    EXPECT_EQ(helps, 1);
    EXPECT_STREQ(text, "FBC  ");
    // The callback wrote to the buffer alone; the form has redrawn the field from it.
    EXPECT_EQ(screen.text(12, 7, 5), "FBC  ");
    EXPECT_EQ(ui_state.help_key, key_f1);
}

TEST_F(FormTest, TrimRemovesTrailingBlanks)
{
    std::strcpy(text, "AB \t ");
    // A tab counts as a blank here too. The number loses the two blanks that SetUp's padding gave
    // it.
    form_trim_fields(w);
    EXPECT_STREQ(text, "AB");
    EXPECT_STREQ(number, "0");
}

TEST_F(FormTest, Validators)
{
    // check_msg_number takes its upper limit through this pointer, so 10 passes and 11 is refused
    // with the limit in the message.
    uint16_t messages = 10;
    ui_state.message_count = &messages;
    // The twenty-digit value is too large for an integer type and must be refused, not wrapped
    // into the range. A field of blanks passes as 0 to 255 but not as 1 to 255's neighbour 0 does
    // there. check_not_blank goes by the first character: "x " passes, " x" doesn't.
    struct {
        int (*check)(char*);
        const char* value;
        bool accepted;
        const char* message;
    } cases[] = {
        {check_1_255, "  12", true, ""},
        {check_1_255, " +7", true, ""},
        {check_1_255, "255", true, ""},
        {check_1_255, "0", false, " 1-255! "},
        {check_1_255, "256", false, " 1-255! "},
        {check_1_255, "99999999999999999999", false, " 1-255! "},
        {check_0_255, "   ", true, ""},
        {check_0_255, "-1", false, " 0 to 255! "},
        {check_msg_number, "10", true, ""},
        {check_msg_number, "11", false, " Try keeping it between 1 and 10 "},
        {check_msg_number, "0", false, " Try keeping it between 1 and 10 "},
        {check_yes_no, "Y", true, ""},
        {check_yes_no, "N", true, ""},
        {check_yes_no, "y", false, " Y or N! "},
        {check_not_blank, "x ", true, ""},
        {check_not_blank, " x", false, "Don't blank this field."},
        {check_not_blank, "", false, "Don't blank this field."},
    };
    for (const auto& k : cases) {
        // A box left by the case before would make an accepted value look refused.
        status_close();
        char buffer[32];
        std::strcpy(buffer, k.value);
        // A validator returns 0 for a value it accepts. It takes a char*, hence the copy in a
        // writable buffer.
        EXPECT_EQ(k.check(buffer) == 0, k.accepted) << k.value;
        if (k.accepted) {
            EXPECT_EQ(ui_state.status, nullptr);
        } else {
            // The next line follows this pointer, so the test has to stop here when there is no
            // box.
            ASSERT_NE(ui_state.status, nullptr);
            EXPECT_NE(screen.text(ui_state.status->y + 1).find(k.message), std::string::npos) << k.value;
        }
    }
}

} // namespace

