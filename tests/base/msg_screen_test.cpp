// The base operations as the user sees them: on the headless screen with scripted keys.
#include "base/header_scan.h"
#include "base/msg_access.h"
#include "base_fixture.h"
#include "support/headless_screen.h"

namespace {

// Adds a screen to the base fixture, so boxes appear in its rows instead of on standard error, and
// keys come from a script that a test sets before the call.
class MsgScreen : public BaseFixture {
protected:
    // Whether a row of the bottom four holds text.
    bool bottom_shows(const std::string& text) const
    {
        // Rows 21 to 24, where the boxes are expected.
        for (int row = 21; row < 25; ++row)
            if (screen.text(row).find(text) != std::string::npos)
                return true;
        return false;
    }
    HeadlessScreen screen;
};

TEST_F(MsgScreen, TheErrorBoxOfAnOpenThatNeverGotAccessStaysUp)
{
    store({"one\r"});
    current_msg = 1;
    File holder;
    // Denies reading and writing to others, so every attempt of the header read is turned away.
    ASSERT_EQ(holder.open(dir.file("KDATA.001"), FileAccess::read, FileShare::deny_read_write), 0);
    const uint64_t start = clock_now_ms();
    EXPECT_EQ(msg_read_header(), -1);
    EXPECT_EQ(clock_now_ms() - start, 10u * 1000 + 750);
    EXPECT_TRUE(bottom_shows(" ERROR! "));
    EXPECT_TRUE(bottom_shows("Access temporarily denied."));
    EXPECT_FALSE(bottom_shows("Awaiting access")) << "the error box replaces the info box";
    EXPECT_EQ(screen.dry_reads(), 0u) << "the header read waits for no key";
}


TEST_F(MsgScreen, TextAppendErrorsWaitForAKey)
{
    // The directory does not exist, so the open fails and brings up the error box.
    msg_path = dir.file("missing/");
    // The key must be waiting before the call, because the box is closed inside it.
    screen.keys({'x'});
    FileInfo status;
    EXPECT_EQ(msg_append_text("", "", "x\r", "", status), 0);
    EXPECT_EQ(screen.dry_reads(), 0u) << "the key was taken";
    EXPECT_FALSE(bottom_shows("Can't open text database")) << "the key closed the box";
}

TEST_F(MsgScreen, ABlankOrEscEndsAHeaderScanOtherKeysDoNot)
{
    std::vector<std::string> texts(100, "text\r");
    store(texts);
    struct Case {
        int key;
        ScanOutcome outcome;
        int filtered;
    };
    // A blank or Esc (27) ends the scan before the filter sees a message; 'a' is passed over and
    // all 100 are filtered.
    const Case cases[] = {{' ', ScanOutcome::stopped, 0}, {27, ScanOutcome::stopped, 0}, {'a', ScanOutcome::not_found, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        screen.keys({c.key});
        int filtered = 0;
        const ScanResult r = header_scan(1, 1, ScanDirection::forward, [&](uint16_t, const MsgHeader&, TextProbe&) {
            ++filtered;
            // The filter accepts nothing, so a scan that is not stopped runs to the end and
            // reports not_found.
            return false;
        });
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(filtered, c.filtered);
    }
    EXPECT_EQ(screen.dry_reads(), 0u);
}

}  // namespace
