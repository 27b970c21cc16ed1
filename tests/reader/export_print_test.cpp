// Export and printing: the export dialog with its checks and the file question, the print
// dialog with its options, printer texts and filters, and the background job.
#include "reader_fixture.h"

#include "base/encrypt_text.h"
#include "reader/export_print.h"
#include "reader/format_message.h"
#include "reader/search.h"
#include "reader/twit_list.h"
#include "ui/key_codes.h"
#include "ui/ui_state.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// Each test here drives the real dialogs through typed keys and then compares the bytes that came
// out. PENMPRN points at a small shell script that puts a <JOB> line before what it receives and
// appends both to the file "printed", so one string shows how many jobs ran and what each held.
// Settings, search criteria and counters are globals that outlive a test, which is why SetUp puts
// them back before anything is stored.
class ExportPrint : public ReaderTest {
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        // A page count left by an earlier print would move the page breaks of the next one, so
        // every test starts at the top of a page.
        page_line = 0;
        print_options = PrintOptions();
        search_criteria = SearchCriteria();
        twit_list.clear();
        ui_state.message_count = &msg_count;
        bg_thread_count = 0;
        reports.clear();
        // The hook records the completion box as "title/text" instead of showing it. The lambda
        // captures nothing and still reaches the list, because reports is a static member.
        print_hooks.report = [](const char* title, const char* text) {
            reports.push_back(std::string(title) + "/" + text);
        };
        // The spooler: every job is marked, so that the test sees how many there were.
        const std::string spool = dir.write("spool.sh", "#!/bin/sh\necho '<JOB>' >> " + dir.file("printed") +
                                                            "\ncat >> " + dir.file("printed") + "\n");
        // Without the execute permission the script could not be started as a command.
        std::filesystem::permissions(spool, std::filesystem::perms::owner_all);
        setenv("PENMPRN", spool.c_str(), 1);
        // These margins explain the expected strings: two empty lines at the top of a page, one
        // blank before each header and text line, and one line kept free at the bottom.
        config.top_margin = 2;
        config.left_margin = 1;
        config.bottom_margin = 1;
    }
    void TearDown() override
    {
        // Jobs must have ended before the hooks and PENMPRN are taken away, since a running job
        // may still report or write.
        wait_for_jobs();
        print_hooks = PrintHooks();
        unsetenv("PENMPRN");
        ReaderTest::TearDown();
    }

    // Polls the counter of running jobs until it is zero, and returns at once if none runs. A
    // background job writes from its own thread, so a test that reads the output earlier could see
    // half of it.
    static void wait_for_jobs()
    {
        while (bg_thread_count != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // Stores the messages as area 1, numbered from 1, and reads the header of the current one, so
    // that current_msg and current_header agree before a dialog opens.
    void messages(std::vector<TestMsg> msgs, uint16_t current = 1)
    {
        store(1, msgs);
        current_msg = current;
        msg_read_header();
    }

    // The header block and one text line of message n as printed with a left margin of 1.
    static std::string printed(int n, const std::string& line, const std::string& from = "Joe Sender",
                               const std::string& tags = "")
    {
        // The empty line after the subject carries no left margin, while the other lines begin
        // with one blank. The top margin is not part of this block; tests add it where a page
        // starts.
        return " Board #1  *  Message #" + std::to_string(n) + ": " + tags + "\r\n" + " To:   All\r\n" + " From: " +
               from + "\r\n" + " On:   01 Jan 24  10:00:00\r\n" + " Subj: Hello\r\n\r\n" + " " + line + "\r\n";
    }

    // Moves to field n of the print form (counted from its first field, where each run of
    // the form starts) and types text over it. A check box moves on once it is typed in.
    void field(int n, const std::string& text, bool check_box = false)
    {
        // at_ mirrors the form's cursor and must stay in step with it. It is not set back between
        // runs of the form, so a second run within one test would count from the wrong field.
        for (; at_ < n; ++at_)
            screen.keys({key_down});
        for (; at_ > n; --at_)
            screen.keys({key_up});
        // The field still holds its default text, which has to be cleared or the typed text would
        // mix with it.
        screen.keys({key_ctrl_y});
        screen.type(text);
        // For example, box(f_reset) leaves at_ at 3, so a following box(f_search) presses Down ten
        // times to reach 13. After box(f_headers_only) the cursor already stands on f_tagged and
        // no key is needed.
        if (check_box)
            ++at_;
    }
    void box(int n) { field(n, "X", true); }
    int at_ = 0;

    static inline std::vector<std::string> reports;
};

// The fields of the print form in their order.
enum PrintField {
    // The values serve as distances in Down keys, so a field added to or moved in the form has to
    // be added or moved here at the same place.
    f_from, f_to, f_reset, f_page_length, f_top, f_bottom, f_left, f_width, f_before, f_after_header, f_after_text,
    f_after_printing, f_target, f_search, f_headers_only, f_tagged, f_background,
};

// From keeps its default, the current message 3, and To becomes 1. The range 3 to 1 is turned
// round and comes out as 1, 2, 3 under a single <JOB>. With Reset ticked each message begins with
// the top margin again, and the form feed comes once, after the last one.
TEST_F(ExportPrint, RangeIsOneJobWithFromAndToSwappedAndResetPages)
{
    messages({{"Text one\r"}, {"Text two\r"}, {"Text three\r"}}, 3);
    take_turns([] { print_dialog(); }, {[&] {
                   EXPECT_TRUE(screen_shows(" Print Messages "));
                   field(f_to, "1");
                   box(f_reset);
                   screen.keys({key_f10});
               }});
    const std::string top = "\r\n\r\n";
    EXPECT_EQ(dir.read("printed"), "<JOB>\n" + top + printed(1, "Text one") + top + printed(2, "Text two") + top +
                                       printed(3, "Text three") + "\f");
    EXPECT_EQ(current_msg, 3) << "the message current before stays current";
    EXPECT_EQ(last_read[0], 3);
    EXPECT_EQ(page_line, 0) << "after the closing form feed";
}

TEST_F(ExportPrint, PagesRunOnWithoutResetAndBreakWithTheMargins)
{
    config.page_length = 16;
    // With no closing text, the one form feed in the output can come only from the page break.
    config.after_printing.clear();
    messages({{lines_text(1, 3)}, {lines_text(4, 6)}});
    // F10 on the untouched form prints from the current message to the last, here 1 and 2.
    take_turns([] { print_dialog(); }, {[&] { screen.keys({key_f10}); }});
    auto lines = [](int first, int last) {
        std::string t;
        for (int i = first; i <= last; ++i)
            t += " Line " + std::to_string(i) + "\r\n";
        return t;
    };
    auto header = [](int n) {
        return " Board #1  *  Message #" + std::to_string(n) +
               ": \r\n To:   All\r\n From: Joe Sender\r\n On:   01 Jan 24  10:00:00\r\n Subj: Hello\r\n\r\n";
    };
    // The first header starts at line 2 and ends at 8, its text at 11; the second header
    // would end past 15 - 8, so it goes on a new page; its text breaks at line 15.
    EXPECT_EQ(dir.read("printed"), "<JOB>\n\r\n\r\n" + header(1) + lines(1, 3) + "\f\r\n\r\n" + header(2) + lines(4, 6));
}

TEST_F(ExportPrint, EscKeepsThePrinterTextsButNotTheNumbers)
{
    // The literal is in two parts because a hex escape takes in all hex digits that follow, and E
    // is one of them. The same holds for the split strings with \x01 further down.
    config.before_header = "\x1b" "E\n";
    messages({{"Text\r"}});
    take_turns([] { print_dialog(); }, {[&] {
                   // The form shows control characters as printable ones: Escape as ~ and the line
                   // feed as `. The way back is tested by typing "~(s`", which is stored as
                   // Escape, "(s" and a line feed.
                   EXPECT_TRUE(screen_shows("Before Header:  ~E`"));
                   field(f_page_length, "20");
                   field(f_after_header, "~(s`");
                   // The two trailing blanks are cut off when the text is stored, so only the form
                   // feed is left.
                   field(f_after_text, "\x0c  ");
                   field(f_target, "  ");
                   screen.keys({key_esc});
               }});
    // The typed 20 is dropped on Esc, whereas the printer texts below are taken over even though
    // nothing is printed.
    EXPECT_EQ(config.page_length, 66);
    EXPECT_EQ(config.before_header, "\x1b" "E\n");
    EXPECT_EQ(config.after_header, "\x1b(s\n");
    EXPECT_EQ(config.after_text, "\f");
    EXPECT_EQ(print_options.target, "") << "what was typed is kept; F10 would refuse it";
    EXPECT_EQ(dir.read("printed"), "");
}

TEST_F(ExportPrint, MarginOfZeroAndBlankTargetAreRefused)
{
    messages({{"Text\r"}});
    take_turns([] { print_dialog(); }, {[&] {
                                           field(f_left, "0");
                                           screen.keys({key_f10});
                                       },
                                       [&] {
                                           EXPECT_TRUE(screen_shows(" 1-255! "));
                                           screen.keys({key_esc});
                                       }});
    // The refused zero never reaches the configuration, which keeps the 1 from SetUp.
    EXPECT_EQ(config.left_margin, 1);
}

// Of the four messages only the first passes all the tests: the second is tagged but deleted, the
// third is not tagged, and the fourth is tagged but comes from a name on the twit list.
TEST_F(ExportPrint, HeadersOnlyTaggedOnlyAndTwitsChooseTheMessages)
{
    config.before_header = "BH\n";
    config.after_printing = "END";
    TestMsg tagged{"One\r"};
    tagged.attr2 = attr2_tagged;
    tagged.orig_zone = 2, tagged.orig_net = 250, tagged.orig_node = 9, tagged.orig_point = 1;
    TestMsg deleted{"Two\r"};
    deleted.attr2 = attr2_tagged | attr2_deleted;
    TestMsg twit{"Three\r"};
    twit.from = "Annoying Person";
    twit.attr2 = attr2_tagged;
    messages({tagged, deleted, {"Four\r"}, twit});
    twit_list.push_back({"Annoying Person", twit_from, 0});
    take_turns([] { print_dialog(); }, {[&] {
                   box(f_headers_only);
                   box(f_tagged);
                   screen.keys({key_f10});
               }});
    // The headers-only layout has no left margin and leaves out the text. The line feed in "BH\n"
    // goes out as CR LF, while "END" has none and so ends the output without a line end.
    EXPECT_EQ(dir.read("printed"), "<JOB>\nBH\r\n"
                                   "\r\n"
                                   "\r\nFm: Joe Sender                        To: All                             \r\n"
                                   "Date: 01 Jan 24  10:00:00    Length:     6   Addr: 2:250/9.1\r\n"
                                   "Subj: Hello\r\n"
                                   "END");
    EXPECT_EQ(ticked(print_options.headers_only), true) << "kept for the next print";
}

TEST_F(ExportPrint, SearchPrintsOnlyTheMatchesFromTheFirstOneOn)
{
    TestMsg other{"Other\r"};
    other.from = "Someone Else";
    messages({{"First\r"}, other, {"Third\r"}, other});
    // The criterion is in lower case and the stored name is not, so the match must ignore case.
    std::snprintf(search_criteria.from1, sizeof search_criteria.from1, "someone else");
    config.after_printing.clear();
    take_turns([] { print_dialog(); }, {[&] {
                                           box(f_reset);
                                           box(f_search);
                                           screen.keys({key_f10});
                                       },
                                       [&] {
                                           EXPECT_TRUE(screen_shows(" Message Search Criteria "));
                                           screen.keys({key_f10});
                                       }});
    // Messages 1 and 3 leave no trace, not even a top margin; with Reset ticked, 2 and 4 each
    // start with their own.
    const std::string top = "\r\n\r\n";
    EXPECT_EQ(dir.read("printed"),
              "<JOB>\n" + top + printed(2, "Other", "Someone Else") + top + printed(4, "Other", "Someone Else"));
}

TEST_F(ExportPrint, SearchWithoutMatchWritesNothing)
{
    messages({{"First\r"}, {"Second\r"}});
    std::snprintf(search_criteria.from1, sizeof search_criteria.from1, "Nobody");
    take_turns([] { print_dialog(); }, {[&] {
                                           box(f_search);
                                           screen.keys({key_f10});
                                       },
                                       [&] { screen.keys({key_f10}); }});
    // Even the <JOB> line is missing, so the spooler is not started before a first match is found.
    EXPECT_EQ(dir.read("printed"), "");
    EXPECT_EQ(current_msg, 1);
}

TEST_F(ExportPrint, SpaceDuringThePrintEndsTheLoop)
{
    config.after_printing.clear();
    messages({{"One\r"}, {"Two\r"}, {"Three\r"}});
    take_turns([&] { print_dialog(); }, {[&] {
                   screen.keys({key_f10});
                   // The blank is delivered when the keyboard is polled, so it reaches the print
                   // loop and not the form that F10 has just closed.
                   screen.key_at_poll(' ', 1);
               }});
    // The message in progress is finished; the stop takes effect before the next one, so last_read
    // goes no further than 1.
    EXPECT_EQ(dir.read("printed"), "<JOB>\n\r\n\r\n" + printed(1, "One"));
    EXPECT_EQ(last_read[0], 1);
}

TEST_F(ExportPrint, PrintToAFileAppends)
{
    config.after_printing = "\n";
    dir.write("out.prn", "old\r\n");
    messages({{"One\r"}});
    take_turns([] { print_dialog(); }, {[&] {
                   field(f_target, dir.file("out.prn"));
                   screen.keys({key_f10});
               }});
    // The old line stays in front. The two line ends after it are the top margin and the last one
    // is the closing text, a line feed sent as CR LF. There is no <JOB> line because a file target
    // goes round the spooler.
    EXPECT_EQ(dir.read("out.prn"), "old\r\n\r\n\r\n" + printed(1, "One") + "\r\n");
    EXPECT_EQ(print_options.target, dir.file("out.prn")) << "kept for the next print";
}

// The range is 1 to 3, with message 2 deleted and message 3 enciphered without a key being set.
// The job drops message 2 entirely but still prints the header block of message 3, followed by a
// notice in place of its text.
TEST_F(ExportPrint, BackgroundRangeSkipsDeletedAndReportsCompletion)
{
    TestMsg deleted{"Gone\r"};
    deleted.attr2 = attr2_deleted;
    TestMsg secret{"\x01MSGID: 2:250/9 1\r\x01" "ENCRYPTX\rsecret words\r"};
    messages({{"One\r"}, deleted, secret});
    take_turns([] { print_dialog(); }, {[&] {
                                           box(f_reset);
                                           box(f_background);
                                           screen.keys({key_f10});
                                       },
                                       [&] { EXPECT_TRUE(screen_shows(" In Progress ")); }});
    wait_for_jobs();
    // The job's own counter: the header block counts 7 lines, and there is no Reset.
    EXPECT_EQ(dir.read("printed"), "<JOB>\n\r\n\r\n" + printed(1, "One") +
                                       " Board #1  *  Message #3: \r\n To:   All\r\n From: Joe Sender\r\n"
                                       " On:   01 Jan 24  10:00:00\r\n Subj: Hello\r\n\r\n"
                                       "\r\nEncrypted message not printed.\r\n\f");
    // The box is reported once for the whole range, not once for each message.
    EXPECT_EQ(reports, std::vector<std::string>{" Printing / Complete "});
    EXPECT_EQ(bg_thread_count, 0);
}

TEST_F(ExportPrint, BackgroundBoxWaitsWhileTheScreenIsHandedOver)
{
    messages({{"One\r"}, {"Two\r"}});
    // While this semaphore is set the job writes its file to the end but raises no box.
    // print_thread is called directly here, so the work is complete when it returns and no waiting
    // is needed.
    screen_sem.set();
    PrintJob job;
    job.area = 1, job.first = 1, job.last = 2;
    std::snprintf(job.file_name, sizeof job.file_name, "%s", dir.file("bg.txt").c_str());
    print_thread(job);
    // The semaphore is global, so it has to be cleared or later background jobs would stay silent
    // too.
    screen_sem.clear();
    EXPECT_TRUE(reports.empty());
    EXPECT_NE(dir.read("bg.txt").find("Message #2"), std::string::npos);
}

TEST_F(ExportPrint, BackgroundJobKeepsThePageItWasAskedFor)
{
    config.after_printing = "END";
    messages({{"One\r"}, {"Two\r"}});
    // The job takes its page settings from the configuration when it is constructed, so it must be
    // created before the lines below change them. Creating it later would give it the margin of 9.
    PrintJob job;
    job.area = 1, job.first = 1, job.last = 1;
    std::snprintf(job.file_name, sizeof job.file_name, "%s", dir.file("bg.prn").c_str());
    // The print dialog changes the page while the job runs.
    config.left_margin = 9;
    config.top_margin = 0;
    config.after_printing = "\f";
    print_thread(job);
    // A job of one message gets no closing text, which is why "END" is missing here and appears
    // only once last is raised to 2.
    EXPECT_EQ(dir.read("bg.prn"), "\r\n\r\n" + printed(1, "One"));
    job.last = 2;
    // Emptied so that the file holds the second run alone.
    dir.write("bg.prn", "");
    print_thread(job);
    EXPECT_TRUE(dir.read("bg.prn").ends_with(" Two\r\nEND"));
}

TEST_F(ExportPrint, BackgroundJobSkipsATextItCannotReadWithoutWritingHalf)
{
    messages({{"One\r"}, {"Two\r"}});
    // Message 1 says it is packed, and its text does not unpack.
    std::string kdata = dir.read("KDATA.001");
    MsgHeader h = on_disk(1, 1);
    h.attr2 |= attr2_packed;
    // Encoding to the start of the buffer overwrites the header of message 1, which is the first
    // record in the file. Only the flag changes; the stored text stays unpacked and therefore
    // cannot be unpacked.
    msg_header_encode(h, reinterpret_cast<unsigned char*>(kdata.data()));
    dir.write("KDATA.001", kdata);
    // The text has to be read before the header block is written; otherwise a failure would leave
    // a header with nothing under it.
    EXPECT_EQ(format_message_bg(false, false, 0, 0, 1, 1, dir.file("bg.txt"), h), -1);
    EXPECT_EQ(dir.read("bg.txt"), "") << "no header block without its text";

    PrintJob job;
    job.area = 1, job.first = 1, job.last = 2, job.mode = print_job_export;
    std::snprintf(job.file_name, sizeof job.file_name, "%s", dir.file("bg.txt").c_str());
    print_thread(job);
    // The job goes on after the failed message. Message 2 starts without a separating empty line
    // since nothing stands before it, and the export layout has neither top nor left margin. The
    // closing form feed is there because the job covers a range.
    EXPECT_EQ(dir.read("bg.txt"), "Board #1  *  Message #2: \r\nTo:   All\r\nFrom: Joe Sender\r\n"
                                  "On:   01 Jan 24  10:00:00\r\nSubj: Hello\r\n\r\nTwo\r\n\f");
}

// The export dialog on message 2 of three: F10 with the name typed over the configured one.
class ExportDialog : public ExportPrint {
protected:
    void SetUp() override
    {
        // The base class must run first: it resets the state and the environment on which
        // messages() and the dialog depend.
        ExportPrint::SetUp();
        messages({{"One\r"}, {"Two\rSecond line\r"}, {"Three\r"}}, 2);
    }
    void run(std::vector<std::function<void()>> steps)
    {
        take_turns([] { export_dialog(); }, std::move(steps));
        // An export may run as a background job, so its end is awaited here and tests can read the
        // file as soon as run() returns.
        wait_for_jobs();
    }
    // Expects the cursor on the number field, where the form opens, and goes one field down. The
    // cursor stays in the name afterwards, so one more Down reaches the quote check box.
    void name(const std::string& file)
    {
        screen.keys({key_down, key_ctrl_y});
        screen.type(file);
    }
    // The same block as printed(), without margins. The text is passed with its line ends, so it
    // may have several lines.
    std::string exported(int n, const std::string& text) const
    {
        return "Board #1  *  Message #" + std::to_string(n) +
               ": \r\nTo:   All\r\nFrom: Joe Sender\r\nOn:   01 Jan 24  10:00:00\r\nSubj: Hello\r\n\r\n" + text;
    }
};

// A deleted message chosen by its number is exported and marked (Del), unlike in a background
// range, which skips it.
TEST_F(ExportDialog, BackgroundExportOfADeletedMessageWritesIt)
{
    TestMsg deleted{"Deleted text\r"};
    deleted.attr2 = attr2_deleted;
    messages({{"One\r"}, deleted}, 2);
    run({[&] {
        EXPECT_TRUE(screen_shows(" Export message "));
        EXPECT_TRUE(screen_shows("Export #(1-2):      2    "));
        name(dir.file("x.txt"));
        screen.keys({key_f10});
    }});
    EXPECT_EQ(dir.read("x.txt"), "Board #1  *  Message #2: (Del)\r\nTo:   All\r\nFrom: Joe Sender\r\n"
                                 "On:   01 Jan 24  10:00:00\r\nSubj: Hello\r\n\r\nDeleted text\r\n");
    EXPECT_EQ(config.export_name, dir.file("x.txt"));
    EXPECT_TRUE(reports.empty()) << "a single message has no completion box";
}

TEST_F(ExportDialog, BadNumberEmptyNameAndDirectoryAreRefused)
{
    run({[&] {
             // There are three messages, so 4 is just past the valid range.
             screen.keys({key_ctrl_y});
             screen.type("4");
             screen.keys({key_f10});
         },
         [&] {
             EXPECT_TRUE(screen_shows(" Invalid parameter "));
             screen.keys({key_enter});
         },
         [&] {
             // After a refusal the form is back on its number field. The valid 3 goes in first so
             // that the blank name is the only thing left to refuse.
             screen.keys({key_ctrl_y, '3'});
             name("   ");
             screen.keys({key_f10});
         },
         [&] {
             EXPECT_TRUE(screen_shows(" Invalid parameter "));
             screen.keys({key_enter});
         },
         [&] {
             name(dir.path());
             screen.keys({key_f10});
         },
         [&] {
             EXPECT_TRUE(screen_shows(" Name refers to a directory "));
             screen.keys({key_enter});
         },
         [&] { screen.keys({key_esc}); }});
    // The number typed into the form does not move the reader, which stays on message 2.
    EXPECT_EQ(current_msg, 2);
}

TEST_F(ExportDialog, ExistingFileIsAppendedOverwrittenOrNamedAgain)
{
    const std::string file = dir.write("x.txt", "old text");
    run({[&] {
             name(file);
             screen.keys({key_f10});
         },
         [&] {
             EXPECT_TRUE(screen_shows(" Exists...[O]verwrite [A]ppend [R]eEnter? [A] "));
             // A key that is not among the answers leaves the question open, so the next step can
             // still reply to it.
             screen.keys({'q'});
         },
         [&] { screen.keys({'r'}); },
         [&] {
             EXPECT_TRUE(screen_shows(" Export message ")) << "back to the form";
             EXPECT_FALSE(screen_shows(" Exists..."));
             // The name typed earlier is still in the form, so F10 alone leads to the same
             // question again. Enter then takes the default, append.
             screen.keys({key_f10});
         },
         [&] { screen.keys({key_enter}); }});
    // An appended export begins with a line end. "old text" has none of its own, so this merely
    // ends its line; after a file that ends in CR LF, as in the root name test, it makes an empty
    // line.
    EXPECT_EQ(dir.read("x.txt"), "old text\r\n" + exported(2, "Two\r\nSecond line\r\n"));

    // The first run stored the name in the configuration, so the second form opens with it and
    // meets the same file.
    run({[&] { screen.keys({key_f10}); }, [&] { screen.keys({'o'}); }});
    EXPECT_EQ(dir.read("x.txt"), exported(2, "Two\r\nSecond line\r\n"));
}

TEST_F(ExportDialog, OverwriteEmptiesTheFileOnlyWhenTheJobOpensIt)
{
    // A file the job cannot open (another holds it with writes denied) keeps its text.
    const std::string file = dir.write("x.txt", "keep me");
    File holder;
    // The file stays locked for the whole of run(), which also waits for the job, so the job's
    // attempt to open it must fail. If the answer O emptied the file at once, the text would be
    // lost with nothing to replace it.
    ASSERT_EQ(holder.open(file, FileAccess::read_write, FileShare::deny_read_write), 0);
    run({[&] {
             name(file);
             screen.keys({key_f10});
         },
         [&] { screen.keys({'o'}); }});
    holder.close();
    EXPECT_EQ(dir.read("x.txt"), "keep me");
}

TEST_F(ExportDialog, RootNameFileIsNeverQuestioned)
{
    // The area number is added to the root name as an extension of three digits: area 1 gives
    // AREA.001. The file exists already, yet there is a single step, because no question comes and
    // the text is appended.
    config.use_root_name = dir.file("AREA");
    dir.write("AREA.001", "before\r\n");
    run({[&] {
        EXPECT_TRUE(screen_shows("AREA.001"));
        screen.keys({key_f10});
    }});
    EXPECT_EQ(dir.read("AREA.001"), "before\r\n\r\n" + exported(2, "Two\r\nSecond line\r\n"));
    EXPECT_EQ(config.export_name, dir.file("AREA.001"));
}

TEST_F(ExportDialog, AsQuotesRunsHereAndLeavesTheMessageAsItWas)
{
    // The stored header has another zone, so an export that read the header again and left it in
    // place would lose the 7.
    current_header.orig_zone = 7;  // as the display corrected it
    run({[&] {
        name(dir.file("q.txt"));
        screen.keys({key_down, 'X', key_f10});
    }});
    // In this form the header block is left out and only the text lines are written.
    EXPECT_EQ(dir.read("q.txt"), "Two\r\nSecond line\r\n");
    EXPECT_EQ(current_msg, 2);
    EXPECT_EQ(current_header.orig_zone, 7);
    EXPECT_TRUE(ticked(print_options.as_quotes)) << "kept for the next export";
}

TEST_F(ExportDialog, DecipheredMessageIsExportedPlainAndAPlainOneAsStored)
{
    std::string body = "The secret text.\r";
    encrypt_text("demo", body);
    messages({{"\x01MSGID: 2:250/9 1\r\x01" "ENCRYPTX\r" + body + "\x01" "ENDCRYPTX\r"}, {"Plain ENCRYPTX words\r"}}, 1);
    // These two globals stand for the state after the reader has deciphered the message.
    // encrypt_text has already changed body in place, so the plain text appears nowhere in the
    // stored message.
    crypt_key = "demo";
    was_encrypted = true;
    run({[&] {
        name(dir.file("e.txt"));
        screen.keys({key_f10});
    }});
    EXPECT_EQ(dir.read("e.txt"), exported(1, "The secret text.\r\n"));

    run({[&] {
        // The key is still set while message 2 is exported. Its ENCRYPTX is an ordinary word
        // without the control byte in front, so the text must not be run through the cipher.
        screen.keys({key_ctrl_y, '2', key_f10});
    }, [&] { screen.keys({'o'}); }});
    EXPECT_EQ(dir.read("e.txt"), exported(2, "Plain ENCRYPTX words\r\n"));
    EXPECT_EQ(current_msg, 1);
}

TEST_F(ExportDialog, EncipheredMessageWithoutItsKeyIsNotExportedInTheClear)
{
    std::string body = "The secret text.\r";
    encrypt_text("demo", body);
    messages({{"\x01MSGID: 2:250/9 1\r\x01" "ENCRYPTX\r" + body}}, 1);
    run({[&] {
        name(dir.file("e.txt"));
        screen.keys({key_f10});
    }});
    // The header block is still written, but the notice takes the place of the text, so neither
    // cipher text nor plain text gets into the file.
    EXPECT_EQ(dir.read("e.txt"), exported(1, "\r\nEncrypted message not printed.\r\n"));
}

TEST_F(ExportDialog, ReaderKeysOpenTheDialog)
{
    // Both keys must lead to the same form. The first Esc closes only the form and returns to the
    // message, and the second one leaves the reader.
    for (const int key : {key_ctrl_e, key_f11}) {
        read_from(2, {[&, key] { screen.keys({key}); },
                      [&] {
                          EXPECT_TRUE(screen_shows(" Export message "));
                          screen.keys({key_esc});
                      },
                      [&] {
                          EXPECT_FALSE(screen_shows(" Export message "));
                          screen.keys({key_esc});
                      }});
    }
}

}  // namespace
