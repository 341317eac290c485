/*
 * Shows a Windows message box for the program's own style bits and gives back the program's own
 * answer codes. Small tables pair the two sets of values; the button and icon parts of nType are
 * masked out and looked up separately, then joined.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/win32/ScreenText.h"
#include "platform/ui/win32/Windows.h"

#include <span>

namespace {

struct SBoxPair {
    UINT nOurs;
    UINT nWindows;
};

constexpr SBoxPair kButtons[] = {{kBoxOk, MB_OK}, {kBoxYesNo, MB_YESNO}};
constexpr SBoxPair kIcons[] = {{kBoxIconError, MB_ICONERROR},
                               {kBoxIconQuestion, MB_ICONQUESTION},
                               {kBoxIconExclamation, MB_ICONEXCLAMATION},
                               {kBoxIconInformation, MB_ICONINFORMATION}};
constexpr SBoxPair kAnswers[] = {{kIdOk, IDOK}, {kIdYes, IDYES}, {kIdNo, IDNO}};

UINT ToWindows(UINT nOurs, std::span<const SBoxPair> table)
{
    for (const SBoxPair& pair : table) {
        if (pair.nOurs == nOurs)
            return pair.nWindows;
    }
    // Zero adds no bits to the style: an unlisted button set shows as MB_OK, an unlisted icon as
    // none.
    return 0;
}

int AnswerOf(int nWindows, UINT nType)
{
    for (const SBoxPair& pair : kAnswers) {
        if (static_cast<int>(pair.nWindows) == nWindows)
            return static_cast<int>(pair.nOurs);
    }
    // A result outside the table, such as the 0 of a box that failed to open, counts as no for a
    // yes/no question, never as yes.
    return (nType & kBoxButtonsMask) == kBoxYesNo ? kIdNo : kIdOk;
}

} // namespace

int ShowMessageBox(HWND hOwner, const std::string& strText, const std::string& strCaption, UINT nType)
{
    HWND hBoxOwner = hOwner ? hOwner : GetActiveWindow();
    // Without an owner the box still keeps every window of the program waiting.
    UINT nStyle = ToWindows(nType & kBoxButtonsMask, kButtons) | ToWindows(nType & kBoxIconMask, kIcons) |
                  (hBoxOwner ? 0 : MB_TASKMODAL);
    return AnswerOf(MessageBoxW(hBoxOwner, ToScreen(strText).c_str(), ToScreen(strCaption).c_str(), nStyle), nType);
}
