#include "reader/search.h"

#include "base/current_header.h"
#include "base/msg_access.h"
#include "base/scan_text.h"
#include "core/charset_ids.h"
#include "core/text_clean.h"
#include "core/text_search.h"
#include "reader/message_display.h"
#include "platform/codepage.h"
#include "platform/utf8.h"
#include "reader/subtopic_list.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// The verdict of the tests so far.
enum class Verdict { undecided, found, passed };

class Tests {
public:
    explicit Tests(const SearchCriteria& c) : any_(ticked(c.any)), exclude_(ticked(c.exclude)) {}

    // One test's result; with exclude ticked it counts inverted unless invertible is clear.
    Verdict add(bool hit, bool invertible = true)
    {
        if (exclude_ && invertible)
            hit = !hit;
        if (any_)
            return hit ? Verdict::found : Verdict::undecided;
        return hit ? Verdict::undecided : Verdict::passed;
    }
    // After the last test: all hit without any, none hit with it.
    Verdict end() const { return any_ ? Verdict::passed : Verdict::found; }

private:
    bool any_;
    bool exclude_;
};

// The message text, read once when a test first needs it: through the scan's reader when
// there is one, else with msg_read_text. When only ASCII is looked for (as_stored), a text
// is searched as stored: every character set the program knows keeps the ASCII bytes as
// they are and writes its other characters in bytes above 127, so the UTF-8 form would
// answer alike. Only a soft return, which the single-byte forms drop, could part two
// letters there, and a text holding one is still turned into UTF-8.
class LazyText {
public:
    LazyText(ScanText* texts, bool as_stored) : texts_(texts), as_stored_(as_stored) {}

    // Null when the text is empty or cannot be read.
    const std::string* get()
    {
        if (!read_) {
            read_ = true;
            if (texts_) {
                text_ = texts_->read();
            } else if ((own_ = msg_read_text())) {
                text_ = &*own_;
            }
            if (text_) {
                text_->resize(std::min(text_->size(), text_->find('\0')));
                if (text_->empty())
                    text_ = nullptr;
                else if (!as_stored_ || text_->find('\x8d') != std::string::npos)
                    utf8_ = !enciphered() && text_to_unicode(*text_);
            }
        }
        return text_;
    }
    // True when the text was in another set than the code page and is now UTF-8.
    bool utf8() const { return utf8_; }
    // True when the text read holds the ENCRYPTX marker.
    bool enciphered()
    {
        if (!checked_ && text_)
            enciphered_ = find_in_text(512, "\r\x01" "ENCRYPTX\r", *text_) != std::string::npos;
        checked_ = true;
        return enciphered_;
    }

private:
    ScanText* texts_;
    bool as_stored_;
    bool read_ = false;
    bool checked_ = false;
    bool enciphered_ = false;
    bool utf8_ = false;
    std::optional<std::string> own_;
    std::string* text_ = nullptr;
};

bool name_hit(const SearchCriteria& c, const char* field, const char* name)
{
    if (ticked(c.pattern))
        return pattern_find(field, name) != std::string_view::npos;
    return text_equal_any_case(name, field);
}

bool subject_hit(const SearchCriteria& c, const char* field, const char* subject)
{
    if (ticked(c.pattern))
        return pattern_find(field, subject) != std::string_view::npos;
    const std::string_view rest = skip_re_prefixes(subject);
    if (ticked(c.exact))
        return text_equal_any_case(rest, field);
    return text_search(true, rest, field) != text_search_none;
}

bool body_hit(const SearchCriteria& c, std::string_view field, const std::string& text, bool utf8)
{
    if (ticked(c.pattern))
        return pattern_find(field, text, utf8) != std::string_view::npos;
    return text_search(true, text, field) != text_search_none;
}

// A body field against a text turned into UTF-8: the field as typed in the code page, and
// as UTF-8 when it is that (typed on a terminal that passed its bytes through).
bool body_hit_unicode(const SearchCriteria& c, const char* field, const std::string& text)
{
    const int active = codepage_get() == 0 ? 437 : codepage_get();
    std::string typed;
    if (const CharsetId* set = charset_find("CP" + std::to_string(active)); set && charset_to_utf8(field, *set, typed))
        if (body_hit(c, typed, text, true))
            return true;
    return utf8_with_multibyte(field) && body_hit(c, field, text, true);
}

}  // namespace

bool search_match(const SearchCriteria& c, const MsgHeader& h, ScanText* texts)
{
    Tests tests(c);
    Verdict v = Verdict::undecided;
    const auto test = [&](bool hit, bool invertible = true) {
        if (v == Verdict::undecided)
            v = tests.add(hit, invertible);
    };

    bool current = false;
    const auto make_current = [&] {
        if (!current)
            current_header = h;
        current = true;
    };
    if (ticked(c.personal)) {
        make_current();
        test(is_personal(true));
    }
    const struct {
        const char* field;
        const char* value;
        bool subject;
    } header_tests[] = {
        {c.to1, h.to.data(), false},   {c.from1, h.from.data(), false}, {c.subj1, h.subject.data(), true},
        {c.to2, h.to.data(), false},   {c.from2, h.from.data(), false}, {c.subj2, h.subject.data(), true},
    };
    for (const auto& t : header_tests)
        if (t.field[0] != '\0')
            test(t.subject ? subject_hit(c, t.field, t.value) : name_hit(c, t.field, t.value));
    if (v != Verdict::undecided)
        return v == Verdict::found;

    if (c.body1[0] || c.body2[0] || c.body3[0] || c.body4[0] || (ticked(c.subtopics) && !subtopic_list.empty()))
        make_current();
    // Plain tests of ASCII fields, and no subtopics (which may hold any character), need
    // no UTF-8 form of the text.
    bool ascii_only = !ticked(c.pattern) && !(ticked(c.subtopics) && !subtopic_list.empty());
    for (const char* field : {c.body1, c.body2, c.body3, c.body4})
        for (const char* p = field; *p && ascii_only; ++p)
            ascii_only = static_cast<unsigned char>(*p) < 0x80;
    LazyText text(texts, ascii_only);
    for (const char* field : {c.body1, c.body2, c.body3, c.body4}) {
        if (field[0] == '\0' || v != Verdict::undecided)
            continue;
        const std::string* body = text.get();
        // An enciphered text would only be searched as cipher: such a message is never found.
        if (!body || text.enciphered())
            return false;
        test(text.utf8() ? body_hit_unicode(c, field, *body) : body_hit(c, field, *body, false));
    }
    if (ticked(c.subtopics) && !subtopic_list.empty()) {
        const std::string* body = text.get();
        test(body && subtopic_hit(*body), false);
    }
    if (v == Verdict::undecided)
        v = tests.end();
    return v == Verdict::found;
}
