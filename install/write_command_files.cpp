/*
 * Shows a wait box, then writes four generated files into the installation directory; the three
 * .CMD files pass true as the last argument, KTOSS.CTL passes false.
 */
#include "install/install.h"
#include "install/install_texts.h"
#include "ui/message_box.h"

void write_command_files(const InstallSettings& settings)
{
    status_box_titled(" Wait again ", " Building miscellaneous files ");
    const std::string& dir = settings.install_dir;
    write_new_file(dir, "RUNKTOSS.CMD", runktoss_text(dir), true);
    write_new_file(dir, "RUNBSMND.CMD", runbsmnd_text(dir, settings.msg_dir, pmmend_program()), true);
    write_new_file(dir, "KTOSS.CTL", ktoss_ctl_text(settings.msg_dir), false);
    write_new_file(dir, "PN.CMD", pn_cmd_text(dir, penmark_program()), true);
}
