// The base mender on boards damaged and marked on purpose: each is mended, then checked as
// pmcheck checks it and read back message by message.
#include "base/base_append_message.h"
#include "base/base_check.h"
#include "base/lzhuf_pack.h"
#include "base/lzhuf_unpack.h"
#include "core/globals.h"
#include "mend/mend.h"
#include "platform/clock.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Builds small message areas in memory, writes them as KDATA.001 and KTEXT.001 into a temporary
// directory, runs the mender there and compares what is left with what should be left. build()
// makes the bytes, the damage functions spoil them, mend() or the pmmend program puts them right,
// and messages(), header() and findings() then read the files afresh, so a check never leans on
// what the mender says of itself. The reliability tests go the same way with a mender killed part
// way and with writers that append while it runs.
const std::string bin = PM_BIN_DIR;

// One message of a test area. A text of its own, or the text of an earlier message (a
// carbon copy), packed when asked.
struct Msg {
    std::string subject;
    std::string text = "Text\r";
    // The deleted, keep and packed bits live here. build() adds the packed bit itself, so a case
    // sets only the other two.
    uint16_t attr2 = 0;
    int shares = 0;  // 1-based number of the message whose text this one shares
    bool packed = false;
    // Message numbers counted from 1, with 0 for no link. They are stored as given, so a case can
    // link to a message that comes later in the list.
    uint16_t reply_to = 0, reply_next = 0;
};

// Low byte first, as the last-read pointers are stored: 9 gives the bytes 9 and 0. The string is
// built from a list of two characters, so a zero byte counts and is not taken for an end.
std::string le16(uint16_t v)
{
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
}

// The two files byte for byte, and beside them the same header records in decoded form. A header
// that is changed must change in both places, which set_header() does.
struct Area {
    std::string kdata, ktext;
    std::vector<MsgHeader> headers;
};

// Texts are laid end to end in the order given, each closed by a NUL. For "Alpha\r", "Beta\r" and
// "Gamma\r" the offsets are 0, 7 and 13 and ktext is 20 bytes long.
Area build(const std::vector<Msg>& msgs)
{
    Area a;
    for (const Msg& m : msgs) {
        MsgHeader h;
        // Each copy stops one byte short of its field, so the last byte is never written over and
        // stays free for the closing NUL.
        std::strncpy(h.from.data(), "Joe", h.from.size() - 1);
        std::strncpy(h.to.data(), "All", h.to.size() - 1);
        std::strncpy(h.subject.data(), m.subject.c_str(), h.subject.size() - 1);
        h.attr2 = m.attr2;
        h.reply_to = m.reply_to;
        h.reply_next = m.reply_next;
        if (m.shares) {
            // The text must belong to an earlier message, since its header is looked up among
            // those already built. Offset and length are copied and no text is added, so both
            // headers point at the same bytes.
            const MsgHeader& first = a.headers[static_cast<size_t>(m.shares - 1)];
            h.text_offset = first.text_offset;
            h.text_length = first.text_length;
            // Packed is a property of the stored bytes, so whoever shares them must carry the bit
            // too, or a reader would show the packed bytes as text.
            h.attr2 |= first.attr2 & attr2_packed;
        } else {
            h.text_offset = static_cast<uint32_t>(a.ktext.size());
            if (m.packed) {
                std::string text = m.text;
                LzhufCoder coder;
                uint16_t length = 0;
                // Packing replaces the string by its packed form and gives the length to store.
                // Any other result fails the test, so a packed message needs a text that is worth
                // packing; long_text() makes one.
                EXPECT_EQ(PackResult::packed, lzhuf_pack(coder, text, length, nullptr));
                h.text_length = length;
                h.attr2 |= attr2_packed;
                a.ktext += text + std::string(2, '\0');
            } else {
                // The stored length is one more than the bytes written: "Alpha\r" is 6 characters,
                // takes 7 bytes with its NUL and is given length 8. messages() takes that one off
                // again.
                h.text_length = static_cast<uint16_t>(m.text.size() + 2);
                a.ktext += m.text + '\0';
            }
        }
        a.headers.push_back(h);
        std::string record(msg_header_size, '\0');
        msg_header_encode(h, reinterpret_cast<unsigned char*>(record.data()));
        a.kdata += record;
    }
    return a;
}

