#include "mend/mend.h"

#include "base/base_check.h"

#include <algorithm>
#include <unordered_map>

namespace {

enum class Damage { none, outside, inside, unpack, no_nul, early };

// One old header and what its text is like.
struct Entry {
    MsgHeader header;
    Damage damage = Damage::none;
    std::string finding;   // the checker's words for the damage
    uint32_t length = 0;   // stored bytes of the text to copy (see TextCopy)
    uint32_t padding = 0;
    uint32_t span_end = 0; // where the text ends, as the checker sees it
};

// The stored form of one text: the bytes a copy takes and the checker's judgement. Copies of
// one message share a text, so each offset is looked at once.
struct TextLook {
    std::string finding;
    Damage damage = Damage::none;
    uint32_t length = 0;
    uint32_t padding = 0;
    uint32_t span_end = 0;
    uint32_t nul = 0;
    uint16_t text_length = 0;
    bool packed = false;
};

// The count bytes at offset: in the image of KTEXT, or read into buffer when there is none.
bool text_bytes(File& ktext, std::string_view image, std::string& buffer, size_t count, uint64_t offset,
                std::string_view& out)
{
    if (!image.empty()) {
        out = image.substr(static_cast<size_t>(offset), count);
        return out.size() == count;
    }
    buffer.assign(count, '\0');
    out = buffer;
    return ktext.read_at(buffer.data(), count, static_cast<int64_t>(offset)) == static_cast<int64_t>(count);
}

TextLook look_at_text(File& ktext, std::string_view image, const MsgHeader& h, int64_t text_size, std::string& buffer)
{
    TextLook look;
    const uint64_t needed = h.text_offset + uint64_t{h.text_length} - 1;
    if (h.text_offset >= static_cast<uint64_t>(text_size) || needed > static_cast<uint64_t>(text_size)) {
        look.damage = Damage::outside;
        look.finding = "text at offset " + std::to_string(h.text_offset) + ", length " +
                       std::to_string(h.text_length) + " lies outside KTEXT (" + std::to_string(text_size) +
                       " bytes)";
        return look;
    }
    const size_t want = static_cast<size_t>(std::min<uint64_t>(h.text_length + 1u, text_size - h.text_offset));
    std::string_view stored;
    if (!text_bytes(ktext, image, buffer, want, h.text_offset, stored)) {
        look.damage = Damage::outside;
        look.finding = "text cannot be read";
        return look;
    }
    const bool packed = (h.attr2 & attr2_packed) != 0;
    look.finding = check_text(stored, h.text_length, packed);
    if (packed) {
        // Copied as stored: its bytes, the one after them and the NUL.
        look.length = static_cast<uint32_t>(want);
        look.padding = h.text_length + 1u - look.length;
        look.span_end = h.text_offset + h.text_length;
        if (!look.finding.empty())
            look.damage = Damage::unpack;
        return look;
    }
    const size_t nul = stored.find('\0');
    if (nul == std::string::npos) {
        // A reader shows the first text_length - 1 bytes; the copy ends the text there.
        look.damage = Damage::no_nul;
        look.length = h.text_length - 1u;
        look.padding = 1;
        // Only those bytes are its own: the one after them may begin the next text.
        look.span_end = h.text_offset + h.text_length - 1u;
        return look;
    }
    look.nul = static_cast<uint32_t>(nul);
    look.length = look.nul + 1;
    look.span_end = h.text_offset + look.nul + 1;
    if (!look.finding.empty())
        look.damage = Damage::early;
    return look;
}

}  // namespace

