/*
 * Turns terminal bytes into key codes and mouse events. feed appends to pending_ and calls decode
 * until it returns 0, which means that the bytes left are an unfinished sequence; expire forces a
 * decision on them. decode looks at the first bytes and passes on to decode_csi, decode_ss3 or
 * decode_utf8, which return how many bytes from the front of pending_ are used up. Results go
 * through push_key and push_mouse into events_, from which next takes them in order. The code
 * helpers return 0 for no key, which push_key drops.
 */
#include "platform/key_decoder.h"

#include "platform/codepage.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

constexpr char esc = 27;
// The same bits as xterm's parameter less 1, so xterm_mods can keep the low three as they are.
constexpr int mod_shift = 1, mod_alt = 2, mod_ctrl = 4;
// An escape sequence longer than this without its final byte is line noise.
constexpr size_t max_sequence = 40;

// The order is the row order of scans, and f1 to f12 must stay in sequence because keys are formed
// as f1 + n and f3 + n. none has no row, so it must be tested before indexing.
enum Named { f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, home, up, pgup, left, right, end, down, pgdn, ins, del, none };

// PC scan codes of the named keys: plain, with Shift, with Ctrl, with Alt. Shift leaves
// the grey keys alone, as the PC keyboard does.
struct Scans {
    int plain, shift, ctrl, alt;
};
constexpr Scans scans[] = {
    {0x3B, 0x54, 0x5E, 0x68}, {0x3C, 0x55, 0x5F, 0x69}, {0x3D, 0x56, 0x60, 0x6A}, {0x3E, 0x57, 0x61, 0x6B},
    {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D}, {0x41, 0x5A, 0x64, 0x6E}, {0x42, 0x5B, 0x65, 0x6F},
    {0x43, 0x5C, 0x66, 0x70}, {0x44, 0x5D, 0x67, 0x71}, {0x85, 0x87, 0x89, 0x8B}, {0x86, 0x88, 0x8A, 0x8C},
    {0x47, 0x47, 0x77, 0x97}, {0x48, 0x48, 0x8D, 0x98}, {0x49, 0x49, 0x84, 0x99}, {0x4B, 0x4B, 0x73, 0x9B},
    {0x4D, 0x4D, 0x74, 0x9D}, {0x4F, 0x4F, 0x75, 0x9F}, {0x50, 0x50, 0x91, 0xA0}, {0x51, 0x51, 0x76, 0xA1},
    {0x52, 0x52, 0x92, 0xA2}, {0x53, 0x53, 0x93, 0xA3},
};

int named_code(Named key, int mods)
{
    if (key == none)
        return 0;
    const Scans& s = scans[key];
    // One column is chosen, Alt before Ctrl before Shift: Ctrl-Shift-F1 gives 0x5E, the Ctrl code.
    int scan = (mods & mod_alt) ? s.alt : (mods & mod_ctrl) ? s.ctrl : (mods & mod_shift) ? s.shift : s.plain;
    return key_scan_code(scan);
}

// xterm's modifier parameter: 1 + (Shift 1 | Alt 2 | Ctrl 4 | Meta 8); Meta counts as Alt.
int xterm_mods(int param)
{
    if (param < 2)
        return 0;
    int m = param - 1;
    // Parameter 5 leaves 4, Ctrl; parameter 10 leaves 9, which is Shift from the low bits and Alt
    // from the 8.
    return (m & 7) | ((m & 8) ? mod_alt : 0);
}

// The number of a "ESC [ n ~" key (the same numbers end in ^ $ @ on rxvt).
Named tilde_key(int n, int& mods)
{
    switch (n) {
    case 1: case 7: return home;
    case 2: return ins;
    case 3: return del;
    case 4: case 8: return end;
    case 5: return pgup;
    case 6: return pgdn;
    case 11: return f1;
    case 12: return f2;
    case 13: return f3;
    case 14: return f4;
    case 15: return f5;
    case 17: return f6;
    case 18: return f7;
    case 19: return f8;
    case 20: return f9;
    case 21: return f10;
    case 23: return f11;
    case 24: return f12;
    default: break;
    }
    // F13 .. F20 of the Linux console and rxvt are Shift-F3 .. Shift-F10.
    static const int shifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
    for (int i = 0; i < 8; ++i)
        if (shifted[i] == n) {
            // The number 28 is at index 2, so it becomes f5 with Shift added to the caller's mods.
            mods |= mod_shift;
            return static_cast<Named>(f3 + i);
        }
    return none;
}

