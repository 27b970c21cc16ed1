#pragma once
// A board for the import and export tests: a netmail area 1, echo areas 2 and 3, an
// inbound and an outbound directory, the virtual clock, and no screen.
#include "support/board.h"
#include "support/packet_builder.h"
#include "support/temp_dir.h"

#include "base/msg_header.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/globals.h"
#include "fidonet/import.h"
#include "fidonet/mail_status.h"
#include "platform/clock.h"

#include <filesystem>
#include <memory>
#include <set>
#include <gtest/gtest.h>
#include <string>

class FidonetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock_set_virtual(true);
        board_reset(dir);
        board_add_area(1, "NETMAIL", area_net);
        board_add_area(2, "TEST.ECHO", area_echo);
        board_add_area(3, "OTHER.ECHO", area_echo | area_comp_ok);
        config.net_board = 1;
        config.do_mail = 2;
        std::filesystem::create_directory(dir.file("in"));
        std::filesystem::create_directory(dir.file("out"));
        config.inbound_dir = dir.file("in");
        config.outbound_dir = dir.file("out");
        mail_status_reset();
    }
    void TearDown() override
    {
        mail_status_reset();
        clock_set_virtual(false);
    }

    // Writes a packet into the inbound directory.
    std::string inbound(const std::string& name, const std::string& bytes) { return dir.write("in/" + name, bytes); }
    // Tosses what the inbound holds, once the packets have settled.
    const ImportRun& toss()
    {
        clock_advance_ms(10000);
        last_run = std::make_unique<ImportRun>();
        import_packets(*last_run);
        last_run->base.close();
        return *last_run;
    }
    // The text of message msg of area as stored (up to its NUL).
    std::string stored_text(uint16_t area, uint16_t msg)
    {
        const MsgHeader h = board_read_header(dir, area, msg);
        const std::string text = dir.read(hex("KTEXT", area));
        if (h.text_offset >= text.size())
            return {};
        return std::string(text.c_str() + h.text_offset);
    }
    uint16_t messages(uint16_t area) { return static_cast<uint16_t>(dir.read(hex("KDATA", area)).size() / msg_header_size); }
    bool in_exists(const std::string& name) { return std::filesystem::exists(dir.file("in/" + name)); }
public:
    static std::string hex(const char* kind, uint16_t area)
    {
        char name[16];
        std::snprintf(name, sizeof name, "%s.%03x", kind, area);
        return name;
    }

protected:
    TempDir dir;
    std::unique_ptr<ImportRun> last_run;
};
