// The news server on a 65,535-message echo area, against the header scan of the same
// area (the scan behind the searches, with a filter that accepts nothing):
// - GROUP, which counts the articles served (every header read);
// - OVER of the whole area with the overview made afresh (every text read, made into its
//   article and measured), and again with the overview known (only the headers read);
// all through a session on a socket pair, the lines read by a client as a newsreader
// reads them.
#include "base/header_scan.h"
#include "base/msg_header.h"
#include "bench/bench_temp_dir.h"
#include "bench/ratio_reporter.h"
#include "core/area_record.h"
#include "core/config.h"
#include "core/globals.h"
#include "nntp/groups.h"
#include "nntp/overview.h"
#include "nntp/session.h"
#include "platform/socket.h"
#include "ui/ui_state.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

namespace {

constexpr unsigned area_size = 65535;
constexpr uint16_t area = 2;

// Texts of about 600 bytes: MSGID, every other one a REPLY to an earlier message,
// quoted lines, tear and origin lines.
void make_area(const std::string& dir)
{
    static const char* words[] = {"the", "message", "area", "of", "echo", "mail", "from", "node", "and", "a",
                                  "reply", "to", "Sysop", "FidoNet", "origin", "line", "tear", "zone"};
    std::mt19937 rng(7);
    std::FILE* data = std::fopen((dir + "/KDATA.002").c_str(), "wb");
    std::FILE* text = std::fopen((dir + "/KTEXT.002").c_str(), "wb");
    uint32_t offset = 0;
    char line[160];
    for (unsigned i = 1; i <= area_size; ++i) {
        std::snprintf(line, sizeof line, "\x01MSGID: 2:250/%u %08x\r", i % 300, 0x10000000u + i);
        std::string body = line;
        if (i > 1 && i % 2 == 0) {
            const unsigned parent = 1 + static_cast<unsigned>(rng() % (i - 1));
            std::snprintf(line, sizeof line, "\x01REPLY: 2:250/%u %08x\r", parent % 300, 0x10000000u + parent);
            body += line;
        }
        body += "\x01PID: Bench 1\r> A quoted line of the message answered.\r\r";
        while (body.size() < 560) {
            body += words[rng() % (sizeof words / sizeof *words)];
            body += rng() % 12 == 0 ? "\r" : " ";
        }
        body += "\r--- Bench\r * Origin: Board " + std::to_string(i % 300) + " (2:250/" + std::to_string(i % 300) + ")\r";
        MsgHeader h;
        std::snprintf(h.from.data(), h.from.size(), "Writer %u", static_cast<unsigned>(rng() % 400));
        std::snprintf(h.to.data(), h.to.size(), "All");
        std::snprintf(h.subject.data(), h.subject.size(), "%sSubject %u", i % 2 == 0 ? "Re: " : "",
                      static_cast<unsigned>(rng() % 900));
        std::snprintf(h.date.data(), h.date.size(), "01 Jan 24  10:00:00");
        h.orig_zone = 2;
        h.orig_net = 250;
        h.orig_node = static_cast<uint16_t>(i % 300);
        h.attr2 = attr2_treated | attr2_echo;
        h.text_offset = offset;
        h.text_length = static_cast<uint16_t>(body.size() + 1);
        unsigned char record[msg_header_size];
        msg_header_encode(h, record);
        std::fwrite(record, 1, sizeof record, data);
        std::fwrite(body.data(), 1, body.size() + 1, text);
        offset += static_cast<uint32_t>(body.size() + 1);
    }
    std::fclose(data);
    std::fclose(text);
}

void setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ui_start_headless(80, 25);
    const std::string dir = bench_temp_dir();
    msg_path = dir + "/";
    config.aliases = {"Sysop Bench"};
    config.addresses = {NodeAddress{2, 250, 1, 0, "fidonet"}};
    AreaRecord r;
    r.name = "BENCH";
    r.number = area;
    r.attributes = area_echo;
    area_table.push_back(r);
    make_area(dir);
    nntp_groups_build(false);
}

// A session on one end of a socket pair, and a client that reads whole responses.
class Connection {
public:
    Connection()
    {
        socket_pair(server_, client_);
        thread_ = std::thread([this] {
            Session s(server_, options_, stop_);
            s.run();
        });
        read_response(false);
    }
    ~Connection()
    {
        stop_ = true;
        thread_.join();
    }
    // Sends the command and reads its response to the end: the lines it held.
    size_t ask(const std::string& command, bool block)
    {
        client_.write_all(command + "\r\n", 60000);
        return read_response(block);
    }

private:
    size_t read_response(bool block)
    {
        size_t lines = 0;
        char chunk[65536];
        for (;;) {
            const int64_t n = client_.read_some(chunk, sizeof chunk, 60000);
            if (n <= 0)
                return lines;
            lines += static_cast<size_t>(std::count(chunk, chunk + n, '\n'));
            buffer_.append(chunk, static_cast<size_t>(n));
            const bool ended = block ? buffer_.size() >= 5 && buffer_.compare(buffer_.size() - 5, 5, "\r\n.\r\n") == 0
                                     : buffer_.back() == '\n';
            if (ended) {
                buffer_.clear();
                return lines;
            }
        }
    }

    NntpOptions options_;
    std::atomic<bool> stop_{false};
    Socket server_, client_;
    std::thread thread_;
    std::string buffer_;
};

void BM_header_scan(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        const ScanResult r = header_scan(area, 1, ScanDirection::forward,
                                         [](uint16_t, const HeaderView& h, TextProbe&) { return h.from()[0] == '\1'; });
        benchmark::DoNotOptimize(r.outcome);
    }
}

void BM_group(benchmark::State& state)
{
    setup();
    Connection c;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.ask("GROUP bench", false));
}

void over(benchmark::State& state, bool afresh)
{
    setup();
    Connection c;
    c.ask("GROUP bench", false);
    c.ask("OVER 1-", true);
    for (auto _ : state) {
        if (afresh) {
            state.PauseTiming();
            overview_clear();
            state.ResumeTiming();
        }
        if (c.ask("OVER 1-", true) != area_size + 2)
            state.SkipWithError("OVER did not list every article");
    }
}

void BM_over_afresh(benchmark::State& state)
{
    over(state, true);
}

void BM_over_known(benchmark::State& state)
{
    over(state, false);
}

BENCHMARK(BM_header_scan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_group)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_over_afresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_over_known)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio("GROUP of a 65,535-message area / its header scan", "BM_group", "BM_header_scan");
    reporter.print_ratio("OVER of the whole area, overview made afresh / header scan", "BM_over_afresh",
                         "BM_header_scan");
    reporter.print_ratio("OVER of the whole area, overview known / header scan", "BM_over_known", "BM_header_scan");
    std::printf("GROUP %.1f ms, OVER afresh %.1f ms, OVER known %.1f ms (goal: well under 1000 ms)\n",
                reporter.time_of("BM_group"), reporter.time_of("BM_over_afresh"), reporter.time_of("BM_over_known"));
    benchmark::Shutdown();
    return 0;
}
