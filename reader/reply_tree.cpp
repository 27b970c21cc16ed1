#include "reader/reply_tree.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace {

// MSGIDs are compared without regard to case and outer blanks: writers differ in the case
// of the serial's hexadecimal digits.
std::string id_key(std::string_view id)
{
    while (!id.empty() && (id.front() == ' ' || id.front() == '\t'))
        id.remove_prefix(1);
    while (!id.empty() && (id.back() == ' ' || id.back() == '\t'))
        id.remove_suffix(1);
    std::string key(id);
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Box-drawing cells of code page 437.
constexpr char rail_down = '\xb3';    // │
constexpr char rail_tee = '\xc3';     // ├
constexpr char rail_corner = '\xc0';  // └
constexpr char rail_across = '\xc4';  // ─

}  // namespace

ReplyTree reply_tree_build(const std::vector<ReplyLinks>& links)
{
    const size_t count = links.size();
    ReplyTree tree;
    tree.parent.assign(count + 1, 0);
    tree.children.assign(count + 1, {});

    std::unordered_map<std::string, uint16_t> by_id;
    by_id.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (!links[i].msgid.empty())
            by_id.emplace(id_key(links[i].msgid), static_cast<uint16_t>(i + 1));  // the first keeps it

    for (size_t i = 0; i < count; ++i) {
        const uint16_t msg = static_cast<uint16_t>(i + 1);
        const ReplyLinks& l = links[i];
        uint16_t parent = 0;
        const std::string reply = l.reply.empty() ? std::string() : id_key(l.reply);
        if (l.reply_to >= 1 && l.reply_to <= count && l.reply_to != msg) {
            // A link that contradicts the kludges is stale (the base was renumbered).
            const std::string& target = links[l.reply_to - 1u].msgid;
            if (reply.empty() || target.empty() || id_key(target) == reply)
                parent = l.reply_to;
        }
        if (parent == 0 && !reply.empty()) {
            const auto found = by_id.find(reply);
            if (found != by_id.end() && found->second != msg)
                parent = found->second;
        }
        tree.parent[msg] = parent;
    }

    // Rings: a message whose parents lead back to itself never reaches a root. Each ring
    // is cut at the first message of it met, which becomes a root.
    std::vector<uint8_t> state(count + 1, 0);  // 0 unseen, 1 on the walk now, 2 settled
    std::vector<uint16_t> walk;
    for (uint32_t start = 1; start <= count; ++start) {
        walk.clear();
        uint16_t m = static_cast<uint16_t>(start);
        while (m != 0 && state[m] == 0) {
            state[m] = 1;
            walk.push_back(m);
            m = tree.parent[m];
        }
        if (m != 0 && state[m] == 1) {
            // The walk came round to m: cut the ring at its lowest message.
            uint16_t lowest = m;
            for (uint16_t r = tree.parent[m]; r != m; r = tree.parent[r])
                lowest = std::min(lowest, r);
            tree.parent[lowest] = 0;
        }
        for (uint16_t w : walk)
            state[w] = 2;
    }
    for (uint32_t msg = 1; msg <= count; ++msg)
        tree.children[tree.parent[msg]].push_back(static_cast<uint16_t>(msg));
    return tree;
}

std::vector<ReplyTreeLine> reply_tree_lines(const ReplyTree& tree, const std::vector<bool>& closed, unsigned max_depth)
{
    std::vector<ReplyTreeLine> lines;
    if (tree.children.empty())
        return lines;
    lines.reserve(tree.parent.size());
    // An explicit stack: a conversation may be thousands of answers deep.
    struct Step {
        uint16_t msg;
        uint16_t depth;
        bool last;
    };
    std::vector<Step> stack;
    std::vector<bool> more;  // by depth: whether the branch at that depth has siblings to come
    const auto& roots = tree.children[0];
    for (size_t i = roots.size(); i-- > 0;)
        stack.push_back({roots[i], 0, i + 1 == roots.size()});
    while (!stack.empty()) {
        const Step s = stack.back();
        stack.pop_back();
        ReplyTreeLine line;
        line.msg = s.msg;
        line.depth = s.depth;
        line.branch = !tree.children[s.msg].empty();
        line.open = !(s.msg < closed.size() && closed[s.msg]);
        if (more.size() < s.depth + 1u)
            more.resize(s.depth + 1u);
        more[s.depth] = !s.last;
        if (s.depth > 0) {
            const unsigned shown = std::min<unsigned>(s.depth, max_depth);
            for (unsigned d = 1; d < shown; ++d) {
                line.rails += more[d] ? rail_down : ' ';
                line.rails += ' ';
            }
            line.rails += s.last ? rail_corner : rail_tee;
            line.rails += line.branch && !line.open ? '+' : rail_across;
        } else if (line.branch && !line.open) {
            line.rails = "+ ";
        }
        lines.push_back(std::move(line));
        if (lines.back().branch && lines.back().open) {
            const auto& kids = tree.children[s.msg];
            for (size_t i = kids.size(); i-- > 0;)
                stack.push_back({kids[i], static_cast<uint16_t>(s.depth + 1), i + 1 == kids.size()});
        }
    }
    return lines;
}

std::vector<uint16_t> reply_tree_order(const ReplyTree& tree)
{
    std::vector<uint16_t> order;
    for (const ReplyTreeLine& line : reply_tree_lines(tree, {}, 0))
        order.push_back(line.msg);
    return order;
}

void reply_links_of_text(std::string_view stored, bool packed, ReplyLinks& links)
{
    stored = stored.substr(0, std::min(stored.find('\0'), stored.size()));
    if (packed) {
        // "length CR msgid CR reply CR" before the bit stream.
        const size_t a = stored.find('\r');
        const size_t b = a == std::string_view::npos ? a : stored.find('\r', a + 1);
        const size_t c = b == std::string_view::npos ? b : stored.find('\r', b + 1);
        if (c == std::string_view::npos)
            return;
        links.msgid = stored.substr(a + 1, b - a - 1);
        links.reply = stored.substr(b + 1, c - b - 1);
        return;
    }
    auto value = [&](std::string_view keyword) -> std::string {
        for (size_t at = 0; at < stored.size();) {
            const size_t end = std::min(stored.find('\r', at), stored.size());
            const std::string_view line = stored.substr(at, end - at);
            if (line.size() > keyword.size() && line[0] == '\x01' && line.substr(1, keyword.size()) == keyword)
                return id_key(line.substr(1 + keyword.size()));
            at = end + 1;
        }
        return {};
    };
    links.msgid = value("MSGID:");
    links.reply = value("REPLY:");
}
