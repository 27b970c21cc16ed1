#pragma once
#include <cstdint>
#include <ctime>
#include <string>

struct FileInfo {
    bool exists = false;
    bool is_dir = false;
    bool is_device = false;  // a character device (a printer, a terminal)
    int64_t size = 0;
    time_t mtime = 0;
    time_t ctime = 0;        // the last change of the file or its entry, by this system's clock
};

// Size, kind and modification time of the file (name resolved with path_resolve).
FileInfo file_info(const std::string& name);
