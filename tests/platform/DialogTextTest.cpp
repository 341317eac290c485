// Text at the screen on every backend: CP932 to the window system and back,
// typing, limits in CP932 bytes, change notifications, appending with one
// scroll, list boxes and radio buttons.
#include "ModalSteps.h"
#include "protocol/Cp932.h"
#include "SampleDialog.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Runs checks inside a running sample dialog, then ends it.
void WhileRunning(CSampleDlg& dlg, const std::function<void(CModalSteps&)>& checks)
{
    // The checks run in a lambda of their own, so a fatal ASSERT in them leaves only that lambda
    // and EndDialog is still reached. Without that, a failed check would leave DoModal running.
    CModalSteps steps(dlg, {[&] {
        checks(steps);
        dlg.EndDialog(kIdOk);
    }});
    dlg.DoModal();
}

TEST(DialogText, JapaneseCrossesToTheScreenAndBack)
{
    struct Case {
        const char* name;
        std::string sjis;
        const char* screen; // UTF-8
    };
    // The first three rows spell out their CP932 bytes and so do not lean on the SJ conversion
    // that the last two use.
    const Case cases[] = {
        {"half-width katakana", "\xBF\xB9\xAF\xC4", "ｿｹｯﾄ"},
        {"wave dash of CP932", "\x81\x60", "～"},
        {"IBM extension", "\xFB\xFC", "髙"},
        {"ideographic space among kana and kanji", SJ("ユーザー登録　ﾃｽﾄ～"), "ユーザー登録　ﾃｽﾄ～"},
        {"mixed", SJ("髙橋です～ｿｹｯﾄ"), "髙橋です～ｿｹｯﾄ"},
    };
    CSampleDlg dlg;
    WhileRunning(dlg, [&](CModalSteps& steps) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Each direction has its own control: text set by the program is read off the screen
            // in IDC_LINE, and text set on the screen is read by the program in IDC_PASSWORD.
            // Neither check can pass on what the other left behind.
            dlg.SetDlgItemText(IDC_LINE, c.sjis);
            EXPECT_EQ(steps.ScreenText(IDC_LINE), c.screen);
            EXPECT_EQ(dlg.GetDlgItemText(IDC_LINE), c.sjis);
            steps.SetScreenText(IDC_PASSWORD, c.screen);
            EXPECT_EQ(dlg.GetDlgItemText(IDC_PASSWORD), c.sjis);
            EXPECT_EQ(cp932::ToUtf8(dlg.GetDlgItemText(IDC_PASSWORD)), c.screen)
                << "the screen's code page 932 and the protocol's agree";
        }
        // The emoji is four bytes in UTF-8 and must become a single question mark. The literal is
        // split before the b, which would otherwise be read as another hex digit of \x80.
        steps.SetScreenText(IDC_LINE, "a\xF0\x9F\x98\x80" "b");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_LINE), "a?b") << "what CP932 cannot hold";
        // Line ends must survive the round trip, including one at the very end. That last one
        // opens an empty line, so the second text counts three lines where the first counts two.
        for (const std::string& lines : {SJ("一行目\r\n二行目"), SJ("一行目\r\n二行目\r\n")}) {
            dlg.SetDlgItemText(IDC_NOTES, lines);
            EXPECT_EQ(dlg.GetDlgItemText(IDC_NOTES), lines);
            EXPECT_EQ(steps.LineCount(IDC_NOTES), lines.ends_with("\r\n") ? 3 : 2);
        }
        dlg.SetWindowText(SJ("クライアント:通信中ｿｹｯﾄ"));
        EXPECT_EQ(steps.ScreenTitle(), "クライアント:通信中ｿｹｯﾄ");
        EXPECT_EQ(dlg.GetWindowText(), SJ("クライアント:通信中ｿｹｯﾄ"));
    });
}

TEST(DialogText, TypedTextArrivesAsCp932AndAnEmojiAsAQuestionMark)
{
    CSampleDlg dlg;
    WhileRunning(dlg, [&](CModalSteps& steps) {
        // The same input goes to a single-line and a multi-line edit, which must convert it alike.
        for (int nID : {IDC_LINE, IDC_INPUT}) {
            SCOPED_TRACE(nID);
            dlg.SetDlgItemText(nID, "");
            dlg.GotoDlgCtrl(nID);
            steps.Commit(nID, "こんにちは");
            steps.Commit(nID, "\xF0\x9F\x98\x80");
            steps.Type(nID, "!");
            EXPECT_EQ(dlg.GetDlgItemText(nID), SJ("こんにちは?!"));
        }
    });
}

