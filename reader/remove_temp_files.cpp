/*
 * Deletes the message work file and its companion by fixed names.
 */
#include "reader/format_message.h"

#include "platform/file_remove.h"

void remove_temp_files()
{
    file_remove("MSGTMP");
    file_remove("MSGTMP.INF");
}
