#include "client/styles/DictFailure.h"

#include "protocol/Cp932.h"

#include <map>

namespace styles {

const MessageBoxText& MessageFor(DictFailure failure)
{
    static const std::map<DictFailure, MessageBoxText> messages = {
        {DictFailure::MainCannotRead, {SJ("ファイルが開けませんでした。\n"), SJ("omake.txt")}},
        {DictFailure::EditorCannotRead,
         {SJ("編集ファイルが\r\n見つかりませんでした。"), SJ("omake.txt")}},
        {DictFailure::EditorCannotWrite, {SJ("ファイルが開けませんでした。\n"), SJ("omake.txt")}},
        {DictFailure::ListFull, {SJ("データを削除して下さい。"), SJ("登録件数オーバー")}},
        {DictFailure::EmptyWord, {SJ("単語を入力して下さい。"), SJ("入力エラー")}},
    };
    return messages.at(failure);
}

} // namespace styles
