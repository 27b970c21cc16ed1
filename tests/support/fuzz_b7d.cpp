// Fuzz entry for the decoder of b7e-encoded text.
#include "support/fuzz_entries.h"
#include "support/fuzz_scratch.h"

#include "uucode/b7d.h"
#include "uucode/b7e.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Every file under dir other than the input, relative to dir.
bool only_in(const std::string& dir, const std::string& allowed_subdir, const std::string& input)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name != input && name != allowed_subdir)
            return false;
    }
    return true;
}

}  // namespace

// Bit 0 of the first byte: the rest is decoded as it stands (it may name files, include
// others and carry a table); else the rest is a file's content, encoded by b7e (bit 1: in
// parts of 20 lines) and decoded back to the same bytes.
bool fuzz_b7d(const uint8_t* data, size_t size)
{
    if (size < 1)
        return true;
    static const std::string dir = fuzz_scratch_dir("b7d");
    fuzz_clear_dir(dir);
    const std::string out = dir + "out/";
    std::filesystem::create_directory(out);
    FilePtr msg(std::fopen("/dev/null", "w"));
    bool ok = true;
    if (data[0] & 1) {
        fuzz_write_file(dir + "IN.B7D", data + 1, size - 1);
        b7d_run({"-s", dir, "-t", out, "IN.B7D"}, nullptr, msg.get());
        // Decoded files go into the target directory and nowhere else.
        ok = only_in(dir, "out", "IN.B7D");
        for (const auto& entry : std::filesystem::directory_iterator(out))
            ok = ok && entry.is_regular_file();
    } else {
        const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
        fuzz_write_file(dir + "data.bin", content);
        const bool parts = data[0] & 2;
        if (parts) {
            // The parts are written in the current directory.
            const auto here = std::filesystem::current_path();
            std::filesystem::current_path(dir);
            ok = b7e_run({"-20", "data.bin"}, msg.get(), msg.get()) == 0;
            std::filesystem::current_path(here);
        } else {
            FilePtr encoded(std::fopen((dir + "data.b7e").c_str(), "wb"));
            ok = b7e_run({dir + "data.bin", "-"}, encoded.get(), msg.get()) == 0;
        }
        ok = ok && b7d_run({"-s", dir, "-t", out, parts ? "data.baa" : "data.b7e"}, nullptr, msg.get()) == 0 &&
             fuzz_read_file(out + "data.bin") == content;
    }
    fuzz_clear_dir(dir);
    return ok;
}
