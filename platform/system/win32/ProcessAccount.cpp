/*
 * Reads the user's SID from the process token and turns it into text.
 */
#include "platform/system/win32/ProcessAccount.h"

#include <windows.h>

#include <sddl.h>

#include <vector>

namespace sysaccount {

std::wstring ProcessAccountSid()
{
    HANDLE hToken = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &hToken))
        return {};
    DWORD nSize = 0;
    // This call is expected to fail; it is made for nSize, the room that TOKEN_USER and its SID
    // need.
    GetTokenInformation(hToken, TokenUser, nullptr, 0, &nSize);
    std::vector<BYTE> buffer(nSize ? nSize : 1);
    std::wstring sid;
    wchar_t* pszSid = nullptr;
    if (GetTokenInformation(hToken, TokenUser, buffer.data(), nSize, &nSize) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &pszSid)) {
        sid = pszSid;
        // ConvertSidToStringSidW allocates the text, and LocalFree is its matching release.
        LocalFree(pszSid);
    }
    CloseHandle(hToken);
    return sid;
}

} // namespace sysaccount
