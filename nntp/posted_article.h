#pragma once
// An article a client posts, taken apart: its header fields and its body as text.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct PostedArticle {
    std::vector<std::pair<std::string, std::string>> headers;  // names as sent, values unfolded
    std::string body;                                          // as sent, lines ending in CR LF
};

// Splits an article (dot-stuffing already undone; lines end in CR LF or LF) at its first
// empty line into header fields and body. False, with why, for a header line that is no
// field ("Name: value", or a continuation after one) or a head without any field.
bool parse_posted_article(std::string_view article, PostedArticle& out, std::string& why);

// The value of the first field of that name (any case), or null.
const std::string* posted_header(const PostedArticle& article, std::string_view name);

// The body as UTF-8 text with CR line ends, the FidoNet way: its transfer encoding
// (7bit, 8bit, quoted-printable, base64) undone and its charset converted. Only plain
// text can be posted: false, with why, for any other Content-Type or an unknown encoding
// or charset.
bool posted_body_text(const PostedArticle& article, std::string& text, std::string& why);

// The groups of a Newsgroups field: the names between its commas, without blanks, each
// once.
std::vector<std::string> posted_groups(std::string_view newsgroups);
// The last message-id of a References field (the message answered), or empty.
std::string posted_last_reference(std::string_view references);
