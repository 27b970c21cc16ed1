// The start-up scripts: sh scripts that change to the installation directory and run
// their program, named by its full path so that no script depends on PATH. The board's
// programs keep their names without the DOS .EXE.
#include "install/install_texts.h"

namespace {

std::string script_head(const char* name, const std::string& install_dir)
{
    return std::string("#!/bin/sh\n# ") + name + " created by Penmark Install\ncd " +
           sh_quote(install_dir.empty() ? "/" : install_dir) + " || exit 1\n";
}

}  // namespace

std::string runktoss_text(const std::string& install_dir)
{
    return script_head("RUNKTOSS.CMD", install_dir) + sh_quote(install_dir + "/KTOSS") + " " +
           sh_quote("-a" + install_dir + "/KTOSS.CTL") + "\n";
}

std::string runbsmnd_text(const std::string& install_dir, const std::string& msg_dir, const std::string& pmmend)
{
    return script_head("RUNBSMND.CMD", install_dir) + sh_quote(pmmend) + " --purge --repair " +
           sh_quote(msg_dir.empty() ? "/" : msg_dir) + "\n";
}

std::string ktoss_ctl_text(const std::string& msg_dir)
{
    return "T 1  50 250 B D H255 M" + msg_dir + "/\n";
}

std::string pn_cmd_text(const std::string& install_dir, const std::string& penmark)
{
    return script_head("PN.CMD", install_dir) + "# resize -s 43 80\n" + sh_quote(penmark) +
           " ${1+\"$1\"} ${2+\"$2\"}\n";
}
