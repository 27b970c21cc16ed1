// Scanning out beside other runs and programs, killed at any moment, on an outbound that
// fills up, and into packets and flags that earlier runs or other programs left: every
// message is in the outbound exactly once and marked exactly when it is there.
#include "mail_faults.h"

#include "base/range_lock.h"
#include "platform/process_identity.h"
#include "support/mail_base.h"

#include <random>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Body of a child process: runs one export and reports through the exit code, which child_run and
// child_wait hand to the tests. 0 means that no problem was recorded, 2 that at least one was; the
// problems go to stderr so that a failing trial shows them.
int export_once()
{
    ExportRun run;
    export_areas(run);
    for (const std::string& line : run.problems)
        std::fprintf(stderr, "%s\n", line.c_str());
    return run.problems.empty() ? 0 : 2;
}

// Used for an export that runs at the same time as another process. The virtual clock is switched
// off before the export starts, so waiting for the other process takes real time.
int export_on_real_clock()
{
    clock_set_virtual(false);
    return export_once();
}

// An export in this process, its progress lines kept off the test's output.
std::unique_ptr<ExportRun> scan()
{
    auto run = std::make_unique<ExportRun>();
    ::testing::internal::CaptureStdout();
    export_areas(*run);
    ::testing::internal::GetCapturedStdout();
    return run;
}

// Numbered netmail to `nodes` nodes of net 250; every seventh attaches a file, every
// eleventh requests one.
std::vector<LocalMail> numbered_mail(int count, int nodes, size_t padding = 0)
{
    std::vector<LocalMail> out;
    // The number alone decides what a message carries: 3 attaches /nowhere/F3.ZIP, 5 requests
    // FILE5. 38 meets both conditions (38 % 7 = 3, 38 % 11 = 5) and is an attach, as that is
    // tested first.
    for (int n = 0; n < count; ++n) {
        LocalMail m;
        // Nodes start at 2 and are dealt out in turn: with 3 nodes, messages 0, 1 and 2 go to
        // nodes 2, 3 and 4, and message 3 to node 2 again. `nodes` must not be 0.
        m.node = static_cast<uint16_t>(2 + n % nodes);
        // sent() finds the number again by this first line, so its form must not change. The run
        // of x varies the length: message 60 with a padding of 400 has 400 + 60 % 53 = 407 of
        // them.
        m.text = "Message " + std::to_string(n) + "\r" + std::string(padding + static_cast<size_t>(n % 53), 'x') + "\r";
        if (n % 7 == 3) {
            m.attr |= attr_file;
            m.subject = "/nowhere/F" + std::to_string(n) + ".ZIP";
        } else if (n % 11 == 5) {
            m.attr |= attr_freq;
            m.subject = "FILE" + std::to_string(n);
        }
        out.push_back(m);
    }
    return out;
}

}  // namespace

