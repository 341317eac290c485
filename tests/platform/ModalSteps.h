#pragma once
// Drives a running dialog as its user would and reads back what the screen
// shows, alike on every backend (tests/platform/<backend>/ModalSteps.cpp),
// so that one test of a dialog's behaviour runs on each.
//
// The steps run one at a time while the dialog's modal loop runs, each once
// what the one before posted (keys, commands) has been handled; they go on
// in the loop of a dialog a step opens. Steps left when the dialog ends, and
// a dialog still running a while after the last step, fail the test
// (StepQueue.h).
//
//   CModalSteps steps(dlg, {[&] { steps.PressKey(IDC_LINE, kKeyReturn); },
//                           [&] { EXPECT_EQ(dlg.commands, ...); dlg.EndDialog(kIdOk); }});
//   dlg.DoModal();
#include "platform/ui/Dialog.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class CModalSteps {
public:
    using Step = std::function<void()>;

    /// Modifier keys held down during a press (PressKey).
    enum EModifier : unsigned { kCtrl = 1, kShift = 2 };

    /// A message box as the screen showed it.
    struct SBox {
        std::string strText;    // UTF-8, lines ending in "\n"
        std::string strCaption; // UTF-8
        UINT nIcon;             // kBoxIcon*, 0 for none
    };

    CModalSteps(CDialog& dlg, std::deque<Step> steps);
    ~CModalSteps();
    CModalSteps(const CModalSteps&) = delete;
    CModalSteps& operator=(const CModalSteps&) = delete;

    /// Moves the focus to control nID and presses and releases a key there.
    void PressKey(int nID, WPARAM nVirtualKey, unsigned nModifiers = 0);
    /// Types UTF-8 text into control nID one character after another, ASCII
    /// by its keys, the rest as an input method commits it.
    void Type(int nID, const std::string& strUtf8);
    /// Commits UTF-8 text into control nID at once, as an input method does.
    void Commit(int nID, const std::string& strUtf8);
    /// Clicks a button or radio button with the mouse.
    void Click(int nID);
    /// The title bar's close box.
    void ClickCloseBox();
    /// The window is told to close from outside, as the task bar does.
    void AskToClose();
    /// Presses a button (kIdOk, kIdYes, kIdNo) of the message box a step
    /// before this one opened, and tells what the box showed.
    SBox AnswerBox(int nButton);

    /// What control nID shows, UTF-8, lines ending in "\n".
    std::string ScreenText(int nID) const;
    /// Puts UTF-8 text into control nID at the window system's side.
    void SetScreenText(int nID, const std::string& strUtf8);
    /// The title bar's text, UTF-8.
    std::string ScreenTitle() const;
    /// How many lines a multi-line edit shows its text in.
    int LineCount(int nID) const;
    /// The caret and selection of an edit, in UTF-16 units.
    std::pair<int, int> Selection(int nID) const;
    /// The edit's caret at its end, nothing selected, scrolled down to its
    /// last line.
    bool ShowsTheEnd(int nID) const;
    bool IsChecked(int nID) const;
    /// A push button drawn with the frame of the one Enter presses.
    bool DrawnAsDefault(int nID) const;

    /// The backend's part; opaque here.
    struct Impl;

private:
    std::unique_ptr<Impl> m_pImpl;
};
