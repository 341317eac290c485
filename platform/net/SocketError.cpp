#include "platform/net/SocketError.h"

#include "platform/net/detail/SystemError.h"
#include "protocol/Cp932.h"

#include <algorithm>

namespace {

// Per thread, as errno: a test may run a server on a thread of its own.
thread_local int g_nLastError = 0;

struct SWording {
    socket_error::ECode code;
    const char* text;
};

// The wording of the C library's Japanese catalogue, as a Japanese desktop
// shows it, whatever the language the program runs under and whichever
// system it runs on, so that every build tells the user alike.
constexpr SWording kJapanese[] = {
    {socket_error::kRefused, "接続を拒否されました"},
    {socket_error::kTimedOut, "接続がタイムアウトしました"},
    {socket_error::kHostUnreachable, "ホストへの経路がありません"},
    {socket_error::kHostDown, "ホストが落ちています"},
    {socket_error::kNetworkUnreachable, "ネットワークに届きません"},
    {socket_error::kNetworkDown, "ネットワークが落ちています"},
    {socket_error::kReset, "接続が相手からリセットされました"},
    {socket_error::kAborted, "ソフトウェアが接続を中断しました"},
    {socket_error::kNotConnected, "通信端点が接続されていません"},
    {socket_error::kAddressInUse, "アドレスは既に使用中です"},
    {socket_error::kAddressNotAvailable, "要求アドレスに割り当てられません"},
    {socket_error::kAccessDenied, "許可がありません"},
    {socket_error::kNotPermitted, "許可されていない操作です"},
    {socket_error::kTooManyFiles, "ファイルを開きすぎです"},
    {socket_error::kTooManyFilesInSystem, "システム中のファイルを開きすぎです"},
    {socket_error::kNoBuffers, "利用可能な空きバッファがありません"},
    {socket_error::kNoMemory, "メモリを確保できません"},
    {socket_error::kNoSuchFile, "そのようなファイルやディレクトリはありません"},
    {socket_error::kIsFolder, "ディレクトリです"},
    {socket_error::kDiskFull, "デバイスに空き領域がありません"},
    {socket_error::kQuotaExceeded, "ディスク使用量制限を超過しました"},
    {socket_error::kReadOnly, "読み込み専用ファイルシステムです"},
    {socket_error::kNameTooLong, "ファイル名が長すぎます"},
    {socket_error::kInputOutput, "入力/出力エラーです"},
    {socket_error::kHostNotFound, "名前またはサービスが不明です"},
    {socket_error::kNoAddress, "ホスト名にアドレスが割り当てられていません"},
    {socket_error::kTryAgain, "名前解決に一時的に失敗しました"},
    {socket_error::kResolveFailed, "名前解決で回復できない失敗が発生しました"},
};

bool IsOurs(int nCode) { return nCode >= socket_error::kLowest && nCode < 0; }

} // namespace

int GetLastSocketError() { return g_nLastError; }

void SetLastSocketError(int nCode) { g_nLastError = nCode; }

std::string GetSocketErrorText(int nCode)
{
    const int nOurs = sys::TranslateError(nCode);
    const auto found = std::ranges::find(kJapanese, nOurs, &SWording::code);
    return found != std::end(kJapanese) ? SJ(found->text) : sys::SystemsOwnText(sys::SystemCode(nOurs));
}

namespace sys {

int TranslateError(int nCode)
{
    if (IsOurs(nCode))
        return nCode;
    const auto names = ErrorNames();
    const auto found = std::ranges::find(names, nCode, &SErrorName::nSystem);
    return found != names.end() ? found->code : nCode;
}

int SystemCode(int nCode)
{
    const auto names = ErrorNames();
    const auto found = std::ranges::find(names, nCode, [](const SErrorName& n) { return static_cast<int>(n.code); });
    return IsOurs(nCode) && found != names.end() ? found->nSystem : nCode;
}

} // namespace sys
