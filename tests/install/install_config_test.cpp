// The configuration dialog and the two files made from it: every vital field must be
// given, a value the form let through unchecked (left with ESC) is still refused at F10,
// the nodelist directory is made when one is given, and a second run creates nothing.
#include "install/install.h"
#include "install/install_texts.h"
#include "platform/file_info.h"
#include "support/headless_screen.h"
#include "support/temp_dir.h"
#include "ui/key_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Runs the dialog against a scripted keyboard in a fresh directory. The dialog does not return
// until the script has been played, so a test queues its keys and callbacks first and then calls
// config_dialog, or write_configuration, which opens the dialog itself.
class InstallConfig : public HeadlessTest {
protected:
    void SetUp() override
    {
        settings.install_dir = dir.path();
        settings.msg_dir = dir.file("MSG");
        // The message directory must be there beforehand, because write_configuration puts
        // MSGAREAS.BB2 into it and these tests skip the step that makes the directories.
        ASSERT_EQ(mkdir(settings.msg_dir.c_str(), 0777), 0);
    }
    // Fills the dialog: start area 3, netmail area 1, name, address, the nodelist field as
    // prefilled, no editor, an origin; F10.
    void fill()
    {
        // The three tabs after the address leave the address, the nodelist field and the editor
        // field in turn, so the last text lands in the origin.
        screen.type("3\t1\tJoe Sysop\t2:250/101.0@fidonet\t\t\tThe Sysop's Den");
        screen.keys({key_f10});
    }
    // Each error box shown, closed with a key.
    void collect_errors(int count)
    {
        // Queues one callback for each box expected. They run in the order they were queued, one
        // at each wait for a key, so errors ends up in the order the boxes appeared.
        for (int i = 0; i < count; ++i)
            screen.then([this] {
                // The text is taken before the key is sent, as the key closes the box.
                errors.push_back(box_under(screen, " ERROR! "));
                screen.keys({key_enter});
            });
    }
    // The nodelist line is handed in with its line end because it is the part that varies between
    // the tests. No EDITOR line is expected, since the scripts leave that field empty. PATH
    // carries a closing slash that settings.msg_dir does not have.
    std::string expected_cfg(const std::string& nodelist_line) const
    {
        return ";\n; PENMARK.CFG created by Penmark Install\n;\n\n"
               "ALIAS       Joe Sysop\nADDRESS     2:250/101.0@fidonet\nSTART       3\nNETBOARD    1\n" +
               nodelist_line + "ORIGIN      The Sysop's Den\nPATH        " + dir.path() +
               "/MSG/\nTOTALAREAS  0\nUSERNUMBER  1\nSEADATES\nWRAPLEN     71\nATTRIBUTES  385\n"
               "LINES       4096\nNOCHECK\nLEFTMARGIN  1\nTEXTWIDTH   69\nAFTERTEXT   ```\nENDAPP\n\n;\n";
    }
    TempDir dir;
    InstallSettings settings;
    std::vector<std::string> errors;
};

TEST_F(InstallConfig, DialogFillsTheSettings)
{
    fill();
    ASSERT_TRUE(config_dialog(settings));
    EXPECT_EQ(settings.start_area, "3");
    EXPECT_EQ(settings.net_board, "1");
    EXPECT_EQ(settings.name, "Joe Sysop");
    EXPECT_EQ(settings.address, "2:250/101.0@fidonet");
    // The field is prefilled from the install directory and shown with a closing slash, but the
    // setting is kept without one.
    EXPECT_EQ(settings.nodelist_dir, dir.file("NODELIST"));
    EXPECT_EQ(settings.editor, "");
    EXPECT_EQ(settings.origin, "The Sysop's Den");
    EXPECT_TRUE(file_info(dir.file("NODELIST")).is_dir) << "the nodelist directory is made";
    EXPECT_EQ(screen.dry_reads(), 0u);
}

