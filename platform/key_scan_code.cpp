/*
 * Forces bit 7 on and folds five of the results; scan code 0x28 becomes 168, hence 130.
 */
#include "platform/key_decoder.h"

int key_scan_code(int scan)
{
    int code = (scan | 0x80) & 0xFF;
    switch (code) {
    case 168: return 130;
    case 133: return 131;
    case 134: return 133;
    case 141: return 134;
    // 0x11 and 0x91 both arrive here as 145, so the unmasked scan code has to tell them apart.
    case 145: return scan == 0x91 ? 135 : 145;
    default: return code;
    }
}
