#pragma once
// The whole texts a search reads during a header scan, through one handle of the area's
// text file instead of an open and close per message, and through a read-ahead window for
// texts that lie one after another. The handle is opened as msg_read_text opens the file
// (shared, a sharing violation waited out) and is let go, with the window, at the end of
// every scan block: another program that needs the file to itself waits no longer than
// one block, and no text read is older than the start of its block.
#include "base/text_read_ahead.h"
#include "platform/file.h"

#include <string>

class ScanText {
public:
    // The texts of current_area.
    ScanText();

    // The text of current_header as msg_read_text gives it (read at text_offset,
    // normalised and written back, unpacked), or null when it is empty or cannot be read.
    // Valid until the next read; the caller may change it.
    std::string* read();

    // Closes the handle and forgets the window; the next read opens the file again.
    void release()
    {
        ktext_.close();
        ahead_.drop();
    }

private:
    std::string name_;
    File ktext_;
    TextReadAhead ahead_;
    std::string text_;
};
