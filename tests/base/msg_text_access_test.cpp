/*
 * Stores, reads, rewrites and replaces message texts in KTEXT.001, where texts lie one behind the
 * other, each followed by a NUL, and are found through text_offset and text_length of their
 * header. An append returns the bytes plus two as length; a read normalises the text and, if it
 * then needs less than the header claims, writes it back in place with the bytes plus one. The
 * tests watch above all that such a write never reaches the next text. A text is read only after
 * its header has been made current; the background calls take area, message and header as
 * arguments.
 */
#include "base/msg_access.h"
#include "base/text_buffer_alloc.h"
#include "base/tmsg_access.h"
#include "base_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

class MsgTextAccess : public BaseFixture {
protected:
    void TearDown() override
    {
        // The limit is a global: left low, it would cut or refuse texts in later tests. It is
        // reset here, so also after a failed ASSERT.
        text_alloc_limit = std::numeric_limits<size_t>::max();
        BaseFixture::TearDown();
    }

    // Makes message m current as the reader would.
    void select(uint16_t m)
    {
        current_msg = m;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(msg_read_header(), 0);
    }
};

TEST_F(MsgTextAccess, AppendStoresTheBytesAndANulWithLengthPlusTwo)
{
    FileInfo status;
    // Three bytes plus two give 5, although the file grows by four: the text and its NUL.
    EXPECT_EQ(msg_append_text("", "", "Hi\r", "", status), 5);
    EXPECT_EQ(status.size, 0);
    EXPECT_EQ(ktext(), std::string("Hi\r\0", 4));

    EXPECT_EQ(msg_append_text("\x01MSGID: 1\r", "A", "body\r", "--- x\r", status), 10 + 1 + 5 + 6 + 2);
    // status holds the size of the file before the append, which is the offset of the new text.
    EXPECT_EQ(status.size, 4);
    EXPECT_EQ(ktext().substr(4), std::string("\x01MSGID: 1\rAbody\r--- x\r\0", 23));

    CaptureStderr();
    // Without a body nothing is stored, even if the other parts have text, and no box appears.
    EXPECT_EQ(msg_append_text("a", "b", "", "c", status), 0);
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(ktext().size(), 27u);
}

TEST_F(MsgTextAccess, AppendCutsATextThatWouldPassTheLengthLimit)
{
    FileInfo status;
    const std::string body(70000, 'x');
    // 65500 stands for 65498 bytes of text plus two; with the NUL the file has 65499.
    EXPECT_EQ(msg_append_text("", "", body, "", status), 65500);
    EXPECT_EQ(ktext().size(), 65499u);
    EXPECT_EQ(ktext().back(), '\0');
}

TEST_F(MsgTextAccess, AppendWithTheEndLockedWritesNothing)
{
    dir.write("KTEXT.001", std::string("old\r\0", 5));
    File other;
    ASSERT_EQ(other.open(dir.file("KTEXT.001"), FileAccess::read_write, FileShare::deny_none), 0);
    // The lock begins at byte 5, just behind the old text, where the new one would go.
    ASSERT_EQ(other.lock(5, 65535), 0);
    FileInfo status;
    CaptureStderr();
    EXPECT_EQ(msg_append_text("", "", "new\r", "", status), 0);
    EXPECT_EQ(GetCapturedStderr(), " ERROR!  Access temporarily denied \n");
    EXPECT_EQ(ktext(), std::string("old\r\0", 5));
}

TEST_F(MsgTextAccess, AppendOpenFailures)
{
    File holder;
    // The file has to exist before the holder can open it for reading.
    dir.write("KTEXT.001", "");
    ASSERT_EQ(holder.open(dir.file("KTEXT.001"), FileAccess::read, FileShare::deny_read_write), 0);
    FileInfo status;
    CaptureStderr();
    EXPECT_EQ(msg_append_text("", "", "x\r", "", status), 0);
    auto lines = lines_of(GetCapturedStderr());
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " Hang on : Awaiting access... "), 10);
    EXPECT_EQ(lines[10], " ERROR!  Access temporarily denied ");
    holder.close();

    // A missing directory is no sharing conflict, so the error comes at once without any waiting
    // boxes.
    msg_path = dir.file("missing/");
    CaptureStderr();
    EXPECT_EQ(msg_append_text("", "", "x\r", "", status), 0);
    EXPECT_EQ(GetCapturedStderr(), " ERROR!  Can't open text database \n");
}

