// FidoNet exchange against crashmail, both as whole programs started the way a mailer's
// event or cron starts them (no terminal, output to /dev/null): penmark in its unattended
// DOMAIL modes, crashmail as shipped.
// - toss of 10,000 echomail messages from 10 packets into 20 areas (penmark DOMAIL 2 into
//   its base, crashmail into *.MSG directories);
// - the same 10,000 messages spread over 4,094 areas whose files do not exist yet;
// - export of 10,000 new local messages of 20 areas into packets (penmark DOMAIL 4,
//   crashmail SCAN).
// Each comparison runs the two programs by turns; the ratio is of their median times.
#include "base/msg_header.h"
#include "bench/bench_temp_dir.h"
#include "fidonet/packet.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// total_messages has to divide evenly by per_packet and by the area count of the export run: the
// integer divisions would drop a remainder, and the completeness checks would then miss messages.
// Five rounds give the median a true middle value.
constexpr int total_messages = 10000, per_packet = 1000, rounds = 5;

// Set in main before the first board is built; the paths of all boards and packets start with it.
std::string root;
std::string penmark_program;

std::string area_name(int n)
{
    char name[24];
    std::snprintf(name, sizeof name, "BENCH.%04d", n);
    return name;
}

std::string message_text(int n)
{
    // Each n gets its own serial, from 10000000 to 10009999, so no two messages share a MSGID. The
    // text depends on n alone, which gives both programs the same bytes.
    std::string text = "\x01MSGID: 2:250/1 " + std::to_string(10000000 + n) + "\r";
    // Between 6 and 15 lines: message 23 gets 6 + 3 = 9.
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
    // The field is zeroed first and at most width - 1 bytes are copied, so a value that is too
    // long is cut and a NUL still ends it. The width must be at least 1, or the subtraction wraps.
    std::memset(field, 0, width);
    std::memcpy(field, value.data(), std::min(value.size(), width - 1));
}

// The packets both tossers get, from 2:250/1 to 2:250/2, message n in area n % areas.
void make_packets(const std::string& dir, int areas)
{
    fs::create_directories(dir);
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
            // Numbers run on across packets: packet 3, message 250 is n = 3250, which goes to area
            // 10 of 20. With 4,094 areas the first 1,812 areas get three messages and the others
            // two.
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
            // The NUL ends this message's text; without it the next message would be read as part
            // of it.
            bytes.push_back('\0');
        }
        // Two zero bytes where the next message would begin mark the end of the packet.
        bytes.append(2, '\0');
        char name[32];
        std::snprintf(name, sizeof name, "/%08x.pkt", p);
        write_file(dir + name, bytes);
    }
}

// Packets that arrived a minute ago (penmark leaves packets that may still be written).
void copy_packets(const std::string& from, const std::string& to)
{
    // Packets left from the round before are removed, so that each round starts with the same set.
    // The source directory is only read and serves all rounds.
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
        const fs::path target = fs::path(to) / e.path().filename();
        fs::copy_file(e.path(), target);
        fs::last_write_time(target, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    }
}

