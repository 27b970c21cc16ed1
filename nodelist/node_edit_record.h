#pragma once
// The node editor's record form: find the node and read its record (reported in boxes),
// then edit it and write it back in place.
#include <cstdint>

enum class NodeFind { found, not_found, no_nodelist };

// Finds zone:net/node in the index and reads its record for node_edit_record. Every
// failure is reported in a box.
NodeFind node_edit_find(uint16_t zone, uint16_t net, uint16_t node);
// The " Nodelist Editor " form over the record node_edit_find read: F10 writes it back,
// ESC leaves it as it is.
void node_edit_record();
