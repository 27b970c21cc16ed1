/*
 * Builds the one Netmail line, placing address, board number and name between fixed
 * comma-separated fields.
 */
#include "install/install_texts.h"

std::string msgareas_text(const InstallSettings& s)
{
    return "Netmail,0,7,0,0,0,1,0,0,0,999,999,0,0,292," + s.address + "," + s.net_board + ",Network mail,,," +
           s.name + "\n";
}
