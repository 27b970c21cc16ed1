/*
 * Runs config_load on small configuration files written to a temporary directory and checks what
 * it leaves in the globals: config, current_area, last_read, msg_path, the message position and
 * the console text. The tests go from single keywords over limits, number parsing and APPLICATION
 * blocks to the work done after parsing, random contents and fatal exits. Loading adds to the
 * config already there, so a test that loads twice resets it, or the field in question, wherever a
 * leftover value would blur the result. The arguments of PRIORITY and SCREENSIZE are also tested
 * directly through their parsing functions.
 */
#include "core/config_load.h"

#include "core/config.h"
#include "core/globals.h"
#include "base/current_header.h"
#include "base/msg_header.h"
#include "core_fixture.h"
#include "nodelist/nodelist.h"
#include "nodelist/nodelist_files.h"
#include "ui/ui_state.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

class ConfigTest : public CoreTest {
protected:
    // Writes the file and reads it with the block name given.
    void load(const std::string& text, const std::string& app = "")
    {
        // The file is written anew on each call, and the path that write returns is what
        // config_load opens.
        config_load(dir.write("PENMARK.CFG", text), app);
    }
};

// One file sets nearly every keyword, with values that differ from the defaults. The unknown
// keyword near the end is skipped without stopping the reading, as the FKEY line after it shows.
TEST_F(ConfigTest, KeywordsSetTheirFields)
{
    load("; comment line\r\n"
         "\r\n"
         "alias John Doe\r\n"
         "USERNUMBER 7\r\n"
         "SPAWNVIEW viewer.exe\r\n"
         "FLSEARCH files.lst\r\n"
         "ASYNCHPMED\r\nSEADATES\r\nNOHILITE\r\nNOEDITORAFTERTEMPLATE\r\nUSEDEFAULT\r\nMAKEINFO\r\n"
         "NO*PT\r\nNOINTL\r\nNOCHECK\r\nNOTRACK\r\nNONODELIST\r\nBELL\r\nSELECTIVE\r\nUNLISTED\r\nMONOCHROME\r\n"
         "TEMPLATE tpl.exe\r\n"
         "COMPRESS 4096\r\n"
         "NETBOARD 3\r\nALTBOARD 4\r\n"
         "WRAP rewrap %s\r\nWRAPLEN 60\r\nLINES 2000\r\n"
         "BEFOREQUOTE bq\r\nAFTERBEFORE ab\r\nAFTERQUOTE aq\r\n"
         "EDITOR ed %s\r\nANSIEDITOR aed\r\nNODELIST /nl/\r\n"
         "PAGELENGTH 60\r\nTOPMARGIN 1\r\nBOTTOMMARGIN 2\r\nLEFTMARGIN 3\r\nTEXTWIDTH 70\r\n"
         "ATTRIBUTES 257\r\nEXPORTNAME out.txt\r\n"
         "TEXTCOLOR 1\r\nTEXTBACK 2\r\nSTATCOLOR 3\r\nSTATBACK 4\r\nHEADCOLOR 5\r\nHEADBACK 6\r\n"
         "ORIGFORE 7\r\nORIGBACK 8\r\nTEARFORE 9\r\nTEARBACK 10\r\nQUOTEFORE 11\r\nQUOTEBACK 12\r\n"
         "KLUDGEFORE 13\r\nKLUDGEBACK 14\r\n"
         "ORIGIN My board\r\nINBOUND /in/\r\nMSGAREAS AREAS.BB2\r\nDOMAIL 3\r\nSKIPDELETED 1\r\n"
         "USEROOTNAME root\r\nTEAR --- mine\r\nSTART 5\r\n"
         "UNKNOWNKEY whatever\r\n"
         "FKEY 2   dir /w\r\n");
    EXPECT_EQ(config.aliases, std::vector<std::string>{"John Doe"});
    EXPECT_EQ(config.user_number, 7);
    EXPECT_EQ(config.spawn_view, "viewer.exe");
    EXPECT_EQ(config.fl_search, "files.lst");
    EXPECT_TRUE(config.asynch_pm_editor && config.sea_dates && config.no_hilite && config.no_editor_after_template &&
                config.use_default_origin && config.make_info && config.no_pt && config.no_intl &&
                config.no_track && config.selective_scan && config.monochrome);
    // These four are true by default, so their keywords switch them off: NOCHECK, NONODELIST, BELL
    // and UNLISTED.
    EXPECT_FALSE(config.check_nodelist || config.load_nodelist || config.quiet || config.listed_only_scan);
    EXPECT_EQ(config.template_program, "tpl.exe");
    EXPECT_EQ(config.compress_threshold, 4096);
    EXPECT_EQ(config.net_board, 3);
    EXPECT_EQ(config.alt_board, 4);
    EXPECT_EQ(config.wrap, "rewrap %s");
    EXPECT_EQ(config.wrap_len, 60);
    EXPECT_EQ(config.lines, 2000);
    EXPECT_EQ(config.before_quote, "bq");
    EXPECT_EQ(config.after_before, "ab");
    EXPECT_EQ(config.after_quote, "aq");
    EXPECT_EQ(config.editor, "ed %s");
    EXPECT_EQ(config.ansi_editor, "aed");
    EXPECT_EQ(config.nodelist_dir, "/nl/");
    EXPECT_EQ(config.page_length, 60);
    EXPECT_EQ(config.top_margin, 1);
    EXPECT_EQ(config.bottom_margin, 2);
    EXPECT_EQ(config.left_margin, 3);
    EXPECT_EQ(config.text_width, 70);
    EXPECT_EQ(config.default_attributes, 257);
    EXPECT_EQ(config.export_name, "out.txt");
    // Listed in the order of the colour lines above, which hold 1 to 14, so a keyword that set the
    // wrong field would show up as a wrong number.
    const uint8_t colours[] = {config.text_fore, config.text_back, config.stat_fore, config.stat_back,
                               config.head_fore, config.head_back, config.orig_fore, config.orig_back,
                               config.tear_fore, config.tear_back, config.quote_fore, config.quote_back,
                               config.kludge_fore, config.kludge_back};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(colours[i], i + 1);
    EXPECT_EQ(config.default_origin, "My board");
    EXPECT_EQ(config.inbound_dir, "/in/");
    EXPECT_EQ(config.msgareas_file, "AREAS.BB2");
    EXPECT_EQ(config.do_mail, 3);
    EXPECT_EQ(config.skip_deleted, 1);
    EXPECT_EQ(config.use_root_name, "root");
    EXPECT_EQ(config.tear_line, "--- mine");
    // START goes to the global current_area, not to a field of config.
    EXPECT_EQ(current_area, 5);
    // Key numbers count from 1 and the array from 0, so FKEY 2 is entry 1. The extra blanks before
    // the command are dropped.
    EXPECT_EQ(config.fkeys[1], "dir /w");
    EXPECT_NE(console_text.find("\r\nParsing config file..."), std::string::npos);
}

