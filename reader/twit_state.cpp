#include "reader/twit_list.h"

// Both live until the process is gone, like the reader's own state.
std::vector<TwitEntry>& twit_list = *new std::vector<TwitEntry>();
TwitBoxes& twit_boxes = *new TwitBoxes();
