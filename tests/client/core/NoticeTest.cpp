#include "client/core/Notice.h"
#include "protocol/Cp932.h"

#include <gtest/gtest.h>

using namespace client;

namespace {

TEST(Notice, DialogBoxesAndApplicationBoxesAreTold)
{
    for (ENotice key : {ENotice::IdEmpty, ENotice::PasswordEmpty}) {
        EXPECT_EQ(NoticeFor(key).captionKind, ECaption::ProgramName);
        EXPECT_EQ(NoticeFor(key).icon, EIcon::None);
    }
    for (ENotice key : {ENotice::IdNotRegistered, ENotice::PasswordTaken, ENotice::IdInvalid,
                        ENotice::PasswordInvalid}) {
        EXPECT_EQ(NoticeFor(key).captionKind, ECaption::ProgramName);
        EXPECT_EQ(NoticeFor(key).icon, EIcon::Warning);
    }
}

TEST(Notice, WindowBoxesKeepTheirExactBytes)
{
    const SNotice& hint = NoticeFor(ENotice::FirstRunHint);
    EXPECT_EQ(hint.text, SJ("接続ボタンを押して\r\nユーザー登録してください"));
    EXPECT_EQ(hint.caption, SJ("新規ユーザー作成"));

    const SNotice& saved = NoticeFor(ENotice::Saved);
    EXPECT_EQ(saved.text, SJ("保存しました。\n"));
    EXPECT_EQ(saved.captionKind, ECaption::FileName);

    const SNotice& exit = NoticeFor(ENotice::ConfirmExit);
    EXPECT_EQ(exit.buttons, EButtons::YesNo);
    EXPECT_EQ(exit.icon, EIcon::None);

    EXPECT_EQ(NoticeFor(ENotice::ConnectFailed).textKind, EText::SystemError);
    EXPECT_EQ(NoticeFor(ENotice::ConnectFailed).caption, SJ("クライアント"));
}

TEST(Notice, EveryKeyHasItsBox)
{
    for (int key = 0; key <= static_cast<int>(ENotice::WordEmpty); ++key) {
        const SNotice& notice = NoticeFor(static_cast<ENotice>(key));
        EXPECT_NE(notice.text.empty(), notice.textKind == EText::Fixed) << key;
        EXPECT_NE(notice.caption.empty(), notice.captionKind == ECaption::Fixed) << key;
    }
}

TEST(Notice, DictionaryFailuresShowTheirBoxes)
{
    using styles::EDictFailure;
    struct SDictCase {
        EDictFailure failure;
        const char* utf8Text;
        const char* utf8Caption;
    };
    const SDictCase cases[] = {
        {EDictFailure::MainCannotRead, "ファイルが開けませんでした。\n", "omake.txt"},
        {EDictFailure::EditorCannotRead, "編集ファイルが\r\n見つかりませんでした。", "omake.txt"},
        {EDictFailure::EditorCannotWrite, "ファイルが開けませんでした。\n", "omake.txt"},
        {EDictFailure::ListFull, "データを削除して下さい。", "登録件数オーバー"},
        {EDictFailure::EmptyWord, "単語を入力して下さい。", "入力エラー"},
    };
    for (const SDictCase& c : cases) {
        const SNotice& notice = NoticeFor(c.failure);
        EXPECT_EQ(notice.text, SJ(c.utf8Text)) << c.utf8Caption;
        EXPECT_EQ(notice.caption, SJ(c.utf8Caption)) << c.utf8Text;
        EXPECT_EQ(notice.captionKind, ECaption::Fixed);
        EXPECT_EQ(notice.icon, EIcon::None);
        EXPECT_EQ(notice.buttons, EButtons::Ok);
    }
}

} // namespace
