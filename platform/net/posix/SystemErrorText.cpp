/*
 * Turns an error code into the text shown to the user. SystemErrorText looks the code up in a
 * fixed table of Japanese wordings and, where the table has no entry, falls back on the C
 * library's text converted to CP932. Errno values and resolver codes share the one table, since
 * resolver codes are moved above kResolveErrorBase.
 */
#include "platform/net/posix/SystemErrorText.h"

#include "platform/net/detail/SocketCalls.h"
#include "protocol/Cp932.h"

#include <cerrno>
#include <map>
#include <netdb.h>
#include <string.h>

namespace {

// The table's keys must be formed the same way as the codes Resolve makes; with glibc EAI_FAIL,
// -4, is looked up as 20004.
constexpr int Resolver(int nCode) { return sys::kResolveErrorBase - nCode; }

// The wording of the C library's Japanese catalogue, as a Japanese desktop
// shows it, whatever the language the program runs under.
const std::map<int, const char*>& JapaneseTexts()
{
    // Built on the first call and kept, so the iterators SystemErrorText compares belong to the
    // same map.
    static const std::map<int, const char*> texts = {
        {ECONNREFUSED, "接続を拒否されました"},
        {ETIMEDOUT, "接続がタイムアウトしました"},
        {EHOSTUNREACH, "ホストへの経路がありません"},
        {EHOSTDOWN, "ホストが落ちています"},
        {ENETUNREACH, "ネットワークに届きません"},
        {ENETDOWN, "ネットワークが落ちています"},
        {ECONNRESET, "接続が相手からリセットされました"},
        {ECONNABORTED, "ソフトウェアが接続を中断しました"},
        {ENOTCONN, "通信端点が接続されていません"},
        {EADDRINUSE, "アドレスは既に使用中です"},
        {EADDRNOTAVAIL, "要求アドレスに割り当てられません"},
        {EACCES, "許可がありません"},
        {EPERM, "許可されていない操作です"},
        {EMFILE, "ファイルを開きすぎです"},
        {ENFILE, "システム中のファイルを開きすぎです"},
        {ENOBUFS, "利用可能な空きバッファがありません"},
        {ENOMEM, "メモリを確保できません"},
        {ENOENT, "そのようなファイルやディレクトリはありません"},
        {EISDIR, "ディレクトリです"},
        {ENOSPC, "デバイスに空き領域がありません"},
        {EDQUOT, "ディスク使用量制限を超過しました"},
        {EROFS, "読み込み専用ファイルシステムです"},
        {ENAMETOOLONG, "ファイル名が長すぎます"},
        {EIO, "入力/出力エラーです"},
        {Resolver(EAI_NONAME), "名前またはサービスが不明です"},
        {Resolver(EAI_NODATA), "ホスト名にアドレスが割り当てられていません"},
        {Resolver(EAI_AGAIN), "名前解決に一時的に失敗しました"},
        {Resolver(EAI_FAIL), "名前解決で回復できない失敗が発生しました"},
    };
    return texts;
}

std::string SystemsOwnText(int nCode)
{
    // A code above the base is turned back into the resolver's own, 20004 into -4; the rest are
    // taken as errno values.
    if (nCode > sys::kResolveErrorBase)
        return cp932::FromUtf8(gai_strerror(sys::kResolveErrorBase - nCode));
    char buffer[256];
    return cp932::FromUtf8(strerror_r(nCode, buffer, sizeof buffer));
}

} // namespace

std::string SystemErrorText(int nCode)
{
    auto it = JapaneseTexts().find(nCode);
    return it != JapaneseTexts().end() ? SJ(it->second) : SystemsOwnText(nCode);
}