TEST_F(MsgTextAccess, ReadNormalisesAndWritesBackInPlace)
{
    // On disk this is 4 + 1 + 5 + 1 = 11 bytes, with the second text at offset 5.
    store({"A\nB\r", "Next\r"});
    select(1);
    CaptureStderr();
    auto text = msg_read_text();
    EXPECT_EQ(GetCapturedStderr(), "");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "AB\r");
    // The LF is dropped, which leaves three bytes, and the length is now bytes plus one.
    EXPECT_EQ(current_header.text_length, 4);
    EXPECT_TRUE(current_header.attr2 & attr2_treated);
    // In place, followed by its NUL; the next text is untouched.
    EXPECT_EQ(ktext(), std::string("AB\r\0\0Next\r\0", 11));
    const MsgHeader stored = decode(kdata(), 0);
    EXPECT_EQ(stored.text_length, 4);
    EXPECT_EQ(stored.attr2, attr2_treated);

    // Read again: the same text, nothing more written.
    const std::string before = ktext() + kdata();
    text = msg_read_text();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "AB\r");
    // Texts and headers are compared together, so a repeated write to either file would show.
    EXPECT_EQ(ktext() + kdata(), before);
}

TEST_F(MsgTextAccess, EveryTextInTheBytesPlusTwoFormIsWrittenBackOnce)
{
    // Stored with length 3 + 2 = 5. Normalising changes no byte, but 3 + 1 is below 5, so the text
    // is still written back and the length becomes 4.
    store({"Hi\r", "Next\r"});
    select(1);
    auto text = msg_read_text();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "Hi\r");
    EXPECT_EQ(current_header.text_length, 4);
    EXPECT_EQ(ktext(), std::string("Hi\r\0Next\r\0", 10));
}

TEST_F(MsgTextAccess, ADamagedLengthNeverLetsTheWriteBackReachTheNextText)
{
    // Texts without their final CR whose text_length claims more than they hold: the CR
    // the normalisation adds has no room before the next text, for either family.
    const std::string stored("abc\0Next\0", 10);
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "tmsg_read_text" : "msg_read_text");
        dir.write("KTEXT.001", stored);
        // Text 1 claims 9 but has only the bytes 0 to 3 with its NUL. As "abc", CR and NUL it
        // would need five and overwrite the "N" at offset 4, though the claimed length alone would
        // allow it.
        dir.write("KDATA.001", encode(make_header("A", "s", 0, 9)) + encode(make_header("B", "t", 4, 6)));
        // The files are written directly here, so the count must be set by hand.
        msg_count = 2;
        for (uint16_t m : {1, 2}) {
            std::string text;
            if (background) {
                MsgHeader h;
                // The background read fills the header passed in and leaves current_msg out of it.
                ASSERT_EQ(tmsg_read_header(1, m, h), 0);
                ASSERT_EQ(tmsg_read_text(1, m, h, text, false), 0);
            } else {
                select(m);
                auto read = msg_read_text();
                ASSERT_TRUE(read);
                text = *read;
            }
            EXPECT_EQ(text, m == 1 ? "abc\r" : "Next\r") << "shown normalised";
        }
        // Checked after both messages, so neither read may have changed a byte of the file.
        EXPECT_EQ(ktext(), stored) << "left as stored";
    }
}

TEST_F(MsgTextAccess, TextsThatAreLeftAlone)
{
    struct Case {
        const char* name;
        uint32_t area_attributes;
        uint16_t attr2;
        const char* expected;
    };
    // The LF and the byte 0x8d would not survive normalising, so they show whether it was left
    // out.
    const Case cases[] = {
        {"ANSI area", area_ansi, 0, "A\nB\x8d\r"},
        {"already treated", 0, attr2_treated, "A\nB\x8d\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto headers = store({"A\nB\x8d\r"});
        headers[0].attr2 = c.attr2;
        // The attribute must be in the file before select, which fetches the header from there.
        dir.write("KDATA.001", encode(headers[0]));
        area.attributes = c.area_attributes;
        select(1);
        const std::string before = ktext() + kdata();
        auto text = msg_read_text();
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, c.expected);
        EXPECT_EQ(ktext() + kdata(), before);
    }
}

