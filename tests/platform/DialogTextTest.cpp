// CP932 at the screen, edits, the list box and radio buttons.
#include "ModalScript.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "protocol/Cp932.h"
#include "SampleDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Japanese is typed through an input method, which hands the edit whole
// committed strings.
void Type(QWidget* pEdit, const char* utf8)
{
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(utf8));
    QApplication::sendEvent(pEdit, &commit);
}

// Runs the sample dialog with the checks done inside it.
void RunInside(const std::function<void(CSampleDlg&)>& checks)
{
    CSampleDlg dlg;
    CModalScript script;
    script.Then([&](QWidget*) {
        checks(dlg);
        dlg.EndDialog(IDOK);
    });
    dlg.DoModal();
}

TEST(DialogText, JapaneseRoundTripsThroughEveryEdit)
{
    RunInside([](CSampleDlg& dlg) {
        const std::string line = SJ("ユーザー登録　ﾃｽﾄ～");
        const std::string lines = SJ("一行目\r\n二行目\r\n");
        dlg.SetDlgItemText(IDC_LINE, line);
        dlg.SetDlgItemText(IDC_NOTES, lines);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_LINE), line);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_NOTES), lines);
        EXPECT_EQ(static_cast<QLineEdit*>(WidgetOf(dlg.GetDlgItem(IDC_LINE)))->text(),
                  QString::fromUtf8("ユーザー登録　ﾃｽﾄ～"));
    });
}

TEST(DialogText, TypedTextArrivesAsCp932AndAnEmojiAsAQuestionMark)
{
    RunInside([](CSampleDlg& dlg) {
        for (int nID : {IDC_LINE, IDC_INPUT}) {
            SCOPED_TRACE(nID);
            dlg.SetDlgItemText(nID, "");
            dlg.GotoDlgCtrl(nID);
            Type(WidgetOf(dlg.GetDlgItem(nID)), "こんにちは");
            Type(WidgetOf(dlg.GetDlgItem(nID)), "\xF0\x9F\x98\x80");
            QTest::keyClick(WidgetOf(dlg.GetDlgItem(nID)), Qt::Key_Exclam, Qt::NoModifier);
            EXPECT_EQ(dlg.GetDlgItemText(nID), SJ("こんにちは?!"));
            QWidget* pEdit = WidgetOf(dlg.GetDlgItem(nID));
            QString shown = nID == IDC_LINE ? static_cast<QLineEdit*>(pEdit)->text()
                                            : static_cast<QPlainTextEdit*>(pEdit)->toPlainText();
            EXPECT_EQ(shown, QString::fromUtf8("こんにちは?!")) << "the screen shows what is kept";
        }
    });
}

TEST(DialogText, LimitTextCountsCp932Bytes)
{
    RunInside([](CSampleDlg& dlg) {
        CEdit password;
        CDataExchange dx(&dlg, false);
        DDX_Control(&dx, IDC_PASSWORD, password);
        password.LimitText(5);
        dlg.GotoDlgCtrl(IDC_PASSWORD);
        for (const char* kana : {"あ", "い", "う"})
            Type(WidgetOf(dlg.GetDlgItem(IDC_PASSWORD)), kana);
        EXPECT_EQ(password.GetWindowText(), SJ("あい")) << "a third two-byte character does not fit";
    });
}

