/*
 * Defines the one shared set of hooks; its pointers start null, so an unset hook can be
 * recognised.
 */
#include "core/config_hooks.h"

ConfigHooks config_hooks;
