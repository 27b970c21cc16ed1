// The reply tree of the message list over an area of 65,535 messages (links from KDATA,
// MSGID and REPLY from one pass over KTEXT, the tree and its lines), against the header scan
// of the same area alone.
#include "base/header_scan.h"
#include "base/kdata_file_name.h"
#include "bench/bench_temp_dir.h"
#include "bench/ratio_reporter.h"
#include "core/globals.h"
#include "platform/file.h"
#include "reader/reply_tree.h"

#include <cstdio>
#include <random>
#include <string>

namespace {

// The area is generated once, before the benchmarks start, and both then read it as area 1 without
// changing it between iterations. One benchmark only passes over the headers; the other loads the
// links, builds the tree and lays out its lines, all inside the timed loop. The reporter keeps
// both times, and main prints their ratio and the tree's own time.
constexpr unsigned area_size = 65535;

void make_area()
{
    msg_path = bench_temp_dir() + "/";
    std::mt19937 rng(37);
    std::string kdata, ktext;
    for (unsigned i = 1; i <= area_size; ++i) {
        MsgHeader h;
        std::snprintf(h.from.data(), h.from.size(), "Writer %u", static_cast<unsigned>(rng() % 300));
        std::snprintf(h.subject.data(), h.subject.size(), "Subject %u", i);
        char kludges[96];
        // Two in three answer one of the last hundred messages, by their kludges only.
        const unsigned answered = i > 1 && rng() % 3 ? i - 1 - rng() % std::min(i - 1, 100u) : 0;
        // The answered number is always lower than i, so replies cannot form a cycle: message 2
        // can only answer 1, and message 500 answers one of 400 to 499. Zero means no reply, as
        // for message 1. Both kludges print the message number as eight hex digits, so a REPLY to
        // message 255 ends in 000000ff, just like that message's MSGID.
        if (answered)
            std::snprintf(kludges, sizeof kludges, "\x01MSGID: 2:250/1 %08x\r\x01REPLY: 2:250/1 %08x\r", i, answered);
        else
            std::snprintf(kludges, sizeof kludges, "\x01MSGID: 2:250/1 %08x\r", i);
        const std::string text = std::string(kludges) + "Hello.\r" + std::string(200 + rng() % 800, 'x') + "\r";
        // The offset is taken before the text is appended, so it points at the first byte of this
        // message.
        h.text_offset = static_cast<uint32_t>(ktext.size());
        h.text_length = static_cast<uint16_t>(text.size() + 2);
        ktext += text + '\0';
        unsigned char record[msg_header_size];
        msg_header_encode(h, record);
        kdata.append(reinterpret_cast<const char*>(record), sizeof record);
    }
    // The pairs hold pointers because an initializer list would otherwise copy both strings, tens
    // of megabytes in the case of the texts.
    for (const auto& [name, bytes] : {std::pair{kdata_file_name(1), &kdata}, std::pair{ktext_file_name(1), &ktext}}) {
        File f;
        f.open(name, FileAccess::read_write, FileShare::deny_none, file_create | file_truncate);
        f.write(bytes->data(), bytes->size());
    }
}

void BM_HeaderScan(benchmark::State& state)
{
    for (auto _ : state) {
        // Every subject begins with "Subject", so the filter never matches and the scan has to
        // pass over the whole area.
        const ScanResult r = header_scan(1, 1, ScanDirection::forward,
                                         [](uint16_t, const HeaderView& h, TextProbe&) { return h.subject()[0] == '#'; });
        benchmark::DoNotOptimize(r.outcome);
    }
}
BENCHMARK(BM_HeaderScan)->Unit(benchmark::kMillisecond);

void BM_ReplyTree(benchmark::State& state)
{
    for (auto _ : state) {
        const ReplyTree tree = reply_tree_build(reply_links_load(1));
        const auto lines = reply_tree_lines(tree, {});
        // Each message must get exactly one line, whether it starts a thread or answers another; a
        // shorter list would make the time meaningless.
        if (lines.size() != area_size)
            state.SkipWithError("not every message in the tree");
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_ReplyTree)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    make_area();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio("reply tree of 65,535 messages / header scan of the area", "BM_ReplyTree", "BM_HeaderScan");
    // The figure is in milliseconds only because the benchmark is registered with that unit;
    // time_of does no conversion.
    std::printf("reply tree of 65,535 messages: %.1f ms\n", reporter.time_of("BM_ReplyTree"));
    return 0;
}
