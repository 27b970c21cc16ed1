#pragma once
// A board for the reader tests: a message base in a fresh directory, an area table, the
// user's names and address, the headless screen at 80x25 with paced typing (keys arrive
// when the reader waits for them, as a user types after seeing the screen).
#include "base/current_header.h"
#include "base/msg_access.h"
#include "base/msg_header.h"
#include "core/area_record.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/globals.h"
#include "penmark/startup_hooks.h"
#include "platform/headless.h"
#include "reader/message_display.h"
#include "reader/reader.h"
#include "reader/reader_loop.h"
#include "support/headless_screen.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

struct TestMsg {
    std::string text;
    std::string from = "Joe Sender";
    std::string to = "All";
    std::string subject = "Hello";
    uint16_t attr = 0;
    uint16_t attr2 = 0;
    uint16_t orig_zone = 0, orig_net = 0, orig_node = 0, orig_point = 0;
};

inline std::string lines_text(int first, int last)
{
    std::string t;
    for (int i = first; i <= last; ++i)
        t += "Line " + std::to_string(i) + "\r";
    return t;
}

class ReaderTest : public ::testing::Test {
protected:
    explicit ReaderTest(uint16_t cols = 80, uint16_t rows = 25) : screen(cols, rows) {}

    void SetUp() override
    {
        config = Config();
        config.aliases = {"Sysop Person", "Alter Ego"};
        config.user_number = 1;
        config.lines = 10240;
        last_read.assign(config.total_areas + 1u, 0);
        msg_path = dir.path() + "/";
        startup_hooks = StartupHooks();
        area_table.clear();
        area_placeholder = AreaRecord();
        area_placeholder.name = "Unknown";
        current_address = NodeAddress{2, 250, 1, 0, "fidonet"};
        current_user_name = "Sysop Person";
        current_area = 1;
        current_msg = 0;
        msg_count = 0;
        current_header = MsgHeader{};
        read_direction = 1;
        thread_start = 0;
        thread_with.clear();
        excluded_ids.clear();
        crypt_key.clear();
        was_encrypted = false;
        show_kludges = false;
        slow_output = false;
        no_wrap_at_save = false;
        reader_notice.clear();
        add_area(1, "LOCAL", 0);
        screen.paced();
    }
    void TearDown() override
    {
        headless_set_idle(nullptr);
        current_area_rec = nullptr;
        area_table.clear();
        msg_path.clear();
    }

    void add_area(uint16_t number, const char* name, uint32_t attributes)
    {
        AreaRecord r;
        r.name = name;
        r.number = number;
        r.attributes = attributes;
        area_table.push_back(r);
        current_area_rec = area_record_find(current_area);
    }

    static std::string hex3(uint16_t area)
    {
        char b[8];
        std::snprintf(b, sizeof b, "%03x", area);
        return b;
    }

    // Writes the messages of an area (texts stored in the bytes + 2 form).
    void store(uint16_t area, const std::vector<TestMsg>& msgs)
    {
        std::string t, d;
        for (const TestMsg& m : msgs) {
            MsgHeader h;
            std::strncpy(h.from.data(), m.from.c_str(), h.from.size() - 1);
            std::strncpy(h.to.data(), m.to.c_str(), h.to.size() - 1);
            std::strncpy(h.subject.data(), m.subject.c_str(), h.subject.size() - 1);
            std::snprintf(h.date.data(), h.date.size(), "%s", "01 Jan 24  10:00:00");
            h.attr = m.attr;
            h.attr2 = m.attr2;
            h.orig_zone = m.orig_zone, h.orig_net = m.orig_net, h.orig_node = m.orig_node, h.orig_point = m.orig_point;
            h.text_offset = static_cast<uint32_t>(t.size());
            h.text_length = static_cast<uint16_t>(m.text.size() + 2);
            t += m.text;
            t.push_back('\0');
            std::string bytes(msg_header_size, '\0');
            msg_header_encode(h, reinterpret_cast<unsigned char*>(bytes.data()));
            d += bytes;
        }
        dir.write("KTEXT." + hex3(area), t);
        dir.write("KDATA." + hex3(area), d);
        if (area == current_area)
            msg_count = static_cast<uint16_t>(msgs.size());
    }

    MsgHeader on_disk(uint16_t area, uint16_t msg) const
    {
        const std::string d = dir.read("KDATA." + hex3(area));
        MsgHeader h;
        msg_header_decode(reinterpret_cast<const unsigned char*>(d.data()) + (msg - 1u) * msg_header_size, h);
        return h;
    }

    // Runs body while the test takes turns with it: each time the reader waits with the
    // script used up, the next step looks at the screen and types more. When the steps
    // are used up, waits end as ESC.
    void take_turns(const std::function<void()>& body, std::vector<std::function<void()>> steps)
    {
        size_t next = 0;
        headless_set_idle([&] {
            if (next < steps.size())
                steps[next++]();
        });
        body();
        headless_set_idle(nullptr);
        EXPECT_EQ(next, steps.size()) << "the reader waited fewer times than expected";
    }

    // Runs the reader on message msg of the current area.
    void read_from(uint16_t msg, std::vector<std::function<void()>> steps, bool stop_at_end = false)
    {
        current_msg = msg;
        last_read[current_area - 1] = static_cast<uint16_t>(msg - 1);
        take_turns([&] { reader_run(false, stop_at_end); }, std::move(steps));
    }

    // The text rows 6 .. R - 1 (0-based 5 .. R - 2), trailing blanks removed.
    std::string row(int r) const
    {
        std::string s = screen.text(r);
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
    bool screen_shows(const std::string& what) const
    {
        for (int r = 0; r < screen_rows(); ++r)
            if (screen.text(r).find(what) != std::string::npos)
                return true;
        return false;
    }
    std::string indicator() const { return screen.text(69, 2, 4); }

    int text_attr() const { return config.text_back << 4 | config.text_fore; }

    TempDir dir;
    HeadlessScreen screen;
};
