// FidoNet exchange against crashmail: tossing 10,000 echomail messages in packets into 20
// areas (penmark into its base, crashmail into *.MSG directories), and scanning 10,000 new
// local messages of 20 areas out into packets; both programs started once per run, as a
// mailer's event starts them. Then penmark alone: the export to 500 and to 5,000 nodes
// (its time per node should not grow with the nodes), and the garbage search through 4 MB
// and 20 MB of bytes 2 (its time per byte should not grow with the size).
#include "ratio_reporter.h"

#include "base/msg_header.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/globals.h"
#include "fidonet/export.h"
#include "fidonet/import.h"
#include "fidonet/packet.h"
#include "platform/clock.h"
#include "platform/console_write.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int total_messages = 10000, areas = 20, per_packet = 1000;

int areas_count()
{
    return areas;
}

const std::string& root()
{
    static const std::string dir = [] {
        char name[] = "/tmp/pm-bench-fidonet-XXXXXX";
        return std::string(mkdtemp(name));
    }();
    return dir;
}

std::string area_name(int n)
{
    char name[16];
    std::snprintf(name, sizeof name, "BENCH.%02d", n);
    return name;
}

std::string message_text(int n)
{
    std::string text = "\x01MSGID: 2:250/1 " + std::to_string(10000000 + n) + "\r";
    for (int line = 0; line < 6 + n % 10; ++line)
        text += "Line " + std::to_string(line) + " of benchmark message " + std::to_string(n) + ", some words.\r";
    return text + "--- bench\r * Origin: Bench board (2:250/1)\r";
}