// Repeats one sentence until there are at least 3000 characters. With "Packed" a round is 59
// characters, so 51 rounds make 3009.
std::string long_text(const std::string& seed)
{
    std::string text;
    while (text.size() < 3000)
        text += seed + " and some more words to make the text worth packing.\r";
    return text;
}

// The checker's findings for the directory.
std::vector<std::string> findings(const TempDir& dir, uint16_t total_areas = 0)
{
    CheckReport report;
    check_base(dir.path() + "/", total_areas, report);
    std::vector<std::string> out;
    for (const CheckFinding& f : report.findings)
        out.push_back(std::to_string(f.area) + "/" + std::to_string(f.msg) + ": " + f.text);
    for (const std::string& name : report.unreadable)
        out.push_back("unreadable " + name);
    return out;
}

// Every message of area 1 as a reader gets it: "subject|text", deleted ones marked "-".
std::vector<std::string> messages(const TempDir& dir)
{
    const std::string kdata = dir.read("KDATA.001"), ktext = dir.read("KTEXT.001");
    std::vector<std::string> out;
    // Only whole records are read, so a torn tail is passed over and the messages before it still
    // come out.
    for (size_t i = 0; i + msg_header_size <= kdata.size(); i += msg_header_size) {
        MsgHeader h;
        msg_header_decode(reinterpret_cast<const unsigned char*>(kdata.data() + i), h);
        std::string text;
        // A message without a text, or with an offset past the end of KTEXT, reads as empty. The
        // test on the offset also keeps substr from throwing.
        if (h.text_length && h.text_offset < ktext.size()) {
            text = ktext.substr(h.text_offset, h.text_length);
            // Takes off the one that the stored length has over. A text cut short by the end of
            // the file is filled up with NULs here, and the search for the first NUL below drops
            // them again.
            text.resize(std::max<size_t>(h.text_length, 1) - 1);
            if (h.attr2 & attr2_packed) {
                LzhufCoder coder;
                EXPECT_EQ(UnpackResult::unpacked, lzhuf_unpack(coder, text, nullptr));
            }
            text = text.substr(0, text.find('\0'));
        }
        out.push_back(std::string(h.attr2 & attr2_deleted ? "-" : "") + h.subject.data() + "|" + text);
    }
    return out;
}

// Messages count from 1, so message 3 starts at byte 380 with records of 190 bytes. The message
// must exist, as the position is not checked against the file.
MsgHeader header(const TempDir& dir, size_t msg)
{
    MsgHeader h;
    const std::string kdata = dir.read("KDATA.001");
    msg_header_decode(reinterpret_cast<const unsigned char*>(kdata.data() + (msg - 1) * msg_header_size), h);
    return h;
}

