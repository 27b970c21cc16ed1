/*
 * Builds the configuration as keyword lines from the settings, followed by fixed defaults and
 * ENDAPP. The optional sample text is appended last, so it lies behind ENDAPP and serves as
 * documentation.
 */
#include "install/install_texts.h"

std::string penmark_cfg_text(const InstallSettings& s, const std::string* sample)
{
    std::string text = ";\n; PENMARK.CFG created by Penmark Install\n;\n\n";
    text += "ALIAS       " + s.name + "\n";
    text += "ADDRESS     " + s.address + "\n";
    text += "START       " + s.start_area + "\n";
    text += "NETBOARD    " + s.net_board + "\n";
    // Directories are held without a final slash, so one is added: "/opt/nodes" is written as
    // "/opt/nodes/".
    if (s.nodelist_dir.empty())
        text += "NONODELIST\n";
    else
        text += "NODELIST    " + s.nodelist_dir + "/\n";
    // Left out when empty, so no EDITOR keyword stands without a value.
    if (!s.editor.empty())
        text += "EDITOR      " + s.editor + "\n";
    text += "ORIGIN      " + s.origin + "\n";
    text += "PATH        " + s.msg_dir + "/\n";
    text += "TOTALAREAS  0\nUSERNUMBER  1\nSEADATES\nWRAPLEN     71\nATTRIBUTES  385\nLINES       4096\n"
            "NOCHECK\nLEFTMARGIN  1\nTEXTWIDTH   69\nAFTERTEXT   ```\nENDAPP\n\n;\n";
    if (sample) {
        text += ";\n; Everthing from here down was in SAMPLE.CFG in the archive.\n"
                "; The ENDAPP statement just above prevents Penmark from reading\n"
                "; any of this.  The following documents the config file format:\n;\n;\n\n;\n";
        text += *sample;
    }
    return text;
}