void write_file(const std::string& name, const std::string& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void set_field(char* field, size_t width, const std::string& value)
{
    std::memset(field, 0, width);
    std::memcpy(field, value.data(), std::min(value.size(), width - 1));
}

// The packets both tossers get: from 2:250/1 to 2:250/2.
void make_packets()
{
    fs::create_directories(root() + "/packets");
    for (int p = 0; p < total_messages / per_packet; ++p) {
        PacketHeader ph;
        ph.orig_zone = ph.dest_zone = 2;
        ph.orig_net = ph.dest_net = 250;
        ph.orig_node = 1;
        ph.dest_node = 2;
        ph.year = 2026;
        const auto head = packet_header_write(ph);
        std::string bytes(reinterpret_cast<const char*>(head.data()), head.size());
        for (int i = 0; i < per_packet; ++i) {
            const int n = p * per_packet + i;
            MsgHeader h;
            set_field(h.from.data(), h.from.size(), "Bench Sender");
            set_field(h.to.data(), h.to.size(), "All");
            set_field(h.subject.data(), h.subject.size(), "Benchmark " + std::to_string(n));
            set_field(h.date.data(), h.date.size(), "24 Dec 26  07:00:00");
            h.orig_net = h.dest_net = 250;
            h.orig_node = 1;
            h.dest_node = 2;
            bytes += packed_message_write(h, area_name(n % areas),
                                          message_text(n) + "SEEN-BY: 250/1 2\r\x01PATH: 250/1\r");
            bytes.push_back('\0');
        }
        bytes.append(2, '\0');
        char name[32];
        std::snprintf(name, sizeof name, "/packets/%08x.pkt", p);
        write_file(root() + name, bytes);
    }
}

void copy_packets(const std::string& to)
{
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(root() + "/packets")) {
        const fs::path target = fs::path(to) / e.path().filename();
        fs::copy_file(e.path(), target);
        fs::last_write_time(target, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    }
}

void crashmail_config()
{
    const std::string cm = root() + "/cm";
    for (const char* sub : {"", "/in", "/out", "/tmp", "/pkt", "/net", "/bad"})
        fs::create_directories(cm + sub);
    std::string prefs = "SYSOP \"Crash Sysop\"\nLOGFILE \"" + cm + "/log\"\nLOGLEVEL 1\nDUPEFILE \"" + cm +
                        "/dupes\" 200\nDUPEMODE IGNORE\nSTATSFILE \"" + cm + "/stats\"\nINBOUND \"" + cm +
                        "/in\"\nOUTBOUND \"" + cm + "/out\"\nTEMPDIR \"" + cm + "/tmp\"\nCREATEPKTDIR \"" + cm +
                        "/tmp\"\nPACKETDIR \"" + cm + "/pkt\"\nDEFAULTZONE 2\nAKA 2:250/2.0\nDOMAIN \"fidonet\"\n"
                        "NODE 2:250/1.0 \"\" \"\"\nNODE 2:250/3.0 \"\" \"\"\nNETMAIL \"NETMAIL\" 2:250/2.0 MSG \"" +
                        cm + "/net\"\nAREA \"BAD\" 2:250/2.0 MSG \"" + cm + "/bad\"\n";
    for (int a = 0; a < areas; ++a) {
        fs::create_directories(cm + "/" + area_name(a));
        prefs += "AREA \"" + area_name(a) + "\" 2:250/2.0 MSG \"" + cm + "/" + area_name(a) + "\"\nEXPORT 2:250/1.0 2:250/3.0\n";
    }
    write_file(cm + "/crashmail.prefs", prefs);
}

void crashmail(const char* command)
{
    const std::string line = "crashmail SETTINGS " + root() + "/cm/crashmail.prefs " + command + " >/dev/null 2>&1";
    if (std::system(line.c_str()) != 0)
        std::fprintf(stderr, "crashmail %s failed\n", command);
}

void penmark_board()
{
    config = Config();
    config.addresses = {NodeAddress{2, 250, 2, 0, "fidonet"}};
    config.net_board = 1;
    config.do_mail = 2;
    area_table.clear();
    for (int a = 0; a < areas; ++a) {
        AreaRecord r;
        r.name = area_name(a);
        r.name_crc = name_crc16(r.name);
        r.attributes = area_echo;
        r.number = static_cast<uint16_t>(a + 2);
        area_table.push_back(r);
    }
    msg_path = root() + "/pm/";
    config.inbound_dir = root() + "/pm/in";
    config.outbound_dir = root() + "/pm/out";
    current_address = config.addresses.front();
    console_set_sink([](const char*, size_t) {});
}

// The same board for the penmark program: its configuration and area file, DOMAIL mode.
void penmark_program_board(int domail)
{
    std::string cfg = "ALIAS Sysop Person\nUSERNUMBER 1\nADDRESS 2:250/2.0@fidonet\nNETBOARD 1\nPATH " + root() +
                      "/pm/\nINBOUND " + root() + "/pm/in\nOUTBOUND " + root() + "/pm/out\nDOMAIL " +
                      std::to_string(domail) + "\nNONODELIST\n";
    write_file(root() + "/pm.cfg", cfg);
    std::string areas = "NETMAIL,0,7,0,0,0,1,0,0,0,999,999,0,0,36,0:0/0.0,1,Netmail,,,Sysop Person\r\n";
    for (int a = 0; a < areas_count(); ++a)
        areas += area_name(a) + ",0,7,0,0,0,1,0,0,0,999,999,0,0,16,0:0/0.0," + std::to_string(a + 2) +
                 ",Bench,,,Sysop Person\r\n";
    write_file(root() + "/pm/MSGAREAS.BB2", areas);
}

// One run of the penmark program; false when it did not end well.
bool penmark_program(int domail)
{
    penmark_program_board(domail);
    const std::string line = "cd " + root() + " && PENMCFG= PENMAPP= KPATH= COMSPEC= " PM_BIN_DIR "/penmark " + root() +
                             "/pm.cfg </dev/null >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
}

void clear_penmark_base()
{
    fs::remove_all(root() + "/pm");
    fs::create_directories(root() + "/pm/in");
    fs::create_directories(root() + "/pm/out");
}

void BM_toss_penmark(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        clear_penmark_base();
        copy_packets(root() + "/pm/in");
        // Packets that changed a moment ago are left to settle first: these arrived a while ago.
        std::this_thread::sleep_for(std::chrono::seconds(packet_settle_seconds + 1));
        state.ResumeTiming();
        if (!penmark_program(2))
            state.SkipWithError("penmark's toss failed");
        state.PauseTiming();
        if (fs::file_size(root() + "/pm/KDATA.002") * areas != total_messages * msg_header_size)
            state.SkipWithError("not every message tossed");
        state.ResumeTiming();
    }
}

