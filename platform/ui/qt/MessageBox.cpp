#include "platform/ui/MessageBox.h"

#include "platform/ui/qt/ScreenText.h"
#include "platform/ui/qt/WidgetHandle.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon IconOf(UINT nType)
{
    switch (nType & kBoxIconMask) {
    case kBoxIconError:
        return QMessageBox::Critical;
    case kBoxIconQuestion:
        return QMessageBox::Question;
    case kBoxIconExclamation:
        return QMessageBox::Warning;
    case kBoxIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Buttons are labelled as on a Japanese desktop, whatever Qt's own language;
// their object names ("ok", "yes", "no") let tests find them.
void AddButtons(QMessageBox& box, UINT nType)
{
    if ((nType & kBoxButtonsMask) == kBoxYesNo) {
        QPushButton* pYes = box.addButton(QString::fromUtf8("はい(&Y)"), QMessageBox::YesRole);
        pYes->setObjectName("yes");
        box.addButton(QString::fromUtf8("いいえ(&N)"), QMessageBox::NoRole)->setObjectName("no");
        box.setDefaultButton(pYes);
        return;
    }
    QPushButton* pOk = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    pOk->setObjectName("ok");
    box.setDefaultButton(pOk);
    box.setEscapeButton(pOk);
}

int AnswerOf(const QMessageBox& box)
{
    const QAbstractButton* pClicked = box.clickedButton();
    if (pClicked && pClicked->objectName() == QLatin1String("no"))
        return kIdNo;
    if (pClicked && pClicked->objectName() == QLatin1String("yes"))
        return kIdYes;
    // A Yes/No box closed any other way counts as No; an OK box as OK.
    return box.buttons().size() == 2 ? kIdNo : kIdOk;
}

} // namespace

int ShowMessageBox(HWND hOwner, const std::string& strText, const std::string& strCaption,
                   UINT nType)
{
    QWidget* pOwner = WidgetOf(hOwner);
    if (!pOwner)
        pOwner = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                   : QApplication::activeWindow();
    QMessageBox box(IconOf(nType), ToScreen(strCaption), ToScreenLines(strText),
                    QMessageBox::NoButton, pOwner);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // The bytes as the program gave them, for tests that read the box.
    box.setProperty("cp932Text", QByteArray::fromStdString(strText));
    box.setProperty("cp932Caption", QByteArray::fromStdString(strCaption));
    box.setProperty("mbType", nType);
    AddButtons(box, nType);
    box.exec();
    return AnswerOf(box);
}
