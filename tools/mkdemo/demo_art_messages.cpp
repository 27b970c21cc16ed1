/*
 * Builds the messages for the two display areas of the demo board, one list with ANSI escape
 * sequences and one with caret codes. Small helpers make the colour sequences, runs of a character
 * and the filled header, and the two public functions join them into finished texts. The ANSI
 * texts end their lines in CR LF because they go to the screen as written, while the caret texts
 * use CR alone. Nothing here is random, so the result is the same on each call.
 */
#include "tools/mkdemo/demo_board.h"

#include <cstring>

namespace {

// Zero fills the whole field, then copies at most width - 1 bytes, so a longer value is cut and a
// zero byte always ends it. With a width of 8, a value of 10 bytes keeps its first 7. The width
// must be at least 1.
void set_field(char* field, size_t width, const std::string& value)
{
    std::memset(field, 0, width);
    std::memcpy(field, value.data(), std::min(value.size(), width - 1));
}

// Sets the four text fields and the local attribute only; the address fields keep whatever a new
// MsgHeader holds.
DemoMessage message(const char* from, const char* subject, const char* date, std::string text)
{
    DemoMessage m;
    set_field(m.header.from.data(), m.header.from.size(), from);
    set_field(m.header.to.data(), m.header.to.size(), "All");
    set_field(m.header.subject.data(), m.header.subject.size(), subject);
    set_field(m.header.date.data(), m.header.date.size(), date);
    m.header.attr = attr_local;
    m.text = std::move(text);
    return m;
}

// An ANSI colour: ESC [ parameters m.
std::string sgr(const char* parameters)
{
    return std::string("\x1B[") + parameters + "m";
}

// The count must not be negative, since the cast would turn it into a huge length.
std::string repeat(char c, int n)
{
    return std::string(static_cast<size_t>(n), c);
}

}  // namespace

