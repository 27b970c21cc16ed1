/*
 * Adds quote marks to a paragraph or takes one level off. Quoting goes a line per step:
 * auto_quote_step doubles a mark already there or stuffs the prefix as keys, then stuffs the keys
 * that lead to the next line and leaves auto_quote set until the paragraph ends. Unquoting changes
 * the cells directly in one loop. Both skip a blank current line if text follows right below it.
 */
#include "writer/editor_state.h"

#include "base/current_header.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/prompts.h"

#include <cstring>

namespace {

// The first '>' among the line's first six cells, or -1.
int quote_mark(int line)
{
    const Editor& e = editor();
    const char* l = e.line(line);
    for (int c = 0; c < 6 && c < e.w; ++c)
        if (l[c] == '>')
            return c;
    return -1;
}

void move_to_paragraph()
{
    Editor& e = editor();
    const int ln = e.cur_line();
    if (line_blank(ln) && ln + 1 < e.n && !line_blank(ln + 1))
        move_down();
}

} // namespace

std::string default_quote_prefix()
{
    // The field's size bounds the length, so a name without a closing zero is not read past its
    // end.
    const std::string name(current_header.to.data(), strnlen(current_header.to.data(), current_header.to.size()));
    if (name.empty())
        return " ";
    std::string prefix = " ";
    prefix += name[0];
    int further = 0;
    // Takes the letter after each single blank, up to four beyond the first: "Ann Bee Cole" gives
    // " ABC> ". A double or trailing blank ends the name.
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] != ' ')
            continue;
        if (i + 1 >= name.size() || name[i + 1] == ' ')
            break;
        if (further++ < 4)
            prefix += name[i + 1];
    }
    return prefix + "> ";
}

void set_quote_prefix()
{
    Editor& e = editor();
    e.quote_prefix = default_quote_prefix();
    help_set_topic(0, 0, "quotshelp ");
    const std::string answer = ask_line(6, 'a', e.quote_prefix.c_str(), "Enter quote string:");
    // An empty answer keeps the default; any other gets a closing blank if it lacks one, to part
    // the prefix from the text.
    if (!answer.empty())
        e.quote_prefix = answer.back() == ' ' ? answer : answer + " ";
    help_set_topic(0, 0, "edithelp  ");
}

void quote_paragraph()
{
    Editor& e = editor();
    move_to_paragraph();
    // Forgets the line of an earlier run, which the first step would otherwise take for one
    // already done.
    e.auto_quote_line = -1;
    auto_quote_step();
}

void auto_quote_step()
{
    Editor& e = editor();
    const int ln = e.cur_line();
    // A blank line ends it, and so does a line already done (the cursor could not move
    // down: the text reaches the buffer's last line).
    if (line_blank(ln) || ln == e.auto_quote_line) {
        e.auto_quote = false;
        key_stuff().clear();
        return;
    }
    e.auto_quote_line = ln;
    const int mark = quote_mark(ln);
    if (mark >= 0) {
        char* l = e.line(ln);
        // Shifts the rest of the line right from the mark, so "> x" becomes ">> x"; the line's
        // last cell drops out.
        std::memmove(l + mark + 1, l + mark, e.w - mark - 1);
        l[mark] = '>';
        settle_hwm();
        // The text may now end one cell later, and if this is the last line of text the high-water
        // mark must follow.
        hwm_at_least(static_cast<size_t>(ln) * e.w + line_length(ln));
        draw_line(e.row);
    } else {
        key_stuff_text(e.quote_prefix, true);
    }
    key_stuff().push_back(key_down);
    key_stuff().push_back(key_home);
    e.insert = true;
    e.auto_quote = true;
}

void unquote_paragraph()
{
    Editor& e = editor();
    move_to_paragraph();
    e.col = 0;
    for (;;) {
        const int ln = e.cur_line();
        if (line_blank(ln))
            break;
        const int mark = quote_mark(ln);
        if (mark >= 0) {
            char* l = e.line(ln);
            int cut_from = mark, cut = 1;
            // With two marks side by side only one goes: ">> x" becomes "> x". A lone mark goes
            // with everything before it and one blank after it: " AB> text" becomes "text".
            if (mark + 1 >= e.w || l[mark + 1] != '>') {
                cut_from = 0;
                cut = mark + 1 + (mark + 1 < e.w && l[mark + 1] == ' ' ? 1 : 0);
            }
            std::memmove(l + cut_from, l + cut_from + cut, e.w - cut_from - cut);
            std::memset(l + e.w - cut, ' ', cut);
            draw_line(e.row);
        }
        // On the buffer's last line move_down cannot move, so the loop would never end.
        if (ln + 1 >= e.n)
            break;
        move_down();
    }
    // The cuts may have left blanks before the high-water mark.
    settle_hwm();
}