class ExportFaults : public FidonetTest {
protected:
    std::string out_dir() { return dir.file("out"); }
    // Message n of numbered_mail becomes record n + 1 of area 1, as texts count from 0 and records
    // from 1. The checks below convert between the two with msg - 1.
    void write_mail(int count, int nodes, size_t padding = 0)
    {
        write_local_mail(dir.path(), 1, numbered_mail(count, nodes, padding));
    }
    // Removes the whole directory, so the journal and flags kept in it go too and one trial cannot
    // hand its leftovers to the next.
    void clear_outbound()
    {
        std::filesystem::remove_all(out_dir());
        std::filesystem::create_directory(out_dir());
    }
    // How many times each numbered message is in the packets.
    std::map<int, int> sent()
    {
        // Counted rather than collected, so a message packed twice shows as 2. A message that is
        // in no packet has no entry at all, and texts that begin otherwise, such as filler, are
        // passed over.
        std::map<int, int> seen;
        for (const auto& [path, messages] : outbound_packets(out_dir()))
            for (const PacketMessage& m : messages)
                if (m.text.compare(0, 8, "Message ") == 0)
                    ++seen[std::atoi(m.text.c_str() + 8)];
        return seen;
    }
    // How many times each line is in the attach and request lists.
    std::map<std::string, int> side_lines()
    {
        std::map<std::string, int> lines;
        // Looks at the top directory only; the numbered mail has no points or other zones, whose
        // lists would lie deeper.
        for (const auto& e : std::filesystem::directory_iterator(out_dir())) {
            const std::string ext = e.path().extension().string();
            if (ext != ".FLO" && ext != ".REQ")
                continue;
            const std::string text = dir.read("out/" + e.path().filename().string());
            // Only lines ended by CR LF are counted; a last piece without its line end is left
            // out, so a list cut in mid-line comes up short in the count.
            for (size_t at = 0, eol; (eol = text.find("\r\n", at)) != std::string::npos; at = eol + 2)
                ++lines[text.substr(at, eol - at)];
        }
        return lines;
    }
    // Every message sent once, marked Sent and Scanned, each list line once, no flag left.
    void expect_all_out_once(int count)
    {
        // The size and the counts are needed together: a lost message makes the map smaller, while
        // a doubled one leaves the size alone and shows as 2.
        const std::map<int, int> seen = sent();
        EXPECT_EQ(seen.size(), static_cast<size_t>(count));
        for (const auto& [n, times] : seen)
            EXPECT_EQ(times, 1) << "message " << n;
        for (uint16_t msg = 1; msg <= count; ++msg) {
            const MsgHeader h = board_read_header(dir, 1, msg);
            EXPECT_TRUE((h.attr & attr_sent) && (h.attr2 & attr2_scanned)) << "message " << msg;
        }
        // Built again only for its attributes. These depend on the number and not on the node, so
        // one node will do whatever the test used.
        const std::vector<LocalMail> mail = numbered_mail(count, 1);
        size_t asked = 0;
        for (const auto& [line, times] : side_lines()) {
            EXPECT_EQ(times, 1) << line;
            ++asked;
        }
        // Each numbered subject is a single name and no two are alike, so there must be as many
        // different lines as messages that attach or request. With 3 messages (0 to 2) that is
        // none.
        EXPECT_EQ(asked, static_cast<size_t>(std::count_if(mail.begin(), mail.end(), [](const LocalMail& m) {
                      return (m.attr & (attr_file | attr_freq)) != 0;
                  })));
        for (const auto& e : std::filesystem::directory_iterator(out_dir())) {
            const std::string name = e.path().filename().string();
            // Only busy flags and files with penmark- in their name are refused; another file,
            // such as the journal, may stay.
            EXPECT_FALSE(name.size() > 4 && name.substr(name.size() - 4) == ".bsy") << name << " left behind";
            EXPECT_EQ(name.find("penmark-"), std::string::npos) << name << " left behind";
        }
    }
    // Messages in the packets are exactly those marked sent, each once.
    void expect_marked_exactly_when_sent(int count)
    {
        // Weaker than expect_all_out_once: a message may still be waiting, but then it must be in
        // no packet. This is what has to hold after a run that could not finish its work.
        const std::map<int, int> seen = sent();
        for (uint16_t msg = 1; msg <= count; ++msg) {
            const MsgHeader h = board_read_header(dir, 1, msg);
            const auto found = seen.find(msg - 1);
            const int times = found == seen.end() ? 0 : found->second;
            EXPECT_EQ(times, (h.attr & attr_sent) ? 1 : 0) << "message " << msg - 1;
        }
    }
};

TEST_F(ExportFaults, KilledAtAnyMomentAndRunAgainEveryMessageGoesOutOnce)
{
    constexpr int count = 250;
    write_mail(count, 5);
    ASSERT_EQ(child_run(export_once), 0);
    // An undisturbed run gives the final size of the outbound. Kill points are drawn below it, so
    // that a child reaches its point while it still has something to write.
    const int64_t whole = bytes_below(out_dir());
    // The fixed seed makes the drawn sizes repeat from one run of the test to the next.
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int64_t> moment(1, whole - 1);
    int kills = 0;
    for (int trial = 0; trial < 20; ++trial) {
        clear_outbound();
        write_mail(count, 5);
        // Trials 2, 5, 8, 11, 14 and 17 kill two runs in a row. The second starts on what the
        // first left behind, so recovery can be interrupted as well.
        const int deaths = trial % 3 == 2 ? 2 : 1;
        for (int d = 0; d < deaths; ++d)
            kills += child_kill_at(export_once, [this] { return bytes_below(out_dir()); }, moment(random)) ? 1 : 0;
        // One run left in peace must clear up after the killed ones and send the rest without
        // recording a problem.
        ASSERT_EQ(child_run(export_once), 0) << "trial " << trial;
        expect_all_out_once(count);
        // The checks in expect_all_out_once do not stop the test by themselves. Stopping here
        // names the trial and keeps its outbound from being cleared by the next one.
        if (HasFailure())
            FAIL() << "trial " << trial;
    }
    // 14 trials with one kill and 6 with two make 26 attempts. More than 10 must have hit a live
    // export, or the trials would prove little.
    EXPECT_GT(kills, 10);
}

