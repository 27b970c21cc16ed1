/*
 * Replaces an area's message files by appending the given messages one by one, and stops at the
 * first failure.
 */
#include "tools/mkdemo/demo_board.h"

#include "base/base_append_message.h"
#include "base/kdata_file_name.h"
#include "core/globals.h"

#include <cstdio>

bool demo_write_area(const std::string& dir, const DemoArea& area,
                     const std::vector<DemoMessage>& messages)
{
    // The file name functions get only the area number, so the global path must be set first.
    msg_path = dir + "/";
    std::remove(kdata_file_name(area.number).c_str());
    std::remove(ktext_file_name(area.number).c_str());
    for (const DemoMessage& m : messages) {
        // The span needs a header that can be changed, and the messages are const.
        MsgHeader header = m.header;
        AppendResult r = base_append_message(area.number, m.text, std::span<MsgHeader>(&header, 1), AppendRules{});
        if (r.failure != append_ok)
            return false;
    }
    return true;
}