TEST_F(ConfigTest, DefaultsWhenAbsent)
{
    load("ALIAS Someone\n");
    // Supplies the built-in tear line for comparison, so that its text need not be repeated here.
    const Config fresh;
    EXPECT_EQ(config.total_areas, 512);
    EXPECT_TRUE(config.areas_bb2);
    EXPECT_EQ(config.compress_threshold, 2048);
    EXPECT_EQ(config.lines, 10240);
    EXPECT_EQ(config.after_printing, "\f");
    EXPECT_EQ(config.default_attributes, 385);
    EXPECT_EQ(config.export_name, "TEMP");
    EXPECT_EQ(config.msgareas_file, "MSGAREAS.KRN");
    EXPECT_EQ(config.tear_line, fresh.tear_line);
    EXPECT_TRUE(config.quiet && config.listed_only_scan && config.check_nodelist && config.load_nodelist);
    EXPECT_FALSE(config.spawn_view || config.editor || config.wrap);
    // One entry more than the 512 areas.
    EXPECT_EQ(last_read.size(), 513u);
}

TEST_F(ConfigTest, CutLengthsAndValueCleaning)
{
    // Longer than any of the limits below, so each resulting size is the limit of its keyword.
    // Blanks and tabs before a value do not count towards it, and blanks after it are kept.
    const std::string long_text(120, 'x');
    load("SPAWNVIEW \t  " + long_text + "\n"
         "EDITOR " + long_text + "\n"
         "NODELIST " + long_text + "\n"
         "ORIGIN " + long_text + "\n"
         "TEAR " + long_text + "\n"
         "USEROOTNAME " + long_text + "\n"
         "EXPORTNAME " + long_text + "\n"
         "INBOUND " + long_text + "\n"
         "MSGAREAS " + long_text + "\n"
         "ALIAS " + long_text + "\n"
         "PATH " + long_text + "\n"
         "TEMPLATE trailing blanks stay  \n");
    EXPECT_EQ(config.spawn_view->size(), 79u);
    EXPECT_EQ(config.editor->size(), 98u);
    EXPECT_EQ(config.nodelist_dir->size(), 78u);
    EXPECT_EQ(config.default_origin.size(), 58u);
    EXPECT_EQ(config.tear_line.size(), 31u);
    // Unlike the other values, a root name that is too long is dropped, not cut.
    EXPECT_FALSE(config.use_root_name) << "73 characters and \".nnn\" do not fit an export name";
    EXPECT_EQ(config.export_name.size(), 65u);
    EXPECT_EQ(config.inbound_dir.size(), 80u);
    EXPECT_EQ(config.msgareas_file.size(), 98u);
    EXPECT_EQ(config.aliases.at(0).size(), 35u);
    EXPECT_EQ(config.paths.at(0).size(), 78u);
    EXPECT_EQ(config.template_program, "trailing blanks stay  ");
}

