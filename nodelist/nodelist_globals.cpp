#include "nodelist/nodelist.h"

// Never destroyed: a user-interface thread still running at the exit of the process may
// look a node up.
std::vector<NodeIndexEntry>& nodelist_index = *new std::vector<NodeIndexEntry>();
uint32_t nodelist_record_length = 0;
uint32_t node_cursor = 0;
uint16_t node_cursor_zone = 0;
Window* node_list_window = nullptr;
Window* node_info_window = nullptr;
