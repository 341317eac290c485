// Winsock's codes, and the Win32 codes of file calls, as socket_error's,
// and the system's message table for the others.
#include "platform/net/detail/SystemError.h"

#include "platform/net/win32/WideText.h"
#include "protocol/Cp932.h"

#include <winsock2.h>

namespace sys {

namespace {

using namespace socket_error;

// A connect under way and a call that would have to wait share
// WSAEWOULDBLOCK on a non-blocking socket; the connect tells them apart.
constexpr SErrorName kNames[] = {
    {WSAEISCONN, kIsConnected},
    {WSAENOTCONN, kNotConnected},
    {WSAEINTR, kInterrupted},
    {WSAEWOULDBLOCK, kWouldBlock},
    {WSAEWOULDBLOCK, kInProgress},
    {WSAENOBUFS, kNoBuffers},
    {WSAENOTSOCK, kNotSocket},
    {WSAEINVAL, kInvalid},
    {WSAESHUTDOWN, kBrokenPipe},
    {WSAECONNREFUSED, kRefused},
    {WSAEADDRINUSE, kAddressInUse},
    {WSAECONNABORTED, kAborted},
    {WSAETIMEDOUT, kTimedOut},
    {WSAEHOSTUNREACH, kHostUnreachable},
    {WSAEHOSTDOWN, kHostDown},
    {WSAENETUNREACH, kNetworkUnreachable},
    {WSAENETDOWN, kNetworkDown},
    {WSAECONNRESET, kReset},
    {WSAEADDRNOTAVAIL, kAddressNotAvailable},
    {WSAEACCES, kAccessDenied},
    {WSAEMFILE, kTooManyFiles},
    {WSAHOST_NOT_FOUND, kHostNotFound},
    {WSANO_DATA, kNoAddress},
    {WSATRY_AGAIN, kTryAgain},
    {WSANO_RECOVERY, kResolveFailed},
    {ERROR_ACCESS_DENIED, kAccessDenied},
    {ERROR_TOO_MANY_OPEN_FILES, kTooManyFiles},
    {ERROR_NOT_ENOUGH_MEMORY, kNoMemory},
    {ERROR_OUTOFMEMORY, kNoMemory},
    {ERROR_FILE_NOT_FOUND, kNoSuchFile},
    {ERROR_PATH_NOT_FOUND, kNoSuchFile},
    {ERROR_DIRECTORY, kIsFolder},
    {ERROR_DISK_FULL, kDiskFull},
    {ERROR_HANDLE_DISK_FULL, kDiskFull},
    {ERROR_WRITE_PROTECT, kReadOnly},
    {ERROR_FILENAME_EXCED_RANGE, kNameTooLong},
    {ERROR_IO_DEVICE, kInputOutput},
};

} // namespace

std::span<const SErrorName> ErrorNames() { return kNames; }

std::string SystemsOwnText(int nSystemCode)
{
    wchar_t* pText = nullptr;
    const DWORD nFlags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER;
    const DWORD nLength = FormatMessageW(nFlags, nullptr, static_cast<DWORD>(nSystemCode), 0,
                                         reinterpret_cast<wchar_t*>(&pText), 0, nullptr);
    std::wstring text(pText ? pText : L"", nLength);
    LocalFree(pText);
    // The system's texts end in a line break a message box does not want.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    if (text.empty())
        return SJ("不明なエラーです (") + std::to_string(nSystemCode) + ")";
    return Cp932FromWide(text);
}

} // namespace sys
