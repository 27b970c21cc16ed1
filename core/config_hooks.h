#pragma once
// The configuration reader ends by opening the start area and, when asked to, loading
// the compiled nodelist: work of the message base and the nodelist, which stand above the
// configuration. The program's top fills these in before the configuration is read; an
// entry left as it is stands for a layer that is not there: the area counts no messages,
// no header is read and no nodelist loaded.
#include <cstdint>

namespace config_hook_default {
uint16_t area_messages(uint16_t area);
int read_header();
void load_nodelist();
}  // namespace config_hook_default

struct ConfigHooks {
    // The number of messages of an area (the message base's count of its header file).
    uint16_t (*area_messages)(uint16_t area) = config_hook_default::area_messages;
    // Reads header current_msg into current_header.
    int (*read_header)() = config_hook_default::read_header;
    // Loads NODELIST.IDX into memory.
    void (*load_nodelist)() = config_hook_default::load_nodelist;
};

extern ConfigHooks config_hooks;
