// LZHUF: our unpacking against liblhasa's -lh1- decoder on the same bit streams, and the
// throughput of packing. Prints the unpack ratios (ours / lhasa) after the table.
// `bench_lzhuf --pack-once` packs the 60 KB vector once and exits, for an instruction
// count under callgrind (bench/lzhuf.sh).
#include "base/lzhuf_coder.h"
#include "base/pack_text.h"
#include "base/unpack_text.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

extern "C" {
#include <lhasa.h>
}

namespace {

std::string read_vector(const std::string& name)
{
    std::ifstream in(std::string(PM_BENCH_VECTORS) + "/lzhuf/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One test text in the forms the benchmarks need: unpack_ours takes packed with its header,
// unpack_lhasa takes the bare stream, and plain is what their results are checked against.
struct Vector {
    std::string plain;
    std::string packed;
    std::string stream;  // the bit stream after the three header lines
};

// Reads the files on the first request for a name and keeps them, so the timed loops do no disk
// reads. The reference stays valid, because a std::map doesn't move its entries when others are
// added.
const Vector& vector_of(const std::string& name)
{
    static std::map<std::string, Vector> vectors;
    auto found = vectors.find(name);
    if (found != vectors.end())
        return found->second;
    Vector v{read_vector(name + ".txt"), read_vector(name + ".packed"), {}};
    size_t at = 0;
    // Each step moves just past the next carriage return, so the packed file must hold at least
    // three. With header lines of two characters each, the position goes 3, 6, 9.
    for (int line = 0; line < 3; ++line)
        at = v.packed.find('\r', at) + 1;
    v.stream = v.packed.substr(at);
    return vectors.emplace(name, std::move(v)).first->second;
}

struct StreamSource {
    const std::string* data;
    size_t pos;
};

// The lhasa decoder calls this for input. Near the end it gives less than asked for, then 0: with
// 10 bytes, pos 8 and len 4, it copies 2, and the next call returns 0.
size_t read_stream(void* buf, size_t len, void* user)
{
    auto* source = static_cast<StreamSource*>(user);
    size_t n = std::min(len, source->data->size() - source->pos);
    std::memcpy(buf, source->data->data() + source->pos, n);
    source->pos += n;
    return n;
}

// The whole unpack as the base runs it: header, buffer, decoding, the text handed back.
void unpack_ours(benchmark::State& state, const char* name)
{
    const Vector& v = vector_of(name);
    for (auto _ : state) {
        // unpack_text works in place, so each pass needs a fresh packed copy, and making it is
        // timed too.
        std::string text = v.packed;
        if (!unpack_text(text) || text.size() != v.plain.size())
            state.SkipWithError("unpack failed");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * v.plain.size()));
}

// liblhasa's -lh1- decoder: a new decoder per stream, reading the whole text.
void unpack_lhasa(benchmark::State& state, const char* name)
{
    const Vector& v = vector_of(name);
    std::vector<uint8_t> out(v.plain.size());
    LHADecoderType* type = lha_decoder_for_name(const_cast<char*>("-lh1-"));
    for (auto _ : state) {
        StreamSource source{&v.stream, 0};
        LHADecoder* decoder = lha_decoder_new(type, read_stream, &source, v.plain.size());
        size_t got = 0;
        // One read may return only part of the text, so the loop goes on until the buffer is full.
        // A read of 0 bytes ends it early, and the size check below reports that.
        while (got < out.size()) {
            size_t n = lha_decoder_read(decoder, out.data() + got, out.size() - got);
            if (n == 0)
                break;
            got += n;
        }
        lha_decoder_free(decoder);
        if (got != out.size() || std::memcmp(out.data(), v.plain.data(), got) != 0)
            state.SkipWithError("lhasa decode failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * v.plain.size()));
}

void pack_ours(benchmark::State& state, const char* name)
{
    const Vector& v = vector_of(name);
    for (auto _ : state) {
        std::string text = v.plain;
        // The result must equal the stored packed file byte for byte, so a packer change that
        // alters the stream fails here even if the text still unpacks.
        if (!pack_text(text) || text != v.packed)
            state.SkipWithError("pack failed");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * v.plain.size()));
}

BENCHMARK_CAPTURE(unpack_ours, long60000, "long60000");
BENCHMARK_CAPTURE(unpack_lhasa, long60000, "long60000");
BENCHMARK_CAPTURE(unpack_ours, noise30000, "noise30000");
BENCHMARK_CAPTURE(unpack_lhasa, noise30000, "noise30000");
BENCHMARK_CAPTURE(pack_ours, long60000, "long60000");

// Keeps the time per iteration of every run for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Skips aggregate rows and runs without iterations, which would divide by zero. A run of 2
        // seconds over 400 iterations is kept as 0.005.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv)
{
    // Handled before the benchmark library starts, which keeps the library's work out of the
    // instruction count.
    if (argc > 1 && std::strcmp(argv[1], "--pack-once") == 0) {
        std::string text = vector_of("long60000").plain;
        return pack_text(text) && text == vector_of("long60000").packed ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"long60000", "noise30000"}) {
        // A benchmark filtered out on the command line has no entry, so the map gives 0 and the
        // ratio is left out.
        double ours = reporter.seconds["unpack_ours/" + std::string(name)];
        double lhasa = reporter.seconds["unpack_lhasa/" + std::string(name)];
        if (ours > 0 && lhasa > 0)
            std::printf("ratio unpack %s: ours / lhasa = %.3f\n", name, ours / lhasa);
    }
    double pack = reporter.seconds["pack_ours/long60000"];
    // Works from 60000 bytes of plain text: 0.006 seconds a pass prints as 10.0 MB/s.
    if (pack > 0)
        std::printf("pack long60000: %.1f MB/s\n", 60000.0 / pack / 1e6);
    benchmark::Shutdown();
    return 0;
}
