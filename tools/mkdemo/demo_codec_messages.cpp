/*
 * Builds two echomail messages that exercise the stored forms of a text, one packed and one
 * enciphered. Both share the header helper and the closing tear and origin lines, and each codec
 * changes the text before it is moved into its message.
 */
#include "tools/mkdemo/demo_board.h"

#include "base/encrypt_text.h"
#include "base/tpack_text.h"

#include <cstring>

namespace {

void set_field(char* field, size_t width, const std::string& value)
{
    std::memset(field, 0, width);
    std::memcpy(field, value.data(), std::min(value.size(), width - 1));
}

// Fills a header as if the sysop had written the message here and it had already been sent and
// scanned.
MsgHeader header(const char* subject, const char* date)
{
    MsgHeader h;
    set_field(h.from.data(), h.from.size(), "Sysop Demo");
    set_field(h.to.data(), h.to.size(), "All");
    set_field(h.subject.data(), h.subject.size(), subject);
    set_field(h.date.data(), h.date.size(), date);
    h.orig_zone = 2;
    h.orig_net = 250;
    h.orig_node = 101;
    h.attr = attr_local | attr_sent;
    h.attr2 = attr2_echo | attr2_scanned;
    return h;
}

// The leading CR puts an empty line before the tear line.
const char* const trailer = "\r--- KPen-OS/2 1.20\r * Origin: The Penmark Demo Board, somewhere on the net (2:250/101)\r";

}  // namespace

std::vector<DemoMessage> demo_codec_messages(const DemoArea& area)
{
    std::vector<DemoMessage> out;

    // Long enough to be worth packing: the base keeps it LZHUF-compressed.
    DemoMessage packed;
    packed.header = header("Packed: this text is stored compressed", "30 Nov 93  21:15:00");
    std::string text = "\x01MSGID: 2:250/101 2c5f0001\r\x01PID: KPen-OS/2 1.20\rHello All!\r\r"
                       "This message is stored packed in the " + area.tag + " area. The reader unpacks it\r"
                       "before it shows it, so it looks like any other message.\r\r";
    // Forty nearly equal lines give the packer plenty of repetition.
    for (int i = 1; i <= 40; ++i)
        text += "Line " + std::to_string(i) + " of the packed demo text, repeated so that it packs well.\r";
    text += "\rRegards,\rSysop\r";
    text += trailer;
    // The flag tells a reader that the text is packed, so it is set only when tpack_text reports
    // success.
    if (tpack_text(packed.header, text))
        packed.header.attr2 |= attr2_packed;
    packed.text = std::move(text);
    out.push_back(std::move(packed));

    // The reader asks for the key ("demo") before it shows the text.
    DemoMessage secret;
    secret.header = header("Encrypted: key is demo", "30 Nov 93  21:20:00");
    std::string body = "Hello All!\r\rIf you can read this, you typed the right key.\r"
                       "The text was enciphered with the ENCRYPTX method of the board.\r\rRegards,\rSysop\r";
    // Only the body is enciphered. The MSGID, the two marker lines around the body and the tear
    // and origin lines stay readable.
    encrypt_text(demo_crypt_key, body);
    secret.text = "\x01MSGID: 2:250/101 2c5f0002\r\x01" "ENCRYPTX\r" + body + "\x01" "ENDCRYPTX\r" + trailer;
    out.push_back(std::move(secret));
    return out;
}
