// Cost of loading the area file (4,095 MSGAREAS.BB2 areas) and the configuration file
// (2,000 lines), each at 1x and 10x its size: the 10x / 1x ratios show linear growth
// (10 is linear).
#include "bench/ratio_reporter.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/config_load.h"
#include "core/globals.h"
#include "platform/console_write.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The directory is made on the first call and shared by all later ones. main's final call returns
// the same path for removal, or makes the directory first if no benchmark asked for it.
std::string bench_dir()
{
    static const std::string dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pmbench.XXXXXX").string();
        if (!mkdtemp(tmpl.data()))
            std::abort();
        return tmpl + "/";
    }();
    return dir;
}

void write_file(const std::string& name, const std::string& text)
{
    std::ofstream(name, std::ios::binary) << text;
}

// Names differ for each area, while the number after the address runs from 1 to 512 and starts
// over: i = 511 gives 512, i = 512 gives 1.
std::string area_file(int areas)
{
    std::string text = "; areas of the board\r\n";
    for (int i = 0; i < areas; ++i)
        text += "ECHO.AREA." + std::to_string(i) + ",0,7,0,0,0,1,0,0,0,999,999,0,0,16,2:250/101.0," +
                std::to_string(i % 512 + 1) + ",Echo area number " + std::to_string(i) + ",,,John Doe\r\n";
    return text;
}

// Repeats a cycle of 16 lines. Both 2,000 and 20,000 are multiples of 16, with 125 and 1,250 full
// cycles, so the two sizes hold the same mix and their times can be compared.
std::string config_file(int lines)
{
    static const char* settings[] = {
        "ALIAS John Doe",        "USERNUMBER 1",   "TOTALAREAS 0",        "EDITOR ked %s",
        "ADDRESS 2:250/101.0@fidonet", "PATH /bbs/msgs/", "; a comment line", "TEXTCOLOR 11",
        "AFTERPRINTING ~E`",     "ORIGIN The board", "SEADATES",          "UNKNOWN keyword value",
        "FKEY 3 dir /w",         "COMPRESS 4096",  "",                   "NOCHECK",
    };
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += settings[i % (sizeof settings / sizeof *settings)];
        text += "\r\n";
    }
    return text + "NONODELIST\r\n";
}

// Drops the console output of config_load during the timed loop.
void quiet_console(const char*, size_t) {}

void BM_area_load(benchmark::State& state)
{
    const int areas = static_cast<int>(state.range(0));
    const std::string dir = bench_dir() + "areas" + std::to_string(areas) + "/";
    std::filesystem::create_directories(dir);
    write_file(dir + "MSGAREAS.BB2", area_file(areas));
    config = Config();
    // The alias and the address are those written in each generated area line.
    config.aliases = {"John Doe"};
    config.addresses = {{2, 250, 101, 0, "fidonet"}};
    msg_path = dir;
    for (auto _ : state)
        areas_load_bb2();
    // Read after the last load; beside the run's argument it shows how many areas the table ended
    // up with.
    state.counters["areas"] = static_cast<double>(area_table.size());
}

void BM_config_load(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const std::string name = bench_dir() + "PENMARK" + std::to_string(lines) + ".CFG";
    write_file(name, config_file(lines));
    console_set_sink(quiet_console);
    for (auto _ : state) {
        // Starts each load from defaults, so that settings do not pile up over the iterations; the
        // reset is timed as well.
        config = Config();
        config_load(name, "");
    }
    console_set_sink(nullptr);
    state.counters["lines"] = lines;
}

// The second size is ten times the first, and main finds both by these numbers in the run names.
BENCHMARK(BM_area_load)->Arg(4095)->Arg(40950)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_config_load)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio("area load 40,950 / 4,095 BB2 areas (10 = linear)", "BM_area_load/40950", "BM_area_load/4095");
    reporter.print_ratio("configuration load 20,000 / 2,000 lines (10 = linear)", "BM_config_load/20000",
                         "BM_config_load/2000");
    benchmark::Shutdown();
    std::filesystem::remove_all(bench_dir());
    return 0;
}
