/*
 * Packs text while holding the codec lock; when the coder cannot be allocated, text and header
 * stay untouched.
 */
#include "base/tpack_text.h"

#include "base/lzhuf_pack.h"
#include "base/tcodec_lock.h"

#include <memory>
#include <new>

bool tpack_text(MsgHeader& header, std::string& text)
{
    TcodecLock lock;
    std::unique_ptr<LzhufCoder> coder(new (std::nothrow) LzhufCoder());
    if (!coder)
        return false;
    return lzhuf_pack(*coder, text, header.text_length, nullptr) == PackResult::packed;
}