// Runs the program with its standard input, output and error on /dev/null and without
// PENMCFG and PENMAPP; seconds it took (wall time), or a negative value when it failed.
double timed_run(const std::vector<std::string>& argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The files are opened in the child in place of its descriptors 0 to 2; this program's own
    // output stays as it is. The mode is 0 because nothing is created.
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    // The pointers refer to the strings of argv, which outlive the spawn. posix_spawnp wants
    // non-const pointers and a null one at the end.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> env_strings;
    // The comparison takes in the equals sign, so a variable whose name merely begins with one of
    // these is passed on.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "PENMCFG=", 8) != 0 && std::strncmp(*e, "PENMAPP=", 8) != 0)
            env_strings.emplace_back(*e);
    // Pointers are taken only once env_strings is complete: a vector that grows moves its strings,
    // and the characters of short ones move with them.
    std::vector<char*> env;
    for (std::string& e : env_strings)
        env.push_back(e.data());
    env.push_back(nullptr);
    // The clock starts after the argument and environment lists are built, so the time covers
    // starting the program, its run and the wait for its end.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // A name without a slash, such as crashmail, is looked up in PATH; penmark is given by its
    // full path. The error comes back as the result, not in errno.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // An end by signal counts as a failure just as a nonzero exit code does.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

size_t count_files(const std::string& dir, const char* extension)
{
    size_t n = 0;
    // The extension is compared with its dot and with case, so the caller passes ".msg".
    for (const auto& e : fs::recursive_directory_iterator(dir))
        n += e.path().extension() == extension;
    return n;
}

// A penmark board at 2:250/2 with NETMAIL and the echo areas, DOMAIL as given.
struct PenmarkBoard {
    std::string dir, base, in, out, config;
};

PenmarkBoard penmark_board(const std::string& name, int areas, int domail)
{
    PenmarkBoard b;
    b.dir = root + "/" + name;
    b.base = b.dir + "/base";
    b.in = b.dir + "/in";
    b.out = b.dir + "/out";
    b.config = b.dir + "/PENMARK.CFG";
    for (const std::string& d : {b.base, b.in, b.out})
        fs::create_directories(d);
    // The second-generation area file holds up to 512 areas; more take the first
    // generation's, with TOTALAREAS.
    const bool krn = areas + 1 > 512;
    // Twenty areas and NETMAIL make 21, so the .BB2 list is used; 4,094 make 4,095, which takes
    // the .KRN list and adds TOTALAREAS 4095.
    write_file(b.config, "ALIAS Sysop Person\nUSERNUMBER 1\nADDRESS 2:250/2.0@fidonet\nNETBOARD 1\nNONODELIST\nPATH " +
                             b.base + "/\nINBOUND " + b.in + "\nOUTBOUND " + b.out + "/\nDOMAIL " + std::to_string(domail) +
                             (krn ? "\nTOTALAREAS " + std::to_string(areas + 1) : std::string()) + "\n");
    // NETMAIL is area 1, so echo area a has number a + 2. The last of 4,094 is 4095, or fff, the
    // highest number that fits the three hex digits of the base file names.
    std::string list = krn ? "NETMAIL,36,0,1\r\n" : "NETMAIL,0,7,0,0,0,1,0,0,0,999,999,0,0,36,2:250/2.0,1,Netmail,,,Sysop Person\r\n";
    for (int a = 0; a < areas; ++a)
        list += krn ? area_name(a) + ",16,0," + std::to_string(a + 2) + "\r\n"
                    : area_name(a) + ",0,7,0,0,0,1,0,0,0,999,999,0,0,16,0:0/0.0," + std::to_string(a + 2) +
                          ",Bench area,,,Sysop Person\r\n";
    write_file(b.base + (krn ? "/MSGAREAS.KRN" : "/MSGAREAS.BB2"), list);
    return b;
}

// Empties the base, keeping the area file.
void clear_base(const PenmarkBoard& b)
{
    // Finding the prefix at position 0 is a starts-with test. As the message files go, each toss
    // has to create them anew.
    for (const auto& e : fs::directory_iterator(b.base))
        if (e.path().filename().string().rfind("MSGAREAS.", 0) != 0)
            fs::remove_all(e.path());
}

size_t penmark_messages(const PenmarkBoard& b)
{
    size_t n = 0;
    // A KDATA file is a row of records of msg_header_size bytes, so its size gives the number of
    // messages without reading it. NETMAIL is counted as well; a partial record at the end is not.
    for (const auto& e : fs::directory_iterator(b.base))
        if (e.path().filename().string().rfind("KDATA.", 0) == 0)
            n += static_cast<size_t>(fs::file_size(e.path()) / msg_header_size);
    return n;
}

struct CrashmailBoard {
    std::string dir, prefs;
};

CrashmailBoard crashmail_board(const std::string& name, int areas)
{
    CrashmailBoard b;
    b.dir = root + "/" + name;
    b.prefs = b.dir + "/crashmail.prefs";
    // The empty name stands for the board's own directory.
    for (const char* sub : {"", "/in", "/out", "/tmp", "/pkt", "/net", "/bad", "/areas"})
        fs::create_directories(b.dir + sub);
    const std::string& d = b.dir;
    std::string prefs = "SYSOP \"Crash Sysop\"\nLOGFILE \"" + d + "/log\"\nLOGLEVEL 1\nDUPEFILE \"" + d +
                        "/dupes\" 200\nDUPEMODE IGNORE\nSTATSFILE \"" + d + "/stats\"\nINBOUND \"" + d +
                        "/in\"\nOUTBOUND \"" + d + "/out\"\nTEMPDIR \"" + d + "/tmp\"\nCREATEPKTDIR \"" + d +
                        "/tmp\"\nPACKETDIR \"" + d + "/pkt\"\nDEFAULTZONE 2\nAKA 2:250/2.0\nDOMAIN \"fidonet\"\n"
                        "NODE 2:250/1.0 \"\" \"\"\nNODE 2:250/3.0 \"\" \"\"\nNETMAIL \"NETMAIL\" 2:250/2.0 MSG \"" +
                        d + "/net\"\nAREA \"BAD\" 2:250/2.0 MSG \"" + d + "/bad\"\n";
    // Every area is exported to two nodes, so one message may turn up in more than one packet.
    for (int a = 0; a < areas; ++a)
        prefs += "AREA \"" + area_name(a) + "\" 2:250/2.0 MSG \"" + d + "/areas/" + area_name(a) + "\"\nEXPORT 2:250/1.0 2:250/3.0\n";
    write_file(b.prefs, prefs);
    return b;
}

// Empties the area directories (crashmail tosses into existing ones) and the dupe file.
void clear_crashmail(const CrashmailBoard& b, int areas)
{
    fs::remove_all(b.dir + "/areas");
    for (int a = 0; a < areas; ++a)
        fs::create_directories(b.dir + "/areas/" + area_name(a));
    // Without this the next round would start with the record of messages already seen. Removing a
    // file that does not exist is no error here.
    fs::remove(b.dir + "/dupes");
}

// The list is taken by value, so sorting leaves the caller's order alone. Of five times it returns
// the third smallest, of an even number the upper of the middle two, and 0 of none.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs both sides by turns, each prepared by its own step (not timed); false when a run
// failed or did not do the whole work.
struct Side {
    // A side's steps run in the order prepare, command, complete, once per round. The two
    // functions hold references to the boards of toss or export_mail, so a Side must not outlive
    // that call.
    std::function<void()> prepare;
    std::vector<std::string> command;
    std::function<bool()> complete;
    std::vector<double> times{};
};

bool compare(const char* label, Side& ours, Side& theirs)
{
    for (int round = 0; round < rounds; ++round) {
        // Taking both sides within each round spreads a slow spell of the machine over both, where
        // running one side's five rounds first would not.
        for (Side* s : {&ours, &theirs}) {
            s->prepare();
            const double t = timed_run(s->command);
            // The check of the work comes after the time is taken and is skipped when the run
            // itself failed. One bad run ends the comparison without a ratio, since the medians
            // would cover unequal work.
            if (t < 0 || !s->complete()) {
                std::printf("%s: %s did not do the whole work\n", label, s->command[0].c_str());
                return false;
            }
            s->times.push_back(t);
        }
    }
    const double a = median(ours.times), b = median(theirs.times);
    std::printf("%s: penmark %.0f ms, crashmail %.0f ms (medians of %d)\n", label, a * 1000, b * 1000, rounds);
    // The guard avoids a division by zero; a ratio below 1 means penmark was faster.
    std::printf("ratio %s: penmark / crashmail: %.2f\n", label, b > 0 ? a / b : 0.0);
    return true;
}

void toss(const char* label, int areas)
{
    // Names carry the area count, so the two toss comparisons do not share packets or boards.
    const std::string packets = root + "/packets." + std::to_string(areas);
    make_packets(packets, areas);
    const PenmarkBoard pm = penmark_board("pm-toss-" + std::to_string(areas), areas, 2);
    const CrashmailBoard cm = crashmail_board("cm-toss-" + std::to_string(areas), areas);
    Side ours{[&] {
                  clear_base(pm);
                  copy_packets(packets, pm.in);
              },
              {penmark_program, pm.config},
              [&] { return penmark_messages(pm) == total_messages; }};
    Side theirs{[&] {
                    clear_crashmail(cm, areas);
                    copy_packets(packets, cm.dir + "/in");
                },
                {"crashmail", "SETTINGS", cm.prefs, "TOSS"},
                [&] { return count_files(cm.dir + "/areas", ".msg") >= total_messages; }};
    compare(label, ours, theirs);
}

// 500 new local echomail messages in each of 20 areas, to 2:250/1: in penmark's base and
// as crashmail's *.MSG files.
void write_local_mail(const PenmarkBoard& pm, const CrashmailBoard& cm, int areas)
{
    // Both boards are filled whichever side is being prepared. That is harmless to the results:
    // the other side's last run has been checked by then, and its own prepare step rebuilds its
    // files before its next run.
    for (int a = 0; a < areas; ++a) {
        std::string data, text;
        const std::string dir = cm.dir + "/areas/" + area_name(a);
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (int i = 0; i < total_messages / areas; ++i) {
            // Numbers stay unique over the areas: area 3, message 7 is 3 * 500 + 7 = 1507.
            const int n = a * (total_messages / areas) + i;
            MsgHeader h;
            set_field(h.from.data(), h.from.size(), "Sysop Person");
            set_field(h.to.data(), h.to.size(), "All");
            set_field(h.subject.data(), h.subject.size(), "Benchmark " + std::to_string(n));
            set_field(h.date.data(), h.date.size(), "24 Dec 26  07:00:00");
            h.orig_zone = h.dest_zone = 2;
            h.orig_net = h.dest_net = 250;
            h.orig_node = 2;
            h.dest_node = 1;
            h.attr = attr_local;
            h.attr2 = attr2_echo;
            const std::string body = message_text(n);
            // The offset must be taken before the body is appended. The first text begins at 0,
            // the next one just after the first body and its NUL.
            h.text_offset = static_cast<uint32_t>(text.size());
            h.text_length = static_cast<uint16_t>(body.size() + 2);
            text += body;
            text.push_back('\0');
            std::string record(msg_header_size, '\0');
            msg_header_encode(h, reinterpret_cast<unsigned char*>(record.data()));
            data += record;

            // The same message as a *.MSG file: a block of 190 bytes, then the body and a NUL. As
            // the block starts out zeroed, the strings copied into it are NUL-terminated without
            // further work.
            std::string msg(190, '\0');
            std::memcpy(&msg[0], "Sysop Person", 12);
            std::memcpy(&msg[36], "All", 3);
            const std::string subject = "Benchmark " + std::to_string(n);
            std::memcpy(&msg[72], subject.data(), subject.size());
            std::memcpy(&msg[144], "24 Dec 26  07:00:00", 19);
            // Stores the low byte first whatever the byte order of the machine: 250 becomes fa 00,
            // and 0x100 becomes 00 01.
            const auto put = [&msg](size_t at, uint16_t v) {
                msg[at] = static_cast<char>(v & 0xff);
                msg[at + 1] = static_cast<char>(v >> 8);
            };
            put(166, 2);      // orig node
            put(170, 250);    // orig net
            put(186, 0x100);  // attributes: local
            msg += body;
            msg.push_back('\0');
            write_file(dir + "/" + std::to_string(i + 1) + ".msg", msg);
        }
        char name[32];
        // The suffix has to match the number in the area list: a = 0 gives KDATA.002, and a = 19
        // gives KDATA.015, which is 21 in hex.
        std::snprintf(name, sizeof name, "/KDATA.%03x", a + 2);
        write_file(pm.base + name, data);
        std::snprintf(name, sizeof name, "/KTEXT.%03x", a + 2);
        write_file(pm.base + name, text);
    }
}

// Messages named in the packets under dir (each subject "Benchmark n" once).
size_t exported(const std::string& dir)
{
    size_t n = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file())
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The search is case-sensitive and the bodies say "benchmark" in lower case, so only
        // subjects match. It looks at the raw bytes of the files and thus counts packets stored
        // uncompressed.
        for (size_t at = bytes.find("Benchmark "); at != std::string::npos; at = bytes.find("Benchmark ", at + 1))
            ++n;
    }
    return n;
}

