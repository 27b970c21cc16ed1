// The fuzz entry of the news server's parsers: every line of the input as a command line
// (its words as ranges, message-ids, wildmats and a NEWGROUPS time), and the whole input
// as a posted article, its header fields decoded and its body made into message text.
#include "support/fuzz_entries.h"

#include "nntp/command.h"
#include "nntp/mime.h"
#include "nntp/posted_article.h"
#include "platform/utf8.h"

#include <string>
#include <string_view>

namespace {

// Validity is judged by utf8_sanitise: text counts as valid when sanitising it changes nothing.
bool valid_utf8(std::string_view text)
{
    return utf8_sanitise(text) == text;
}

// False means a parser broke one of its promises; a line parse_command refuses is a sound outcome.
bool command_line_sound(std::string_view line)
{
    NntpCommand c;
    if (!parse_command(line, c))
        return true;
    // The verb counts as a word too, hence the + 1.
    if (c.verb.empty() || c.args.size() + 1 > nntp_max_words)
        return false;
    for (char ch : c.verb)
        if (ch == ' ' || ch == '\t' || (ch >= 'a' && ch <= 'z'))
            return false;
    for (const std::string& a : c.args) {
        if (a.empty() || a.find_first_of(" \t") != std::string::npos)
            return false;
        // The bounds are checked only when parse_range accepts the word.
        ArticleRange r;
        if (parse_range(a, r) && (r.low > 0x7fffffff || r.high > 0x7fffffff))
            return false;
        if (is_message_id(a) && (a.front() != '<' || a.back() != '>'))
            return false;
        // The results are ignored, as these calls only have to return; the second uses the word as
        // both pattern and text.
        wildmat_match(a, "os2prog");
        wildmat_match(a, a);
    }
    if (c.args.size() >= 2) {
        // The fixed current time makes the same input run the same way each time.
        time_t t = 0;
        parse_newgroups_time(c.args[0], c.args[1], c.args.size() > 2, 1700000000, t);
    }
    return true;
}

}  // namespace

bool fuzz_nntp(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // An input ending in a line feed gives one more, empty line, and so does an empty input.
    for (size_t i = 0; i <= input.size();) {
        const size_t lf = std::min(input.find('\n', i), input.size());
        // At most 510 bytes of a line are tried; the rest of it is skipped, as i moves past the
        // line feed.
        if (!command_line_sound(input.substr(i, std::min<size_t>(lf - i, 510))))
            return false;
        i = lf + 1;
    }

    PostedArticle article;
    std::string why;
    // A refused article must come with a reason.
    if (!parse_posted_article(input, article, why))
        return !why.empty();
    for (const auto& [name, value] : article.headers) {
        if (name.empty() || name.find(':') != std::string::npos)
            return false;
        if (!valid_utf8(header_decode(value)))
            return false;
        // The value is sanitised first because the round trip is compared as UTF-8: encoding and
        // decoding must give back exactly that text.
        const std::string encoded = header_encode(utf8_sanitise(value));
        if (header_decode(encoded) != utf8_sanitise(value))
            return false;
    }
    if (const std::string* groups = posted_header(article, "Newsgroups"))
        for (const std::string& g : posted_groups(*groups))
            if (g.empty() || g.find_first_of(", \t") != std::string::npos)
                return false;
    if (const std::string* refs = posted_header(article, "References")) {
        // An empty result is accepted as no reference found.
        const std::string last = posted_last_reference(*refs);
        if (!last.empty() && (last.front() != '<' || last.back() != '>'))
            return false;
    }
    std::string text;
    if (posted_body_text(article, text, why))
        return valid_utf8(text) && text.find('\n') == std::string::npos;
    return !why.empty();
}
