/*
 * Turns the command line into server options, fills the program's global configuration and hands a
 * listening socket to the NNTP server. Options are checked first, so a bad one ends the run before
 * any board file is read. The configuration then fills the globals, the area file is loaded by the
 * loader the configuration chooses, and the newsgroups are built from the result. The port is
 * opened last, so no client can connect before there are groups to serve. A signal sets one atomic
 * flag, which the server is given by reference.
 */
#include "nntp/pmnntp_main.h"

#include "core/areas.h"
#include "core/config.h"
#include "core/config_load.h"
#include "core/globals.h"
#include "nntp/groups.h"
#include "nntp/server.h"
#include "platform/process_raise_file_limit.h"
#include "platform/signals_install.h"
#include "platform/socket.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char usage[] =
    "usage: pmnntp [--listen HOST:PORT] [--netmail] [--max-clients N] [--idle-timeout SECONDS]\n"
    "              [--max-article BYTES] [CONFIG-FILE [APPLICATION]]\n"
    "Serves the message base of the board to newsreaders over NNTP: every echomail and local\n"
    "area is a newsgroup named after its tag in lower case, its messages are the articles.\n"
    "The configuration is found as penmark finds it (PENMCFG, PENMAPP, PENMARK.CFG on PATH).\n"
    "  --listen HOST:PORT    where to listen (default 127.0.0.1:1119)\n"
    "  --netmail             serve the netmail and Private areas too, with the messages\n"
    "                        to and from your names\n"
    "  --max-clients N       clients served at once (default 8)\n"
    "  --idle-timeout S      a client silent this many seconds is let go (default 600)\n"
    "  --max-article BYTES   the largest article a client may post (default 262144)\n";

// The only state shared with the signal handler. The handler must do no more than this store:
// locks, allocation and stdio are not allowed there.
std::atomic<bool> stop_requested{false};

void on_signal(int)
{
    stop_requested = true;
}

// strtoul alone would take leading blanks and a sign, and would wrap "-1" to a huge value, so the
// first character must be a digit. The test of end refuses "8x". An overflow yields ULONG_MAX,
// which lies above the limits passed here. out is written even when the result is false.
bool number_arg(const char* text, unsigned long low, unsigned long high, unsigned long& out)
{
    char* end = nullptr;
    out = std::strtoul(text, &end, 10);
    return text[0] >= '0' && text[0] <= '9' && *end == '\0' && out >= low && out <= high;
}

int bad_usage(const char* why)
{
    if (why)
        std::fprintf(stderr, "pmnntp: %s\n", why);
    std::fputs(usage, stderr);
    return 2;
}

}  // namespace

bool parse_listen_address(std::string_view text, std::string& host, uint16_t& port)
{
    // The last colon separates the port, so "[::1]:1119" splits into "[::1]" and "1119", and the
    // brackets are then taken off. host and port are left untouched on failure.
    size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon + 1 >= text.size())
        return false;
    std::string_view h = text.substr(0, colon);
    if (!h.empty() && h.front() == '[') {
        if (h.size() < 3 || h.back() != ']')
            return false;
        h = h.substr(1, h.size() - 2);
    } else if (h.find(':') != std::string_view::npos) {
        // Without brackets "::1:1119" could be an address alone or an address and a port, so it is
        // refused.
        return false;
    }
    unsigned long p = 0;
    const std::string digits(text.substr(colon + 1));
    // Port 0 is accepted: the system then picks a free port, which the startup line reports
    // through local_port.
    if (h.empty() || !number_arg(digits.c_str(), 0, 65535, p))
        return false;
    host = std::string(h);
    port = static_cast<uint16_t>(p);
    return true;
}

int pmnntp_main(int argc, char** argv)
{
    NntpOptions options;
    // Laid out like an argv of its own, with the program name first, because startup_config_names
    // takes it in that form. At most two more entries fit: the configuration file and the
    // application.
    std::vector<char*> names = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        unsigned long n = 0;
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("%s\n", pmnntp_version);
            return 0;
        }
        if (arg == "--netmail") {
            options.netmail = true;
        } else if (arg == "--listen") {
            // has_value is tested before ++i, so a trailing option never reads past argv. The
            // options with a value below rely on the same order.
            if (!has_value || !parse_listen_address(argv[++i], options.host, options.port))
                return bad_usage("--listen takes HOST:PORT");
        } else if (arg == "--max-clients") {
            if (!has_value || !number_arg(argv[++i], 1, 1000, n))
                return bad_usage("--max-clients takes a number from 1 to 1000");
            options.max_clients = static_cast<unsigned>(n);
        } else if (arg == "--idle-timeout") {
            if (!has_value || !number_arg(argv[++i], 1, 86400, n))
                return bad_usage("--idle-timeout takes seconds from 1 to 86400");
            options.idle_seconds = static_cast<unsigned>(n);
        } else if (arg == "--max-article") {
            if (!has_value || !number_arg(argv[++i], 1024, 64ul * 1024 * 1024, n))
                return bad_usage("--max-article takes bytes from 1024 to 67108864");
            options.max_article = n;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return bad_usage(("unknown option " + arg).c_str());
        } else if (names.size() < 3) {
            names.push_back(argv[i]);
        } else {
            return bad_usage("too many arguments");
        }
    }

    signals_install(on_signal);  // before any other thread starts
    // Every client holds a socket and, while it reads, a base file or two.
    process_raise_file_limit(64 + 4 * options.max_clients);

    // The configuration as penmark reads it.
    config.tear_line = default_tear_line;
    current_address = NodeAddress();
    current_domain.clear();
    std::string file_name, app_name;
    startup_config_names(static_cast<int>(names.size()), names.data(), file_name, app_name);
    config_load(file_name, app_name);
    std::fputs("\n", stdout);
    if (config.aliases.empty() || config.user_number == 0) {
        std::fprintf(stderr, "pmnntp: name and/or user # missing in %s\n", config_source_text().c_str());
        return 1;
    }
    if (!config.addresses.empty()) {
        current_address = config.addresses.front();
        current_domain = current_address.domain;
    }
    if (config.default_origin.empty())
        config.default_origin = "UNKNOWN KORRIN";
    default_origin_text = config.default_origin;
    msg_path = config.paths.empty() ? std::string() : config.paths.front();
    current_user_name = config.aliases.front();
    // The loaders take no arguments, so the globals above must be set before this call.
    if (!(config.areas_bb2 ? areas_load_bb2() : areas_load_krn())) {
        std::fprintf(stderr, "pmnntp: area file %s not found in %s, on PATH or on KPATH\n",
                     config.msgareas_file.c_str(), msg_path.empty() ? "the current directory" : msg_path.c_str());
        return 1;
    }
    nntp_groups_build(options.netmail);

    Socket listener;
    std::string error;
    if (socket_listen(options.host, options.port, listener, error) != 0) {
        std::fprintf(stderr, "pmnntp: cannot listen on %s:%u: %s\n", options.host.c_str(), options.port,
                     error.c_str());
        return 2;
    }
    if (!socket_host_is_loopback(options.host))
        std::fprintf(stderr,
                     "pmnntp: %s is not a loopback address: everyone who reaches it can read the board and "
                     "post as %s\n",
                     options.host.c_str(), current_user_name.c_str());
    std::printf("pmnntp: %zu newsgroups on %s port %u\n", nntp_groups().size(), options.host.c_str(),
                listener.local_port());
    // A redirected stdout is buffered in blocks, and nntp_serve does not return until the end.
    // Without the flush, whoever waits for this line would not see it.
    std::fflush(stdout);
    nntp_serve(listener, options, stop_requested);
    return 0;
}