AreaMend mend(const TempDir& dir, bool purge, bool repair, bool dry_run = false, uint16_t total = 0)
{
    MendOptions options;
    options.purge = purge;
    options.repair = repair;
    options.dry_run = dry_run;
    options.total_areas = total;
    options.wait_seconds = 2;
    return mend_area(dir.path() + "/", 1, options);
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

// Messages 2, 4 and 8 go. Message 6 is deleted too but carries the keep bit and stays, so the old
// numbers 1, 3, 5, 6 and 7 become 1 to 5.
TEST(Mend, PurgeRenumbersLinksPointersAndKeepsSharedAndPackedTexts)
{
    TempDir dir;
    const std::string packed = long_text("Packed");
    const Area a = build({
        {"one", "First\r", 0, 0, false, 0, 3},
        {"gone", "Deleted\r", attr2_deleted},
        {"three", "Third\r", 0, 0, false, 1, 5},
        {"copy of gone", "", attr2_deleted, 2},
        {"five", packed, 0, 0, true, 3, 0},
        {"kept", "Kept though deleted\r", attr2_deleted | attr2_keep},
        {"copy of three", "", 0, 3},
        {"gone too", "Deleted\r", attr2_deleted},
    });
    dir.write("KDATA.001", a.kdata);
    dir.write("KTEXT.001", a.ktext);
    // Three users of LASTREAD.BBS with TOTALAREAS 2: on a removed message, on the last, on 0.
    dir.write("LASTREAD.BBS", le16(4) + le16(1) + le16(8) + le16(0) + le16(0) + le16(2));

    const AreaMend r = mend(dir, true, true, false, 2);
    EXPECT_EQ(MendStatus::done, r.status) << joined(r.lines);
    EXPECT_EQ(3u, r.removed);
    EXPECT_EQ(8u, r.before);
    EXPECT_EQ(5u, r.after);
    EXPECT_EQ(std::vector<std::string>({"one|First\r", "three|Third\r", "five|" + packed, "-kept|Kept though deleted\r",
                                        "copy of three|Third\r"}),
              messages(dir));
    EXPECT_TRUE(findings(dir, 2).empty()) << joined(findings(dir, 2));
    // Links follow the renumbering; the shared text stays one text.
    EXPECT_EQ(2, header(dir, 1).reply_next);
    EXPECT_EQ(1, header(dir, 2).reply_to);
    EXPECT_EQ(3, header(dir, 2).reply_next);
    EXPECT_EQ(2, header(dir, 3).reply_to);
    EXPECT_EQ(header(dir, 2).text_offset, header(dir, 5).text_offset);
    EXPECT_TRUE(header(dir, 3).attr2 & attr2_packed);
    // Old 4 (removed) lands on old 3, now 2; old 8 (removed, the last) on old 7, now 5.
    EXPECT_EQ(le16(2) + le16(1) + le16(5) + le16(0) + le16(0) + le16(2), dir.read("LASTREAD.BBS"));
    // Neither the journal nor the new header file may hold anything once a run is done.
    EXPECT_TRUE(dir.read("PMMEND.001").empty());
    EXPECT_TRUE(dir.read("KDATA.001.new").empty());

    // A second run has nothing to do.
    const AreaMend again = mend(dir, true, true, false, 2);
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(std::vector<std::string>{"nothing to do"}, again.lines);
}

// Each damage the checker reports, mended so that the checker is clean afterwards.
struct DamageCase {
    const char* name;
    // A plain function pointer, so the damage functions can capture nothing and have only the area
    // they are given to work on.
    void (*damage)(Area&);
    std::vector<std::string> after;  // the messages as read after --repair (no purge)
    const char* line;                // part of the report line
};

// Writes the header to the decoded list and over its record in kdata, so that a later look at
// either sees the same values.
void set_header(Area& a, size_t msg, const MsgHeader& h)
{
    a.headers[msg - 1] = h;
    msg_header_encode(h, reinterpret_cast<unsigned char*>(a.kdata.data() + (msg - 1) * msg_header_size));
}

// Each case starts from the area built in the test below: Alpha at offset 0, Beta at 7, Gamma at
// 13. Where the text cannot be found again, the message is expected back marked deleted and empty;
// where it can, the message stays as it is and only the length or the link is put right.
const DamageCase damage_cases[] = {
    {"TornTail", [](Area& a) { a.kdata += std::string(77, 'x'); }, {"a|Alpha\r", "b|Beta\r", "c|Gamma\r"},
     "torn last header record (77 of 190 bytes): cut off"},
    {"TextOutsideKtext",
     [](Area& a) {
         MsgHeader h = a.headers[1];
         h.text_offset = 1 << 20;
         set_header(a, 2, h);
     },
     {"a|Alpha\r", "-b|", "c|Gamma\r"}, "lies outside KTEXT"},
    {"TextInsideAnother",
     [](Area& a) {
         MsgHeader h = a.headers[2];
         // Gamma now starts at 7 + 2 = 9, in the middle of Beta. Beta has the better claim to
         // those bytes, so it is Gamma that loses its text.
         h.text_offset = a.headers[1].text_offset + 2;
         set_header(a, 3, h);
     },
     {"a|Alpha\r", "b|Beta\r", "-c|"}, "text starts inside the text of message 2"},
    {"NoNulWhereItsLengthEnds",
     [](Area& a) {
         // Beta's NUL overwritten: the text runs on into Gamma.
         a.ktext[a.headers[1].text_offset + 5] = 'X';
     },
     {"a|Alpha\r", "b|Beta\rX", "c|Gamma\r"}, "text has no NUL where its length ends: ended there"},
    {"EndsBeforeItsLength",
     [](Area& a) {
         MsgHeader h = a.headers[0];
         // Byte 3 is the "h" of Alpha, so the text now ends after "Alp" while the header still
         // says 8.
         a.ktext[h.text_offset + 3] = '\0';
     },
     {"a|Alp", "b|Beta\r", "c|Gamma\r"}, "bytes before its length: length mended"},
    {"ReplyLinkToNothing",
     [](Area& a) {
         MsgHeader h = a.headers[0];
         h.reply_next = 9;
         set_header(a, 1, h);
     },
     {"a|Alpha\r", "b|Beta\r", "c|Gamma\r"}, "reply link to message 9, which does not exist: cleared"},
};

class MendDamage : public ::testing::TestWithParam<DamageCase> {};

// The four steps share one directory and their order counts. The checker must first see the
// damage, or the case proves nothing; the refused run and the dry run must then leave both files
// byte for byte alone, so that the real repair still meets the damage.
TEST_P(MendDamage, RepairLeavesTheCheckerClean)
{
    const DamageCase& c = GetParam();
    TempDir dir;
    Area a = build({{"a", "Alpha\r"}, {"b", "Beta\r"}, {"c", "Gamma\r"}});
    c.damage(a);
    dir.write("KDATA.001", a.kdata);
    dir.write("KTEXT.001", a.ktext);
    ASSERT_FALSE(findings(dir).empty());

    // Purging alone does not touch a damaged area.
    const AreaMend refused = mend(dir, true, false);
    EXPECT_EQ(MendStatus::not_mended, refused.status);
    EXPECT_EQ(a.kdata, dir.read("KDATA.001"));
    EXPECT_EQ(a.ktext, dir.read("KTEXT.001"));

    // A dry run says what would be done and changes nothing.
    const AreaMend dry = mend(dir, false, true, true);
    EXPECT_TRUE(dry.changed);
    EXPECT_EQ(a.kdata, dir.read("KDATA.001"));
    EXPECT_EQ(a.ktext, dir.read("KTEXT.001"));

    const AreaMend r = mend(dir, false, true);
    EXPECT_EQ(MendStatus::done, r.status);
    // The report must name this very damage, so a repair that reaches the right result for another
    // reason fails too.
    EXPECT_NE(std::string::npos, joined(r.lines).find(c.line)) << joined(r.lines);
    EXPECT_TRUE(findings(dir).empty()) << joined(findings(dir));
    EXPECT_EQ(c.after, messages(dir));
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, MendDamage, ::testing::ValuesIn(damage_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mend, PackedTextThatDoesNotUnpackIsSetAsideAndPurged)
{
    TempDir dir;
    Area a = build({{"a", "Alpha\r"}, {"p", long_text("Lost"), 0, 0, true}, {"c", "Gamma\r"}});
    // The stored length cut short: the bit stream ends before the text its length line announces.
    MsgHeader p = a.headers[1];
    // Repair cannot bring this text back, so it marks the message deleted, and the purge in the
    // same run takes it out. That is why one message counts as removed although none was deleted
    // at the start.
    p.text_length = 60;
    set_header(a, 2, p);
    dir.write("KDATA.001", a.kdata);
    dir.write("KTEXT.001", a.ktext);
    ASSERT_FALSE(findings(dir).empty());
    const AreaMend r = mend(dir, true, true);
    EXPECT_EQ(MendStatus::done, r.status) << joined(r.lines);
    EXPECT_EQ(1u, r.removed);
    EXPECT_EQ(std::vector<std::string>({"a|Alpha\r", "c|Gamma\r"}), messages(dir));
    EXPECT_TRUE(findings(dir).empty()) << joined(findings(dir));
}

TEST(Mend, LastReadPointersPastTheEndAreSetToIt)
{
    TempDir dir;
    const Area a = build({{"a"}, {"b"}});
    dir.write("KDATA.001", a.kdata);
    dir.write("KTEXT.001", a.ktext);
    // Two users with two areas each. Only the first user's 9 is past the last message; the 2 of
    // the second user is the last message itself and must stay.
    dir.write("LASTREAD.BBS", le16(9) + le16(0) + le16(2) + le16(0));
    ASSERT_FALSE(findings(dir, 2).empty());
    // Run as the program and not through mend(), so the options, the exit status and the printed
    // report are tested along with the repair.
    const ProgramRun run = run_program(bin + "/pmmend", {"--repair", "--total-areas", "2", dir.path()}, dir.path());
    EXPECT_EQ(0, run.status) << run.out << run.err;
    EXPECT_NE(std::string::npos, run.out.find("user 1, area 1: pointer 9 past the last message (2): set to it"))
        << run.out;
    EXPECT_EQ(le16(2) + le16(0) + le16(2) + le16(0), dir.read("LASTREAD.BBS"));
    EXPECT_TRUE(findings(dir, 2).empty());
}

// The cases run in order on one directory. The refused purge and the dry run have to leave the
// torn tail and the deleted message for the run that mends them, and the last case counts on that
// run having left nothing to do. Status 2 stands for a call that makes no sense, 1 for an area
// left unmended.
TEST(MendProgram, StatusAndOptions)
{
    TempDir dir;
    Area a = build({{"a"}, {"b", "x\r", attr2_deleted}});
    a.kdata += "torn";
    dir.write("KDATA.001", a.kdata);
    dir.write("KTEXT.001", a.ktext);
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* text;
    } cases[] = {
        {{"--help"}, 0, "usage: pmmend"},
        {{"--version"}, 0, "pmmend (Penmark)"},
        {{"--frobnicate", dir.path()}, 2, "unknown option --frobnicate"},
        {{dir.path()}, 2, "usage: pmmend"},
        {{"--purge", dir.path() + "/nowhere"}, 2, "is not a directory"},
        {{"--purge", dir.path(), "x"}, 2, "is not an area number"},
        {{"--purge", dir.path(), "7"}, 2, "area 7: no message base files"},
        {{"--purge", dir.path()}, 1, "torn last header record (4 of 190 bytes) (needs --repair)"},
        {{"--purge", "--repair", "--dry-run", dir.path()}, 0, "1 deleted message would be removed"},
        {{"--purge", "--repair", dir.path()}, 0, "area 1: 2 messages, 1 deleted message removed, 1 left"},
        {{"--purge", "--repair", dir.path()}, 0, "area 1: nothing to do"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        const ProgramRun run = run_program(bin + "/pmmend", args, dir.path());
        EXPECT_EQ(c.status, run.status) << args[0] << "\n" << run.out << run.err;
        EXPECT_NE(std::string::npos, (run.out + run.err).find(c.text)) << args[0] << "\n" << run.out << run.err;
    }
    EXPECT_EQ(0, run_program(bin + "/pmcheck", {dir.path()}, dir.path()).status);
}

// A base of n messages, every third one deleted, with texts long enough that a purge takes
// a while. The subjects of the messages that stay.
std::set<std::string> big_area(const TempDir& dir, int n)
{
    std::vector<Msg> msgs;
    std::set<std::string> kept;
    for (int i = 1; i <= n; ++i) {
        Msg m;
        m.subject = "Message " + std::to_string(i);
        m.text = m.subject + "\r" + std::string(static_cast<size_t>(200 + i % 900), 'x') + "\r";
        if (i % 3 == 0)
            m.attr2 = attr2_deleted;
        else
            kept.insert(m.subject);
        msgs.push_back(m);
    }
    const Area a = build(msgs);
    dir.write("KDATA.001", a.kdata);
    dir.write("KTEXT.001", a.ktext);
    return kept;
}

// A multiset, so that a message stored twice is seen. With deleted ones included they keep their
// leading "-", so a comparison with the kept subjects also fails when a deleted message is still
// there.
std::multiset<std::string> subjects(const TempDir& dir, bool with_deleted = false)
{
    std::multiset<std::string> out;
    for (const std::string& m : messages(dir))
        if (with_deleted || m[0] != '-')
            out.insert(m.substr(0, m.find('|')));
    return out;
}

pid_t spawn_mend(const TempDir& dir)
{
    // A child process can be killed without taking the test along. It leaves by _exit, so it never
    // returns into the test body and runs none of the exit handlers it inherited.
    const pid_t pid = fork();
    if (pid == 0) {
        MendOptions options;
        options.purge = options.repair = true;
        mend_area(dir.path() + "/", 1, options);
        _exit(0);
    }
    return pid;
}

TEST(MendReliability, KilledAtAnyMomentTheRerunFinishes)
{
    // A fixed seed gives the same row of random numbers in every run; the moments still shift with
    // the measured time.
    std::mt19937 random(20261231);
    // How long one purge takes here, to spread the kills over it.
    long full_us = 0;
    {
        TempDir dir;
        big_area(dir, 3000);
        const auto start = std::chrono::steady_clock::now();
        int status = 0;
        waitpid(spawn_mend(dir), &status, 0);
        full_us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    }
    int interrupted = 0;
    for (int trial = 0; trial < 25; ++trial) {
        TempDir dir;
        const std::set<std::string> kept = big_area(dir, 3000);
        const std::multiset<std::string> before = subjects(dir, true);
        const pid_t pid = spawn_mend(dir);
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(0, full_us)(random)));
        // A child that is already done stays known to the system until waitpid, so the signal then
        // does no harm and the exit counts as normal. Waiting before any file is read makes sure
        // that nobody is still writing.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status))
            ++interrupted;
        // Without an unfinished journal the area is whole: as it was, or mended.
        if (dir.read("PMMEND.001").empty()) {
            const std::multiset<std::string> now = subjects(dir, true);
            EXPECT_TRUE(now == before || now == std::multiset<std::string>(kept.begin(), kept.end())) << trial;
            EXPECT_TRUE(findings(dir).empty()) << joined(findings(dir));
        }
        // With a journal left behind, the files may be in any state between old and new, and only
        // this second run is judged. It must come to the same end whether the first one was
        // stopped early, late or not at all.
        const AreaMend rerun = mend(dir, true, true);
        EXPECT_EQ(MendStatus::done, rerun.status) << joined(rerun.lines);
        EXPECT_EQ(std::multiset<std::string>(kept.begin(), kept.end()), subjects(dir, true)) << trial;
        EXPECT_TRUE(findings(dir).empty()) << joined(findings(dir));
        EXPECT_TRUE(dir.read("KDATA.001.new").empty() && dir.read("PMMEND.001").empty());
    }
    // Guards the test itself: if nearly every child finished before its kill, the trials would say
    // nothing about interruption.
    EXPECT_GT(interrupted, 5);
}

