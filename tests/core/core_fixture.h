#pragma once
// State reset and console capture for the tests of core/.
#include "core/area_record.h"
#include "core/config.h"
#include "core/globals.h"
#include "penmark/startup.h"
#include "penmark/startup_hooks.h"
#include "platform/console_write.h"
#include "support/temp_dir.h"
#include "ui/ui_state.h"

#include <gtest/gtest.h>
#include <mutex>
#include <string>

inline std::mutex console_mutex;
inline std::string console_text;

inline void capture_console(const char* text, size_t length)
{
    std::lock_guard<std::mutex> lock(console_mutex);
    console_text.append(text, length);
}

// Every test starts from the state of a fresh process, with the console captured.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config = Config();
        layer_hooks_install();
        // Each test gives the import and export entries it needs.
        startup_hooks = StartupHooks();
        ui_state.rows = 25;
        ui_state.cols = 80;
        current_area = 1;
        current_msg = 0;
        msg_count = 0;
        msg_path.clear();
        area_table.clear();
        max_area_number = 0;
        current_area_rec = nullptr;
        last_read.clear();
        no_lmr_save = 1;
        importer_busy = 0;
        exit_requested = false;
        console_text.clear();
        console_set_sink(capture_console);
    }
    void TearDown() override { console_set_sink(nullptr); }

    // The directory as msg_path ("dir/").
    void use_msg_path() { msg_path = dir.path() + "/"; }

    TempDir dir;
};
