#pragma once

// Raises the limit of open file handles to at least count (never lowers it).
void process_raise_file_limit(unsigned count);
