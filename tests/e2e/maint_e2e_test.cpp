// The maintenance tools in a real terminal (tmux). Kill junk, started from the reader,
// runs in the background while the user goes on reading, and afterwards exactly the junk
// is marked Deleted in the header files of every area; it also finishes on a processor a
// busy loop keeps busy. The echo breakdown of the reader's menu writes the report the test
// works out from the board itself. The custom menu's choice is carried out as a key.
#include "base/msg_header.h"
#include "platform/file.h"
#include "support/board.h"
#include "support/penmark_board.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <sched.h>

namespace {

struct Size {
    int cols, rows;
};

struct Posting {
    std::string from;
    std::string subject;
    bool junk;  // what the kill by subject "Buy cheap watches" must delete
};

// The same mix in every area: reply prefixes in any case and number, near misses, and a
// message that was deleted already.
const std::vector<Posting> postings = {
    {"Ann Reader", "Meeting on Friday", false},
    {"Spam King", "Buy cheap watches", true},
    {"Bob Writer", "Re: Meeting on Friday", false},
    {"Spam King", "Re: Buy cheap watches", true},
    {"Carl Quoter", "RE: re:  BUY CHEAP WATCHES", true},
    {"Dora Nearmiss", "Buy cheap watches now", false},
    {"Eve Blank", "  Re: Buy cheap watches", false},
    {"Spam King", "buy cheap watches", true},
    {"Fred Late", "Watches", false},
    {"Gina Last", "Re:Buy cheap watches", true},
};

// Fills areas 1 to 3 with the same thirty messages, the ten postings three times over. Message n
// therefore holds postings[(n - 1) % 10], and both the kill test and expected_breakdown() rely on
// that arithmetic.
void make_board(const TempDir& dir)
{
    penmark_board_write(dir, {.areas = {{"NETMAIL", 36, "Netmail"}, {"TESTECHO", 2072, "Test echo"}, {"LOCAL", 8, "Local"}},
                              .start = 2});
    for (uint16_t area = 1; area <= 3; ++area) {
        std::vector<BoardMessage> messages;
        for (int round = 0; round < 3; ++round) {
            for (const Posting& p : postings) {
                BoardMessage m;
                m.from = p.from;
                m.subject = p.subject;
                // The origin address carries the round, 2:250/1 to 2:250/3, so the origins table
                // of the breakdown gets three rows to tally instead of one.
                m.text = "Text of " + p.subject + ".\r--- Test\r * Origin: " + p.from + "'s place (2:250/" +
                         std::to_string(round + 1) + ")\r";
                messages.push_back(m);
            }
        }
        // Message 1 is not junk, so its mark must survive the kill untouched, and the breakdown
        // must leave it out of its counts.
        messages[0].attr2 = attr2_deleted;
        board_write_area(dir, area, messages);
    }
    // Zero pointers mean nothing has been read yet, which is why the tests wait for the reader to
    // open at #1.
    dir.write("LASTREAD.BB2", std::string(1024, '\0'));
}

class KillJunkE2e : public ::testing::TestWithParam<Size> {};

TEST_P(KillJunkE2e, KillsBySubjectInEveryAreaWhileTheUserReads)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    make_board(dir);

    // The board's own programs may hold a header for a while: the lock on a junk message
    // of the last area keeps the worker waiting there until the user has read on.
    File held;
    // KDATA.003 is the header file of area 3. Opening it with deny_none leaves the program free to
    // open it too, so only the record locked below is kept from the worker.
    ASSERT_EQ(held.open(dir.file("KDATA.003"), FileAccess::read_write, FileShare::deny_none), 0);
    // Headers lie back to back from offset 0, so message n starts at (n - 1) * msg_header_size.
    // Message 14 is postings[13 % 10], "Re: Buy cheap watches", which the job has to rewrite.
    const int64_t held_at = 13 * static_cast<int64_t>(msg_header_size);  // message 14, junk
    ASSERT_EQ(held.lock(held_at, msg_header_size), 0);

