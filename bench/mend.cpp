// The base mender's purge of an area of 65,535 messages, half of them deleted, against a
// plain copy of its two files (what any rebuild must at least do: read them and write them).
#include "base/msg_header.h"
#include "bench/bench_temp_dir.h"
#include "bench/ratio_reporter.h"
#include "mend/mend.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr unsigned area_size = 65535;

const std::string& dir()
{
    // The slash is part of the value, since callers append file names to it directly.
    static const std::string d = bench_temp_dir() + "/";
    return d;
}

std::string slurp(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void spill(const std::string& name, const std::string& bytes)
{
    // The stream is a temporary that dies at the end of this statement, so the file is flushed and
    // closed before the caller copies or mends it.
    std::ofstream(name, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The area's files as made once, written anew before each purge.
const std::pair<std::string, std::string>& pristine()
{
    static const std::pair<std::string, std::string> files = [] {
        // The fixed seed gives the same area in every run, which keeps timings comparable; adding
        // or moving a draw changes all the data after it.
        std::mt19937 rng(39);
        std::string kdata, ktext;
        for (unsigned i = 1; i <= area_size; ++i) {
            MsgHeader h;
            std::snprintf(h.from.data(), h.from.size(), "Writer %u", static_cast<unsigned>(rng() % 300));
            std::snprintf(h.subject.data(), h.subject.size(), "Subject %u", i);
            const std::string text = "Line of a message.\r" + std::string(200 + rng() % 1200, 'x') + "\r";
            h.text_offset = static_cast<uint32_t>(ktext.size());
            h.text_length = static_cast<uint16_t>(text.size() + 2);
            if (rng() % 2)
                h.attr2 = attr2_deleted;
            ktext += text + '\0';
            unsigned char record[msg_header_size];
            msg_header_encode(h, record);
            kdata.append(reinterpret_cast<const char*>(record), sizeof record);
        }
        return std::make_pair(kdata, ktext);
    }();
    return files;
}

void BM_PlainCopy(benchmark::State& state)
{
    spill(dir() + "KDATA.001", pristine().first);
    spill(dir() + "KTEXT.001", pristine().second);
    for (auto _ : state) {
        // The copies of the previous iteration are still there, so without overwrite_existing the
        // second iteration would throw.
        for (const char* name : {"KDATA.001", "KTEXT.001"})
            std::filesystem::copy_file(dir() + name, dir() + name + std::string(".copy"),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

void BM_Purge(benchmark::State& state)
{
    MendOptions options;
    options.purge = true;
    for (auto _ : state) {
        state.PauseTiming();
        spill(dir() + "KDATA.001", pristine().first);
        spill(dir() + "KTEXT.001", pristine().second);
        state.ResumeTiming();
        // The time counts only if the purge finished and removed something: with about half the
        // messages marked deleted, r.after must come out below 65,535.
        const AreaMend r = mend_area(dir(), 1, options);
        if (r.status != MendStatus::done || r.after >= area_size)
            state.SkipWithError("purge failed");
    }
}
BENCHMARK(BM_Purge)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a command line filter has time 0, and the ratio then prints as 0.00.
    reporter.print_ratio("purge of 65,535 messages, half deleted / plain copy of its two files (goal at most 3)",
                         "BM_Purge", "BM_PlainCopy");
    return 0;
}
