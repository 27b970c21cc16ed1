#pragma once
// Local mail in a message base, as the save stores it, for the export tests.
#include <cstdint>
#include <string>
#include <vector>

struct LocalMail {
    uint16_t zone = 2, net = 250, node = 2, point = 0;
    uint16_t orig_zone = 2, orig_net = 250, orig_node = 1, orig_point = 0;
    uint16_t attr = 1u << 8;  // local
    uint16_t attr2 = 1u << 3; // netmail
    int16_t cost = 0;
    std::string from = "Sysop Person", to = "Joe Sender", subject = "Hi";
    std::string text = "Text\r";
};

// Writes KDATA / KTEXT of area into dir (text_length = bytes + 2), the texts packed when
// pack is set (their text_length the packed size + 1).
void write_local_mail(const std::string& dir, uint16_t area, const std::vector<LocalMail>& messages, bool pack = false);
// Appends the messages to the KDATA / KTEXT of area (made when missing), after the
// messages stored there already.
void add_local_mail(const std::string& dir, uint16_t area, const std::vector<LocalMail>& messages);
