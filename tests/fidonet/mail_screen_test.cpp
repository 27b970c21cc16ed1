// What the sysop sees of the mail runs on the screen: the import report window, its status
// box when nothing came in, no report while a child program owns the screen, and the
// main menu's M and X.
#include "fidonet_fixture.h"

#include "penmark/main_menu.h"
#include "penmark/startup_hooks.h"
#include "fidonet/export.h"
#include "penmark/startup.h"
#include "support/headless_screen.h"
#include "support/mail_base.h"
#include "ui/key_codes.h"
#include "ui/screen_sem.h"
#include "ui/ui_state.h"

namespace {

// The rows of the screen that hold text.
std::string screen_text(const HeadlessScreen& screen)
{
    std::string all;
    for (int r = 0; r < ui_state.rows; ++r)
        all += screen.text(r) + "\n";
    return all;
}

}  // namespace

// Every test starts with one packet in the inbound that holds a netmail and an echomail for
// TEST.ECHO.
class MailScreenTest : public FidonetTest {
protected:
    void SetUp() override
    {
        FidonetTest::SetUp();
        config.do_mail = 0;
        TestPacked echo;
        echo.text = "AREA:TEST.ECHO\rEcho\r";
        inbound("00000001.PKT", test_packet({TestPacked(), echo}));
        clock_advance_ms(10000);
    }
    HeadlessScreen screen{80, 25};
};

TEST_F(MailScreenTest, TheImportReportWaitsForEnter)
{
    std::string shown;
    int title_row = -1;
    uint8_t frame_attr = 0;
    // The callback runs when the import waits for a key, so it sees the report while it is still
    // open. The Enter it queues lets inbound_thread return.
    screen.then([&] {
        shown = screen_text(screen);
        // title_row stays -1 when no row holds the title, and the check below then prints the
        // whole screen.
        for (int r = 0; r < 25; ++r)
            if (screen.text(r).find(" Mail Import Report ") != std::string::npos)
                title_row = r;
        frame_attr = screen.attr(2, 4);
        screen.keys({key_enter});
    });
    inbound_thread();
    EXPECT_EQ(title_row, 4) << shown;
    EXPECT_EQ(frame_attr, 0x70) << "the frame in black on grey";
    EXPECT_NE(shown.find("Imported 1 msgs to area #1 \"NETMAIL\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("Imported 1 msgs to area #2 \"TEST.ECHO\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("Total msgs imported: 2"), std::string::npos);
    EXPECT_NE(shown.find("[Enter] to continue:"), std::string::npos);
    // The screen is read afresh here; shown still holds the picture from before the key.
    EXPECT_EQ(screen_text(screen).find("Mail Import Report"), std::string::npos) << "closed after the key";
    EXPECT_EQ(screen.dry_reads(), 0u);
}

TEST_F(MailScreenTest, NothingImportedAndAChildOwningTheScreen)
{
    std::filesystem::remove(dir.file("in/00000001.PKT"));
    // Never used up in a good run, this callback stays queued for the second import too, where a
    // report waiting for a key would also fail the test.
    screen.then([&] { ADD_FAILURE() << "no key is awaited"; });
    // The status box stands for a second, then goes.
    inbound_thread();
    EXPECT_EQ(screen_text(screen).find("No messages imported"), std::string::npos);

    inbound("00000002.PKT", test_packet({TestPacked()}));
    clock_advance_ms(10000);
    // Set around the whole run, this stands for a child program that owns the screen.
    screen_sem.set();
    inbound_thread();
    screen_sem.clear();
    EXPECT_EQ(messages(1), 1) << "the import ran to its end without a report";
    EXPECT_EQ(screen_text(screen).find("Mail Import Report"), std::string::npos);
    EXPECT_EQ(screen.dry_reads(), 0u);
}

TEST_F(MailScreenTest, MainMenuMAndX)
{
    layer_hooks_install();
    config.do_mail = 2;  // the report pauses instead of waiting for a key
    // A local message in area 2 gives X something to export. M adds the packet's echomail to the
    // same area, but the export total below is still 1.
    write_local_mail(dir.path(), 2, {LocalMail{}});
    screen.keys({'M', 'D'});
    main_menu();
    // The import started by M may outlast the menu, so its results are checked after importer_busy
    // has dropped.
    while (importer_busy)
        clock_sleep_ms(100);
    EXPECT_FALSE(in_exists("00000001.PKT")) << "M tossed the packet";
    EXPECT_EQ(messages(1), 1);

    // Back to waiting for a key, so that the callback can read the export report before Enter
    // closes it and D leaves the menu.
    config.do_mail = 0;
    std::string after_x;
    screen.keys({'X'});
    screen.then([&] {
        after_x = screen_text(screen);
        screen.keys({key_enter, 'D'});
    });
    main_menu();
    // The hooks are global; resetting them keeps them out of later tests.
    startup_hooks = StartupHooks();
    EXPECT_NE(after_x.find("Exporting mail..."), std::string::npos) << after_x;
    EXPECT_NE(after_x.find("Scanning area TEST.ECHO..."), std::string::npos) << after_x;
    EXPECT_NE(after_x.find("Total msgs exported: 1"), std::string::npos) << after_x;
    // The name is net and node in four hex digits each: 250 is 00fa and 2 is 0002.
    EXPECT_TRUE(std::filesystem::exists(dir.file("out/00fa0002.OUT")));
}