TEST_F(ConfigTest, NumbersFollowAtoiAndFieldWidths)
{
    // Numbers are read up to the first character that is not a digit and then fitted to their
    // field, by cutting high bits for some keywords and by a lower bound for others.
    load("WRAPLEN 300\nPAGELENGTH -1\nDOMAIL 258\nCOMPRESS 100\nLINES 12\nUSERNUMBER 12abc\n"
         "ATTRIBUTES junk\nNETBOARD 4096\nALTBOARD 4095\nSTART 5000\nTEXTCOLOR 271\nSKIPDELETED +2\n"
         "TOTALAREAS 65636\nALIAS x\n");
    // An 8-bit field keeps the low byte: 300 becomes 44, and below -1 becomes 255 and 258 becomes
    // 2.
    EXPECT_EQ(config.wrap_len, 300 & 0xff);
    EXPECT_EQ(config.page_length, 255);
    EXPECT_EQ(config.do_mail, 2);
    // Values that are too small are raised to a minimum: 100 to 1024 here, and 12 to 257 for
    // LINES.
    EXPECT_EQ(config.compress_threshold, 1024);
    EXPECT_EQ(config.lines, 257);
    EXPECT_EQ(config.user_number, 12);
    // Text without a number counts as 0 and replaces the default of 385.
    EXPECT_EQ(config.default_attributes, 0);
    // 4095 is the highest area number taken, as ALTBOARD shows; 4096 falls back to 0.
    EXPECT_EQ(config.net_board, 0);
    EXPECT_EQ(config.alt_board, 4095);
    EXPECT_EQ(current_area, 1) << "START outside 1..4095 becomes 0, then 1";
    EXPECT_EQ(config.text_fore, 15);
    EXPECT_EQ(config.skip_deleted, 2);
    EXPECT_EQ(config.total_areas, 100) << "low 16 bits of 65636";
    // A TOTALAREAS other than zero switches this off, while zero or no such line leaves it on.
    EXPECT_FALSE(config.areas_bb2);
    EXPECT_NE(console_text.find("\r\nTracking LMRs for 100 areas"), std::string::npos);
}

TEST_F(ConfigTest, RootNameMustLeaveRoomForTheAreaSuffix)
{
    // 61 characters and the four of ".nnn" make 65, the length to which an export name is cut. One
    // character more would lose part of the suffix.
    load("USEROOTNAME " + std::string(61, 'r') + "\n");
    ASSERT_TRUE(config.use_root_name);
    EXPECT_EQ(config.use_root_name->size(), 61u);
    EXPECT_EQ(console_text.find("USEROOTNAME"), std::string::npos);

    // Without this the name from the first load would still be there, and the check below could
    // not tell that the second one was refused.
    config.use_root_name.reset();
    load("USEROOTNAME " + std::string(62, 'r') + "\n");
    EXPECT_FALSE(config.use_root_name);
    EXPECT_NE(console_text.find("\r\nUSEROOTNAME is longer than 61 characters and is not used"), std::string::npos);
}

