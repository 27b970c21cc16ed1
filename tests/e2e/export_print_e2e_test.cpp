// Export and printing in a real terminal (tmux), at 80x25 and 132x50: messages of the demo
// board exported to files (a plain one, a packed one and an enciphered one after its key
// was typed), each file's text compared with what the reader shows; and a range printed
// through a PENMPRN script, compared with the page layout the test works out.
#include "support/board.h"
#include "support/penmark_board.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Size {
    int cols, rows;
};

class ExportPrintE2e : public ::testing::TestWithParam<Size> {};

std::string rtrim(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

std::vector<std::string> split_crlf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

// The text lines of the message on screen, page by page with PgDn: the indicator at the
// end of the third row says which line the page ends at (TOP, MORE or END and the number).
std::vector<std::string> shown_text(TmuxSession& t, int rows)
{
    const std::regex indicator("(TOP|MORE|END) +([0-9]+) *$");
    const int page = rows - 6;
    std::map<int, std::string> lines;
    std::string last_row;
    for (int pages = 0; pages < 20; ++pages) {
        const auto screen = t.capture();
        std::smatch m;
        const std::string row = screen.at(2);
        if (!std::regex_search(row, m, indicator))
            break;
        const int end = std::stoi(m[2]);
        const int first = std::max(1, end - page + 1);
        for (int line = first; line <= end; ++line)
            lines[line] = rtrim(screen.at(static_cast<size_t>(5 + line - first)));
        if (m[1] == "END")
            break;
        t.send_keys("PgDn");
        EXPECT_TRUE(t.wait_screen([&](const auto& now) { return now.size() > 2 && now[2] != row; }))
            << t.capture_text();
    }
    std::vector<std::string> text;
    for (const auto& [line, s] : lines)
        text.push_back(s);
    return text;
}

// The lines of an exported file after its header block (the blank line behind Subj:).
std::vector<std::string> exported_text(const std::string& file)
{
    const std::vector<std::string> lines = split_crlf(file);
    size_t at = 0;
    while (at < lines.size() && !lines[at].starts_with("Subj: "))
        ++at;
    return std::vector<std::string>(lines.begin() + std::min(lines.size(), at + 2), lines.end());
}

std::string wait_for_file(const TempDir& dir, const std::string& name)
{
    std::string bytes;
    wait_until([&] { return !(bytes = dir.read(name)).empty(); });
    return bytes;
}

// Ctrl-E on the message on screen, the name typed over the configured one, F10.
void export_to(TmuxSession& t, const std::string& name)
{
    t.send_keys("C-e");
    ASSERT_TRUE(t.wait_for(" Export message "));
    t.send_keys("Down C-y");
    t.send_literal(name);
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_gone(" Export message "));
}

TEST_P(ExportPrintE2e, ExportedTextsAreWhatTheReaderShows)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    ASSERT_EQ(run_program(std::string(PM_BIN_DIR) + "/mkdemo", {dir.path()}, dir.path()).status, 0);
    TmuxSession t("sh -c 'cd " + dir.path() + " && unset PENMCFG PENMAPP && exec " + PM_BIN_DIR +
                      "/penmark PENMARK.CFG'",
                  size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("| #1 of 132 in Area #2"));

    // A plain message goes out in the background.
    const std::vector<std::string> plain = shown_text(t, size.rows);
    export_to(t, "plain.txt");
    const std::string plain_file = wait_for_file(dir, "plain.txt");
    EXPECT_TRUE(plain_file.starts_with("Board #2  *  Message #1: ")) << plain_file;
    EXPECT_EQ(exported_text(plain_file), plain);

    // The enciphered one, after its key was typed, is written here in the clear.
    t.send_keys("C-End");
    ASSERT_TRUE(t.wait_for("Enter decryption key:"));
    t.send_literal("demo");
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_for("If you can read this, you typed the right key."));
    const std::vector<std::string> secret = shown_text(t, size.rows);
    export_to(t, "secret.txt");
    EXPECT_EQ(exported_text(dir.read("secret.txt")), secret);
    EXPECT_EQ(dir.read("secret.txt").find('\x01'), std::string::npos) << "no marker lines";

    // The packed one before it, longer than a page.
    t.send_keys("Left");
    ASSERT_TRUE(t.wait_for("| #131 of 132"));
    const std::vector<std::string> packed = shown_text(t, size.rows);
    ASSERT_GT(packed.size(), static_cast<size_t>(size.rows - 6));
    t.send_keys("Home");
    export_to(t, "packed.txt");
    EXPECT_EQ(exported_text(wait_for_file(dir, "packed.txt")), packed);

    // The screen is as it was: the reader on the packed message.
    EXPECT_TRUE(t.wait_for("| #131 of 132"));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("Escape");
}

