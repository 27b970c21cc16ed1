/*
 * Holds the one startup_hooks object that the whole program shares.
 */
#include "core/app/startup_hooks.h"

StartupHooks startup_hooks;
