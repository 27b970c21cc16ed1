// The search of the reader on the headless screen, against what it is measured by:
// - a body-text search over an area of 20,000 messages (about 40 MB of text) for a word
//   that only the last message holds, against `grep -c` (and `grep -ci`, which like the
//   search ignores case) for the same word over the same KTEXT file;
// - the same over a second, mixed area of about 40 MB: 30,000 messages, most of them
//   short, some up to 8 KB, with kludge lines (a third in the board's code page, a third
//   in another, a third without a CHRS line), quotes, capitals, digits, high bytes and
//   many words sharing letters with the one searched for;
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

#include <cctype>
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

void write_message(std::FILE* data, std::FILE* text, uint32_t& offset, unsigned i, const std::string& body)
{
    MsgHeader h;
    std::snprintf(h.from.data(), h.from.size(), "Writer %u", i % 97);
    std::snprintf(h.to.data(), h.to.size(), "All");
    std::snprintf(h.subject.data(), h.subject.size(), "Subject %u", i % 131);
    std::snprintf(h.date.data(), h.date.size(), "01 Jan 24  10:00:00");
    h.attr2 = attr2_treated;
    h.text_offset = offset;
    h.text_length = static_cast<uint16_t>(body.size() + 1);
    unsigned char record[msg_header_size];
    msg_header_encode(h, record);
    std::fwrite(record, 1, sizeof record, data);
    std::fwrite(body.data(), 1, body.size(), text);
    std::fputc(0, text);
    offset += static_cast<uint32_t>(body.size() + 1);
}

// The mixed area: about 40 MB in messages of many sizes and kinds of line (normalised, as
// the reader leaves them); the needle in the last message only.
constexpr unsigned mixed_count = 30000;

std::string make_mixed_area()
{
    const std::string dir = bench_temp_dir() + "/mixed";
    std::filesystem::create_directories(dir);
    static const char* words[] = {
        "The", "message", "AREA", "of", "Echo", "mail", "from", "NODE", "and", "a", "Reply", "to", "SYSOP",
        "FidoNet", "origin", "xylem", "phonics", "cyclone", "hollow", "chip", "lynx", "yolk", "ionic", "clip",
        "polish", "phone", "xylograph", "Colonic", "photo", "OPHION", "icon", "nylon", "lion", "holy", "yl",
        "xy", "1200", "14400", "2:250/101", "v.32bis", "BBS", "(c)", "don't", "it's", "C:\\DOS", "e-mail"};
    const std::string graphics = "\xb0\xb1\xb2\xdb\xc4\xcd\xba\xc9\xbb\xc8\xbc\x81\x84\x94\xe1";
    std::mt19937 rng(13);
    std::FILE* data = std::fopen((dir + "/KDATA.001").c_str(), "wb");
    std::FILE* text = std::fopen((dir + "/KTEXT.001").c_str(), "wb");
    uint32_t offset = 0;
    for (unsigned i = 1; i <= mixed_count; ++i) {
        const unsigned dice = static_cast<unsigned>(rng() % 100);
        const size_t size = dice < 60 ? 250 + rng() % 600 : dice < 90 ? 850 + rng() % 1500 : 2400 + rng() % 6000;
        std::string body = "\x01MSGID: 2:250/" + std::to_string(i % 300) + " " + std::to_string(0x1000000 + i) + "\r";
        if (i % 3 == 0)
            body += "\x01REPLY: 2:250/7 " + std::to_string(0x2000000 + i) + "\r";
        // A third declare the board's code page, a third another one, a third nothing.
        body += "\x01PID: Writer 1.0\r";
        if (i % 3 == 1)
            body += "\x01" "CHRS: IBMPC 2\r";
        else if (i % 3 == 2)
            body += "\x01" "CHRS: CP866 2\r";
        while (body.size() < size) {
            const unsigned kind = static_cast<unsigned>(rng() % 10);
            std::string line = kind < 3 ? " JD> " : kind == 3 ? "  " : "";
            const size_t length = kind == 4 ? 200 + rng() % 300 : 20 + rng() % 60;  // a few long lines
            while (line.size() < length) {
                if (kind == 5 && rng() % 3 == 0)
                    line += graphics.substr(rng() % graphics.size(), 1 + rng() % 4);
                std::string word = words[rng() % (sizeof words / sizeof *words)];
                if (kind == 6)
                    for (char& c : word)
                        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                line += word;
                line += rng() % 9 == 0 ? ", " : rng() % 11 == 0 ? ". " : " ";
            }
            body += line + "\r";
        }
        if (i == mixed_count)
            body += "Found: " + std::string(needle) + "\r";
        body += "--- Writer 1.0\r * Origin: Board " + std::to_string(i % 150) + " (2:250/" + std::to_string(i % 150) + ")\r";
        write_message(data, text, offset, i, body);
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

const std::string& mixed_area()
{
    static const std::string dir = make_mixed_area();
    return dir;
}

void BM_body_search_mixed(benchmark::State& state)
{
    select_area(mixed_area(), mixed_count);
    search_criteria = SearchCriteria();
    std::snprintf(search_criteria.body1, sizeof search_criteria.body1, "%s", needle);
    for (auto _ : state) {
        current_msg = 1;
        if (msg_search(1, false) != mixed_count)
            state.SkipWithError("the search did not find the last message");
    }
}

void run_grep(benchmark::State& state, const char* options, const std::string& dir)
{
    const std::string command = std::string("grep ") + options + " " + needle + " " + dir + "/KTEXT.001";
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
    run_grep(state, "-c", body_area());
}

void BM_grep_ci(benchmark::State& state)
{
    run_grep(state, "-ci", body_area());
}

void BM_grep_c_mixed(benchmark::State& state)
{
    run_grep(state, "-c", mixed_area());
}

void BM_grep_ci_mixed(benchmark::State& state)
{
    run_grep(state, "-ci", mixed_area());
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
BENCHMARK(BM_body_search_mixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_grep_c_mixed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_grep_ci_mixed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_header_search)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_header_scan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio("body search of 20,000 messages / grep -c of the KTEXT file", "BM_body_search", "BM_grep_c/real_time");
    reporter.print_ratio("body search of 20,000 messages / grep -ci of the KTEXT file (goal at most 1.2)", "BM_body_search",
                         "BM_grep_ci/real_time");
    reporter.print_ratio("body search of the mixed area / grep -c of its KTEXT file", "BM_body_search_mixed",
                         "BM_grep_c_mixed/real_time");
    reporter.print_ratio("body search of the mixed area / grep -ci of its KTEXT file (goal at most 1.2)",
                         "BM_body_search_mixed", "BM_grep_ci_mixed/real_time");
    reporter.print_ratio("header search of 60,000 messages / header scan alone", "BM_header_search", "BM_header_scan");
    benchmark::Shutdown();
    return 0;
}
