#pragma once
// The other programs of a FidoNet system for the peer tests, on the loopback only: binkd
// as a server and as a poller, crashmail as a tosser with its *.MSG areas, and the packets
// they leave read back message by message. Every wait is bounded.
#include "peer_boards.h"

#include "fidonet/packet.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

// Polls what every few milliseconds until it holds or seconds have passed.
inline bool wait_until(const std::function<bool()>& what, int seconds = 60)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        if (what())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

inline std::string file_text(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A port of the loopback that nothing listens on at this moment.
inline int free_loopback_port()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    int port = 0;
    if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
        port = ntohs(a.sin_port);
    if (s >= 0)
        close(s);
    return port;
}

// A program started in the background, its output in a file, ended when this goes.
class Background {
public:
    Background(const std::vector<std::string>& argv, const std::string& log)
    {
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (posix_spawn(&pid_, args[0], &files, nullptr, args.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Background() { stop(); }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    bool started() const { return pid_ > 0; }
    // False once the program has ended (it is reaped then).
    bool running()
    {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) != 0)
            pid_ = -1;
        return pid_ > 0;
    }
    void stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
};

// One system's binkd: its own address, outbound and inbound, and the nodes it talks to.
struct BinkdLink {
    std::string address;   // "2:250/1"
    int port = 0;          // where it listens; 0: it only calls
    std::string password = "-";
};

struct BinkdSystem {
    std::string root;      // its configuration, log and temporary inbound live here
    std::string address;
    std::string outbound, inbound;
    int port = 0;
    std::vector<BinkdLink> links;

    std::string conf() const { return root + "/binkd.conf"; }
    std::string log() const { return root + "/binkd.log"; }
    void write() const
    {
        std::filesystem::create_directories(root + "/tmp");
        std::string text = "domain fidonet " + outbound + " 2\naddress " + address + "@fidonet\nsysname \"" +
                           address + "\"\nsysop \"Sysop\"\nlocation \"Loopback\"\nnodeinfo 300,TCP,BINKP\ninbound " +
                           inbound + "\ninbound-nonsecure " + inbound + "\ntemp-inbound " + root +
                           "/tmp\nbindaddr 127.0.0.1\niport " + std::to_string(port) + "\nlog " + log() +
                           "\nloglevel 4\ntry 1\n";
        for (const BinkdLink& l : links)
            text += "node " + l.address + "@fidonet " +
                    (l.port ? "127.0.0.1:" + std::to_string(l.port) : std::string("-")) + " " + l.password + "\n";
        std::ofstream(conf()) << text;
    }
};

// binkd as the server of a system, listening on a free port of the loopback (taken again
// when another program got the port first); empty when it does not come up.
inline std::unique_ptr<Background> binkd_server(BinkdSystem& system)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        system.port = free_loopback_port();
        system.write();
        std::filesystem::remove(system.log());
        auto server = std::make_unique<Background>(
            std::vector<std::string>{"/usr/sbin/binkd", "-s", system.conf()}, system.root + "/binkd.out");
        if (!server->started())
            return nullptr;
        const auto listening = [&] { return file_text(system.log()).find("servmgr listen") != std::string::npos; };
        if (wait_until([&] { return listening() || !server->running(); }, 30) && listening())
            return server;
    }
    return nullptr;
}

// One session of system with the node at address (binkd -p -P): it sends what waits for
// the node and receives what the node has for it. Bounded by a minute.
inline ProgramRun binkd_poll(const BinkdSystem& system, const std::string& address)
{
    system.write();
    return run_program("/usr/bin/timeout", {"60", "/usr/sbin/binkd", "-p", "-P", address + "@fidonet", system.conf()},
                       system.root);
}

// A crashmail system: its prefs file, run with the arguments given (TOSS, SCAN ...).
struct Crashmail {
    std::string root;
    std::string prefs() const { return root + "/crashmail.prefs"; }
    std::string log() const { return file_text(root + "/log"); }
    ProgramRun run(const std::vector<std::string>& args) const
    {
        std::vector<std::string> all{"SETTINGS", prefs()};
        all.insert(all.end(), args.begin(), args.end());
        return run_program("/usr/bin/crashmail", all, root);
    }
};

