#pragma once
// A fresh directory under the system's temporary directory for a benchmark program's
// files, removed with everything in it when the program ends (normally or through exit).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

inline std::string bench_temp_dir()
{
    struct Made {
        std::vector<std::string> dirs;
        ~Made()
        {
            std::error_code ec;
            for (const std::string& d : dirs)
                std::filesystem::remove_all(d, ec);
        }
    };
    static Made made;
    std::string tmpl = (std::filesystem::temp_directory_path() / "pmbench.XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        std::exit(1);
    made.dirs.push_back(tmpl);
    return tmpl;
}
