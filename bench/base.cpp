// The message base: the header scan against a plain sequential read of the same header
// file in 64 KiB blocks (and in the 24-record blocks of old), and appends under the full shared-access protocol (open, lock, write, unlock,
// close) by 1 and 4 writers against the same appends to files held open without locks.
#include "base/base_append_message.h"
#include "base/header_scan.h"
#include "base/kdata_file_name.h"
#include "core/globals.h"
#include "platform/file.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Scans and appends use separate areas, so that the appends cannot lengthen the header file that
// the scans read.
constexpr uint16_t scan_area = 1;
constexpr uint16_t append_area = 2;
constexpr unsigned scan_messages = 60000;

// Builds a header that depends on n alone: there are 97 different senders, and text offsets rise
// by 10, so message 3 claims bytes 30 to 39.
MsgHeader sample_header(unsigned n)
{
    MsgHeader h;
    std::snprintf(h.from.data(), h.from.size(), "Sender %u", n % 97);
    std::snprintf(h.to.data(), h.to.size(), "All");
    std::snprintf(h.subject.data(), h.subject.size(), "Subject number %u", n);
    std::snprintf(h.date.data(), h.date.size(), "05 Mar 24  12:34:56");
    h.text_offset = n * 10;
    h.text_length = 10;
    return h;
}

// Encodes all headers into one buffer, 60,000 records of 190 bytes or 11,400,000 bytes, and writes
// it at once. msg_path must be set before this runs.
void make_scan_area()
{
    std::string bytes(static_cast<size_t>(scan_messages) * msg_header_size, '\0');
    for (unsigned n = 0; n < scan_messages; ++n)
        msg_header_encode(sample_header(n), reinterpret_cast<unsigned char*>(bytes.data()) + n * msg_header_size);
    File f;
    f.open(kdata_file_name(scan_area), FileAccess::read_write, FileShare::deny_none, file_create | file_truncate);
    f.write(bytes.data(), bytes.size());
    f.close();
    // The text file stays empty although the headers name texts in it; the scan's callback looks
    // at the subject only and does not use its probe.
    f.open(ktext_file_name(scan_area), FileAccess::read_write, FileShare::deny_none, file_create | file_truncate);
}

void BM_HeaderScan(benchmark::State& state)
{
    for (auto _ : state) {
        // Each sample subject starts with "Subject number", so the test for '#' is false for every
        // header and no match can cut the scan short. The item count below relies on that.
        const ScanResult r = header_scan(scan_area, 1, ScanDirection::forward,
                                         [](uint16_t, const HeaderView& h, TextProbe&) { return h.subject()[0] == '#'; });
        benchmark::DoNotOptimize(r.outcome);
    }
    state.SetItemsProcessed(state.iterations() * scan_messages);
}

void BM_PlainRead(benchmark::State& state)
{
    std::vector<char> block(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        File f;
        // The file is opened again in each iteration, so the time of the open is part of the
        // baseline.
        f.open(kdata_file_name(scan_area), FileAccess::read, FileShare::deny_none);
        int64_t total = 0;
        // Ends on 0 at the end of the file and also on a negative result.
        for (int64_t n; (n = f.read(block.data(), block.size())) > 0;)
            total += n;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * scan_messages);
}

const std::string append_text = std::string(800, 'x') + "\r";

void BM_AppendProtocol(benchmark::State& state)
{
    AppendRules rules;
    // A writer that finds the lock taken keeps trying, so with four threads on one area the
    // contention shows up as time.
    rules.lock = {retry_forever, 1};
    for (auto _ : state) {
        // Built anew for each append, so that nothing the call stores in the header carries over
        // to the next one.
        MsgHeader h[1] = {sample_header(1)};
        benchmark::DoNotOptimize(base_append_message(append_area, append_text, h, rules).failure);
    }
    state.SetItemsProcessed(state.iterations());
}