void export_mail(const char* label, int areas)
{
    const PenmarkBoard pm = penmark_board("pm-export", areas, 4);
    const CrashmailBoard cm = crashmail_board("cm-export", areas);
    Side ours{[&] {
                  // Clearing comes first, as it would delete the mail written below. The outbound
                  // directory is emptied too, or packets of an earlier round would count as work
                  // of this one.
                  clear_base(pm);
                  fs::remove_all(pm.out);
                  fs::create_directories(pm.out);
                  write_local_mail(pm, cm, areas);
              },
              {penmark_program, pm.config},
              [&] { return exported(pm.out) >= total_messages; }};
    Side theirs{[&] {
                    // The check below counts packets in both /out and /pkt, so both have to start
                    // empty.
                    for (const char* sub : {"/out", "/pkt", "/tmp"}) {
                        fs::remove_all(cm.dir + sub);
                        fs::create_directories(cm.dir + sub);
                    }
                    write_local_mail(pm, cm, areas);
                },
                {"crashmail", "SETTINGS", cm.prefs, "SCAN"},
                [&] { return exported(cm.dir + "/out") + exported(cm.dir + "/pkt") >= total_messages; }};
    compare(label, ours, theirs);
}

}  // namespace

int main(int, char** argv)
{
    // A missing program is reported and the exit code stays 0: the comparison is left out, not
    // failed.
    if (std::system("command -v crashmail >/dev/null 2>&1") != 0) {
        std::puts("crashmail missing: no FidoNet comparison");
        return 0;
    }
    // penmark is expected in the directory this program was started from, made absolute so that
    // the working directory does not matter.
    penmark_program = (fs::absolute(fs::path(argv[0])).parent_path() / "penmark").string();
    if (!fs::exists(penmark_program)) {
        std::printf("%s missing: no FidoNet comparison\n", penmark_program.c_str());
        return 0;
    }
    root = bench_temp_dir();
    // Each comparison builds its own boards and prints its own result, so one that stops early
    // does not keep the next from running.
    toss("toss of 10,000 messages into 20 areas (goal at most 0.5)", 20);
    toss("toss of 10,000 messages into 4,094 new areas (goal at most 1)", 4094);
    export_mail("export of 10,000 new messages of 20 areas", 20);
    return 0;
}
