/*
 * Gives console_set_sink and console_write one shared atomic to meet at.
 */
#pragma once
#include "platform/console_write.h"

#include <atomic>

std::atomic<ConsoleSink>& console_sink();
