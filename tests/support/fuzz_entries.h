#pragma once
// The entry functions of the fuzz targets, shared with the test that replays the committed
// corpus under `make test`. Each runs one input and returns false when a property that
// must hold for every input is broken (the fuzz targets then abort).
#include <cstddef>
#include <cstdint>

// The input as a stored packed text through unpack_text and tunpack_text: both must agree.
bool fuzz_unpack(const uint8_t* data, size_t size);
// The input as an ENCRYPTX text: armour removal and deciphering never grow it, and a text
// made from it enciphers and deciphers back to itself.
bool fuzz_armour(const uint8_t* data, size_t size);
// The first byte picks a key length (0 to 15), the key follows, the rest is a stored text
// for newdes_decrypt_text.
bool fuzz_newdes(const uint8_t* data, size_t size);
// The input as the packed messages of a packet addressed to this system, tossed by
// inbound_packet into a scratch base: every header stored points at a whole text, and
// the packet is gone afterwards (deleted or kept under another name).
bool fuzz_packet(const uint8_t* data, size_t size);

// The readers of the board's files, each given the input as its file in a scratch board.
// The configuration file: every setting within its documented limit, and a last-read table
// of TOTALAREAS + 1 entries.
bool fuzz_config(const uint8_t* data, size_t size);
// MSGAREAS.KRN and MSGAREAS.BB2: no more records than lines, each with its name's checksum
// and address and alias indexes that exist, max_area_number the highest number.
bool fuzz_areas_krn(const uint8_t* data, size_t size);
bool fuzz_areas_bb2(const uint8_t* data, size_t size);
// LASTREAD.BBS / LASTREAD.BB2 (the first two bytes pick TOTALAREAS and the user): every
// pointer is the pair at its place in the user's record, 0 past the end of the file.
bool fuzz_lastread(const uint8_t* data, size_t size);
// The twit and subtopic lists: what is read is written and read back unchanged.
bool fuzz_twit(const uint8_t* data, size_t size);
bool fuzz_subtopic(const uint8_t* data, size_t size);
// The FLSEARCH list: a directory found ends in a separator and fits its 79 characters.
bool fuzz_flsearch(const uint8_t* data, size_t size);
// The help file: at most 200 topics, each within the file and its window within the
// screen's width; the first topics shown and paged through on a headless screen.
bool fuzz_help(const uint8_t* data, size_t size);
// Two custom menus of a set, chosen from on a headless screen: the code handed back is a
// key code (below 1000), and no window is left open.
bool fuzz_custom_menu(const uint8_t* data, size_t size);
// NODELIST.IDX and NODELIST.DAT: every node is found by its address, its record read when
// the data file holds it and encoded back to the same bytes; the host walks end.
bool fuzz_nodelist(const uint8_t* data, size_t size);
// FIDOUSER.IDX (kept, or built again) and FIDOUSER.LST: a line found for a name starts with
// its key.
bool fuzz_userlist(const uint8_t* data, size_t size);
// KDATA and KTEXT of an area: every message the base checker finds sound is read with its
// text (by the user-interface or the background family), and what the reads write back
// leaves sound messages sound.
bool fuzz_kdata(const uint8_t* data, size_t size);
// b7d input as it stands (decoded files land in the target directory only), or a file's
// content encoded by b7e, whole or in parts, and decoded back to the same bytes.
bool fuzz_b7d(const uint8_t* data, size_t size);
// TEARLINS.BBS, ORIGINS.BBS, the rotating ROTTEARS / ROTORIGS and their index files, for
// three messages written in a row: every ending is a line end, at most a tear line within
// its 31 characters and an origin line whose text fits 66 and that ends in the address.
bool fuzz_tear_origin(const uint8_t* data, size_t size);
// PENMMACR.DEF and a key: the macro never queues more keys than the key buffer holds, and
// a key without a macro leaves the queue alone.
bool fuzz_macro(const uint8_t* data, size_t size);
// The base checker's read of the last-read file: one finding for every pointer past its
// area's known end, and no other.
bool fuzz_check_lastread(const uint8_t* data, size_t size);
// The news server's parsers: every input line as a command line, and the input as a posted
// article whose header fields decode to UTF-8 (and encode back to the same text) and whose
// body becomes UTF-8 message text with CR line ends.
bool fuzz_nntp(const uint8_t* data, size_t size);
