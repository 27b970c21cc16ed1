#pragma once
#include "core/config.h"
#include "core/net_address.h"

#include <vector>

// Reads a FidoNet address at cursor ("zone:net/node.point@domain", or "domain#zone:net/node"
// with the point optional) into result. Missing parts are 0 (or no domain); with defaults
// (the user's own addresses) a missing net, zone and domain are taken from them. cursor
// is moved just past the last separator read. Returns 0 when zone, net, node and domain
// are all known, -1 when the address is incomplete or the text is no address (then
// nothing but the domain, which is cleared first, is changed).
int parse_address(const char*& cursor, NetAddress& result, const std::vector<NodeAddress>* defaults);