std::vector<DemoMessage> demo_ansi_messages()
{
    std::vector<DemoMessage> out;

    // Lines of ANSI art end in CR LF: the text goes to the screen as it is written.
    std::string colours = "Every colour the PC console knows, foreground and background:\r\n\r\n";
    // In the order of the ANSI colour numbers: index i is foreground 30 + i and background 40 + i.
    static const char* const names[] = {"black", "red", "green", "brown", "blue", "magenta", "cyan", "grey"};
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(30 + i);
        // The leading 0 drops the bold left by the line before. Padding each name to 10 keeps the
        // columns straight; the longest, "magenta", has 7 letters and gets 3 blanks.
        colours += sgr(("0;" + n).c_str()) + "  " + names[i] + repeat(' ', 10 - static_cast<int>(std::strlen(names[i])));
        colours += sgr(("1;" + n).c_str()) + "bright " + names[i] + repeat(' ', 12 - static_cast<int>(std::strlen(names[i])));
        // Black text would vanish on the black background, so index 0 gives 0;37;40 while index 1
        // gives 0;30;41.
        const std::string on = (i == 0 ? "0;37;" : "0;30;") + std::to_string(40 + i);
        colours += sgr(on.c_str()) + "  on " + names[i] + "  " + sgr("0") + "\r\n";
    }
    colours += "\r\n" + sgr("5;1;33") + "  Blinking" + sgr("0") + " and " + sgr("7") + " reverse " + sgr("0") + "\r\n";
    out.push_back(message("Sysop Demo", "ANSI colours", "02 Dec 93  20:00:00", colours));

    // A house at night of block characters (code page 437), placed with cursor moves.
    const std::string roof = sgr("0;31"), wall = sgr("0;37"), lit = sgr("1;33;43"), door = sgr("0;33"),
                      grass = sgr("0;32"), star = sgr("1;37"), moon = sgr("1;33");
    // In code page 437 these are the full block and the lower half block.
    const char full = '\xDB', low = '\xDC';
    // Moves the cursor right without writing, so the cells passed over keep their contents and
    // take no colour.
    auto forward = [](int n) { return "\x1B[" + std::to_string(n) + "C"; };
    std::string picture = "A house at night, drawn with block characters:\r\n\r\n";
    picture += forward(4) + star + "*" + forward(9) + "." + forward(12) + moon + "(" + forward(4) + star + "*" +
               sgr("0") + "\r\n";
    // The widths 3, 7, 11 and 15 start at columns 13, 11, 9 and 7, which keeps every row centred
    // on column 14.
    for (int width = 3; width <= 15; width += 4)
        picture += forward(14 - width / 2) + roof + repeat(full, width) + sgr("0") + "\r\n";
    // Each wall row is 2 + 3 + 3 + 2 + 3 = 13 cells from column 8, centred under the roof. Row 0
    // has only the window, row 1 window and door, row 2 only the door. The window is three blanks
    // on a yellow background, and the 0 in the next wall colour ends that background.
    for (int i = 0; i < 3; ++i) {
        picture += forward(8) + wall + repeat(full, 2) + (i < 2 ? lit + "   " : wall + repeat(full, 3)) + wall +
                   repeat(full, 3) + (i > 0 ? door + repeat(full, 2) : wall + repeat(full, 2)) + wall +
                   repeat(full, 3) + sgr("0") + "\r\n";
    }
    picture += forward(2) + grass + repeat(low, 24) + sgr("0") + "\r\n";
    out.push_back(message("Ulla Berg", "A little ANSI picture", "03 Dec 93  21:30:00", picture));

    // Saved and restored cursor positions, moves up and erase to the end of the line.
    std::string moves = "The cursor goes back and forth:\r\n\r\n"
                        "\x1B[s" + sgr("1;36") + "first this line ..." + sgr("0") + "\r\n"
                        "then this one,\r\n"
                        "\x1B[u\x1B[30C" + sgr("1;35") + "... and back up to finish it" + sgr("0") + "\r\n"
                        "\x1B[B" "This line is rubbed out from here: \x1B[s" "XXXXXXXXXX" "\x1B[u\x1B[K" "gone.\r\n";
    // After the restore the cursor is back on the first line, so the text moves down one extra
    // line to spare "then this one,". The second save replaces the first, and the last restore
    // returns to the start of the X run, which is then erased.
    out.push_back(message("Bob Hartley", "Moving the cursor", "04 Dec 93  09:15:00", moves));
    return out;
}

std::vector<DemoMessage> demo_mci_messages()
{
    std::vector<DemoMessage> out;
    // Caret codes, expanded line by line when the message is shown.
    std::string hello = "Hello ^U1!\r\r"
                        "The board knows you as ^U; your last name is ^U2.\r"
                        "Today is ^D and it is ^T right now.\r"
                        "Your download allowance: ^R.\r\r"
                        "^A1Bright^A0, ^A3blinking^A0 and ^A4reverse^A0 text.\r"
                        "Colours: ^A5red ^A6green ^A7brown ^A8blue ^A9magenta ^AAcyan^A0.\r\r"
                        "A typo mended on the spot: helo^Hlo.\r"
                        "^SThis line is typed slowly.\r\r"
                        "A line without caret codes is shown as it is.\r";
    // The codes are a plain caret and a letter, not control bytes. In "helo^Hlo" the ^H takes back
    // the o, which leaves "hello".
    out.push_back(message("Sysop Demo", "Welcome, caller!", "05 Dec 93  18:00:00", hello));

    // Each stretch of colour is closed with ^A0 so that it does not run on into the text after it.
    std::string bulletin = "^A6News for ^U1^A0\r\r"
                           " * The hub is down on Sunday, ^D is the last day to send.\r"
                           " * New files: ^A7OS2PROG^A0 has three new uploads.\r"
                           " * Time of this bulletin: ^T\r";
    out.push_back(message("Sysop Demo", "Bulletin", "06 Dec 93  08:00:00", bulletin));
    return out;
}
