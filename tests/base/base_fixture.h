#pragma once
// A message base in a fresh directory: msg_path points at it, area 1 is current, and the
// clock is virtual so that retries cost no real time.
#include "base/current_header.h"
#include "base/kdata_file_name.h"
#include "base/msg_header.h"
#include "core/area_record.h"
#include "core/globals.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "support/temp_dir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

inline MsgHeader make_header(const char* from, const char* subject, uint32_t offset, uint16_t length)
{
    MsgHeader h;
    std::strncpy(h.from.data(), from, h.from.size() - 1);
    std::strncpy(h.to.data(), "All", h.to.size() - 1);
    std::strncpy(h.subject.data(), subject, h.subject.size() - 1);
    h.text_offset = offset;
    h.text_length = length;
    return h;
}

inline std::string encode(const MsgHeader& h)
{
    std::string bytes(msg_header_size, '\0');
    msg_header_encode(h, reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

inline MsgHeader decode(const std::string& bytes, size_t record)
{
    MsgHeader h;
    msg_header_decode(reinterpret_cast<const unsigned char*>(bytes.data()) + record * msg_header_size, h);
    return h;
}

// The lines written to standard error (the message boxes without a screen).
inline std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class BaseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock_set_virtual(true);
        msg_path = dir.path() + "/";
        current_area = 1;
        current_msg = 0;
        msg_count = 0;
        area = AreaRecord{};
        area.number = 1;
        saved_area_rec = current_area_rec;
        current_area_rec = &area;
        current_header = MsgHeader{};
        aux_header = MsgHeader{};
    }
    void TearDown() override
    {
        current_area_rec = saved_area_rec;
        msg_path.clear();
        clock_set_virtual(false);
    }

    std::string kdata() const { return dir.read("KDATA.001"); }
    std::string ktext() const { return dir.read("KTEXT.001"); }

    // Stores texts one after another (each with its NUL) and one header per text with
    // text_length = bytes + 2; returns the headers.
    std::vector<MsgHeader> store(const std::vector<std::string>& texts)
    {
        std::string t, d;
        std::vector<MsgHeader> headers;
        for (size_t i = 0; i < texts.size(); ++i) {
            std::string subject = "msg " + std::to_string(i + 1);
            MsgHeader h = make_header("Sysop", subject.c_str(), static_cast<uint32_t>(t.size()),
                                      static_cast<uint16_t>(texts[i].size() + 2));
            t += texts[i];
            t.push_back('\0');
            d += encode(h);
            headers.push_back(h);
        }
        dir.write("KTEXT.001", t);
        dir.write("KDATA.001", d);
        msg_count = static_cast<uint16_t>(texts.size());
        return headers;
    }

    TempDir dir;
    AreaRecord area;
    AreaRecord* saved_area_rec = nullptr;
};
