#include "reader/reader_hooks.h"

#include "core/error_beep.h"

namespace {

void beep_only()
{
    error_beep();
}

int beep_no_key()
{
    error_beep();
    return 0;
}

}  // namespace

ReaderHooks reader_hooks{nullptr, beep_only, beep_only, beep_no_key};
