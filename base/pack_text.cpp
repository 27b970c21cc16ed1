#include "base/pack_text.h"

#include "base/current_header.h"
#include "base/lzhuf_pack.h"
#include "ui/message_box.h"

bool pack_text(std::string& text)
{
    // The foreground copy runs on the user-interface thread only and keeps its tables in
    // static storage.
    static LzhufCoder coder;
    switch (lzhuf_pack(coder, text, current_header.text_length, nullptr)) {
    case PackResult::packed:
        return true;
    case PackResult::no_memory:
        error_box(" Can't allocate memory to compress ");
        status_wait_any();
        return false;
    default:
        return false;
    }
}