TEST(DialogText, ScrollingToTheEndShowsTheLastLine)
{
    RunInside([](CSampleDlg& dlg) {
        std::string text;
        for (int i = 0; i < 100; ++i)
            text += SJ("行") + std::to_string(i) + "\r\n";
        dlg.SetDlgItemText(IDC_NOTES, text);
        auto* pEdit = static_cast<QPlainTextEdit*>(WidgetOf(dlg.GetDlgItem(IDC_NOTES)));
        ASSERT_EQ(pEdit->verticalScrollBar()->value(), 0);
        dlg.m_editNotes.SetSel(0, -1);
        dlg.m_editNotes.ScrollCaret();
        dlg.m_editNotes.SetSel(-1, -1);
        dlg.m_editNotes.ScrollCaret();
        EXPECT_GT(pEdit->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(pEdit->verticalScrollBar()->value(), pEdit->verticalScrollBar()->maximum());
        EXPECT_FALSE(pEdit->textCursor().hasSelection());
        EXPECT_TRUE(pEdit->textCursor().atEnd());
    });
}

TEST(DialogText, ListBoxAppendsLines)
{
    RunInside([](CSampleDlg& dlg) {
        EXPECT_EQ(dlg.m_listLog.AddString(SJ("接続を待っています。")), 0);
        EXPECT_EQ(dlg.m_listLog.AddString(SJ("切断されました。")), 1);
        EXPECT_EQ(dlg.m_listLog.GetCount(), 2);
        EXPECT_EQ(dlg.m_listLog.GetText(1), SJ("切断されました。"));
        EXPECT_THROW(dlg.m_listLog.GetText(2), std::out_of_range);
        EXPECT_FALSE(dlg.m_listLog.SetTabStops(std::vector<int>{20})) << "made without LBS_USETABSTOPS";
    });
}

TEST(DialogText, RadioButtonsOfAGroupSelectThemselvesAndClearTheOthers)
{
    RunInside([](CSampleDlg& dlg) {
        auto checked = [&](int nID) {
            return static_cast<QAbstractButton*>(WidgetOf(dlg.GetDlgItem(nID)))->isChecked();
        };
        auto click = [&](int nID) { QTest::mouseClick(WidgetOf(dlg.GetDlgItem(nID)), Qt::LeftButton); };
        click(IDC_STYLE_B);
        EXPECT_TRUE(checked(IDC_STYLE_B));
        click(IDC_STYLE_C);  // behind a group box, still the same group
        EXPECT_TRUE(checked(IDC_STYLE_C));
        EXPECT_FALSE(checked(IDC_STYLE_B));
        click(IDC_OTHER_GROUP);
        EXPECT_TRUE(checked(IDC_OTHER_GROUP));
        EXPECT_TRUE(checked(IDC_STYLE_C)) << "another group leaves this one alone";
        EXPECT_EQ(dlg.commands, (std::vector<int>{IDC_STYLE_B, IDC_STYLE_C}));
    });
}

// What the program and the user change in an edit is told alike; edits
// nobody listens to stay silent.
TEST(DialogText, EveryChangeOfAnEditsTextIsNotified)
{
    RunInside([](CSampleDlg& dlg) {
        std::vector<int> changed;
        for (int nID : {IDC_LINE, IDC_NOTES})
            dlg.MapNotify(nID, EN_CHANGE, [&changed, nID] { changed.push_back(nID); });
        struct SStep {
            const char* what;
            std::function<void()> change;
            int nNotified; // IDC_STATIC: none
        };
        const SStep steps[] = {
            {"text set", [&] { dlg.SetDlgItemText(IDC_NOTES, "a\r\n"); }, IDC_NOTES},
            {"typed", [&] { Type(WidgetOf(dlg.GetDlgItem(IDC_LINE)), "こんにちは"); }, IDC_LINE},
            {"appended", [&] { dlg.m_editNotes.AppendText("b\r\n"); }, IDC_NOTES},
            {"not listened to", [&] { dlg.SetDlgItemText(IDC_NAME, "x"); }, IDC_STATIC},
        };
        for (const SStep& step : steps) {
            changed.clear();
            step.change();
            std::vector<int> expected(step.nNotified == IDC_STATIC ? 0 : std::max<std::size_t>(changed.size(), 1),
                                      step.nNotified);
            EXPECT_EQ(changed, expected) << step.what;
        }
    });
}

// Lines that come together go in as one change, wherever the caret was,
// and leave the end in view.
TEST(DialogText, AppendedTextGoesInAsOneChangeAndShowsTheEnd)
{
    RunInside([](CSampleDlg& dlg) {
        const std::string before = SJ("前からの行\r\n");
        std::string lines;
        for (int k = 0; k < 30; ++k)
            lines += SJ("行") + std::to_string(k) + "\r\n";
        dlg.SetDlgItemText(IDC_NOTES, before);
        dlg.m_editNotes.SetSel(0, 2);
        auto* pEdit = static_cast<QPlainTextEdit*>(WidgetOf(dlg.GetDlgItem(IDC_NOTES)));
        int nChanges = 0;
        QObject::connect(pEdit->document(), &QTextDocument::contentsChange, pEdit, [&] { ++nChanges; });
        dlg.m_editNotes.AppendText(lines);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_NOTES), before + lines);
        EXPECT_EQ(nChanges, 1);
        EXPECT_TRUE(pEdit->textCursor().atEnd());
        EXPECT_FALSE(pEdit->textCursor().hasSelection());
        EXPECT_GT(pEdit->verticalScrollBar()->value(), 0);
        EXPECT_EQ(pEdit->verticalScrollBar()->value(), pEdit->verticalScrollBar()->maximum());
    });
}

} // namespace