TEST(MendReliability, MessagesAppendedWhileTheAreaIsPurgedAreAllThere)
{
    TempDir dir;
    clock_set_virtual(false);
    // The append is told only the area number, so the directory is set here, before the threads
    // start.
    msg_path = dir.path() + "/";
    std::set<std::string> kept = big_area(dir, 600);
    // Two writers, one by the save's protocol and one by the import's, storing messages one
    // after another (every other one marked deleted, so that every purge has work) while
    // pmmend runs again and again beside them.
    std::atomic<int> writing{2};
    // Each thread fills only its own set, and the sets are read after the join, so they need no
    // lock.
    std::set<std::string> written[2];
    auto writer = [&](int w) {
        AppendRules rules;
        rules.open = {600, 50};
        rules.hold_both = w == 0;
        rules.import_length = w == 1;
        for (int i = 0; i < 150; ++i) {
            MsgHeader h[1];
            const std::string subject = "New " + std::to_string(w) + "." + std::to_string(i);
            std::strncpy(h[0].subject.data(), subject.c_str(), h[0].subject.size() - 1);
            h[0].attr2 = i % 2 ? attr2_deleted : 0;
            // A subject is noted only after its append succeeded, so the sets hold what must be
            // found at the end: 75 of the 150 messages of each writer.
            ASSERT_EQ(append_ok, base_append_message(1, subject + "\r" + std::string(300, 'y') + "\r", h, rules).failure);
            if (i % 2 == 0)
                written[w].insert(subject);
            usleep(2000);
        }
        --writing;
    };
    std::thread writers[2] = {std::thread(writer, 0), std::thread(writer, 1)};
    int runs = 0;
    // Goes on until both writers are done, and for at least three runs should they finish early.
    while (writing > 0 || runs < 3) {
        const ProgramRun run = run_program(bin + "/pmmend", {"--purge", dir.path()}, dir.path());
        EXPECT_EQ(0, run.status) << run.out << run.err;
        ++runs;
    }
    for (std::thread& t : writers)
        t.join();
    for (const std::set<std::string>& w : written)
        kept.insert(w.begin(), w.end());
    // Deleted messages are left out, because a writer may have added one after the last purge had
    // looked. What must be there is 400 old messages and 75 from each writer.
    EXPECT_EQ(std::multiset<std::string>(kept.begin(), kept.end()), subjects(dir, false));
    EXPECT_TRUE(findings(dir).empty()) << joined(findings(dir));
}

}  // namespace
