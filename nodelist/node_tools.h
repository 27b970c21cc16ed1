#pragma once
// The two nodelist tools of the menus: the scanner lists the nodes of a net or the nets
// of a zone; the node editor changes a node's record in NODELIST.DAT in place, or opens
// the node's outbound attach or request lists in the external editor.
#include "nodelist/node_record.h"

#include <cstdint>
#include <string>
#include <vector>

void nodelist_scanner();
void node_editor();

// The outbound directory of the node editor's lists, as a prefix ending in "/": OUTBOUND
// of the configuration (which keeps it without its separator), else $KOUTBOUND. Empty
// when neither is set.
std::string node_outbound_prefix();
// The files of an outbound list of the node: the external mail processor's, named by
// the flavour letter (or R for the request lists), then "zone.net.node.0." and any
// extension; and the BinkleyTerm-style one the export writes in the zone's directory
// ("00fa0066.CLO", HLO, DLO, FLO for normal, REQ; the manual flavour has none).
std::vector<std::string> node_side_files(const std::string& outbound, char letter, uint16_t zone, uint16_t net,
                                         uint16_t node);

enum class NodeWriteResult { written, cant_open, moved, write_error };
// Writes the record of index entry i in place under a deny-read open of NODELIST.DAT,
// after checking that the record there still belongs to net/node (a nodelist compiled
// again since start-up holds other nodes at the old places).
NodeWriteResult node_record_write(uint32_t entry, const NodeRecord& rec, uint16_t net, uint16_t node);
