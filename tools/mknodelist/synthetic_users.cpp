/*
 * Generates random user lines with user_line until their total size reaches the target, then sorts
 * them and puts a heading in front. The numbers come from a small generator with a fixed start, so
 * runs of one build give the same list.
 */
#include "tools/mknodelist/mknodelist.h"

#include <algorithm>
#include <cstdio>

// Synthetic sorted user list of about megabytes MB; surnames start with every letter,
// more often with the common ones.
std::string synthetic_users(unsigned megabytes)
{
    static const char* const syllables[] = {"ba", "ker", "son", "ri", "mo", "lan", "te", "vi", "den", "ho",
                                            "ma", "sch", "ul", "fer", "ney", "gar", "ci", "wa", "zo", "qu"};
    const std::string letters = "ABCDEFGHIJKLMNOPRSTUVWZABCDEGHKLMPRSTWBCGHMS";
    std::vector<std::string> lines;
    size_t total = 0;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of this kind of generator have short cycles, so they are left out.
        return seed >> 8;
    };
    const size_t target = static_cast<size_t>(megabytes) << 20;
    // The last line may pass the target; 1 MB means at least 1048576 bytes of users.
    while (total < target) {
        std::string surname(1, letters[next() % letters.size()]);
        for (unsigned k = 0, n = 1 + next() % 3; k < n; ++k)
            surname += syllables[next() % 20];
        std::string given(1, static_cast<char>('A' + next() % 26));
        given += syllables[next() % 20];
        char address[32];
        std::snprintf(address, sizeof address, "%u:%u/%u", 1 + next() % 4, 1 + next() % 4000, next() % 600);
        lines.push_back(user_line(surname + ", " + given, address));
        total += lines.back().size();
    }
    // The lines were made in random order.
    std::sort(lines.begin(), lines.end());
    std::string text = " Synthetic FidoNet user list\r\n";
    text.reserve(total + text.size());
    for (const std::string& l : lines)
        text += l;
    return text;
}
