// The packed bit stream is the -lh1- method of LHA archives. Wrapping it in a minimal
// level-0 archive lets lhasa, a decoder written elsewhere, check it.
#include "base/tpack_text.h"
#include "support/temp_dir.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

uint16_t crc16(const std::string& data)
{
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

// A level-0 LHA archive of one member stored with -lh1-.
std::string lha_archive(const std::string& name, const std::string& stream, const std::string& plain)
{
    std::string h = "-lh1-";
    put32(h, static_cast<uint32_t>(stream.size()));
    put32(h, static_cast<uint32_t>(plain.size()));
    put32(h, (uint32_t{0x5A21} << 16));  // 2025-01-01 00:00 in MS-DOS form
    h += '\x20';                          // file attribute
    h += '\x00';                          // header level
    h += static_cast<char>(name.size());
    h += name;
    uint16_t crc = crc16(plain);
    h += static_cast<char>(crc & 0xFF);
    h += static_cast<char>(crc >> 8);
    unsigned sum = 0;
    for (unsigned char c : h)
        sum += c;
    std::string archive;
    archive += static_cast<char>(h.size());
    archive += static_cast<char>(sum & 0xFF);
    archive += h;
    archive += stream;
    archive += '\0';
    return archive;
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::pair<std::string, std::string>> texts()
{
    std::vector<std::pair<std::string, std::string>> all;
    for (const char* name : {"exact1024", "kludges5000", "long60000", "noise30000"})
        all.emplace_back(name, read_file(std::string(PM_VECTORS_DIR) + "/lzhuf/" + name + ".txt"));
    std::mt19937 rng(99);
    std::string bytes, words, runs;
    for (int i = 0; i < 20000; ++i)
        bytes += static_cast<char>(1 + rng() % 255);
    static const char* vocab[] = {"Hello ", "All", ",\r", "echo ", "\x01MSGID: ", "1:2/3 ", "--- "};
    while (words.size() < 65500)
        words += vocab[rng() % 7];
    words.resize(65500);
    for (int i = 0; i < 300; ++i)
        runs += std::string(1 + rng() % 200, static_cast<char>('a' + rng() % 3));
    all.emplace_back("bytes20000", bytes);
    all.emplace_back("words65500", words);
    all.emplace_back("runs", runs);
    return all;
}

TEST(LhasaLh1, ExtractsEveryPackedTextUnchanged)
{
    TempDir dir;
    for (const auto& [name, plain] : texts()) {
        ASSERT_GE(plain.size(), 1024u) << name;
        std::string packed = plain;
        MsgHeader header;
        ASSERT_TRUE(tpack_text(header, packed)) << name;
        size_t at = 0;
        for (int line = 0; line < 3; ++line)
            at = packed.find('\r', at) + 1;
        const std::string archive = dir.write(name + ".lzh", lha_archive(name, packed.substr(at), plain));
        const std::string out = dir.file("out");
        std::filesystem::remove_all(out);
        std::filesystem::create_directory(out);
        const std::string test = "lha tq '" + archive + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(test.c_str()), 0) << name;
        const std::string extract = "lha xqfw='" + out + "' '" + archive + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(extract.c_str()), 0) << name;
        EXPECT_TRUE(read_file(out + "/" + name) == plain) << name;
    }
}

}  // namespace
