// The files the installer writes, byte for byte: the four start-up files, PENMARK.CFG
// (with and without a nodelist, an editor and SAMPLE.CFG) and MSGAREAS.BB2; files that
// exist are never touched, each one reported in its own box.
#include "install/install.h"
#include "install/install_texts.h"
#include "support/headless_screen.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The directories carry no closing slash; the text functions add one where a file needs it. The
// editor stays empty, so that the configuration gets no EDITOR line unless a test sets one.
InstallSettings settings_for(const std::string& dir)
{
    InstallSettings s;
    s.install_dir = dir;
    s.msg_dir = dir + "/MSG";
    s.start_area = "3";
    s.net_board = "1";
    s.name = "Joe Sysop";
    s.address = "2:250/101.0@fidonet";
    s.nodelist_dir = dir + "/NODELIST";
    s.origin = "The Sysop's Den";
    return s;
}

// The part of PENMARK.CFG that does not depend on the settings. It closes with ENDAPP, so that
// text appended from SAMPLE.CFG comes after the point where reading stops.
const char* const cfg_fixed_block = "TOTALAREAS  0\nUSERNUMBER  1\nSEADATES\nWRAPLEN     71\nATTRIBUTES  385\n"
                                    "LINES       4096\nNOCHECK\nLEFTMARGIN  1\nTEXTWIDTH   69\nAFTERTEXT   ```\n"
                                    "ENDAPP\n\n;\n";

TEST(InstallTexts, StartUpScripts)
{
    // The texts are compared in full, so any change of wording or spacing in a script has to be
    // made here as well. The exit after a failed cd keeps the program from running in the wrong
    // directory.
    EXPECT_EQ(runktoss_text("/home/joe/penmark"), "#!/bin/sh\n"
                                                  "# RUNKTOSS.CMD created by Penmark Install\n"
                                                  "cd /home/joe/penmark || exit 1\n"
                                                  "/home/joe/penmark/KTOSS -a/home/joe/penmark/KTOSS.CTL\n");
    EXPECT_EQ(runbsmnd_text("/home/joe/penmark", "/home/joe/penmark/MSG", "/usr/bin/pmmend"), "#!/bin/sh\n"
                                                  "# RUNBSMND.CMD created by Penmark Install\n"
                                                  "cd /home/joe/penmark || exit 1\n"
                                                  "/usr/bin/pmmend --purge --repair /home/joe/penmark/MSG\n");
    // ${1+"$1"} expands to the quoted argument if one was given and to nothing otherwise. Started
    // without arguments, the reader thus gets none, where a plain "$1" would pass an empty one; an
    // argument with blanks stays one word.
    EXPECT_EQ(pn_cmd_text("/home/joe/penmark", "/usr/local/bin/penmark"), "#!/bin/sh\n"
                                                                       "# PN.CMD created by Penmark Install\n"
                                                                       "cd /home/joe/penmark || exit 1\n"
                                                                       "# resize -s 43 80\n"
                                                                       "/usr/local/bin/penmark ${1+\"$1\"} ${2+\"$2\"}\n");
    EXPECT_EQ(pn_cmd_text("/srv/bbs", "penmark"), "#!/bin/sh\n# PN.CMD created by Penmark Install\ncd /srv/bbs || exit 1\n"
                                                  "# resize -s 43 80\npenmark ${1+\"$1\"} ${2+\"$2\"}\n")
        << "no reader beside the installer: the one on PATH";
    EXPECT_EQ(ktoss_ctl_text("/home/joe/penmark/MSG"), "T 1  50 250 B D H255 M/home/joe/penmark/MSG/\n");
}

TEST(InstallTexts, ScriptsQuoteDirectoriesTheShellWouldSplitOrExpand)
{
    // The option -a goes inside the quotes together with its path, so that '-a/srv/my
    // bbs/KTOSS.CTL' reaches the program as one argument.
    EXPECT_EQ(runktoss_text("/srv/my bbs"), "#!/bin/sh\n"
                                            "# RUNKTOSS.CMD created by Penmark Install\n"
                                            "cd '/srv/my bbs' || exit 1\n"
                                            "'/srv/my bbs/KTOSS' '-a/srv/my bbs/KTOSS.CTL'\n");
    // Within single quotes the shell expands neither $HOME nor the backticks.
    EXPECT_EQ(sh_quote("/srv/$HOME`x`"), "'/srv/$HOME`x`'");
    // A single quote cannot stand inside single quotes, so the text is closed, an escaped quote
    // added and the quotes opened again: '/srv/it', then \', then 's'.
    EXPECT_EQ(sh_quote("/srv/it's"), "'/srv/it'\\''s'");
    // Letters, digits, slash, dot, hyphen and underscore mean nothing special to the shell here,
    // so such a path stays bare.
    EXPECT_EQ(sh_quote("/srv/bbs-1.2_x"), "/srv/bbs-1.2_x");
    // The root directory is held as the empty text.
    EXPECT_EQ(runbsmnd_text("", "", "pmmend"),
              "#!/bin/sh\n# RUNBSMND.CMD created by Penmark Install\ncd / || exit 1\npmmend --purge --repair /\n");
}

TEST(InstallTexts, DirectoriesAreNormalisedForUse)
{
    // Without the closing slash, a caller can append "/" and a name and get exactly one slash
    // between them.
    EXPECT_EQ(directory_normalise("  /home/joe/penmark/   "), "/home/joe/penmark");
    EXPECT_EQ(directory_normalise("\\srv\\bbs\\"), "/srv/bbs");
    // The root loses its only slash, so appending "/MSG" still gives a right path. A blank field
    // also gives the empty text, so the two can no longer be told apart after this step.
    EXPECT_EQ(directory_normalise("/"), "");
    EXPECT_EQ(directory_normalise(""), "");
}

