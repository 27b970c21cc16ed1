#pragma once
// A packed message text's bit stream wrapped as the one member of a level-0 LHA archive
// stored with -lh1-, so that lhasa, a decoder written elsewhere, can check it.
#include <string>

// The archive of member name holding stream, whose unpacked bytes are plain.
std::string lha_archive(const std::string& name, const std::string& stream, const std::string& plain);
// The bit stream of a stored packed text: what follows its three header lines.
std::string packed_stream(const std::string& stored);
// Tests the archive dir/archive_name with lha and extracts member into out; false when lha
// refuses it.
bool lha_extract(const std::string& dir, const std::string& archive_name, const std::string& member, std::string& out);
