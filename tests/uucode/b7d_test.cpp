/*
 * Runs the decoder b7d, mostly on text that b7e has just made, and compares exit status, messages
 * and written files. encoded() makes the text, and each_data_line() with plain() and stripped() on
 * top of it reshapes that text into what other encoders or mail transport deliver; short
 * hand-written texts cover the failures. The tests mix dir.read("f") with fs::remove("f"), so they
 * rely on the current directory being the temporary one, and a test that changes it has to change
 * it back.
 */
#include "uucode_run.h"

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using B7d = InTempDir;

// b7e's text for bytes, with "name" on its begin line.
std::string encoded(const std::string& name, const std::string& bytes)
{
    fs::create_directories("enc");
    std::ofstream("enc/in", std::ios::binary) << bytes;
    RunResult r = run_b7e({"enc/in", "-"});
    EXPECT_EQ(r.status, 0);
    fs::remove("enc/in");
    // 17 is the length of the searched line with its line feed. If the line is absent, find gives
    // npos and replace throws.
    std::size_t at = r.out.find("begin 644 enc/in\n");
    return r.out.replace(at, 17, "begin 644 " + name + "\n");
}

// Applies change to every data line (between the begin line and "end").
template <class Change>
std::string each_data_line(const std::string& text, Change change, bool keep_table = true)
{
    std::string result;
    bool in_data = false;
    int index = 0;
    for (std::string line : split_lines(text)) {
        // The order of the tests keeps the frame lines out of change: "end" closes the data before
        // change is reached, and "begin" opens it only after. The index counts data lines from 0
        // and runs on over several files in one text.
        if (line == "end")
            in_data = false;
        if (in_data)
            change(line, index++);
        if (line.starts_with("begin"))
            in_data = true;
        // Table rows are known by their 32 characters. No data line is dropped by mistake: it has
        // 1 + 4n characters, or 2 + 4n with its sequence letter, and neither is a multiple of 4.
        if (!keep_table && (line == "table" || line.size() == 32))
            continue;
        result += line + "\n";
    }
    return result;
}

// The text the way plain uuencode writes it: no table, no sequence letters, backquotes.
std::string plain(const std::string& text)
{
    return each_data_line(
        text,
        [](std::string& line, int) {
            line.pop_back();
            for (char& c : line)
                if (c == ' ')
                    c = '`';
        },
        false);
}

std::string stripped(const std::string& text)
{
    // The letter has to go first, because it stands behind the blanks. The closing line " z"
    // becomes an empty line, so the decoder must supply the blanks itself and read that line as a
    // count of 0.
    return each_data_line(text, [](std::string& line, int) {
        line.pop_back();
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
    });
}

TEST_F(B7d, DecodesWhatB7eWrites)
{
    // 45 bytes fill a line exactly. 1, 44 and 46 end in a padded group of three, where only the
    // count tells how many bytes are real, and 0 leaves just the closing empty data line.
    for (std::size_t size : {0, 1, 44, 45, 46, 1000}) {
        std::string bytes = sample_bytes(size);
        dir.write("x.b7e", encoded("out.bin", bytes));
        RunResult r = run_b7d({"x.b7e"});
        EXPECT_EQ(r.status, 0) << size;
        EXPECT_EQ(r.out, "") << size;
        EXPECT_EQ(dir.read("out.bin"), bytes) << size;
    }
}

TEST_F(B7d, DecodesTextOfOtherEncodersAndTextDamagedInTransit)
{
    std::string bytes = sample_bytes(500);
    std::string text = encoded("out.bin", bytes);
    std::string crlf;
    for (const std::string& line : split_lines(text))
        crlf += line + "\r\n";
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text must give the same bytes without a message. In the "all letters z" case the
    // letters are present but do not run down, so they must not be taken for sequence errors.
    const Case cases[] = {
        {"plain uuencode with backquotes", plain(text)},
        {"trailing blanks stripped", stripped(text)},
        {"all letters z", each_data_line(text, [](std::string& l, int) { l.back() = 'z'; })},
        {"CR LF line ends", crlf},
        {"mail text around it", "From: someone\n\nHere it comes:\n\n" + text + "\n-- \nbye\n"},
    };
    for (const Case& c : cases) {
        // Without this the file of the previous case could satisfy the comparison.
        fs::remove("out.bin");
        dir.write("x.uue", c.text);
        RunResult r = run_b7d({"x.uue"});
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(dir.read("out.bin"), bytes) << c.what;
    }
}

