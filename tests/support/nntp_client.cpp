/*
 * Talks to a news server over one socket, a request and its reply at a time. Bytes arrive in
 * chunks and collect in buffer_, from which lines are cut; what is left over serves the next line
 * or reply. A reply must therefore be read to its end, including any block of lines after the
 * status, or its remainder would be taken for the next one.
 */
#include "support/nntp_client.h"

#include <cstdlib>

namespace {

// Code 211 answers both GROUP and LISTGROUP, but only the latter is followed by lines, so the code
// alone can't decide.
bool block_follows(int code, bool listgroup)
{
    switch (code) {
    case 100: case 101: case 215: case 220: case 221: case 222: case 224: case 225: case 230: case 231:
        return true;
    case 211:
        return listgroup;
    default:
        return false;
    }
}

}  // namespace

std::string NntpResponse::text() const
{
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

bool NntpClient::connect(const std::string& host, uint16_t port)
{
    return socket_connect(host, port, socket_) == 0;
}

// ok tells a blank line from a failed read, as both return an empty string. The timeout applies to
// each socket read, not to the whole line.
std::string NntpClient::read_line(bool& ok, int timeout_ms)
{
    ok = false;
    for (;;) {
        const size_t lf = buffer_.find('\n');
        if (lf != std::string::npos) {
            std::string line = buffer_.substr(0, lf);
            buffer_.erase(0, lf + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            ok = true;
            return line;
        }
        char chunk[8192];
        const int64_t n = socket_.read_some(chunk, sizeof chunk, timeout_ms);
        if (n <= 0)
            return {};
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

NntpResponse NntpClient::status(bool listgroup)
{
    NntpResponse r;
    bool ok = false;
    const std::string line = read_line(ok);
    if (!ok || line.size() < 3)
        return r;
    r.code = std::atoi(line.substr(0, 3).c_str());
    // "211 3 1 3 misc" gives code 211 and the line "3 1 3 misc".
    r.line = line.size() > 4 ? line.substr(4) : std::string();
    if (!block_follows(r.code, listgroup))
        return r;
    for (;;) {
        std::string l = read_line(ok);
        if (!ok) {
            // A block cut off before its closing dot gets code 0, so it can't pass for a complete
            // reply; the lines read so far stay in it.
            r.code = 0;
            return r;
        }
        // The end is tested before the doubled dot is undone, so a text line sent as ".." comes
        // out as "." and doesn't end the block.
        if (l == ".")
            return r;
        if (!l.empty() && l[0] == '.')
            l.erase(0, 1);
        r.lines.push_back(std::move(l));
    }
}

NntpResponse NntpClient::greeting()
{
    return status(false);
}

NntpResponse NntpClient::ask(const std::string& command)
{
    if (!send_raw(command + "\r\n"))
        return {};
    const bool listgroup = command.size() >= 9 && (command.compare(0, 9, "LISTGROUP") == 0 ||
                                                   command.compare(0, 9, "listgroup") == 0);
    return status(listgroup);
}

NntpResponse NntpClient::post(const std::string& article)
{
    NntpResponse r = ask("POST");
    // Unless the server asks for the article, nothing is sent and its answer is returned as it is.
    if (r.code != 340)
        return r;
    std::string data;
    size_t i = 0;
    while (i < article.size()) {
        size_t end = article.find('\n', i);
        end = end == std::string::npos ? article.size() : end;
        std::string line = article.substr(i, end - i);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // "a\n.b" goes out as "a\r\n..b\r\n.\r\n"; without the extra dot, a line holding only "."
        // would end the article early.
        if (!line.empty() && line[0] == '.')
            data += '.';
        data += line + "\r\n";
        i = end + 1;
    }
    data += ".\r\n";
    if (!send_raw(data))
        return {};
    return status(false);
}

bool NntpClient::send_raw(const std::string& bytes)
{
    return socket_.write_all(bytes, 20000);
}
