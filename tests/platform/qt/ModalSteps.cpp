// The steps on Qt: a timer of the dialog's thread runs them, each from an
// event of its own so that one which opens a dialog leaves the timer free
// to go on inside that dialog's loop. Keys and clicks go through QTest,
// text beyond ASCII as input-method events.
#include "ModalSteps.h"

#include "StepQueue.h"
#include "platform/ui/qt/WidgetHandle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

struct CModalSteps::Impl {
    Impl(CDialog& d, std::deque<Step> s) : dlg(d), steps(d, std::move(s)) {}

    CDialog& dlg;
    CStepQueue steps;
    QTimer timer;
    bool bStepDue = false; // scheduled, not yet started

    QWidget* Control(int nID) const { return WidgetOf(dlg.GetDlgItem(nID)); }
    void Tick();
};

namespace {

Qt::Key QtKeyOf(WPARAM nVirtualKey)
{
    if (nVirtualKey == kKeyReturn)
        return Qt::Key_Return;
    if (nVirtualKey == kKeyEscape)
        return Qt::Key_Escape;
    if (nVirtualKey >= kKeyF1 && nVirtualKey < kKeyF1 + 24)
        return static_cast<Qt::Key>(Qt::Key_F1 + static_cast<int>(nVirtualKey - kKeyF1));
    ADD_FAILURE() << "no Qt key for virtual key " << nVirtualKey;
    return Qt::Key_unknown;
}

UINT IconTypeOf(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Critical:
        return kBoxIconError;
    case QMessageBox::Question:
        return kBoxIconQuestion;
    case QMessageBox::Warning:
        return kBoxIconExclamation;
    case QMessageBox::Information:
        return kBoxIconInformation;
    default:
        return 0;
    }
}

void CommitText(QWidget* pControl, const QString& text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(pControl, &commit);
}

} // namespace

void CModalSteps::Impl::Tick()
{
    QWidget* pWindow = dlg.GetSafeHwnd() ? WidgetOf(dlg.GetSafeHwnd()) : nullptr;
    if (!pWindow || !pWindow->isVisible() || bStepDue)
        return; // not yet shown, between dialogs, or the last step still to start
    std::optional<Step> step = steps.Next();
    if (!step)
        return;
    bStepDue = true;
    QTimer::singleShot(0, &timer, [this, next = std::move(*step)] {
        bStepDue = false;
        next();
    });
}

CModalSteps::CModalSteps(CDialog& dlg, std::deque<Step> steps)
    : m_pImpl(std::make_unique<Impl>(dlg, std::move(steps)))
{
    QObject::connect(&m_pImpl->timer, &QTimer::timeout, [this] { m_pImpl->Tick(); });
    m_pImpl->timer.start(10);
}

CModalSteps::~CModalSteps()
{
    m_pImpl->timer.stop();
}

void CModalSteps::PressKey(int nID, WPARAM nVirtualKey, unsigned nModifiers)
{
    Qt::KeyboardModifiers modifiers;
    if (nModifiers & kCtrl)
        modifiers |= Qt::ControlModifier;
    if (nModifiers & kShift)
        modifiers |= Qt::ShiftModifier;
    m_pImpl->dlg.GotoDlgCtrl(nID);
    QTest::keyClick(WidgetOf(m_pImpl->dlg.GetSafeHwnd())->focusWidget(), QtKeyOf(nVirtualKey), modifiers);
}

void CModalSteps::Type(int nID, const std::string& strUtf8)
{
    QWidget* pControl = m_pImpl->Control(nID);
    const QString text = QString::fromUtf8(strUtf8);
    for (int i = 0; i < text.size(); ++i) {
        int nLength = text.at(i).isHighSurrogate() ? 2 : 1;
        QString character = text.mid(i, nLength);
        i += nLength - 1;
        if (character.at(0).unicode() < 0x80)
            QTest::keyClick(pControl, character.at(0).toLatin1());
        else
            CommitText(pControl, character);
    }
}

