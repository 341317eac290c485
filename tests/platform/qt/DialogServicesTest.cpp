// Qt's side of what a dialog offers around its controls: the save dialog,
// the context menu that stands for the system menu, the tooltip that tells
// of it, and the icon.
#include "EventWait.h"
#include "ModalScript.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/qt/IconHandle.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "protocol/Cp932.h"
#include "SampleDialog.h"
#include "TestApp.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest/QTest>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(QtDialogServices, SaveDialogGivesThePathAndAsksBeforeOverwriting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    // Labels and patterns alternate between the bars, so these four parts make the two name
    // filters checked below.
    const std::string filter = SJ("テキスト　 (*.txt)|*.txt| All Files (*.*)|*.*|");
    // Plays the user while DoModal() blocks. A failed ASSERT leaves only this lambda, not the
    // test.
    auto choose = [&](QWidget* pModal) {
        auto* pDialog = qobject_cast<QFileDialog*>(pModal);
        ASSERT_NE(pDialog, nullptr);
        EXPECT_EQ(pDialog->nameFilters().size(), 2);
        EXPECT_TRUE(pDialog->nameFilters().front().startsWith(QString::fromUtf8("テキスト")));
        pDialog->selectFile(path);
        // QFileDialog declares accept() protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(pDialog, "accept");
    };
    {
        CModalScript script;
        script.Then(choose);
        CFileDialog save("*.*", "log.txt", kFileHideReadOnly | kFileOverwritePrompt, filter);
        ASSERT_EQ(save.DoModal(), kIdOk);
        EXPECT_EQ(save.GetFileName(), "log.txt");
        EXPECT_EQ(save.GetFilePath(), std::filesystem::path(path.toStdString()));
        EXPECT_EQ(script.HandledCount(), 1) << "no file yet, nothing to confirm";
    }
    // The temporary stream closes at the end of the statement, so the file exists before the
    // second dialog opens and the same choice now has to raise the question.
    std::ofstream(path.toStdString()) << "old";
    {
        CModalScript script;
        script.Then(choose);
        // Qt asks from within accept(), in a nested event loop, so this step runs while the first
        // is still waiting for accept() to return.
        script.Then([](QWidget* pModal) {
            auto* pBox = qobject_cast<QMessageBox*>(pModal);
            ASSERT_NE(pBox, nullptr) << "the overwrite question";
            pBox->button(QMessageBox::Yes)->click();
        });
        CFileDialog save("*.*", "log.txt", kFileHideReadOnly | kFileOverwritePrompt, filter);
        EXPECT_EQ(save.DoModal(), kIdOk);
    }
    CModalScript cancel;
    cancel.Then([](QWidget* pModal) { static_cast<QDialog*>(pModal)->reject(); });
    CFileDialog cancelled("*.*", "log.txt", kFileOverwritePrompt, filter);
    EXPECT_EQ(cancelled.DoModal(), kIdCancel);
}

// Qt's own save dialog and its overwrite question, in Japanese whatever
// the desktop's language.
TEST(QtDialogServices, TheSaveDialogAndItsQuestionSpeakJapanese)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    std::ofstream(path.toStdString()) << "old";
    // Looks labels up by the object names in Qt's own file dialog, so it depends on that dialog
    // being used and not the desktop's native one. A missing label yields "(none)" and shows up as
    // a mismatch instead of a null dereference.
    auto text = [](QWidget* pParent, const char* name) {
        auto* pLabel = pParent->findChild<QLabel*>(QString::fromLatin1(name));
        return pLabel ? pLabel->text() : QStringLiteral("(none)");
    };
    CModalScript script;
    script.Then([&](QWidget* pModal) {
        auto* pDialog = qobject_cast<QFileDialog*>(pModal);
        ASSERT_NE(pDialog, nullptr);
        EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("名前を付けて保存"));
        EXPECT_EQ(text(pDialog, "lookInLabel"), QString::fromUtf8("アドレス:"));
        EXPECT_EQ(text(pDialog, "fileNameLabel"), QString::fromUtf8("ファイル名(&N):"));
        EXPECT_EQ(text(pDialog, "fileTypeLabel"), QString::fromUtf8("ファイルの種類:"));
        auto* pButtons = pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(pButtons, nullptr);
        EXPECT_EQ(pButtons->button(QDialogButtonBox::Save)->text(), QString::fromUtf8("保存(&S)"));
        EXPECT_EQ(pButtons->button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("キャンセル"));
        pDialog->selectFile(path);
        QMetaObject::invokeMethod(pDialog, "accept");
    });
    script.Then([](QWidget* pModal) {
        auto* pBox = qobject_cast<QMessageBox*>(pModal);
        ASSERT_NE(pBox, nullptr) << "the overwrite question";
        EXPECT_EQ(pBox->text(), QString::fromUtf8("log.txt は既に存在します。\n置き換えますか?"));
        EXPECT_EQ(pBox->button(QMessageBox::Yes)->text(), QString::fromUtf8("はい(&Y)"));
        EXPECT_EQ(pBox->button(QMessageBox::No)->text(), QString::fromUtf8("いいえ(&N)"));
        pBox->button(QMessageBox::Yes)->click();
    });
    CFileDialog save("*.*", "log.txt", kFileHideReadOnly | kFileOverwritePrompt,
                     SJ("テキスト　 (*.txt)|*.txt| All Files (*.*)|*.*|"));
    EXPECT_EQ(save.DoModal(), kIdOk);
}

