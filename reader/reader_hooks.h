#pragma once
// Reader commands whose work lives above the reader (the maintenance tools). The program
// fills these in at start-up; an entry left as it is sounds the invalid-key beep.
struct ReaderHooks {
    // Ctrl-K: the kill-junk dialog, which starts its worker and returns.
    void (*kill_junk)();
    // " Breakdown Echo ": the breakdown dialog for the current area.
    void (*breakdown)();
    // Backslash: the custom menu; the key code of the chosen entry, or 0.
    int (*custom_menu)();
};

extern ReaderHooks reader_hooks;

// The reader's ends of the commands above.
struct ReaderRun;
// Ctrl-K: kill junk, then the area is counted again; false when it is empty now.
bool reader_kill_junk(ReaderRun& run);
// Alt-N: the nodelist scanner, or " No nodelist available. " without a nodelist.
void reader_nodelist_review();