TEST(DialogText, LimitTextCountsCp932Bytes)
{
    CSampleDlg dlg;
    int nChanges = 0;
    dlg.MapNotify(IDC_LINE, kEditChanged, [&] { ++nChanges; });
    WhileRunning(dlg, [&](CModalSteps& steps) {
        // DDX_Control ties these local objects to the running controls, so LimitText on them
        // limits what the dialog's own edits accept.
        CEdit line, password;
        CDataExchange dx(&dlg, false);
        DDX_Control(&dx, IDC_LINE, line);
        DDX_Control(&dx, IDC_PASSWORD, password);
        // Each kana takes two bytes: two of them make 4, and a third would make 6, over the limit
        // of 5. The odd byte stays unused rather than holding half a character.
        password.LimitText(5);
        dlg.GotoDlgCtrl(IDC_PASSWORD);
        steps.Type(IDC_PASSWORD, "あいう");
        EXPECT_EQ(password.GetWindowText(), SJ("あい")) << "a third two-byte character does not fit";

        dlg.SetDlgItemText(IDC_LINE, "");
        line.LimitText(7);
        dlg.GotoDlgCtrl(IDC_LINE);
        // Reset only after the text has been cleared, because the program's own change is notified
        // too and would be counted with the typing.
        nChanges = 0;
        steps.Type(IDC_LINE, "ｿｹｯﾄ髙"); // 4 + 2 bytes
        EXPECT_EQ(dlg.GetDlgItemText(IDC_LINE), SJ("ｿｹｯﾄ髙"));
        steps.Type(IDC_LINE, "髙"); // 8 bytes: refused
        EXPECT_EQ(dlg.GetDlgItemText(IDC_LINE), SJ("ｿｹｯﾄ髙"));
        steps.Type(IDC_LINE, "a"); // 7 bytes: taken
        EXPECT_EQ(dlg.GetDlgItemText(IDC_LINE), SJ("ｿｹｯﾄ髙a"));
        // The limit counts bytes, but notifications and the caret count characters. The text ends
        // up with four half-width characters, one kanji and one letter: 4 + 2 + 1 = 7 bytes, but
        // six characters, hence six changes and a caret at 6.
        EXPECT_EQ(nChanges, 6) << "one per character taken, none for the refused one";
        EXPECT_EQ(steps.Selection(IDC_LINE), std::pair(6, 6)) << "the caret after the last character";
        // Nine full-width characters are 18 bytes, far over the limit of 7, which holds back
        // typing but does not cut text set by the program.
        dlg.SetDlgItemText(IDC_LINE, SJ("プログラムの長い文"));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_LINE), SJ("プログラムの長い文")) << "the program's text stands";
    });
}

// What the program and the user change in an edit is told alike; edits
// nobody listens to stay silent. Text set into a multi-line edit is told
// at least once (Qt replaces it in two changes, Windows in one).
TEST(DialogText, EveryChangeOfAnEditsTextIsNotified)
{
    CSampleDlg dlg;
    std::map<int, int> changes;
    // nID is captured by value because the handlers are called long after this loop variable is
    // gone.
    for (int nID : {IDC_LINE, IDC_INPUT, IDC_NOTES})
        dlg.MapNotify(nID, kEditChanged, [&changes, nID] { ++changes[nID]; });
    WhileRunning(dlg, [&](CModalSteps& steps) {
        struct SStep {
            const char* what;
            std::function<void()> change;
            int nNotified; // IDC_STATIC: none
            // False for text set into a multi-line edit, where more than one notification is
            // allowed but none at all is not.
            bool bOnce = true;
        };
        const SStep cases[] = {
            {"text set", [&] { dlg.SetDlgItemText(IDC_LINE, "1"); }, IDC_LINE},
            {"lines set", [&] { dlg.SetDlgItemText(IDC_INPUT, SJ("複数行\r\nです")); }, IDC_INPUT, false},
            {"set through the member", [&] { dlg.m_editNotes.SetWindowText("x"); }, IDC_NOTES, false},
            {"typed", [&] { steps.Type(IDC_NOTES, "y"); }, IDC_NOTES},
            {"committed", [&] { steps.Commit(IDC_LINE, "こ"); }, IDC_LINE},
            {"appended", [&] { dlg.m_editNotes.AppendText("b\r\n"); }, IDC_NOTES},
            {"not listened to", [&] { dlg.SetDlgItemText(IDC_NAME, "x"); }, IDC_STATIC},
        };
        for (const SStep& step : cases) {
            // Each step is judged on its own, so counts from the step before must not remain.
            changes.clear();
            step.change();
            // Comparing whole maps also catches a notification from the wrong control. For a step
            // with bOnce false, the expected count is what was seen, but at least 1: two
            // notifications expect 2 and pass, none expects 1 and fails.
            std::map<int, int> expected;
            if (step.nNotified != IDC_STATIC)
                expected[step.nNotified] = step.bOnce ? 1 : std::max(changes[step.nNotified], 1);
            EXPECT_EQ(changes, expected) << step.what;
        }
    });
}

