/*
 * Gives file-based fuzz entries a private directory, whole-file reads and writes, and default
 * globals. Directory contents and globals both outlive a single input, so callers clear the one
 * and reset the other between inputs.
 */
#include "support/fuzz_scratch.h"

#include "base/current_header.h"
#include "core/area_record.h"
#include "core/config.h"
#include "core/globals.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

std::string fuzz_scratch_dir(const char* tag)
{
    std::string pattern = std::string("/tmp/pm-fuzz-") + tag + "-XXXXXX";
    // mkdtemp fills in the X's inside the string's own buffer, so pattern then holds the real
    // name.
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern + "/";
}

void fuzz_write_file(const std::string& name, const uint8_t* data, size_t size)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void fuzz_write_file(const std::string& name, const std::string& data)
{
    fuzz_write_file(name, reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

std::string fuzz_read_file(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void fuzz_clear_dir(const std::string& dir)
{
    // With ec, a directory that cannot be opened is skipped instead of throwing.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

void fuzz_reset_globals()
{
    config = Config();
    area_table.clear();
    // The pointer may refer to a record in area_table, which the clear has just destroyed.
    current_area_rec = &area_placeholder;
    msg_path.clear();
    current_area = 0;
    current_msg = 0;
    msg_count = 0;
    last_read.clear();
    current_header = MsgHeader();
    aux_header = MsgHeader();
}
