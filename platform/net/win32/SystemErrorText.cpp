/*
 * Turns a Winsock or Win32 error code into text for the user. A fixed table of Japanese wordings
 * is asked first; a code it lacks goes to the system's message table, and one unknown there too
 * yields a generic text with the number. So the result is never empty.
 */
#include "platform/net/win32/SystemErrorText.h"

#include "platform/net/win32/WideText.h"
#include "protocol/Cp932.h"

#include <winsock2.h>

#include <map>

namespace {

// The same words as the Linux build's for the same situations, so that the
// two builds tell the user alike.
const std::map<int, const char*>& JapaneseTexts()
{
    // Built on the first call and shared by all later ones.
    static const std::map<int, const char*> texts = {
        {WSAECONNREFUSED, "接続を拒否されました"},
        {WSAETIMEDOUT, "接続がタイムアウトしました"},
        {WSAEHOSTUNREACH, "ホストへの経路がありません"},
        {WSAEHOSTDOWN, "ホストが落ちています"},
        {WSAENETUNREACH, "ネットワークに届きません"},
        {WSAENETDOWN, "ネットワークが落ちています"},
        {WSAECONNRESET, "接続が相手からリセットされました"},
        {WSAECONNABORTED, "ソフトウェアが接続を中断しました"},
        {WSAENOTCONN, "通信端点が接続されていません"},
        {WSAEADDRINUSE, "アドレスは既に使用中です"},
        {WSAEADDRNOTAVAIL, "要求アドレスに割り当てられません"},
        {WSAEACCES, "許可がありません"},
        {WSAEMFILE, "ファイルを開きすぎです"},
        {WSAENOBUFS, "利用可能な空きバッファがありません"},
        {WSAHOST_NOT_FOUND, "名前またはサービスが不明です"},
        {WSANO_DATA, "ホスト名にアドレスが割り当てられていません"},
        {WSATRY_AGAIN, "名前解決に一時的に失敗しました"},
        {WSANO_RECOVERY, "名前解決で回復できない失敗が発生しました"},
        {ERROR_ACCESS_DENIED, "許可がありません"},
        {ERROR_TOO_MANY_OPEN_FILES, "ファイルを開きすぎです"},
        {ERROR_NOT_ENOUGH_MEMORY, "メモリを確保できません"},
        {ERROR_OUTOFMEMORY, "メモリを確保できません"},
        {ERROR_FILE_NOT_FOUND, "そのようなファイルやディレクトリはありません"},
        {ERROR_PATH_NOT_FOUND, "そのようなファイルやディレクトリはありません"},
        {ERROR_DIRECTORY, "ディレクトリです"},
        {ERROR_DISK_FULL, "デバイスに空き領域がありません"},
        {ERROR_HANDLE_DISK_FULL, "デバイスに空き領域がありません"},
        {ERROR_WRITE_PROTECT, "読み込み専用ファイルシステムです"},
        {ERROR_FILENAME_EXCED_RANGE, "ファイル名が長すぎます"},
        {ERROR_IO_DEVICE, "入力/出力エラーです"},
    };
    return texts;
}

std::string SystemsOwnText(int nCode)
{
    wchar_t* pText = nullptr;
    const DWORD nFlags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in pText, hence
    // the cast of a pointer to the pointer; LocalFree releases it. IGNORE_INSERTS leaves
    // placeholders such as %1 as they are, since no arguments are passed.
    const DWORD nLength = FormatMessageW(nFlags, nullptr, static_cast<DWORD>(nCode), 0,
                                         reinterpret_cast<wchar_t*>(&pText), 0, nullptr);
    // On failure pText is still null and nLength 0, which gives an empty string and so the
    // fallback below.
    std::wstring text(pText ? pText : L"", nLength);
    LocalFree(pText);
    // The system's texts end in a line break a message box does not want.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    // A code of 99999 without a message would end in "(99999)", so the user can still quote it.
    if (text.empty())
        return SJ("不明なエラーです (") + std::to_string(nCode) + ")";
    return Cp932FromWide(text);
}

} // namespace

std::string SystemErrorText(int nCode)
{
    auto it = JapaneseTexts().find(nCode);
    return it != JapaneseTexts().end() ? SJ(it->second) : SystemsOwnText(nCode);
}
