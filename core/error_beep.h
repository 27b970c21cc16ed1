#pragma once

// The reaction to an invalid key or entry: the terminal bell, unless BELL is absent from
// the configuration (Config::quiet).
void error_beep();
