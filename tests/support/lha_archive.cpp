/*
 * Wraps a finished -lh1- bit stream in a member header built by hand and runs the lha command on
 * the result. packed_stream cuts the stream out of a stored text and lha_archive frames it; the
 * caller has to write that archive into the directory before lha_extract can test and unpack it.
 */
#include "support/lha_archive.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

uint16_t crc16(const std::string& data)
{
    // The reflected CRC-16 with start value 0. lha_archive takes it over the unpacked bytes, so it
    // proves the decoding and not just the copy.
    uint16_t crc = 0;
    for (unsigned char c : data) {
        crc ^= c;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

void put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(v >> (8 * i));
}

}  // namespace

std::string lha_archive(const std::string& name, const std::string& stream, const std::string& plain)
{
    // h starts after the size and checksum bytes, since both count only what follows them. The
    // fixed fields take 22 bytes and the size is one byte, so a name may have at most 233.
    std::string h = "-lh1-";
    put32(h, static_cast<uint32_t>(stream.size()));
    put32(h, static_cast<uint32_t>(plain.size()));
    put32(h, (uint32_t{0x5A21} << 16));  // 2025-01-01 00:00 in MS-DOS form
    h += '\x20';                          // file attribute
    h += '\x00';                          // header level
    h += static_cast<char>(name.size());
    h += name;
    const uint16_t crc = crc16(plain);
    h += static_cast<char>(crc & 0xFF);
    h += static_cast<char>(crc >> 8);
    unsigned sum = 0;
    for (unsigned char c : h)
        sum += c;
    std::string archive;
    archive += static_cast<char>(h.size());
    archive += static_cast<char>(sum & 0xFF);
    archive += h + stream;
    // A header size of 0 ends the archive.
    archive += '\0';
    return archive;
}

std::string packed_stream(const std::string& stored)
{
    // Steps behind three line ends: "a\rb\rc\rXY" gives "XY", and a text with fewer gives "".
    size_t at = 0;
    for (int line = 0; line < 3 && at != std::string::npos; ++line) {
        at = stored.find('\r', at);
        if (at != std::string::npos)
            ++at;
    }
    return at == std::string::npos ? std::string() : stored.substr(at);
}

bool lha_extract(const std::string& dir, const std::string& archive_name, const std::string& member, std::string& out)
{
    const std::string archive = dir + "/" + archive_name, into = dir + "/lha_out";
    std::filesystem::remove_all(into);
    std::filesystem::create_directory(into);
    const std::string test = "lha tq '" + archive + "' >/dev/null 2>&1";
    const std::string extract = "lha xqfw='" + into + "' '" + archive + "' >/dev/null 2>&1";
    if (std::system(test.c_str()) != 0 || std::system(extract.c_str()) != 0)
        return false;
    std::ifstream in(into + "/" + member, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A member that was not unpacked fails at the open, which sets neither good nor eof, so the
    // result is false.
    return static_cast<bool>(in.good() || in.eof());
}
