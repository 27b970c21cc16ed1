#pragma once
// The message texts of one area as the server reads them: normalised in memory and
// unpacked as every reader of the base gets them, but never written back, so that
// serving the board changes nothing in it. The text file is opened on the first read and
// kept open, and texts that lie one after another are read through one window.
#include "base/msg_header.h"
#include "base/text_read_ahead.h"
#include "platform/file.h"

#include <cstdint>
#include <string>

class StoredTexts {
public:
    StoredTexts(uint16_t area, bool ansi_area) : area_(area), ansi_area_(ansi_area) {}

    // The text of header; 0, or the code of the background reads (1 sharing violation,
    // 2 cannot open, 3 no memory, 8 no text, 11 read failed, 13 packed text that does not
    // unpack).
    int read(const MsgHeader& header, std::string& text);

private:
    uint16_t area_;
    bool ansi_area_;
    File ktext_;
    TextReadAhead ahead_;
};

// Header msg of area and its text, read as StoredTexts reads them: 0 or a code as above
// (4 when there is no such message, 12 for a torn header).
int read_stored_message(uint16_t area, bool ansi_area, uint16_t msg, MsgHeader& header, std::string& text);