TEST_F(ConfigTest, MaintainerLinesReplaceTheBuiltInList)
{
    load("ALIAS x\n");
    EXPECT_EQ(config.maintainers, (std::vector<std::string>{"Korrin Maintainer", "Penmark Maintainer"}));
    // The config still holds the built-in names from the load above, so this shows that the first
    // MAINTAINER line removes them. A repeated name is dropped whatever its case, and the first
    // spelling stays.
    load("MAINTAINER Jane Doe\nMAINTAINER jane doe\nMAINTAINER Bob\n");
    EXPECT_EQ(config.maintainers, (std::vector<std::string>{"Jane Doe", "Bob"}));
}

TEST_F(ConfigTest, TotalAreasZeroMeansSecondGeneration)
{
    // The later line wins: 0 brings back 512 areas and undoes what 200 had switched off.
    load("TOTALAREAS 200\nTOTALAREAS 0\n");
    EXPECT_EQ(config.total_areas, 512);
    EXPECT_TRUE(config.areas_bb2);
}

TEST_F(ConfigTest, ListsDuplicatesAndLimits)
{
    // Duplicates are found without regard to case, for paths as well, and the first spelling
    // stays. A PATH without a value adds nothing.
    std::string text = "ALIAS John\nALIAS JOHN\nALIAS Jane\nPATH /a/\nPATH /A/\nPATH \nPATH /b/\n";
    // Gives 42 different names, 42 paths and 40 addresses, more than each list may hold.
    for (int i = 0; i < 40; ++i)
        text += "ADDRESS 2:250/" + std::to_string(i) + "\nALIAS n" + std::to_string(i) + "\nPATH /p" +
                std::to_string(i) + "/\n";
    load(text);
    EXPECT_EQ(config.aliases.size(), 23u) << "at most 25 - 2 names";
    EXPECT_EQ(config.aliases[0], "John");
    EXPECT_EQ(config.aliases[1], "Jane");
    EXPECT_EQ(config.paths.size(), 23u);
    EXPECT_EQ(config.paths[0], "/a/");
    EXPECT_EQ(config.paths[1], "/b/");
    EXPECT_EQ(config.addresses.size(), 23u);
    // Entries past the limit are dropped from the end: nodes 0 to 22 fill the 23 places.
    EXPECT_EQ(config.addresses[22].node, 22);
    // The first path listed becomes the message path.
    EXPECT_EQ(msg_path, "/a/");
}

TEST_F(ConfigTest, ListLimitFollowsTheScreenRows)
{
    // The limit is the number of rows less 2, so 50 rows leave room for 48 of the 60 names.
    ui_state.rows = 50;
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "ALIAS n" + std::to_string(i) + "\n";
    load(text);
    EXPECT_EQ(config.aliases.size(), 48u);
    // Counted as 25 rows, this gives 25 - 2 = 23 names.
    ui_state.rows = 10;
    config = Config();
    load(text);
    EXPECT_EQ(config.aliases.size(), 23u) << "rows count as at least 25";
}

TEST_F(ConfigTest, AddressForms)
{
    load("ADDRESS 1:2/3.4@fidonet\nADDRESS 2:250/101\nADDRESS  3:4/5@othernet\nADDRESS junk\n"
         "ADDRESS 1:2/3.4@" + std::string(40, 'd') + "\n");
    // The junk line counts too: it adds an address with all numbers 0 instead of being skipped.
    ASSERT_EQ(config.addresses.size(), 5u);
    const NodeAddress& a = config.addresses[0];
    EXPECT_EQ(std::tie(a.zone, a.net, a.node, a.point, a.domain), std::make_tuple(1, 2, 3, 4, std::string("fidonet")));
    // A missing point is read as 0 and a missing domain as empty.
    const NodeAddress& b = config.addresses[1];
    EXPECT_EQ(std::tie(b.zone, b.net, b.node, b.point, b.domain), std::make_tuple(2, 250, 101, 0, std::string()));
    const NodeAddress& c = config.addresses[2];
    EXPECT_EQ(std::tie(c.zone, c.net, c.node, c.point, c.domain), std::make_tuple(3, 4, 5, 0, std::string("othernet")));
    const NodeAddress& d = config.addresses[3];
    EXPECT_EQ(std::tie(d.zone, d.net, d.node, d.point, d.domain), std::make_tuple(0, 0, 0, 0, std::string()));
    // "1:2/3.4@" takes 8 of the 27 characters, which leaves 19 for the domain.
    EXPECT_EQ(config.addresses[4].domain, std::string(27 - 8, 'd')) << "the value is cut to 27 first";
}