bool mend_plan(File& kdata, File& ktext, const MendOptions& options, MendPlan& plan, AreaMend& report)
{
    plan = MendPlan{};
    const int64_t data_size = kdata.size();
    const int64_t text_size = ktext.is_open() ? ktext.size() : 0;
    if (data_size < 0 || text_size < 0) {
        report.status = MendStatus::io_error;
        report.lines.push_back("cannot read its files");
        return false;
    }
    const uint32_t count = static_cast<uint32_t>(data_size / msg_header_size);
    plan.old_count = count;
    plan.torn_tail = data_size % msg_header_size != 0;
    report.before = count;

    std::vector<unsigned char> records(static_cast<size_t>(count) * msg_header_size);
    if (!records.empty() && kdata.read_at(records.data(), records.size(), 0) != static_cast<int64_t>(records.size())) {
        report.status = MendStatus::io_error;
        report.lines.push_back("cannot read its header file");
        return false;
    }

    // Texts are looked at and copied from one read of the whole file where it fits in memory
    // at ease; a larger one is read text by text.
    constexpr int64_t image_limit = int64_t{512} << 20;
    if (text_size > 0 && text_size <= image_limit) {
        plan.text_image.reset(new char[static_cast<size_t>(text_size)]);
        plan.text_image_size = static_cast<size_t>(text_size);
        if (ktext.read_at(plan.text_image.get(), plan.text_image_size, 0) != text_size) {
            report.status = MendStatus::io_error;
            report.lines.push_back("cannot read its text file");
            return false;
        }
    }

    std::vector<Entry> entries(count);
    std::unordered_map<uint32_t, TextLook> looks;
    std::string stored;
    // What is wrong and what the repair does about it, for the report.
    struct Repair {
        std::string what, done, would;
    };
    std::vector<Repair> repairs;
    if (plan.torn_tail)
        repairs.push_back({"torn last header record (" + std::to_string(data_size % msg_header_size) + " of " +
                               std::to_string(msg_header_size) + " bytes)",
                           "cut off", "would be cut off"});
    for (uint32_t i = 0; i < count; ++i) {
        Entry& e = entries[i];
        msg_header_decode(&records[static_cast<size_t>(i) * msg_header_size], e.header);
        if (e.header.text_length == 0)
            continue;
        // Copies of one message share their text: it is looked at once.
        auto found = looks.find(e.header.text_offset);
        if (found == looks.end() || found->second.text_length != e.header.text_length ||
            found->second.packed != ((e.header.attr2 & attr2_packed) != 0)) {
            TextLook look = look_at_text(ktext, plan.image(), e.header, text_size, stored);
            look.text_length = e.header.text_length;
            look.packed = (e.header.attr2 & attr2_packed) != 0;
            found = looks.insert_or_assign(e.header.text_offset, look).first;
        }
        const TextLook& look = found->second;
        e.damage = look.damage;
        e.finding = look.finding;
        e.length = look.length;
        e.padding = look.padding;
        e.span_end = look.span_end;
        if (look.damage == Damage::early)
            e.header.text_length = static_cast<uint16_t>(look.nul + 2);
    }

    // A text that starts inside another one, found as the checker finds it.
    struct Span {
        uint32_t offset, end, msg;
    };
    std::vector<Span> spans;
    for (uint32_t i = 0; i < count; ++i)
        if (entries[i].header.text_length != 0 && entries[i].damage != Damage::outside)
            spans.push_back({entries[i].header.text_offset, entries[i].span_end, i + 1});
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.offset < b.offset || (a.offset == b.offset && a.msg < b.msg); });
    for (size_t i = 1, covering = 0; i < spans.size(); ++i) {
        if (spans[i].offset != spans[covering].offset && spans[i].offset < spans[covering].end) {
            Entry& e = entries[spans[i].msg - 1];
            e.damage = Damage::inside;
            e.finding = "text starts inside the text of message " + std::to_string(spans[covering].msg);
        }
        if (spans[i].end > spans[covering].end)
            covering = i;
    }

    for (uint32_t i = 0; i < count; ++i) {
        Entry& e = entries[i];
        const std::string msg = "message " + std::to_string(i + 1) + ": ";
        for (uint16_t* link : {&e.header.reply_to, &e.header.reply_next})
            if (*link > count) {
                repairs.push_back({msg + "reply link to message " + std::to_string(*link) + ", which does not exist",
                                   "cleared", "would be cleared"});
                *link = 0;
            }
        switch (e.damage) {
        case Damage::none: break;
        case Damage::outside:
        case Damage::inside:
        case Damage::unpack:
            repairs.push_back({msg + e.finding, "marked Deleted", "would be marked Deleted"});
            // Its text is not there to keep: the header no longer points anywhere.
            e.header.attr2 |= attr2_deleted;
            e.header.text_length = 0;
            e.header.text_offset = 0;
            break;
        case Damage::no_nul:
            repairs.push_back({msg + "text has no NUL where its length ends", "ended there", "would be ended there"});
            break;
        case Damage::early:
            repairs.push_back({msg + e.finding, "length mended", "length would be mended"});
            break;
        }
    }
    const bool damaged = !repairs.empty();
    if (damaged && !options.repair) {
        report.status = MendStatus::not_mended;
        for (const Repair& r : repairs)
            report.lines.push_back(r.what + " (needs --repair)");
        report.lines.push_back("left as it was");
        return true;
    }
    for (const Repair& r : repairs)
        report.lines.push_back(r.what + ": " + (options.dry_run ? r.would : r.done));

    plan.new_number.assign(count + 1u, 0);
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t attr2 = entries[i].header.attr2;
        const bool remove = options.purge && (attr2 & attr2_deleted) && !(attr2 & attr2_keep);
        if (remove)
            ++report.removed;
        else
            plan.new_number[i + 1] = static_cast<uint16_t>(std::min<uint32_t>(++kept, UINT16_MAX));
    }
    report.after = kept;
    plan.at_or_before.assign(count + 1u, 0);
    for (uint32_t p = 1; p <= count; ++p)
        plan.at_or_before[p] = plan.new_number[p] != 0 ? plan.new_number[p] : plan.at_or_before[p - 1];
    report.changed = damaged || report.removed > 0;
    if (!report.changed)
        return true;

    // Texts that several headers share are copied once, as long as the longest of them.
    struct Wanted {
        uint32_t length = 0, total = 0;
        size_t copy = SIZE_MAX;
    };
    std::unordered_map<uint32_t, Wanted> wanted;
    for (uint32_t i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        if (plan.new_number[i + 1] == 0 || e.header.text_length == 0)
            continue;
        Wanted& w = wanted[e.header.text_offset];
        w.length = std::max(w.length, e.length);
        w.total = std::max(w.total, e.length + e.padding);
    }
    plan.headers.reserve(kept);
    for (uint32_t i = 0; i < count; ++i) {
        if (plan.new_number[i + 1] == 0)
            continue;
        MsgHeader h = entries[i].header;
        if (h.text_length != 0) {
            Wanted& w = wanted[h.text_offset];
            if (w.copy == SIZE_MAX) {
                w.copy = plan.copies.size();
                plan.copies.push_back({h.text_offset, w.length, w.total - w.length, static_cast<uint32_t>(plan.text_size)});
                plan.text_size += w.total;
            }
            h.text_offset = plan.copies[w.copy].to;
        }
        h.reply_to = plan.new_number[h.reply_to];
        h.reply_next = plan.new_number[h.reply_next];
        plan.headers.push_back(h);
    }
    return true;
}

uint16_t mend_move_pointer(const MendPlan& plan, uint32_t pointer, bool repair)
{
    const uint32_t new_count = static_cast<uint32_t>(plan.headers.size());
    if (pointer > plan.old_count)
        return static_cast<uint16_t>(std::min<uint32_t>(repair ? new_count : new_count + (pointer - plan.old_count), UINT16_MAX));
    return plan.at_or_before.empty() ? static_cast<uint16_t>(pointer) : plan.at_or_before[pointer];
}
