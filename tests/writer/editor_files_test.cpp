// The internal editor's files: how the text is written (soft breaks joined for MSGTMP),
// leaving with and without saving, Load, Change Name, Read Block and Write Block, and the
// file errors that keep the text.
#include "writer/editor_fixture.h"

#include <string>

namespace {

std::string repeat(char c, int n)
{
    return std::string(static_cast<size_t>(n), c);
}

using EditorFiles = EditorTest;

TEST_F(EditorFiles, MsgtmpJoinsWrappedLinesIntoParagraphs)
{
    const std::string x = repeat('x', 70);
    dir.write("MSGTMP", x + " end.\r" + "next word\r" + x + " well-\r" + "known\r" + "short\r" + "typed\r" + "\r" +
                            "para\r" + " indented\r" + x + " more\r" + " > quoted\r");
    run({[&] { screen.keys({key_f2}); }});
    // A break before a word that would not have fitted was made by word wrap.
    EXPECT_EQ(dir.read("MSGTMP"), x + " end.  next word " + x + " well-known\r" + "short\r" + "typed\r" + "\r" +
                                      "para\r" + " indented " + x + " more\r" + " > quoted\r");
}

TEST_F(EditorFiles, TypedParagraphIsSavedAsOneLine)
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "word" + std::to_string(i) + " ";
    text += "end";
    run({[&] {
             screen.type(text);
             screen.keys({key_f2});
         }});
    EXPECT_EQ(dir.read("MSGTMP"), text + "\r");
}

TEST_F(EditorFiles, LineEndsByFileAndSetting)
{
    dir.write("MSGTMP", "one\r\rtwo\r");
    run({[&] { screen.keys({key_alt_c}); }, [&] { screen.type("OTHER.TXT\r"); }, [&] { screen.keys({key_f2}); }});
    EXPECT_EQ(dir.read("OTHER.TXT"), "one\r\n\r\ntwo\r\n");
    EXPECT_EQ(dir.read("MSGTMP"), "one\r\rtwo\r");
    // The file written is the one the text is taken from, and the name stays.
    EXPECT_FALSE(editor_outcome.aborted);
    EXPECT_EQ(editor_outcome.file, "OTHER.TXT");
    EXPECT_EQ(editor_file_name, "OTHER.TXT");

    editor_file_name = "MSGTMP";
    no_wrap_at_save = true;
    run({[&] { screen.keys({key_f2}); }});
    EXPECT_EQ(dir.read("MSGTMP"), "one\r\n\rtwo\r\n");
}

TEST_F(EditorFiles, LeavingWithAndWithoutSaving)
{
    // An empty text is not written: another file keeps what it held, while MSGTMP, the
    // message's text, goes (the quote erased is no message).
    dir.write("OTHER.TXT", "kept\r\n");
    editor_file_name = "OTHER.TXT";
    run({[&] { screen.keys({key_f3, 'y', key_f2}); }});
    EXPECT_EQ(dir.read("OTHER.TXT"), "kept\r\n");
    editor_file_name = "MSGTMP";
    dir.write("MSGTMP", "quote\r");
    run({[&] { screen.keys({key_f3, 'y', key_f2}); }});
    EXPECT_FALSE(editor_outcome.aborted);
    EXPECT_FALSE(file_info(dir.file("MSGTMP")).exists);
    dir.write("MSGTMP", "quote\r");
    // ESC answered N goes on editing; F2 then saves.
    run({[&] { screen.keys({key_end, '!', key_esc, 'n'}); }, [&] { screen.keys({key_f2}); }});
    EXPECT_EQ(dir.read("MSGTMP"), "quote!\r");
    EXPECT_FALSE(editor_outcome.aborted);
    // Alt-X answered N leaves without saving: MSGTMP goes.
    run({[&] { screen.keys({key_end, '?', key_alt_x, 'n'}); }});
    EXPECT_TRUE(editor_outcome.aborted);
    EXPECT_FALSE(file_info(dir.file("MSGTMP")).exists);
}

TEST_F(EditorFiles, TextIsKeptWhenNoKeyCanComeAnyMore)
{
    screen.type("kept");
    internal_editor();
    EXPECT_EQ(dir.read("MSGTMP"), "kept\r");
    EXPECT_FALSE(editor_outcome.aborted);
}

