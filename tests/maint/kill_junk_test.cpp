// Kill junk: the match rules, a run over one area or all of them, list files, the
// Deleted mark written under the record lock, and the dialog with its worker and box.
#include "base/kdata_file_name.h"
#include "base/msg_header.h"
#include "core/globals.h"
#include "maint/kill_junk.h"
#include "maint/worker.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "support/board.h"
#include "support/headless_screen.h"
#include "support/wait_until.h"
#include "support/temp_dir.h"
#include "ui/form.h"
#include "ui/key_codes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Copies at most one byte less than each field holds and never touches the last byte, so a longer
// text is cut rather than written past the field.
MsgHeader header(const std::string& from, const std::string& to, const std::string& subject)
{
    MsgHeader h;
    std::memcpy(h.from.data(), from.data(), std::min(from.size(), h.from.size() - 1));
    std::memcpy(h.to.data(), to.data(), std::min(to.size(), h.to.size() - 1));
    std::memcpy(h.subject.data(), subject.data(), std::min(subject.size(), h.subject.size() - 1));
    return h;
}

TEST(KillMatch, EmptyCriteriaCountAsMetOnlyWhenAllMustMatch)
{
    struct Case {
        // In the order used below: author, recipient, subject, and whether one match is enough.
        KillCriteria criteria;
        MsgHeader header;
        bool killed;
        const char* why;
    } cases[] = {
        {{"", "", "Buy now", false}, header("Any", "One", "Re: RE:BUY NOW"), true, "subject after its prefixes"},
        {{"", "", "Buy now", false}, header("Any", "One", "Buy now!"), false, "whole subject only"},
        {{"", "", "Buy now", false}, header("Any", "One", " Re: Buy now"), false, "a blank before the prefix stays"},
        {{"", "", "Buy now", false}, header("Any", "One", "Rather: Buy now"), false, "ending as the criterion is not enough"},
        {{"", "", "Buy now", false}, header("Any", "One", "re:re:  buy NOW"), true, "prefixes without and with blanks"},
        {{"", "", "Re", false}, header("Any", "One", "re"), true, "a criterion that reads like a prefix"},
        {{"Spam King", "", "", true}, header("Spam Kingdom", "All", "Hello"), false, "a longer name is another name"},
        {{"Spam King", "", "", true}, header("Spam Kin", "All", "Hello"), false, "a shorter one too"},
        {{"Spam King", "", "", true}, header("spam king", "All", "Hello"), true, "author alone with match any"},
        {{"Spam King", "", "", true}, header("Joe", "All", "Hello"), false, "empty tests are not met with match any"},
        {{"Spam King", "All", "", false}, header("Spam King", "Bob", "Hello"), false, "all must match"},
        {{"Spam King", "All", "", true}, header("Joe", "ALL", "Hello"), true, "one is enough with match any"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kill_matches(c.criteria, c.header), c.killed) << c.why;
}

TEST(KillMatch, ListLinesSplitAtCtrlA)
{
    // A line has the fields author, recipient, subject, area and a flag byte, each split off by
    // byte 1. The literals are written in pieces because a hex escape takes in all hex digits
    // after it: in "\x01All" the A would become part of the number.
    const KillRequest r = kill_parse_line(std::string("Spam King\x01" "All\x01" "Buy now\x01" "12\x01\x07"));
    EXPECT_EQ(r.from, "Spam King");
    EXPECT_EQ(r.to, "All");
    EXPECT_EQ(r.subject, "Buy now");
    EXPECT_EQ(r.area, "12");
    EXPECT_TRUE(r.match_any);
    // Fields that are too long are cut, not refused: 40 characters become 35 and the area "123456"
    // becomes "1234". With no flag byte, all criteria must match.
    const KillRequest cut = kill_parse_line(std::string(40, 'x') + "\x01\x01\x01" "123456");
    EXPECT_EQ(cut.from, std::string(35, 'x'));
    EXPECT_EQ(cut.area, "1234");
    EXPECT_FALSE(cut.match_any);
    // Without a separator the whole line is the author, and the other fields stay empty.
    const KillRequest missing = kill_parse_line("Only a name");
    EXPECT_EQ(missing.from, "Only a name");
    EXPECT_TRUE(missing.to.empty() && missing.subject.empty() && missing.area.empty());
}

// Three areas of the same six messages; message 6 is deleted already.
struct KillJunk : ::testing::Test {
    // All areas start out alike, so a difference between them after a run comes from the area the
    // request asked for.
    void SetUp() override
    {
        board_reset(dir);
        std::vector<BoardMessage> messages(6);
        messages[0] = {"Ann Reader", "All", "Meeting"};
        messages[1] = {"Spam King", "All", "Buy cheap watches"};
        messages[2] = {"Bob", "Spam King", "Re: Buy cheap watches"};
        messages[3] = {"Carl", "All", "Buy cheap watches now"};
        messages[4] = {"spam king", "Ann Reader", "Hello"};
        messages[5] = {"Spam King", "All", "RE: re: buy CHEAP watches"};
        // Message 6 matches by author and by subject but starts out deleted, so its D is there
        // before a run as well as after it.
        messages[5].attr2 = attr2_deleted;
        for (uint16_t area : {1, 2, 3}) {
            board_add_area(area, "AREA" + std::to_string(area));
            board_write_area(dir, area, messages);
        }
    }
    // Done after each test, so a virtual clock switched on by one of them does not carry over to
    // the next.
    void TearDown() override { clock_set_virtual(false); }

    // The Deleted bits of an area, message 1 first.
    std::string deleted(uint16_t area) const
    {
        // One character for each message: "-DD--D" means that 2, 3 and 6 are deleted.
        std::string bits;
        for (uint16_t msg = 1; msg <= 6; ++msg)
            bits += (board_read_header(dir, area, msg).attr2 & attr2_deleted) ? 'D' : '-';
        return bits;
    }

    // The area is text, as typed in the dialog, and "0" stands for all areas. In that case the run
    // relies on the list of numbers filled in below, so the areas must be on the board before a
    // request is made.
    KillRequest request(const std::string& from, const std::string& subject, const std::string& area = "0")
    {
        KillRequest r;
        r.from = from;
        r.subject = subject;
        r.area = area;
        for (const AreaRecord& a : area_table)
            r.all_areas.push_back(a.number);
        return r;
    }

    TempDir dir;
};

TEST_F(KillJunk, BySubjectOverAllAreas)
{
    // Blanks around the criterion and two reply prefixes of its own are no part of it.
    const KillResult r = kill_junk_run(request("", "  Re: RE: Buy cheap watches \t"));
    EXPECT_EQ(r.outcome, KillOutcome::done);
    // Messages 2 and 3 are marked in each area, 3 after its "Re:" is dropped. Message 4 has one
    // word more and stays.
    EXPECT_EQ(r.failed, 0u);
    for (uint16_t area : {1, 2, 3})
        EXPECT_EQ(deleted(area), "-DD--D") << "area " << area;
}

TEST_F(KillJunk, ByNameInOneAreaOrAll)
{
    KillRequest r = request("SPAM KING", "", "2");
    EXPECT_EQ(kill_junk_run(r).outcome, KillOutcome::done);
    EXPECT_EQ(deleted(1), "-----D");
    // Messages 2 and 5 are by this author, whatever the case of the letters. Message 3 is
    // addressed to the name and stays.
    EXPECT_EQ(deleted(2), "-D--DD");
    EXPECT_EQ(deleted(3), "-----D");
    r.area = "0";
    kill_junk_run(r);
    for (uint16_t area : {1, 2, 3})
        EXPECT_EQ(deleted(area), "-D--DD") << "area " << area;

    // With match any the recipient counts as well.
    r.to = "Spam King";
    // Without this the author and the recipient would both have to match, and no message here has
    // the name in both places.
    r.match_any = true;
    r.area = "3";
    kill_junk_run(r);
    EXPECT_EQ(deleted(3), "-DD-DD");
    // The last request was for area 3, so message 3 is still there in area 1.
    EXPECT_EQ(deleted(1), "-D--DD");
}

TEST_F(KillJunk, RefusedRequestsKillNothing)
{
    // A tab and blanks are trimmed away, which leaves no criterion at all.
    EXPECT_EQ(kill_junk_run(request("", " \t ")).outcome, KillOutcome::no_criteria);
    // The author alone would be a valid criterion, so the refusal is due to the area.
    EXPECT_EQ(kill_junk_run(request("Spam King", "", "4096")).outcome, KillOutcome::invalid_area);
    EXPECT_EQ(kill_junk_run(request("Spam King", "", "-1")).outcome, KillOutcome::invalid_area);
    KillRequest list = request("", "");
    list.list_file = dir.file("missing.lst");
    EXPECT_EQ(kill_junk_run(list).outcome, KillOutcome::cant_open_list);
    // An empty list file gets the same answer as a missing one. A file of blank lines is
    // different: it opens, runs nothing and ends as done, as the next test shows.
    dir.write("empty.lst", "");
    list.list_file = dir.file("empty.lst");
    EXPECT_EQ(kill_junk_run(list).outcome, KillOutcome::cant_open_list);
    for (uint16_t area : {1, 2, 3})
        EXPECT_EQ(deleted(area), "-----D");
}

TEST_F(KillJunk, ListFilesGoLineByLine)
{
    // Separators alone, a bad area and blank lines are passed over; the others run.
    dir.write("junk.lst", "\x01\x01\x01\x01\r\n"
                          "Spam King\x01\x01\x01" "9999\r\n"
                          "\r\n"
                          "\x01\x01" "Meeting\x01" "1\r\n"
                          "\x01" "Ann Reader\x01\x01" "3\x01\x07\n");
    KillRequest list = request("", "");
    // The blanks around the file name are trimmed before it is opened.
    list.list_file = "  " + dir.file("junk.lst") + "  ";
    const KillResult r = kill_junk_run(list);
    EXPECT_EQ(r.outcome, KillOutcome::done);
    // The Meeting line takes message 1 in area 1, and the Ann Reader line takes message 5 in area
    // 3. The Spam King line names area 9999 and is dropped, though it would match in the real
    // areas.
    EXPECT_EQ(r.killed, 2u);
    EXPECT_EQ(deleted(1), "D----D");
    EXPECT_EQ(deleted(2), "-----D");
    EXPECT_EQ(deleted(3), "----DD");

    dir.write("blank.lst", "\r\n\r\n\r\n");
    list.list_file = dir.file("blank.lst");
    EXPECT_EQ(kill_junk_run(list).outcome, KillOutcome::done);
}

TEST_F(KillJunk, OnlyTheAttributeWordIsWritten)
{
    // A record of other software: a from field without its NUL, reserved bytes in use.
    std::string data = dir.read("KDATA.001");
    // Records follow each other without a gap, so message 2 starts one header size into the file.
    // All 36 bytes of its author are filled, which leaves no room for a NUL.
    std::memset(data.data() + msg_header_size, 'S', 36);
    data[msg_header_size + 36 + 36 + 59] = 'x';  // last byte of the subject
    dir.write("KDATA.001", data);
    KillCriteria c;
    // 35 characters match the full field, so its last byte is not read as part of the name.
    c.from = std::string(35, 'S');
    KillMarker marker(1);
    // The criteria are passed along because the record is compared again before it is marked, as
    // the calls with another name show.
    ASSERT_EQ(marker.mark(2, c), 0);
    const std::string after = dir.read("KDATA.001");
    std::string expected = data;
    // One bit in the byte at offset 180 of the record is the sole change allowed. Comparing the
    // whole file would reveal a header written back with its odd bytes tidied up.
    expected[msg_header_size + 180] = static_cast<char>(expected[msg_header_size + 180] | attr2_deleted);
    EXPECT_EQ(after, expected);

    // A record that no longer matches is left alone; one past the end is no record.
    c.from = "Somebody else";
    EXPECT_EQ(marker.mark(3, c), -1);
    // The area has six messages, so 7 lies past the end and gives a result different from that of
    // a record that does not match.
    EXPECT_EQ(marker.mark(7, c), 4);
    EXPECT_EQ(dir.read("KDATA.001"), expected);
}

TEST_F(KillJunk, AHeaderThatStaysLockedIsCountedNotKilled)
{
    clock_set_virtual(true);  // the lock's retries take no real time
    File other;
    // deny_none lets the run open the same file; it is the record lock that stops it.
    ASSERT_EQ(other.open(dir.file("KDATA.002"), FileAccess::read_write, FileShare::deny_none), 0);
    // Message n starts at n - 1 header sizes, so this offset and length cover the header of
    // message 2 and nothing else.
    ASSERT_EQ(other.lock(msg_header_size, msg_header_size), 0);  // message 2
    const KillResult r = kill_junk_run(request("", "Buy cheap watches"));
    EXPECT_EQ(r.failed, 1u);
    // Three areas with three matches make 9, less the locked one. A message that is deleted
    // already counts as killed again.
    EXPECT_EQ(r.killed, 8u);  // three an area, message 6 killed again
    // Message 2 keeps its old state, but the run goes on to message 3 and to the other areas.
    EXPECT_EQ(deleted(2), "--D--D");
    EXPECT_EQ(deleted(1), "-DD--D");
}

// The dialog on the headless screen: the worker runs on its own thread and its box comes
// up at the next wait for input.
struct KillJunkScreen : KillJunk {
    // Boxes of earlier workers go with the dry reads of the fresh screen.
    void SetUp() override
    {
        KillJunk::SetUp();
        worker_reports_show();
    }
    HeadlessScreen screen;
};

void wait_for_workers()
{
    // The marks are written on the worker's thread, so the areas must not be read before the count
    // is back at 0.
    ASSERT_TRUE(wait_until([] { return bg_thread_count == 0; }));
}

TEST_F(KillJunkScreen, DialogStartsTheWorkerAndItsBoxWaitsForAKey)
{
    std::string title, prompt;
    screen.then([&] {
        title = screen.text(25 - 12);
        prompt = screen.text(1, 25 - 11, 28);
        // Two steps down lead past author and recipient to the subject.
        screen.keys({key_down, key_down});
        screen.type("Buy cheap watches");
        screen.keys({key_f10});
    });
    // Returns once the worker has been started; the marks may not be written yet.
    KillJunkDialog();
    EXPECT_NE(title.find(" Kill Junk Msgs "), std::string::npos) << title;
    EXPECT_EQ(prompt, " F10 to kill or ESC to abort");
    wait_for_workers();
    EXPECT_EQ(deleted(3), "-DD--D");

    std::string box;
    // Queued before the reports are shown, since the box waits for a key inside that call.
    screen.then([&] {
        box = screen.text(59, 22, 19);
        screen.keys({' '});
    });
    worker_reports_show();
    EXPECT_EQ(box, " Is dead now, boss.");
    EXPECT_EQ(screen.text(59, 22, 19), std::string(19, ' ')) << "the key removed it";
}

TEST_F(KillJunkScreen, MarksThatCouldNotBeWrittenAreReported)
{
    File other;
    ASSERT_EQ(other.open(dir.file("KDATA.001"), FileAccess::read_write, FileShare::deny_none), 0);
    // The length of two headers covers messages 2 and 3, which are the matches not yet deleted in
    // area 1.
    ASSERT_EQ(other.lock(msg_header_size, 2 * msg_header_size), 0);  // messages 2 and 3
    // Called directly, so the worker runs on the test's own thread and there is no thread to wait
    // for.
    kill_junk_worker(request("", "Buy cheap watches"));
    std::string first, second;
    screen.then([&] {
        first = screen.text(22);
        second = screen.text(23);
        screen.keys({' '});
    });
    worker_reports_show();
    // Failures do not replace the usual message; the count comes on the row below it.
    EXPECT_NE(first.find(" Is dead now, boss. "), std::string::npos) << first;
    EXPECT_NE(second.find(" 2 msgs could not be marked deleted "), std::string::npos) << second;
    EXPECT_EQ(deleted(1), "-----D");
}

TEST_F(KillJunkScreen, NoBoxWhileTheScreenIsHandedOverOrAFieldIsEdited)
{
    // A report made while this is set is dropped, not kept for later: after the clear the screen
    // still does not change.
    screen_sem.set();  // " Wait then Exit ", or a child program
    worker_report(ReportKind::status, " Junk ", " Is dead now, boss. ");
    screen_sem.clear();
    const std::vector<Cell> before = screen.cells();
    worker_reports_show();
    EXPECT_EQ(screen.cells(), before);

    worker_report(ReportKind::error, nullptr, " No criteria to kill by ");
    // An edited field holds a report back but does not discard it, unlike the case above. The same
    // report comes up once the flag is off.
    form_editing = true;
    worker_reports_show();
    EXPECT_EQ(screen.cells(), before) << "it waits for the field";
    form_editing = false;
    std::string box;
    // Queued after the held-back call, so the key is still there for the box that does appear.
    screen.then([&] {
        box = screen.text(51, 23, 24);
        screen.keys({' '});
    });
    worker_reports_show();
    EXPECT_EQ(box, " No criteria to kill by ");
}

}  // namespace
