#pragma once
// The text probe of a header scan: the first 512 bytes of a message's text, read from the
// area's text file, which is opened on the first probe and kept open for the scan.
#include "base/msg_header.h"
#include "platform/file.h"

#include <cstdint>
#include <string>

class TextProbe {
public:
    static constexpr uint16_t probe_bytes = 512;

    // window_title names the scan's status box, where a failed read is reported; null
    // reports it in a plain status box.
    TextProbe(uint16_t area, const char* window_title);

    // The start of header's text: at most 512 bytes, ending at the text's first NUL (a
    // packed text shows its plain header lines). Empty when the message has no text.
    // false when the text could not be read: a failed read (" TEXT READ ERROR ", the scan
    // goes on), or a text file that cannot be opened or positioned (reported; failed()
    // is then set and the scan ends).
    bool read(const MsgHeader& header, std::string& text);

    bool failed() const { return failed_; }

private:
    uint16_t area_;
    const char* window_title_;
    File ktext_;
    bool failed_ = false;
};
