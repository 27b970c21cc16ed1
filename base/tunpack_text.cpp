/*
 * Unpacks text in place under the codec lock; a failed allocation and a failed unpack both leave
 * it empty.
 */
#include "base/tunpack_text.h"

#include "base/lzhuf_unpack.h"
#include "base/tcodec_lock.h"

#include <memory>
#include <new>

bool tunpack_text(std::string& text)
{
    TcodecLock lock;
    std::unique_ptr<LzhufCoder> coder(new (std::nothrow) LzhufCoder());
    if (coder && lzhuf_unpack(*coder, text, nullptr) == UnpackResult::unpacked)
        return true;
    text.clear();
    return false;
}
