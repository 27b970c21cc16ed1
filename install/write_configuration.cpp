/*
 * Creates PENMARK.CFG and MSGAREAS.BB2 from the dialog's settings, unless a PENMARK.CFG already
 * exists, in which case neither is written. SAMPLE.CFG is read into memory first, so its text can
 * be carried into the new configuration before the file is removed.
 */
#include "install/install.h"
#include "install/install_texts.h"
#include "platform/file.h"
#include "platform/file_info.h"
#include "platform/file_remove.h"
#include "ui/message_box.h"

#include <optional>

namespace {

// SAMPLE.CFG as unpacked from the archive, when it can be read.
std::optional<std::string> read_sample(const std::string& name)
{
    File file;
    if (file.open(name, FileAccess::read, FileShare::deny_none) != 0)
        return std::nullopt;
    std::string text;
    char block[4096];
    for (;;) {
        const int64_t n = file.read(block, sizeof block);
        // A read error discards what was gathered, so a partial sample is never copied and its
        // file stays.
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        text.append(block, static_cast<size_t>(n));
    }
    return text;
}

}  // namespace

void write_configuration(InstallSettings& settings)
{
    const std::string& dir = settings.install_dir;
    if (file_info(dir + "/PENMARK.CFG").exists) {
        already_exists_box("PENMARK.CFG");
        return;
    }
    status_close();
    if (!config_dialog(settings))
        return;
    status_box_titled(" Please wait ", " Building PENMARK.CFG ");
    const std::string sample_name = dir + "/SAMPLE.CFG";
    const std::optional<std::string> sample = read_sample(sample_name);
    // SAMPLE.CFG lives on in PENMARK.CFG, so it goes only once that is written.
    if (write_new_file(dir, "PENMARK.CFG", penmark_cfg_text(settings, sample ? &*sample : nullptr), false) && sample)
        file_remove(sample_name);
    // Runs whether or not PENMARK.CFG could be written.
    write_new_file(settings.msg_dir, "MSGAREAS.BB2", msgareas_text(settings), false);
}
