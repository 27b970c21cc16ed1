#pragma once
// Writes a version 6 nodelist (NODELIST.IDX, NODELIST.DAT) and a FidoNet user list
// (FIDOUSER.LST) into a directory: by default the small set of the demo board; with
// --nodes and --userlist-mb large synthetic sets for the benchmarks.
#include "nodelist/node_record.h"
#include "nodelist/nodelist.h"

#include <cstdint>
#include <string>
#include <vector>

struct Node {
    int16_t node;  // node_zone_start for a zone line, whose zone number is in net
    uint16_t net;
    NodeRecord rec;
};

Node make_node(int16_t node, uint16_t net, const char* name, const char* city, const char* phone,
               uint8_t rate, uint8_t modem, uint16_t flags, uint16_t hub = 0);
std::vector<Node> demo_nodes();
std::vector<Node> synthetic_nodes(uint32_t count);
bool write_file(const std::string& name, const std::string& bytes);
bool write_nodelist(const std::string& dir, const std::vector<Node>& nodes);
std::string user_line(const std::string& name, const std::string& address);
std::string demo_users();
std::string synthetic_users(unsigned megabytes);
