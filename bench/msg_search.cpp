// The search of the reader on the headless screen, against what it is measured by:
// - a body-text search over an area of 20,000 messages (about 40 MB of text) for a word
//   that only the last message holds, against `grep -c` (and `grep -ci`, which like the
//   search ignores case) for the same word over the same KTEXT file;
// - a header-only search (a From name nobody has) over 60,000 messages, against the
//   header scan alone with a filter that accepts nothing.
#include "base/header_scan.h"
#include "base/msg_header.h"
#include "bench/bench_temp_dir.h"
#include "bench/ratio_reporter.h"
#include "core/area_record.h"
#include "core/globals.h"
#include "reader/search.h"
#include "ui/ui_state.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr const char* needle = "xylophonic";

// An area of count messages in its own directory: texts of text_bytes each (plain, already
// normalised, so that reading them writes nothing back), the needle in the last one.
std::string make_area(const char* name, unsigned count, size_t text_bytes)
{
    const std::string dir = bench_temp_dir() + "/" + name;
    std::filesystem::create_directories(dir);
    static const char* words[] = {"the", "message", "area", "of", "echo", "mail", "from", "node", "and", "a",
                                  "reply", "to", "Sysop", "FidoNet", "origin", "line", "tear", "zone"};
    std::mt19937 rng(7);
    std::FILE* data = std::fopen((dir + "/KDATA.001").c_str(), "wb");
    std::FILE* text = std::fopen((dir + "/KTEXT.001").c_str(), "wb");
    uint32_t offset = 0;
    for (unsigned i = 1; i <= count; ++i) {
        std::string body;
        if (text_bytes > 0) {
            while (body.size() < text_bytes - 16) {
                body += words[rng() % (sizeof words / sizeof *words)];
                body += rng() % 12 == 0 ? "\r" : " ";
            }
            if (i == count)
                body += needle;
            body += "\r";
        }
        MsgHeader h;
        std::snprintf(h.from.data(), h.from.size(), "Writer %u", i % 97);
        std::snprintf(h.to.data(), h.to.size(), "All");
        std::snprintf(h.subject.data(), h.subject.size(), "Subject %u", i % 131);
        std::snprintf(h.date.data(), h.date.size(), "01 Jan 24  10:00:00");
        h.attr2 = attr2_treated;
        h.text_offset = offset;
        h.text_length = body.empty() ? 0 : static_cast<uint16_t>(body.size() + 1);
        unsigned char record[msg_header_size];
        msg_header_encode(h, record);
        std::fwrite(record, 1, sizeof record, data);
        std::fwrite(body.data(), 1, body.size(), text);
        std::fputc(0, text);
        offset += static_cast<uint32_t>(body.size() + 1);
    }
    std::fclose(data);
    std::fclose(text);
    return dir;
}

void select_area(const std::string& dir, unsigned count)
{
    static bool started = false;
    if (!started) {
        started = true;
        ui_start_headless(80, 25);
        area_placeholder.name = "BENCH";
        current_area_rec = &area_placeholder;
    }
    msg_path = dir + "/";
    current_area = 1;
    msg_count = static_cast<uint16_t>(count);
}

const std::string& body_area()
{
    static const std::string dir = make_area("body", 20000, 2000);
    return dir;
}

const std::string& header_area()
{
    static const std::string dir = make_area("headers", 60000, 0);
    return dir;
}

void BM_body_search(benchmark::State& state)
{
    select_area(body_area(), 20000);
    search_criteria = SearchCriteria();
    std::snprintf(search_criteria.body1, sizeof search_criteria.body1, "%s", needle);
    for (auto _ : state) {
        current_msg = 1;
        if (msg_search(1, false) != 20000)
            state.SkipWithError("the search did not find the last message");
    }
}

void run_grep(benchmark::State& state, const char* options)
{
    const std::string command = std::string("grep ") + options + " " + needle + " " + body_area() + "/KTEXT.001";
    for (auto _ : state) {
        std::FILE* p = popen(command.c_str(), "r");
        char line[32] = {};
        if (!p || !std::fgets(line, sizeof line, p) || std::atoi(line) != 1)
            state.SkipWithError("grep did not count one line");
        if (p)
            pclose(p);
    }
}

void BM_grep_c(benchmark::State& state)
{
    run_grep(state, "-c");
}

void BM_grep_ci(benchmark::State& state)
{
    run_grep(state, "-ci");
}

void BM_header_search(benchmark::State& state)
{
    select_area(header_area(), 60000);
    search_criteria = SearchCriteria();
    std::snprintf(search_criteria.from1, sizeof search_criteria.from1, "Nobody Here");
    for (auto _ : state) {
        current_msg = 1;
        benchmark::DoNotOptimize(msg_search(1, false));
    }
}

void BM_header_scan(benchmark::State& state)
{
    select_area(header_area(), 60000);
    for (auto _ : state) {
        const ScanResult r = header_scan(1, 2, ScanDirection::forward,
                                         [](uint16_t, const HeaderView& h, TextProbe&) { return h.from()[0] == '\1'; });
        benchmark::DoNotOptimize(r.outcome);
    }
}

BENCHMARK(BM_body_search)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_grep_c)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_grep_ci)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_header_search)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_header_scan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio("body search of 20,000 messages / grep -c of the KTEXT file", "BM_body_search", "BM_grep_c/real_time");
    reporter.print_ratio("body search of 20,000 messages / grep -ci of the KTEXT file", "BM_body_search", "BM_grep_ci/real_time");
    reporter.print_ratio("header search of 60,000 messages / header scan alone", "BM_header_search", "BM_header_scan");
    benchmark::Shutdown();
    return 0;
}
