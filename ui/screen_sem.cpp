/*
 * The object is allocated and never deleted, so no static destructor runs on it at exit.
 */
#include "ui/screen_sem.h"

RamSemaphore& screen_sem = *new RamSemaphore();
