// The frame of a program's main window: its icon, the about item and box,
// and Esc swallowed.
#include "ModalScript.h"
#include "platform/ui/MainDialog.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "SampleDialog.h"
#include "TestApp.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The low four bits must be zero, because they are ignored when a system command is compared: 16 |
// 3 = 19 still means this item.
constexpr UINT kAboutCommand = 16;
constexpr SControlRow kAboutRows[] = {{kIdOk, ECtlKind::PushButton, "OK", 5, 5, 40, 14, kCtlTabStop}};
constexpr SDialogTemplate kAboutDlg{901, "見本の情報", "IPAPGothic", 9, 100, 30,
                                   kDlgModalFrame | kDlgCaption | kDlgSysMenu, kAboutRows};

class CSampleAboutDlg : public CDialog {
public:
    explicit CSampleAboutDlg(CDialog* pParent) : CDialog(kAboutDlg, pParent) {}
};

// A main dialog that records what reaches it: presses of IDC_SEND in commands and cancels in
// nCancels.
class CSampleMainDlg : public CMainDialog {
public:
    explicit CSampleMainDlg(std::string strAboutItem = "About")
        : CMainDialog(kSampleDlg, {128, kAboutCommand, std::move(strAboutItem),
                                   RunAboutBox<CSampleAboutDlg>})
    {
        MapCommand(IDC_SEND, [this] { commands.push_back(IDC_SEND); });
    }

    using CMainDialog::OnSysCommand;
    std::vector<int> commands;
    int nCancels = 0;

protected:
    void OnCancel() override
    {
        // Counted before the base class acts, so a count of 0 means that no cancel arrived, not
        // that one arrived and was then swallowed.
        ++nCancels;
        CMainDialog::OnCancel();
    }
};

TEST(MainDialog, TheProgramsIconAndTheAboutItemAreThereWhenTheProgramHasThem)
{
    struct Case {
        const char* name;
        bool bApp;
        std::string strAboutItem;
        std::vector<CMenu::SItem> items;
    };
    // An about text brings two items, a separator and then the item itself; an empty text brings
    // neither, not even the separator.
    const Case cases[] = {
        {"program with an about text", true, "About",
         {{true, 0, ""}, {false, kAboutCommand, "About"}}},
        {"no application, no text", false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The application exists only in the cases that ask for one. Declared before the dialog,
        // it also outlives it.
        std::optional<CTestApp> app;
        if (c.bApp)
            app.emplace();
        CSampleMainDlg dlg(c.strAboutItem);
        CModalScript script;
        script.Then([&](QWidget* pModal) {
            EXPECT_EQ(pModal->windowIcon().isNull(), !c.bApp);
            const auto& items = dlg.GetSystemMenu()->GetItems();
            ASSERT_EQ(items.size(), c.items.size());
            for (std::size_t k = 0; k < items.size(); ++k) {
                EXPECT_EQ(items[k].bSeparator, c.items[k].bSeparator);
                EXPECT_EQ(items[k].nID, c.items[k].nID);
                EXPECT_EQ(items[k].strText, c.items[k].strText);
            }
            dlg.EndDialog(kIdOk);
        });
        dlg.DoModal();
    }
}

TEST(MainDialog, TheAboutCommandRunsTheAboutBoxAndOtherCommandsGoOn)
{
    CSampleMainDlg dlg;
    int nAboutRuns = 0;
    CModalScript script;
    // Two dialogs are nested here. OnSysCommand opens the about box and returns only when the
    // second step has closed it, so nAboutRuns is already 1 on the next line. The close command
    // then ends the main dialog, which reports kIdCancel.
    script.Then([&](QWidget*) {
        // The low four bits of a system command are the system's own.
        dlg.OnSysCommand(kAboutCommand | 0x3, 0);
        EXPECT_EQ(nAboutRuns, 1) << "the about box runs modally";
        dlg.OnSysCommand(kSysCommandClose, 0);
    });
    // Runs in the about box's loop, while the first step is still waiting inside OnSysCommand.
    script.Then([&](QWidget* pAbout) {
        CDialog* pDlg = DialogOf(pAbout);
        ASSERT_NE(pDlg, nullptr);
        EXPECT_EQ(pDlg->GetTemplate().nID, 901);
        EXPECT_EQ(pAbout->parentWidget(), WidgetOf(dlg.GetSafeHwnd())) << "owned by the main window";
        ++nAboutRuns;
        ClickDlgItem(pAbout, kIdOk);
    });
    EXPECT_EQ(dlg.DoModal(), kIdCancel);
}

TEST(MainDialog, EscIsSwallowedAndEnterStillPressesTheDefaultButton)
{
    CSampleMainDlg dlg;
    CModalScript script;
    script.Then([&](QWidget* pModal) {
        // The focus is put on an edit, so Enter can reach IDC_SEND only as the default button.
        dlg.SetDefID(IDC_SEND);
        dlg.GotoDlgCtrl(IDC_LINE);
        // Esc must leave the dialog running as well as nCancels at 0, since the Enter that follows
        // needs a live window.
        QTest::keyClick(pModal->focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(dlg.nCancels, 0);
        QTest::keyClick(pModal->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dlg.commands, std::vector<int>{IDC_SEND});
        dlg.EndDialog(kIdOk);
    });
    EXPECT_EQ(dlg.DoModal(), kIdOk);
}

} // namespace