Named letter_key(char final)
{
    switch (final) {
    case 'A': return up;
    case 'B': return down;
    case 'C': return right;
    case 'D': return left;
    case 'H': return home;
    case 'F': return end;
    case 'P': return f1;
    case 'Q': return f2;
    case 'R': return f3;
    case 'S': return f4;
    default: return none;
    }
}

// The scan code of a character typed with Alt (0 when the PC keyboard has none).
int alt_scan(unsigned char c)
{
    // The row strings list keys in scan code order, so a position is added to the code of the
    // first key: e is at 2 in row_q and gives 0x12.
    static const char row_q[] = "qwertyuiop[]";
    static const char row_a[] = "asdfghjkl;'`";
    static const char row_z[] = "\\zxcvbnm,./";
    static const char digits[] = "1234567890-=";
    static const char shifted_from[] = "!@#$%^&*()_+{}:\"~|<>?";
    static const char shifted_to[] = "1234567890-=[];'`\\,./";
    switch (c) {
    case 13: return 0x1C;
    case 8: case 127: return 0x0E;
    case 9: return 0xA5;
    default: break;
    }
    // Also keeps NUL away from strchr, which would find it at the end of the string.
    if (c < 0x20 || c > 0x7E)
        return 0;
    // A shifted sign is first turned into the key it sits on: ? becomes /, at 10 in row_z, so
    // 0x35.
    if (const char* p = std::strchr(shifted_from, c))
        c = static_cast<unsigned char>(shifted_to[p - shifted_from]);
    c = static_cast<unsigned char>(std::tolower(c));
    if (const char* p = std::strchr(row_q, c))
        return 0x10 + static_cast<int>(p - row_q);
    if (const char* p = std::strchr(row_a, c))
        return 0x1E + static_cast<int>(p - row_a);
    if (const char* p = std::strchr(row_z, c))
        return 0x2B + static_cast<int>(p - row_z);
    if (const char* p = std::strchr(digits, c))
        return 0x78 + static_cast<int>(p - digits);
    return 0;
}

// A character with modifiers (CSI u and modifyOtherKeys reports).
int char_code(int ch, int mods)
{
    if (mods & mod_alt) {
        int scan = ch < 128 ? alt_scan(static_cast<unsigned char>(ch)) : 0;
        return scan ? key_scan_code(scan) : 0;
    }
    if (mods & mod_ctrl) {
        if (ch == 13)
            return 10;
        if (ch == 9)
            return key_scan_code(0x94);
        if (ch == 8 || ch == 127)
            return 127;
        // c becomes C, 0x43, and the mask leaves 3.
        if (std::isalpha(ch))
            return std::toupper(ch) & 0x1F;
        switch (ch) {
        case '[': return 27;
        case '\\': return 28;
        case ']': return 29;
        case '6': case '^': return 30;
        case '-': case '_': return 31;
        default: return 0;
        }
    }
    if ((mods & mod_shift) && ch == 9)
        return 143;
    if (ch == 127)
        return 8;
    if (ch < 128)
        return ch;
    int b = codepage_byte(static_cast<char32_t>(ch));
    return b > 0 ? b : 0;
}

std::vector<int> split_params(const std::string& text)
{
    std::vector<int> params;
    // -1 marks an empty field, so that param can put its fallback there: ";5" gives -1 and 5. The
    // last field is pushed after the loop, so the list has at least one entry.
    int value = -1;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
            // The cap keeps a long run of digits from overflowing int.
            if (value > 100000)
                value = 100000;
        } else if (c == ';' || c == ':') {
            params.push_back(value);
            value = -1;
        }
    }
    params.push_back(value);
    return params;
}

int param(const std::vector<int>& params, size_t i, int fallback)
{
    return i < params.size() && params[i] >= 0 ? params[i] : fallback;
}

} // namespace

void KeyDecoder::push_key(int code)
{
    if (code > 0) {
        InputEvent ev;
        ev.kind = InputEvent::key;
        ev.code = code;
        events_.push_back(ev);
    }
}

void KeyDecoder::push_mouse(int button, int col, int row, bool release)
{
    InputEvent ev;
    ev.kind = release ? InputEvent::release : InputEvent::click;
    ev.mouse.button = button;
    ev.mouse.col = col;
    ev.mouse.row = row;
    events_.push_back(ev);
}

void KeyDecoder::feed(const char* bytes, size_t count)
{
    pending_.append(bytes, count);
    while (!pending_.empty()) {
        size_t used = decode(false);
        if (used == 0)
            break;
        pending_.erase(0, used);
    }
}

