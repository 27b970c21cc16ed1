/*
 * Each entry starts as a null pointer, so callers test before calling.
 */
#include "core/startup_hooks.h"

StartupHooks startup_hooks;