void BM_toss_crashmail(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        for (int a = 0; a < areas; ++a) {
            fs::remove_all(root() + "/cm/" + area_name(a));
            fs::create_directories(root() + "/cm/" + area_name(a));
        }
        fs::remove(root() + "/cm/dupes");
        copy_packets(root() + "/cm/in");
        state.ResumeTiming();
        crashmail("TOSS");
        state.PauseTiming();
        size_t tossed = 0;
        for (int a = 0; a < areas; ++a)
            for (const auto& e : fs::directory_iterator(root() + "/cm/" + area_name(a)))
                tossed += e.path().extension() == ".msg";
        if (tossed < total_messages)
            state.SkipWithError("crashmail did not toss every message");
        state.ResumeTiming();
    }
}

// Appends new local message n (to `to` at 2:250/node, of kind attr2) to the KDATA and
// KTEXT bytes of an area.
void append_local(std::string& data, std::string& text, int n, const char* to, uint16_t node, uint16_t attr2)
{
    MsgHeader h;
    set_field(h.from.data(), h.from.size(), "Sysop Person");
    set_field(h.to.data(), h.to.size(), to);
    set_field(h.subject.data(), h.subject.size(), "Benchmark " + std::to_string(n));
    set_field(h.date.data(), h.date.size(), "24 Dec 26  07:00:00");
    h.orig_zone = h.dest_zone = 2;
    h.orig_net = h.dest_net = 250;
    h.orig_node = 2;
    h.dest_node = node;
    h.attr = attr_local;
    h.attr2 = attr2;
    const std::string body = message_text(n);
    h.text_offset = static_cast<uint32_t>(text.size());
    h.text_length = static_cast<uint16_t>(body.size() + 2);
    text += body;
    text.push_back('\0');
    std::string record(msg_header_size, '\0');
    msg_header_encode(h, reinterpret_cast<unsigned char*>(record.data()));
    data += record;
}

void write_area(uint16_t area, const std::string& data, const std::string& text)
{
    char name[32];
    std::snprintf(name, sizeof name, "KDATA.%03x", area);
    write_file(root() + "/pm/" + name, data);
    std::snprintf(name, sizeof name, "KTEXT.%03x", area);
    write_file(root() + "/pm/" + name, text);
}

// 500 new local echomail messages in each area, to 2:250/1.
void penmark_local_mail()
{
    for (int a = 0; a < areas; ++a) {
        std::string data, text;
        for (int i = 0; i < total_messages / areas; ++i)
            append_local(data, text, a * (total_messages / areas) + i, "All", 1, attr2_echo);
        write_area(static_cast<uint16_t>(a + 2), data, text);
    }
}

// The same messages as *.MSG files of crashmail's areas: local, not sent.
void crashmail_local_mail()
{
    for (int a = 0; a < areas; ++a) {
        const std::string dir = root() + "/cm/" + area_name(a);
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (int i = 0; i < total_messages / areas; ++i) {
            const int n = a * (total_messages / areas) + i;
            std::string bytes(190, '\0');
            std::memcpy(&bytes[0], "Sysop Person", 12);
            std::memcpy(&bytes[36], "All", 3);
            const std::string subject = "Benchmark " + std::to_string(n);
            std::memcpy(&bytes[72], subject.data(), subject.size());
            std::memcpy(&bytes[144], "24 Dec 26  07:00:00", 19);
            auto put = [&bytes](size_t at, uint16_t v) {
                bytes[at] = static_cast<char>(v & 0xff);
                bytes[at + 1] = static_cast<char>(v >> 8);
            };
            put(166, 2);      // orig node
            put(168, 0);      // cost
            put(170, 250);    // orig net
            put(186, 0x100);  // attributes: local
            bytes += message_text(n);
            bytes.push_back('\0');
            write_file(dir + "/" + std::to_string(i + 1) + ".msg", bytes);
        }
    }
}

// The "Benchmark " subjects in the packets below dir.
size_t count_packed(const std::string& dir)
{
    size_t scanned = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            for (size_t at = bytes.find("Benchmark "); at != std::string::npos; at = bytes.find("Benchmark ", at + 1))
                ++scanned;
        }
    return scanned;
}

