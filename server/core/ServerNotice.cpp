/*
 * Builds the message table on the first ServerNoticeFor call and returns references into it, which
 * stay valid because the map is static and const.
 */
#include "server/core/ServerNotice.h"

#include "protocol/Cp932.h"

#include <map>

namespace {

SServerNotice Error(const char* utf8Text) { return {SJ(utf8Text), SJ("エラー")}; }

std::map<EServerNotice, SServerNotice> BuildTable()
{
    return {
        {EServerNotice::SocketExists, Error("ソケットはすでに作成されています。")},
        {EServerNotice::NoSocket, Error("ソケットが生成されていません。")},
        {EServerNotice::ListenFailed, {{}, SJ("エラー"), EServerText::SystemError}},
        {EServerNotice::NoKey, {{}, SJ("エラー"), EServerText::Reason}},
    };
}

} // namespace

const SServerNotice& ServerNoticeFor(EServerNotice key)
{
    static const std::map<EServerNotice, SServerNotice> table = BuildTable();
    // A key without a row in BuildTable makes at throw std::out_of_range.
    return table.at(key);
}
