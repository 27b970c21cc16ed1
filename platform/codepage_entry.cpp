/*
 * Looks a byte up in the active table, with 437 standing in when the number has none.
 */
#include "platform/codepage.h"
#include "platform/codepage_state.h"

const CodepageEntry& codepage_entry(uint8_t byte)
{
    const CodepageEntry* table = codepage_table(codepage_active());
    if (!table)
        table = codepage_table(437);
    return table[byte];
}
