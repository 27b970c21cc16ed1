// The maintenance workers, against what they are measured by:
// - kill junk by subject over all areas, 100,000 headers in four areas, against the header
//   scan alone over the same areas (a filter that accepts nothing); once with one header
//   in a thousand junk, once with one in a hundred (each kill is a locked read and write
//   of its own record);
// - the echo breakdown of 20,000 echomail messages (texts read for their origin lines),
//   given as the time per 1,000 messages.
#include "base/header_scan.h"
#include "base/msg_header.h"
#include "bench/ratio_reporter.h"
#include "core/globals.h"
#include "maint/breakdown.h"
#include "maint/kill_junk.h"
#include "ui/ui_state.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>


namespace {

constexpr unsigned kill_areas = 4;
constexpr unsigned kill_area_size = 25000;
constexpr unsigned breakdown_size = 20000;

std::string bench_dir()
{
    static const std::string dir = [] {
        const std::string d = std::filesystem::temp_directory_path().string() + "/penmark_bench_maint_" +
                              std::to_string(getpid());
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

std::string area_file(const char* kind, unsigned area)
{
    char name[16];
    std::snprintf(name, sizeof name, "/%s.%03x", kind, area);
    return bench_dir() + name;
}

// Header files of the kill areas, kept as pristine copies to start each run from.
void make_kill_areas()
{
    std::mt19937 rng(11);
    for (unsigned area = 1; area <= kill_areas; ++area) {
        std::FILE* data = std::fopen((area_file("KDATA", area) + ".orig").c_str(), "wb");
        for (unsigned i = 1; i <= kill_area_size; ++i) {
            MsgHeader h;
            std::snprintf(h.from.data(), h.from.size(), "Writer %u", static_cast<unsigned>(rng() % 300));
            std::snprintf(h.to.data(), h.to.size(), "All");
            const unsigned dice = static_cast<unsigned>(rng() % 1000);
            if (dice < 11)
                std::snprintf(h.subject.data(), h.subject.size(), "%s%s", rng() % 2 ? "Re: " : "",
                              dice == 0 ? "Rare junk" : "Common junk");
            else
                std::snprintf(h.subject.data(), h.subject.size(), "Subject %u", static_cast<unsigned>(rng() % 500));
            std::snprintf(h.date.data(), h.date.size(), "01 Jan 24  10:00:00");
            unsigned char record[msg_header_size];
            msg_header_encode(h, record);
            std::fwrite(record, 1, sizeof record, data);
        }
        std::fclose(data);
    }
}

// The header files brought back to their pristine records: only the records a run
// changed are written again, in place, so that the timed run reads the same clean pages
// as the scan it is compared with (rewriting whole files would leave it reading pages
// the kernel is still writing back).
std::string file_bytes(const std::string& name)
{
    std::string bytes;
    if (std::FILE* f = std::fopen(name.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        bytes.resize(static_cast<size_t>(std::max(0L, std::ftell(f))));
        std::fseek(f, 0, SEEK_SET);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
    }
    return bytes;
}

void restore_kill_areas()
{
    static std::vector<std::string> pristine(kill_areas + 1);
    for (unsigned area = 1; area <= kill_areas; ++area) {
        if (pristine[area].empty())
            pristine[area] = file_bytes(area_file("KDATA", area) + ".orig");
        const std::string& records = pristine[area];
        const std::string now = file_bytes(area_file("KDATA", area));
        std::FILE* out = std::fopen(area_file("KDATA", area).c_str(), now.size() == records.size() ? "r+b" : "wb");
        if (now.size() != records.size()) {
            std::fwrite(records.data(), 1, records.size(), out);
        } else {
            for (size_t at = 0; at < records.size(); at += msg_header_size) {
                if (records.compare(at, msg_header_size, now, at, msg_header_size) == 0)
                    continue;
                std::fseek(out, static_cast<long>(at), SEEK_SET);
                std::fwrite(records.data() + at, 1, msg_header_size, out);
            }
        }
        std::fclose(out);
    }
}

// An echo area of texts of about 1,500 bytes, each with its origin line.
void make_breakdown_area(unsigned area)
{
    static const char* words[] = {"the", "message", "area", "of", "echo", "mail", "from", "node", "and", "a",
                                  "reply", "to", "Sysop", "FidoNet", "origin", "line", "tear", "zone"};
    std::mt19937 rng(5);
    std::FILE* data = std::fopen(area_file("KDATA", area).c_str(), "wb");
    std::FILE* text = std::fopen(area_file("KTEXT", area).c_str(), "wb");
    uint32_t offset = 0;
    for (unsigned i = 1; i <= breakdown_size; ++i) {
        std::string body;
        while (body.size() < 1500) {
            body += words[rng() % (sizeof words / sizeof *words)];
            body += rng() % 12 == 0 ? "\r" : " ";
        }
        body += "\r--- Bench\r * Origin: Board " + std::to_string(i % 150) + " (2:250/" + std::to_string(i % 150) + ")\r";
        MsgHeader h;
        std::snprintf(h.from.data(), h.from.size(), "Writer %u", static_cast<unsigned>(rng() % 400));
        std::snprintf(h.to.data(), h.to.size(), "%s", rng() % 3 ? "All" : "Sysop");
        std::snprintf(h.subject.data(), h.subject.size(), "%sSubject %u", rng() % 2 ? "Re: " : "",
                      static_cast<unsigned>(rng() % 900));
        std::snprintf(h.date.data(), h.date.size(), "01 Jan 24  10:00:00");
        h.attr2 = attr2_treated;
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
    msg_path = bench_dir() + "/";
    make_kill_areas();
    restore_kill_areas();
    make_breakdown_area(kill_areas + 1);
}

void kill_junk(benchmark::State& state, const char* subject)
{
    setup();
    KillRequest r;
    r.subject = subject;
    for (unsigned a = 1; a <= kill_areas; ++a)
        r.all_areas.push_back(static_cast<uint16_t>(a));
    for (auto _ : state) {
        state.PauseTiming();
        restore_kill_areas();
        state.ResumeTiming();
        const KillResult result = kill_junk_run(r);
        if (result.killed == 0 || result.failed != 0)
            state.SkipWithError("the run killed nothing or failed");
    }
}

// One header in a thousand is "Rare junk", ten in a thousand are "Common junk".
void BM_kill_junk_1_in_1000(benchmark::State& state)
{
    kill_junk(state, "Rare junk");
}

void BM_kill_junk_1_in_100(benchmark::State& state)
{
    kill_junk(state, "Common junk");
}

void BM_header_scan_alone(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        // The same preparation as the kill's runs, so that both start with the caches alike.
        state.PauseTiming();
        restore_kill_areas();
        state.ResumeTiming();
        for (unsigned a = 1; a <= kill_areas; ++a) {
            const ScanResult r = header_scan(static_cast<uint16_t>(a), 1, ScanDirection::forward,
                                             [](uint16_t, const HeaderView& h, TextProbe&) { return h.from()[0] == '\1'; });
            benchmark::DoNotOptimize(r.outcome);
        }
    }
}

void BM_breakdown(benchmark::State& state)
{
    setup();
    BreakdownParams p;
    p.first = 1;
    p.last = breakdown_size;
    p.area = kill_areas + 1;
    p.echo = true;
    p.area_name = "BENCH";
    for (auto _ : state) {
        const BreakdownCounts c = breakdown_count(p);
        const std::string report = breakdown_report(p, c, "01 Jan 24  10:00:00");
        if (c.scanned != breakdown_size || c.origins.entries.size() != 150)
            state.SkipWithError("the breakdown missed messages");
        benchmark::DoNotOptimize(report.size());
    }
}

BENCHMARK(BM_kill_junk_1_in_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_kill_junk_1_in_100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_header_scan_alone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_breakdown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio("kill junk over 100,000 headers, 1 in 1000 junk / header scan alone (goal at most 2.0)",
                         "BM_kill_junk_1_in_1000", "BM_header_scan_alone");
    reporter.print_ratio("kill junk over 100,000 headers, 1 in 100 junk / header scan alone",
                         "BM_kill_junk_1_in_100", "BM_header_scan_alone");
    std::printf("breakdown of 20,000 echomail messages: %.2f ms per 1,000 messages\n",
                reporter.time_of("BM_breakdown") / (breakdown_size / 1000.0));
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(bench_dir(), ec);
    return 0;
}
