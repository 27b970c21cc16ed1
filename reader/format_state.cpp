#include "reader/format_message.h"

#include "reader/reader_state.h"

uint8_t page_line = 0;

namespace {

// A text of its own that lives for the whole run, as every state of the reader does.
std::string& lasting_text()
{
    return *new std::string;
}

}  // namespace

std::string& reply_msgid = lasting_text();
std::string& reply_charset = lasting_text();
