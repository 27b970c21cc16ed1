/*
 * Joins lines of MSGTMP that look broken only for width back into paragraphs. The text is read
 * whole and split into lines, then each break becomes either a CR or blanks. The result goes to a
 * backup file, which is renamed over MSGTMP.
 */
#include "writer/compose.h"

#include "core/config.h"
#include "core/temp_files.h"
#include "platform/file.h"
#include "platform/file_remove.h"
#include "platform/file_rename.h"
#include "ui/key_get.h"
#include "ui/message_box.h"

#include <vector>

namespace {

// The lines of the text as the line reader gives them: CR, LF and CR LF end a line, and a
// line longer than 131 characters comes in pieces.
std::vector<std::string> text_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.push_back(std::move(line));
            line.clear();
            continue;
        }
        // Tested before the character is added, so a line of exactly 131 characters followed by CR
        // leaves no empty piece behind it.
        if (line.size() == 131) {
            lines.push_back(std::move(line));
            line.clear();
        }
        line += c;
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

std::string tabs_to_blanks(const std::string& line)
{
    std::string out;
    for (char c : line)
        out += c == '\t' ? std::string(4, ' ') : std::string(1, c);
    return out;
}

bool keeps_break(const std::string& a, const std::string& b)
{
    // Empty lines and an indented next line mark a paragraph or layout, so the break stays.
    if (a.empty() || b.empty() || b[0] == ' ' || b[0] == '\t')
        return true;
    // A '>' among the first six characters, as in " JD> text", marks a quoted line.
    return a.substr(0, 6).find('>') != std::string::npos;
}

bool joins(const std::string& a, const std::string& b)
{
    if (config.wrap_len < 30)
        return true;
    const size_t word = std::min(b.find(' '), b.size());
    // The break goes when the next line's first word would have reached wrap_len: at 60, a line of
    // 55 joins a word of 5, but not one of 4.
    return a.size() + word >= config.wrap_len;
}

}  // namespace

// Gives 0 when wrapped or skipped for a waiting key, 1 when wrapping is off or the text cannot be
// read, 2 when the copy cannot be written or renamed.
int rewrap_file()
{
    if (config.wrap_len == 0)
        return 1;
    if (key_ready())
        return 0;
    File in;
    if (in.open(temp_text_name(), FileAccess::read, FileShare::deny_write) != 0)
        return 1;
    std::string text(static_cast<size_t>(std::max<int64_t>(in.size(), 0)), '\0');
    if (in.read(text.data(), text.size()) != static_cast<int64_t>(text.size()))
        return 1;

    std::string out;
    const std::vector<std::string> lines = text_lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string a = tabs_to_blanks(lines[i]);
        std::string separator = "\r";
        if (i + 1 < lines.size() && !keeps_break(a, lines[i + 1]) && joins(a, lines[i + 1])) {
            // keeps_break has already ruled out an empty line, so back() is valid.
            const char last = a.back();
            separator = last == '.' || last == '?' || last == '!' || last == ':' ? "  " : " ";
        }
        out += a;
        out += separator;
    }

    // MSGTMP is replaced only by a complete copy.
    file_remove(temp_backup_name());
    File bak;
    if (bak.open(temp_backup_name(), FileAccess::write, FileShare::deny_write, file_create | file_truncate) != 0)
        return 2;
    status_box_titled(" Please Wait ", " Wrapping message ");
    const bool written = bak.write(out.data(), out.size()) == static_cast<int64_t>(out.size());
    bak.close();
    // Closed before the rename, as a platform may refuse to replace an open file.
    in.close();
    const bool replaced = written && file_rename(temp_backup_name(), temp_text_name()) == 0;
    status_close();
    if (!replaced) {
        file_remove(temp_backup_name());
        return 2;
    }
    return 0;
}
