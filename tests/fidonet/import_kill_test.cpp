// Reliability: an import killed with SIGKILL at any moment, then run again, leaves every
// message of the packets in the base exactly once, and every header points at a whole
// text. The kill comes when the base has grown by a random share of what a whole run
// adds, so the moments spread over the run however fast the machine is.
#include "mail_faults.h"

#include <map>
#include <random>

namespace {

constexpr int packets = 6, per_packet = 500, areas = 3;

int import_once()
{
    ImportRun run;
    import_packets(run);
    run.base.close();
    return run.problems.empty() ? 0 : 2;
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

    void empty_base()
    {
        for (uint16_t area = 1; area <= areas; ++area) {
            std::filesystem::remove(dir.file(hex("KDATA", area)));
            std::filesystem::remove(dir.file(hex("KTEXT", area)));
        }
        std::filesystem::remove(dir.file("PENMTOSS.JNL"));
    }

    int64_t base_bytes()
    {
        int64_t total = 0;
        for (uint16_t area = 1; area <= areas; ++area) {
            std::error_code ec;
            const auto size = std::filesystem::file_size(dir.file(hex("KDATA", area)), ec);
            total += ec ? 0 : static_cast<int64_t>(size);
        }
        return total;
    }

};

TEST_F(ImportKill, EveryMessageOnceWhateverMomentTheImportDies)
{
    // Long texts are not packed here, so every text can be read back by its number.
    area_table[2].attributes &= ~area_comp_ok;
    const int64_t whole = int64_t{packets} * per_packet * msg_header_size;
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int64_t> moment(1, whole - 1);
    int kills = 0;
    for (int trial = 0; trial < 20; ++trial) {
        empty_base();
        std::filesystem::remove_all(dir.file("in"));
        std::filesystem::create_directory(dir.file("in"));
        write_packets();
        // Now and then a second kill, in the run that goes on from the first.
        const int deaths = trial % 3 == 2 ? 2 : 1;
        for (int d = 0; d < deaths; ++d)
            kills += child_kill_at(import_once, [this] { return base_bytes(); }, moment(random)) ? 1 : 0;
        ASSERT_EQ(child_run(import_once), 0) << "trial " << trial;
        EXPECT_TRUE(std::filesystem::is_empty(dir.file("in")));
        const std::map<int, int> seen = numbered_messages(dir.path(), {1, 2, 3});
        ASSERT_EQ(seen.size(), size_t{packets} * per_packet) << "trial " << trial;
        for (const auto& [n, times] : seen)
            ASSERT_EQ(times, 1) << "message " << n << " in trial " << trial;
    }
    EXPECT_GT(kills, 10);
}
