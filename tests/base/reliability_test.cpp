// The writers of the base under load and under crashes, on the real clock: concurrent
// appenders in threads and processes, and an appender killed at random moments.
#include "base/base_append_message.h"
#include "base/tmsg_access.h"
#include "base_fixture.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <map>
#include <random>
#include <set>
#include <thread>

namespace {

// The text of message n of writer w: recognisable and of varying length.
std::string expected_text(int w, int n)
{
    std::string t = "W" + std::to_string(w) + " M" + std::to_string(n) + " ";
    t += std::string(static_cast<size_t>((w * 7919 + n * 104729) % 1500 + 1), static_cast<char>('a' + n % 26));
    return t + "\r";
}

AppendResult append_one(int w, int n, bool hold_both)
{
    const std::string subject = "W" + std::to_string(w) + " M" + std::to_string(n);
    MsgHeader h[1] = {make_header("Writer", subject.c_str(), 0, 0)};
    AppendRules rules;
    // Busy writers: short pauses and no limit, as the import retries until it is granted.
    rules.open = {retry_forever, 1};
    rules.lock = {retry_forever, 1};
    rules.hold_both = hold_both;
    rules.import_length = !hold_both;
    return base_append_message(1, expected_text(w, n), h, rules);
}

struct Stored {
    int w = 0, n = 0;
    MsgHeader header;
};

// Every header must point inside KTEXT at the complete text it names. Returns the
// writer and message number of each record.
std::vector<Stored> check_headers(const std::string& kdata, const std::string& ktext)
{
    std::vector<Stored> out;
    EXPECT_EQ(kdata.size() % msg_header_size, 0u);
    for (size_t i = 0; i < kdata.size() / msg_header_size; ++i) {
        Stored s;
        s.header = decode(kdata, i);
        if (std::sscanf(s.header.subject.data(), "W%d M%d", &s.w, &s.n) != 2) {
            ADD_FAILURE() << "record " << i + 1 << " is not a written header";
            continue;
        }
        const std::string want = expected_text(s.w, s.n);
        const MsgHeader& h = s.header;
        // Saved: bytes + 2; normalised by the reader: bytes + 1 and Treated; imported: bytes.
        const bool length_ok = h.text_length == want.size() + 2 ||
                               (h.text_length == want.size() + 1 && (h.attr2 & attr2_treated)) ||
                               h.text_length == want.size();
        EXPECT_TRUE(length_ok) << h.subject.data() << " length " << h.text_length;
        if (static_cast<uint64_t>(h.text_offset) + want.size() + 1 > ktext.size()) {
            ADD_FAILURE() << h.subject.data() << " points past the text file";
            continue;
        }
        EXPECT_EQ(ktext.substr(h.text_offset, want.size() + 1), want + '\0') << h.subject.data();
        out.push_back(s);
    }
    return out;
}

class Reliability : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock_set_virtual(false);
        msg_path = dir.path() + "/";
    }
    void TearDown() override { msg_path.clear(); }
    TempDir dir;
};

TEST_F(Reliability, ConcurrentAppendersInThreadsAndProcessesNeverCollide)
{
    constexpr int per_writer = 2000;
    // Processes first, while this process has a single thread.
    std::vector<pid_t> children;
    for (int w = 0; w < 2; ++w) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int n = 0; n < per_writer; ++n)
                if (append_one(w, n, false).failure != append_ok)
                    _exit(1);
            _exit(0);
        }
        children.push_back(pid);
    }

    std::atomic<bool> writing{true};
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 2; w < 6; ++w)
        writers.emplace_back([w, &failures] {
            for (int n = 0; n < per_writer; ++n)
                if (append_one(w, n, true).failure != append_ok)
                    ++failures;
        });
    // Meanwhile headers are rewritten and texts read (and normalised in place).
    int reads = 0;
    std::thread reader([&] {
        std::mt19937 rng(7);
        while (writing) {
            const std::string d = dir.read("KDATA.001");
            const auto count = static_cast<uint16_t>(d.size() / msg_header_size);
            if (count == 0) {
                std::this_thread::yield();
                continue;
            }
            const auto m = static_cast<uint16_t>(rng() % count + 1);
            MsgHeader h;
            if (tmsg_read_header(1, m, h) != 0)
                continue;
            std::string text;
            if (tmsg_read_text(1, m, h, text, false) == 0)
                ++reads;
            ++h.times_read;
            tmsg_write_header(1, m, h);
        }
    });

    for (std::thread& t : writers)
        t.join();
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    writing = false;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_GT(reads, 0);

    const std::string ktext = dir.read("KTEXT.001");
    const std::vector<Stored> stored = check_headers(dir.read("KDATA.001"), ktext);
    ASSERT_EQ(stored.size(), 6u * per_writer);
    std::set<std::pair<int, int>> seen;
    for (const Stored& s : stored)
        EXPECT_TRUE(seen.insert({s.w, s.n}).second) << "W" << s.w << " M" << s.n << " stored twice";
    EXPECT_EQ(seen.size(), 6u * per_writer);

    // No two texts overlap.
    std::vector<std::pair<uint32_t, uint32_t>> extents;
    for (const Stored& s : stored)
        extents.push_back({s.header.text_offset, s.header.text_offset + static_cast<uint32_t>(expected_text(s.w, s.n).size()) + 1});
    std::sort(extents.begin(), extents.end());
    for (size_t i = 1; i < extents.size(); ++i)
        EXPECT_LE(extents[i - 1].second, extents[i].first);
}

TEST_F(Reliability, AnAppenderKilledAtRandomMomentsLeavesOnlyCompleteMessages)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    constexpr int runs = 20;
    for (int run = 0; run < runs; ++run) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int n = 0;; ++n)
                if (append_one(run, n, true).failure != append_ok)
                    _exit(1);
        }
        clock_sleep_ms(5 + rng() % 40);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the appender stopped by itself";
    }

    const std::vector<Stored> stored = check_headers(dir.read("KDATA.001"), dir.read("KTEXT.001"));
    // Within each run the headers are the messages 0, 1, 2 ... without a gap: at most the
    // message being written when the run was killed has no header.
    std::map<int, std::vector<int>> by_run;
    for (const Stored& s : stored)
        by_run[s.w].push_back(s.n);
    int written = 0;
    for (auto& [run, numbers] : by_run) {
        for (size_t i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(numbers[i], static_cast<int>(i)) << "run " << run;
        written += static_cast<int>(numbers.size());
    }
    EXPECT_GT(written, runs);
}

}  // namespace
