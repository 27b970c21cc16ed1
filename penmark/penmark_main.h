#pragma once

// The start-up sequence of penmark; returns the exit status.
int penmark_main(int argc, char** argv);
