/*
 * Draws the installer's backdrop by passing character 0xB0 and the title to scr_backdrop.
 */
#include "install/install.h"
#include "ui/screen.h"

void install_backdrop()
{
    scr_backdrop(0xB0, 7, 0x70, " Penmark-Linux 1.20 Install ");
}