TEST_F(InstallConfig, DialogShowsItsLabels)
{
    std::vector<std::string> rows;
    screen.then([&] {
        // Sixteen rows are taken, so rows[n] below is row 5 + n of the screen: rows[3] is row 8.
        for (int row = 5; row <= 20; ++row)
            rows.push_back(screen.text(row));
        screen.keys({key_esc});
    });
    // ESC does not cancel this dialog, it starts the form again. The false comes from the keyboard
    // script having run out at the next read.
    EXPECT_FALSE(config_dialog(settings)) << "no key can come after the script";
    // Stops the test before the indexing below if the callback never ran and rows is empty.
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_NE(rows[0].find(" Initial configuration "), std::string::npos);
    EXPECT_EQ(rows[3].substr(2, 19), "Area # to start at:");
    EXPECT_EQ(rows[4].substr(2, 15), "Netmail area #:");
    EXPECT_EQ(rows[5].substr(2, 10), "Your name:");
    EXPECT_EQ(rows[6].substr(2, 21), "Your 5-D net address:");
    EXPECT_EQ(rows[7].substr(2, 36), "Directory for nodelist/FIDOUSER.LST:");
    // The 10 is the length of "/NODELIST/", which follows the install directory in the prefilled
    // field.
    EXPECT_EQ(rows[8].substr(2, dir.path().size() + 10), dir.path() + "/NODELIST/");
    EXPECT_EQ(rows[9].substr(2, 28), "String to spawn your editor:");
    EXPECT_EQ(rows[11].substr(2, 10), " * Origin:");
    EXPECT_NE(rows[13].find("[F1] for help on any field, [F10] when finished"), std::string::npos);
}

TEST_F(InstallConfig, VitalFieldsMustBeGiven)
{
    // The 3 is valid in itself, so the form accepts F10. The dialog's own look at the settings
    // then finds the name, the address and others missing.
    screen.type("3");  // F10 checks only the field it is pressed in
    screen.keys({key_f10});
    collect_errors(1);
    EXPECT_FALSE(config_dialog(settings));
    EXPECT_EQ(errors, std::vector<std::string>{" Missing vital information; please complete "});
}

TEST_F(InstallConfig, EachMissingFieldGetsTheCursorInTurn)
{
    // After each refusal what is typed goes into the next field left empty; the origin
    // last, though the form's first field was filled at the start.
    screen.type("3");
    screen.keys({key_f10});
    const char* const typed[] = {"1", "Joe Sysop", "2:250/101.0@fidonet", "The Sysop's Den"};
    for (const char* text : typed)
        screen.then([this, text] {
            errors.push_back(box_under(screen, " ERROR! "));
            screen.keys({key_enter});
            screen.type(text);
            screen.keys({key_f10});
        });
    ASSERT_TRUE(config_dialog(settings));
    EXPECT_EQ(errors, std::vector<std::string>(4, " Missing vital information; please complete "));
    EXPECT_EQ(settings.start_area, "3");
    EXPECT_EQ(settings.net_board, "1");
    EXPECT_EQ(settings.name, "Joe Sysop");
    EXPECT_EQ(settings.address, "2:250/101.0@fidonet");
    EXPECT_EQ(settings.origin, "The Sysop's Den");
}

TEST_F(InstallConfig, AValueLeftWithEscIsRefusedAtF10)
{
    // The address is left with ESC (no check), the form starts again at the first field,
    // Up wraps round to the origin, F10 there.
    screen.type("3\t1\tJoe Sysop\tjunk");
    // Values typed before ESC are kept over the restart. Otherwise the error at F10 would be the
    // one about missing information, not the one about the address.
    screen.keys({key_esc, key_up});
    screen.type("Den");
    screen.keys({key_f10});
    collect_errors(1);
    EXPECT_FALSE(config_dialog(settings));
    EXPECT_EQ(errors, std::vector<std::string>{" Invalid address "});
}

TEST_F(InstallConfig, ARefusedFieldKeepsTheCursorUntilItIsMended)
{
    screen.type("0\t");  // refused: the same field again
    collect_errors(1);
    // Queued after the callback for the error box, so it runs at the next wait for a key, when the
    // box is closed and the cursor is back in the start area field.
    screen.then([this] {
        screen.keys({key_delete});  // the 0 goes; the rest as fill() types it
        screen.type("3\t1\tJoe Sysop\t2:250/101.0@fidonet\t\t\tThe Sysop's Den");
        screen.keys({key_f10});
    });
    ASSERT_TRUE(config_dialog(settings));
    EXPECT_EQ(errors, std::vector<std::string>{" Please limit this from 1 to 512 "});
    EXPECT_EQ(settings.start_area, "3");
}

