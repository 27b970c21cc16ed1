/*
 * Holds the insert mode, kept between fields, and the editing flag.
 */
#include "ui/form.h"

bool form_insert = false;
std::atomic<bool> form_editing{false};
