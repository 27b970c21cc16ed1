#pragma once
// A board for the tests of writing messages: the reader's board, run from inside its own
// directory (the temporary files live in the current directory), with EDITOR set to a
// script that appends lines to the file it is given.
#include "reader/reader_fixture.h"

#include "base/current_header.h"
#include "core/temp_files.h"
#include "platform/directory.h"
#include "platform/file_info.h"
#include "reader/format_message.h"
#include "reader/reader_state.h"
#include "ui/key_codes.h"
#include "writer/compose.h"
#include "writer/compose_steps.h"
#include "writer/tear_origin.h"

#include <sys/stat.h>

class ComposeTest : public ReaderTest {
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        old_dir = directory_current();
        ASSERT_TRUE(directory_change(dir.path()));
        assoc_file.clear();
        last_subtopic.clear();
        orig_domain.clear();
        reply_msgid.clear();
        compose_crypt_key.clear();
        config.default_origin = "The Test Board";
        set_editor_lines("Hello there.\nSecond line.\n");
    }
    void TearDown() override
    {
        temp_files_release();  // a test that played a second session
        directory_change(old_dir);
        ReaderTest::TearDown();
    }

    // EDITOR becomes a script that appends text to its file.
    void set_editor_lines(const std::string& text)
    {
        dir.write("body.txt", text);
        const std::string script = dir.write("ed.sh", "#!/bin/sh\ncat '" + dir.file("body.txt") + "' >> \"$1\"\n");
        chmod(script.c_str(), 0755);
        config.editor = script;
    }

    // The stored text of message msg of area, up to its NUL, as it is in KTEXT.
    std::string stored(uint16_t area, uint16_t msg) const
    {
        const MsgHeader h = on_disk(area, msg);
        const std::string t = dir.read("KTEXT." + hex3(area));
        std::string s = t.substr(h.text_offset, h.text_length);
        return s.substr(0, s.find('\0'));
    }

    // Writes a new message in the current area: F10 in the header editor, then the keys
    // of the pre-save menu (and whatever more steps follow).
    void post(std::vector<std::function<void()>> steps)
    {
        steps.insert(steps.begin(), [&] { screen.keys({key_f10}); });
        take_turns([&] { write_new_message(false); }, std::move(steps));
    }
    std::function<void()> press(int key)
    {
        return [this, key] { screen.keys({key}); };
    }

    std::string old_dir;
};
