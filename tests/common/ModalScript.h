#pragma once
// Answers the modal windows (message boxes, dialogs, file dialogs, popup
// menus) that the code under test opens, without any help from that code:
// while a script lives, a timer watches for the next modal window and hands
// it to the next scripted answer. A modal window with no answer left fails
// the test and is closed, so that a test never hangs.
//
//   CModalScript script;
//   script.ThenPress(kIdYes);                        // the next box: Yes
//   script.Then([](QWidget* w) { ClickDlgItem(w, 1006); });   // next dialog
//   ... code that opens them ...
//   EXPECT_EQ(script.Boxes().at(0).strText, SJ("チャットを終了しますか？"));
#include "platform/net/WinTypes.h"

#include <QPointer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDialog;
class QTimer;

class CModalScript {
public:
    using Answer = std::function<void(QWidget* pModal)>;

    /// A message box as the program gave it.
    struct Box {
        std::string strText;    // CP932
        std::string strCaption; // CP932
        UINT nType;             // buttons and icon, MB_*
    };

    CModalScript();
    /// Fails the test when answers are left unused.
    ~CModalScript();

    /// The next modal window goes to this answer.
    void Then(Answer answer);
    /// The next modal window is a message box; press kIdOk, kIdYes or kIdNo.
    void ThenPress(int nButton);

    /// Every message box seen so far, in order.
    const std::vector<Box>& Boxes() const { return m_boxes; }
    /// How many modal windows the script has handled.
    int HandledCount() const { return m_nHandled; }

private:
    void Poll();
    void Handle(QWidget* pModal);

    std::unique_ptr<QTimer> m_pTimer;
    std::deque<Answer> m_answers;
    std::vector<QPointer<QWidget>> m_seen;
    std::vector<Box> m_boxes;
    int m_nHandled = 0;
};

/// The running CDialog a modal window belongs to; fails the test if none.
CDialog* DialogOf(QWidget* pModal);
/// Clicks control nID of the dialog shown in pModal, as the user would.
void ClickDlgItem(QWidget* pModal, int nID);
/// Presses a button of a message box: kIdOk, kIdYes or kIdNo.
void PressBoxButton(QWidget* pModal, int nButton);
