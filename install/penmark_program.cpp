/*
 * Gives the command names of two programs: what process_sibling_program returns, or the bare name
 * when that is empty.
 */
#include "install/install_texts.h"
#include "platform/process_own_file.h"

namespace {

std::string sibling_or_bare(const std::string& name)
{
    const std::string beside = process_sibling_program(name);
    return beside.empty() ? name : beside;
}

}  // namespace

std::string penmark_program()
{
    return sibling_or_bare("penmark");
}

std::string pmmend_program()
{
    return sibling_or_bare("pmmend");
}
