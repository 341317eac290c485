/*
 * Maps each connection state to its fixed window title.
 */
#include "client/app/WindowTitle.h"

#include "protocol/Cp932.h"

std::string TitleFor(ETitle title)
{
    switch (title) {
    case ETitle::Entry:
        return SJ("クライアント:ユーザー登録");
    case ETitle::Login:
        return SJ("クライアント:ユーザー認証");
    case ETitle::ConnectFailed:
        return SJ("クライアント:接続失敗");
    case ETitle::Chatting:
        return SJ("クライアント:通信中");
    case ETitle::Disconnected:
        return SJ("クライアント:切断完了");
    case ETitle::ClosedByServer:
        return SJ("クライアント:切断");
    }
    // Reached only by a value that is none of the enumerators; it gets an empty title.
    return {};
}