// Lines that come together go in as one change, wherever the caret was,
// and leave the end in view; only multi-line edits take them.
TEST(DialogText, AppendedTextGoesInAsOneChangeAndShowsTheEnd)
{
    CSampleDlg dlg;
    int nChanges = 0;
    dlg.MapNotify(IDC_NOTES, kEditChanged, [&] { ++nChanges; });
    WhileRunning(dlg, [&](CModalSteps& steps) {
        const std::string before = SJ("前からの行\r\n");
        std::string lines;
        for (int k = 0; k < 30; ++k)
            lines += SJ("行") + std::to_string(k) + "\r\n";
        dlg.SetDlgItemText(IDC_NOTES, before);
        // With the first two characters selected, text inserted at the caret would replace them.
        // Finding before intact below shows that AppendText goes to the end whatever is selected.
        dlg.m_editNotes.SetSel(0, 2);
        nChanges = 0;
        dlg.m_editNotes.AppendText(lines);
        EXPECT_EQ(nChanges, 1);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_NOTES), before + lines);
        EXPECT_TRUE(steps.ShowsTheEnd(IDC_NOTES));
        std::string more;
        for (int n = 0; n < 30; ++n) {
            std::string line = SJ("ｿｹｯﾄ") + std::to_string(n) + "\r\n";
            dlg.m_editNotes.AppendText(line);
            more += line;
        }
        // The 30 lines added in one call made one change, and the 30 added singly made one each: 1
        // + 30 = 31.
        EXPECT_EQ(nChanges, 31) << "one per line appended on its own";
        EXPECT_EQ(dlg.GetDlgItemText(IDC_NOTES), before + lines + more);
        EXPECT_TRUE(steps.ShowsTheEnd(IDC_NOTES));
        // IDC_LINE is a single-line edit. It can be bound as an edit, and only the append itself
        // is refused.
        CEdit line;
        line.Bind(dlg.GetDlgItem(IDC_LINE), IDC_LINE, ECtlKind::Edit);
        EXPECT_THROW(line.AppendText("x"), std::logic_error);
    });
}

TEST(DialogText, ScrollingToTheCaretShowsTheLastLine)
{
    CSampleDlg dlg;
    WhileRunning(dlg, [&](CModalSteps& steps) {
        std::string text;
        for (int i = 0; i < 100; ++i)
            text += SJ("行") + std::to_string(i) + "\r\n";
        dlg.SetDlgItemText(IDC_NOTES, text);
        // The view must not be at the end yet, or the check after scrolling would prove nothing.
        ASSERT_FALSE(steps.ShowsTheEnd(IDC_NOTES));
        // The first pair selects everything and scrolls to the caret; the second drops the
        // selection and scrolls once more. The last line must be in view after the whole sequence.
        dlg.m_editNotes.SetSel(0, -1);
        dlg.m_editNotes.ScrollCaret();
        dlg.m_editNotes.SetSel(-1, -1);
        dlg.m_editNotes.ScrollCaret();
        EXPECT_TRUE(steps.ShowsTheEnd(IDC_NOTES));
    });
}

TEST(DialogText, ListBoxAppendsLinesInOrder)
{
    CSampleDlg dlg;
    WhileRunning(dlg, [&](CModalSteps&) {
        // AddString returns the zero-based index of the new line, so the results double as proof
        // of the order. With three lines, index 3 is the first one out of range.
        EXPECT_EQ(dlg.m_listLog.AddString(SJ("接続を待っています。")), 0);
        EXPECT_EQ(dlg.m_listLog.AddString("a"), 1) << "appended, not sorted";
        EXPECT_EQ(dlg.m_listLog.AddString(SJ("ｿｹｯﾄ切断されました。")), 2);
        EXPECT_EQ(dlg.m_listLog.GetCount(), 3);
        EXPECT_EQ(dlg.m_listLog.GetText(0), SJ("接続を待っています。"));
        EXPECT_EQ(dlg.m_listLog.GetText(2), SJ("ｿｹｯﾄ切断されました。"));
        EXPECT_THROW(dlg.m_listLog.GetText(3), std::out_of_range);
        EXPECT_FALSE(dlg.m_listLog.SetTabStops(std::vector<int>{20})) << "made without kListUseTabStops";
    });
}

TEST(DialogText, RadioButtonsOfAGroupSelectThemselvesAndClearTheOthers)
{
    CSampleDlg dlg;
    WhileRunning(dlg, [&](CModalSteps& steps) {
        // Checking a button from the program must not count as a click: IDC_STYLE_A is missing
        // from the commands expected at the end. The group still has to know of it, so that the
        // next click clears it.
        dlg.CheckDlgButton(IDC_STYLE_A, kChecked);
        EXPECT_TRUE(steps.IsChecked(IDC_STYLE_A));
        steps.Click(IDC_STYLE_B);
        EXPECT_TRUE(steps.IsChecked(IDC_STYLE_B));
        EXPECT_FALSE(steps.IsChecked(IDC_STYLE_A)) << "a click clears one the program checked";
        steps.Click(IDC_STYLE_C); // behind a group box, still the same group
        EXPECT_TRUE(steps.IsChecked(IDC_STYLE_C));
        EXPECT_FALSE(steps.IsChecked(IDC_STYLE_B));
        steps.Click(IDC_OTHER_GROUP);
        EXPECT_TRUE(steps.IsChecked(IDC_OTHER_GROUP));
        EXPECT_TRUE(steps.IsChecked(IDC_STYLE_C)) << "another group leaves this one alone";
        EXPECT_EQ(dlg.commands, (std::vector<int>{IDC_STYLE_B, IDC_STYLE_C}));
    });
}

} // namespace
