#include "platform/charset.h"

#include "platform/utf8.h"

#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <locale.h>
#include <string>
#include <wchar.h>
#include <wctype.h>

namespace {

// A locale whose character class is Unicode, whatever the program's own locale is:
// widths and transliterations must not depend on the terminal's LANG.
locale_t unicode_locale()
{
    static const locale_t locale = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (locale_t l = newlocale(LC_CTYPE_MASK, name, nullptr))
                return l;
        return locale_t{};
    }();
    return locale;
}

// The plain C locale: its transliteration table knows Cyrillic and Greek look-alikes
// that the Unicode locale's table leaves out.
locale_t plain_locale()
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C", nullptr);
    return locale;
}

// Switches the calling thread to a locale for as long as it lives.
class ThreadLocale {
public:
    explicit ThreadLocale(locale_t l) : previous_(l ? uselocale(l) : locale_t{}) {}
    ~ThreadLocale()
    {
        if (previous_)
            uselocale(previous_);
    }
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;

private:
    locale_t previous_;
};

class Iconv {
public:
    Iconv(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
    ~Iconv()
    {
        if (ok())
            iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of in as it can into out; returns the errno that stopped it (0 at
    // the end of the input).
    int convert(std::string_view& in, std::string& out)
    {
        char buffer[1024];
        while (!in.empty()) {
            char* ip = const_cast<char*>(in.data());
            size_t il = in.size();
            char* op = buffer;
            size_t ol = sizeof buffer;
            const size_t rc = iconv(cd_, &ip, &il, &op, &ol);
            const int err = rc == static_cast<size_t>(-1) ? errno : 0;
            out.append(buffer, static_cast<size_t>(op - buffer));
            in.remove_prefix(in.size() - il);
            if (err && err != E2BIG)
                return err;
        }
        char* op = buffer;
        size_t ol = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &op, &ol);
        out.append(buffer, static_cast<size_t>(op - buffer));
        return 0;
    }

private:
    iconv_t cd_;
};

// Transliterates one character into ASCII under a locale; empty when it has no form.
std::string transliterate(char32_t ch, locale_t locale)
{
    ThreadLocale scoped(locale);
    Iconv cd("ASCII//TRANSLIT", "UTF-8");
    if (!cd.ok())
        return {};
    std::string in;
    utf8_append(in, ch);
    std::string_view rest = in;
    std::string out;
    if (cd.convert(rest, out) != 0 || out == "?")
        return {};
    return out;
}

}  // namespace

bool charset_decode(std::string_view bytes, const char* set, std::string& utf8)
{
    utf8.clear();
    Iconv cd("UTF-8", set);
    if (!cd.ok())
        return false;
    utf8.reserve(bytes.size() + bytes.size() / 2);
    while (cd.convert(bytes, utf8) != 0) {
        utf8_append(utf8, replacement_char);
        bytes.remove_prefix(1);
    }
    return true;
}

bool charset_encode(std::string_view utf8, const char* set, std::string& bytes)
{
    bytes.clear();
    ThreadLocale scoped(unicode_locale());
    Iconv cd(std::string(set) + "//TRANSLIT", "UTF-8");
    if (!cd.ok())
        return false;
    bytes.reserve(utf8.size());
    while (cd.convert(utf8, bytes) != 0) {
        bytes += '?';
        size_t i = 0;
        utf8_next(utf8, i);
        utf8.remove_prefix(i);
    }
    return true;
}

std::string utf8_fold_case(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    ThreadLocale scoped(unicode_locale());
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
            ++i;
            continue;
        }
        const auto ch = static_cast<wint_t>(utf8_next(utf8, i));
        // Upper first, then lower: letters with a title-case or special form meet in one.
        utf8_append(out, static_cast<char32_t>(towlower(towupper(ch))));
    }
    return out;
}

int glyph_columns(char32_t ch)
{
    if (ch < 0x20 || ch == 0x7F)
        return 1;
    ThreadLocale scoped(unicode_locale());
    const int w = wcwidth(static_cast<wchar_t>(ch));
    return w < 0 ? 1 : w;
}

bool glyph_printable(char32_t ch)
{
    ThreadLocale scoped(unicode_locale());
    return wcwidth(static_cast<wchar_t>(ch)) >= 0;
}

size_t utf8_columns(std::string_view text)
{
    size_t columns = 0;
    for (size_t i = 0; i < text.size();)
        columns += static_cast<size_t>(glyph_columns(utf8_next(text, i)));
    return columns;
}

std::string utf8_fit(std::string_view text, size_t columns, bool pad)
{
    size_t used = 0;
    size_t end = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const auto w = static_cast<size_t>(glyph_columns(utf8_next(text, i)));
        if (used + w > columns) {
            i = at;
            break;
        }
        used += w;
        end = i;
    }
    std::string out(text.substr(0, end));
    if (pad)
        out.append(columns - used, ' ');
    return out;
}

char ascii_lookalike(char32_t ch)
{
    if (ch < 0x80)
        return static_cast<char>(ch);
    for (locale_t locale : {unicode_locale(), plain_locale()}) {
        const std::string s = transliterate(ch, locale);
        // One character, or one repeated ("--" for a dash, "..." for an ellipsis).
        if (!s.empty() && s.find_first_not_of(s[0]) == std::string::npos && s[0] != '?')
            return s[0];
    }
    return 0;
}
