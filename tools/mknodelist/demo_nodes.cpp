/*
 * Builds the fixed nodelist of the demo board as a vector that write_nodelist turns into files in
 * the same order. make_node fills in each entry, and the passwords are added at the end by
 * position. The addresses in demo_users refer to these nodes, so a change here may call for one
 * there.
 */
#include "tools/mknodelist/mknodelist.h"

// The demo board's nodelist: zone 1 and zone 2, each with a few nets; the same node
// number in both zones, passwords on a few nodes.
std::vector<Node> demo_nodes()
{
    // A zone line comes before the nets of its zone, and node 0, the host, opens each net. The
    // optional last argument names the hub by its node number in the same net: 250/102 belongs to
    // hub 250/1.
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
    // Counted from 0 with the zone lines included, 3 is node 100/2 and 11 is node 250/101; keep
    // these in step when adding lines above.
    node_set_text(v[3].rec.password, "porch");
    node_set_text(v[11].rec.password, "DEMOPASS");
    return v;
}
