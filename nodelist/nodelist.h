#pragma once
// The compiled version 6 FidoNet nodelist. NODELIST.IDX is held in memory for the whole
// run; NODELIST.DAT is read one record at a time when a node is shown.
#include <cstdint>
#include <vector>

struct Window;

// One NODELIST.IDX entry, in nodelist order. A zone-start entry has node -2 and carries
// the zone number in net; every later entry belongs to that zone. Net hosts have node 0.
struct NodeIndexEntry {
    int16_t node = 0;
    uint16_t net = 0;
};

inline constexpr int16_t node_zone_start = -2;
inline constexpr unsigned node_index_entry_size = 4;

// The index in memory; empty when no nodelist is loaded.
extern std::vector<NodeIndexEntry>& nodelist_index;
// Bytes per NODELIST.DAT record (only the first 128 are used).
extern uint32_t nodelist_record_length;
// The lookup cursor shared by all callers: the entry last found and the zone in force there.
extern uint32_t node_cursor;
extern uint16_t node_cursor_zone;
// The window the list modes of node_lookup print into (opened by their caller), and the
// " Node Info " window opened by mode 0 and left open for its caller to close.
extern Window* node_list_window;
extern Window* node_info_window;

inline uint32_t nodelist_count()
{
    return static_cast<uint32_t>(nodelist_index.size());
}

// Loads NODELIST.IDX from the NODELIST directory of the configuration and works out the
// record length from NODELIST.DAT. Returns the number of entries (0 = no nodelist).
uint32_t nodelist_load();

enum NodeLookupMode {
    node_show = 0,        // exact zone, net and node; shown in its own " Node Info " window
    node_list = 1,        // exact zone, net and node; printed into the list window
    node_list_next = 2,   // the entry after the cursor if it is in the same zone and net
    node_list_hosts = 3,  // the first net host (node 0) of the zone
    node_list_next_host = 4,  // the next net host of the zone after the cursor
};

// Looks a node up as the mode says and shows it: mode 0 in its own " Node Info " window
// (also when the node is not found; left open, see node_info_close), the other modes in
// node_list_window, which must be the current window. Zone 0 is the zone of the current
// own address. Returns the node's cost, or -1 when there is no nodelist, no such node or
// its record cannot be read (each reported in a box).
int node_lookup(int mode, uint16_t zone, uint16_t net, uint16_t node);

// Closes the " Node Info " window of the last mode 0 lookup, if one is open.
void node_info_close();

// Finds an entry as the mode says (zone 0 is not resolved here) and moves the cursor to
// it. False when there is none; the cursor then stays where it was.
bool node_search(int mode, uint16_t zone, uint16_t net, uint16_t node);
