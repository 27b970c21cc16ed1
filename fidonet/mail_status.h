#pragma once
// What went wrong in the mail runs of this process, for the exit status of the
// unattended modes.
#include <string>

// Records a problem, one line of text.
void mail_problem(const std::string& line);
// 0 when every run worked; otherwise 2, after the recorded lines went to standard error.
int mail_exit_status();
// Forgets the problems recorded (tests).
void mail_status_reset();