TEST_F(InstallConfig, EmptyNodelistFieldWritesNoNodelistAndMakesNoDirectory)
{
    screen.type("3\t1\tJoe Sysop\t2:250/101.0@fidonet\t");
    // Ctrl-Y empties the prefilled nodelist field; the two tabs then pass it and the editor field
    // to reach the origin.
    screen.keys({key_ctrl_y, '\t', '\t'});
    screen.type("The Sysop's Den");
    screen.keys({key_f10});
    write_configuration(settings);
    // An emptied field is written as the keyword NONODELIST, not as a NODELIST line without a
    // value.
    EXPECT_EQ(dir.read("PENMARK.CFG"), expected_cfg("NONODELIST\n"));
    EXPECT_FALSE(file_info(dir.file("NODELIST")).exists);
}

TEST_F(InstallConfig, WritesBothFilesAndKeepsSampleCfgAfterEndapp)
{
    // The line ends are CR LF while the rest of PENMARK.CFG uses LF: the sample must be appended
    // unchanged, not converted.
    const std::string sample = "; SAMPLE\r\n;ALIAS Somebody\r\n";
    dir.write("SAMPLE.CFG", sample);
    fill();
    write_configuration(settings);
    EXPECT_EQ(dir.read("PENMARK.CFG"),
              expected_cfg("NODELIST    " + dir.path() + "/NODELIST/\n") +
                  ";\n; Everthing from here down was in SAMPLE.CFG in the archive.\n"
                  "; The ENDAPP statement just above prevents Penmark from reading\n"
                  "; any of this.  The following documents the config file format:\n;\n;\n\n;\n" +
                  sample);
    EXPECT_FALSE(file_info(dir.file("SAMPLE.CFG")).exists) << "SAMPLE.CFG lives on in PENMARK.CFG";
    // The address and the name in this single area line come from the dialog, which is why the
    // file can't be made without it.
    EXPECT_EQ(dir.read("MSG/MSGAREAS.BB2"),
              "Netmail,0,7,0,0,0,1,0,0,0,999,999,0,0,292,2:250/101.0@fidonet,1,Network mail,,,Joe Sysop\n");
    EXPECT_EQ(screen.dry_reads(), 0u);
}

TEST_F(InstallConfig, AnExistingConfigurationSkipsTheDialogAndTheAreaFile)
{
    // Its mere presence ends the work: the contents are no complete configuration, yet nothing is
    // asked and nothing is written.
    dir.write("PENMARK.CFG", "ALIAS Mine\n");
    std::string box;
    screen.then([&] {
        box = box_under(screen, " One already exists ");
        screen.keys({key_enter});
    });
    write_configuration(settings);
    EXPECT_EQ(box, " Not creating PENMARK.CFG ");
    EXPECT_EQ(dir.read("PENMARK.CFG"), "ALIAS Mine\n");
    // No area file existed, and still none is made, because the dialog that supplies its values
    // was skipped.
    EXPECT_FALSE(file_info(dir.file("MSG/MSGAREAS.BB2")).exists);
    EXPECT_EQ(screen.dry_reads(), 0u) << "no dialog waited for keys";
}

TEST_F(InstallConfig, AnExistingAreaFileIsKept)
{
    dir.write("MSG/MSGAREAS.BB2", "MINE\n");
    // The two files are judged separately. An existing MSGAREAS.BB2 does not spare the sysop the
    // dialog, so the full script is needed here, followed by a callback for the box.
    fill();
    std::string box;
    screen.then([&] {
        box = box_under(screen, " One already exists ");
        screen.keys({key_enter});
    });
    write_configuration(settings);
    EXPECT_EQ(box, " Not creating MSGAREAS.BB2 ");
    EXPECT_EQ(dir.read("MSG/MSGAREAS.BB2"), "MINE\n");
    // The configuration is complete although the area file was refused.
    EXPECT_EQ(dir.read("PENMARK.CFG"), expected_cfg("NODELIST    " + dir.path() + "/NODELIST/\n"));
}

}  // namespace
