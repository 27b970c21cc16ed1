// Writes a version 6 nodelist (NODELIST.IDX, NODELIST.DAT) and a FidoNet user list
// (FIDOUSER.LST) into a directory: by default the small set of the demo board; with
// --nodes and --userlist-mb large synthetic sets for the benchmarks.
//
//   mknodelist DIR [--nodes N] [--userlist-mb M]
#include "nodelist/node_record.h"
#include "nodelist/nodelist.h"
#include "nodelist/userindex/little_endian.h"
#include "platform/file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One nodelist entry: node and net become its index entry, rec its data record. On a zone line the
// two differ on purpose: node holds node_zone_start, rec.node holds 0.
struct Node {
    int16_t node;  // node_zone_start for a zone line, whose zone number is in net
    uint16_t net;
    NodeRecord rec;
};

// Fills both halves of a Node from one set of arguments, so that index and record agree on the
// net; the password is left to the caller.
Node make_node(int16_t node, uint16_t net, const char* name, const char* city, const char* phone,
               uint8_t rate, uint8_t modem, uint16_t flags, uint16_t hub = 0)
{
    Node n{node, net, {}};
    n.rec.net = net;
    // The zone marker belongs to the index only; the record of a zone line gets node number 0.
    n.rec.node = node == node_zone_start ? 0 : static_cast<uint16_t>(node);
    node_set_text(n.rec.name, name);
    node_set_text(n.rec.city, city);
    node_set_text(n.rec.phone, phone);
    n.rec.rate = rate;
    n.rec.modem = modem;
    n.rec.flags = flags;
    n.rec.hub = hub;
    // Costs run from 10 to 16 by node number: node 7 gives 10 + 0 = 10, node 101 gives 10 + 3 =
    // 13. Node 0 costs nothing.
    n.rec.cost = static_cast<int16_t>(node > 0 ? 10 + node % 7 : 0);
    return n;
}

// The demo board's nodelist: zone 1 and zone 2, each with a few nets; the same node
// number in both zones, passwords on a few nodes.
std::vector<Node> demo_nodes()
{
    // The order here is the order in the files: a zone line, then its nets in ascending order,
    // each led by its host, node 0. The last argument is the node number of the hub within the
    // same net, such as 1 for 100/2 and 250/101.
    std::vector<Node> v;
    v.push_back(make_node(node_zone_start, 1, "North America ZC", "Dallas TX", "1-214-555-0100", 32, modem_hst | modem_v32, node_zc));
    v.push_back(make_node(0, 100, "Lone Star Net Host", "Dallas TX", "1-214-555-0110", 32, modem_hst, node_host));
    v.push_back(make_node(1, 100, "Penmark Support", "Austin TX", "1-512-555-0101", 32, modem_hst | modem_v42b, node_hub));
    v.push_back(make_node(2, 100, "The Back Porch", "Houston TX", "1-713-555-0102", 8, 0, 0, 1));
    v.push_back(make_node(3, 100, "Cactus Flower BBS", "El Paso TX", "1-915-555-0103", 48, modem_v32 | modem_v42b, 0, 1));
    v.push_back(make_node(0, 200, "Pacific Net Host", "Portland OR", "1-503-555-0200", 32, modem_pep, node_host));
    v.push_back(make_node(7, 200, "Rainy Day Board", "Seattle WA", "1-206-555-0207", 32, modem_pep | modem_v32, node_cm));
    v.push_back(make_node(node_zone_start, 2, "Europe ZC", "Amsterdam", "31-20-555-0100", 32, modem_v32 | modem_v42b, node_zc));
    v.push_back(make_node(0, 250, "Alpine Net Host", "Bern", "41-31-555-0250", 32, modem_v32 | modem_v42b, node_host | node_rc));
    v.push_back(make_node(1, 250, "Korrin Point HQ", "Zurich", "41-1-555-0251", 32, modem_v32 | modem_h96, node_hub));
    v.push_back(make_node(2, 250, "Matterhorn Mail", "Zermatt", "41-28-555-0252", 8, 0, 0, 1));
    v.push_back(make_node(101, 250, "Penmark Demo Board", "Basel", "41-61-555-0101", 32, modem_v32 | modem_v42b, node_cm, 1));
    v.push_back(make_node(102, 250, "Lakeside Echoes", "Lucerne", "41-41-555-0102", 48, modem_v32, 0, 1));
    v.push_back(make_node(0, 280, "Dutch Net Host", "Utrecht", "31-30-555-0280", 32, modem_hst | modem_v32, node_host));
    v.push_back(make_node(1, 280, "Windmill BBS", "Delft", "31-15-555-0281", 32, modem_v32, node_cm, 0));
    v.push_back(make_node(7, 280, "Tulip Fields", "Haarlem", "31-23-555-0287", 16, modem_v29, 0, 0));
    // These positions count the zone lines too: v[3] is 100/2 and v[11] is 250/101. A line
    // inserted above them moves the passwords to other nodes unless the positions are changed with
    // it.
    node_set_text(v[3].rec.password, "porch");
    node_set_text(v[11].rec.password, "DEMOPASS");
    return v;
}