TEST_F(ExportFaults, TwoExportsStartedTogetherSendEachMessageOnce)
{
    constexpr int count = 600;
    write_mail(count, 7);
    const pid_t first = child_start(export_on_real_clock);
    const pid_t second = child_start(export_on_real_clock);
    const int a = child_wait(first), b = child_wait(second);
    // One run may report problems because the other is in its way, but not both. No third run
    // follows, so the two together must have sent everything.
    EXPECT_TRUE((a == 0 || a == 2) && (b == 0 || b == 2)) << a << " " << b;
    EXPECT_TRUE(a == 0 || b == 0);
    expect_all_out_once(count);
}

TEST_F(ExportFaults, WhatAnotherProgramChangesMeanwhileIsKept)
{
    constexpr int count = 1500;
    write_mail(count, 3);
    // Another program sets Keep on every record and deletes every third one, each record
    // by the base's protocol: lock, read, set, write, unlock.
    auto other = [this] {
        clock_set_virtual(false);
        File kdata;
        // Opened with deny_none because the exporter has to use the same file at the same time.
        if (kdata.open(dir.file(hex("KDATA", 1)), FileAccess::read_write, FileShare::deny_none) != 0)
            return 1;
        for (int msg = count; msg >= 1; --msg) {
            // Records count from 1 and the file from 0: record 1 is at offset 0, record 1500 at
            // 1499 headers.
            const int64_t at = int64_t{msg - 1} * msg_header_size;
            // Declared inside the loop so that the lock ends with its pass, before the next record
            // is taken.
            RangeLock lock;
            if (lock.acquire(kdata, at, msg_header_size, {1000, 10}) != 0)
                return 2;
            unsigned char bytes[msg_header_size];
            // The record must be read after the lock is held. Read earlier, it could lack the
            // marks the exporter has just set, and writing it back would wipe them out.
            if (kdata.read_at(bytes, sizeof bytes, at) != sizeof bytes)
                return 3;
            MsgHeader h;
            msg_header_decode(bytes, h);
            h.attr2 |= attr2_keep;
            if (msg % 3 == 0)
                h.attr2 |= attr2_deleted;
            msg_header_encode(h, bytes);
            if (kdata.seek(at, SEEK_SET) != at || kdata.write(bytes, sizeof bytes) != sizeof bytes)
                return 4;
        }
        return 0;
    };
    const pid_t exporter = child_start(export_on_real_clock);
    const pid_t marker = child_start(other);
    // The locks above are held only briefly, so the exporter has to wait them out and not report a
    // record as locked.
    EXPECT_EQ(child_wait(exporter), 0);
    EXPECT_EQ(child_wait(marker), 0);
    const std::map<int, int> seen = sent();
    for (uint16_t msg = 1; msg <= count; ++msg) {
        const MsgHeader h = board_read_header(dir, 1, msg);
        EXPECT_TRUE(h.attr2 & attr2_keep) << "message " << msg << " lost its Keep";
        // None of these messages is kill/sent, so a Deleted bit can only come from the other
        // program and must be on the multiples of 3 alone.
        EXPECT_EQ((h.attr2 & attr2_deleted) != 0, msg % 3 == 0) << "message " << msg;
        EXPECT_TRUE(h.attr2 & attr2_scanned) << "message " << msg;
        const auto found = seen.find(msg - 1);
        EXPECT_EQ(found == seen.end() ? 0 : found->second, (h.attr & attr_sent) ? 1 : 0) << "message " << msg;
        // Either process may reach a record first. Deleted before the export gets there, it is
        // scanned but not sent; deleted afterwards, it has been sent. A record that is not deleted
        // has no excuse for staying unsent.
        if (!(h.attr & attr_sent))
            EXPECT_TRUE(h.attr2 & attr2_deleted) << "message " << msg << " neither sent nor deleted";
    }
}

