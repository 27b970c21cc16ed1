#pragma once
#include "base/newdes_block.h"

// The order in which deciphering uses the key bytes: the index starts at 11, steps by one
// within a group, and after each group of four and each group of three moves on by 9
// (modulo 15); the block is done when a group of four leaves the index at 12.
NewdesKeyUses newdes_decipher_key(const NewdesKey& key);
