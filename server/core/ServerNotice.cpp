#include "server/core/ServerNotice.h"

#include "protocol/Cp932.h"

SServerNotice ServerNoticeFor(EServerNotice key, const std::string& strSystemText)
{
    switch (key) {
    case EServerNotice::SocketExists:
        return {SJ("ソケットはすでに作成されています。"), SJ("エラー")};
    case EServerNotice::NoSocket:
        return {SJ("ソケットが生成されていません。"), SJ("エラー")};
    case EServerNotice::ListenFailed:
        return {strSystemText, SJ("エラー")};
    }
    return {};
}