TEST_F(ConfigTest, UplinkLines)
{
    // The password is optional and ends before trailing blanks, and any number of blanks may stand
    // in front of it.
    load("UPLINK 2:250/1 secret\nUPLINK 2:250/10.0@fidonet\nUPLINK 99:1/1   toolongpassword  \n");
    ASSERT_EQ(config.uplinks.size(), 3u);
    const Uplink& a = config.uplinks[0];
    EXPECT_EQ(std::tie(a.address.zone, a.address.net, a.address.node, a.address.point), std::make_tuple(2, 250, 1, 0));
    EXPECT_EQ(a.password, "secret");
    EXPECT_EQ(config.uplinks[1].address.node, 10);
    EXPECT_EQ(config.uplinks[1].address.domain, "fidonet");
    EXPECT_EQ(config.uplinks[1].password, "");
    EXPECT_EQ(config.uplinks[2].address.zone, 99);
    EXPECT_EQ(config.uplinks[2].password, "toolongp") << "a packet holds 8 characters";
}

TEST_F(ConfigTest, FkeysPrinterTextsAndOutbound)
{
    // Only keys 1 to 10 exist. A key without a command, or with blanks alone, stays unset, and a
    // second line for the same key replaces the first.
    load("FKEY 1 first\nFKEY 11 ignored\nFKEY 0 ignored\nFKEY 3\nFKEY 4    \nFKEY 10 last one\nFKEY 1 again\n"
         "AFTERPRINTING ~E`\nBEFOREHEADER ~~0123456789ABC\nAFTERTEXT plain\n"
         "OUTBOUND C:\\OUT\\\n");
    EXPECT_EQ(config.fkeys[0], "again");
    EXPECT_EQ(config.fkeys[9], "last one");
    EXPECT_FALSE(config.fkeys[2]);
    EXPECT_FALSE(config.fkeys[3]);
    // In printer texts ~ stands for the escape character and ` for a line feed.
    EXPECT_EQ(config.after_printing, "\x1b" "E\n");
    // Cut to 11 characters: the two escapes and the first nine of the rest.
    EXPECT_EQ(config.before_header, "\x1b\x1b" "012345678");
    EXPECT_EQ(config.after_text, "plain");
    // A separator at the end of OUTBOUND is removed, be it a backslash or, as below, a slash.
    // INBOUND keeps its own, as "/in/" does in the keyword test.
    EXPECT_EQ(config.outbound_dir, "C:\\OUT");
    config = Config();
    load("OUTBOUND /var/out\nINBOUND /var/in\n");
    EXPECT_EQ(config.outbound_dir, "/var/out") << "written without its separator it keeps its name";
    EXPECT_EQ(config.inbound_dir, "/var/in");
    config = Config();
    load("OUTBOUND /var/out/\n");
    EXPECT_EQ(config.outbound_dir, "/var/out");
}

TEST_F(ConfigTest, LineEndsAndLongLines)
{
    // CR-only line ends, a 255-character piece that leaves "ALIAS Piece" as a line of its
    // own, a tab that does not separate, and a last line without a line end.
    load("USERNUMBER 3\rBELL\t\r" + std::string(255, 'x') + "ALIAS Piece\nSTART 9");
    EXPECT_EQ(config.user_number, 3);
    EXPECT_TRUE(config.quiet) << "BELL followed by a tab is another keyword";
    // The cut falls right after the 255 x's, which form an unknown keyword. Read as one line, the
    // ALIAS would have been lost in it.
    EXPECT_EQ(config.aliases, std::vector<std::string>{"Piece"});
    EXPECT_EQ(current_area, 9);
}

