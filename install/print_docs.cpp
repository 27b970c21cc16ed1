#include "install/install.h"
#include "platform/file.h"
#include "platform/printer.h"
#include "ui/key_get.h"
#include "ui/message_box.h"

#include <algorithm>
#include <string>

namespace {

// Lines go to the printer at most this long; a longer one goes in pieces.
constexpr size_t doc_line_length = 132;

void report(const char* text)
{
    error_box(text);
    status_wait_any();
}

// The box, with a line under it naming the command or file of $PENMPRN that failed.
void report_printer(const char* text)
{
    const std::string detail = " " + printer_failure() + " ";
    error_box2(text, detail.c_str());
    status_wait_any();
}

// True when ESC was pressed since the last look; other keys are passed over.
bool escape_pressed()
{
    // Consumes queued keys up to and including the first ESC; later ones stay queued.
    while (key_ready())
        if (key_get() == key_esc)
            return true;
    return false;
}

}  // namespace

void print_docs(const InstallSettings& settings)
{
    if (!printer_ready()) {
        report_printer(" Printer not ready ");
        return;
    }
    File doc;
    if (doc.open(settings.install_dir + "/PENMARK.DOC", FileAccess::read, FileShare::deny_none) != 0) {
        report(" Can't open doc file PENMARK.DOC ");
        return;
    }
    PrinterJob printer;
    if (!printer.open()) {
        report_printer(" Can't open PRN ");
        return;
    }
    std::string pending;
    char block[4096];
    bool at_end = false;
    while (!at_end || !pending.empty()) {
        if (!at_end && pending.find('\n') == std::string::npos && pending.size() < doc_line_length) {
            const int64_t n = doc.read(block, sizeof block);
            if (n <= 0)
                at_end = true;
            else
                pending.append(block, static_cast<size_t>(n));
            continue;
        }
        const size_t end = pending.find('\n');
        const size_t take = end != std::string::npos && end < doc_line_length ? end + 1
                                                                                : std::min(pending.size(), doc_line_length);
        if (!printer.write(std::string_view(pending).substr(0, take))) {
            report_printer(" Printing failed ");
            return;
        }
        pending.erase(0, take);
        if (escape_pressed()) {
            printer.close();
            status_box_titled(" from keyboard ", " Printing Aborted ");
            status_wait_any();
            return;
        }
    }
    if (!printer.close())
        report_printer(" Printing failed ");
}
