/*
 * Holds the client's message boxes as one table from key to notice and hands out references to its
 * rows. BuildTable makes the general rows and merges in those of TrustTable; the small helpers
 * above them set caption, icon and text kind for each sort of box. The table is built on the first
 * NoticeFor call and not changed afterwards. A row's text may have numbered places, which
 * FilledText fills into a new string, leaving the row as it was. Dictionary failures reach the
 * same table through a second map.
 */
#include "client/core/Notice.h"

#include "protocol/Cp932.h"

#include <map>
#include <string_view>

namespace client {

namespace {

// Kinds, icon and buttons keep the defaults of SNotice: fixed text and caption, no icon, a single
// OK.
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

// The caption stays empty here because it depends on the file saved; ECaption::FileName tells
// whoever shows the box to supply it.
SNotice NamedAfterFile(const char* utf8Text)
{
    return {SJ(utf8Text), {}, EText::Fixed, ECaption::FileName};
}

// A warning in a box of its own caption: the remembered keys' refusals.
SNotice Warned(const std::string& utf8Text, const char* utf8Caption)
{
    return {SJ(utf8Text), SJ(utf8Caption), EText::Fixed, ECaption::Fixed, EIcon::Warning};
}

// Where the user compares a fingerprint, said in each refusal.
constexpr std::string_view kCompareFingerprint =
    "指紋はサーバーの管理者に確かめてください。Kovaltは起動するとログに指紋を表示し、"
    "「Kovalt --fingerprint」でも表示します。";

// The numbers in these texts must match the order of the fills that DecideTrust passes. {1} is the
// server in each text that has it, but {2} is the new fingerprint in ServerKeyChanged and the
// remembered one in ServerNowPlain.
std::map<ENotice, SNotice> TrustTable()
{
    SNotice confirmForget = Boxed("サーバー {1} について記憶した鍵を忘れますか？\r\n"
                                  "記憶した指紋: {2}\r\n\r\n"
                                  "次に接続したとき、そのサーバーが示す鍵を新しく記憶します。",
                                  "サーバーの鍵を忘れる");
    // The helpers give an OK box, so a question has to ask for its two buttons afterwards.
    confirmForget.buttons = EButtons::YesNo;
    // The pieces are joined while still UTF-8, and Warned converts the whole; a piece already in
    // CP932 must not be mixed in.
    const std::string keyChanged =
        "サーバー {1} の鍵が、前に記憶した鍵と違います。IDもパスワードも送らずに接続をやめました。\r\n\r\n"
        "サーバーが入れ直されたのかもしれません。または、別のコンピューターがこのサーバーに"
        "なりすましているのかもしれません。\r\n\r\n"
        "今回の指紋: {2}\r\n記憶した指紋: {3}\r\n\r\n" + std::string(kCompareFingerprint) +
        "今回の指紋が管理者の示すものと同じなら、右クリックのメニューの「このサーバーの鍵を忘れる」で"
        "記憶した鍵を消してから、もう一度接続してください。";
    const std::string nowPlain =
        "サーバー {1} は前に暗号化して接続できましたが、今回は暗号化せずに応答しました。"
        "IDもパスワードも送らずに接続をやめました。\r\n\r\n"
        "暗号化に対応しない古いKovaltに入れ替えられたのかもしれません。または、別のコンピューターが"
        "このサーバーになりすましているのかもしれません。\r\n\r\n"
        "記憶した指紋: {2}\r\n\r\n" + std::string(kCompareFingerprint) +
        "暗号化しないサーバーになったと分かったときは、右クリックのメニューの「このサーバーの鍵を忘れる」で"
        "記憶した鍵を消してから、もう一度接続してください。";
    return {
        {ENotice::ServerKeyChanged, Warned(keyChanged, "サーバーの鍵が違います")},
        {ENotice::ServerNowPlain, Warned(nowPlain, "暗号化されていません")},
        {ENotice::PlainServerRefused,
         Boxed("サーバー {1} は暗号化に対応していません。\r\n"
               "暗号化しないサーバーには接続しない設定なので、接続をやめました。",
               "接続エラー")},
        {ENotice::HandshakeFailed,
         Boxed("サーバー {1} と暗号化した接続を確立できませんでした。\r\n\r\n"
               "暗号化に対応していないサーバーが暗号化の開始をうまく扱えないときは、"
               "Mirelt を --no-tls をつけて起動すると、暗号化せずに接続します。",
               "接続エラー")},
        {ENotice::PinnedHandshakeFailed,
         Warned("サーバー {1} と暗号化した接続を確立できませんでした。"
                "IDもパスワードも送らずに接続をやめました。\r\n\r\n"
                "このサーバーの鍵は記憶してあります。暗号化をやめずに、サーバーの管理者に確かめてください。",
                "接続エラー")},
        {ENotice::ConfirmForgetKey, confirmForget},
        {ENotice::NoKeyToForget, Boxed("サーバー {1} の鍵は記憶していません。", "サーバーの鍵を忘れる")},
    };
}

std::map<ENotice, SNotice> BuildTable()
{
    // The text is empty because EText::SystemError has it taken from the last error code when the
    // box is shown.
    SNotice connectFailed{{}, SJ("クライアント"), EText::SystemError};
    SNotice confirmExit = Boxed("チャットを終了しますか？", "プログラム終了");
    confirmExit.buttons = EButtons::YesNo;
    std::map<ENotice, SNotice> table = {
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
    // merge moves over just the rows whose key is not in the table yet. Were a key in both, the
    // row above would win and the other would be lost with the temporary map.
    table.merge(TrustTable());
    return table;
}

} // namespace

// The returned reference stays valid until the program ends, as the table is static. A new ENotice
// needs a row in BuildTable or TrustTable, else at throws std::out_of_range.
const SNotice& NoticeFor(ENotice key)
{
    static const std::map<ENotice, SNotice> table = BuildTable();
    return table.at(key);
}

// One pass from the start, so that a fill holding "{2}" stays as it is.
std::string FilledText(const SNotice& notice, const std::vector<std::string>& fills)
{
    const std::string_view text = notice.text;
    std::string filled;
    std::size_t from = 0;
    // The brace is searched for on character boundaries because its byte 0x7B is also the second
    // byte of some CP932 characters, such as ボ (0x83 0x7B), which must not be cut.
    for (std::size_t at; (at = cp932::FindOnBoundary(text, "{", from)) != std::string_view::npos;) {
        // A place is exactly a brace, one digit from 1 to 9 and a closing brace, so "{10}" and
        // "{0}" are plain text. The size test comes first and keeps both look-ahead reads inside
        // the text.
        const bool bPlace = at + 2 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9' && text[at + 2] == '}';
        // "{2}" gives index 1. A brace that opens no place gets fills.size(), an index that is out
        // of range and so selects the literal copy below.
        const std::size_t k = bPlace ? static_cast<std::size_t>(text[at + 1] - '1') : fills.size();
        filled.append(text, from, at - from);
        // A place without a fill stays readable: with two fills, "{3}" is copied as it stands. A
        // lone brace is copied by itself and the search goes on right behind it. With fills x and
        // y, "A{2}B{" becomes "AyB{".
        filled += k < fills.size() ? fills[k] : std::string(text.substr(at, bPlace ? 3 : 1));
        from = at + (bPlace ? 3 : 1);
    }
    // The rest after the last brace, or the whole text when there was none; from may equal the
    // size, which appends nothing.
    filled.append(text, from);
    return filled;
}

const SNotice& NoticeFor(styles::EDictFailure failure)
{
    using styles::EDictFailure;
    // Going through ENotice keeps the wording in one table. A new EDictFailure needs a row here,
    // or at throws.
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
