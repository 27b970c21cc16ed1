/*
 * Unpacks text in place with a coder that is kept between calls. A failure empties the text and is
 * then reported by an error box chosen by its kind.
 */
#include "base/unpack_text.h"

#include "base/codec_window.h"
#include "base/lzhuf_unpack.h"
#include "ui/message_box.h"

bool unpack_text(std::string& text)
{
    // The foreground copy runs on the user-interface thread only and keeps its tables in
    // static storage.
    static LzhufCoder coder;
    UnpackResult result;
    {
        // The inner block ends the progress window's life before an error box is shown.
        CodecWindow window(" Decompression ");
        result = lzhuf_unpack(coder, text, [&window](unsigned count) { window.show_count(count); });
    }
    if (result == UnpackResult::unpacked)
        return true;
    text.clear();
    switch (result) {
    case UnpackResult::bad_size:
        error_box(" Error in textsize ");
        status_wait_any();
        break;
    case UnpackResult::grunged:
    case UnpackResult::cut:
        error_box(" Grunged msg ");
        break;
    case UnpackResult::no_memory:
        error_box(" Can't allocate memory to uncompress ");
        break;
    case UnpackResult::unpacked:
        // Success has already returned above.
        break;
    }
    return false;
}
