// The installer in a real terminal (tmux), in a scratch directory with the archive that
// `make dist` builds: a first run writes the start-up scripts, PENMARK.CFG and
// MSGAREAS.BB2 exactly; a second run creates nothing and says " One already exists " for
// each of the five files; penmark started through PN.CMD on the result reaches its main
// menu and reads the netmail area. And the early ways out with their exit statuses.
#include "base/msg_header.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Columns come before rows here, in the arguments to TmuxSession and in the test names, so
// Size{80, 25} gives a test ending in "80x25".
struct Size {
    int cols, rows;
};

void write_file(const std::string& name, const std::string& bytes)
{
    // Binary mode keeps every byte as given, which the zero bytes in the message files need. The
    // unnamed stream closes at the end of this statement, so the bytes are in the file before a
    // program is started on it.
    std::ofstream(name, std::ios::binary) << bytes;
}

std::string read_file(const std::string& name)
{
    // A file that cannot be opened gives an empty string, the same as an empty file, so a caller
    // that checks empty() catches both.
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool is_executable(const std::string& name)
{
    struct stat st {};
    // Only the owner's execute bit counts, and a missing file gives false.
    return stat(name.c_str(), &st) == 0 && (st.st_mode & S_IXUSR);
}

// dist/ with PENM2-12.ZIP and install.hlp from `make dist` (the archive given a custom
// menu of its own when the tree has none), and home/ for $HOME. False when zip is missing.
bool make_distribution(const TempDir& dir, std::string& why)
{
    // The shell looks for the tools first and leaves with 99, a status make does not use itself,
    // so missing tools can be told from a failed build. The three empty variables keep this make
    // from taking over the flags and job server of an outer make that runs the tests.
    const ProgramRun make = run_program(
        "/bin/sh", {"-c", "command -v zip >/dev/null && command -v unzip >/dev/null || exit 99; make -s -C \"" PM_SOURCE_DIR "\" dist DISTDIR=\"" + dir.file("dist") + "\""},
        dir.path(), {{"MAKEFLAGS", ""}, {"MFLAGS", ""}, {"MAKELEVEL", ""}});
    if (make.status == 99) {
        why = "zip and unzip are needed";
        return false;
    }
    // ASSERT_EQ returns without a value and would not compile in a function that returns bool. A
    // failed build is therefore recorded here and the function goes on.
    EXPECT_EQ(make.status, 0) << make.out << make.err;
    // The -Z1 option lists bare member names, one to a line, so a plain search for the name is
    // enough.
    const ProgramRun list = run_program("/bin/sh", {"-c", "unzip -Z1 dist/PENM2-12.ZIP"}, dir.path());
    if (list.out.find("ZUROZIR.000") == std::string::npos) {
        dir.write("ZUROZIR.000", "; the custom menu\r\n");
        // The -j option stores the name without a directory. The loose copy is removed afterwards,
        // so the installer can get the menu from the archive only.
        EXPECT_EQ(run_program("/bin/sh", {"-c", "zip -q -j dist/PENM2-12.ZIP ZUROZIR.000 && rm ZUROZIR.000"}, dir.path()).status, 0);
    }
    // Only home/ itself is made. The penmark directory below it is left for the installer to
    // create.
    mkdir(dir.file("home").c_str(), 0777);
    return true;
}

// The installer started in dist/ with HOME=home; the shell tells how it ended.
std::string install_command(const TempDir& dir, const std::string& path = "$PATH")
{
    // The default "$PATH" is expanded by the shell inside the single quotes, not here. HOME and
    // PATH are set for the installer alone, so sleep is still found when a test passes a bare
    // path. The sleep keeps the terminal open after the installer ends, so that the status line
    // can still be read.
    return "sh -c 'cd \"" + dir.file("dist") + "\" && HOME=\"" + dir.file("home") + "\" PATH=\"" + path +
           "\" \"" PM_BIN_DIR "/install\"; echo status=$?; sleep 600'";
}

std::string expected_cfg(const std::string& inst)
{
    return ";\n; PENMARK.CFG created by Penmark Install\n;\n\n"
           "ALIAS       Joe Sysop\n"
           "ADDRESS     2:250/101.0@fidonet\n"
           "START       1\n"
           "NETBOARD    1\n"
           "NODELIST    " + inst + "/NODELIST/\n"
           "EDITOR      vi\n"
           "ORIGIN      The Sysop's Den\n"
           "PATH        " + inst + "/MSG/\n"
           "TOTALAREAS  0\nUSERNUMBER  1\nSEADATES\nWRAPLEN     71\nATTRIBUTES  385\nLINES       4096\n"
           "NOCHECK\nLEFTMARGIN  1\nTEXTWIDTH   69\nAFTERTEXT   ```\nENDAPP\n\n;\n"
           ";\n; Everthing from here down was in SAMPLE.CFG in the archive.\n"
           "; The ENDAPP statement just above prevents Penmark from reading\n"
           "; any of this.  The following documents the config file format:\n;\n;\n\n;\n";
}

// One netmail message in area 1 of the message directory.
void write_netmail(const std::string& msg_dir)
{
    const std::string text = "Welcome to the new board.\r";
    MsgHeader h;
    // At most size() - 1 bytes are copied and no terminator is written, so a longer value is cut
    // and the last byte of the field is left as it was.
    auto set = [](auto& field, const char* value) {
        std::memcpy(field.data(), value, std::min(std::strlen(value), field.size() - 1));
    };
    set(h.from, "Sysop Elsewhere");
    set(h.to, "Joe Sysop");
    set(h.subject, "Hello from 2:250/1");
    set(h.date, "24 Dec 26  06:00:00");
    h.text_offset = 0;
    // The length counts the closing zero byte that is written to KTEXT.001 below: 26 characters
    // with the carriage return, so 27.
    h.text_length = static_cast<uint16_t>(text.size() + 1);
    // The record is exactly one header long, so KDATA.001 ends up holding a single message.
    std::string record(msg_header_size, '\0');
    msg_header_encode(h, reinterpret_cast<unsigned char*>(record.data()));
    write_file(msg_dir + "/KDATA.001", record);
    write_file(msg_dir + "/KTEXT.001", text + std::string(1, '\0'));
}

class InstallE2e : public ::testing::TestWithParam<Size> {};

// The three sessions share one scratch directory and depend on their order: the first installs,
// the second runs over the result, and the third reads mail from it. An ASSERT that fails early
// stops the rest, which would have nothing to work on.
TEST_P(InstallE2e, FirstRunWritesTheFilesSecondRunNothingAndPenmarkReadsTheResult)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    std::string why;
    ASSERT_TRUE(make_distribution(dir, why)) << why;
    const std::string inst = dir.file("home/penmark");
    {
        TmuxSession t(install_command(dir), size.cols, size.rows);
        ASSERT_TRUE(t.wait_for(" Penmark Installation Directory ")) << t.capture_text();
        EXPECT_TRUE(t.wait_for(" Penmark-Linux 1.20 Install "));
        // The default directory has to be on the screen before F10, because the key accepts
        // whatever the field holds.
        ASSERT_TRUE(t.wait_for(inst + "/")) << "the default is $HOME/penmark/";
        t.send_keys("F10");
        ASSERT_TRUE(t.wait_for(" Initial configuration ")) << t.capture_text();
        ASSERT_TRUE(t.wait_for(inst + "/NODELIST/"));
        // The keys follow the order of the form: two numbers, the name, the address, a field left
        // at its default, the editor and the origin. A field added to the form shifts everything
        // typed after it, here and in the other tests that fill it in.
        t.send_literal("1");
        t.send_keys("Tab");
        t.send_literal("1");
        t.send_keys("Tab");
        t.send_literal("Joe Sysop");
        t.send_keys("Tab");
        t.send_literal("2:250/101.0@Fidonet.org");
        // The second Tab passes over the node list directory, which keeps the default awaited
        // above.
        t.send_keys("Tab Tab");
        t.send_literal("vi");
        t.send_keys("Tab");
        t.send_literal("The Sysop's Den");
        t.send_keys("F10");
        ASSERT_TRUE(t.wait_for(" Almost Done -- [F1] for help ")) << t.capture_text();
        EXPECT_TRUE(t.wait_for(" Cleanup and Quit "));
        // The q takes the plain Quit, which leaves the archive in place; c would take Cleanup and
        // Quit, as a later test does.
        t.send_keys("q");
        ASSERT_TRUE(t.wait_for("<< Continue >>")) << "the last word" << t.capture_text();
        t.send_keys("Enter");
        ASSERT_TRUE(t.wait_for("status=0")) << t.capture_text();
    }
    EXPECT_EQ(dir.read("home/penmark/RUNKTOSS.CMD"), "#!/bin/sh\n# RUNKTOSS.CMD created by Penmark Install\ncd " + inst +
                                                          " || exit 1\n" + inst + "/KTOSS -a" + inst + "/KTOSS.CTL\n");
    EXPECT_EQ(dir.read("home/penmark/RUNBSMND.CMD"),
              "#!/bin/sh\n# RUNBSMND.CMD created by Penmark Install\ncd " + inst + " || exit 1\n" PM_BIN_DIR
              "/pmmend --purge --repair " + inst + "/MSG\n")
        << "the base mender beside the installer, on the message directory";
    EXPECT_EQ(dir.read("home/penmark/KTOSS.CTL"), "T 1  50 250 B D H255 M" + inst + "/MSG/\n");
    // The form ${1+"$1"} yields the argument only if one was given. PN.CMD without arguments thus
    // starts penmark with none, not with two empty ones, and an argument with spaces stays whole.
    EXPECT_EQ(dir.read("home/penmark/PN.CMD"), "#!/bin/sh\n# PN.CMD created by Penmark Install\ncd " + inst +
                                                    " || exit 1\n# resize -s 43 80\n" PM_BIN_DIR
                                                    "/penmark ${1+\"$1\"} ${2+\"$2\"}\n")
        << "the reader beside the installer";
    for (const char* script : {"RUNKTOSS.CMD", "RUNBSMND.CMD", "PN.CMD"})
        EXPECT_TRUE(is_executable(inst + "/" + script)) << script;
    const std::string cfg = dir.read("home/penmark/PENMARK.CFG");
    // The text comes from the source tree because the installer leaves no SAMPLE.CFG of its own
    // behind, as checked below.
    const std::string sample = read_file(PM_SOURCE_DIR "/data/SAMPLE.CFG");
    const std::string head = expected_cfg(inst);
    EXPECT_EQ(cfg.substr(0, head.size()), head);
    // The size is tested first because substr throws when its start lies past the end. A file that
    // was cut short then fails the check and does not end the test with an exception.
    EXPECT_TRUE(cfg.size() > head.size() && cfg.substr(head.size()) == sample) << "SAMPLE.CFG follows";
    EXPECT_EQ(dir.read("home/penmark/MSG/MSGAREAS.BB2"),
              "Netmail,0,7,0,0,0,1,0,0,0,999,999,0,0,292,2:250/101.0@fidonet,1,Network mail,,,Joe Sysop\n");
    EXPECT_EQ(dir.read("home/penmark/MSG/ZUROZIR.000").empty(), false) << "the custom menu goes with the messages";
    EXPECT_EQ(dir.read("home/penmark/ZUROZIR.000"), "") << "and not beside the programs";
    EXPECT_FALSE(dir.read("home/penmark/PENMARK.DOC").empty());
    EXPECT_EQ(dir.read("home/penmark/SAMPLE.CFG"), "") << "SAMPLE.CFG went into PENMARK.CFG";
    struct stat st {};
    EXPECT_EQ(stat((inst + "/NODELIST").c_str(), &st), 0);
    EXPECT_FALSE(dir.read("dist/PENM2-12.ZIP").empty()) << "Quit cleans nothing up";

    // The second run: every file is there, so nothing is made and each one is reported.
    const std::vector<std::string> before = {dir.read("home/penmark/RUNKTOSS.CMD"), dir.read("home/penmark/RUNBSMND.CMD"),
                                             dir.read("home/penmark/KTOSS.CTL"), dir.read("home/penmark/PN.CMD"), cfg,
                                             dir.read("home/penmark/MSG/MSGAREAS.BB2")};
    {
        TmuxSession t(install_command(dir), size.cols, size.rows);
        ASSERT_TRUE(t.wait_for(" Penmark Installation Directory ")) << t.capture_text();
        t.send_keys("F10");
        // The names stand in the order in which the installer raises its boxes, and each box must
        // be closed before the next can come.
        for (const char* name : {"RUNKTOSS.CMD", "RUNBSMND.CMD", "KTOSS.CTL", "PN.CMD", "PENMARK.CFG"}) {
            ASSERT_TRUE(t.wait_for(std::string(" Not creating ") + name + " ")) << t.capture_text();
            EXPECT_TRUE(t.wait_for(" One already exists "));
            t.send_keys("Enter");
            // The box has to be gone before the loop goes on, since the line " One already exists
            // " is the same in all five and an old box could answer for the next.
            ASSERT_TRUE(t.wait_gone(std::string(" Not creating ") + name + " "));
        }
        ASSERT_TRUE(t.wait_for(" Almost Done -- [F1] for help ")) << t.capture_text();
        // With PENMARK.CFG already there, the installer goes from the notices to the last menu and
        // the form is not on the screen.
        EXPECT_EQ(t.capture_text().find(" Initial configuration "), std::string::npos);
        t.send_keys("q");
        ASSERT_TRUE(t.wait_for("<< Continue >>"));
        t.send_keys("Enter");
        ASSERT_TRUE(t.wait_for("status=0")) << t.capture_text();
    }
    const std::vector<std::string> after = {dir.read("home/penmark/RUNKTOSS.CMD"), dir.read("home/penmark/RUNBSMND.CMD"),
                                            dir.read("home/penmark/KTOSS.CTL"), dir.read("home/penmark/PN.CMD"),
                                            dir.read("home/penmark/PENMARK.CFG"), dir.read("home/penmark/MSG/MSGAREAS.BB2")};
    // Whole contents are compared, which also covers MSGAREAS.BB2, a file that gets no notice of
    // its own.
    EXPECT_EQ(after, before);

    // penmark through PN.CMD, which names the reader by its full name: PATH need not hold it.
    write_netmail(inst + "/MSG");
    // Starting in / shows that the script finds its directory by its own cd. The two variables are
    // unset so that values from the tester's environment cannot reach penmark.
    TmuxSession t("sh -c 'cd / && unset PENMCFG PENMAPP; \"" + inst + "/PN.CMD\"; echo status=$?; sleep 600'",
                  size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();
    EXPECT_TRUE(t.wait_for("[A]rea change (#1/Netmail) (1-1)")) << t.capture_text();
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("Welcome to the new board.")) << t.capture_text();
    EXPECT_TRUE(t.wait_for("Hello from 2:250/1"));
    EXPECT_TRUE(t.wait_for("| #1 of 1 in Area #1"));
    // The first Escape leaves the reader and the second leaves the program. The wait between them
    // makes sure the second one goes to the menu.
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("Escape");
    EXPECT_TRUE(t.wait_for("status=0")) << t.capture_text();
}

