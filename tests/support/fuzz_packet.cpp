/*
 * Tosses one fuzzed packet into a one-area board in a temporary directory, then inspects the files
 * left on disk. Settings and area table are rebuilt for each input, while the directory is created
 * once and emptied at the end. The verdict is taken before that cleanup because it reads the
 * message files.
 */
#include "support/fuzz_entries.h"
#include "support/packet_builder.h"

#include "base/kdata_file_name.h"
#include "base/msg_header.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/globals.h"
#include "fidonet/import.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string scratch_dir()
{
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char name[] = "/tmp/pm-fuzz-packet-XXXXXX";
    const char* dir = mkdtemp(name);
    if (!dir)
        std::abort();
    return dir;
}

// The board's settings, set again for every input (a test run between two may change them).
void scratch_board(const std::string& dir)
{
    config = Config();
    NodeAddress own;
    own.zone = 2;
    own.net = 250;
    own.node = 1;
    config.addresses = {own};
    config.net_board = 1;
    config.compress_threshold = 1024;
    area_table.clear();
    AreaRecord echo;
    echo.name = "TEST.ECHO";
    echo.name_crc = name_crc16(echo.name);
    echo.attributes = area_echo | area_comp_ok;
    echo.number = 2;
    area_table.push_back(echo);
    msg_path = dir + "/";
    current_address = own;
}

std::string slurp(const std::string& name)
{
    // A file that does not exist reads as empty, so an area with nothing stored passes
    // texts_whole.
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every header of the area points at a text that is whole: its NUL is where its length says.
bool texts_whole(uint16_t area)
{
    const std::string kdata = slurp(kdata_file_name(area));
    const std::string ktext = slurp(ktext_file_name(area));
    for (size_t at = 0; at + msg_header_size <= kdata.size(); at += msg_header_size) {
        MsgHeader h;
        msg_header_decode(reinterpret_cast<const unsigned char*>(kdata.data() + at), h);
        // With a text_length of 100 the NUL is expected 100 bytes past text_offset, or 99 when the
        // text is packed.
        const size_t stored = (h.attr2 & attr2_packed) ? h.text_length - 1u : h.text_length;
        if (h.text_offset + stored >= ktext.size() || ktext[h.text_offset + stored] != '\0')
            return false;
    }
    return true;
}

}  // namespace

bool fuzz_packet(const uint8_t* data, size_t size)
{
    static const std::string dir = scratch_dir();
    scratch_board(dir);
    const std::string packet = dir + "/IN.PKT";
    {
        // The stream's own block closes it, so the packet is on disk before inbound_packet reads
        // it.
        std::ofstream out(packet, std::ios::binary | std::ios::trunc);
        out << test_packet_header();
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ImportRun run;
    run.counts.assign(area_table.size() + 1, 0);
    inbound_packet(packet, run);
    run.base.close();
    const bool ok = texts_whole(1) && texts_whole(2) && !std::filesystem::exists(packet);
    // This also removes a packet kept under another name, so the next input finds no leftovers.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove(entry.path());
    return ok;
}
