/*
 * Answers modal windows from the test's own thread: a 5 ms timer keeps firing in the nested event
 * loop that a modal window runs, so Poll finds the window while the code that opened it still
 * waits. Handle then counts it, records it if it is a message box and passes it to the front
 * answer in the queue. The free functions are what answers use to click controls and buttons. An
 * answer must be queued before its window is found.
 */
#include "ModalScript.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/qt/WidgetHandle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

CModalScript::CModalScript() : m_pTimer(std::make_unique<QTimer>())
{
    QObject::connect(m_pTimer.get(), &QTimer::timeout, [this] { Poll(); });
    m_pTimer->start(5);
}

CModalScript::~CModalScript()
{
    m_pTimer->stop();
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted answers were not used";
}

void CModalScript::Then(Answer answer) { m_answers.push_back(std::move(answer)); }

void CModalScript::ThenPress(int nButton)
{
    Then([nButton](QWidget* pModal) { PressBoxButton(pModal, nButton); });
}

void CModalScript::Poll()
{
    // A popup comes first: a menu opened over a dialog leaves that dialog the active modal window,
    // already seen.
    QWidget* pModal = QApplication::activePopupWidget();
    if (!pModal)
        pModal = QApplication::activeModalWidget();
    if (!pModal || !pModal->isVisible())
        return;
    // Each window is handled once, however often it is polled while open. A QPointer turns null
    // when its widget dies, so a new window at a reused address is not taken for an old one.
    for (const QPointer<QWidget>& seen : m_seen) {
        if (seen == pModal)
            return;
    }
    m_seen.emplace_back(pModal);
    Handle(pModal);
}

void CModalScript::Handle(QWidget* pModal)
{
    ++m_nHandled;
    if (auto* pBox = qobject_cast<QMessageBox*>(pModal)) {
        m_boxes.push_back({pBox->property("cp932Text").toByteArray().toStdString(),
                           pBox->property("cp932Caption").toByteArray().toStdString(),
                           pBox->property("mbType").toUInt()});
    }
    if (m_answers.empty()) {
        ADD_FAILURE() << "a modal window appeared with no scripted answer: "
                      << pModal->metaObject()->className() << " "
                      << pModal->windowTitle().toStdString();
        if (CDialog* pDlg = CDialog::FromHandle(HandleOf(pModal)))
            pDlg->EndDialog(kIdCancel);
        else if (auto* pDialog = qobject_cast<QDialog*>(pModal))
            pDialog->reject();
        else
            pModal->close();
        return;
    }
    // The answer may open further modal windows; it runs on its own so that
    // this poll returns and keeps watching inside their loops.
    Answer answer = std::move(m_answers.front());
    // Removed before it runs, so that a window opened by this answer gets the next one.
    m_answers.pop_front();
    // With pModal as the context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, pModal, [answer, pModal] { answer(pModal); });
}

CDialog* DialogOf(QWidget* pModal)
{
    CDialog* pDlg = CDialog::FromHandle(HandleOf(pModal));
    EXPECT_NE(pDlg, nullptr) << "the modal window is not a dialog";
    return pDlg;
}

void ClickDlgItem(QWidget* pModal, int nID)
{
    if (CDialog* pDlg = DialogOf(pModal))
        static_cast<QAbstractButton*>(WidgetOf(pDlg->GetDlgItem(nID)))->click();
}

void PressBoxButton(QWidget* pModal, int nButton)
{
    auto* pBox = qobject_cast<QMessageBox*>(pModal);
    ASSERT_NE(pBox, nullptr) << "the modal window is not a message box";
    const char* name = nButton == kIdYes ? "yes" : nButton == kIdNo ? "no" : "ok";
    auto* pButton = pBox->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(pButton, nullptr) << "the box has no button " << name;
    pButton->click();
}
