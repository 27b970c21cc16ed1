/*
 * Lists the names of the set bits, node flags first and modem bits after, in table order and not
 * by bit value. Each name brings its own trailing blank: node_cm with modem_v32 and modem_hst
 * gives "CM HST V32 ". No named bit gives an empty string.
 */
#include "nodelist/node_record.h"

namespace {

struct BitName {
    unsigned bit;
    const char* name;
};

constexpr BitName flag_names[] = {
    {node_hub, "Hub "}, {node_host, "Host "}, {node_rc, "RC "}, {node_zc, "ZC "}, {node_cm, "CM "},
};
// Bit 3 of the modem byte has no name and is not shown.
constexpr BitName modem_names[] = {
    {modem_hst, "HST "}, {modem_pep, "PEP "}, {modem_v42b, "V42b "}, {modem_h96, "H96 "},
    {modem_v29, "V29 "}, {modem_v32, "V32 "}, {modem_v33, "V33 "},
};

}  // namespace

std::string node_flag_names(uint16_t flags, uint8_t modem)
{
    std::string names;
    for (const BitName& b : flag_names)
        if (flags & b.bit)
            names += b.name;
    for (const BitName& b : modem_names)
        if (modem & b.bit)
            names += b.name;
    return names;
}
