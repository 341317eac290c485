// Crash-safe writes on Windows: the new bytes go to a temporary file in the
// same folder, flushed to disk, then moved over the old file with
// MOVEFILE_WRITE_THROUGH, which returns once the move is on disk too (the
// folder flush of the POSIX build).
#include "platform/system/SysFile.h"

#include "platform/system/win32/ProcessAccount.h"

#include <windows.h>

#include <sddl.h>

#include <atomic>
#include <string>

// windows.h names its own ReplaceFile after the character set.
#undef ReplaceFile

namespace sysfile {

namespace {

int LastError() { return static_cast<int>(GetLastError()); }

// Writes every byte; WriteFile takes a DWORD count, so in parts if need be.
int WriteAll(HANDLE h, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD nPart = bytes.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes.size());
        DWORD nWritten = 0;
        if (!WriteFile(h, bytes.data(), nPart, &nWritten, nullptr))
            return LastError();
        bytes.remove_prefix(nWritten);
    }
    return 0;
}

// Closes h in every case; the first error of the write, flush or close.
int FillAndClose(HANDLE h, std::string_view bytes, bool bFlush)
{
    int error = WriteAll(h, bytes);
    if (error == 0 && bFlush && !FlushFileBuffers(h))
        error = LastError();
    if (!CloseHandle(h) && error == 0)
        error = LastError();
    return error;
}

// A fresh name beside path: the process and a counter keep two writers of
// one file apart.
std::wstring TemporaryName(const std::filesystem::path& path)
{
    static std::atomic<unsigned> s_nCounter{0};
    return path.wstring() + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(s_nCounter++) + L".tmp";
}

// A protected access list (nothing inherited) that lets the user alone in.
PSECURITY_DESCRIPTOR OwnerOnlyDescriptor()
{
    const std::wstring sid = sysaccount::ProcessAccountSid();
    PSECURITY_DESCRIPTOR pDescriptor = nullptr;
    const std::wstring sddl = L"D:P(A;;FA;;;" + sid + L")";
    if (sid.empty() ||
        !ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &pDescriptor, nullptr))
        return nullptr;
    return pDescriptor;
}

int Replace(const std::filesystem::path& path, std::string_view bytes, SECURITY_ATTRIBUTES* pSecurity)
{
    const std::wstring temp = TemporaryName(path);
    const HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, pSecurity, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return LastError();
    int error = FillAndClose(h, bytes, true);
    if (error == 0 &&
        !MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = LastError();
    if (error != 0)
        DeleteFileW(temp.c_str());
    return error;
}

} // namespace

int ReplaceFile(const std::filesystem::path& path, std::string_view bytes) { return Replace(path, bytes, nullptr); }

// The move keeps the temporary file's access list, so the key is never
// readable by others, not even for a moment.
int ReplacePrivateFile(const std::filesystem::path& path, std::string_view bytes)
{
    PSECURITY_DESCRIPTOR pDescriptor = OwnerOnlyDescriptor();
    if (!pDescriptor)
        return LastError();
    SECURITY_ATTRIBUTES security{sizeof security, pDescriptor, FALSE};
    const int error = Replace(path, bytes, &security);
    LocalFree(pDescriptor);
    return error;
}

int AppendToFile(const std::filesystem::path& path, std::string_view bytes)
{
    // FILE_APPEND_DATA alone: every write lands at the end of the file, as
    // with O_APPEND, so two writers' lines never interleave.
    const HANDLE h = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return LastError();
    return FillAndClose(h, bytes, false);
}

} // namespace sysfile
