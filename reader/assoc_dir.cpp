/*
 * Holds the directory that assoc_file_path joins to the file name without adding a separator.
 */
#include "reader/file_area_lookup.h"

std::string& assoc_dir = *new std::string();