TEST_F(MsgTextAccess, TheImportFormLosesItsLastCrAndGetsItBack)
{
    // The import stores text_length = bytes: the final CR is dropped by the read and put
    // back by the normalisation; length + 1 is not below text_length, so nothing is written.
    dir.write("KTEXT.001", std::string("abc\r\0", 5));
    // A length of 4 makes the read keep three bytes, "abc"; with the CR put back there are four,
    // and 4 + 1 is not below 4.
    dir.write("KDATA.001", encode(make_header("A", "s", 0, 4)));
    msg_count = 1;
    select(1);
    auto text = msg_read_text();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "abc\r");
    EXPECT_EQ(current_header.text_length, 4);
    EXPECT_EQ(ktext(), std::string("abc\r\0", 5));
}

TEST_F(MsgTextAccess, ShortAndBrokenTextsGiveClearResults)
{
    struct Case {
        const char* name;
        std::string ktext;
        uint32_t offset;
        uint16_t length;
        // nullopt means that no text comes back, which is not the same as an empty text: that one
        // is shown as a lone CR.
        std::optional<std::string> expected;
    };
    // A length of 6 keeps five of the twenty z's and adds the CR. In the first case only 5 of the
    // claimed bytes exist; in the second there are none at that offset, and only the added CR is
    // left.
    const Case cases[] = {
        // KTEXT ends before the text does: what is there, never written back.
        {"text file shorter than the header says", "Trunc", 0, 100, "Trunc\r"},
        {"offset past the end of the text file", "abc", 50, 10, "\r"},
        // No NUL anywhere: the text still ends inside its length.
        {"text without NUL", std::string(20, 'z'), 0, 6, "zzzzz\r"},
        {"no text at all", "abc", 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("KTEXT.001", c.ktext);
        dir.write("KDATA.001", encode(make_header("A", "s", c.offset, c.length)));
        msg_count = 1;
        select(1);
        CaptureStderr();
        auto text = msg_read_text();
        EXPECT_EQ(GetCapturedStderr(), "");
        EXPECT_EQ(text, c.expected);
        // None of these texts may be repaired on disk, however wrong their header is.
        EXPECT_EQ(ktext(), c.ktext);
    }
}

std::string vector_file(const std::string& name)
{
    // A file that cannot be opened gives an empty string.
    std::ifstream in(std::string(PM_VECTORS_DIR) + "/lzhuf/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(MsgTextAccess, PackedTextsReadBackExpanded)
{
    for (const char* name : {"exact1024", "kludges5000", "long60000"}) {
        SCOPED_TRACE(name);
        const std::string packed = vector_file(std::string(name) + ".packed");
        const std::string plain = vector_file(std::string(name) + ".txt");
        ASSERT_FALSE(packed.empty());
        dir.write("KTEXT.001", packed + '\0' + "Next\r" + '\0');
        // The packed size plus one, the same value that pack_text puts into the header.
        MsgHeader h = make_header("A", "packed", 0, static_cast<uint16_t>(packed.size() + 1));
        h.attr2 = attr2_packed;
        dir.write("KDATA.001", encode(h));
        msg_count = 1;
        select(1);
        const std::string before = ktext() + kdata();

        CaptureStderr();
        auto text = msg_read_text();
        EXPECT_EQ(GetCapturedStderr(), "");
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, plain);
        // It describes the stored bytes, not the expanded text, and later reads need it to fetch
        // the whole packed form.
        EXPECT_EQ(current_header.text_length, packed.size() + 1) << "the packed length stays";

        // The background read gets its own copy of the header, so the foreground read cannot have
        // prepared anything for it.
        MsgHeader bg = h;
        std::string bg_text;
        EXPECT_EQ(tmsg_read_text(1, 1, bg, bg_text, false), 0);
        EXPECT_EQ(bg_text, plain);
        EXPECT_EQ(ktext() + kdata(), before) << "a packed text is never written back";
    }
}

TEST_F(MsgTextAccess, PackedTextsThatCannotBeUnpackedReadAsNone)
{
    // A size line below 1024: the unpacker's own message; no text, text_length 0 in memory.
    const std::string bad = std::string("900\r\r\r\x12\x34\x00\x56", 10);
    dir.write("KTEXT.001", bad + '\0');
    MsgHeader h = make_header("A", "s", 0, static_cast<uint16_t>(bad.size() + 1));
    h.attr2 = attr2_packed;
    dir.write("KDATA.001", encode(h));
    msg_count = 1;
    select(1);
    CaptureStderr();
    EXPECT_FALSE(msg_read_text());
    EXPECT_EQ(GetCapturedStderr(), " ERROR!  Error in textsize \n");
    EXPECT_EQ(current_header.text_length, 0);
    // Only the copy in memory is set to 0; the record keeps its 11, so the failure does not lose
    // the stored text.
    EXPECT_EQ(decode(kdata(), 0).text_length, bad.size() + 1);

    MsgHeader bg = h;
    std::string text;
    CaptureStderr();
    // The background read reports the failure by its return value and shows no box.
    EXPECT_EQ(tmsg_read_text(1, 1, bg, text, false), 13);
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(bg.text_length, 0);

    // A packed text whose end is missing from KTEXT is not handed to the unpacker.
    const std::string packed = vector_file("kludges5000.packed");
    dir.write("KTEXT.001", packed.substr(0, packed.size() / 2));
    // The header still claims the full length, which is how the missing half can be noticed.
    h.text_length = static_cast<uint16_t>(packed.size() + 1);
    dir.write("KDATA.001", encode(h));
    select(1);
    CaptureStderr();
    EXPECT_FALSE(msg_read_text());
    // No box, whereas the unpacker would have complained about a cut stream.
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(current_header.text_length, 0);
}

TEST_F(MsgTextAccess, ReadErrors)
{
    store({"Hi\r"});
    select(1);
    {
        File holder;
        ASSERT_EQ(holder.open(dir.file("KTEXT.001"), FileAccess::read, FileShare::deny_read_write), 0);
        const uint64_t start = clock_now_ms();
        CaptureStderr();
        EXPECT_FALSE(msg_read_text());
        auto lines = lines_of(GetCapturedStderr());
        // Ten waits of 1000 ms and 750 more, as for the header read.
        EXPECT_EQ(clock_now_ms() - start, 10u * 1000 + 750);
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), " Awaiting access "), 10);
        EXPECT_EQ(lines[10], " ERROR!  Can't get access ");
    }
    // With the file gone there is nothing to wait for: one error and no waiting boxes.
    std::remove(dir.file("KTEXT.001").c_str());
    CaptureStderr();
    EXPECT_FALSE(msg_read_text());
    EXPECT_EQ(GetCapturedStderr(), " ERROR!  Can't open textfile \n");
}