// Crashmail at aka with the directories in, out, tmp, pkt and the *.MSG areas net, bad and
// echo (TEST.ECHO); the rest of the prefs (NODE, ROUTE, EXPORT ...) comes from lines.
// Dupes go to BAD, so that nothing arriving twice passes unseen.
inline Crashmail crashmail_system(const std::string& root, const std::string& aka, const std::string& nodes,
                                  const std::string& echo_export)
{
    for (const char* sub : {"", "/in", "/out", "/tmp", "/pkt", "/net", "/bad", "/echo"})
        std::filesystem::create_directories(root + sub);
    std::ofstream(root + "/crashmail.prefs")
        << "SYSOP \"Crash Sysop\"\nLOGFILE \"" << root << "/log\"\nLOGLEVEL 6\nDUPEFILE \"" << root
        << "/dupes\" 200\nDUPEMODE BAD\nSTATSFILE \"" << root << "/stats\"\nINBOUND \"" << root << "/in\"\nOUTBOUND \""
        << root << "/out\"\nTEMPDIR \"" << root << "/tmp\"\nCREATEPKTDIR \"" << root << "/tmp\"\nPACKETDIR \"" << root
        << "/pkt\"\nDEFAULTZONE 2\nAKA " << aka << "\nDOMAIN \"fidonet\"\n"
        << nodes << "NETMAIL \"NETMAIL\" " << aka << " MSG \"" << root << "/net\"\nAREA \"BAD\" " << aka << " MSG \""
        << root << "/bad\"\nAREA \"TEST.ECHO\" " << aka << " MSG \"" << root << "/echo\"\nEXPORT " << echo_export
        << "\n";
    return Crashmail{root};
}

// A *.MSG file of crashmail: the 190-byte header, then the text.
struct MsgFile {
    std::string from, to, subject, text;
};

inline std::vector<MsgFile> msg_files(const std::string& dir)
{
    std::vector<MsgFile> out;
    std::vector<std::filesystem::path> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".msg")
            names.push_back(e.path());
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return std::stoi(a.stem().string()) < std::stoi(b.stem().string());
    });
    for (const auto& p : names) {
        const std::string bytes = file_text(p.string());
        if (bytes.size() < 190)
            continue;
        out.push_back({bytes.c_str(), bytes.c_str() + 36, bytes.c_str() + 72, bytes.c_str() + 190});
    }
    return out;
}

// The messages of a packet file, field by field.
struct PacketMessage {
    uint16_t orig_node, dest_node, orig_net, dest_net, attr, cost;
    std::string to, from, subject, text;
};

inline std::vector<PacketMessage> packet_messages(const std::string& bytes)
{
    std::vector<PacketMessage> out;
    const auto* u = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t at = packet_header_size;
    while (at + packed_fixed_size <= bytes.size() && get16(u + at) == 2) {
        PacketMessage m{get16(u + at + 2), get16(u + at + 4), get16(u + at + 6), get16(u + at + 8),
                        get16(u + at + 10), get16(u + at + 12), {}, {}, {}, {}};
        size_t p = at + packed_fixed_size;
        for (std::string* f : {&m.to, &m.from, &m.subject, &m.text}) {
            if (p >= bytes.size())
                return out;
            *f = std::string(bytes.c_str() + p);
            p += f->size() + 1;
        }
        out.push_back(m);
        at = p;
    }
    return out;
}

// The files below dir (recursively) whose names end in one of the extensions (any case).
inline std::vector<std::string> files_below(const std::string& dir, const std::vector<std::string>& extensions)
{
    std::vector<std::string> out;
    if (!std::filesystem::exists(dir))
        return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file())
            continue;
        std::string ext = e.path().extension().string();
        for (char& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
            out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}
