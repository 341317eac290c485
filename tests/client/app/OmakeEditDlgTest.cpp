// The dictionary editor's window, run offscreen over a temp folder that
// holds its omake.txt. The list and position rules live in the model's own
// tests; these check what the window adds: layout, keys, boxes, the file
// written at every close.
#include "client/app/OmakeEditDlg.h"
#include "ModalScript.h"
#include "platform/ui/qt/DialogFont.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "protocol/Cp932.h"
#include "resources/OmakeEditDialog.h"
#include "TempFolder.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Counts the cancel path, which Esc must never reach.
class CEditorUnderTest : public COmakeEditDlg {
public:
    // Starts at 0 with each editor, so the count read after DoModal belongs to that run alone.
    int nCancels = 0;

protected:
    // Counts first, then passes the call on, so the close box still ends the dialog with the real
    // cancel handling.
    void OnCancel() override
    {
        ++nCancels;
        COmakeEditDlg::OnCancel();
    }
};

// The file form of the pairs: two lines for each, from-word then to-word, numbered from 0.
// PairsFile(1) gives 単語0 and たんご0, each ended by CR LF.
std::string PairsFile(int nCount)
{
    std::string bytes;
    for (int i = 0; i < nCount; ++i)
        bytes += SJ("単語") + std::to_string(i) + "\r\n" + SJ("たんご") + std::to_string(i) + "\r\n";
    return bytes;
}

// The same pairs as the list view shows them, one line each: PairsList(1) gives 単語0→たんご0 and a
// line end. Words and numbering must stay in step with PairsFile, since tests load one and expect
// the other.
std::string PairsList(int nCount)
{
    std::string text;
    for (int i = 0; i < nCount; ++i)
        text += SJ("単語") + std::to_string(i) + SJ("→") + SJ("たんご") + std::to_string(i) + "\r\n";
    return text;
}

// The cast is unchecked and relies on this multi-line edit being a QPlainTextEdit; scroll bar,
// caret and wrap mode are reached through it.
QPlainTextEdit* ListView(CDialog& dlg)
{
    return static_cast<QPlainTextEdit*>(WidgetOf(dlg.GetDlgItem(IDC_OMAKE_LIST)));
}

// Where the list view's own scroll to the end must leave it: caret after the
// last line end, nothing selected, caret shown.
bool CaretAtEndInView(QPlainTextEdit* pList)
{
    // cursorRect is given in viewport coordinates, so it can be held directly against the
    // viewport's own rectangle.
    const QTextCursor caret = pList->textCursor();
    return caret.atEnd() && !caret.hasSelection() &&
           pList->viewport()->rect().contains(pList->cursorRect());
}

// Moves the focus first and then sends the key to whatever holds it, so that the key takes the
// path of a real key press through the control.
void PressKey(CDialog& dlg, int nFocusID, Qt::Key key)
{
    dlg.GotoDlgCtrl(nFocusID);
    QTest::keyClick(WidgetOf(dlg.GetSafeHwnd())->focusWidget(), key);
}

class OmakeEditDlgTest : public ::testing::Test {
protected:
    // The editor opens omake.txt by its bare name, so the working folder decides which file it
    // reads and writes. That folder belongs to the whole process, hence the old one is kept.
    void SetUp() override
    {
        m_oldFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_folder.Path());
    }
    // Runs before the members are destroyed, so the process has left the temp folder by the time
    // m_folder goes.
    void TearDown() override { std::filesystem::current_path(m_oldFolder); }

    CTempFolder m_folder;
    std::filesystem::path m_oldFolder;
};