TEST_F(MsgTextAccess, TooLittleMemoryCutsTheTextInStepsOf256)
{
    std::string body(29999, 'a');
    body += '\r';
    // The stored length is 30000 + 2 = 30002, the value the cutting starts from.
    store({body, "Next\r"});
    select(1);
    text_alloc_limit = 20000;
    const std::string before = ktext() + kdata();
    CaptureStderr();
    auto text = msg_read_text();
    auto lines = lines_of(GetCapturedStderr());
    // After 39 steps 20018 + 1 is still above the limit of 20000; after 40 it is 19762 + 1 and
    // fits.
    ASSERT_TRUE(text);
    // 30002 less 40 steps of 256 is the largest length whose buffer (length + 1) fits.
    EXPECT_EQ(lines.size(), 40u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " Reducing text size to fit... "), 40);
    // A length of 19762 keeps 19761 bytes, and the CR makes it 19762.
    EXPECT_EQ(text->size(), 30002u - 40 * 256 - 1 + 1);  // cut text plus the CR put back
    // The header keeps the full length, so the text can be read whole once there is memory again.
    EXPECT_EQ(current_header.text_length, 30002);
    EXPECT_EQ(ktext() + kdata(), before) << "a cut text is never written back";

    // Small texts are not cut: no text and no message.
    store({std::string(1000, 'b') + "\r"});
    select(1);
    text_alloc_limit = 500;
    CaptureStderr();
    EXPECT_FALSE(msg_read_text());
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST_F(MsgTextAccess, RewriteStaysInsideTheOldText)
{
    store({"Hello world\r", "Next\r"});
    select(1);
    current_header.text_length = 6;  // "Hello" CR plus one, as a caller sets it
    // Six bytes plus two, counted from the text passed in, as an append does.
    EXPECT_EQ(msg_rewrite_text("Hello\r"), 8);
    // Seven bytes replace "Hello w". The rest, "orld", stays behind the new NUL, and the next text
    // remains at offset 13.
    EXPECT_EQ(ktext(), std::string("Hello\r\0orld\r\0Next\r\0", 19));

    CaptureStderr();
    // An empty text is refused without a box.
    EXPECT_EQ(msg_rewrite_text(""), 0);
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST_F(MsgTextAccess, RewriteFailuresWriteNothing)
{
    store({"Hello world\r"});
    select(1);
    const std::string before = ktext();
    {
        File other;
        ASSERT_EQ(other.open(dir.file("KTEXT.001"), FileAccess::read_write, FileShare::deny_none), 0);
        // Byte 5 lies just behind the five bytes that "Bye", CR and NUL need. The rewrite is
        // refused all the same, so its claim on the file covers more of the old text than the
        // bytes it writes.
        ASSERT_EQ(other.lock(5, 1), 0);
        CaptureStderr();
        EXPECT_EQ(msg_rewrite_text("Bye\r"), 0);
        EXPECT_EQ(GetCapturedStderr(), " ERROR!  Access temporarily denied \n");
        EXPECT_EQ(ktext(), before);
    }
    {
        File holder;
        // Others may still read, but a rewrite needs to write and is kept waiting.
        ASSERT_EQ(holder.open(dir.file("KTEXT.001"), FileAccess::read, FileShare::deny_write), 0);
        CaptureStderr();
        EXPECT_EQ(msg_rewrite_text("Bye\r"), 0);
        auto lines = lines_of(GetCapturedStderr());
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_EQ(lines[0], " Hold : Waiting for access ");
        EXPECT_EQ(lines[10], " ERROR!  Access temporarily denied ");
    }
    std::remove(dir.file("KTEXT.001").c_str());
    CaptureStderr();
    EXPECT_EQ(msg_rewrite_text("Bye\r"), 0);
    EXPECT_EQ(GetCapturedStderr(), " ERROR!  Can't open text database \n");
    // The failed rewrite leaves no text behind under the old name.
    EXPECT_FALSE(dir.read("KTEXT.001").size());
}

TEST_F(MsgTextAccess, ChangeInPlaceOrAtTheEnd)
{
    store({"Hello world\r", "Next\r"});
    select(1);
    // Six bytes and a NUL fit into the old text's room, so the offset stays 0 and the length
    // becomes 6 + 2.
    ASSERT_EQ(msg_change_text("Short\r"), 0);
    EXPECT_EQ(current_header.text_offset, 0u);
    EXPECT_EQ(current_header.text_length, 8);
    EXPECT_EQ(ktext().substr(0, 7), std::string("Short\r\0", 7));
    // The second text has not moved or changed.
    EXPECT_EQ(ktext().substr(13), std::string("Next\r\0", 6));

    // Pretends that the old text was packed, to see the mark go when a plain one replaces it.
    current_header.attr2 |= attr2_packed;
    ASSERT_EQ(msg_change_text("A much longer text than before\r"), 0);
    // 31 bytes do not fit into the old room, so the text goes to the end of the file: 13 + 6 = 19.
    // Its length is 31 + 2 = 33.
    EXPECT_EQ(current_header.text_offset, 19u);
    EXPECT_EQ(current_header.text_length, 33);
    // If the mark stayed, the next read would hand a plain text to the unpacker.
    EXPECT_EQ(current_header.attr2 & attr2_packed, 0);
    EXPECT_EQ(ktext().substr(19), std::string("A much longer text than before\r\0", 32));
    // The record is checked before the read below, since a read may write back a shorter
    // text_length.
    const MsgHeader stored = decode(kdata(), 0);
    EXPECT_EQ(stored.text_offset, 19u);
    EXPECT_EQ(stored.text_length, 33);
    auto text = msg_read_text();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "A much longer text than before\r");
}

}  // namespace
