/*
 * Expands each blank-separated word of a subject as a file pattern and returns one attach line for
 * each file found.
 */
#include "fidonet/export.h"

#include "platform/directory_match.h"

#include <sstream>

std::vector<std::string> attach_lines(const std::string& subject)
{
    std::vector<std::string> lines;
    std::istringstream words(subject);
    std::string word;
    while (words >> word) {
        std::string path = word;
        for (char& c : path)
            if (c == '\\')
                c = '/';
        // The cut falls after the last slash or colon: "C:\out\*.zip" gives the directory
        // "C:/out/" and the pattern "*.zip". A word that ends in a separator has an empty pattern
        // and is not matched at all.
        const size_t cut = path.find_last_of("/:");
        const std::string dir = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
        const std::string pattern = cut == std::string::npos ? path : path.substr(cut + 1);
        const std::vector<std::string> found = pattern.empty() ? std::vector<std::string>()
                                                               : directory_match(dir, pattern);
        if (found.empty()) {
            // Without a match the word goes in as written, its backslashes kept.
            lines.push_back(word);
            continue;
        }
        for (const std::string& name : found)
            lines.push_back(dir + name);
    }
    return lines;
}
