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
#include <cstring>
#include <functional>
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
// there is one, else with msg_read_text.
class LazyText {
public:
    explicit LazyText(ScanText* texts) : texts_(texts) {}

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
                else
                    utf8_ = !enciphered() && text_to_unicode(*text_, set_);
            }
        }
        return text_;
    }
    // True when the text was in another set than the code page and is now UTF-8.
    bool utf8() const { return utf8_; }
    // The set the text was in when it was turned into UTF-8; null for the code page and
    // for an enciphered text.
    const CharsetId* set()
    {
        get();
        return set_;
    }
    // The text in UTF-8, turned from the code page when it is still in it.
    const std::string& unicode()
    {
        if (utf8_ || !text_)
            return text_ ? *text_ : unicode_;
        if (!unicode_made_) {
            unicode_made_ = true;
            const CharsetId* screen = charset_of_screen();
            if (!screen || !charset_to_utf8(*text_, *screen, unicode_))
                unicode_ = utf8_sanitise(*text_);
        }
        return unicode_;
    }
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
    bool read_ = false;
    bool checked_ = false;
    bool enciphered_ = false;
    bool utf8_ = false;
    bool unicode_made_ = false;
    const CharsetId* set_ = nullptr;
    std::optional<std::string> own_;
    std::string* text_ = nullptr;
    std::string unicode_;
};

bool ascii_only(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A field as typed, in UTF-8: read in the code page and, when it is valid UTF-8 (typed on a
// terminal that passed its bytes through), as that too. An empty form is none.
struct TypedForms {
    std::string form[2];
};

TypedForms typed_forms(std::string_view field)
{
    TypedForms t;
    const CharsetId* screen = charset_of_screen();
    if (!screen || !charset_to_utf8(field, *screen, t.form[0]))
        t.form[0].clear();
    if (utf8_with_multibyte(field))
        t.form[1] = field;
    return t;
}

enum class FieldKind { name, subject };

// A header test. An ASCII field compares with the bytes as they stand, which every set
// shares; any other is compared in characters with the field decoded from the message's
// set, letters of every script without regard to case.
bool header_hit(const SearchCriteria& c, std::string_view field, std::string_view value, FieldKind kind,
                const std::function<const CharsetId*()>& message_set)
{
    if (kind == FieldKind::subject && !ticked(c.pattern))
        value = skip_re_prefixes(value);
    const bool whole = kind == FieldKind::name || ticked(c.exact);
    if (ascii_only(field)) {
        if (ticked(c.pattern))
            return pattern_find(field, value) != std::string_view::npos;
        return whole ? text_equal_any_case(value, field) : text_search(true, value, field) != text_search_none;
    }
    const std::string unicode = header_field_utf8(value, message_set());
    for (const std::string& f : typed_forms(field).form) {
        if (f.empty())
            continue;
        const bool hit = ticked(c.pattern) ? pattern_find(f, unicode, true) != std::string_view::npos
                         : whole           ? text_equal_any_case_utf8(unicode, f)
                                           : text_contains_any_case(unicode, f);
        if (hit)
            return true;
    }
    return false;
}

// A body test: an ASCII field against the bytes as they stand, any other against the
// text in UTF-8 in each form it may have been typed in.
bool body_hit(const SearchCriteria& c, std::string_view field, LazyText& text)
{
    const std::string& body = *text.get();
    if (ascii_only(field) && (!ticked(c.pattern) || !text.utf8()))
        return ticked(c.pattern) ? pattern_find(field, body, false) != std::string_view::npos
                                 : text_search(true, body, field) != text_search_none;
    for (const std::string& f : typed_forms(field).form) {
        if (f.empty())
            continue;
        const bool hit = ticked(c.pattern) ? pattern_find(f, text.unicode(), true) != std::string_view::npos
                                           : text_contains_any_case(text.unicode(), f);
        if (hit)
            return true;
    }
    return false;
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
    LazyText text(texts);
    // The set of the header's names is the text's: read only for a field beyond ASCII.
    const auto message_set = [&]() -> const CharsetId* {
        make_current();
        return text.set();
    };
    const auto value = [](const auto& field) { return std::string_view(field.data(), strnlen(field.data(), field.size())); };
    const struct {
        const char* field;
        std::string_view value;
        FieldKind kind;
    } header_tests[] = {
        {c.to1, value(h.to), FieldKind::name},   {c.from1, value(h.from), FieldKind::name},
        {c.subj1, value(h.subject), FieldKind::subject}, {c.to2, value(h.to), FieldKind::name},
        {c.from2, value(h.from), FieldKind::name}, {c.subj2, value(h.subject), FieldKind::subject},
    };
    for (const auto& t : header_tests)
        if (t.field[0] != '\0' && v == Verdict::undecided)
            test(header_hit(c, t.field, t.value, t.kind, message_set));
    if (v != Verdict::undecided)
        return v == Verdict::found;

    if (c.body1[0] || c.body2[0] || c.body3[0] || c.body4[0] || (ticked(c.subtopics) && !subtopic_list.empty()))
        make_current();
    for (const char* field : {c.body1, c.body2, c.body3, c.body4}) {
        if (field[0] == '\0' || v != Verdict::undecided)
            continue;
        const std::string* body = text.get();
        // An enciphered text would only be searched as cipher: such a message is never found.
        if (!body || text.enciphered())
            return false;
        test(body_hit(c, field, text));
    }
    if (ticked(c.subtopics) && !subtopic_list.empty()) {
        const std::string* body = text.get();
        test(body && subtopic_hit(*body), false);
    }
    if (v == Verdict::undecided)
        v = tests.end();
    return v == Verdict::found;
}