TEST(QtDialogServices, TheContextMenuCarriesTheSystemMenuItems)
{
    CSampleDlg dlg;
    const std::string about = SJ("Kovalt のﾊﾞｰｼﾞｮﾝ情報(&A)...");
    // The two appended entries follow the one the menu already has, which gives the three actions
    // counted below: close, separator, about.
    dlg.onInit = [&](CSampleDlg& d) {
        d.GetSystemMenu()->AppendMenu(kMenuSeparator);
        d.GetSystemMenu()->AppendMenu(kMenuString, 16, about);
    };
    // sendEvent delivers at once and returns only when the menu has closed, so the command chosen
    // there can be checked straight after the call.
    auto openMenu = [&](QWidget* pModal) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), pModal->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(pModal, &event);
    };
    // Makes a step that picks the entry at nIndex. The index is captured by value because the step
    // runs long after this call has returned.
    auto chooseItem = [](int nIndex) {
        return [nIndex](QWidget* pPopup) {
            auto* pMenu = qobject_cast<QMenu*>(pPopup);
            ASSERT_NE(pMenu, nullptr);
            ASSERT_EQ(pMenu->actions().size(), 3);
            EXPECT_TRUE(pMenu->actions()[1]->isSeparator());
            EXPECT_EQ(pMenu->actions()[2]->text(), QString::fromUtf8("Kovalt のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
            QAction* pItem = pMenu->actions()[nIndex];
            // A real click at the item's place, rather than trigger(), also closes the menu, which
            // lets the waiting openMenu return.
            QTest::mouseClick(pMenu, Qt::LeftButton, {}, pMenu->actionGeometry(pItem).center());
        };
    };
    // The steps interleave: the first opens the menu, the second picks item 2 and so sends 16, the
    // first resumes and opens the menu again, and the third picks item 0, whose close command ends
    // the dialog with kIdCancel.
    CModalScript script;
    script.Then([&](QWidget* pModal) {
        openMenu(pModal);
        EXPECT_EQ(dlg.sysCommands, std::vector<UINT>{16});
        openMenu(pModal);  // its first item closes the window
    });
    script.Then(chooseItem(2));
    script.Then(chooseItem(0));
    EXPECT_EQ(dlg.DoModal(), kIdCancel);
    EXPECT_EQ(dlg.sysCommands, (std::vector<UINT>{16, kSysCommandClose}));
}

TEST(QtDialogServices, TheBackgroundAndTheContextMenuTellOfTheAccelerators)
{
    CSampleDlg dlg;
    // Only the first key's command, 16, is also a system menu item. The second belongs to a
    // button, and the tooltip expected below does not list it.
    const SAccelerator keys[] = {{kKeyF1, 16}, {kKeyF1 + 1, IDC_SEND}};
    dlg.onInit = [&](CSampleDlg& d) {
        d.GetSystemMenu()->AppendMenu(kMenuSeparator);
        d.GetSystemMenu()->AppendMenu(kMenuString, 16, SJ("見本 のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
        d.LoadAccelTable(keys);
    };
    auto tooltipAt = [](QWidget* pWindow, QPoint pos) {
        // The application has a single tooltip, and hiding it may take a moment. Without the wait,
        // a text left from an earlier call could be taken for the answer to this event.
        QToolTip::hideText();
        EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));
        QHelpEvent event(QEvent::ToolTip, pos, pWindow->mapToGlobal(pos));
        QApplication::sendEvent(pWindow, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    CModalScript script;
    script.Then([&](QWidget* pModal) {
        // The item's text appears without its "(&A)..." ending, which has a meaning only in the
        // menu.
        EXPECT_EQ(tooltipAt(pModal, QPoint(3, 3)),
                  QString::fromUtf8("右クリックでメニューを表示します\nF1: 見本 のﾊﾞｰｼﾞｮﾝ情報"));
        QWidget* pLine = WidgetOf(dlg.GetDlgItem(IDC_LINE));
        EXPECT_EQ(tooltipAt(pModal, pLine->geometry().center()), QString()) << "a control has a menu of its own";

        // Queued before the event is sent, because sendEvent does not return until the menu closes
        // and a step added afterwards would come too late.
        script.Then([](QWidget* pPopup) {
            auto* pMenu = qobject_cast<QMenu*>(pPopup);
            ASSERT_NE(pMenu, nullptr);
            ASSERT_EQ(pMenu->actions().size(), 3);
            EXPECT_EQ(pMenu->actions()[2]->shortcut(), QKeySequence(Qt::Key_F1)) << "the item shows its key";
            EXPECT_EQ(pMenu->actions()[0]->shortcut(), QKeySequence());
            // Closes without choosing, so no command is sent and the outer step goes on to end the
            // dialog itself.
            pMenu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), pModal->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(pModal, &event);
        dlg.EndDialog(kIdOk);
    });
    dlg.DoModal();
}

TEST(QtDialogServices, TheIconIsTheProgramsFromItsResources)
{
    CTestApp app;
    EXPECT_FALSE(IconOf(app.LoadIcon(128)).isNull()) << "the program's icon is in the resources";
    // An identifier without a resource gives a null icon, which shows that the check on 128 can
    // fail.
    EXPECT_TRUE(IconOf(app.LoadIcon(129)).isNull());
    CSampleDlg dlg;
    CModalScript script;
    script.Then([&](QWidget* pModal) {
        // Set from a step, while the window exists, so the icon can be read back from the widget
        // itself.
        dlg.SetIcon(app.LoadIcon(128), true);
        EXPECT_FALSE(pModal->windowIcon().isNull());
        dlg.EndDialog(kIdOk);
    });
    dlg.DoModal();
}

} // namespace
