#include "server/core/ConstantTime.h"

bool ConstantTimeEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    // The compiler may not turn the loop into an early exit through this.
    return *static_cast<volatile unsigned char*>(&difference) == 0;
}
