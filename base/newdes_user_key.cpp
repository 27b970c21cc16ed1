#include "base/newdes_user_key.h"

NewdesKey newdes_user_key(std::string_view typed)
{
    NewdesKey key{};
    size_t n = typed.size() < key.size() ? typed.size() : key.size();
    for (size_t i = 0; i < n; ++i)
        key[i] = static_cast<uint8_t>(typed[i]);
    if (n == 0 || n == key.size())
        return key;
    // Copied forward from the key being built, so the period is n - 1; for n = 1 every
    // byte copies itself and the zeros stay.
    for (size_t i = n - 1; i < key.size(); ++i)
        key[i] = key[i - (n - 1)];
    return key;
}