TEST_F(B7d, DebugTellsHowSequenceCheckingWasDecided)
{
    std::string text = encoded("f", sample_bytes(200));
    struct Case {
        std::string text;
        std::string messages;
    };
    // The check is decided in two stages. A first line ending in 'z' looks numbered, so stage 1
    // turns it on; stage 2 confirms it for z, y and withdraws it for z, z. Plain text has no
    // letter, so there is no second stage.
    const Case cases[] = {
        {text, "Sequence check on (1).\nSequence check on (2).\n"},
        {plain(text), "No sequence check (1).\n"},
        {each_data_line(text, [](std::string& l, int) { l.back() = 'z'; }), "Sequence check on (1).\nSequence check turned off (2).\n"},
    };
    for (const Case& c : cases) {
        dir.write("x", c.text);
        RunResult r = run_b7d({"-d", "x"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "Begin uudecoding: f\n" + c.messages + "End uudecoding: f\nEnd of file.\n");
    }
}

TEST_F(B7d, WrongSequenceLetterStopsUnlessCheckingIsOff)
{
    // Lines: table 1-3, begin 4, data 5 to 9; the third data line should end in 'x'.
    std::string bytes = sample_bytes(200);
    // Only the letter is changed and the data stays whole, so the same text decodes fully once
    // checking is off.
    dir.write("x.b7e", each_data_line(encoded("f", bytes), [](std::string& l, int i) {
        if (i == 2)
            l.back() = 'q';
    }));
    RunResult r = run_b7d({"x.b7e"});
    EXPECT_EQ(r.status, 18);
    EXPECT_EQ(r.out, "b7d: Wrong sequence line 7 in x.b7e\n");
    // 90 is two lines of 45 bytes: the letter is checked before the bytes of its line are written.
    EXPECT_EQ(dir.read("f"), bytes.substr(0, 90));  // left as far as it was written

    r = run_b7d({"-d", "x.b7e"});
    EXPECT_EQ(r.out, "Begin uudecoding: f\nSequence check on (1).\nSequence check on (2).\n"
                     "b7d: Wrong sequence line 7 in x.b7e\nSequence char is <q> instead of <x>.\n");

    for (const char* option : {"-n", "-N"}) {
        fs::remove("f");
        r = run_b7d({option, "x.b7e"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(dir.read("f"), bytes);
    }
}

TEST_F(B7d, DecodesEveryFileOfOneInput)
{
    // The first file has a table and letters, the second neither, so the decision about sequence
    // checking must be taken anew at each begin line.
    dir.write("all", "first:\n" + encoded("a", "alpha") + "second:\n" + plain(encoded("b", sample_bytes(90))));
    RunResult r = run_b7d({"all"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dir.read("a"), "alpha");
    EXPECT_EQ(dir.read("b"), sample_bytes(90));
}

TEST_F(B7d, ReadsFromStandardInput)
{
    RunResult r = run_b7d({"-"}, encoded("piped", "data"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dir.read("piped"), "data");

    // The 't' in the count position lies outside the alphabet of blank to '_', so the line is
    // refused before any of it is decoded.
    r = run_b7d({"-"}, "begin 644 bad\nthis is no data\n");
    EXPECT_EQ(r.status, 11);
    EXPECT_EQ(r.out, "b7d: Bad prefix line 2 in file: <stdin>\n");
}

TEST_F(B7d, FollowsIncludeChainsFromTheSourceDirectory)
{
    fs::create_directories("parts");
    fs::create_directories("out");
    std::string bytes = sample_bytes(1000);
    {
        // b7e writes its parts into the current directory, and the begin line must hold the bare
        // name.
        fs::current_path("parts");
        std::ofstream("big.dat", std::ios::binary) << bytes;
        ASSERT_EQ(run_b7e({"-10", "big.dat"}).status, 0);
        fs::remove("big.dat");
        fs::current_path("..");
    }
    // 1000 bytes give 24 data lines with the empty one. A limit of 10 puts 5 in each part, so .baa
    // to .bad are full and .bae takes the last 4.
    ASSERT_TRUE(fs::exists("parts/big.bae"));
    ASSERT_FALSE(fs::exists("parts/big.baf"));
    // The slash after a directory is optional and option letters work in either case. The first
    // input is looked up in the source directory too.
    RunResult r = run_b7d({"-s", "parts", "-T", "out/", "big.baa"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir.read("out/big.dat"), bytes);

    r = run_b7d({"-d", "-s", "parts/", "-t", "out", "big.baa"});
    EXPECT_EQ(r.status, 0);
    // 53 characters are the two directory lines, 20 and 18 long, and the first 15 of the next. The
    // missing slash of "out" has been added.
    EXPECT_EQ(r.out.substr(0, 53), "Source dir = parts/\nTarget dir = out/\nBegin uudecodin");
    EXPECT_NE(r.out.find("Reading next section from: parts/big.bab\nReading part b\n"), std::string::npos);

    // A missing part: decoding goes on in the file at hand, which has no begin line left.
    fs::rename("parts/big.bac", "parts/gone");
    r = run_b7d({"-s", "parts/", "-t", "out/", "big.baa"});
    EXPECT_EQ(r.status, 12);
    EXPECT_EQ(r.out, "b7d: No begin line after include: parts/big.bac\n");
    r = run_b7d({"-d", "-s", "parts/", "big.bab"});
    EXPECT_NE(r.out.find("Cant find: parts/big.bac\nContinuing to read same file.\n"), std::string::npos);

    // Parts pasted one after the other into one text decode with their include lines.
    std::string joined = dir.read("parts/big.baa") + dir.read("parts/big.bab") + dir.read("parts/gone");
    fs::rename("parts/gone", "parts/big.bac");
    for (const char* name : {"big.bad", "big.bae"})
        joined += dir.read(std::string("parts/") + name);
    dir.write("joined", joined);
    fs::remove("out/big.dat");
    // No -s is given, so the included names are not found in the current directory. Reading goes
    // on in the same text, where the next table and begin line follow at once.
    r = run_b7d({"-t", "out/", "joined"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dir.read("out/big.dat"), bytes);
}

// In "!00``" the '!' is a count of 1 and the two '0' are 16 each, 010000 010000, whose first eight
// bits are 'A'. One round of 26 parts therefore leaves 26 times 'A' in "a", the name on the begin
// line of p0. In the later parts that same word serves as the part letter.
TEST_F(B7d, AnIncludeRingStopsWhenAFileComesRoundAgain)
{
    // 26 parts whose letters run a to z and back to a, each including the next, the last
    // the first again: letters and (absent) sequence characters stay consistent for ever.
    for (int i = 0; i < 26; ++i)
        dir.write("p" + std::to_string(i), std::string("begin 644 ") + static_cast<char>('a' + i) +
                                               "\n!00``\ninclude p" + std::to_string((i + 1) % 26) + "\n");
    // A link is the same file under another name.
    fs::create_hard_link("p0", "again");
    // Starting from "again" the ring closes at p0, a name not read so far. It is still caught, so
    // files must be compared by identity and not by name.
    struct Case {
        const char* input;
        const char* message;
        std::size_t bytes;
    } cases[] = {
        {"p0", "b7d: Include file read before: p0\n", 26},
        {"again", "b7d: Include file read before: p0\n", 26},
    };
    for (const Case& c : cases) {
        // In a child of its own, so that a ring never followed to its end cannot hang the run.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The alarm signal ends a child that hangs. WIFEXITED is then false in the parent.
            alarm(60);
            const RunResult r = run_b7d({c.input});
            // _exit skips the exit handlers and stdio buffers copied from the parent, which would
            // otherwise run or be written twice.
            _exit(r.status != 9 ? 1 : r.out != c.message ? 2 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << c.input << ": never ended";
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.input << ": 1 wrong status, 2 wrong message";
        EXPECT_EQ(dir.read("a"), std::string(c.bytes, 'A')) << c.input << ": stopped at the first round";
    }
}

TEST_F(B7d, NeverOverwritesTheTextItReadsAndReportsWriteErrors)
{
    // The begin line names the input itself, and opening that for writing would empty it before it
    // was read.
    std::string text = encoded("x.uue", sample_bytes(100));
    dir.write("x.uue", text);
    RunResult r = run_b7d({"x.uue"});
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.out, "b7d: Cannot open output file: x.uue\n");
    EXPECT_EQ(dir.read("x.uue"), text);

    // A full disk.
    dir.write("x", encoded("full", sample_bytes(100000)));
    // The target directory and the name "full" make /dev/full, which opens normally but refuses
    // writes for lack of space. Status 18 is shared with the wrong sequence letter, so the message
    // has to be compared as well.
    r = run_b7d({"-t", "/dev/", "x"});
    EXPECT_EQ(r.status, 18);
    EXPECT_EQ(r.out, "b7d: Error on writing decoded file.\n");
}

TEST_F(B7d, ModeOfTheBeginLine)
{
    struct Case {
        const char* mode;
        bool writable;
    };
    // A begin line without owner write permission must give a read-only file. Each mode has its
    // own output name, as a later case could not reopen a read-only file of an earlier one.
    const Case cases[] = {{"644", true}, {"444", false}, {"600", true}, {"400", false}, {"0755", true}};
    for (const Case& c : cases) {
        std::string name = std::string("m") + c.mode;
        std::string text = encoded(name, "x");
        text.replace(text.find("begin 644"), 9, std::string("begin ") + c.mode);
        dir.write("x", text);
        ASSERT_EQ(run_b7d({"x"}).status, 0) << c.mode;
        fs::perms p = fs::status(name).permissions();
        EXPECT_EQ((p & fs::perms::owner_write) != fs::perms::none, c.writable) << c.mode;
        if (!c.writable)
            EXPECT_EQ(p & (fs::perms::group_write | fs::perms::others_write), fs::perms::none) << c.mode;
    }
}

TEST_F(B7d, NamesFromTheTextStayInsideTheTargetDirectory)
{
    fs::create_directories("t/deep");
    fs::create_directories("src");
    struct Case {
        const char* begin_name;
        const char* written;
    };
    // Only the last component of the name counts, after a slash or a backslash. Blanks at the end
    // are dropped, those inside are kept.
    const Case cases[] = {
        {"../../evil", "t/evil"},
        {"/etc/x.conf", "t/x.conf"},
        {"C:\\FILES\\PROG.ZIP", "t/PROG.ZIP"},
        {"name with blanks.txt  ", "t/name with blanks.txt"},
    };
    for (const Case& c : cases) {
        std::string text = encoded("n", "data");
        text.replace(text.find("begin 644 n"), 11, std::string("begin 644 ") + c.begin_name);
        dir.write("x", text);
        // The directory from the command line is used as typed, dots included; the cutting applies
        // to names in the text.
        RunResult r = run_b7d({"-t", "t/deep/../", "x"});
        EXPECT_EQ(r.status, 0) << c.begin_name;
        EXPECT_EQ(dir.read(c.written), "data") << c.begin_name;
    }
    EXPECT_FALSE(fs::exists("evil"));

    // An include naming another directory is looked up in the source directory.
    fs::create_directories("elsewhere");
    // An empty file has the single data line " z", which the include line replaces here. The line
    // moves to the second part and keeps its 'z', since no data line comes before it. The file in
    // elsewhere has a bad data line, so following the include path literally would show as a
    // failure.
    std::string first = encoded("whole", "");
    first.replace(first.find(" z\n"), 3, "include ../elsewhere/next.bab\n");
    std::string second = first.substr(0, first.find("begin")) + "begin part b next.bab\n z\nend\n";
    dir.write("src/first", first.substr(0, first.find("include")) + "include ../elsewhere/next.bab\n");
    dir.write("elsewhere/next.bab", "table\nbegin part b next.bab\nthis would fail\n");
    dir.write("src/next.bab", second);
    RunResult r = run_b7d({"-s", "src/", "first"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(fs::exists("whole"));

    // Nothing is left of ".." as a file name, so it counts as missing.
    dir.write("x", "begin 644 ..\n z\nend\n");
    r = run_b7d({"x"});
    EXPECT_EQ(r.status, 10);
    EXPECT_EQ(r.out, "b7d: Missing filename in begin line.\n");
}

TEST_F(B7d, TranslationTableOfAnotherAlphabet)
{
    // The xxencode alphabet: 'e' and 'i' are data characters there.
    const std::string xx = "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string bytes = sample_bytes(300);
    std::string text = each_data_line(
        plain(encoded("xx.bin", bytes)),
        [&](std::string& line, int) {
            // Each character is turned back into its value, 0 to 63, and looked up in the new
            // alphabet. The count is translated too: 'M' for 45 bytes becomes 'h'.
            for (char& c : line)
                c = xx[c == '`' ? 0 : c - 32];
        },
        false);
    dir.write("x.xxe", "table\n" + xx.substr(0, 32) + "\n" + xx.substr(32) + "\n" + text);
    RunResult r = run_b7d({"-d", "x.xxe"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(dir.read("xx.bin"), bytes);
}

TEST_F(B7d, StatusesOfTheFailureTable)
{
    fs::create_directories("adir");
    const std::string table = "table\n !\"#$%&'()*+,-./0123456789:;<=>?\n@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_\n";
    std::string good = encoded("f", sample_bytes(100));
    std::string head = good.substr(0, good.find("begin"));
    struct Case {
        std::vector<std::string> args;
        std::string input;  // written to "in"
        int status;
        std::string messages;
    };
    // Some rows differ only in how far the decoder gets. An include that exists but is a directory
    // gives 9. One that does not exist lets reading go on in the same file, which gives 12 at its
    // end, 13 for a begin line without a part name and 14 for the wrong part letter. A character
    // outside the alphabet inside a data line stops the run only with -d (16); without it the line
    // passes silently with status 0. Table rows may be short, but a begin line before the table is
    // full gives 6.
    const std::vector<Case> cases = {
        {{"nosuch"}, "", 2, "b7d: Can't open nosuch\n"},
        {{"-s", "adir/", "nosuch"}, "", 2, "b7d: Can't open adir/nosuch\n"},
        {{"in"}, "no begin here\n", 3, "b7d: No begin line.\n"},
        {{"-t", "missing/", "in"}, good, 4, "b7d: Cannot open output file: missing/f\n"},
        {{"in"}, "table\nabc\n", 5, "b7d: EOF while in translation table.\n"},
        {{"in"}, "table\nabc\nbegin 644 f\n", 6, "b7d: Incomplete translation table.\n"},
        {{"in"}, "table\nabcdefga\n", 7, "b7d: Duplicate char in translation table.\n"},
        {{"in"}, head + "begin 644 f\n#0V%Tz\n", 8, "b7d: EOF before end.\n"},
        {{"in"}, "begin 644 f\ninclude adir\n", 9, "b7d: Freopen abort: adir\n"},
        {{"in"}, "begin 644\n z\nend\n", 10, "b7d: Missing filename in begin line.\n"},
        {{"in"}, "\nbegin 644 f\nnot data\n", 11, "b7d: Bad prefix line 3 in file: in\n"},
        {{"-d", "in"}, "begin 644 f\nnot data\n", 11,
         "Begin uudecoding: f\nb7d: Bad prefix line 2 in file: in\nBad line =not data\n"},
        {{"in"}, "begin 644 f\ninclude nosuch\n", 12, "b7d: No begin line after include: nosuch\n"},
        {{"in"}, "begin 644 f\ninclude nosuch\nbegin part\n", 13, "b7d: Missing part name, in included file: nosuch\n"},
        {{"in"}, "begin 644 f\ninclude nosuch\nbegin part c f.bac\n", 14, "b7d: Part suffix mismatch: <c> instead of <b>.\n"},
        {{"-x", "in"}, "", 15, "b7d: Unknown option <-x>\n"},
        {{"-nd", "in"}, "", 15, "b7d: Unknown option <-nd>\n"},
        {{"-s"}, "", 15, "b7d: Missing source directory.\n"},
        {{"-n", "-t"}, "", 15, "b7d: Missing target directory.\n"},
        {{"-n", "-d"}, "", 15, "b7d: Missing file name.\n"},
        {{"-d", "in"}, "begin 644 f\n#0Va%z\nend\n", 16,
         "Begin uudecoding: f\nNon uuencoded char <a>, line 2 in file: in\nBad line =#0Va%z\n"},
        {{"in"}, "begin 644 f\n#0Va%z\nend\n", 0, ""},
        {{"in"}, "begin 644 f\ninclude\n", 17, "b7d: Missing include file name.\n"},
        {{"in"}, head + "begin 644 f\n#0V%Tz\n#0V%Ty\n#0V%Tw\n", 18, "b7d: Wrong sequence line 7 in in\n"},
    };
    for (const Case& c : cases) {
        // Written for the rows that never name it as well, so no text of an earlier row remains.
        dir.write("in", c.input);
        RunResult r = run_b7d(c.args);
        EXPECT_EQ(r.status, c.status) << c.input;
        EXPECT_EQ(r.out, c.messages) << c.input;
    }

    RunResult usage = run_b7d({});
    EXPECT_EQ(usage.status, 1);
    EXPECT_NE(usage.out.find("Usage:   b7d [-n] [-d] [-s dir] [-t dir] inputfile"), std::string::npos);
    EXPECT_NE(usage.out.find("Purpose: Decodes UUEncoded files - returns to binary"), std::string::npos);
    for (const char* option : {"-n: no sequence check", "-d: debug", "-s dir: source directory (end with backslash)",
                               "-t dir: target directory (end with backslash)"})
        EXPECT_NE(usage.out.find(option), std::string::npos) << option;
    // A second file name is answered with the usage text, not with an error of its own.
    EXPECT_EQ(run_b7d({"in", "extra"}).out, usage.out);
    EXPECT_NE(usage.out.find("OS:      For Linux."), std::string::npos);

    const RunResult help = run_b7d({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, usage.out);
    const RunResult version = run_b7d({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "b7d 1.20\n");
}

}
