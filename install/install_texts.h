#pragma once
// The texts of the files the installer writes, byte for byte. Directories are passed as
// held in InstallSettings (no final '/').
#include "install/install.h"

#include <string>

std::string runktoss_text(const std::string& install_dir);
// pmmend: the base mender's program, a full name or a bare one; it purges and mends the
// message directory msg_dir.
std::string runbsmnd_text(const std::string& install_dir, const std::string& msg_dir, const std::string& pmmend);
std::string ktoss_ctl_text(const std::string& msg_dir);
// penmark: the reader's program, a full name or a bare one looked up on PATH.
std::string pn_cmd_text(const std::string& install_dir, const std::string& penmark);
// The reader installed beside the installer (build/bin/penmark for build/bin/install,
// PREFIX/bin/penmark for PREFIX/bin/penmark-install); "penmark", looked up on PATH, when
// there is none.
std::string penmark_program();
// The base mender installed beside the installer in the same way, or "pmmend".
std::string pmmend_program();
// The configuration; sample, when given, is SAMPLE.CFG of the archive, kept after ENDAPP.
std::string penmark_cfg_text(const InstallSettings& settings, const std::string* sample);
std::string msgareas_text(const InstallSettings& settings);

// A word for an sh script: as it stands when it holds only characters the shell takes
// literally, else in single quotes.
std::string sh_quote(const std::string& word);
// A directory as typed, for use: blanks and tabs trimmed, '\' as '/', the final '/'
// removed (so "/" gives the empty text, the root).
std::string directory_normalise(const std::string& field);
