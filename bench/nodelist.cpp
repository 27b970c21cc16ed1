// The nodelist index: loading 200,000 entries, and finding and reading a node near the end.
#include "bench/bench_temp_dir.h"
#include "core/globals.h"
#include "nodelist/nodelist.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The tools are built beside the benchmark programs.
std::string tool(const char* name)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string() + " ";
}

const std::string& nodelist_dir()
{
    static const std::string dir = [] {
        const std::string d = bench_temp_dir();
        const std::string cmd = tool("mknodelist") + d + " --nodes 200000 --userlist-mb 0";
        if (std::system(cmd.c_str()) != 0)
            std::exit(1);
        return d + "/";
    }();
    return dir;
}

void BM_NodelistLoad(benchmark::State& state)
{
    config.nodelist_dir = nodelist_dir();
    uint32_t entries = 0;
    for (auto _ : state)
        entries = nodelist_load();
    state.counters["entries"] = entries;
    state.counters["index_bytes"] = static_cast<double>(nodelist_index.capacity() * sizeof(NodeIndexEntry));
    state.counters["bytes_per_entry"] = static_cast<double>(nodelist_index.capacity() * sizeof(NodeIndexEntry)) / entries;
}
BENCHMARK(BM_NodelistLoad)->Unit(benchmark::kMillisecond);

void BM_NodeLookupNearTheEnd(benchmark::State& state)
{
    config.nodelist_dir = nodelist_dir();
    nodelist_load();
    // The last node of the index.
    uint16_t zone = 0;
    for (const NodeIndexEntry& e : nodelist_index)
        if (e.node == node_zone_start)
            zone = e.net;
    const NodeIndexEntry last = nodelist_index.back();
    // The list mode without a list window: the scan and the record read, no drawing.
    for (auto _ : state) {
        const int cost = node_lookup(node_list, zone, last.net, static_cast<uint16_t>(last.node));
        if (cost < 0)
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(cost);
    }
    state.counters["entries"] = nodelist_count();
}
BENCHMARK(BM_NodeLookupNearTheEnd)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
