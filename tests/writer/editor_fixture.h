#pragma once
// The internal editor on the headless screen in a fresh current directory (MSGTMP and
// PENMMACR.DEF are looked for there). The test takes turns with the editor: each step
// runs when the editor waits with the keys used up; after the last step the editor is
// left with ^A (a question answered y), so that a failed check never leaves it waiting.
#include "base/current_header.h"
#include "core/area_record.h"
#include "core/config.h"
#include "core/globals.h"
#include "platform/directory.h"
#include "platform/file_info.h"
#include "platform/headless.h"
#include "reader/reader_state.h"
#include "support/headless_screen.h"
#include "support/temp_dir.h"
#include "ui/key_codes.h"
#include "writer/editor_state.h"
#include "writer/internal_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

class EditorTest : public ::testing::Test {
protected:
    explicit EditorTest(uint16_t cols = 80, uint16_t rows = 25) : screen(cols, rows) {}

    void SetUp() override
    {
        home = directory_current();
        ASSERT_TRUE(directory_change(dir.path()));
        config = Config();
        current_header = MsgHeader{};
        set_to("John Smith");
        set_from("Joe Sender");
        no_wrap_at_save = false;
        editor_file_name = "MSGTMP";
        key_stuff().clear();
        area.name = "LOCAL AREA";
        area.number = 1;
        current_area_rec = &area;
        headless_set_scroll_lock(false);
    }
    void TearDown() override
    {
        headless_set_idle(nullptr);
        current_area_rec = nullptr;
        directory_change(home);
    }

    static void set_to(const char* name)
    {
        current_header.to.fill(0);
        std::strncpy(current_header.to.data(), name, current_header.to.size() - 1);
    }
    static void set_from(const char* name)
    {
        current_header.from.fill(0);
        std::strncpy(current_header.from.data(), name, current_header.from.size() - 1);
    }

    void run(std::vector<std::function<void()>> steps)
    {
        size_t next = 0;
        int leaving = 0;
        headless_set_idle([&] {
            if (next < steps.size()) {
                steps[next++]();
                return;
            }
            // ^A leaves the editor; a question it may be asking instead takes a y.
            headless_push_key(leaving++ % 2 ? 'y' : key_ctrl_a);
        });
        internal_editor();
        headless_set_idle(nullptr);
        EXPECT_EQ(next, steps.size()) << "the editor waited fewer times than expected";
    }

    // A buffer line's text, trailing blanks removed.
    static std::string line(int i)
    {
        const Editor& e = editor();
        std::string s(e.line(i), e.w);
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    // A row of the editor window's interior as shown.
    std::string shown(int row) const
    {
        std::string s = screen.text(1, 6 + row, editor().w);
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    bool screen_shows(const std::string& what) const
    {
        for (int r = 0; r < screen_rows(); ++r)
            if (screen.text(r).find(what) != std::string::npos)
                return true;
        return false;
    }
    int cursor_line() const { return editor().cur_line(); }
    int cursor_col() const { return editor().col; }

    std::string home;
    TempDir dir;
    HeadlessScreen screen;
    AreaRecord area;
};
