/*
 * Gives critical_enter and critical_exit the same recursive mutex to work on.
 */
#pragma once
#include <mutex>

std::recursive_mutex& critical_mutex();