TEST_F(EditorFiles, FailedWriteKeepsTheTextAndStaysInTheEditor)
{
    dir.write("MSGTMP", "keep me\r");
    run({[&] { screen.keys({key_alt_c}); },
         [&] { screen.type("nodir/x.txt\r"); },
         [&] { screen.keys({key_f2}); },
         [&] {
             EXPECT_TRUE(screen_shows(" Couldn't create/open file "));
             screen.keys({key_enter});
         },
         [&] {
             EXPECT_FALSE(editor().exit);
             EXPECT_EQ(line(0), "keep me");
             EXPECT_EQ(dir.read("MSGTMP"), "keep me\r");
         }});
}

TEST_F(EditorFiles, LoadOpensTheFileBeforeTheTextGoes)
{
    dir.write("MSGTMP", "mine\r");
    const std::string long_line = repeat('a', 77) + repeat('b', 10);
    dir.write("IN.TXT", repeat('c', 77) + "\r\n" + long_line + "\nlast\r\x1A" + "gone\r");
    run({[&] { screen.keys({key_alt_l}); },
         [&] { screen.type("missing.txt\r"); },
         [&] {
             EXPECT_TRUE(screen_shows(" Couldn't open file. "));
             screen.keys({key_enter});
         },
         [&] {
             EXPECT_EQ(line(0), "mine");
             EXPECT_EQ(editor_file_name, "MSGTMP");
             screen.keys({key_alt_l});
         },
         [&] {
             screen.keys({key_ctrl_y});
             screen.type("IN.TXT\r");
         },
         [&] {
             // A line of exactly W - 1 characters stays one line; a longer one goes on
             // on the next line; ^Z ends the file.
             EXPECT_EQ(line(0), repeat('c', 77));
             EXPECT_EQ(line(1), repeat('a', 77));
             EXPECT_EQ(line(2), repeat('b', 10));
             EXPECT_EQ(line(3), "last");
             EXPECT_EQ(line(4), "");
             EXPECT_EQ(editor_file_name, "IN.TXT");
         }});
}

TEST_F(EditorFiles, ReadBlockAndWriteBlock)
{
    dir.write("MSGTMP", "one\rtwo\r");
    dir.write("PART.TXT", "inserted\r\n");
    dir.write("OUT.TXT", "old\r\n");
    run({[&] { screen.keys({key_down, key_alt_r}); },
         [&] { screen.type("PART.TXT\r"); },
         [&] {
             EXPECT_EQ(line(0), "one");
             EXPECT_EQ(line(1), "inserted");
             EXPECT_EQ(line(2), "two");
             EXPECT_EQ(editor_file_name, "MSGTMP");
             screen.keys({key_alt_w});
         },
         [&] { screen.type("OUT.TXT\r"); },
         [&] { screen.keys({'y'}); },
         [&] {
             EXPECT_TRUE(screen_shows(" No block marked "));
             screen.keys({key_enter, key_f5, key_f6, key_alt_w});
         },
         [&] { screen.type("OUT.TXT\r"); },
         [&] { screen.keys({'n'}); },
         [&] { screen.keys({'y'}); },
         [&] {
             EXPECT_EQ(dir.read("OUT.TXT"), "old\r\ninserted\r\n");
             screen.keys({key_alt_w});
         },
         [&] { screen.type("OUT.TXT\r"); },
         [&] { screen.keys({'n'}); },
         [&] { screen.keys({'n'}); },
         [&] { EXPECT_EQ(dir.read("OUT.TXT"), "old\r\ninserted\r\n"); }});
}

TEST_F(EditorFiles, FileMenuRunsItsFunctions)
{
    dir.write("MSGTMP", "text\r");
    run({[&] { screen.keys({key_alt_f}); },
         [&] {
             EXPECT_TRUE(screen_shows(" Change Name  (aC)"));
             screen.keys({'c'});
         },
         [&] {
             screen.keys({key_ctrl_y});
             screen.type("NEW.TXT\r");
         },
         [&] {
             EXPECT_EQ(editor_file_name, "NEW.TXT");
             EXPECT_TRUE(screen_shows("NEW.TXT"));
             screen.keys({key_alt_f, 's'});
         },
         [&] { EXPECT_EQ(dir.read("NEW.TXT"), "text\r\n"); }});
}

} // namespace