TEST_F(OmakeEditDlgTest, LayoutMatchesDialog107)
{
    // Positions and sizes are in dialog units, not pixels, and bShown stands for both visible and
    // enabled.
    struct Row {
        int nID;
        ECtlKind kind;
        const char* text;
        int x, y, cx, cy;
        bool bShown;
    };
    // The last two rows are controls that must exist with their kind and text although they are
    // neither shown nor enabled.
    const Row rows[] = {
        {1028, ECtlKind::Edit, "", 7, 7, 116, 14, true},
        {1029, ECtlKind::Edit, "", 7, 23, 116, 14, true},
        {1010, ECtlKind::PushButton, "前", 25, 164, 18, 20, true},
        {1032, ECtlKind::PushButton, "後", 46, 164, 18, 20, true},
        {1031, ECtlKind::PushButton, "登録", 73, 164, 19, 20, true},
        {1008, ECtlKind::PushButton, "削除", 95, 164, 19, 20, true},
        {1009, ECtlKind::PushButton, "クリア", 116, 164, 19, 20, true},
        {1007, ECtlKind::PushButton, "終了", 138, 164, 19, 20, true},
        {1034, ECtlKind::Edit, "", 7, 43, 176, 114, true},
        {1003, ECtlKind::ListBox, "", 25, 175, 8, 9, false},
        {1035, ECtlKind::Static, "0", 160, 174, 8, 8, false},
    };
    COmakeEditDlg dlg;
    CModalScript script;
    script.ThenPress(kIdOk); // no omake.txt here
    script.Then([&](QWidget* pModal) {
        EXPECT_EQ(dlg.GetWindowText(), SJ("おまけエディット"));
        // The units come from the font the dialog really has, so the expected pixels follow the
        // font of the machine and are not fixed numbers.
        const SBaseUnits units = LayoutBaseUnits(pModal->font());
        const SPixelRect window = MapDialogRect(units, 0, 0, 190, 191);
        EXPECT_EQ(pModal->size(), QSize(window.w, window.h));
        for (const Row& row : rows) {
            SCOPED_TRACE(row.nID);
            QWidget* pControl = WidgetOf(dlg.GetDlgItem(row.nID));
            EXPECT_EQ(dlg.GetDlgItemKind(row.nID), row.kind);
            EXPECT_EQ(dlg.GetDlgItemText(row.nID), SJ(row.text));
            const SPixelRect r = MapDialogRect(units, row.x, row.y, row.cx, row.cy);
            EXPECT_EQ(pControl->geometry(), QRect(r.x, r.y, r.w, r.h));
            EXPECT_EQ(pControl->isVisible(), row.bShown);
            EXPECT_EQ(pControl->isEnabled(), row.bShown);
        }
        // The labels without an ID, found by their texts; one-line labels may grow wider.
        std::map<std::string, std::pair<QPoint, bool>> labels;
        // Keys are UTF-8 from toStdString, so the lookups below use plain literals without SJ.
        // Four labels are expected: the three looked up by text and the "0" of row 1035.
        for (QLabel* pLabel : pModal->findChildren<QLabel*>())
            labels[pLabel->text().toStdString()] = {pLabel->pos(), pLabel->isVisible()};
        // Only the position is mapped, with a size of 0, because the width of these labels may
        // differ from the template.
        auto at = [&](int x, int y) {
            const SPixelRect r = MapDialogRect(units, x, y, 0, 0);
            return QPoint(r.x, r.y);
        };
        EXPECT_EQ(labels["を"], std::make_pair(at(125, 11), true));
        EXPECT_EQ(labels["に変換"], std::make_pair(at(125, 26), true));
        EXPECT_EQ(labels["件目"], std::make_pair(at(168, 174), false));
        EXPECT_EQ(labels.size(), 4u);
        EXPECT_EQ(ListView(dlg)->lineWrapMode(), QPlainTextEdit::NoWrap);
        ClickDlgItem(pModal, 1007);
    });
    dlg.DoModal();
}

