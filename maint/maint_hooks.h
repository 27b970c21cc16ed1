#pragma once
// Installs the maintenance tools behind the reader's commands (Ctrl-K, the custom menu,
// " Breakdown Echo ") and the showing of the workers' result boxes. Called once at
// start-up, before the reader can run.
void maint_hooks_install();
