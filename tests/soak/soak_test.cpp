// The reliability soak: 50,000 messages in packets tossed by unattended penmark runs that
// are killed at random moments and started again, while a user reads the same areas in a
// real terminal (paging, tagging, deleting, saving replies) and a second process exports the
// local mail.
// At the end the base checker finds the base clean and every message of the packets is in
// the base at least once. Run by `make soak`, not by `make test`.
#include "support/mail_base.h"
#include "support/penmark_board.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include "base/msg_header.h"
#include "base/unpack_text.h"
#include "fidonet/packet.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <signal.h>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int packets = 100;
constexpr int per_packet = 500;
constexpr int total = packets * per_packet;
// Every this many messages one is netmail to the sysop; the others alternate between the
// two echo areas.
constexpr int netmail_every = 97;
// The line the editor script adds to every reply the reader saves.
constexpr const char* reply_line = "A reply written during the soak.";

void set_field(std::array<char, 36>& field, const std::string& text)
{
    field.fill('\0');
    text.copy(field.data(), field.size() - 1);
}

std::string token(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "SOAK-%05d", n);
    return text;
}

// The packets, written with the export's own packet writers into a staging directory from
// which the mailer hands them to the inbound; old enough to be tossed at once.
void write_packets(const TempDir& dir)
{
    PacketHeader ph;
    ph.orig_zone = ph.dest_zone = 2;
    ph.orig_net = ph.dest_net = 250;
    ph.orig_node = 2;
    ph.dest_node = 1;
    ph.year = 2026;
    ph.month = 11;
    ph.day = 24;
    const auto header = packet_header_write(ph);
    for (int p = 0; p < packets; ++p) {
        std::string bytes(header.begin(), header.end());
        for (int i = 0; i < per_packet; ++i) {
            const int n = p * per_packet + i;
            MsgHeader m;
            m.orig_net = m.dest_net = 250;
            m.orig_node = 2;
            m.dest_node = 1;
            const std::string date = "24 Dec 26  07:00:00";
            date.copy(m.date.data(), 19);
            set_field(m.from, "Soak Sender " + std::to_string(n % 40));
            const bool net = n % netmail_every == 0;
            set_field(m.to, net ? "Sysop Person" : "All");
            const std::string subject = "Soak " + std::to_string(n);
            subject.copy(m.subject.data(), subject.size());
            std::string text = "\x01MSGID: 2:250/2 " + std::to_string(100000 + n) + "\r" + token(n) +
                               ": a message of the soak, some lines long.\r\r";
            for (int line = 0; line < n % 7; ++line)
                text += "Line " + std::to_string(line) + " of the body, to give the texts different lengths.\r";
            if (!net)
                text += "--- soak\r * Origin: the soak (2:250/2)\rSEEN-BY: 250/1 2\r";
            bytes += packed_message_write(m, net ? "" : (n % 2 ? "SOAK.ONE" : "SOAK.TWO"), text);
            bytes.push_back('\0');
        }
        bytes.append(2, '\0');
        char name[32];
        std::snprintf(name, sizeof name, "stage/%08X.PKT", p + 1);
        dir.write(name, bytes);
        std::filesystem::last_write_time(dir.file(name),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    }
}

void make_board(const TempDir& dir)
{
    for (const char* sub : {"in", "out", "stage"})
        std::filesystem::create_directory(dir.file(sub));
    dir.write("PENMARK.CFG", "ALIAS Sysop Person\r\nUSERNUMBER 1\r\nADDRESS 2:250/1.0@fidonet\r\nSTART 2\r\n"
                             "NONODELIST\r\nNETBOARD 1\r\nEDITOR " + dir.file("ed.sh") + "\r\nINBOUND " + dir.file("in") + "\r\nOUTBOUND " +
                             dir.file("out") + "/\r\n");
    dir.write("MSGAREAS.BB2", "NETMAIL,0,7,0,0,0,1,0,0,0,999,999,0,0,36,2:250/1.0,1,Netmail,,,Sysop Person\r\n"
                              "SOAK.ONE,0,7,0,0,0,1,0,0,0,999,999,0,0,16,0:0/0.0,2,Soak one,,,Sysop Person\r\n"
                              "SOAK.TWO,0,7,0,0,0,1,0,0,0,999,999,0,0,16,0:0/0.0,3,Soak two,,,Sysop Person\r\n");
    // Local mail for the exporter: it marks these Sent while the importer appends.
    std::vector<LocalMail> local;
    for (int i = 0; i < 40; ++i) {
        LocalMail echo;
        echo.attr2 = attr2_echo;
        echo.to = "All";
        echo.subject = "Local " + std::to_string(i);
        echo.text = "Local echomail " + std::to_string(i) + ".\r * Origin: here (2:250/1)\r";
        local.push_back(echo);
    }
    write_local_mail(dir.path(), 2, local);
    for (const char* mode : {"2", "4"}) {
        dir.write(std::string("DOMAIL") + mode + ".CFG", dir.read("PENMARK.CFG") + "DOMAIL " + mode + "\r\n");
    }
    dir.write("ed.sh", std::string("#!/bin/sh\necho '") + reply_line + "' >> \"$1\"\n");
    write_penmark_run(dir, "unset COMSPEC KPATH\nchmod +x ed.sh\n");
}

// penmark started without a terminal, its output in a file of the board.
pid_t start_penmark(const TempDir& dir, const std::string& cfg, const std::string& log)
{
    // Everything the child needs is made before the fork: other threads of the test fork
    // too, and only async-signal-safe calls may follow it.
    const std::string out = dir.file(log);
    const std::string program = PM_BIN_DIR "/penmark";
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        bool drop = false;
        for (const char* name : {"PENMCFG=", "PENMAPP=", "KPATH=", "COMSPEC="})
            drop = drop || var.rfind(name, 0) == 0;
        if (!drop)
            env_text.push_back(var);
    }
    std::vector<char*> env;
    for (std::string& var : env_text)
        env.push_back(var.data());
    env.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (in < 0 || fd < 0 || dup2(in, 0) < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0 || chdir(dir.path().c_str()) != 0)
            _exit(126);
        execle(program.c_str(), program.c_str(), cfg.c_str(), static_cast<char*>(nullptr), env.data());
        _exit(127);
    }
    return pid;
}

