// Reliability: an import killed with SIGKILL at random moments loses nothing. After each
// kill the import is run again; at the end every message of the packets is in the base
// at least once and every header points at a whole text.
#include "fidonet_fixture.h"

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int packets = 6, per_packet = 500, areas = 3;

// Runs the import in a child process; kills it after delay_us unless it ends first.
// True when it ran to its end.
bool import_in_child(long delay_us)
{
    const pid_t pid = fork();
    if (pid == 0) {
        ImportRun run;
        import_packets(run);
        run.base.close();
        _exit(0);
    }
    if (delay_us >= 0) {
        usleep(static_cast<useconds_t>(delay_us));
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

class ImportKill : public FidonetTest {
protected:
    void write_packets()
    {
        for (int p = 0; p < packets; ++p) {
            std::vector<TestPacked> messages;
            for (int i = 0; i < per_packet; ++i) {
                const int n = p * per_packet + i;
                TestPacked m = TestPacked();
                const std::string tag = n % areas == 0 ? "" : n % areas == 1 ? "AREA:TEST.ECHO\r" : "AREA:OTHER.ECHO\r";
                m.text = tag + "Message " + std::to_string(n) + "\r" + std::string(static_cast<size_t>(n % 700), 'x') +
                         "\r * Origin: o\r";
                messages.push_back(m);
            }
            char name[16];
            std::snprintf(name, sizeof name, "%08x.PKT", p);
            inbound(name, test_packet(messages));
        }
        clock_advance_ms(10000);
    }

    // The numbers of the messages in the base; fails when a header points at no whole text.
    std::set<int> stored()
    {
        std::set<int> seen;
        for (uint16_t area = 1; area <= areas; ++area) {
            const std::string data = dir.read(hex("KDATA", area));
            const std::string text = dir.read(hex("KTEXT", area));
            for (size_t at = 0; at + msg_header_size <= data.size(); at += msg_header_size) {
                MsgHeader h;
                msg_header_decode(reinterpret_cast<const unsigned char*>(data.data() + at), h);
                const size_t length = (h.attr2 & attr2_packed) ? h.text_length - 1u : h.text_length;
                EXPECT_LT(h.text_offset + length, text.size());
                if (h.text_offset + length >= text.size())
                    continue;
                EXPECT_EQ(text[h.text_offset + length], '\0') << "area " << area << " record " << at / msg_header_size;
                if (h.attr2 & attr2_packed)
                    continue;  // only long texts are packed; the short ones carry the numbers
                seen.insert(std::atoi(text.c_str() + h.text_offset + 8));
            }
        }
        return seen;
    }
};

TEST_F(ImportKill, NothingIsLostWhateverMomentTheImportDies)
{
    // Long texts are not packed here, so every text can be read back by its number.
    area_table[2].attributes &= ~area_comp_ok;
    write_packets();
    const auto start = std::chrono::steady_clock::now();
    {
        // How long a whole run takes, measured on a copy.
        TempDir copy;
        const std::string base = msg_path, in = config.inbound_dir;
        std::filesystem::copy(dir.file("in"), copy.path(), std::filesystem::copy_options::recursive);
        msg_path = copy.path() + "/";
        config.inbound_dir = copy.path();
        ASSERT_TRUE(import_in_child(-1));
        msg_path = base;
        config.inbound_dir = in;
    }
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    // Each trial starts from the same packets and an empty base, kills the import at a
    // random moment in the first half of a whole run (so that a loaded machine, where a run
    // takes longer than it did when measured, still sees its kills) and then lets it run to
    // its end.
    std::mt19937 random(20261224);
    std::uniform_int_distribution<long> moment(0, std::max<long>(1000, whole.count() / 2));
    int kills = 0;
    for (int trial = 0; trial < 20; ++trial) {
        for (uint16_t area = 1; area <= areas; ++area) {
            std::filesystem::remove(dir.file(hex("KDATA", area)));
            std::filesystem::remove(dir.file(hex("KTEXT", area)));
        }
        std::filesystem::remove_all(dir.file("in"));
        std::filesystem::create_directory(dir.file("in"));
        write_packets();
        if (!import_in_child(moment(random)))
            ++kills;
        ASSERT_TRUE(import_in_child(-1));
        EXPECT_TRUE(std::filesystem::is_empty(dir.file("in")));
        const std::set<int> seen = stored();
        for (int n = 0; n < packets * per_packet; ++n)
            ASSERT_TRUE(seen.count(n)) << "message " << n << " lost in trial " << trial;
    }
    EXPECT_GT(kills, 10);
}
