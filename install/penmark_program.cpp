#include "install/install_texts.h"
#include "platform/process_own_file.h"

std::string penmark_program()
{
    const std::string beside = process_sibling_program("penmark");
    return beside.empty() ? std::string("penmark") : beside;
}