int wait_status(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool packets_left(const TempDir& dir, const char* sub = "in")
{
    for (const auto& entry : std::filesystem::directory_iterator(dir.file(sub)))
        if (entry.path().extension() == ".PKT")
            return true;
    return false;
}

// The tokens of every stored text of an area; the number of its messages, and of those the
// reader marked.
struct AreaTally {
    size_t messages = 0, deleted = 0, tagged = 0, replies = 0;
};
AreaTally collect_tokens(const TempDir& dir, uint16_t area, std::set<int>& found)
{
    AreaTally tally;
    char name[16];
    std::snprintf(name, sizeof name, "KDATA.%03x", area);
    const std::string kdata = dir.read(name);
    std::snprintf(name, sizeof name, "KTEXT.%03x", area);
    const std::string ktext = dir.read(name);
    for (size_t at = 0; at + msg_header_size <= kdata.size(); at += msg_header_size) {
        MsgHeader h;
        msg_header_decode(reinterpret_cast<const unsigned char*>(kdata.data() + at), h);
        ++tally.messages;
        tally.deleted += (h.attr2 & attr2_deleted) != 0;
        tally.tagged += (h.attr2 & attr2_tagged) != 0;
        if (h.text_length == 0 || h.text_offset >= ktext.size())
            continue;
        std::string text = ktext.substr(h.text_offset, h.text_length);
        if (h.attr2 & attr2_packed) {
            if (!unpack_text(text))
                continue;
        }
        tally.replies += text.find(reply_line) != std::string::npos;
        for (size_t p = text.find("SOAK-"); p != std::string::npos; p = text.find("SOAK-", p + 1))
            found.insert(std::atoi(text.c_str() + p + 5));
    }
    return tally;
}

TEST(Soak, ImportKilledAndRerunWhileReadAndExported)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir dir;
    make_board(dir);
    write_packets(dir);

    const unsigned seed = static_cast<unsigned>(std::random_device()());
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto started = std::chrono::steady_clock::now();
    const auto deadline = started + std::chrono::minutes(5);

    // The mailer: four packets arrive in the inbound every 2.4 s, as sessions deliver them.
    std::atomic<bool> delivered{false};
    std::thread mailer([&] {
        int moved = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.file("stage"))) {
            std::filesystem::rename(entry.path(), dir.file("in/" + entry.path().filename().string()));
            if (++moved % 4 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2400));
        }
        delivered = true;
    });

    // The importer, started again as soon as it ends; one run in three is killed at a
    // random moment of its work.
    std::atomic<bool> import_done{false};
    std::atomic<int> kills{0}, runs{0}, bad_exits{0};
    std::thread importer([&, import_random = std::mt19937(seed + 1)]() mutable {
        std::uniform_int_distribution<int> delay(5, 800);
        std::uniform_int_distribution<int> choose(0, 2);
        while ((!delivered || packets_left(dir)) && std::chrono::steady_clock::now() < deadline) {
            const pid_t pid = start_penmark(dir, "DOMAIL2.CFG", "import.log");
            ++runs;
            if (choose(import_random) == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(delay(import_random)));
                kill(pid, SIGKILL);
                const int status = wait_status(pid);
                kills += status == 128 + SIGKILL;
                bad_exits += status != 0 && status != 128 + SIGKILL;
            } else if (wait_status(pid) != 0) {
                ++bad_exits;
            }
        }
        import_done = true;
    });

    // The exporter, again and again while the import runs.
    std::atomic<int> exports{0}, export_failures{0};
    std::thread exporter([&] {
        while (!import_done) {
            if (wait_status(start_penmark(dir, "DOMAIL4.CFG", "export.log")) != 0)
                ++export_failures;
            ++exports;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    });

    // The user in a real terminal: into the first echo, then paging, tagging and deleting,
    // and now and then a reply saved through the quote string, header editor and pre-save menu.
    int replies = 0;
    {
        TmuxSession t("sh " + dir.file("run.sh"), 80, 25);
        EXPECT_TRUE(t.wait_for(" Main Menu ", 60000)) << t.capture_text();
        t.send_keys("r");
        EXPECT_TRUE(t.wait_for("in Area #2", 60000)) << t.capture_text();
        std::uniform_int_distribution<int> pick(0, 9);
        int steps = 0;
        while (!import_done) {
            switch (pick(random)) {
            case 0: t.send_keys("Delete"); break;
            case 1: t.send_keys("M-m"); break;
            case 2: t.send_keys("PageDown"); break;
            case 3: t.send_keys("C-End"); break;
            case 4: t.send_keys("Left"); break;
            default: t.send_keys("Right"); break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            // Now and then the reader is still there, showing a message of its area.
            if (++steps % 50 == 0) {
                EXPECT_TRUE(t.wait_for("in Area #2", 20000)) << t.capture_text();
            }
            // The reply goes to the last message, one of the import's (the local ones at
            // the start are the user's own, which the header editor warns about).
            if (steps % 40 == 20 && replies < 3) {
                t.send_keys("C-End");
                EXPECT_TRUE(t.wait_for("in Area #2", 20000)) << t.capture_text();
                t.send_keys("r");
                EXPECT_TRUE(t.wait_for(" Quote String ", 20000)) << t.capture_text();
                t.send_keys("F10");
                EXPECT_TRUE(t.wait_for(" Message Header Editor ", 20000)) << t.capture_text();
                EXPECT_TRUE(t.wait_for("F10=save", 20000)) << t.capture_text();
                if (t.capture_text().find(" From = To ") != std::string::npos)
                    t.send_keys("Space");
                t.send_keys("F10");
                EXPECT_TRUE(t.wait_for(" Pre-save ", 20000)) << t.capture_text();
                t.send_keys("s");
                EXPECT_TRUE(t.wait_for("in Area #2", 20000)) << t.capture_text();
                ++replies;
            }
        }
        EXPECT_TRUE(t.wait_for("in Area #2", 20000)) << t.capture_text();
        t.send_keys("Escape");
        EXPECT_TRUE(t.wait_for(" Main Menu ", 20000)) << t.capture_text();
        t.send_keys("Escape");
        EXPECT_TRUE(t.wait_for("EXITED 0", 60000)) << t.capture_text();
    }
    mailer.join();
    importer.join();
    exporter.join();

    EXPECT_FALSE(packets_left(dir)) << "the import did not end in time";
    EXPECT_GT(kills, 0);
    EXPECT_EQ(bad_exits, 0) << dir.read("import.log");
    EXPECT_GT(exports, 0);
    EXPECT_EQ(export_failures, 0) << dir.read("export.log");

    // A last export after the import, then the checker over the board.
    EXPECT_EQ(wait_status(start_penmark(dir, "DOMAIL4.CFG", "export.log")), 0);
    const ProgramRun check = run_program(PM_BIN_DIR "/pmcheck", {dir.path()}, dir.path());
    EXPECT_EQ(check.status, 0) << check.out << check.err;

    std::set<int> found;
    size_t stored = 0;
    for (uint16_t area = 1; area <= 3; ++area) {
        const AreaTally tally = collect_tokens(dir, area, found);
        stored += tally.messages;
        // The reader's deletes and tags were written beside the import.
        if (area == 2) {
            EXPECT_GT(tally.deleted, 0u);
            EXPECT_GT(tally.tagged, 0u);
            EXPECT_GT(replies, 0);
            EXPECT_EQ(tally.replies, static_cast<size_t>(replies)) << "every reply saved is in the area";
        }
    }
    int missing = 0;
    std::string first_missing;
    for (int n = 0; n < total; ++n) {
        if (!found.count(n)) {
            if (++missing == 1)
                first_missing = token(n);
        }
    }
    EXPECT_EQ(missing, 0) << "first missing: " << first_missing;
    std::printf("soak: %d importer runs, %d killed, %d exports, %d replies, %d of the messages found in %zu stored, %lld s\n",
                runs.load(), kills.load(), exports.load(), replies, static_cast<int>(found.size()), stored,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(
                                           std::chrono::steady_clock::now() - started)
                                           .count()));
}

}  // namespace
