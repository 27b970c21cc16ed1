// Paging through a 65,000-byte message (988 screen lines, 52 pages of 19 lines at 80x25)
// on the headless screen: the time of a PgDn at the first and at the last page, and of a
// PgUp at the last and at the second page. The line table makes a page cost the same
// wherever it is; bench/reader_paging.sh counts the instructions of one such key with
// callgrind (--one KEY runs just that key once, after positioning without collection).
#include "core/area_record.h"
#include "core/config.h"
#include "core/globals.h"
#include "reader/msg_view.h"
#include "ui/key_codes.h"
#include "ui/ui_state.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// 780 lines of 65 characters and 208 of 64, each with its CR: 65,000 bytes.
std::string long_message()
{
    const std::string words = "the quick brown fox jumps over the lazy dog while sysops read mail ";
    std::string text;
    for (int i = 0; i < 988; ++i) {
        const size_t length = i < 780 ? 65 : 64;
        std::string line;
        while (line.size() < length)
            line += words.substr((i * 7 + line.size()) % 40, 9);
        line.resize(length);
        text += line + "\r";
    }
    return text;
}

void setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ui_start_headless(80, 25);
    area_placeholder.name = "BENCH";
    current_area_rec = &area_placeholder;
}

// The view at the top of the message, its page shown.
void open_view(MsgView& view)
{
    setup();
    view.text = long_message();
    view_from_top(view);
}

// Moves the view so that the page starting at line first is on the screen.
void show_page_at(MsgView& view, uint32_t first)
{
    view.line_index = first;
    view.cursor = view_table_get(view, first);
    view_redraw(view);
}

constexpr uint32_t page = 19;
constexpr uint32_t last_page_start = 988 - page;

void BM_pgdn_first_page(benchmark::State& state)
{
    MsgView view;
    open_view(view);
    for (auto _ : state) {
        show_page_at(view, 0);
        benchmark::DoNotOptimize(view_page_key(view, key_pgdn));
    }
}
BENCHMARK(BM_pgdn_first_page);

void BM_pgdn_last_page(benchmark::State& state)
{
    MsgView view;
    open_view(view);
    view_page_key(view, key_end);
    for (auto _ : state) {
        show_page_at(view, last_page_start - page);
        benchmark::DoNotOptimize(view_page_key(view, key_pgdn));
    }
}
BENCHMARK(BM_pgdn_last_page);

void BM_pgup_second_page(benchmark::State& state)
{
    MsgView view;
    open_view(view);
    for (auto _ : state) {
        show_page_at(view, page);
        benchmark::DoNotOptimize(view_page_key(view, key_pgup));
    }
}
BENCHMARK(BM_pgup_second_page);

void BM_pgup_last_page(benchmark::State& state)
{
    MsgView view;
    open_view(view);
    view_page_key(view, key_end);
    for (auto _ : state) {
        show_page_at(view, last_page_start);
        benchmark::DoNotOptimize(view_page_key(view, key_pgup));
    }
}
BENCHMARK(BM_pgup_last_page);

// One key at a chosen page for callgrind, which collects view_page_key only: the view
// goes to the end (so that the line table knows every line) without it.
int run_one(const char* which)
{
    MsgView view;
    open_view(view);
    view.to_end = true;
    view.rows_used = 0;
    view_page(view);
    if (std::strcmp(which, "pgdn-first") == 0) {
        show_page_at(view, 0);
        view_page_key(view, key_pgdn);
    } else if (std::strcmp(which, "pgdn-last") == 0) {
        show_page_at(view, last_page_start - page);
        view_page_key(view, key_pgdn);
    } else if (std::strcmp(which, "pgup-second") == 0) {
        show_page_at(view, page);
        view_page_key(view, key_pgup);
    } else if (std::strcmp(which, "pgup-last") == 0) {
        show_page_at(view, last_page_start);
        view_page_key(view, key_pgup);
    } else {
        std::fprintf(stderr, "unknown page key run %s\n", which);
        return 2;
    }
    std::printf("shown from line %u\n", view.line_index);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--one") == 0)
        return run_one(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
