#include "ui/ui_state.h"

// Never destroyed: threads still running while the process ends may use it.
UiState& ui_state = *new UiState();

std::string ui_hook_default::macro_expander(const std::string& text)
{
    return text;
}
