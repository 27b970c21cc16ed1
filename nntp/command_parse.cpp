#include "nntp/command.h"

#include <cctype>

bool parse_command(std::string_view line, NntpCommand& out)
{
    out.verb.clear();
    out.args.clear();
    size_t i = 0;
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            break;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            if (static_cast<unsigned char>(line[i]) < 0x20 || line[i] == 0x7f)
                return false;
            ++i;
        }
        if (out.args.size() + 1 >= nntp_max_words)
            return false;
        std::string word(line.substr(start, i - start));
        if (out.verb.empty()) {
            for (char& c : word)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            out.verb = std::move(word);
        } else {
            out.args.push_back(std::move(word));
        }
    }
    return !out.verb.empty();
}