TEST_F(ExportFaults, ARecordLockedByAnotherProgramWaitsForTheNextRun)
{
    write_mail(3, 1);
    File kdata;
    ASSERT_EQ(kdata.open(dir.file(hex("KDATA", 1)), FileAccess::read_write, FileShare::deny_none), 0);
    RangeLock lock;
    // The range starts one header into the file and so covers record 2, which holds message number
    // 1. That is why numbers 0 and 2 go out while the problem speaks of message 2.
    ASSERT_EQ(lock.acquire(kdata, msg_header_size, msg_header_size, {}), 0);
    const auto run = scan();
    EXPECT_EQ(sent(), (std::map<int, int>{{0, 1}, {2, 1}}));
    ASSERT_EQ(run->problems.size(), 1u);
    EXPECT_NE(run->problems[0].find("message 2 of area NETMAIL stayed locked"), std::string::npos) << run->problems[0];
    lock.release();
    scan();
    expect_all_out_once(3);
}

TEST_F(ExportFaults, AFullOutboundKeepsItsPacketsWholeAndTheRestWaits)
{
    constexpr int count = 300;
    SmallDisk disk(out_dir(), 96 * 1024);
    // The padding alone comes to 300 * 400 = 120000 bytes, more than the 98304 of the disk, so the
    // export must run out of room part of the way.
    write_mail(count, 3, 400);
    EXPECT_EQ(child_run(export_once, disk.limit()), 2);
    EXPECT_GT(sent().size(), 0u);
    EXPECT_LT(sent().size(), size_t{count});
    expect_marked_exactly_when_sent(count);
    disk.grow();
    EXPECT_EQ(child_run(export_once), 0);
    expect_all_out_once(count);
}

TEST_F(ExportFaults, APacketOrListThatCannotGrowTakesTheMessageOutAgain)
{
    // Each file may hold 20 KiB (the journal needs 16): node 2's attach list is full
    // already, node 3's packet nearly so.
    constexpr int64_t limit = 20 * 1024;
    std::vector<LocalMail> mail = numbered_mail(2, 1);
    mail[0].attr |= attr_file;
    mail[0].subject = "/nowhere/A.ZIP";
    mail[1].node = 3;
    mail[1].text = "Message 1\r" + std::string(300, 'y') + "\r";
    write_local_mail(dir.path(), 1, mail);
    // Exactly at the limit, so not one more byte fits into node 2's list although its packet has
    // plenty of room.
    dir.write("out/00fa0002.FLO", std::string(limit, '#'));
    std::string near_full = test_packet_header(2, 250, 3);
    TestPacked filler;
    // The text takes 20480 - 60 - 150 = 20270 bytes. At most 210 are left for the rest of the
    // file, too few for the 300 y of message 1.
    filler.text = std::string(limit - 60 - 150, 'z');
    near_full += test_packed(filler) + std::string(2, '\0');
    dir.write("out/00fa0003.OUT", near_full);
    EXPECT_EQ(child_run(export_once, limit), 2);
    EXPECT_EQ(dir.read("out/00fa0003.OUT"), near_full) << "the packet as it was, terminator and all";
    EXPECT_EQ(packet_messages(dir.read("out/00fa0002.OUT")).size(), 0u) << "not in the packet without its list line";
    EXPECT_EQ(dir.read("out/00fa0002.FLO"), std::string(limit, '#'));
    expect_marked_exactly_when_sent(2);

    // Emptying the list makes room for node 2. Node 3's packet needs no change, as the next run is
    // started without a limit.
    dir.write("out/00fa0002.FLO", "");
    EXPECT_EQ(child_run(export_once), 0);
    EXPECT_EQ(sent(), (std::map<int, int>{{0, 1}, {1, 1}}));
    EXPECT_EQ(dir.read("out/00fa0002.FLO"), "/nowhere/A.ZIP\r\n");
}

