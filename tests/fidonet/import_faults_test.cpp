// Tossing beside other runs and programs, on a disk that fills up, with packets that
// arrive during the run or come out of bundles, and echomail of areas the board does not
// carry.
#include "mail_faults.h"

#include "core/areas.h"

#include <chrono>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

int import_once()
{
    ImportRun run;
    import_packets(run);
    run.base.close();
    return run.problems.empty() ? 0 : 2;
}

// The same on the real clock: a second run really waits for the first.
int import_on_real_clock()
{
    clock_set_virtual(false);
    return import_once();
}

}  // namespace

class ImportFaults : public FidonetTest {
protected:
    std::map<int, int> numbered() { return numbered_messages(dir.path(), {1, 2, 3}); }
    void expect_each_once(const std::map<int, int>& seen, int count)
    {
        EXPECT_EQ(seen.size(), static_cast<size_t>(count));
        for (const auto& [n, times] : seen)
            EXPECT_EQ(times, 1) << "message " << n;
    }
};

TEST_F(ImportFaults, TwoImportsStartedTogetherStoreEachMessageOnce)
{
    for (int p = 0; p < 4; ++p)
        inbound("0000000" + std::to_string(p) + ".PKT", numbered_packet(p * 400, 400, p % 2 ? "TEST.ECHO" : ""));
    const pid_t first = child_start(import_on_real_clock);
    const pid_t second = child_start(import_on_real_clock);
    const int a = child_wait(first), b = child_wait(second);
    EXPECT_TRUE((a == 0 || a == 2) && (b == 0 || b == 2)) << a << " " << b;
    EXPECT_TRUE(a == 0 || b == 0);
    expect_each_once(numbered(), 1600);
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("in")));
}

TEST_F(ImportFaults, AFullBaseStopsTheTossWhichGoesOnFromThereNextTime)
{
    SmallDisk disk(dir.file("base"), 96 * 1024);
    msg_path = dir.file("base") + "/";
    for (int p = 0; p < 3; ++p)
        inbound("0000000" + std::to_string(p) + ".PKT", numbered_packet(p * 300, 300, p == 1 ? "TEST.ECHO" : "", 200));
    clock_advance_ms(10000);
    EXPECT_EQ(child_run(import_once, disk.limit()), 2);
    const std::map<int, int> partly = numbered_messages(dir.file("base"), {1, 2});
    EXPECT_GT(partly.size(), 0u);
    EXPECT_LT(partly.size(), 900u);
    for (const auto& [n, times] : partly)
        EXPECT_EQ(times, 1) << "message " << n;
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(in_exists("0000000" + std::to_string(p) + ".PKT")) << "left as it was, not kept as .BKT";

    disk.grow();
    EXPECT_EQ(child_run(import_once), 0);
    const std::map<int, int> all = numbered_messages(dir.file("base"), {1, 2});
    EXPECT_EQ(all.size(), 900u);
    for (const auto& [n, times] : all)
        EXPECT_EQ(times, 1) << "message " << n;
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("in")));
}

TEST_F(ImportFaults, APacketThatCannotBeDeletedIsReportedAndNeverTossedAgain)
{
    inbound("00000001.PKT", numbered_packet(0, 5));
    clock_advance_ms(10000);
    // The inbound is read-only for the run (which gives root's rights away to find it so).
    chmod(dir.path().c_str(), 0777);
    chmod(dir.file("in").c_str(), 0555);
    auto as_user = [] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return 99;
        ImportRun run;
        import_packets(run);
        run.base.close();
        for (const std::string& line : run.problems)
            std::fprintf(stderr, "%s\n", line.c_str());
        const bool named = run.problems.size() == 1 && run.problems[0].find("00000001.PKT") != std::string::npos;
        return run.problems.empty() ? 0 : named ? 2 : 3;
    };
    EXPECT_EQ(child_run(as_user), 2);
    EXPECT_EQ(child_run(as_user), 2) << "named again";
    expect_each_once(numbered(), 5);
    EXPECT_TRUE(in_exists("00000001.PKT"));

    // Once the inbound can be written, the packet is deleted and still not tossed again.
    chmod(dir.file("in").c_str(), 0777);
    EXPECT_EQ(child_run(as_user), 0);
    EXPECT_FALSE(in_exists("00000001.PKT"));
    expect_each_once(numbered(), 5);
}

