/*
 * Translates key codes in both directions: a table for the named keys, an offset for the function
 * keys, and letters and digits unchanged. Anything else gives 0.
 */
#include "platform/ui/win32/KeyCodes.h"

namespace {

struct SKeyPair {
    int nKey;
    int nVirtualKey;
};

constexpr SKeyPair kNamedKeys[] = {
    {kKeyBack, VK_BACK}, {kKeyTab, VK_TAB}, {kKeyReturn, VK_RETURN}, {kKeyEscape, VK_ESCAPE}, {kKeySpace, VK_SPACE}};

// Letters and digits are their ASCII capitals and digits on both sides.
bool IsLetterOrDigit(int n) { return (n >= '0' && n <= '9') || (n >= 'A' && n <= 'Z'); }

// Every code either side knows fits a byte.
int Narrow(WPARAM n) { return n > 0xFF ? 0 : static_cast<int>(n); }

} // namespace

WPARAM KeyOf(WPARAM nVirtualKey)
{
    // A code above 0xFF becomes 0 rather than being cut to an int that might match a real key.
    int n = Narrow(nVirtualKey);
    for (const SKeyPair& pair : kNamedKeys) {
        if (pair.nVirtualKey == n)
            return static_cast<WPARAM>(pair.nKey);
    }
    // Both ranges run in step, so VK_F3, two past VK_F1, gives kKeyF1 + 2.
    if (n >= VK_F1 && n < VK_F1 + kFunctionKeys)
        return static_cast<WPARAM>(kKeyF1 + (n - VK_F1));
    return IsLetterOrDigit(n) ? nVirtualKey : 0;
}

WPARAM VirtualKeyOf(WPARAM nKey)
{
    int n = Narrow(nKey);
    for (const SKeyPair& pair : kNamedKeys) {
        if (pair.nKey == n)
            return static_cast<WPARAM>(pair.nVirtualKey);
    }
    if (n >= kKeyF1 && n < kKeyF1 + kFunctionKeys)
        return static_cast<WPARAM>(VK_F1 + (n - kKeyF1));
    return IsLetterOrDigit(n) ? nKey : 0;
}
