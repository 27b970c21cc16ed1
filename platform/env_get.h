#pragma once
#include <optional>
#include <string>

// The value of an environment variable, or nothing when it is not set.
std::optional<std::string> env_get(const char* name);
