#pragma once
#include "base/base_retry.h"
#include "platform/file.h"

#include <functional>
#include <string>

// Opens a base file shared (deny none). A sharing violation (EACCES) is retried by rule,
// with before_pause running before each pause (the callers' "awaiting access" boxes);
// every other error is final. Returns 0 or the errno value of the last attempt.
int base_open(File& file, const std::string& name, FileAccess access, unsigned flags,
              RetryRule rule, const std::function<void()>& before_pause = {});