void KeyDecoder::expire()
{
    while (!pending_.empty()) {
        size_t used = decode(true);
        // At least one byte goes each round, so the loop ends.
        pending_.erase(0, used ? used : 1);
    }
}

bool KeyDecoder::next(InputEvent& event)
{
    if (events_.empty())
        return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

size_t KeyDecoder::decode(bool force)
{
    const unsigned char c = static_cast<unsigned char>(pending_[0]);
    if (c != esc) {
        if (c >= 0x80)
            return decode_utf8(force);
        if (c == 127)
            push_key(8);
        else
            push_key(c);  // NUL is dropped by push_key
        return 1;
    }
    if (pending_.size() < 2) {
        if (!force)
            return 0;
        push_key(27);
        return 1;
    }
    const unsigned char second = static_cast<unsigned char>(pending_[1]);
    if (second == '[' || second == 'O') {
        size_t used = second == '[' ? decode_csi(0, false) : decode_ss3(0, false);
        if (used)
            return used;
        if (!force)
            return 0;
        push_key(key_scan_code(second == '[' ? 0x1A : 0x18));  // Alt-[ or Alt-O typed alone
        // What follows is decoded as ordinary input: a forced ESC [ 1 gives Alt-[ and then the key
        // 1.
        return 2;
    }
    if (second == esc) {
        // ESC before a whole key sequence is Alt with that key; otherwise two ESC keys.
        if (pending_.size() < 3 && !force)
            return 0;
        // ESC ESC [ A is read from index 1 with Alt set and gives Alt-Up, 0x98 in scans; the
        // length returned includes the leading ESC.
        if (pending_.size() >= 3 && (pending_[2] == '[' || pending_[2] == 'O')) {
            size_t used = pending_[2] == '[' ? decode_csi(1, true) : decode_ss3(1, true);
            if (used)
                return used;
            if (!force)
                return 0;
        }
        push_key(27);
        return 1;
    }
    if (int scan = alt_scan(second)) {
        push_key(key_scan_code(scan));
        return 2;
    }
    // Alt has no code for this byte, as with a space: ESC goes out as a key and the byte is
    // decoded in the next round.
    push_key(27);
    return 1;
}

size_t KeyDecoder::decode_csi(size_t start, bool alt)
{
    const size_t body = start + 2;  // first byte after "ESC ["
    // Linux console F1 .. F5: ESC [ [ A .. E.
    if (pending_.size() > body && pending_[body] == '[') {
        if (pending_.size() < body + 2)
            return 0;
        char k = pending_[body + 1];
        if (k >= 'A' && k <= 'E')
            push_key(named_code(static_cast<Named>(f1 + (k - 'A')), alt ? mod_alt : 0));
        return body + 2;
    }
    // X10 mouse report: ESC [ M and three bytes.
    if (pending_.size() > body && pending_[body] == 'M') {
        if (pending_.size() < body + 4)
            return 0;
        // Values arrive with 32 added and cells count from 1, so the bytes 32 33 33 are button 1
        // pressed at cell 0, 0.
        int b = static_cast<unsigned char>(pending_[body + 1]) - 32;
        int col = static_cast<unsigned char>(pending_[body + 2]) - 33;
        int row = static_cast<unsigned char>(pending_[body + 3]) - 33;
        // Bits 32 and 64 mark motion and wheel reports, which are swallowed. Low bits of 3 are a
        // release, passed on as button 0 because this format does not say which button came up.
        if (!(b & 96)) {
            static const int buttons[] = {1, 3, 2, 0};
            push_mouse(buttons[b & 3], col, row, (b & 3) == 3);
        }
        return body + 4;
    }
    size_t i = body;
    while (i < pending_.size()) {
        unsigned char ch = static_cast<unsigned char>(pending_[i]);
        // $ lies below the usual range of final bytes but ends the Shift keys of rxvt.
        if ((ch >= 0x40 && ch <= 0x7E) || ch == '$')
            break;
        // Returning i leaves this byte in place to be decoded afresh, so an ESC here can start a
        // new sequence.
        if (ch < 0x20 || ch > 0x7E || i - start > max_sequence)
            return i;  // not a sequence after all: dropped up to here
        ++i;
    }
    if (i >= pending_.size())
        return 0;
    const char final = pending_[i];
    const size_t used = i + 1;
    std::string text = pending_.substr(body, i - body);
    const char prefix = !text.empty() && (text[0] == '<' || text[0] == '?' || text[0] == '>' || text[0] == '=') ? text[0] : 0;
    std::vector<int> p = split_params(prefix ? text.substr(1) : text);
    const int extra = alt ? mod_alt : 0;

    if (prefix == '<') {
        // SGR mouse report: button; column; row, M for a press and m for a release.
        int b = param(p, 0, 0);
        // ESC [ < 2 ; 10 ; 5 M is button 2 at column 9, row 4. The Shift, Alt and Ctrl bits (4, 8
        // and 16) are ignored.
        if ((b & 3) != 3 && !(b & 96)) {
            static const int buttons[] = {1, 3, 2};
            push_mouse(buttons[b & 3], param(p, 1, 1) - 1, param(p, 2, 1) - 1, final == 'm');
        }
        return used;
    }
    // Sequences with another prefix give no key; they are used up so that their text is not taken
    // for typing.
    if (prefix)
        return used;
    switch (final) {
    case '~': case '^': case '$': case '@': {
        int n = param(p, 0, 0);
        // The second parameter and the final byte can both add modifiers: ESC [ 3 ; 5 ~ and ESC [
        // 3 ^ are both Ctrl-Del.
        int mods = xterm_mods(param(p, 1, 1)) | extra;
        if (final == '^')
            mods |= mod_ctrl;
        else if (final == '$')
            mods |= mod_shift;
        else if (final == '@')
            mods |= mod_ctrl | mod_shift;
        // The number 27 names no key: the character comes as the third parameter, so 27 ; 5 ; 9 is
        // Ctrl-Tab.
        if (n == 27) {
            push_key(char_code(param(p, 2, 0), mods));
            return used;
        }
        // Called on its own first, because it may add Shift to mods and C++ does not fix the order
        // in which arguments are evaluated.
        const Named key = tilde_key(n, mods);
        push_key(named_code(key, mods));
        return used;
    }
    case 'u':
        push_key(char_code(param(p, 0, 0), xterm_mods(param(p, 1, 1)) | extra));
        return used;
    case 'Z':
        push_key(143);
        return used;
    default:
        break;
    }
    // The modifier comes second: ESC [ 1 ; 5 C is Ctrl-Right, 0x74 in scans.
    int mods = xterm_mods(p.size() >= 2 ? param(p, 1, 1) : 1) | extra;
    push_key(named_code(letter_key(final), mods));
    return used;
}

size_t KeyDecoder::decode_ss3(size_t start, bool alt)
{
    size_t i = start + 2;
    while (i < pending_.size() && pending_[i] >= '0' && pending_[i] <= '9')
        ++i;
    if (i >= pending_.size())
        return 0;
    const char final = pending_[i];
    int mods = (alt ? mod_alt : 0);
    // Digits before the letter are the modifier: ESC O 5 P is Ctrl-F1.
    if (i > start + 2)
        mods |= xterm_mods(std::atoi(pending_.substr(start + 2, i - start - 2).c_str()));
    // The keypad in application mode sends its characters this way.
    static const char keypad_from[] = "pqrstuvwxyMkmjonX";
    static const char keypad_to[] = "0123456789\r+-*/.=";
    // strchr also finds the closing NUL, so a zero byte is kept out of the table by the test of
    // final.
    if (const char* k = std::strchr(keypad_from, final); k && final)
        push_key(static_cast<unsigned char>(keypad_to[k - keypad_from]));
    else
        push_key(named_code(letter_key(final), mods));
    return i + 1;
}

size_t KeyDecoder::decode_utf8(bool force)
{
    const unsigned char lead = static_cast<unsigned char>(pending_[0]);
    // Without UTF-8 the byte itself is looked up as a character number.
    if (!utf8_) {
        int b = codepage_byte(lead);
        push_key(b > 0 ? b : 0);
        return 1;
    }
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
    // The chain above gives 3 for 0xF5 and up, hence the second test.
    if (length == 0 || (lead >= 0xF5))
        return 1;  // not a lead byte: dropped
    // When forced, the lead byte goes alone, and the continuation bytes behind it are then dropped
    // one by one as non-leads.
    if (pending_.size() < length)
        return force ? 1 : 0;
    // Keeps the 5, 4 or 3 value bits of a lead of length 2, 3 or 4: C3 A9 starts with 3, and 3 *
    // 64 + 0x29 gives 0xE9.
    char32_t ch = lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        unsigned char cont = static_cast<unsigned char>(pending_[k]);
        if ((cont & 0xC0) != 0x80)
            return k;  // broken sequence: dropped
        ch = (ch << 6) | (cont & 0x3F);
    }
    int b = codepage_byte(ch);
    push_key(b > 0 ? b : 0);
    return length;
}