TEST_F(OmakeEditDlgTest, StartsInTheFromWordWithRegisterAsDefaultAndTabsPastTheList)
{
    COmakeEditDlg dlg;
    CModalScript script;
    script.ThenPress(kIdOk); // no omake.txt here
    script.Then([&](QWidget* pModal) {
        EXPECT_EQ(dlg.GetDefID(), 1031);
        // 1034 and 1003 are listed although Tab must skip them: a stop there is then recorded and
        // breaks the comparison, where it would otherwise just be missing.
        const int ids[] = {1028, 1029, 1010, 1032, 1031, 1008, 1009, 1007, 1034, 1003};
        std::vector<int> order;
        // Eight stops and one step more, to see that Tab wraps from 1007 back to 1028.
        for (int i = 0; i < 9; ++i) {
            for (int nID : ids) {
                if (WidgetOf(dlg.GetDlgItem(nID)) == pModal->focusWidget())
                    order.push_back(nID);
            }
            QTest::keyClick(pModal->focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(order, (std::vector<int>{1028, 1029, 1010, 1032, 1031, 1008, 1009, 1007, 1028}));
        ClickDlgItem(pModal, 1007);
    });
    dlg.DoModal();
}

TEST_F(OmakeEditDlgTest, EscIsSwallowedAndEveryCloseRewritesTheFile)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> close;
        int nResult;
        int nCancels;
    };
    // The two ways out differ in result and path: 終了 ends with kIdOk without a cancel, while the
    // close box goes through OnCancel once. Both must write the file.
    const Case cases[] = {
        {"終了", [](QWidget* pModal) { ClickDlgItem(pModal, 1007); }, kIdOk, 0},
        {"close box", [](QWidget* pModal) { pModal->close(); }, kIdCancel, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three lines leave C without a partner, and it is loaded as C→C. The file written back
        // therefore has four lines, A, B, C, C, which makes the rewrite visible although nothing
        // was edited.
        m_folder.Write("omake.txt", "A\r\nB\r\nC\r\n");
        CEditorUnderTest dlg;
        CModalScript script;
        script.Then([&](QWidget* pModal) {
            EXPECT_EQ(dlg.GetDlgItemText(1034), SJ("A→B\r\nC→C\r\n"));
            // Esc is tried from a one-line word edit and from the multi-line list, as either
            // control could treat the key in its own way.
            PressKey(dlg, 1028, Qt::Key_Escape);
            PressKey(dlg, 1034, Qt::Key_Escape);
            EXPECT_EQ(dlg.nCancels, 0);
            // Checked just before the close, so the change found afterwards can only come from
            // closing.
            EXPECT_EQ(m_folder.Bytes("omake.txt"), "A\r\nB\r\nC\r\n") << "written before the close";
            c.close(pModal);
        });
        EXPECT_EQ(dlg.DoModal(), c.nResult);
        EXPECT_EQ(dlg.nCancels, c.nCancels);
        EXPECT_EQ(m_folder.Lines("omake.txt"), (std::vector<std::string>{"A", "B", "C", "C"}));
        EXPECT_TRUE(script.Boxes().empty());
    }
}

TEST_F(OmakeEditDlgTest, MissingFileIsReportedAndCreatedAtClose)
{
    COmakeEditDlg dlg;
    CModalScript script;
    script.ThenPress(kIdOk);
    script.Then([&](QWidget* pModal) {
        EXPECT_EQ(dlg.GetDlgItemText(1034), "");
        // Loading must not create the file; it appears only when the editor closes.
        EXPECT_FALSE(std::filesystem::exists("omake.txt"));
        ClickDlgItem(pModal, 1007);
    });
    dlg.DoModal();
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].strText, SJ("編集ファイルが\r\n見つかりませんでした。"));
    EXPECT_EQ(script.Boxes()[0].strCaption, "omake.txt");
    EXPECT_EQ(script.Boxes()[0].nType, kBoxOk);
    // The two checks go together: the file must exist, and it must hold nothing, since no pair was
    // registered.
    EXPECT_TRUE(std::filesystem::is_regular_file("omake.txt"));
    EXPECT_EQ(m_folder.Bytes("omake.txt"), "");
}

TEST_F(OmakeEditDlgTest, RegisterAppendsAndScrollsTheListToItsEnd)
{
    // Twenty pairs are meant to overflow the view; with fewer lines the scroll bar would have no
    // range and could not leave 0.
    m_folder.Write("omake.txt", PairsFile(20));
    COmakeEditDlg dlg;
    CModalScript script;
    script.Then([&](QWidget* pModal) {
        QScrollBar* pScroll = ListView(dlg)->verticalScrollBar();
        EXPECT_EQ(dlg.GetDlgItemText(1034), PairsList(20));
        EXPECT_GT(pScroll->maximum(), 0) << "too few lines to show the scrolling";
        EXPECT_EQ(pScroll->value(), 0) << "the list starts at its top";
        EXPECT_EQ(pModal->focusWidget(), WidgetOf(dlg.GetDlgItem(1028)));

        dlg.SetDlgItemText(1028, SJ("猫"));
        dlg.SetDlgItemText(1029, SJ("ニャー"));
        // The focus is put on the second edit on purpose, so that finding it on 1028 afterwards
        // shows that registering moved it.
        dlg.GotoDlgCtrl(1029);
        ClickDlgItem(pModal, 1031);
        EXPECT_EQ(dlg.GetDlgItemText(1034), PairsList(20) + SJ("猫→ニャー\r\n"));
        EXPECT_EQ(dlg.GetDlgItemText(1028), "");
        EXPECT_EQ(dlg.GetDlgItemText(1029), "");
        EXPECT_EQ(pModal->focusWidget(), WidgetOf(dlg.GetDlgItem(1028)));
        EXPECT_GT(pScroll->value(), 0);
        EXPECT_TRUE(CaretAtEndInView(ListView(dlg)));

        // Enter in a word edit presses the default button 登録.
        dlg.SetDlgItemText(1028, SJ("鳥"));
        dlg.SetDlgItemText(1029, SJ("ピヨ"));
        PressKey(dlg, 1029, Qt::Key_Return);
        EXPECT_EQ(dlg.GetDlgItemText(1034), PairsList(20) + SJ("猫→ニャー\r\n鳥→ピヨ\r\n"));
        ClickDlgItem(pModal, 1007);
    });
    EXPECT_EQ(dlg.DoModal(), kIdOk);
    EXPECT_EQ(m_folder.Bytes("omake.txt"),
              PairsFile(20) + SJ("猫\r\nニャー\r\n鳥\r\nピヨ\r\n"));
}

