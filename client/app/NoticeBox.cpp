/*
 * Turns a notice's row into a message box. Both ShowNotice overloads look the row up and settle
 * the text, then ShowBox picks the caption and TypeOf the buttons and icon.
 */
#include "client/app/NoticeBox.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"

using client::ECaption;
using client::SNotice;

namespace {

UINT TypeOf(const SNotice& notice)
{
    UINT nType = notice.buttons == client::EButtons::YesNo ? kBoxYesNo : kBoxOk;
    // Buttons and icon are combined in one value: a YesNo warning gives kBoxYesNo |
    // kBoxIconWarning.
    return nType | (notice.icon == client::EIcon::Warning ? kBoxIconWarning : 0);
}

int ShowBox(CDialog& owner, const SNotice& notice, const std::string& strText, const std::string& strFill)
{
    switch (notice.captionKind) {
    case ECaption::Fixed:
        return owner.MessageBox(strText, notice.caption, TypeOf(notice));
    case ECaption::FileName:
        return owner.MessageBox(strText, strFill, TypeOf(notice));
    case ECaption::ProgramName:
        break;
    }
    // The application's own box is owned by whatever window is active.
    if (notice.icon == client::EIcon::Warning)
        return AfxMessageBox(strText, TypeOf(notice));
    return owner.MessageBox(strText, std::nullopt, TypeOf(notice));
}

} // namespace

int ShowNotice(CDialog& owner, client::ENotice key, const std::string& strFill)
{
    const SNotice& notice = client::NoticeFor(key);
    // strFill has two uses: it is the whole text of a SystemError notice and the caption of a
    // FileName one. Other notices ignore it.
    return ShowBox(owner, notice, notice.textKind == client::EText::SystemError ? strFill : notice.text, strFill);
}

int ShowNotice(CDialog& owner, client::ENotice key, const std::vector<std::string>& fills)
{
    const SNotice& notice = client::NoticeFor(key);
    // The fills go into the text only; the caption's fill stays empty, so a FileName notice
    // belongs to the other overload.
    return ShowBox(owner, notice, client::FilledText(notice, fills), {});
}