void BM_export_penmark(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        clear_penmark_base();
        penmark_local_mail();
        state.ResumeTiming();
        if (!penmark_program(4))
            state.SkipWithError("penmark's export failed");
        state.PauseTiming();
        if (count_packed(root() + "/pm/out") != total_messages)
            state.SkipWithError("not every message exported");
        state.ResumeTiming();
    }
}

// One new netmail message to each of nodes nodes of net 250.
void netmail_to_nodes(int nodes)
{
    std::string data, text;
    for (int n = 0; n < nodes; ++n)
        append_local(data, text, n, "Node Sysop", static_cast<uint16_t>(n + 10), attr2_net);
    write_area(1, data, text);
}

void BM_export_to_nodes(benchmark::State& state)
{
    const int nodes = static_cast<int>(state.range(0));
    penmark_board();
    AreaRecord net;
    net.name = "NETMAIL";
    net.name_crc = name_crc16(net.name);
    net.attributes = area_net;
    net.number = 1;
    area_table = {net};
    for (auto _ : state) {
        state.PauseTiming();
        clear_penmark_base();
        netmail_to_nodes(nodes);
        state.ResumeTiming();
        ExportRun run;
        export_areas(run);
        if (run.total != static_cast<uint32_t>(nodes))
            state.SkipWithError("not every message exported");
    }
    penmark_board();
}

void BM_garbage_search(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(state.range(0)) << 20;
    PacketHeader ph;
    ph.orig_zone = ph.dest_zone = 2;
    ph.orig_net = ph.dest_net = 250;
    ph.orig_node = 1;
    ph.dest_node = 2;
    const auto head = packet_header_write(ph);
    const std::string packet = std::string(reinterpret_cast<const char*>(head.data()), head.size()) +
                               std::string(bytes, '\x02') + std::string(2, '\0');
    for (auto _ : state) {
        state.PauseTiming();
        clear_penmark_base();
        write_file(root() + "/pm/in/00000001.PKT", packet);
        // On the virtual clock the packet has settled at once.
        clock_set_virtual(true);
        clock_advance_ms(10000);
        ImportRun run;
        state.ResumeTiming();
        import_packets(run);
        run.base.close();
        state.PauseTiming();
        clock_set_virtual(false);
        state.ResumeTiming();
    }
}

void BM_export_crashmail(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* sub : {"/out", "/pkt", "/tmp"}) {
            fs::remove_all(root() + "/cm" + sub);
            fs::create_directories(root() + "/cm" + sub);
        }
        crashmail_local_mail();
        state.ResumeTiming();
        crashmail("SCAN");
        state.PauseTiming();
        const size_t scanned = count_packed(root() + "/cm/out") + count_packed(root() + "/cm/pkt");
        if (scanned < total_messages)
            state.SkipWithError("crashmail did not scan every message out");
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_toss_penmark)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_toss_crashmail)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_export_penmark)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_export_crashmail)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_export_to_nodes)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_garbage_search)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (std::system("command -v crashmail >/dev/null 2>&1") != 0) {
        std::puts("crashmail missing: no FidoNet comparison");
        return 0;
    }
    make_packets();
    crashmail_config();
    penmark_board();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio("toss of 10,000 messages into 20 areas: penmark / crashmail", "BM_toss_penmark/iterations:5",
                         "BM_toss_crashmail/iterations:5");
    reporter.print_ratio("export of 10,000 new messages of 20 areas: penmark / crashmail",
                         "BM_export_penmark/iterations:5", "BM_export_crashmail/iterations:5");
    const double per_node_500 = reporter.time_of("BM_export_to_nodes/500/iterations:3") / 500;
    const double per_node_5000 = reporter.time_of("BM_export_to_nodes/5000/iterations:3") / 5000;
    std::printf("ratio export time per node, 5,000 nodes / 500 nodes: %.2f\n",
                per_node_500 > 0 ? per_node_5000 / per_node_500 : 0.0);
    const double per_mb_4 = reporter.time_of("BM_garbage_search/4/iterations:3") / 4;
    const double per_mb_20 = reporter.time_of("BM_garbage_search/20/iterations:3") / 20;
    std::printf("ratio garbage search time per byte, 20 MB / 4 MB: %.2f\n", per_mb_4 > 0 ? per_mb_20 / per_mb_4 : 0.0);
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(root(), ec);
    return 0;
}