    TmuxSession t("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("| #1 of 30 in Area #2"));
    t.send_keys("C-k");
    ASSERT_TRUE(t.wait_for(" Kill Junk Msgs "));
    EXPECT_TRUE(t.wait_for(" F10 to kill or ESC to abort"));
    EXPECT_TRUE(t.wait_for("Area #(0=all):"));
    // The area field is left as the form offers it. The words typed next go into the subject
    // field, and the check at the end expects all three areas to have been treated.
    t.send_keys("Down Down");
    t.send_literal("Buy cheap watches");
    t.send_keys("F10");
    // The form must close while the lock is still held. If the kill ran in the foreground, this
    // wait or the moves to #2 and #3 would time out.
    ASSERT_TRUE(t.wait_gone(" Kill Junk Msgs "));

    t.send_keys("Right");
    ASSERT_TRUE(t.wait_for("| #2 of 30")) << t.capture_text();
    t.send_keys("Right");
    ASSERT_TRUE(t.wait_for("| #3 of 30"));
    // This has to be looked at before the unlock. Once the lock is gone the box may come up at any
    // moment.
    EXPECT_EQ(t.capture_text().find("Is dead now, boss."), std::string::npos) << "the worker still waits";
    held.unlock(held_at, msg_header_size);
    held.close();

    ASSERT_TRUE(t.wait_for(" Is dead now, boss. ")) << t.capture_text();
    EXPECT_TRUE(t.wait_for(" Junk "));
    t.send_keys("Space");
    ASSERT_TRUE(t.wait_gone(" Is dead now, boss. "));
    // Space must only close the box. Still seeing #3 afterwards, and #4 after one more Right,
    // shows that the reader kept its place.
    EXPECT_TRUE(t.wait_for("| #3 of 30")) << "the key went to the box, not to the reader";
    t.send_keys("Right");
    ASSERT_TRUE(t.wait_for("| #4 of 30"));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for("EXITED 0"));

    // The files are read only after the program has exited, so nothing is still writing them.
    for (uint16_t area = 1; area <= 3; ++area) {
        for (uint16_t msg = 1; msg <= 30; ++msg) {
            const bool junk = postings[(msg - 1) % postings.size()].junk;
            const bool deleted = (board_read_header(dir, area, msg).attr2 & attr2_deleted) != 0;
            // Checks both directions: junk that was spared and good mail that was deleted both
            // fail. For message 14 the index is 3, junk, so it must be deleted; message 17 has
            // index 6, the subject with leading blanks, and must stay.
            EXPECT_EQ(deleted, junk || msg == 1) << "area " << area << " message " << msg;
        }
    }
}

// The name generator gives "80x25" and "132x50". GoogleTest accepts only letters, digits and
// underscores in these names and wants each one unique.
INSTANTIATE_TEST_SUITE_P(Sizes, KillJunkE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) { return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows); });

// Kill junk works in the idle class, behind the user and yet never starved: on one
// processor beside a program that keeps it busy, the job still finishes.
TEST(KillJunkBusyE2e, FinishesBesideABusyLoopOnItsProcessor)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int cpu = 0;
    // Ends without a bound check because the affinity mask of a running process has at least one
    // processor set. Processor 0 cannot be assumed, since a container may withhold it.
    while (!CPU_ISSET(cpu, &allowed))
        ++cpu;
    TempDir dir;
    // The shell, penmark and the busy loop share the first processor this test may use.
    penmark_board_write(dir, {.areas = {{"LOCAL", 8, "Local"}},
                              .run_setup = "taskset -pc " + std::to_string(cpu) + " $$ >/dev/null\n"
                                           "sh -c 'echo $$ > busy.pid; while :; do :; done' &\n"});
    std::vector<BoardMessage> messages(400);
    // Odd indexes are junk, and index i is message i + 1, so the junk is exactly the even message
    // numbers that the last loop checks.
    for (size_t i = 0; i < messages.size(); ++i)
        messages[i].subject = i % 2 ? "Buy cheap watches" : "Meeting on Friday";
    board_write_area(dir, 1, messages);
    // Kills the loop in a destructor because a failing ASSERT returns from the test at once, and
    // the loop would otherwise spin on. It is declared after dir, so it is destroyed first and
    // busy.pid can still be read.
    struct BusyLoop {
        const TempDir& dir;
        ~BusyLoop()
        {
            // atoi gives 0 when the text holds no number, and kill(0, ...) would signal the test's
            // own process group, hence the test for a positive pid.
            if (const int pid = std::atoi(dir.read("busy.pid").c_str()); pid > 0)
                kill(pid, SIGKILL);
        }
    } busy{dir};

    TmuxSession t("sh " + dir.file("run.sh"), 80, 25);
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();
    // Makes sure the loop has started before the job does. Without this the kill could finish on
    // an idle processor and prove nothing.
    ASSERT_TRUE(wait_until([&] { return !dir.read("busy.pid").empty(); }));
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("| #1 of 400 in Area #1")) << t.capture_text();
    t.send_keys("C-k");
    ASSERT_TRUE(t.wait_for("Area #(0=all):")) << t.capture_text();
    t.send_keys("Down Down");
    t.send_literal("Buy cheap watches");
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for(" Is dead now, boss. ")) << t.capture_text();
    t.send_keys("Space");
    ASSERT_TRUE(t.wait_gone(" Is dead now, boss. ")) << t.capture_text();
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for("EXITED 0")) << t.capture_text();
    for (uint16_t msg = 1; msg <= 400; ++msg)
        EXPECT_EQ((board_read_header(dir, 1, msg).attr2 & attr2_deleted) != 0, msg % 2 == 0) << msg;
}