// Synthetic nodelist of count entries: zones of up to 1000 nets of up to 50 nodes.
std::vector<Node> synthetic_nodes(uint32_t count)
{
    // Zone lines and hosts count towards count as well, and the list may end in the middle of a
    // net.
    std::vector<Node> v;
    v.reserve(count);
    uint16_t zone = 0, net = 0;
    int16_t node = 0;
    while (v.size() < count) {
        // A zone begins on the first pass, when net is still 0, and again after node 50 of a net
        // divisible by 1000. This test must come before the plain change of net below, which would
        // otherwise carry on in the old zone.
        if (net == 0 || (node == 50 && net % 1000 == 0)) {
            ++zone;
            // Zone 1 starts at net 1 and zone 2 at net 1001, so the zones don't share net numbers.
            net = static_cast<uint16_t>(zone * 1000 - 999);
            // The increment below turns -1 into 0, so the net opens with its host. A full net thus
            // has 51 entries, the host and nodes 1 to 50.
            node = -1;
            v.push_back(make_node(node_zone_start, zone, "Zone Coordinator", "Zone City", "1-555-0000", 32, 0, node_zc));
            continue;
        }
        if (node == 50) {
            ++net;
            node = -1;
        }
        ++node;
        char name[34];
        std::snprintf(name, sizeof name, "System %u:%u/%d", unsigned{zone}, unsigned{net}, node);
        v.push_back(make_node(node, net, name, "Somewhere", "1-555-0199", 32, modem_v32,
                              node == 0 ? node_host : 0));
    }
    return v;
}

// Replaces the file if it exists. True means that the open succeeded and the whole of bytes was
// accepted; a short write counts as failure.
bool write_file(const std::string& name, const std::string& bytes)
{
    File f;
    if (f.open(name, FileAccess::write, FileShare::deny_write, file_create | file_truncate) != 0)
        return false;
    return f.write(bytes.data(), bytes.size()) == static_cast<int64_t>(bytes.size());
}

// Builds both files in memory in one pass, so that entry i of the index and record i of the data
// file describe the same node. dir is put directly before the file names and must therefore end in
// a slash or be empty.
bool write_nodelist(const std::string& dir, const std::vector<Node>& nodes)
{
    std::string idx, dat;
    idx.reserve(nodes.size() * node_index_entry_size);
    dat.reserve(nodes.size() * node_record_size);
    for (const Node& n : nodes) {
        unsigned char e[node_index_entry_size];
        // The cast keeps the 16 bits of a signed node number. Node 101 of net 250 begins with the
        // bytes 65 00 FA 00 in hex: node first, then net, low byte first.
        put_le16(e, static_cast<uint16_t>(n.node));
        put_le16(e + 2, n.net);
        idx.append(reinterpret_cast<const char*>(e), sizeof e);
        unsigned char r[node_record_size];
        node_record_encode(n.rec, r);
        dat.append(reinterpret_cast<const char*>(r), sizeof r);
    }
    // If the index can't be written, the data file is not touched.
    return write_file(dir + "NODELIST.IDX", idx) && write_file(dir + "NODELIST.DAT", dat);
}

std::string user_line(const std::string& name, const std::string& address)
{
    std::string line = name;
    // The address starts at column 36, counted from 0, but at least one blank always separates it
    // from the name: "Adams, Ann" has 10 characters and gets 26 blanks, a name of 40 gets one.
    line.resize(std::max<size_t>(line.size() + 1, 36), ' ');
    return line + address + "\r\n";
}