INSTANTIATE_TEST_SUITE_P(Sizes, InstallE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) {
                             // An x joins the two numbers because googletest accepts only letters,
                             // digits and underscores in a parameter name.
                             return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows);
                         });

TEST(InstallE2eExits, TheEarlyWaysOutAndTheirStatuses)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir dir;
    std::string why;
    ASSERT_TRUE(make_distribution(dir, why)) << why;
    {
        // The PATH holds nothing but the empty home directory, so no unpacker can be found. The
        // installer still starts because its command gives the full path.
        TmuxSession t(install_command(dir, dir.file("home")), 80, 25);
        ASSERT_TRUE(t.wait_for(" You must have unzip, PKUNZIP2 or PKUNZIP on your PATH ")) << t.capture_text();
        t.send_keys("Enter");
        EXPECT_TRUE(t.wait_for("status=1")) << t.capture_text();
    }
    {
        TmuxSession t(install_command(dir), 80, 25);
        ASSERT_TRUE(t.wait_for(" Penmark Installation Directory ")) << t.capture_text();
        t.send_keys("Escape");
        EXPECT_TRUE(t.wait_for("status=2")) << t.capture_text();
    }
    {
        TmuxSession t(install_command(dir), 80, 25);
        ASSERT_TRUE(t.wait_for(" Penmark Installation Directory ")) << t.capture_text();
        // C-y empties the field first; otherwise the new path would be mixed with the default
        // already in it.
        t.send_keys("C-y");
        // Neither no nor no/such exists, so the directory cannot be made. Two boxes follow, each
        // closed with its own Enter, before the installer ends with 3.
        t.send_literal(dir.file("no/such/penmark"));
        t.send_keys("F10");
        ASSERT_TRUE(t.wait_for(" Bogus directory; try again ")) << t.capture_text();
        t.send_keys("Enter");
        ASSERT_TRUE(t.wait_for(" Unable to create message directory ")) << t.capture_text();
        t.send_keys("Enter");
        EXPECT_TRUE(t.wait_for("status=3")) << t.capture_text();
    }
    // This comes last because the starts above use the same distribution with its archive in
    // place.
    std::remove(dir.file("dist/PENM2-12.ZIP").c_str());
    {
        TmuxSession t(install_command(dir), 80, 25);
        ASSERT_TRUE(t.wait_for(" PENM2-12.ZIP must be in the default directory ")) << t.capture_text();
        t.send_keys("Enter");
        EXPECT_TRUE(t.wait_for("status=1")) << t.capture_text();
    }
}

