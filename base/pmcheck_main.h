#pragma once

// pmcheck: the message-base checker's command line; returns the exit status.
int pmcheck_main(int argc, char** argv);
