#pragma once
#include <atomic>

// The active code page number as set (0 = 437).
std::atomic<int>& codepage_active();