TEST(InstallTexts, Configuration)
{
    InstallSettings s = settings_for("/home/joe/penmark");
    const std::string head = ";\n; PENMARK.CFG created by Penmark Install\n;\n\n"
                             "ALIAS       Joe Sysop\n"
                             "ADDRESS     2:250/101.0@fidonet\n"
                             "START       3\n"
                             "NETBOARD    1\n";
    // A null sample stands for no SAMPLE.CFG: the text ends with the fixed block, without the
    // lines that introduce the sample.
    EXPECT_EQ(penmark_cfg_text(s, nullptr), head + "NODELIST    /home/joe/penmark/NODELIST/\n"
                                                   "ORIGIN      The Sysop's Den\n"
                                                   "PATH        /home/joe/penmark/MSG/\n" +
                                                   cfg_fixed_block);

    // With no nodelist directory the NODELIST line is replaced by NONODELIST, not just left out.
    // The editor command is copied as it was typed, its own quotes included.
    s.nodelist_dir.clear();
    s.editor = "vi -c 'set tw=72'";
    // The sample mixes in CR LF line ends and stops without one, to show that it is appended byte
    // for byte with nothing converted or added.
    const std::string sample = "; the keywords\r\nALIAS Somebody\r\nno line end";
    EXPECT_EQ(penmark_cfg_text(s, &sample),
              head + "NONODELIST\n"
                     "EDITOR      vi -c 'set tw=72'\n"
                     "ORIGIN      The Sysop's Den\n"
                     "PATH        /home/joe/penmark/MSG/\n" +
                  cfg_fixed_block +
                  ";\n; Everthing from here down was in SAMPLE.CFG in the archive.\n"
                  "; The ENDAPP statement just above prevents Penmark from reading\n"
                  "; any of this.  The following documents the config file format:\n;\n;\n\n;\n" +
                  sample);
}

TEST(InstallTexts, AreaFile)
{
    // The whole file is one line of comma-separated fields, with the address and the sysop's name
    // taken from the settings.
    EXPECT_EQ(msgareas_text(settings_for("/home/joe/penmark")),
              "Netmail,0,7,0,0,0,1,0,0,0,999,999,0,0,292,2:250/101.0@fidonet,1,Network mail,,,Joe Sysop\n");
}

bool executable(const std::string& name)
{
    // A file that cannot be found counts as not executable, and the owner's run bit alone decides
    // for the others.
    struct stat st {};
    return stat(name.c_str(), &st) == 0 && (st.st_mode & S_IXUSR);
}

TEST(InstallFiles, CommandFilesAreWrittenOnceWithTheRunBit)
{
    HeadlessScreen screen;
    TempDir dir;
    InstallSettings s = settings_for(dir.path());
    write_command_files(s);
    // The expected texts come from the functions whose wording the tests above fix, so what is
    // checked here is which file gets which text. Asking pmmend_program and penmark_program again
    // makes the result independent of where those programs lie on the machine.
    EXPECT_EQ(dir.read("RUNKTOSS.CMD"), runktoss_text(dir.path()));
    EXPECT_EQ(dir.read("RUNBSMND.CMD"), runbsmnd_text(dir.path(), s.msg_dir, pmmend_program()));
    EXPECT_EQ(dir.read("KTOSS.CTL"), ktoss_ctl_text(s.msg_dir));
    EXPECT_EQ(dir.read("PN.CMD"), pn_cmd_text(dir.path(), penmark_program()));
    for (const char* script : {"RUNKTOSS.CMD", "RUNBSMND.CMD", "PN.CMD"})
        EXPECT_TRUE(executable(dir.file(script))) << script;
    // KTOSS.CTL is handed to KTOSS as its control file and not run, so it gets no run bit.
    EXPECT_FALSE(executable(dir.file("KTOSS.CTL")));
    EXPECT_EQ(screen.dry_reads(), 0u) << "no box waited for a key";
}

TEST(InstallFiles, FilesThatExistAreLeftAloneEachWithItsBox)
{
    HeadlessScreen screen;
    TempDir dir;
    InstallSettings s = settings_for(dir.path());
    dir.write("RUNKTOSS.CMD", "my own\n");
    dir.write("runbsmnd.cmd", "mine too\n");  // another letter case names the same file
    // Even an empty file counts as existing and has to stay empty.
    dir.write("KTOSS.CTL", "");
    dir.write("PN.CMD", "pn\n");
    std::vector<std::string> texts;
    // One callback for each expected box, queued before the run because write_command_files does
    // not return until its boxes have been closed.
    for (int i = 0; i < 4; ++i)
        screen.then([&] {
            // The text is taken before the key is queued, since the key closes the box.
            texts.push_back(box_under(screen, " One already exists "));
            screen.keys({13});
        });
    write_command_files(s);
    // Comparing the whole list checks the number and the order of the boxes too. The second one
    // shows the installer's own spelling, RUNBSMND.CMD, although the file found is in small
    // letters.
    EXPECT_EQ(texts, (std::vector<std::string>{" Not creating RUNKTOSS.CMD ", " Not creating RUNBSMND.CMD ",
                                               " Not creating KTOSS.CTL ", " Not creating PN.CMD "}));
    EXPECT_EQ(dir.read("RUNKTOSS.CMD"), "my own\n");
    EXPECT_EQ(dir.read("runbsmnd.cmd"), "mine too\n");
    // An absent file reads as the empty text, so this shows that nothing was created under the
    // capital name.
    EXPECT_EQ(dir.read("RUNBSMND.CMD"), "") << "no second file beside it";
    EXPECT_EQ(dir.read("KTOSS.CTL"), "");
    EXPECT_EQ(dir.read("PN.CMD"), "pn\n");
}

}  // namespace
