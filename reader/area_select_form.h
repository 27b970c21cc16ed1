#pragma once
// The open " Area Selection " dialog, shared by area_select and the validator of its area
// field, which rewrites the dialog's lines and its Msg # field.
#include <cstdint>

struct Window;

struct AreaSelectForm {
    Window* window = nullptr;  // null while no dialog is open
    char area[13] = {};        // "Area #/name:" field, 12 positions
    char msg[6] = {};          // "Msg #:" field, 5 positions
};

extern AreaSelectForm area_select_form;

// Writes the " Current: " and " Attrib: " lines of the dialog for an area.
void area_select_show_area(uint16_t area);
