/*
 * Finds the running headless backend; null covers another backend and none.
 */
#include "platform/headless_backend.h"
#include "platform/screen_state.h"

HeadlessBackend* headless_backend()
{
    return dynamic_cast<HeadlessBackend*>(screen_state().backend.get());
}
