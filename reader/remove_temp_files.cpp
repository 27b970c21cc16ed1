/*
 * Removes the temporary text and info files, reporting no outcome.
 */
#include "reader/format_message.h"

#include "core/temp_files.h"
#include "platform/file_remove.h"

void remove_temp_files()
{
    file_remove(temp_text_name());
    file_remove(temp_info_name());
}