void CModalSteps::Commit(int nID, const std::string& strUtf8)
{
    CommitText(m_pImpl->Control(nID), QString::fromUtf8(strUtf8));
}

void CModalSteps::Click(int nID) { QTest::mouseClick(m_pImpl->Control(nID), Qt::LeftButton); }

void CModalSteps::ClickCloseBox() { WidgetOf(m_pImpl->dlg.GetSafeHwnd())->close(); }

void CModalSteps::AskToClose() { WidgetOf(m_pImpl->dlg.GetSafeHwnd())->close(); }

CModalSteps::SBox CModalSteps::AnswerBox(int nButton)
{
    auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!pBox) {
        ADD_FAILURE() << "no message box is up";
        return {};
    }
    SBox box{pBox->text().toStdString(), pBox->windowTitle().toStdString(), IconTypeOf(pBox->icon())};
    const char* name = nButton == kIdYes ? "yes" : nButton == kIdNo ? "no" : "ok";
    if (auto* pButton = pBox->findChild<QAbstractButton*>(QString::fromLatin1(name)))
        pButton->click();
    else
        ADD_FAILURE() << "the box has no button " << name;
    return box;
}

std::string CModalSteps::ScreenText(int nID) const
{
    QWidget* pControl = m_pImpl->Control(nID);
    if (auto* pLine = qobject_cast<QLineEdit*>(pControl))
        return pLine->text().toStdString();
    if (auto* pEdit = qobject_cast<QPlainTextEdit*>(pControl))
        return pEdit->toPlainText().toStdString();
    if (auto* pButton = qobject_cast<QAbstractButton*>(pControl))
        return pButton->text().toStdString();
    ADD_FAILURE() << "control " << nID << " shows no text";
    return {};
}

void CModalSteps::SetScreenText(int nID, const std::string& strUtf8)
{
    QWidget* pControl = m_pImpl->Control(nID);
    if (auto* pLine = qobject_cast<QLineEdit*>(pControl))
        pLine->setText(QString::fromUtf8(strUtf8));
    else
        static_cast<QPlainTextEdit*>(pControl)->setPlainText(QString::fromUtf8(strUtf8));
}

std::string CModalSteps::ScreenTitle() const
{
    return WidgetOf(m_pImpl->dlg.GetSafeHwnd())->windowTitle().toStdString();
}

int CModalSteps::LineCount(int nID) const
{
    return static_cast<QPlainTextEdit*>(m_pImpl->Control(nID))->document()->blockCount();
}

std::pair<int, int> CModalSteps::Selection(int nID) const
{
    QWidget* pControl = m_pImpl->Control(nID);
    if (auto* pLine = qobject_cast<QLineEdit*>(pControl)) {
        if (!pLine->hasSelectedText())
            return {pLine->cursorPosition(), pLine->cursorPosition()};
        return {pLine->selectionStart(), pLine->selectionEnd()};
    }
    QTextCursor cursor = static_cast<QPlainTextEdit*>(pControl)->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

bool CModalSteps::ShowsTheEnd(int nID) const
{
    auto* pEdit = static_cast<QPlainTextEdit*>(m_pImpl->Control(nID));
    const QScrollBar* pBar = pEdit->verticalScrollBar();
    QTextCursor cursor = pEdit->textCursor();
    return cursor.atEnd() && !cursor.hasSelection() && pBar->maximum() > 0 && pBar->value() == pBar->maximum();
}

// The dark ring round the bevel that Windows draws on the button Enter presses.
bool CModalSteps::DrawnAsDefault(int nID) const
{
    QWidget* pButton = m_pImpl->Control(nID);
    return pButton->grab().toImage().pixel(0, 0) == pButton->palette().color(QPalette::Shadow).rgb();
}

bool CModalSteps::IsChecked(int nID) const
{
    return static_cast<QAbstractButton*>(m_pImpl->Control(nID))->isChecked();
}