// The report of area 2, messages 1 to 30, as the breakdown must write it after its date
// line: worked out here from the postings themselves.
std::string expected_breakdown()
{
    // One row of a table: key keeps the spelling met first, while the map that holds the row is
    // keyed by the lower-case form.
    struct Count {
        std::string key;
        unsigned n = 0;
    };
    // Folds A to Z only, independent of the locale.
    auto lower = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return s;
    };
    // Strips blanks at both ends. For a string of blanks alone the first erase empties it, and in
    // the second npos + 1 wraps to 0, which is harmless.
    auto trim = [](std::string s) {
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    std::map<std::string, Count> authors, recipients, subjects, origins;
    auto add = [&](std::map<std::string, Count>& tally, const std::string& key) {
        Count& c = tally[lower(key)];
        // The post-increment is 0 only on the first meeting, so "buy cheap watches" in message 8
        // adds to the row that message 2 opened as "Buy cheap watches".
        if (c.n++ == 0)
            c.key = key;
    };
    unsigned scanned = 0;
    for (int msg = 2; msg <= 30; ++msg) {  // message 1 is deleted
        // Integer division recovers the round from make_board(): message 11 gives 10 / 10 = 1 and
        // so the origin 2:250/2.
        const int round = (msg - 1) / static_cast<int>(postings.size());
        const Posting& p = postings[(msg - 1) % postings.size()];
        ++scanned;
        add(authors, trim(p.from));
        add(recipients, "All");
        std::string subject = trim(p.subject);
        // Just one prefix goes, unlike in the kill. "RE: re:  BUY CHEAP WATCHES" becomes "re:  BUY
        // CHEAP WATCHES" and gets a row of its own, while "  Re: Buy cheap watches", which the
        // kill spares, counts with the plain subject.
        if (lower(subject.substr(0, 3)) == "re:")
            subject = trim(subject.substr(3));
        add(subjects, subject);
        add(origins, "2:250/" + std::to_string(round + 1));
    }
    std::string out;
    auto table = [&](const std::map<std::string, Count>& tally, const std::string& heading, size_t rule,
                     int width, const std::string& totals_gap) {
        std::vector<Count> rows;
        for (const auto& [key, c] : tally)
            rows.push_back(c);  // in key order already
        // The sort must be stable: rows with equal counts stay in the alphabetical order of the
        // map. Origins 2:250/2 and 2:250/3 have 10 each and come in that order, before 2:250/1
        // with 9.
        std::stable_sort(rows.begin(), rows.end(), [](const Count& a, const Count& b) { return a.n > b.n; });
        out += heading + "\r\n" + std::string(rule, '=') + "\r\n";
        unsigned sum = 0;
        for (const Count& c : rows) {
            char line[128];
            // The width is given twice, as padding and as precision, so a long key is cut and the
            // count column stays in place.
            std::snprintf(line, sizeof line, "%-*.*s%5u", width, width, c.key.c_str(), c.n);
            out += line;
            // Percentages are cut, not rounded, and one that comes to 0 is not printed. "Buy cheap
            // watches" has 15 of 29, 1500 / 29 = 51.
            if (c.n * 100 / scanned)
                out += "  (" + std::to_string(c.n * 100 / scanned) + "%)";
            out += "\r\n";
            sum += c.n;
        }
        char totals[128];
        std::snprintf(totals, sizeof totals, "Totals:  %5zu%s%5u\r\n\r\n", rows.size(), totals_gap.c_str(), sum);
        out += std::string(rule, '=') + "\r\n" + totals;
    };
    out += "\r\n Summary of echo area #2  \"TESTECHO\":\r\n Scanned " + std::to_string(scanned) + " msgs\r\n\r\n";
    // The numbers of each call belong together: the rule is the key width plus 5 for the count,
    // and the gap is the key width less the 14 characters of "Totals:  " and its number. Here that
    // is 45 and 26 for width 40.
    table(authors, "Author                                 #posts", 45, 40, std::string(26, ' '));
    table(recipients, "Recipient                               #msgs", 45, 40, std::string(26, ' '));
    table(subjects, "Subject                                                    #times", 65, 60, std::string(46, ' '));
    table(origins, "Origin                       #posts", 35, 30, std::string(16, ' '));
    return out;
}

