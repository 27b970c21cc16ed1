#include "nntp/overview.h"

#include "base/header_blocks.h"
#include "base/kdata_file_name.h"
#include "base/tmsg_access.h"
#include "core/area_record.h"
#include "nntp/stored_texts.h"
#include "platform/file_info.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

struct Entry {
    uint64_t key = 0;  // 0: not made yet
    std::string message_id, reply_id, subject, from, date;
    uint16_t reply_link = 0;
    uint32_t head_bytes = 0;  // the head without its References line
    uint32_t body_bytes = 0;
    uint32_t lines = 0;
};

struct AreaCache {
    std::mutex mutex;
    std::vector<Entry> entries;  // message n at n - 1
};

std::mutex caches_mutex;
std::map<uint16_t, std::unique_ptr<AreaCache>> caches;

// message-id -> area and message number; checked against the area's entry before use.
std::mutex index_mutex;
std::unordered_map<std::string, std::pair<uint16_t, uint16_t>> id_index;

AreaCache& cache_of(uint16_t area)
{
    std::lock_guard<std::mutex> lock(caches_mutex);
    std::unique_ptr<AreaCache>& c = caches[area];
    if (!c)
        c = std::make_unique<AreaCache>();
    return *c;
}

uint64_t mix(uint64_t h, const void* data, size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

template <size_t N>
uint64_t mix_text(uint64_t h, const std::array<char, N>& field)
{
    return mix(h, field.data(), strnlen(field.data(), N));
}

// What an entry is made from: every field but the counters and attribute words that
// readers change without touching what an article shows. Never 0.
uint64_t entry_key(const MsgHeader& h)
{
    uint64_t k = 0xcbf29ce484222325ull;
    k = mix_text(k, h.from);
    k = mix_text(k, h.to);
    k = mix_text(k, h.subject);
    k = mix_text(k, h.date);
    const uint32_t numbers[] = {h.reply_to,  h.text_length, h.text_offset, h.orig_zone,
                                h.orig_net,  h.orig_node,   h.orig_point,  static_cast<uint32_t>(h.attr & attr_local),
                                h.dest_zone, h.dest_net,    h.dest_node,   h.dest_point};
    k = mix(k, numbers, sizeof numbers);
    return k == 0 ? 1 : k;
}

std::string lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool ansi_group(const NntpGroup& group)
{
    return (group.attributes & area_ansi) != 0;
}

// Reads the text of header and makes the entry from it; false when the text could not be
// read now (the entry stays as it was). facts, when given, receives the article's facts.
bool make_entry(const NntpGroup& group, uint16_t msg, const MsgHeader& header, uint64_t key, StoredTexts& texts,
                Entry& e, ArticleFacts* facts = nullptr)
{
    std::string text;
    const int rc = texts.read(header, text);
    // No text, or a packed text that does not unpack: an article with an empty body.
    if (rc != 0 && rc != 8 && rc != 13)
        return false;
    ArticleFacts local;
    ArticleFacts& f = facts ? *facts : local;
    article_facts(group, header, std::move(text), f);
    e.key = key;
    e.message_id = f.message_id;
    e.reply_id = f.reply_id;
    e.reply_link = f.reply_link;
    e.subject = f.subject;
    e.from = f.from;
    e.date = f.date;
    e.head_bytes = static_cast<uint32_t>(article_head(group, f, {}).size());
    e.body_bytes = static_cast<uint32_t>(f.body.size());
    e.lines = f.lines;
    std::lock_guard<std::mutex> lock(index_mutex);
    id_index[e.message_id] = {group.area, msg};
    return true;
}

// Room for messages 1 to count, made before any entry is referred to, so that no entry
// moves while one is in use.
void make_room(AreaCache& cache, uint32_t count)
{
    if (cache.entries.size() < count)
        cache.entries.resize(count);
}

// The entry of message msg as it is now, read on its own (a reply link outside the run
// being made); null when the message cannot be read.
const Entry* entry_now(const NntpGroup& group, AreaCache& cache, uint16_t msg, StoredTexts& texts)
{
    MsgHeader h;
    if (msg == 0 || tmsg_read_header(group.area, msg, h) != 0)
        return nullptr;
    if (msg > cache.entries.size())
        return nullptr;
    const uint64_t key = entry_key(h);
    Entry& e = cache.entries[msg - 1];
    if (e.key != key && !make_entry(group, msg, h, key, texts, e))
        return nullptr;
    return &e;
}

// The message-id a message answers: its REPLY kludge's, else that of the message its
// reply link names.
std::string references_of(const NntpGroup& group, AreaCache& cache, const Entry& e, StoredTexts& texts,
                          uint32_t records)
{
    if (!e.reply_id.empty())
        return e.reply_id;
    if (e.reply_link == 0 || e.reply_link > records)
        return {};
    const Entry* parent = entry_now(group, cache, e.reply_link, texts);
    return parent ? parent->message_id : std::string();
}

uint32_t record_count(uint16_t area)
{
    const FileInfo info = file_info(kdata_file_name(area));
    return static_cast<uint32_t>(std::min<int64_t>(info.size / msg_header_size, UINT16_MAX));
}

OverviewLine line_of(uint16_t msg, const Entry& e, std::string references)
{
    OverviewLine l;
    l.number = msg;
    l.subject = e.subject;
    l.from = e.from;
    l.date = e.date;
    l.message_id = e.message_id;
    l.bytes = e.head_bytes + (references.empty() ? 0 : static_cast<uint32_t>(references.size()) + 14) + 2 +
              e.body_bytes;
    l.lines = e.lines;
    l.references = std::move(references);
    return l;
}

}  // namespace

