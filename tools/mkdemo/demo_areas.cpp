#include "tools/mkdemo/demo_board.h"

std::vector<DemoArea> demo_areas()
{
    // Area file attribute layout: 2 ANSI, 4 Private, 8 Public, 16 Echo, 32 Net, 64 MCI,
    // 256 Real, 2048 CompOK (packed texts allowed).
    return {
        {1, "NETMAIL", "Netmail of this node", 4 | 32 | 256, DemoArea::net, 24},
        {2, "OS2PROG", "OS/2 programming echo", 8 | 16 | 2048, DemoArea::echo, 130},
        {3, "FN_SYSOP", "FidoNet sysops' chat", 8 | 16, DemoArea::echo, 110},
        {4, "LOCAL", "Local board talk", 8, DemoArea::local, 50},
        {5, "ANSI_ART", "ANSI pictures and colours", 2 | 8, DemoArea::local, 0},
        {6, "BULLETIN", "Bulletins with caret codes", 8 | 64, DemoArea::local, 0},
    };
}
