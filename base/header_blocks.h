#pragma once
// The background workers' pass over the headers of an area: the header file is opened
// once (shared, with the retries of the thread-side reads) and read front to back in
// blocks, without locks, as tmsg_read_header reads a single header.
#include "base/header_view.h"
#include "base/msg_header.h"

#include <cstdint>
#include <functional>

// A visit sees the record through a view: it reads the fields it needs, or takes the view
// as a MsgHeader (decoded once).
using HeaderVisit = std::function<bool(uint16_t msg, const HeaderView& header)>;

// Shows visit every message from first to last, the last capped at the last message of
// the file; visit returns false to stop. 0, or the thread-side codes 1 (sharing
// violation that did not end), 2 (other open error) and 11 (read failed).
int header_blocks_scan(uint16_t area, uint32_t first, uint32_t last, const HeaderVisit& visit);

// The same a block at a time: visit gets the number of the block's first message, its
// records (190 bytes each, as stored) and their count, and returns false to stop.
using HeaderBlockVisit = std::function<bool(uint32_t first, const unsigned char* records, uint32_t count)>;
int header_blocks_scan(uint16_t area, uint32_t first, uint32_t last, const HeaderBlockVisit& visit);
