// Messages in other character sets in a real terminal (tmux): the demo board's UTF-8,
// CP866 and LATIN-1 messages at the end of FN_SYSOP show their characters on a UTF-8
// terminal, and their look-alikes in the code page on a plain C one.
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    int cols, rows;
    const char* lang;
};

class CharsetE2e : public ::testing::TestWithParam<Case> {};

// Opens the reader on the demo board and walks to the last message of area 3.
void to_latin1_message(TmuxSession& t)
{
    ASSERT_TRUE(t.wait_for("Area: OS2PROG"));
    t.send_keys(".");
    ASSERT_TRUE(t.wait_for("in Area #3"));
    t.send_keys("C-End");
    ASSERT_TRUE(t.wait_for("Charsets: LATIN-1"));
}

TEST_P(CharsetE2e, MessagesShowTheirCharacters)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Case c = GetParam();
    const bool utf8 = std::string(c.lang) != "C";
    TempDir dir;
    ASSERT_EQ(run_program(std::string(PM_BIN_DIR) + "/mkdemo", {dir.path()}, dir.path()).status, 0);
    TmuxSession t("sh -c 'cd " + dir.path() + " && exec " + PM_BIN_DIR + "/e2e_reader PENMARK.CFG'",
                  c.cols, c.rows, c.lang);
    to_latin1_message(t);
    if (utf8) {
        EXPECT_TRUE(t.wait_for("Bonjour à tous ! Ça va très bien, merci."));
        EXPECT_TRUE(t.wait_for("Prix : 10 £, ½ kilo, « guillemets », déjà vu."));
    } else {
        EXPECT_TRUE(t.wait_for("Bonjour a tous ! Ca va tres bien, merci.")) << t.capture_text();
    }

    t.send_keys("Left");
    ASSERT_TRUE(t.wait_for("Charsets: CP866"));
    // "Н" is byte 0x8D in CP866: a letter, not a soft return.
    if (utf8) {
        EXPECT_TRUE(t.wait_for("Привет всем! Это сообщение в кодировке CP866."));
        EXPECT_TRUE(t.wait_for("На связи, Иван.")) << t.capture_text();
    } else {
        EXPECT_TRUE(t.wait_for("Privet vsem!")) << t.capture_text();
        EXPECT_TRUE(t.wait_for("Na sv")) << t.capture_text();
    }

    t.send_keys("Left");
    ASSERT_TRUE(t.wait_for("Charsets: UTF-8"));
    if (utf8) {
        EXPECT_TRUE(t.wait_for("Hallo Welt! Grüß Gott, schöne Grüße aus Köln."));
        EXPECT_TRUE(t.wait_for("Привет, мир! Ελληνικά: καλημέρα. Česky: čočka."));
        EXPECT_TRUE(t.wait_for("«漢字かな漢字かな漢字かな»: wide ones")) << t.capture_text();
        // A window over the text and its shadow, then closed: every character comes back.
        t.send_keys("/");
        ASSERT_TRUE(t.wait_for(" You rang? "));
        t.send_keys("Enter");
        ASSERT_TRUE(t.wait_for("Thread Forward (F)"));
        EXPECT_TRUE(t.wait_for("«?│ Thread Forward (F)")) << "a wide character cut by the frame is shown narrow";
        t.send_keys("Escape");
        t.send_keys("Escape");
        ASSERT_TRUE(t.wait_gone(" You rang? "));
        EXPECT_TRUE(t.wait_for("«漢字かな漢字かな漢字かな»: wide ones, and a combining mark: e\xcc\x81.")) << t.capture_text();
    } else {
        // The code page's own characters (ü, ß, ö) show their ASCII look-alikes, the others
        // a close letter or "?".
        EXPECT_TRUE(t.wait_for("Hallo Welt! GruB Gott, schone GruBe aus Koln.")) << t.capture_text();
        EXPECT_TRUE(t.wait_for("Cesky: cocka."));
        EXPECT_TRUE(t.wait_for("<? ? ? ? ? ? ? ? ? ? ? ? >: wide ones"));
    }
    t.send_keys("q");
    ASSERT_TRUE(t.wait_for("READER DONE"));
    t.send_keys("Enter");
}

INSTANTIATE_TEST_SUITE_P(Terminals, CharsetE2e,
                         ::testing::Values(Case{80, 25, "C.UTF-8"}, Case{132, 50, "C.UTF-8"}, Case{80, 25, "C"}),
                         [](const auto& info) {
                             return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows) +
                                    (std::string(info.param.lang) == "C" ? "_C" : "_UTF8");
                         });

}  // namespace
