// The main menu's P (the walk over every area for personal mail) over 4,094 areas, on the
// headless screen, by what is in the base directory:
// - 5 files and no messages: every area is passed over at its missing header file;
// - the same 5 files and 8,000 other files: the same walk, the missing names looked up in
//   a large directory;
// - every area holding one message (8,188 base files and the 5): each area is entered (its
//   twit list and subtopics looked up, missing) and its header read.
// The ratios against the first show what a large directory costs the lookups.
#include "base/msg_header.h"
#include "bench/bench_temp_dir.h"
#include "bench/ratio_reporter.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/globals.h"
#include "penmark/main_menu.h"
#include "ui/ui_state.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int areas = 4094;

void write_file(const std::string& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
}

std::string base_name(const char* kind, int area)
{
    char name[16];
    std::snprintf(name, sizeof name, "%s.%03x", kind, area);
    return name;
}

// The five files every board here has.
std::string make_board(const char* name)
{
    const std::string dir = bench_temp_dir() + "/" + name + "/";
    std::filesystem::create_directories(dir);
    for (const char* file : {"MSGAREAS.BB2", "PENMARK.CFG", "LASTREAD.BB2", "USERS.BBS", "penmark.hlp"})
        write_file(dir + file, "x");
    return dir;
}

const std::string& few_files()
{
    static const std::string dir = make_board("few");
    return dir;
}

const std::string& other_files()
{
    static const std::string dir = [] {
        const std::string d = make_board("other");
        for (int i = 0; i < 8000; ++i)
            write_file(d + "OLD" + std::to_string(10000 + i) + ".MSG", "");
        return d;
    }();
    return dir;
}

const std::string& area_files()
{
    static const std::string dir = [] {
        const std::string d = make_board("areas");
        MsgHeader h;
        std::snprintf(h.from.data(), h.from.size(), "Writer");
        std::snprintf(h.to.data(), h.to.size(), "All");
        std::snprintf(h.subject.data(), h.subject.size(), "Nothing personal");
        h.text_length = 6;
        unsigned char record[msg_header_size];
        msg_header_encode(h, record);
        for (int a = 1; a <= areas; ++a) {
            write_file(d + base_name("KDATA", a), std::string(reinterpret_cast<const char*>(record), sizeof record));
            write_file(d + base_name("KTEXT", a), std::string("Text.\r", 7));
        }
        return d;
    }();
    return dir;
}

void setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ui_start_headless(80, 25);
    config = Config();
    config.aliases = {"Sysop Person"};
    config.user_number = 1;
    config.total_areas = areas;
    last_read.assign(areas, 0);
    area_table.clear();
    for (int a = 1; a <= areas; ++a) {
        AreaRecord r;
        r.name = "AREA." + std::to_string(a);
        r.name_crc = name_crc16(r.name);
        r.number = static_cast<uint16_t>(a);
        area_table.push_back(r);
    }
    area_placeholder.name = "Unknown";
    current_area_rec = &area_placeholder;
    current_area = 1;
}

void walk(benchmark::State& state, const std::string& (*board)())
{
    setup();
    msg_path = board();
    for (auto _ : state) {
        last_read.assign(areas, 0);
        global_walk(WalkKind::personal);
    }
}

void BM_walk_5_files(benchmark::State& state)
{
    walk(state, few_files);
}

void BM_walk_8000_other_files(benchmark::State& state)
{
    walk(state, other_files);
}

void BM_walk_4094_areas_with_mail(benchmark::State& state)
{
    walk(state, area_files);
}

BENCHMARK(BM_walk_5_files)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_walk_8000_other_files)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_walk_4094_areas_with_mail)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The directories exist before anything is timed.
    few_files();
    other_files();
    area_files();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio("P over 4,094 areas, 8,000 other files / 5 files (goal at most 2)",
                         "BM_walk_8000_other_files", "BM_walk_5_files");
    reporter.print_ratio("P over 4,094 areas each with mail (8,193 files) / 5 files (goal at most 2)",
                         "BM_walk_4094_areas_with_mail", "BM_walk_5_files");
    benchmark::Shutdown();
    return 0;
}
