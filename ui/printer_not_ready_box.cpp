/*
 * Pads the printer failure text with blanks for the error box.
 */
#include "ui/message_box.h"

#include "platform/printer.h"

#include <string>

void printer_not_ready_box()
{
    const std::string detail = " " + printer_failure() + " ";
    error_box2(" Printer not ready ", detail.c_str());
}
