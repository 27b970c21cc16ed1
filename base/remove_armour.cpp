/*
 * Decodes an armoured text over itself with a read position r and a write position w. Kludge runs
 * and CRs pass through unchanged, and other characters are taken in pairs, each giving one byte.
 * The string is cut to the written length at the end, also after a bad pair.
 */
#include "base/remove_armour.h"

#include "base/armour_digit_value.h"
#include "base/at_end_crypt_marker.h"
#include "base/kludge_run_end.h"
#include "core/text_search.h"

ArmourResult remove_armour(std::string& text)
{
    size_t marker = text_search(false, text, "\x01" "ASCII\r");
    if (marker == text_search_none)
        return ArmourResult::none;
    // Seven characters: the ^A, the five letters and the CR.
    text.erase(marker, 7);
    // Taken after the erase, which changes the length; the string is not resized again until the
    // loop is done, so the view stays valid.
    std::string_view in(text);
    size_t r = 0;
    size_t w = 0;
    ArmourResult result = ArmourResult::removed;
    // The decoded text never runs ahead of the characters read, so it is written over
    // them in place.
    while (r < in.size()) {
        char c = in[r];
        if (c == '\x01') {
            // At the end marker the run reaches to the end of the text, so copying it also
            // finishes the loop.
            size_t end = at_end_crypt_marker(in, r) ? in.size() : kludge_run_end(in, r);
            while (r < end)
                text[w++] = text[r++];
        } else if (c == '\r') {
            text[w++] = text[r++];
        } else {
            int low = armour_digit_value(c);
            int high = r + 1 < in.size() ? armour_digit_value(in[r + 1]) : -1;
            if (low < 0 || high < 0) {
                result = ArmourResult::grunged;
                break;
            }
            // Digit values 8 and then 4 give the byte 0x48.
            text[w++] = static_cast<char>(low | high << 4);
            r += 2;
        }
    }
    text.resize(w);
    return result;
}
