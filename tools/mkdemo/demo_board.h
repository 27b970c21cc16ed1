#pragma once
// The demo board: a configuration, an area file and a few hundred messages of the kinds a
// sysop meets (netmail with its address kludges, echomail with quotes, tear and origin
// lines, SEEN-BY and PATH, a local board, ANSI art and caret codes).
#include "base/msg_header.h"

#include <cstdint>
#include <string>
#include <vector>

struct DemoArea {
    uint16_t number;
    std::string tag;
    std::string description;
    uint16_t bb2_attributes;  // attribute bits in the area file's layout
    enum Kind { net, echo, local } kind;
    int messages;
};

struct DemoMessage {
    MsgHeader header;
    std::string text;  // CR line ends, kludge lines start with byte 1
};

// The areas of the demo board.
std::vector<DemoArea> demo_areas();

// The messages of one area, the same for the same seed.
std::vector<DemoMessage> demo_messages(const DemoArea& area, uint32_t seed);

// Two messages for an echo area that allows packed texts: one stored packed, and one
// enciphered by the ENCRYPTX method with the key demo_crypt_key (its subject says so).
std::vector<DemoMessage> demo_codec_messages(const DemoArea& area);
inline constexpr const char* demo_crypt_key = "demo";

// The messages of the ANSI area (escape sequences and block graphics, shown through the
// teletype) and of the MCI area (caret codes expanded for the reader).
std::vector<DemoMessage> demo_ansi_messages();
std::vector<DemoMessage> demo_mci_messages();

// The first line of the demo board's PENMARK.CFG, by which mkdemo knows a board of its own.
inline constexpr const char* demo_config_mark = "; Penmark configuration of the demo board";

// Three messages written in other character sets (UTF-8, CP866, LATIN-1), each with its
// CHRS kludge, for the end of an echo area.
std::vector<DemoMessage> demo_charset_messages();

// Writes PENMARK.CFG and MSGAREAS.BB2 into dir and makes its INBOUND and OUTBOUND.
bool demo_write_config(const std::string& dir, const std::vector<DemoArea>& areas);

// Appends the messages to the area's KDATA and KTEXT files in dir.
bool demo_write_area(const std::string& dir, const DemoArea& area,
                     const std::vector<DemoMessage>& messages);
