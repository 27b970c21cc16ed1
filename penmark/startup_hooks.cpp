#include "penmark/startup_hooks.h"

StartupHooks startup_hooks;
