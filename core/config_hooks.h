#pragma once
// The configuration reader ends by opening the start area and, when asked to, loading
// the compiled nodelist: work of the message base and the nodelist, which stand above the
// configuration. The program's top fills these in before the configuration is read; an
// entry left empty is skipped (the area then counts no messages).
#include <cstdint>

struct ConfigHooks {
    // The number of messages of an area (the message base's count of its header file).
    uint16_t (*area_messages)(uint16_t area) = nullptr;
    // Reads header current_msg into current_header.
    int (*read_header)() = nullptr;
    // Loads NODELIST.IDX into memory.
    void (*load_nodelist)() = nullptr;
};

extern ConfigHooks config_hooks;