TEST_F(ConfigTest, ApplicationBlocks)
{
    const std::string text = "ALIAS Outside\n"
                             "APPLICATION home\n"
                             "ALIAS Home\n"
                             "APPLICATION work\n"
                             "ALIAS Work\n"
                             "ENDAPP\n"
                             "ALIAS After\n"
                             "APPLICATION   Other\n"
                             "ALIAS Other\n";
    // The block name matches in any case. Reading starts at "APPLICATION home", runs on through
    // "APPLICATION work" and stops at ENDAPP, so neither the lines before nor those after count.
    load(text, "HOME");
    EXPECT_EQ(config.aliases, (std::vector<std::string>{"Home", "Work"})) << "only ENDAPP ends a block";
    config = Config();
    // Without a block name reading starts at the top and ignores the APPLICATION lines, but it
    // still stops at the first ENDAPP: After and Other are missing.
    load(text);
    EXPECT_EQ(config.aliases, (std::vector<std::string>{"Outside", "Home", "Work"}));
    config = Config();
    // Blanks before the name in the file do not matter, and a block without ENDAPP runs to the end
    // of the file.
    load(text, "other");
    EXPECT_EQ(config.aliases, std::vector<std::string>{"Other"});
}

TEST_F(ConfigTest, PriorityAndScreenSizeArguments)
{
    struct PriorityCase {
        const char* value;
        int priority_class, delta;
    };
    // A class outside its range becomes 3 and a delta outside its range 31, negative values
    // included, so "-1 -5" gives 3 and 31. Missing numbers are 0, and a tab separates as well as
    // blanks do.
    const PriorityCase priorities[] = {
        {"2 10", 2, 10}, {"7", 3, 0}, {"-1 -5", 3, 31}, {"1   40", 1, 31}, {"", 0, 0}, {"2\t5", 2, 5},
    };
    for (const PriorityCase& c : priorities) {
        const PriorityRequest r = config_priority_args(c.value);
        EXPECT_EQ(r.priority_class, c.priority_class) << c.value;
        EXPECT_EQ(r.delta, c.delta) << c.value;
    }
    struct SizeCase {
        const char* value;
        int rows, columns;
    };
    // Rows are at least 25 and columns at least 80, which are also the values for a missing
    // number, and neither goes above 65535.
    const SizeCase sizes[] = {{"43 80", 43, 80}, {"50", 50, 80}, {"10 40", 25, 80}, {"60 132", 60, 132},
                              {"99999 99999", 65535, 65535}};
    for (const SizeCase& c : sizes) {
        const ScreenSizeRequest r = config_screen_size_args(c.value);
        EXPECT_EQ(r.rows, c.rows) << c.value;
        EXPECT_EQ(r.columns, c.columns) << c.value;
    }
    // A SCREENSIZE line resizes the running screen, so a headless one is started first and stopped
    // again after the checks.
    ui_start_headless(80, 25);
    load("SCREENSIZE 43 100\n");
    EXPECT_EQ(ui_state.rows, 43);
    EXPECT_EQ(ui_state.cols, 100);
    ui_stop();
}

TEST_F(ConfigTest, PostProcessingPicksTheCurrentMessage)
{
    use_msg_path();
    // Area 2 with 5 messages, last-read pointer 3 for user 1 (TOTALAREAS 10).
    std::string headers;
    // Each subject is the message's own number, so the checks below can tell which header was
    // read.
    for (int m = 1; m <= 5; ++m) {
        MsgHeader h;
        h.subject[0] = static_cast<char>('0' + m);
        unsigned char bytes[msg_header_size];
        msg_header_encode(h, bytes);
        headers.append(reinterpret_cast<const char*>(bytes), msg_header_size);
    }
    dir.write("KDATA.002", headers);
    dir.write("KTEXT.002", "");
    // Ten areas of two bytes each, for the only user in the file. Area 2 has bytes 2 and 3, the
    // low one first, so this sets its pointer to 3. The size must agree with TOTALAREAS 10 in the
    // loads below.
    std::string record(20, '\0');
    record[2] = 3;
    dir.write("LASTREAD.BBS", record);
    write_nodelist(dir, two_zone_nodes());
    // Cleared so that a header left by an earlier test cannot pass for the one read here.
    current_header = MsgHeader();
    load("PATH " + msg_path + "\nSTART 2\nTOTALAREAS 10\nUSERNUMBER 1\nNODELIST " + msg_path + "\n");
    EXPECT_EQ(msg_count, 5);
    EXPECT_EQ(current_msg, 3);
    EXPECT_STREQ(current_header.subject.data(), "3") << "the header of the current message is read";
    EXPECT_EQ(nodelist_count(), two_zone_nodes().size());
    EXPECT_EQ(last_read.size(), 11u);

    // A pointer beyond the count gives message 1; an empty area message 0 and no header.
    record[2] = 9;
    dir.write("LASTREAD.BBS", record);
    config = Config();
    load("PATH " + msg_path + "\nSTART 2\nTOTALAREAS 10\nUSERNUMBER 1\nNONODELIST\n");
    EXPECT_EQ(current_msg, 1);
    EXPECT_STREQ(current_header.subject.data(), "1");
    config = Config();
    // Area 3 has no files. The subject checked below is still the "1" from the load before, which
    // shows that the header was left alone.
    load("PATH " + msg_path + "\nSTART 3\nTOTALAREAS 10\nUSERNUMBER 1\n");
    EXPECT_EQ(current_msg, 0);
    EXPECT_STREQ(current_header.subject.data(), "1") << "no header read for an empty area";
}

