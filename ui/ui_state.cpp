#include "ui/ui_state.h"

// Never destroyed: threads still running while the process ends may use it.
UiState& ui_state = *new UiState();
