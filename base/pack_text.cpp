/*
 * Runs the compressor over a message text behind a progress window and reports whether the text
 * was replaced by its packed form. Of the ways to fail, just the lack of memory is shown to the
 * user.
 */
#include "base/pack_text.h"

#include "base/codec_window.h"
#include "base/current_header.h"
#include "base/lzhuf_pack.h"
#include "ui/message_box.h"

bool pack_text(std::string& text)
{
    // The foreground copy runs on the user-interface thread only and keeps its tables in
    // static storage.
    static LzhufCoder coder;
    // Measured now, because packing overwrites text and the window shows both sizes.
    const size_t nul = text.find('\0');
    const auto before = static_cast<unsigned>(nul == std::string::npos ? text.size() : nul);
    PackResult result;
    {
        // The inner block ends the window's life before the error box can come up.
        CodecWindow window(" Compression ");
        result = lzhuf_pack(coder, text, current_header.text_length,
                            [&window](unsigned count) { window.show_count(count); });
        if (result == PackResult::packed)
            window.show_sizes(before, static_cast<unsigned>(text.size()));
    }
    if (result == PackResult::no_memory) {
        error_box(" Can't allocate memory to compress ");
        status_wait_any();
    }
    return result == PackResult::packed;
}