TEST_F(ConfigTest, FilesOfAnyContentAreRead)
{
    // PRIORITY is left out: it would change the scheduling of the test itself.
    std::mt19937 rng(5);
    // The trailing blank lets the random bytes that follow become the keyword's value. ENDAPP
    // takes none.
    const char* keywords[] = {"ADDRESS ", "ALIAS ", "PATH ", "FKEY ", "SCREENSIZE ", "TOTALAREAS ",
                              "OUTBOUND ", "AFTERPRINTING ", "START ", "LINES ", "APPLICATION ", "ENDAPP"};
    for (int round = 0; round < 200; ++round) {
        std::string text;
        while (text.size() < 2000) {
            if (rng() % 3 == 0)
                text += keywords[rng() % (sizeof keywords / sizeof *keywords)];
            // Up to 299 bytes, so some lines run past the 255-character pieces in which lines are
            // read.
            const size_t junk = rng() % 300;
            for (size_t i = 0; i < junk; ++i)
                text += static_cast<char>(rng() % 256);
            // Picks one character of the literal, a CR or an LF with equal chance.
            text += "\r\n\n\r"[rng() % 4];
        }
        config = Config();
        load("ALIAS x\n" + text);
        // The content is random, so only limits that hold for any input are checked from here on:
        // list sizes, lower bounds and the valid range of area numbers.
        ASSERT_LE(config.aliases.size(), 23u);
        ASSERT_LE(config.paths.size(), 23u);
        ASSERT_LE(config.addresses.size(), 23u);
        for (const NodeAddress& a : config.addresses)
            ASSERT_LE(a.domain.size(), 36u);
        ASSERT_GE(config.lines, 257);
        ASSERT_GE(current_area, 1);
        ASSERT_LE(current_area, 4095);
        // Must hold for whatever TOTALAREAS the random text produced, since the table is sized
        // from the final value.
        ASSERT_EQ(last_read.size(), size_t{config.total_areas} + 1);
    }
}

// config_load ends the process on these errors. EXPECT_EXIT runs each call in a child process and
// matches the message against what the child wrote to stderr, so the test itself goes on.
TEST_F(ConfigTest, FatalErrorsEndWithStatus3)
{
    const std::string empty = dir.write("EMPTY.CFG", "");
    const std::string plain = dir.write("PLAIN.CFG", "ALIAS x\nAPPLICATION one\n");
    EXPECT_EXIT(config_load(dir.file("MISSING.CFG"), ""), ::testing::ExitedWithCode(3), "Can't open ctl file");
    EXPECT_EXIT(config_load(empty, ""), ::testing::ExitedWithCode(3), "APPLICATION statement not matched or empty file");
    // The file has a block, but under another name, and the valid ALIAS line before it does not
    // help.
    EXPECT_EXIT(config_load(plain, "two"), ::testing::ExitedWithCode(3), "APPLICATION statement not matched");
    // A directory is refused with the same message as a missing file.
    EXPECT_EXIT(config_load(dir.path(), ""), ::testing::ExitedWithCode(3), "Can't open ctl file");
}

}  // namespace
