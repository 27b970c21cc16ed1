// The internal editor on the headless screen at 80x25 (lines of 78 cells): typing a text
// of 6,000 and of 60,000 characters at the end of the buffer, with word wrap, and then
// re-flowing the whole text as one block. The buffer is sized for the text (half as much
// again), so both runs do the same work per character. bench/editor.sh counts the
// instructions of each with callgrind (--one typing|reflow N runs just that once).
#include "ui/ui_state.h"
#include "ui/window.h"
#include "writer/editor_state.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string sample_text(size_t length)
{
    static const char* const words[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dogs", "while",
                                        "sysops", "read", "their", "netmail.", "echomail", "well-known"};
    std::string text;
    for (size_t i = 0; text.size() < length; ++i) {
        text += words[(i * 7) % 15];
        text += ' ';
    }
    text.resize(length);
    return text;
}

struct Bench {
    std::vector<char> cells;
    Window* window = nullptr;
};

Bench& bench()
{
    static Bench b;
    return b;
}

void open_editor(size_t chars)
{
    Bench& b = bench();
    if (!b.window) {
        ui_start_headless(80, 25);
        b.window = win_open(0, 5, 20, 80);
        win_show();
    }
    Editor& e = editor();
    e.w = 78;
    e.r = 18;
    e.n = static_cast<int>(chars * 3 / 2 / 78 + 20);
    b.cells.assign(e.total() + 1, ' ');
    b.cells.back() = 0;
    e.cells = b.cells.data();
    e.window = b.window;
    e.top = e.row = e.col = 0;
    e.hwm = 0;
    e.insert = true;
    e.block_first = e.block_last = 0;
    e.auto_quote = false;
}

__attribute__((noinline)) void typing_run(const std::string& text)
{
    for (char c : text)
        type_char(static_cast<unsigned char>(c));
}

__attribute__((noinline)) void reflow_run()
{
    Editor& e = editor();
    e.block_first = 1;
    e.block_last = hwm_line() + 1;
    reflow_paragraph(0, 0);
}

void BM_Typing(benchmark::State& state)
{
    const std::string text = sample_text(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        open_editor(text.size());
        typing_run(text);
        benchmark::DoNotOptimize(editor().hwm);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Typing)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

void BM_Reflow(benchmark::State& state)
{
    const std::string text = sample_text(static_cast<size_t>(state.range(0)));
    open_editor(text.size());
    typing_run(text);
    const std::vector<char> typed = bench().cells;
    for (auto _ : state) {
        std::memcpy(bench().cells.data(), typed.data(), typed.size());
        recompute_hwm();
        reflow_run();
        benchmark::DoNotOptimize(editor().hwm);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Reflow)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--one") == 0) {
        const std::string text = sample_text(std::strtoul(argv[3], nullptr, 10));
        open_editor(text.size());
        typing_run(text);
        if (std::strcmp(argv[2], "reflow") == 0)
            reflow_run();
        std::printf("%zu\n", editor().hwm);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
