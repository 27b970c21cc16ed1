/*
 * Builds three echomail messages whose bodies are held here in UTF-8 and converted to the
 * character set each one names. message() fills the header, converts the body and puts MSGID and
 * CHRS before it, tear and origin after it.
 */
#include "tools/mkdemo/demo_board.h"

#include "core/charset_ids.h"

#include <cstring>

namespace {

void set_field(char* field, size_t width, const std::string& value)
{
    std::memset(field, 0, width);
    // At most width - 1 bytes are copied, so the last byte stays 0 and a longer value is cut.
    std::memcpy(field, value.data(), std::min(value.size(), width - 1));
}

DemoMessage message(const char* from, const char* subject, const char* date, const char* set, uint32_t serial,
                    const std::string& utf8_body)
{
    DemoMessage m;
    MsgHeader& h = m.header;
    set_field(h.from.data(), h.from.size(), from);
    set_field(h.to.data(), h.to.size(), "All");
    set_field(h.subject.data(), h.subject.size(), subject);
    set_field(h.date.data(), h.date.size(), date);
    h.orig_zone = 2;
    h.orig_net = 5020;
    h.orig_node = 52;
    h.attr2 = attr2_echo;
    const CharsetId& cs = *charset_find(set);
    std::string body;
    // Only the body needs converting: the lines put around it below are plain ASCII, the same
    // bytes in all three sets.
    charset_from_utf8(utf8_body, cs, body);
    char msgid[64];
    std::snprintf(msgid, sizeof msgid, "\x01MSGID: 2:5020/52 %08x\r", serial);
    // The literal is split after \x01 because C is a hex digit and would be read as part of the
    // escape.
    m.text = std::string(msgid) + "\x01" "CHRS: " + cs.id + " " + std::to_string(cs.level) + "\r" + body +
             "\r--- GoldED+/LNX 1.1.5\r * Origin: Somewhere far away (2:5020/52)\r";
    return m;
}

}  // namespace

std::vector<DemoMessage> demo_charset_messages()
{
    return {
        message("Dieter Kraus", "Charsets: UTF-8", "01 Dec 23  10:00:00", "UTF-8", 0x65690001,
                "Hallo Welt! Grüß Gott, schöne Grüße aus Köln.\r"
                "Привет, мир! Ελληνικά: καλημέρα. Česky: čočka.\r"
                "«漢字かな漢字かな漢字かな»: wide ones, and a combining mark: e\xcc\x81.\r"),
        message("Ivan Petrov", "Charsets: CP866", "01 Dec 23  10:05:00", "CP866", 0x65690002,
                "Привет всем! Это сообщение в кодировке CP866.\r"
                "Съешь же ещё этих мягких французских булок, да выпей чаю.\r"
                "На связи, Иван.\r"),
        message("Jean Dupont", "Charsets: LATIN-1", "01 Dec 23  10:10:00", "LATIN-1", 0x65690003,
                "Bonjour à tous ! Ça va très bien, merci.\r"
                "Prix : 10 £, ½ kilo, « guillemets », déjà vu.\r"),
    };
}
