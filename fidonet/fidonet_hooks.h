#pragma once

// Fills the start-up hooks with the import, the export and their exit status.
void fidonet_install_hooks();