// The page layout of a print run, as the printer must get it: each header block after
// the top margin, breaks where the page is full, the printer texts in their places.
struct Layout {
    int length, top, bottom, left;
    std::string before_header, after_text;
    int line = 0;
    std::string out;

    void printer_text(const std::string& text)
    {
        for (const char c : text) {
            if (c == '\n') {
                out += "\r\n";
                ++line;
            } else {
                out += c;
                if (c == '\f')
                    line = 0;
            }
        }
    }
    void message(int n, const BoardMessage& m)
    {
        const std::string margin(static_cast<size_t>(left), ' ');
        printer_text(before_header);
        if (static_cast<uint8_t>(length - bottom) < line + 8) {
            out += "\f\r\n";
            line = 1;
        }
        for (; line < top; ++line)
            out += "\r\n";
        line += 6;
        out += margin + "Board #1  *  Message #" + std::to_string(n) + ": \r\n";
        out += margin + "To:   " + m.to + "\r\n" + margin + "From: " + m.from + "\r\n";
        out += margin + "On:   01 Oct 93  12:00:00\r\n" + margin + "Subj: " + m.subject + "\r\n\r\n";
        for (size_t at = 0, end; (end = m.text.find('\r', at)) != std::string::npos; at = end + 1) {
            if (length - bottom < line) {
                out += "\f";
                for (int i = 0; i < top; ++i)
                    out += "\r\n";
                line = top;
            }
            out += margin + m.text.substr(at, end - at) + "\r\n";
            ++line;
        }
        printer_text(after_text);
    }
};

TEST_P(ExportPrintE2e, PrintedRangeHasThePageLayoutInOneJob)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    penmark_board_write(dir, {.areas = {{"TESTECHO", 2072, "Test echo"}},
                              .settings = "PAGELENGTH 24\r\nTOPMARGIN 2\r\nBOTTOMMARGIN 2\r\nLEFTMARGIN 3\r\n"
                                          "BEFOREHEADER ~E\r\nAFTERTEXT `\r\n",
                              .run_setup = "chmod +x prn.sh\nexport PENMPRN=" + dir.file("prn.sh") + "\n"});
    std::vector<BoardMessage> messages = board_messages(3);
    auto lines = [](int n) {
        std::string t;
        for (int i = 1; i <= n; ++i)
            t += "Text line " + std::to_string(i) + "\r";
        return t;
    };
    messages[0].text = lines(8);
    messages[1].text = lines(20);
    messages[2].text = lines(3);
    board_write_area(dir, 1, messages);
    dir.write("prn.sh", "#!/bin/sh\necho JOB >> " + dir.file("printed.txt") + "\ncat >> " + dir.file("printed.txt") +
                            "\n");
    TmuxSession t("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("+");
    ASSERT_TRUE(t.wait_for(" Print Messages "));
    EXPECT_TRUE(t.wait_for("Before Header:  ~E"));
    EXPECT_TRUE(t.wait_for("To msg #:       3"));
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for(" Complete "));
    EXPECT_TRUE(t.wait_for(" Printing -- ESCape to abort "));

    Layout expected{24, 2, 2, 3, "\x1b" "E", "\n"};
    for (int n = 1; n <= 3; ++n)
        expected.message(n, messages[static_cast<size_t>(n - 1)]);
    EXPECT_EQ(dir.read("printed.txt"), "JOB\n" + expected.out + "\f");

    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for("EXITED 0"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExportPrintE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) {
                             return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows);
                         });

}  // namespace