int overview_range(const NntpGroup& group, ArticleRange range,
                   const std::function<bool(const std::vector<OverviewLine>&)>& send)
{
    AreaCache& cache = cache_of(group.area);
    const uint32_t records = record_count(group.area);
    uint32_t first = std::max<uint32_t>(range.low, 1);
    const uint32_t last = std::min(range.high, records);
    std::vector<OverviewLine> lines;
    while (first <= last) {
        const uint32_t run_last = std::min<uint32_t>(last, first + overview_run - 1);
        lines.clear();
        {
            std::lock_guard<std::mutex> lock(cache.mutex);
            make_room(cache, records);
            StoredTexts texts(group.area, ansi_group(group));
            std::vector<uint16_t> served;
            const int rc = header_blocks_scan(group.area, first, run_last, [&](uint16_t msg, const HeaderView& view) {
                if (!group_serves(group, view))
                    return true;
                const MsgHeader& h = view.header();
                const uint64_t key = entry_key(h);
                Entry& e = cache.entries[msg - 1];
                if (e.key == key || make_entry(group, msg, h, key, texts, e))
                    served.push_back(msg);
                return true;
            });
            if (rc != 0)
                return rc;
            for (uint16_t msg : served) {
                const Entry& e = cache.entries[msg - 1];
                lines.push_back(line_of(msg, e, references_of(group, cache, e, texts, records)));
            }
        }
        if (!lines.empty() && !send(lines))
            return 0;
        first = run_last + 1;
    }
    return 0;
}

bool overview_one(const NntpGroup& group, uint16_t number, OverviewLine& out)
{
    bool found = false;
    overview_range(group, {number, number}, [&](const std::vector<OverviewLine>& lines) {
        out = lines.front();
        found = true;
        return false;
    });
    return found;
}

LoadResult article_load(const NntpGroup& group, uint16_t number, ServedArticle& out)
{
    out = ServedArticle();
    out.number = number;
    if (number == 0 || !group_has(group, number))
        return LoadResult::not_served;
    const uint32_t records = std::max<uint32_t>(record_count(group.area), number);
    AreaCache& cache = cache_of(group.area);
    std::lock_guard<std::mutex> lock(cache.mutex);
    make_room(cache, records);
    MsgHeader h;
    if (tmsg_read_header(group.area, number, h) != 0)
        return LoadResult::unreadable;
    StoredTexts texts(group.area, ansi_group(group));
    Entry& e = cache.entries[number - 1];
    if (!make_entry(group, number, h, entry_key(h), texts, e, &out.facts))
        return LoadResult::unreadable;
    out.head = article_head(group, out.facts, references_of(group, cache, e, texts, records));
    return LoadResult::ok;
}

bool overview_find(std::string_view message_id, const NntpGroup*& group, uint16_t& number)
{
    const std::string id = lower(message_id);
    auto lookup = [&]() {
        std::pair<uint16_t, uint16_t> at;
        {
            std::lock_guard<std::mutex> lock(index_mutex);
            auto it = id_index.find(id);
            if (it == id_index.end())
                return false;
            at = it->second;
        }
        for (const NntpGroup& g : nntp_groups()) {
            if (g.area != at.first)
                continue;
            // The entry must still be that message's, and the group must still serve it.
            AreaCache& cache = cache_of(g.area);
            std::lock_guard<std::mutex> lock(cache.mutex);
            bool served = false;
            header_blocks_scan(g.area, at.second, at.second, [&](uint16_t, const HeaderView& view) {
                served = group_serves(g, view) && cache.entries.size() >= at.second &&
                         cache.entries[at.second - 1].key == entry_key(view.header()) &&
                         cache.entries[at.second - 1].message_id == id;
                return false;
            });
            if (!served)
                return false;
            group = &g;
            number = at.second;
            return true;
        }
        return false;
    };
    if (lookup())
        return true;
    // Not known yet, or moved: every group's entries are brought up to date.
    for (const NntpGroup& g : nntp_groups())
        overview_range(g, {1, UINT16_MAX}, [](const std::vector<OverviewLine>&) { return true; });
    return lookup();
}

void overview_clear()
{
    {
        std::lock_guard<std::mutex> lock(caches_mutex);
        caches.clear();
    }
    std::lock_guard<std::mutex> lock(index_mutex);
    id_index.clear();
}