// The baseline without locks: both files stay open over the whole run. They are created if needed
// but not truncated, so the appends go on after whatever the protocol runs left in the area.
void BM_AppendOpenFile(benchmark::State& state)
{
    File kdata, ktext;
    kdata.open(kdata_file_name(append_area), FileAccess::read_write, FileShare::deny_none, file_create);
    ktext.open(ktext_file_name(append_area), FileAccess::read_write, FileShare::deny_none, file_create);
    unsigned char record[msg_header_size];
    for (auto _ : state) {
        MsgHeader h = sample_header(1);
        // The end of the text file has to be taken before the text is written, since that is where
        // the text will start.
        h.text_offset = static_cast<uint32_t>(ktext.seek(0, SEEK_END));
        // The extra byte is the string's NUL: 802 bytes are written for 801 characters.
        ktext.write(append_text.c_str(), append_text.size() + 1);
        h.text_length = static_cast<uint16_t>(append_text.size() + 2);
        msg_header_encode(h, record);
        kdata.seek(0, SEEK_END);
        kdata.write(record, sizeof record);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_HeaderScan)->Unit(benchmark::kMillisecond);
// The argument becomes part of the run's name: 24 * 190 gives BM_PlainRead/4560, which main looks
// up. A change of the block or record size must be carried over there.
BENCHMARK(BM_PlainRead)->Arg(24 * msg_header_size)->Arg(64 * 1024)->Unit(benchmark::kMillisecond);
// Real time counts the waiting for locks, which processor time would miss. It also adds
// "/real_time" to the names used in main.
BENCHMARK(BM_AppendProtocol)->Threads(1)->UseRealTime();
BENCHMARK(BM_AppendProtocol)->Threads(4)->UseRealTime();
BENCHMARK(BM_AppendOpenFile)->UseRealTime();

// Keeps each run's real time per iteration and its rate, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            time[r.benchmark_name()] = r.GetAdjustedRealTime();
            // Looked up with find, because only runs that set their processed items have this
            // counter.
            auto it = r.counters.find("items_per_second");
            if (it != r.counters.end())
                rate[r.benchmark_name()] = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> time, rate;
};

}  // namespace

int main(int argc, char** argv)
{
    char tmpl[] = "/tmp/pmbench.XXXXXX";
    if (!mkdtemp(tmpl))
        return 1;
    // Set before the scan area is made, so that its files land in the new directory.
    msg_path = std::string(tmpl) + "/";
    make_scan_area();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::filesystem::remove_all(tmpl);

    // Gives 0 for a run that did not take place, for instance one excluded by a filter on the
    // command line; the checks before the printing then leave its line out.
    auto get = [](const std::map<std::string, double>& m, const char* name) {
        auto it = m.find(name);
        return it == m.end() ? 0.0 : it->second;
    };
    const double scan = get(reporter.time, "BM_HeaderScan");
    const double plain = get(reporter.time, "BM_PlainRead/65536");
    const double plain_small = get(reporter.time, "BM_PlainRead/4560");
    const double one = get(reporter.rate, "BM_AppendProtocol/real_time/threads:1");
    const double four = get(reporter.rate, "BM_AppendProtocol/real_time/threads:4");
    const double open = get(reporter.rate, "BM_AppendOpenFile/real_time");
    if (plain > 0)
        std::printf("header scan of %u messages / plain read of the file in 64 KiB blocks: ratio %.2f "
                    "(target <= 1.5)\n",
                    scan_messages, scan / plain);
    if (plain_small > 0)
        std::printf("header scan of %u messages / plain read of the file in 24-record blocks: ratio %.2f\n",
                    scan_messages, scan / plain_small);
    if (open > 0)
        std::printf("appends per second: protocol 1 writer %.0f, 4 writers %.0f, one open file %.0f; "
                    "open file / protocol: ratio %.1f (1 writer), %.1f (4 writers)\n",
                    one, four, open, open / one, four > 0 ? open / four : 0.0);
    return 0;
}
