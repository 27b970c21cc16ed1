/*
 * Copies an environment value; a null name counts as not set, a set but empty variable gives an
 * empty string.
 */
#include "platform/env_get.h"

#include <cstdlib>

std::optional<std::string> env_get(const char* name)
{
    const char* value = name ? std::getenv(name) : nullptr;
    if (!value)
        return std::nullopt;
    return std::string(value);
}