TEST_F(OmakeEditDlgTest, BrowsingShowsEachPairInTheWordEdits)
{
    m_folder.Write("omake.txt", PairsFile(3));
    COmakeEditDlg dlg;
    CModalScript script;
    script.Then([&](QWidget* pModal) {
        // Joins both edits into one string, so one comparison covers the pair; "|" alone means
        // that both are empty.
        auto edits = [&] { return dlg.GetDlgItemText(1028) + "|" + dlg.GetDlgItemText(1029); };
        // With three pairs numbered 0 to 2, the first press of 前 shows the last one, 単語2. The
        // second press steps to 単語1, which is the pair 削除 then removes, so 単語2 comes into view
        // again.
        ClickDlgItem(pModal, 1010);
        EXPECT_EQ(edits(), SJ("単語2|たんご2"));
        ClickDlgItem(pModal, 1010);
        ClickDlgItem(pModal, 1008);
        EXPECT_EQ(edits(), SJ("単語2|たんご2")) << "the next pair moves into the place";
        EXPECT_EQ(dlg.GetDlgItemText(1034), SJ("単語0→たんご0\r\n単語2→たんご2\r\n"));
        // クリア empties the edits only; 単語2 stays in the list and is still in the file checked at
        // the end.
        ClickDlgItem(pModal, 1009);
        EXPECT_EQ(edits(), "|");
        ClickDlgItem(pModal, 1032);
        EXPECT_EQ(edits(), "|") << "past the last pair";
        ClickDlgItem(pModal, 1007);
    });
    dlg.DoModal();
    EXPECT_EQ(m_folder.Bytes("omake.txt"), SJ("単語0\r\nたんご0\r\n単語2\r\nたんご2\r\n"));
}

TEST_F(OmakeEditDlgTest, RefusedRegisterShowsItsBoxAndChangesNothing)
{
    struct Case {
        const char* name;
        int nPairs;
        const char* from;
        const char* to;
        const char* text;
        const char* caption;
    };
    // Each case leaves one ground for refusal: two pairs leave room, so only the empty word can be
    // at fault, and with 50 pairs both words are filled in, so only the count can.
    const Case cases[] = {
        {"empty to-word", 2, "猫", "", "単語を入力して下さい。", "入力エラー"},
        {"full list", 50, "猫", "ニャー", "データを削除して下さい。", "登録件数オーバー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_folder.Write("omake.txt", PairsFile(c.nPairs));
        COmakeEditDlg dlg;
        CModalScript script;
        script.Then([&](QWidget* pModal) {
            dlg.SetDlgItemText(1028, SJ(c.from));
            dlg.SetDlgItemText(1029, SJ(c.to));
            // The refusal's box opens inside this click, while the editor's own answer is still
            // running. The checks after it see the state once the box has been dismissed.
            ClickDlgItem(pModal, 1031);
            EXPECT_EQ(dlg.GetDlgItemText(1034), PairsList(c.nPairs));
            EXPECT_EQ(dlg.GetDlgItemText(1028), SJ(c.from));
            EXPECT_EQ(dlg.GetDlgItemText(1029), SJ(c.to));
            ClickDlgItem(pModal, 1007);
        });
        // Queued after the editor's answer because the box comes up second, nested within that
        // answer.
        script.ThenPress(kIdOk);
        dlg.DoModal();
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_EQ(script.Boxes()[0].strText, SJ(c.text));
        EXPECT_EQ(script.Boxes()[0].strCaption, SJ(c.caption));
        EXPECT_EQ(script.Boxes()[0].nType, kBoxOk);
        // The file is rewritten at the close here too, and equal bytes show that the refused pair
        // did not slip in.
        EXPECT_EQ(m_folder.Bytes("omake.txt"), PairsFile(c.nPairs));
    }
}

TEST_F(OmakeEditDlgTest, UnwritableFileAtCloseIsReported)
{
    // The file is there at the start, so loading shows no box and the single box counted below
    // belongs to the close.
    m_folder.Write("omake.txt", "A\r\nB\r\n");
    COmakeEditDlg dlg;
    CModalScript script;
    // The swap is made while the editor is open, after the pairs were read, so only the writing
    // can fail.
    script.Then([&](QWidget* pModal) {
        // A folder in the file's place cannot be opened for writing.
        std::filesystem::remove("omake.txt");
        std::filesystem::create_directory("omake.txt");
        ClickDlgItem(pModal, 1007);
    });
    script.ThenPress(kIdOk);
    // DoModal must still return after the failed write: the box is answered once and the dialog
    // ends.
    dlg.DoModal();
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].strText, SJ("ファイルが開けませんでした。\n"));
    EXPECT_EQ(script.Boxes()[0].strCaption, "omake.txt");
    EXPECT_EQ(script.Boxes()[0].nType, kBoxOk);
}

} // namespace
