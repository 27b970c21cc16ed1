/*
 * Holds the single dialog state, without a window until area_select opens one.
 */
#include "reader/area_select_form.h"

AreaSelectForm area_select_form;
