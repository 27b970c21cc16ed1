#include "nodelist/nodelist.h"

std::vector<NodeIndexEntry> nodelist_index;
uint32_t nodelist_record_length = 0;
uint32_t node_cursor = 0;
uint16_t node_cursor_zone = 0;
Window* node_list_window = nullptr;
Window* node_info_window = nullptr;
