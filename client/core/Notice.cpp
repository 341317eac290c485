#include "client/core/Notice.h"

#include "protocol/Cp932.h"

#include <map>

namespace client {

namespace {

SNotice Boxed(const char* utf8Text, const char* utf8Caption)
{
    return {SJ(utf8Text), SJ(utf8Caption)};
}

// A dialog's own box: the program's name as caption, no icon.
SNotice InDialog(const char* utf8Text)
{
    return {SJ(utf8Text), {}, EText::Fixed, ECaption::ProgramName};
}

// The application's box: the program's name as caption and the warning icon.
SNotice FromApplication(const char* utf8Text)
{
    return {SJ(utf8Text), {}, EText::Fixed, ECaption::ProgramName, EIcon::Warning};
}

SNotice NamedAfterFile(const char* utf8Text)
{
    return {SJ(utf8Text), {}, EText::Fixed, ECaption::FileName};
}

std::map<ENotice, SNotice> BuildTable()
{
    SNotice connectFailed{{}, SJ("クライアント"), EText::SystemError};
    SNotice confirmExit = Boxed("チャットを終了しますか？", "プログラム終了");
    confirmExit.buttons = EButtons::YesNo;
    return {
        {ENotice::IdEmpty, InDialog("ユーザーIDを入力して下さい。")},
        {ENotice::PasswordEmpty, InDialog("Passwordを入力して下さい。")},
        {ENotice::IdNotRegistered, FromApplication("IDが登録されませんでした")},
        {ENotice::PasswordTaken, FromApplication("違うパスワードを入力して下さい")},
        {ENotice::IdInvalid, FromApplication("IDが無効です。")},
        {ENotice::PasswordInvalid, FromApplication("パスワードが無効です。")},
        {ENotice::EntryDataNotWritten,
         Boxed("ファイル 'EntryData.txt' が開けませんでした。\n", "エラー")},
        {ENotice::FirstRunHint,
         Boxed("接続ボタンを押して\r\nユーザー登録してください", "新規ユーザー作成")},
        {ENotice::ConnectFailed, connectFailed},
        {ENotice::AlreadyConnected, Boxed("既に接続しています。", "接続エラー")},
        {ENotice::NotConnected, Boxed("サーバーに接続していません。", "接続エラー")},
        {ENotice::EntryCancelled, Boxed("ユーザー登録は\r\nキャンセルされました。", "ユーザー未登録")},
        {ENotice::LoginCancelled, Boxed("ユーザー認証は\r\nキャンセルされました。", "ユーザー未登録")},
        {ENotice::ClosedByServer, Boxed("サーバーにより切断されました。", "通信エラー")},
        {ENotice::Saved, NamedAfterFile("保存しました。\n")},
        {ENotice::SaveNotOpened, NamedAfterFile("ファイルが開けませんでした。\n")},
        {ENotice::TextTooLong, Boxed("文章は全角220字以下でお願いします。", "申し訳ありませんが…")},
        {ENotice::NameTooLong, Boxed("名前は全角15字以下でお願いします。", "申し訳ありませんが…")},
        {ENotice::SendFailed, Boxed("送信できませんでした。", "送信エラー")},
        {ENotice::ConfirmExit, confirmExit},
        {ENotice::DictionaryNotRead, Boxed("ファイルが開けませんでした。\n", "omake.txt")},
        {ENotice::DictionaryNotFound, Boxed("編集ファイルが\r\n見つかりませんでした。", "omake.txt")},
        {ENotice::DictionaryNotWritten, Boxed("ファイルが開けませんでした。\n", "omake.txt")},
        {ENotice::DictionaryFull, Boxed("データを削除して下さい。", "登録件数オーバー")},
        {ENotice::WordEmpty, Boxed("単語を入力して下さい。", "入力エラー")},
    };
}

} // namespace

const SNotice& NoticeFor(ENotice key)
{
    static const std::map<ENotice, SNotice> table = BuildTable();
    return table.at(key);
}

const SNotice& NoticeFor(styles::EDictFailure failure)
{
    using styles::EDictFailure;
    static const std::map<EDictFailure, ENotice> keys = {
        {EDictFailure::MainCannotRead, ENotice::DictionaryNotRead},
        {EDictFailure::EditorCannotRead, ENotice::DictionaryNotFound},
        {EDictFailure::EditorCannotWrite, ENotice::DictionaryNotWritten},
        {EDictFailure::ListFull, ENotice::DictionaryFull},
        {EDictFailure::EmptyWord, ENotice::WordEmpty},
    };
    return NoticeFor(keys.at(failure));
}

} // namespace client
