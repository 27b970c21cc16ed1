// Presenting a full 132 by 60 screen change on the terminal backend, against writing the
// same rendered bytes with one write call. Prints the bytes sent per present, per cell,
// and the time ratio present / one write, for attributes changing per row and per cell.
#include "platform/screen.h"
#include "platform/terminal.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_present_full_132x60(benchmark::State& state)
{
    char out_name[] = "/tmp/pm_bench_outXXXXXX";
    char copy_name[] = "/tmp/pm_bench_copyXXXXXX";
    const int out = mkstemp(out_name);
    const int copy = mkstemp(copy_name);
    int input[2];
    if (out < 0 || copy < 0 || pipe(input) != 0) {
        state.SkipWithError("no temporary files");
        return;
    }
    TerminalOptions o;
    o.in_fd = input[0];
    o.out_fd = out;
    o.term = "xterm-256color";
    o.capture_stdio = false;
    o.presenter = false;
    o.handle_signals = false;
    o.cols = 132;
    o.rows = 60;
    if (!screen_start_terminal(o)) {
        state.SkipWithError("terminal backend did not start");
        return;
    }
    screen_set_cursor_visible(false);
    // Argument 1: the attribute changes from cell to cell (the worst case); 0: each row
    // keeps one attribute, as windows and text do.
    const bool mixed = state.range(0) != 0;
    double present_time = 0, write_time = 0, bytes = 0;
    int round = 0;
    std::vector<char> rendered;
    for (auto _ : state) {
        // Every cell changes: a different character and attribute each round.
        ++round;
        for (int r = 0; r < 60; ++r)
            for (int c = 0; c < 132; ++c)
                screen_put(c, r, Cell{static_cast<uint8_t>(0xB0 + (round + c + r) % 3),
                                      static_cast<uint8_t>(((mixed ? c : r) + round) % 2 ? 0x1F : 0x4E)});
        ftruncate(out, 0);
        lseek(out, 0, SEEK_SET);
        auto start = std::chrono::steady_clock::now();
        screen_present();
        const double t = seconds_since(start);
        present_time += t;
        state.SetIterationTime(t);

        struct stat st {};
        fstat(out, &st);
        rendered.resize(static_cast<size_t>(st.st_size));
        pread(out, rendered.data(), rendered.size(), 0);
        bytes += static_cast<double>(rendered.size());
        ftruncate(copy, 0);
        lseek(copy, 0, SEEK_SET);
        start = std::chrono::steady_clock::now();
        ssize_t written = write(copy, rendered.data(), rendered.size());
        benchmark::DoNotOptimize(written);
        write_time += seconds_since(start);
    }
    screen_stop();
    close(out);
    close(copy);
    close(input[0]);
    close(input[1]);
    unlink(out_name);
    unlink(copy_name);
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes_per_present"] = bytes / n;
    state.counters["bytes_per_cell"] = bytes / n / (132 * 60);
    state.counters["one_write_us"] = write_time / n * 1e6;
    state.counters["ratio_present_vs_one_write"] = write_time > 0 ? present_time / write_time : 0;
    std::printf("%s: ratio present / one write of the same %.0f bytes: %.1f\n",
                mixed ? "attribute per cell" : "attribute per row", bytes / n,
                write_time > 0 ? present_time / write_time : 0.0);
}

BENCHMARK(BM_present_full_132x60)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