TEST(BreakdownE2e, ReportOfTheEchoFromTheReadersMenu)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir dir;
    make_board(dir);
    TmuxSession t("sh " + dir.file("run.sh"), 80, 25);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("| #1 of 30 in Area #2"));
    t.send_keys("/");
    ASSERT_TRUE(t.wait_for(" You rang? "));
    t.send_keys("i");
    ASSERT_TRUE(t.wait_for(" Breakdown Echo "));
    for (int i = 0; i < 15; ++i)
        t.send_keys("Down");
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_for("Start at which #:"));
    // Enter takes the offered value at each of the three prompts, so the report runs from message
    // 1 to 30 and goes to BREAKDWN.002.
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_for("End at which #:"));
    EXPECT_TRUE(t.wait_for(" 30 "));
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_for("Export filename:"));
    EXPECT_TRUE(t.wait_for("BREAKDWN.002"));
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_for(" Complete ")) << t.capture_text();
    t.send_keys("Space");
    ASSERT_TRUE(t.wait_gone(" Complete "));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for("EXITED 0"));

    const std::string report = dir.read("BREAKDWN.002");
    const std::string date_line = "\r\n\r\n Date:  ";
    // rfind with position 0 can only match at the very start, so this is a test for the prefix.
    ASSERT_EQ(report.rfind(date_line, 0), 0u) << report;
    const size_t date_end = report.find("\r\n", date_line.size());
    ASSERT_NE(date_end, std::string::npos);
    // The time depends on the clock, so only its length is checked: 9 for the date, 2 blanks, 8
    // for the time. Everything after that line is compared exactly.
    EXPECT_EQ(date_end - date_line.size(), 19u) << "dd Mon yy  hh:mm:ss";
    EXPECT_EQ(report.substr(date_end + 2), expected_breakdown());
}

TEST(CustomMenuE2e, TheChosenEntryIsCarriedOutAsAKey)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir dir;
    make_board(dir);
    // The first line is the title and each further line an entry with its number. The test expects
    // 245 to lead to the last message and 1001 to open the menu of ZUROZIR.001.
    dir.write("ZUROZIR.000", "My menu\r\nLast message,245\r\nMore,1001\r\n");
    // The title line is left empty here, and the test expects the heading " Custom #1 " in its
    // place.
    dir.write("ZUROZIR.001", "\r\nNext message,205\r\n");
    TmuxSession t("sh " + dir.file("run.sh"), 132, 50);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("| #1 of 30 in Area #2"));
    t.send_keys("\\\\");
    ASSERT_TRUE(t.wait_for(" My menu "));
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_for("| #30 of 30"));
    t.send_keys("\\\\");
    ASSERT_TRUE(t.wait_for(" My menu "));
    t.send_keys("Down Enter");
    ASSERT_TRUE(t.wait_for(" Custom #1 "));
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_for("| #1 of 30")) << "next after the last wraps round";
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for("EXITED 0"));
}

}  // namespace