TEST(InstallE2eExits, CleanupAndQuitRemovesTheInstallationFilesAndTheInstallerItself)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir dir;
    std::string why;
    ASSERT_TRUE(make_distribution(dir, why)) << why;
    // The installer as it comes with the distribution, beside the archive.
    ASSERT_EQ(run_program("/bin/sh", {"-c", "cp \"" PM_BIN_DIR "/install\" dist/install"}, dir.path()).status, 0);
    // The copy in dist/ is started as ./install because this run deletes the program it was
    // started from. Started from PM_BIN_DIR, it would take away the installer that the other tests
    // need.
    TmuxSession t("sh -c 'cd \"" + dir.file("dist") + "\" && HOME=\"" + dir.file("home") +
                      "\" ./install; echo status=$?; sleep 600'",
                  80, 25);
    ASSERT_TRUE(t.wait_for(" Penmark Installation Directory ")) << t.capture_text();
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for(" Initial configuration ")) << t.capture_text();
    t.send_literal("1");
    t.send_keys("Tab");
    t.send_literal("1");
    t.send_keys("Tab");
    t.send_literal("Joe Sysop");
    t.send_keys("Tab");
    t.send_literal("2:250/101@fidonet");
    // Three Tabs pass over the node list and the editor, which keep their defaults, and land on
    // the origin.
    t.send_keys("Tab Tab Tab");
    t.send_literal("Den");
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for(" Almost Done -- [F1] for help ")) << t.capture_text();
    t.send_keys("c");
    ASSERT_TRUE(t.wait_for("<< Continue >>")) << t.capture_text();
    t.send_keys("Enter");
    ASSERT_TRUE(t.wait_for("status=0")) << t.capture_text();
    // The failing stat shows that each name is gone. The installer can remove its own file while
    // it runs, because Unix keeps the contents until the process ends.
    for (const char* name : {"PENM2-12.ZIP", "install.hlp", "install"}) {
        struct stat st {};
        EXPECT_NE(stat(dir.file(std::string("dist/") + name).c_str(), &st), 0) << name;
    }
    EXPECT_FALSE(dir.read("home/penmark/PENMARK.CFG").empty());
}

