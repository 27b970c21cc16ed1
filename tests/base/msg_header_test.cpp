/*
 * Pins down how a message header looks on disk: 190 bytes, text fields padded with NULs, numbers
 * with the low byte first, and the names of the files that hold headers and texts. Offsets are
 * checked on the encoded bytes themselves, since a round trip alone would not notice two swapped
 * fields.
 */
#include "base_fixture.h"

namespace {

uint16_t at16(const std::string& b, size_t off)
{
    // The casts keep bytes from 0x80 up from turning negative. Bytes 02 01 give 0x0102.
    return static_cast<uint16_t>(static_cast<unsigned char>(b[off]) | (static_cast<unsigned char>(b[off + 1]) << 8));
}

TEST(MsgHeaderRecord, FieldsSitAtTheirOffsetsLittleEndian)
{
    MsgHeader h = make_header("John Smith", "Hello there", 0x12345678, 0xABCD);
    std::strcpy(h.to.data(), "Jane Doe");
    std::strcpy(h.date.data(), "05 Mar 24  12:34:56");
    h.reply_to = 0x0102;
    h.reply_next = 0x0304;
    h.orig_point = 0x0506;
    h.times_read = 0x0708;
    h.dest_node = 0x090A;
    h.orig_node = 0x0B0C;
    h.cost = -2;
    h.orig_net = 0x0D0E;
    h.dest_net = 0x0F10;
    h.written_year = 35;
    h.written_month = 3;
    h.written_day = 5;
    h.attr2 = 0x8201;
    h.dest_zone = 0x1112;
    h.orig_zone = 0x1314;
    h.attr = 0x0181;
    h.dest_point = 0x1516;

    const std::string b = encode(h);
    ASSERT_EQ(b.size(), 190u);
    EXPECT_EQ(b.substr(0, 11), std::string("John Smith\0", 11));
    EXPECT_EQ(b.substr(36, 9), std::string("Jane Doe\0", 9));
    EXPECT_EQ(b.substr(72, 12), std::string("Hello there\0", 12));
    // Nearly every field has a value of its own, so a mix-up shows. The 32-bit text offset
    // 0x12345678 is seen as two words, the low one at 140, and a cost of -2 as 0xFFFE.
    const std::pair<size_t, uint16_t> words[] = {
        {132, 0x0102}, {134, 0x0304}, {136, 0x0506}, {138, 0xABCD}, {140, 0x5678}, {142, 0x1234},
        {164, 0x0708}, {166, 0x090A}, {168, 0x0B0C}, {170, 0xFFFE}, {172, 0x0D0E}, {174, 0x0F10},
        {180, 0x8201}, {182, 0x1112}, {184, 0x1314}, {186, 0x0181}, {188, 0x1516},
    };
    for (auto [off, value] : words)
        EXPECT_EQ(at16(b, off), value) << "offset " << off;
    EXPECT_EQ(b.substr(144, 20), std::string("05 Mar 24  12:34:56\0", 20));
    EXPECT_EQ(b[176], 35);
    EXPECT_EQ(b[177], 3);
    EXPECT_EQ(b[178], 5);
    // A zero byte between the day and the word at 180.
    EXPECT_EQ(b[179], 0);

    const MsgHeader back = decode(b, 0);
    EXPECT_EQ(encode(back), b);
    EXPECT_EQ(back.cost, -2);
    EXPECT_EQ(back.text_offset, 0x12345678u);
}

TEST(MsgHeaderRecord, TextFieldsStayInsideTheirWidth)
{
    // A record from faulty software: every text field filled to its last byte.
    std::string b(190, 'X');
    const MsgHeader h = decode(b, 0);
    // The fields are 36, 36, 60 and 20 bytes wide, and decoding gives up the last byte of each for
    // the NUL.
    EXPECT_EQ(std::strlen(h.from.data()), 35u);
    EXPECT_EQ(std::strlen(h.to.data()), 35u);
    EXPECT_EQ(std::strlen(h.subject.data()), 59u);
    EXPECT_EQ(std::strlen(h.date.data()), 19u);

    // Bytes behind the text in memory are not written: the field is NUL-padded.
    MsgHeader m;
    std::strcpy(m.from.data(), "Alexander Longname");
    // Four bytes with the NUL, so "ander Longname" stays in memory behind "Bob".
    std::memcpy(m.from.data(), "Bob", 4);
    const std::string out = encode(m);
    EXPECT_EQ(out.substr(0, 36), std::string("Bob") + std::string(33, '\0'));
}

TEST(MsgHeaderRecord, BaseFileNamesCarryTheAreaInThreeHexDigits)
{
    msg_path = "/board/";
    const std::pair<uint16_t, const char*> cases[] = {{1, "001"}, {26, "01a"}, {255, "0ff"}, {300, "12c"}};
    for (auto [area, digits] : cases) {
        EXPECT_EQ(kdata_file_name(area), std::string("/board/KDATA.") + digits);
        EXPECT_EQ(ktext_file_name(area), std::string("/board/KTEXT.") + digits);
    }
    // These tests have no fixture to restore the global path.
    msg_path.clear();
}

}  // namespace
