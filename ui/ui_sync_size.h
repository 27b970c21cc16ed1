#pragma once

// Takes the screen size from the cell screen into the UiState (no-pointer rectangle too).
void ui_sync_size();