TEST_F(ImportFaults, PacketsThatBundlesGiveAreTossedInTheSameRun)
{
    std::filesystem::create_directory(dir.file("bin"));
    dir.write("spare.pkt", numbered_packet(0, 3));
    // UNARC.CMD unpacks the first bundle (and deletes it); the second one it leaves.
    dir.write("bin/UNARC.CMD", "case \"$2\" in *.MO0) cp " + dir.file("spare.pkt") +
                                   " \"$1/00000009.PKT\"; rm \"$1/$2\";; esac\n");
    const char* old_path = std::getenv("PATH");
    const std::string saved = old_path ? old_path : "";
    setenv("PATH", (dir.file("bin") + ":" + saved).c_str(), 1);
    unsetenv("COMSPEC");
    dir.write("in/00fa0002.MO0", "bundle");
    dir.write("in/00fa0002.TU0", "bundle");
    ImportRun run;
    import_packets(run);
    run.base.close();
    setenv("PATH", saved.c_str(), 1);
    expect_each_once(numbered(), 3);
    EXPECT_FALSE(in_exists("00000009.PKT"));
    ASSERT_EQ(run.problems.size(), 1u);
    EXPECT_NE(run.problems[0].find("00fa0002.TU0"), std::string::npos) << "a bundle left behind is named";
}

TEST_F(ImportFaults, GarbageIsPassedOverToTheNextMessage)
{
    // Runs of byte 2 (each a false start) before a message, whose start falls at the last
    // byte of the read buffer, just after it, and far beyond it.
    TestPacked m;
    m.text = "Message 1\r";
    int n = 0;
    for (size_t garbage : {size_t{65534}, size_t{65535}, size_t{1} << 20}) {
        m.text = "Message " + std::to_string(++n) + "\r";
        inbound("0000000" + std::to_string(n) + ".PKT",
                test_packet_header() + std::string(garbage, '\x02') + test_packed(m) + std::string(2, '\0'));
    }
    const ImportRun& run = toss();
    expect_each_once(numbered(), 3);
    EXPECT_TRUE(run.problems.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("in")));
}

TEST_F(ImportFaults, EchomailOfAnAreaTheBoardDoesNotCarryIsKept)
{
    board_add_area(4, "LOCAL.AREA", area_private);
    auto tagged = [](const char* tag, int n) {
        TestPacked m;
        m.text = std::string("AREA:") + tag + "\rMessage " + std::to_string(n) + "\r";
        return m;
    };
    const std::string packet =
        test_packet({tagged("NEW.ECHO", 1), tagged("local.area", 2), tagged("NETMAIL", 3), tagged("TEST.ECHO", 4)});
    inbound("00000001.PKT", packet);
    {
        const ImportRun& run = toss();
        EXPECT_EQ(numbered(), (std::map<int, int>{{4, 1}})) << "only the one of an echo area is stored";
        EXPECT_EQ(messages(4), 0);
        EXPECT_EQ(dir.read("in/00000001.BKT"), packet) << "the rest kept with its packet";
        ASSERT_EQ(run.problems.size(), 1u);
        EXPECT_NE(run.problems[0].find("NEW.ECHO local.area NETMAIL"), std::string::npos) << run.problems[0];
    }

    // With a bad-mail area they go there, each with the AREA line that names its echo.
    std::filesystem::remove(dir.file("in/00000001.BKT"));
    std::filesystem::remove(dir.file(hex("KDATA", 2)));
    board_add_area(5, "BADMAIL", 0);
    config.bad_board = 5;
    inbound("00000001.PKT", packet);
    const ImportRun& run = toss();
    EXPECT_FALSE(in_exists("00000001.PKT"));
    EXPECT_FALSE(in_exists("00000001.BKT"));
    ASSERT_EQ(messages(5), 3);
    EXPECT_EQ(stored_text(5, 1), "AREA:NEW.ECHO\rMessage 1\r");
    EXPECT_EQ(stored_text(5, 2), "AREA:local.area\rMessage 2\r");
    EXPECT_TRUE(board_read_header(dir, 5, 1).attr & attr_orphan) << "never exported";
    ASSERT_EQ(run.problems.size(), 1u);
    EXPECT_NE(run.problems[0].find("(NETMAIL NEW.ECHO local.area) stored in the bad-mail area #5"), std::string::npos)
        << run.problems[0];
}

TEST_F(ImportFaults, TheImportWorksOnItsOwnCopyWhileTheAreasAreRebuilt)
{
    // The main menu's "!" and "#" free the area table and load it again, and "!" changes
    // the message path, while the import thread tosses.
    for (int p = 0; p < 4; ++p)
        inbound("0000000" + std::to_string(p) + ".PKT", numbered_packet(p * 250, 250, p % 2 ? "TEST.ECHO" : ""));
    clock_advance_ms(10000);
    TempDir other;
    const std::string base = msg_path;
    ASSERT_TRUE(inbound_thread_start());
    for (long i = 0; i < 1000000 && importer_busy; ++i) {
        areas_reload();
        board_add_area(1, "NETMAIL", area_net);
        board_add_area(2, "TEST.ECHO", area_echo);
        msg_path = other.path() + "/";
        msg_path = base;
        std::this_thread::yield();
    }
    for (long i = 0; i < 600000 && importer_busy; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(importer_busy, 0);
    expect_each_once(numbered(), 1000);
    EXPECT_TRUE(std::filesystem::is_empty(other.path())) << "nothing went to the other base";
}
