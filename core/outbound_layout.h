#pragma once
// Names of the BinkleyTerm-style outbound the mailer reads (binkd and its kin): one
// directory per zone, files named after net and node, a directory per node for its points.
#include <cstdint>
#include <string>

// The directory of a zone's files: outbound itself for the zone of the board's first
// address, else outbound + "." + the zone in 3 lower-case hex digits. outbound is written
// without its final separator; so is the result.
std::string outbound_zone_path(const std::string& outbound, uint16_t zone);
// "nnnnmmmm": net and node in 4 lower-case hex digits each, the stem of a node's files.
std::string outbound_node_stem(uint16_t net, uint16_t node);
// The stem of a node's point directory and the stem of a point's files inside it:
// "nnnnmmmm.pnt" (in lower case, as the mailers look for it) and "0000pppp".
std::string outbound_point_directory(uint16_t net, uint16_t node);
std::string outbound_point_stem(uint16_t point);
