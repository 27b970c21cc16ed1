/*
 * Saves the lmr state unless no_lmr_save is set, as main_menu does for D.
 */
#include "penmark/startup.h"

#include "core/globals.h"
#include "core/lmr.h"

void exit_handler()
{
    if (!no_lmr_save)
        lmr_save();
}
