// What the user sees of the foreground codec: its progress window and its error boxes.
#include "base/codec_window.h"
#include "base/pack_text.h"
#include "base/unpack_text.h"
#include "support/headless_screen.h"
#include "ui/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class CodecScreen : public HeadlessTest {
protected:
    void SetUp() override { scr_backdrop(0xB0, 7, 0x70, " Penmark "); }
};

TEST_F(CodecScreen, ProgressWindowNearTheBottomRightAndGoneAfterwards)
{
    const auto before = screen.cells();
    {
        CodecWindow window(" Compression ");
        // Nothing is drawn before the first report.
        EXPECT_EQ(ui_state.top, nullptr);
        window.show_count(1084);
        window.show_count(2108);
        ASSERT_NE(ui_state.top, nullptr);
        // x = 80 - 20 is moved to 45 so that 35 columns fit; y = 25 - 6.
        EXPECT_EQ(ui_state.top->x, 45);
        EXPECT_EQ(ui_state.top->y, 19);
        EXPECT_EQ(screen.ch(45, 19), 0xC9);
        EXPECT_EQ(screen.ch(79, 21), 0xBC);
        EXPECT_EQ(screen.text(56, 19, 13), " Compression ");
        EXPECT_EQ(screen.text(46, 20, 8), " 2108   ");
        window.show_sizes(60000, 14138);
        EXPECT_EQ(screen.text(46, 20, 28), " 60000 bytes -> 14138 bytes ");
    }
    EXPECT_EQ(ui_state.top, nullptr);
    EXPECT_TRUE(screen.cells() == before);
}

TEST_F(CodecScreen, PackAndUnpackLeaveTheScreenAsTheyFoundIt)
{
    const auto before = screen.cells();
    std::string plain;
    while (plain.size() < 9000)
        plain += "A line of a long message that is worth packing.\r";
    std::string text = plain;
    ASSERT_TRUE(pack_text(text));
    EXPECT_EQ(ui_state.top, nullptr);
    ASSERT_TRUE(unpack_text(text));
    EXPECT_EQ(text, plain);
    EXPECT_EQ(ui_state.top, nullptr);
    EXPECT_TRUE(screen.cells() == before);
}

TEST_F(CodecScreen, DamagedPackedTextsShowTheirErrorBoxes)
{
    // A size below 1024 waits for a key, which closes its box.
    std::string text = "900\r\r\r\x12\x34";
    const unsigned waits = screen.dry_reads();
    EXPECT_FALSE(unpack_text(text));
    EXPECT_TRUE(text.empty());
    EXPECT_GT(screen.dry_reads(), waits);
    EXPECT_EQ(ui_state.top, nullptr);

    // A grunged header and a cut stream leave the error box open, and nothing else.
    for (const std::string& stored : {std::string("4001\rno third line\r"), std::string("4001\r\r\r\xFF")}) {
        text = stored;
        EXPECT_FALSE(unpack_text(text));
        EXPECT_TRUE(text.empty());
        ASSERT_NE(ui_state.status, nullptr);
        EXPECT_EQ(ui_state.top, ui_state.status);
        // 15 columns wide from column 50, the title centred.
        EXPECT_EQ(screen.text(53, 22, 8), " ERROR! ");
        EXPECT_EQ(screen.text(51, 23, 13), " Grunged msg ");
    }
}

}  // namespace
