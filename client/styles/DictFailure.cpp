/*
 * Maps each dictionary failure to the text and caption of its box, converted once on the first
 * call.
 */
#include "client/styles/DictFailure.h"

#include "protocol/Cp932.h"

#include <map>

namespace styles {

const MessageBoxText& MessageFor(EDictFailure failure)
{
    static const std::map<EDictFailure, MessageBoxText> messages = {
        {EDictFailure::MainCannotRead, {SJ("ファイルが開けませんでした。\n"), SJ("omake.txt")}},
        {EDictFailure::EditorCannotRead,
         {SJ("編集ファイルが\r\n見つかりませんでした。"), SJ("omake.txt")}},
        {EDictFailure::EditorCannotWrite, {SJ("ファイルが開けませんでした。\n"), SJ("omake.txt")}},
        {EDictFailure::ListFull, {SJ("データを削除して下さい。"), SJ("登録件数オーバー")}},
        {EDictFailure::EmptyWord, {SJ("単語を入力して下さい。"), SJ("入力エラー")}},
    };
    // The reference points into the static map and stays valid; a failure without a row throws
    // std::out_of_range.
    return messages.at(failure);
}

} // namespace styles