TEST_F(ExportFaults, ACutOffPacketIsMendedBeforeAnythingIsAppended)
{
    TestPacked old;
    old.text = "Message 7\r";
    // Two whole messages with no terminator after them; half of a third follows. Mending must keep
    // the first two and drop the half.
    const std::string whole = test_packet_header(2, 250, 2) + test_packed(old) + test_packed(old);
    std::string cut = test_packed(old);
    cut.resize(cut.size() / 2);
    dir.write("out/00fa0002.OUT", whole + cut);
    write_mail(1, 1);
    const auto run = scan();
    EXPECT_TRUE(run->problems.empty());
    // A mended packet is a notice and not a problem, so it does not turn the exit code into 2.
    ASSERT_EQ(run->notices.size(), 1u);
    EXPECT_NE(run->notices[0].find("was cut off"), std::string::npos);
    const auto messages = packet_messages(dir.read("out/00fa0002.OUT"));
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].text, "Message 7\r");
    EXPECT_EQ(messages[2].text.substr(0, 10), "Message 0\r");
}

TEST_F(ExportFaults, FlagsOfRunsThatEndedAreRemovedOthersAreHonoured)
{
    // A process that has ended, for a flag of ours it left.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    // Waiting also removes the ended child from the process table; until then its number would
    // still belong to a process.
    waitpid(gone, nullptr, 0);
    const std::string host = process_identity().host;
    dir.write("out/00fa0002.bsy", std::to_string(gone) + " penmark " + host + " 12345\n");
    dir.write("out/00fa0003.bsy", "4242\n");  // a mailer's
    dir.write("out/00fa0004.bsy", std::to_string(process_identity().pid) + " penmark " + host + " " +
                                      std::to_string(process_identity().start) + "\n");  // running
    dir.write("out/penmark-77.tmp", "77 penmark x 1\n");
    write_mail(3, 3);
    const auto run = scan();
    EXPECT_EQ(sent(), (std::map<int, int>{{0, 1}}));
    // Nodes 3 and 4 stay busy. A bare number does not show that its owner has ended, and the third
    // flag names this very process with its right start.
    EXPECT_EQ(run->left_busy, 2u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("out/00fa0002.bsy")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("out/00fa0003.bsy")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("out/00fa0004.bsy")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("out/penmark-77.tmp")));
}

TEST_F(ExportFaults, TheJournalFinishesOrUndoesWhatARunThatEndedLeft)
{
    write_mail(1, 1);
    MsgHeader h = board_read_header(dir, 1, 1);
    // The bytes as they stand in a packet, with the NUL that ends the text. The length and
    // checksum in the entry are taken over all of them.
    const std::string packed = packed_message_write(h, "", "Message 0\rx\r") + std::string(1, '\0');
    ExportEntry e;
    e.kdata = dir.file(hex("KDATA", 1));
    e.msg = 1;
    e.text_offset = h.text_offset;
    e.dest_zone = 2;
    e.dest_net = 250;
    e.dest_node = 2;
    e.flag = dir.file("out/00fa0002.bsy");
    e.packet = dir.file("out/00fa0002.OUT");
    e.head = test_packet_header(2, 250, 2);
    e.packet_at = packet_header_size;
    e.packet_bytes = static_cast<uint32_t>(packed.size());
    e.packet_crc = mail_crc32(packed);
    // Sets up what a killed run leaves: a packet in some state and a journal entry for its last
    // message. It replaces the packet, so the second case does not see the first one's message.
    // The journal is closed on return, before scan() opens it.
    auto leave = [&](const std::string& packet) {
        dir.write("out/00fa0002.OUT", packet);
        MailJournal journal;
        ASSERT_EQ(journal.open(dir.file("out/PENMSCAN.JNL")), 0);
        ASSERT_EQ(journal.write(export_entry_write(e)), 0);
    };

    // Written whole, killed before the mark: marked now, not sent again.
    leave(e.head + packed + std::string(2, '\0'));
    // The total counts what this run exports; a message that only gets its missing mark is not
    // among them.
    EXPECT_EQ(scan()->total, 0u);
    EXPECT_EQ(sent(), (std::map<int, int>{{0, 1}}));
    EXPECT_TRUE(board_read_header(dir, 1, 1).attr & attr_sent);

    // Written in part: taken out again, then sent whole.
    write_mail(1, 1);
    // Half of the bytes cannot match the length and checksum of the entry, so the message has to
    // be cut off and exported anew.
    leave(e.head + packed.substr(0, packed.size() / 2));
    EXPECT_EQ(scan()->total, 1u);
    expect_all_out_once(1);
}
