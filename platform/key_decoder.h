#pragma once
// Turns the bytes a terminal sends into the program's key codes and mouse presses.
// Understands xterm and its relatives (modifier parameters, SS3 keys, CSI u and
// modifyOtherKeys), tmux and screen, rxvt (^ $ @ endings) and the Linux console
// (ESC [ [ A .. E and its shifted function keys), ESC-prefixed Alt keys, X10 and SGR
// mouse reports, and UTF-8 (or Latin-1) characters, which become bytes of the active
// code page.
#include "platform/input.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

struct InputEvent {
    enum Kind { key, click, release } kind = key;
    int code = 0;        // key code
    MouseEvent mouse;    // for a click or a release (button 0: a release that names no button)
};

// The key code of a PC scan code: scan code OR 0x80 in 8 bits, then the five folds
// (168 -> 130, 133 -> 131, 134 -> 133, 141 -> 134, and 145 -> 135 for scan code 0x91 only).
int key_scan_code(int scan);

class KeyDecoder {
public:
    explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}
    // Appends bytes and decodes every complete sequence among them.
    void feed(const char* bytes, size_t count);
    // True while the bytes held back could still become a longer sequence.
    bool partial() const { return !pending_.empty(); }
    // Takes what is held back as complete: a lone ESC is the ESC key, ESC and one more
    // byte an Alt key, an unfinished sequence is dropped.
    void expire();
    // Takes the next decoded event; false when none is ready.
    bool next(InputEvent& event);

private:
    // Decodes one event at the start of pending_; returns the bytes used, 0 when more
    // bytes are needed (and force is off).
    size_t decode(bool force);
    size_t decode_csi(size_t start, bool alt);
    size_t decode_ss3(size_t start, bool alt);
    size_t decode_utf8(bool force);
    void push_key(int code);
    void push_mouse(int button, int col, int row, bool release = false);

    bool utf8_;
    std::string pending_;
    std::deque<InputEvent> events_;
};
