#pragma once
// Installs the maintenance tools behind the reader's commands (Ctrl-K, the custom menu,
// " Breakdown Echo "). Called once at start-up, before the reader can run.
void maint_hooks_install();
