#include "writer/editor_state.h"

#include "core/text_search.h"
#include "ui/prompts.h"

#include <string_view>

void find_text()
{
    Editor& e = editor();
    const std::string answer = ask_line(40, 'a', e.search.c_str(), "String to find:");
    if (answer.empty())
        return;
    e.search = answer;
    e.col = 0;
    move_down();
    const size_t from = e.cur_cell();
    const size_t at = text_search_codepage(std::string_view(e.cells + from, e.total() - from), e.search);
    if (at == text_search_none)
        return;
    cursor_to_cell(from + at);
    e.show_matches = true;
    draw_window();
}
