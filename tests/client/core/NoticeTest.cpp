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

constexpr int kNoticeCount = static_cast<int>(ENotice::WordEmpty) + 1;

// The texts are written in UTF-8 in the source: a character CP932 cannot
// hold would reach the user as "?", a place written wrong as its braces.
TEST(Notice, EveryBoxReadsWholeInCp932WithEveryPlaceFilled)
{
    const std::vector<std::string> fills(9, "#");
    for (int key = 0; key < kNoticeCount; ++key) {
        const SNotice& notice = NoticeFor(static_cast<ENotice>(key));
        for (const std::string& shown : {notice.text, notice.caption}) {
            EXPECT_EQ(shown.find('?'), std::string::npos) << key;
            EXPECT_EQ(SJ(cp932::ToUtf8(shown)), shown) << key;
        }
        EXPECT_EQ(cp932::FindOnBoundary(FilledText(notice, fills), "{"), std::string::npos) << key;
    }
}

TEST(Notice, EveryKeyHasItsBox)
{
    for (int key = 0; key < kNoticeCount; ++key) {
        const SNotice& notice = NoticeFor(static_cast<ENotice>(key));
        EXPECT_NE(notice.text.empty(), notice.textKind == EText::Fixed) << key;
        EXPECT_NE(notice.caption.empty(), notice.captionKind == ECaption::Fixed) << key;
    }
}

// The dictionary and its editor show these boxes by text and caption alone,
// so each must need no fill, no file name, no icon and no second button.
TEST(Notice, DictionaryFailuresNeedOnlyTheirTextAndCaption)
{
    using styles::EDictFailure;
    for (EDictFailure failure : {EDictFailure::MainCannotRead, EDictFailure::EditorCannotRead,
                                 EDictFailure::EditorCannotWrite, EDictFailure::ListFull,
                                 EDictFailure::EmptyWord}) {
        const SNotice& notice = NoticeFor(failure);
        const int nFailure = static_cast<int>(failure);
        EXPECT_EQ(notice.textKind, EText::Fixed) << nFailure;
        EXPECT_EQ(FilledText(notice, {"#"}), notice.text) << nFailure;
        EXPECT_EQ(notice.captionKind, ECaption::Fixed) << nFailure;
        EXPECT_EQ(notice.icon, EIcon::None) << nFailure;
        EXPECT_EQ(notice.buttons, EButtons::Ok) << nFailure;
    }
}

} // namespace
