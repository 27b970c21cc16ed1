// Saving a message of 60,000 bytes through the composer's save (text file read, cleaned,
// kludge lines, tear and origin, both end locks, header appended) in a plain area and in a
// CompOK area where the text is packed, against the base's locked append of the same bytes.
#include "base/area_files.h"
#include "base/base_append_message.h"
#include "base/current_header.h"
#include "base/kdata_file_name.h"
#include "core/area_record.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/globals.h"
#include "platform/directory.h"
#include "platform/file.h"
#include "ui/ui_state.h"
#include "writer/compose_steps.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace {

// Only the first two get a record in area_table; append_area is reached by number alone, through
// base_append_message.
constexpr uint16_t plain_area = 1, packed_area = 2, append_area = 3;

// Produces the same text on every run. The index steps by 7 through the 12 words, and n / 3 shifts
// the pattern: n = 0, 1, 2, 3 picks words 0, 7, 2 and 10. The sequence repeats after 36 words
// rather than after 12.
std::string message_text()
{
    static const char* const words[] = {"the ", "message ", "board ", "echo ", "reply ", "quoted ", "net ",
                                        "node ", "sysop ", "today, ", "and ", "again. "};
    std::string t;
    unsigned n = 0, column = 0;
    while (t.size() < 60000) {
        const char* w = words[(n * 7 + n / 3) % 12];
        ++n;
        t += w;
        column += static_cast<unsigned>(std::strlen(w));
        // The longest word has 8 characters with its space, so a line ends with 65 to 72
        // characters before its CR LF.
        if (column > 64) {
            t += "\r\n";
            column = 0;
        }
    }
    // The loop can overshoot by part of a word or a line end; the cut makes the size exactly
    // 60,000.
    t.resize(60000);
    return t;
}

const std::string text = message_text();

void write_file(const std::string& name, const std::string& bytes)
{
    File f;
    f.open(name, FileAccess::write, FileShare::deny_none, file_create | file_truncate);
    f.write(bytes.data(), bytes.size());
}

// Both files are emptied together, because headers hold offsets into the text file.
void empty_area(uint16_t area)
{
    write_file(kdata_file_name(area), "");
    write_file(ktext_file_name(area), "");
}

// Times save_message alone; everything that prepares a save runs with the clock stopped. main must
// have filled area_table before, since the area's record is looked up here.
void save_into(benchmark::State& state, uint16_t area)
{
    current_area = area;
    current_area_rec = area_record_find(area);
    empty_area(area);
    unsigned saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied before saves 200, 400 and so on, which keeps the text file to about 12 MB at
        // most in the plain area.
        if (++saves % 200 == 0)
            empty_area(area);
        // The input file and the header are made anew, so each save starts from the same state
        // whatever the one before did to them.
        write_file("MSGTMP", text);
        current_header = MsgHeader{};
        set_field(current_header.from, "Sysop");
        set_field(current_header.to, "All");
        set_field(current_header.subject, "A long one");
        ComposeState compose;
        compose.name = "MSGTMP";
        state.ResumeTiming();
        save_message(compose);
    }
    state.SetItemsProcessed(state.iterations());
    // Taken from the header as the last save left it, so the plain and packed runs can be compared
    // by size too.
    state.counters["stored_bytes"] = current_header.text_length;
}

void BM_SavePlain(benchmark::State& state) { save_into(state, plain_area); }
void BM_SavePacked(benchmark::State& state) { save_into(state, packed_area); }

// Appends the same 60,000 bytes without the composer's work. The clock is stopped only when the
// files are emptied, not in every iteration.
void BM_AppendOnly(benchmark::State& state)
{
    empty_area(append_area);
    unsigned saves = 0;
    for (auto _ : state) {
        if (++saves % 200 == 0) {
            state.PauseTiming();
            empty_area(append_area);
            state.ResumeTiming();
        }
        MsgHeader h[1];
        benchmark::DoNotOptimize(base_append_message(append_area, text, h, AppendRules()).failure);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_SavePlain)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SavePacked)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_AppendOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Prints the runs as usual and keeps their real times by name. The three benchmarks share one time
// unit, so main can divide the values directly.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            time[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> time;
};

}  // namespace

int main(int argc, char** argv)
{
    char tmpl[] = "/tmp/pmbench.XXXXXX";
    // The working directory changes too, because MSGTMP is a relative name and would otherwise be
    // written where the program was started.
    if (!mkdtemp(tmpl) || !directory_change(tmpl))
        return 1;
    msg_path = std::string(tmpl) + "/";
    ui_start_headless(80, 25);
    // The 60,000-byte text is far above this threshold, so the area with area_comp_ok gets its
    // text packed.
    config.compress_threshold = 2048;
    config.default_origin = "The Bench Board";
    current_address = NodeAddress{2, 250, 1, 0, "fidonet"};
    current_user_name = "Sysop";
    // The explicit uint32_t gives both pairs the same type, which the braced list needs.
    for (const auto& [number, attributes] : {std::pair{plain_area, 0u}, std::pair{packed_area, uint32_t{area_comp_ok}}}) {
        AreaRecord r;
        r.name = number == plain_area ? "PLAIN" : "PACKED";
        r.number = number;
        r.attributes = attributes;
        area_table.push_back(r);
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ui_stop();
    std::filesystem::remove_all(tmpl);

    // A run that was filtered out yields 0 here, as operator[] adds a missing name with that
    // value.
    const double plain = reporter.time["BM_SavePlain/real_time"];
    const double packed = reporter.time["BM_SavePacked/real_time"];
    const double append = reporter.time["BM_AppendOnly/real_time"];
    if (plain > 0 && append > 0)
        std::printf("saving 60,000 bytes: plain %.0f us, packed %.0f us per save; packed / plain: ratio %.1f; "
                    "plain save / bare locked append: ratio %.1f\n",
                    plain, packed, packed / plain, plain / append);
    return 0;
}
