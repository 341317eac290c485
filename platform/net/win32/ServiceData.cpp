// Where the service keeps its files and settings on Windows: a folder under
// %ProgramData% that only the service's account, the system and the
// administrators may touch, and the Parameters of its registry key.
#include "platform/net/ServiceManager.h"

#include "platform/net/SocketError.h"
#include "platform/net/win32/WideText.h"
#include "platform/system/win32/ProcessAccount.h"

#include <windows.h>

#include <sddl.h>
#include <shlobj.h>

namespace fs = std::filesystem;

namespace {

// The known folder rather than %ProgramData%: a service's environment need
// not have it. Shell32 and ole32 are loaded here, for the service alone:
// linked, they would load into every program of the sockets' layer.
fs::path ProgramData()
{
    using GetKnownFolderPath = HRESULT(WINAPI*)(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR*);
    using FreeTaskMemory = void(WINAPI*)(void*);
    const HMODULE hShell = LoadLibraryW(L"shell32.dll");
    const HMODULE hOle = LoadLibraryW(L"ole32.dll");
    const auto pGet = reinterpret_cast<GetKnownFolderPath>(
        reinterpret_cast<void (*)()>(hShell ? GetProcAddress(hShell, "SHGetKnownFolderPath") : nullptr));
    const auto pFree = reinterpret_cast<FreeTaskMemory>(
        reinterpret_cast<void (*)()>(hOle ? GetProcAddress(hOle, "CoTaskMemFree") : nullptr));
    fs::path path;
    wchar_t* pszPath = nullptr;
    if (pGet && pFree && SUCCEEDED(pGet(FOLDERID_ProgramData, 0, nullptr, &pszPath)))
        path = pszPath;
    if (pFree)
        pFree(pszPath);
    return path;
}

// Full control for the system, the administrators and this account, passed
// on to every file made inside; nothing inherited from %ProgramData%, which
// lets every user write.
bool MakePrivateFolder(const fs::path& folder, DWORD& nError)
{
    std::wstring sddl = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";
    if (const std::wstring account = sysaccount::ProcessAccountSid(); !account.empty())
        sddl += L"(A;OICI;FA;;;" + account + L")";
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                              &attributes.lpSecurityDescriptor, nullptr)) {
        nError = GetLastError();
        return false;
    }
    const bool bMade = CreateDirectoryW(folder.c_str(), &attributes) || GetLastError() == ERROR_ALREADY_EXISTS;
    nError = GetLastError();
    LocalFree(attributes.lpSecurityDescriptor);
    return bMade;
}

} // namespace

fs::path ServiceDataFolder(const std::string& strName, std::string& strError)
{
    const fs::path programData = ProgramData();
    if (!programData.is_absolute()) {
        strError = "no ProgramData folder";
        return {};
    }
    const fs::path folder = programData / WideFromCp932(strName);
    if (DWORD nError = 0; !MakePrivateFolder(folder, nError)) {
        strError = Cp932FromWide(folder.wstring()) + ": " + GetSocketErrorText(static_cast<int>(nError));
        return {};
    }
    return folder;
}

std::string ServiceSettingsOptions(const std::string& strName)
{
    const std::wstring key = L"SYSTEM\\CurrentControlSet\\Services\\" + WideFromCp932(strName) + L"\\Parameters";
    DWORD nBytes = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"Options", RRF_RT_REG_SZ, nullptr, nullptr, &nBytes) !=
        ERROR_SUCCESS)
        return {};
    std::wstring value(nBytes / sizeof(wchar_t) + 1, L'\0');
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"Options", RRF_RT_REG_SZ, nullptr, value.data(), &nBytes) !=
        ERROR_SUCCESS)
        return {};
    value.resize(wcsnlen(value.c_str(), value.size()));
    return Cp932FromWide(value);
}

std::string ServiceUsage()
{
    return "  --service       run as the Windows service Kovalt: only the service manager\n"
           "                  starts it so; it works in %ProgramData%\\Kovalt, takes the\n"
           "                  options above from options.txt there and logs to kovalt.log\n";
}