// `make install` into a scratch prefix, then penmark-install in a directory that holds
// nothing: it takes the archive installed with it, refuses an address without its domain
// and says so, and every script it writes runs from anywhere, PATH or not.
TEST(InstallE2eInstalled, WorksFromAnyDirectoryAndEveryScriptItWritesRuns)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir dir;
    // DESTDIR goes in front of PREFIX, so the files land in dest/usr. A program that looked for
    // its archive under plain /usr would be looking outside the scratch directory.
    const ProgramRun make = run_program(
        "/bin/sh", {"-c", "command -v zip >/dev/null && command -v unzip >/dev/null || exit 99; make -s -C \"" PM_SOURCE_DIR
                          "\" install-files BINDIR=\"" PM_BIN_DIR "\" PREFIX=/usr DESTDIR=\"" + dir.file("dest") + "\""},
        dir.path(), {{"MAKEFLAGS", ""}, {"MFLAGS", ""}, {"MAKELEVEL", ""}});
    ASSERT_NE(make.status, 99) << "zip and unzip are needed";
    ASSERT_EQ(make.status, 0) << make.out << make.err;
    const std::string prefix = dir.file("dest/usr");
    ASSERT_FALSE(read_file(prefix + "/share/penmark/PENM2-12.ZIP").empty()) << "installed with the programs";
    for (const char* sub : {"elsewhere", "home"})
        mkdir(dir.file(sub).c_str(), 0777);
    const std::string inst = dir.file("home/penmark");
    {
        // The PATH has the system's tools but not dest/usr/bin, so the programs installed there
        // can be reached by full name only.
        TmuxSession t("sh -c 'cd \"" + dir.file("elsewhere") + "\" && HOME=\"" + dir.file("home") +
                          "\" PATH=/usr/bin:/bin \"" + prefix + "/bin/penmark-install\"; echo status=$?; sleep 600'",
                      80, 25);
        ASSERT_TRUE(t.wait_for(" Penmark Installation Directory ")) << t.capture_text();
        t.send_keys("F10");
        ASSERT_TRUE(t.wait_for(" Initial configuration ")) << t.capture_text();
        t.send_literal("1");
        t.send_keys("Tab");
        t.send_literal("1");
        t.send_keys("Tab");
        t.send_literal("Joe Sysop");
        t.send_keys("Tab");
        t.send_literal("2:250/111");
        // Leaving the field with Tab is what sets off the address check, so the box appears before
        // the form is sent with F10.
        t.send_keys("Tab");
        ASSERT_TRUE(t.wait_for(" Invalid address: add @ and the domain, as in 2:250/111@fidonet ")) << t.capture_text();
        // The next key closes the box and goes to the field, which keeps the cursor.
        t.send_keys("C-y");
        // Typing starts only when the box is gone, so that no character of the address is lost to
        // it.
        ASSERT_TRUE(t.wait_gone(" Invalid address")) << t.capture_text();
        t.send_literal("2:250/111@fidonet");
        t.send_keys("Tab Tab Tab");
        t.send_literal("Den");
        t.send_keys("F10");
        ASSERT_TRUE(t.wait_for(" Almost Done -- [F1] for help ")) << t.capture_text();
        t.send_keys("q");
        ASSERT_TRUE(t.wait_for("<< Continue >>")) << t.capture_text();
        t.send_keys("Enter");
        ASSERT_TRUE(t.wait_for("status=0")) << t.capture_text();
    }
    EXPECT_NE(read_file(inst + "/PENMARK.CFG").find("ADDRESS     2:250/111@fidonet\n"), std::string::npos);
    EXPECT_FALSE(read_file(inst + "/PENMARK.DOC").empty()) << "the archive was unpacked";
    EXPECT_NE(read_file(inst + "/PN.CMD").find(prefix + "/bin/penmark ${1+"), std::string::npos) << read_file(inst + "/PN.CMD");

    // The board's tosser, as a sysop puts it beside the scripts, says where it ran; the base
    // mender installed beside penmark-install mends the new board's message directory.
    for (const char* program : {"KTOSS"}) {
        // This KTOSS just appends its name, its working directory and its arguments to the file
        // ran. The shell expands $PWD and $* when the script runs, not when it is written.
        write_file(inst + "/" + program, std::string("#!/bin/sh\necho \"") + program + " $PWD $*\" >> \"" + dir.file("ran") + "\"\n");
        chmod((inst + "/" + program).c_str(), 0755);
    }
    for (const char* script : {"RUNKTOSS.CMD", "RUNBSMND.CMD"}) {
        // The scripts are started from /, so the directory that KTOSS reports can only come from
        // the cd inside RUNKTOSS.CMD.
        const ProgramRun run = run_program(inst + "/" + script, {}, "/", {{"PATH", "/usr/bin:/bin"}});
        EXPECT_EQ(run.status, 0) << script << run.out << run.err;
        if (std::string(script) == "RUNBSMND.CMD")
            EXPECT_NE(run.out.find("0 areas, 0 deleted messages removed"), std::string::npos) << run.out;
    }
    // The whole file is compared, and since KTOSS appends, a second call would add a line and fail
    // the test.
    EXPECT_EQ(read_file(dir.file("ran")), "KTOSS " + inst + " -a" + inst + "/KTOSS.CTL\n");

    TmuxSession t("sh -c 'cd / && unset PENMCFG PENMAPP; PATH=/usr/bin:/bin \"" + inst + "/PN.CMD\"; echo status=$?; sleep 600'",
                  80, 25);
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();
    EXPECT_TRUE(t.wait_for("[A]rea change (#1/Netmail)")) << t.capture_text();
    t.send_keys("Escape");
    EXPECT_TRUE(t.wait_for("status=0")) << t.capture_text();
}

// Status 1 is shared with the missing unpacker and the missing archive, so the text on standard
// error is what tells this case apart.
TEST(InstallE2eExits, WithoutATerminalItSaysSo)
{
    TempDir dir;
    const ProgramRun run = run_program(PM_BIN_DIR "/install", {}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "install: the installer needs a terminal\n");
}

}  // namespace
