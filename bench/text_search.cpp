// text_search against memmem over a 64 KB text: exact case against memmem on the same
// input, without regard to case against a lower-cased copy of the text plus memmem.
#include "bench/ratio_reporter.h"
#include "core/text_search.h"

#include <cctype>
#include <cstring>
#include <random>
#include <string>

namespace {

// Built on the first call and shared by the four benchmarks; the fixed seed gives each of them,
// and each run, the same bytes to search.
const std::string& text_64k()
{
    static const std::string text = [] {
        static const char* words[] = {"the", "message", "area", "of", "echo", "mail", "from", "node", "and",
                                      "a", "reply", "to", "Sysop", "FidoNet", "origin", "line", "tear", "zone"};
        std::mt19937 rng(42);
        std::string t;
        // The loop ends with at most 65,479 bytes: 65,471 plus a seven-letter word and its
        // separator. That is below 65,504, so the resize that follows only pads and cuts no word.
        while (t.size() < 65536 - 64) {
            t += words[rng() % (sizeof words / sizeof *words)];
            t += rng() % 12 == 0 ? "\r" : " ";
        }
        t.resize(65536 - 32, ' ');
        // These 27 bytes start at offset 65,504, so "Needle in" matches at 65,505 and a search has
        // to pass nearly the whole text first. Five spaces then fill it to 65,536.
        t += " Needle in the haystack END";
        t.resize(65536, ' ');
        return t;
    }();
    return text;
}

// The same phrase twice: exact as the text spells it, any_case in a spelling that matches only
// when case is ignored.
struct Pattern {
    const char* exact;
    const char* any_case;
};
// The index is the benchmark argument and the number in the benchmark's name, so the order must
// agree with names in main. Neither "absent" nor "word" is in the word list, so the third entry
// measures a full scan without a match.
const Pattern patterns[] = {{"Needle in", "nEEDLE IN"}, {"haystack END", "HAYSTACK end"}, {"absent word", "ABSENT WORD"}};

void BM_text_search_exact(benchmark::State& state)
{
    const std::string& text = text_64k();
    const char* pattern = patterns[state.range(0)].exact;
    for (auto _ : state)
        benchmark::DoNotOptimize(text_search(false, text, pattern));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_memmem_exact(benchmark::State& state)
{
    const std::string& text = text_64k();
    const char* pattern = patterns[state.range(0)].exact;
    for (auto _ : state)
        benchmark::DoNotOptimize(memmem(text.data(), text.size(), pattern, std::strlen(pattern)));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_text_search_any_case(benchmark::State& state)
{
    const std::string& text = text_64k();
    const char* pattern = patterns[state.range(0)].any_case;
    for (auto _ : state)
        benchmark::DoNotOptimize(text_search(true, text, pattern));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The pattern is lowered once, outside the timing; copying and lowering the text is timed, being
// part of what this method costs per search.
void BM_lower_copy_memmem(benchmark::State& state)
{
    const std::string& text = text_64k();
    std::string pattern = patterns[state.range(0)].any_case;
    for (char& c : pattern)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Kept outside the loop so that later rounds reuse its buffer and do not time an allocation.
    std::string copy;
    for (auto _ : state) {
        copy = text;
        for (char& c : copy)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        benchmark::DoNotOptimize(memmem(copy.data(), copy.size(), pattern.data(), pattern.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_text_search_exact)->DenseRange(0, 2);
BENCHMARK(BM_memmem_exact)->DenseRange(0, 2);
BENCHMARK(BM_text_search_any_case)->DenseRange(0, 2);
BENCHMARK(BM_lower_copy_memmem)->DenseRange(0, 2);

}  // namespace

// Needs its own main because the ratios can be printed only after the run, from the times the
// reporter kept. A benchmark left out by a filter has time 0, and its ratio prints as 0.00.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* names[] = {"\"Needle in\"", "\"haystack END\"", "absent"};
    for (int i = 0; i < 3; ++i) {
        std::string n = "/";
        n += std::to_string(i);
        reporter.print_ratio((std::string("text_search / memmem, case flag clear, ") + names[i]).c_str(),
                             "BM_text_search_exact" + n, "BM_memmem_exact" + n);
        reporter.print_ratio((std::string("text_search / lower-cased copy + memmem, case flag set, ") + names[i]).c_str(),
                             "BM_text_search_any_case" + n, "BM_lower_copy_memmem" + n);
    }
    benchmark::Shutdown();
    return 0;
}
