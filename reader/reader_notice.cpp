/*
 * Defines the notice on the heap, so static destruction never invalidates it.
 */
#include "reader/reader_loop.h"

std::string& reader_notice = *new std::string();
