// The user-list index: building it against reading the list sequentially, and the bytes a
// lookup reads once the index exists, against the size of the list.
#include "bench/bench_temp_dir.h"
#include "nodelist/fido_user.h"
#include "nodelist/userindex/user_index.h"
#include "platform/file.h"
#include "platform/file_info.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>

namespace {

// The tools are built beside the benchmark programs.
std::string tool(const char* name)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string() + " ";
}

// A 25 MB sorted list made once with the tool of the demo board.
const std::string& list_dir()
{
    static const std::string dir = [] {
        const std::string d = bench_temp_dir();
        const std::string cmd = tool("mknodelist") + d + " --nodes 10 --userlist-mb 25";
        if (std::system(cmd.c_str()) != 0)
            std::exit(1);
        return d + "/";
    }();
    return dir;
}

uint64_t bytes_read_so_far()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

double seconds_since(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void BM_IndexBuildAgainstSequentialRead(benchmark::State& state)
{
    const std::string dir = list_dir();
    const FileInfo info = file_info(dir + user_list_name);
    double read_s = 0, build_s = 0;
    std::vector<char> block(128 * 1024);
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        File plain;
        plain.open(dir + user_list_name, FileAccess::read, FileShare::deny_none);
        while (plain.read(block.data(), block.size()) > 0) {
        }
        read_s += seconds_since(t);

        t = std::chrono::steady_clock::now();
        File list, index;
        list.open(dir + user_list_name, FileAccess::read, FileShare::deny_none);
        index.open(dir + user_index_name, FileAccess::read_write, FileShare::deny_write, file_create | file_truncate);
        const UserIndexHeader status{static_cast<uint32_t>(info.size), static_cast<uint32_t>(info.mtime)};
        if (userindex_build(list, index, status) != userindex_built)
            state.SkipWithError("build failed");
        build_s += seconds_since(t);
    }
    state.counters["list_MB"] = static_cast<double>(info.size) / (1 << 20);
    state.counters["read_ms"] = read_s * 1000 / static_cast<double>(state.iterations());
    state.counters["build_ms"] = build_s * 1000 / static_cast<double>(state.iterations());
    state.counters["build_to_read"] = build_s / read_s;
}
BENCHMARK(BM_IndexBuildAgainstSequentialRead)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LookupBytesRead(benchmark::State& state)
{
    const std::string dir = list_dir();
    const int64_t list_size = file_info(dir + user_list_name).size;
    // Make the index current first, then look up a name of the W run (near the end) that
    // is not in the list, so that the whole run is read.
    {
        File list, index;
        fido_user_files_open(dir, list, index);
    }
    uint64_t bytes = 0;
    for (auto _ : state) {
        const uint64_t before = bytes_read_so_far();
        File list, index;
        std::string line;
        if (!fido_user_files_open(dir, list, index))
            state.SkipWithError("files not usable");
        benchmark::DoNotOptimize(fido_user_search(list, index, "wzzzz, nobody", line));
        bytes += bytes_read_so_far() - before;
    }
    const double per_lookup = static_cast<double>(bytes) / static_cast<double>(state.iterations());
    state.counters["bytes_per_lookup"] = per_lookup;
    state.counters["list_bytes"] = static_cast<double>(list_size);
    state.counters["lookup_to_list"] = per_lookup / static_cast<double>(list_size);
}
BENCHMARK(BM_LookupBytesRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