// The demo board's user list: sorted, with comment lines at the top, addresses of the
// demo nodelist in every form (with and without zone, point and domain).
std::string demo_users()
{
    // Nothing sorts this table later, so a new user must be put in at the right place by hand.
    const char* const users[][2] = {
        {"Adams, Ann", "1:100/2"},
        {"Baker, Carl", "1:100/3"},
        {"Berg, Jan van der", "2:280/1@fidonet"},
        {"Dubois, Marie", "2:250/2.1@fidonet"},
        {"Eriksen, Lars", "2:250/102"},
        {"Fischer, Hans", "2:250/0"},
        {"Garcia, Luis", "1:200/7"},
        {"Huber, Anna", "2:250/101.2@fidonet"},
        {"Jansen, Piet", "2:280/7"},
        {"Keller, Urs", "2:250/1@fidonet"},
        {"Martin, Paul", "100/1"},
        {"Muller, Peter", "2:250/101"},
        {"Nguyen, Thi", "1:100/1.5"},
        {"O'Brien, Sean", "1:200/0"},
        {"Rossi, Marco", "2:250/102.4"},
        {"Schmid, Eva", "2:250/2"},
        {"Smith, Alice", "1:100/1"},
        {"Smith, John", "1:100/1.1@fidonet"},
        {"Smith, Robert", "1:200/7"},
        {"Sysop, Demo", "2:250/101@fidonet"},
        {"Weber, Karl", "2:250/1.3"},
        {"Young, Grace", "1:100/3"},
        {"Zimmermann, Lea", "2:280/1"},
    };
    // The heading lines start with a blank, which sorts before the letters that start the names.
    std::string text = " FidoNet user list of the Penmark demo board\r\n"
                       " Surname, given names, then the network address\r\n";
    for (const auto& u : users)
        text += user_line(u[0], u[1]);
    return text;
}

// Synthetic sorted user list of about megabytes MB; surnames start with every letter,
// more often with the common ones.
std::string synthetic_users(unsigned megabytes)
{
    static const char* const syllables[] = {"ba", "ker", "son", "ri", "mo", "lan", "te", "vi", "den", "ho",
                                            "ma", "sch", "ul", "fer", "ney", "gar", "ci", "wa", "zo", "qu"};
    // A letter is drawn as often as it stands here: B three times, J once. Q, X and Y don't occur.
    const std::string letters = "ABCDEFGHIJKLMNOPRSTUVWZABCDEGHKLMPRSTWBCGHMS";
    std::vector<std::string> lines;
    size_t total = 0;
    // The fixed seed makes one build give the same list on every run, so benchmark results can be
    // compared.
    uint32_t seed = 12345;
    auto next = [&seed] {
        // The product is meant to wrap at 32 bits, which is well defined for unsigned numbers. The
        // lowest bits of such a generator repeat after a short cycle, so the low eight are
        // dropped.
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    // 2 MB becomes 2 << 20 = 2097152 bytes.
    const size_t target = static_cast<size_t>(megabytes) << 20;
    // total counts finished lines with their padding and CR LF, so the names overshoot the target
    // by less than one line.
    while (total < target) {
        std::string surname(1, letters[next() % letters.size()]);
        // n is drawn once, in the initializer, which gives a surname one to three syllables after
        // its first letter.
        for (unsigned k = 0, n = 1 + next() % 3; k < n; ++k)
            surname += syllables[next() % 20];
        std::string given(1, static_cast<char>('A' + next() % 26));
        given += syllables[next() % 20];
        char address[32];
        // Zones 1 to 4, nets 1 to 4000, nodes 0 to 599; these users need not exist in the
        // nodelist.
        std::snprintf(address, sizeof address, "%u:%u/%u", 1 + next() % 4, 1 + next() % 4000, next() % 600);
        lines.push_back(user_line(surname + ", " + given, address));
        total += lines.back().size();
    }
    // Sorting works on whole lines, byte by byte, before the heading is put in front. Equal names
    // stay in the list.
    std::sort(lines.begin(), lines.end());
    std::string text = " Synthetic FidoNet user list\r\n";
    text.reserve(total + text.size());
    for (const std::string& l : lines)
        text += l;
    return text;
}

}  // namespace

// Returns 2 for a missing directory argument, 1 when a file can't be written and 0 on success.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: mknodelist DIR [--nodes N] [--userlist-mb M]\n");
        return 2;
    }
    std::string dir = argv[1];
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    // 0 selects the demo set, so a value that strtoul can't read as a number does so too.
    uint32_t nodes = 0;
    unsigned megabytes = 0;
    // Options are taken in pairs: an unknown name is skipped with its value, and a last option
    // without a value is ignored.
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--nodes") == 0)
            nodes = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], "--userlist-mb") == 0)
            megabytes = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    // The two choices are independent: a large nodelist can go with the demo user list. The user
    // list is neither built nor written when the nodelist fails.
    const bool ok = write_nodelist(dir, nodes ? synthetic_nodes(nodes) : demo_nodes()) &&
                    write_file(dir + "FIDOUSER.LST", megabytes ? synthetic_users(megabytes) : demo_users());
    if (!ok) {
        std::fprintf(stderr, "mknodelist: can't write the files in %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
