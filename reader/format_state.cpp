#include "reader/format_message.h"

#include "reader/reader_state.h"

uint8_t page_line = 0;

namespace {

// Lives for the whole run, as every state of the reader does.
std::string& lasting_text()
{
    static std::string* text = new std::string;
    return *text;
}

}  // namespace

std::string& reply_msgid = lasting_text();
