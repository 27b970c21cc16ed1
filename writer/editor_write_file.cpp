#include "writer/editor_state.h"

#include "core/area_record.h"
#include "platform/file.h"
#include "platform/file_info.h"
#include "platform/file_replace.h"
#include "reader/reader_state.h"
#include "ui/message_box.h"
#include "writer/internal_editor.h"

#include <algorithm>
#include <string>

namespace {

bool sentence_end(char c)
{
    return c == '?' || c == '!' || c == '.' || c == ':';
}

std::string line_text(int line)
{
    const Editor& e = editor();
    std::string t(e.line(line), e.w);
    const size_t end = t.find_last_not_of(" \t");
    t.erase(end == std::string::npos ? 0 : end + 1);
    return t;
}

bool quote_in_first_six(const std::string& text)
{
    return text.substr(0, 6).find('>') != std::string::npos;
}

// The bytes of the lines first .. last. For MSGTMP a line broken by word wrap continues
// the same output line, so that a paragraph is one line ending in CR.
std::string text_bytes(int first, int last, bool block)
{
    const Editor& e = editor();
    const bool msgtmp = is_msgtmp(editor_file_name);
    const bool ansi = current_area_rec && (current_area_rec->attributes & area_ansi);
    const bool crlf = !msgtmp || no_wrap_at_save || ansi || block;
    std::string out;
    for (int l = first; l <= last; ++l) {
        const std::string text = line_text(l);
        if (text.empty()) {
            out += msgtmp ? "\r" : "\r\n";
            continue;
        }
        out += text;
        if (crlf) {
            out += "\r\n";
            continue;
        }
        const char* next = l + 1 < e.n ? e.line(l + 1) : nullptr;
        if (!next || next[0] == ' ' || has_quote_mark(l + 1, 0) || quote_in_first_six(text)) {
            out += '\r';
            continue;
        }
        const char end = text.back();
        int n = static_cast<int>(text.size()) + (end != '-' ? 1 : 0) + (sentence_end(end) ? 1 : 0);
        for (int c = 0; c < e.w && next[c] != ' ' && n < e.w; ++c)
            ++n;
        if (n < e.w) {
            out += '\r';  // the next word would have fitted: the break was typed
        } else if (end != '-') {
            out += sentence_end(end) ? "  " : " ";
        }
    }
    return out;
}

bool read_whole(const std::string& name, std::string& bytes)
{
    File file;
    if (file.open(name, FileAccess::read, FileShare::deny_none) != 0)
        return false;
    char chunk[4096];
    int64_t got;
    while ((got = file.read(chunk, sizeof chunk)) > 0)
        bytes.append(chunk, static_cast<size_t>(got));
    return got == 0;
}

} // namespace

bool editor_write_file(bool block, bool append)
{
    Editor& e = editor();
    if (block && !(e.block_first > 0 && e.block_last > 0)) {
        error_box(" No block marked ");
        status_wait_any();
        return false;
    }
    const int text_last = e.hwm == 0 ? -1 : static_cast<int>((e.hwm - 1) / e.w);
    const int first = block ? e.block_first - 1 : 0;
    const int last = block ? std::min(std::min(e.block_last, e.n) - 1, text_last) : text_last;
    if (last < first)
        return true;
    status_box(" Saving ");
    std::string bytes;
    bool ok = true;
    if (append && file_info(editor_file_name).exists)
        ok = read_whole(editor_file_name, bytes);
    bytes += text_bytes(first, last, block);
    // The new text goes to a temporary file that replaces the old one only when it is
    // complete: a failed write leaves both the file and the buffer as they were.
    if (ok)
        ok = file_replace(editor_file_name, bytes) == 0;
    if (!ok) {
        error_box(" Couldn't create/open file ");
        status_wait_any();
        return false;
    }
    status_close();
    return true;
}
