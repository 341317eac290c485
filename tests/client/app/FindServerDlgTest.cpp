// The dialog of the servers found, and F3 in a window whose search is off:
// no datagram leaves these tests.
#include "ClientTestKit.h"
#include "FieldColumns.h"
#include "ModalScript.h"
#include "client/app/FindServerDlg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "protocol/Cp932.h"
#include "resources/ClientDialogs.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Feeds made-up search results to the dialog of found servers and checks its rows, its note and
// the server chosen, then presses F3 in a main window whose search is off. The dialog gets its
// list in the constructor, and a modal answer queued before DoModal reads the controls while they
// exist. Row texts are compared as strings, but column alignment is measured on the painted pixels
// of the list.
SFoundServer Server(const char* utf8Name, const char* address, int nPort, int nTaken, bool bRegistration,
                    bool bEncrypted = false)
{
    return {address, {.nPort = nPort, .strName = SJ(utf8Name), .nTaken = nTaken, .nSlots = 10,
                      .bRegistration = bRegistration, .bEncrypted = bEncrypted}};
}

// A row's fields are parted by tabs within one item text. The cast is unchecked and holds only
// while the control is a QListWidget.
std::vector<std::string> Lines(QWidget* pModal)
{
    auto* pList = static_cast<QListWidget*>(WidgetOf(DialogOf(pModal)->GetDlgItem(IDC_FOUND_LIST)));
    std::vector<std::string> lines;
    for (int k = 0; k < pList->count(); ++k)
        lines.push_back(pList->item(k)->text().toStdString());
    return lines;
}

TEST(FindServerDlg, ListsEachServerInOrderAndChoosingOneGivesIt)
{
    CModalScript script;
    std::vector<std::string> lines;
    std::string strNote;
    script.Then([&](QWidget* pModal) {
        lines = Lines(pModal);
        strNote = DialogOf(pModal)->GetDlgItemText(IDC_FOUND_NOTE);
        QWidget* pList = WidgetOf(DialogOf(pModal)->GetDlgItem(IDC_FOUND_LIST));
        // One Down ends on the second row, 教室, which is the server Chosen() must then give.
        QTest::keyClick(pList, Qt::Key_Down);
        ClickDlgItem(pModal, kIdOk);
    });
    // Passed in the opposite order to the rows expected, so the dialog has to sort them, and the
    // choice has to follow the sorted rows.
    CFindServerDlg dlg({Server("教室", "10.0.0.9", 3000, 10, false), Server("会議室", "10.0.0.5", 4000, 3, true, true)},
                       CFindServerDlg::ESearch::Made);
    EXPECT_EQ(dlg.DoModal(), kIdOk);
    // Traced for 会議室: port 4000 joins the address, 3 taken of the 10 slots set by Server() gives
    // 3/10人, bEncrypted gives あり and bRegistration gives 登録できます.
    EXPECT_EQ(lines, (std::vector<std::string>{"会議室\t10.0.0.5:4000\t3/10人\tあり\t登録できます",
                                               "教室\t10.0.0.9:3000\t10/10人\tなし\t登録できません"}));
    EXPECT_EQ(strNote, "");
    ASSERT_TRUE(dlg.Chosen());
    EXPECT_EQ(dlg.Chosen()->strAddress, "10.0.0.9");
    EXPECT_EQ(dlg.Chosen()->info.nPort, 3000);
}

// A line's background is told by its right end: a selected line has another.
int SecondFieldStart(const QImage& image, const QRect& line)
{
    const QRgb background = image.pixel(line.right() - 2, line.center().y());
    // A pixel column counts as part of a field when one pixel in it differs from the background.
    // Two pixels are left out on each edge of the line, so that its border is not taken for text.
    return FieldAfterGap(line.left() + 2, line.right(), [&](int x) {
        for (int y = line.top() + 2; y <= line.bottom() - 2; ++y) {
            if (image.pixel(x, y) != background)
                return true;
        }
        return false;
    });
}

TEST(FindServerDlg, TheFieldsOfEveryLineStandInColumnsUnderTheirHeadings)
{
    CModalScript script;
    std::vector<int> starts;
    int nHeading = -1;
    script.Then([&](QWidget* pModal) {
        auto* pList = static_cast<QListWidget*>(WidgetOf(DialogOf(pModal)->GetDlgItem(IDC_FOUND_LIST)));
        // The grab starts at the viewport's origin, as visualItemRect does, so the rectangles
        // index the image directly while one widget unit is one pixel.
        const QImage image = pList->viewport()->grab().toImage();
        for (int k = 0; k < pList->count(); ++k)
            starts.push_back(SecondFieldStart(image, pList->visualItemRect(pList->item(k))));
        // The viewport's origin is mapped into the dialog and subtracted from the label's x, which
        // puts the heading on the same scale as the starts measured in the image.
        for (const QLabel* pLabel : pModal->findChildren<QLabel*>()) {
            if (pLabel->text() == QString::fromUtf8("アドレス:ポート"))
                nHeading = pLabel->x() - pList->viewport()->mapTo(pModal, QPoint(0, 0)).x();
        }
        ClickDlgItem(pModal, kIdCancel);
    });
    // Names of one, three and five letters: spaces could not line these up.
    CFindServerDlg dlg({Server("家", "10.0.0.9", 3000, 10, false), Server("会議室", "10.0.0.5", 4000, 3, true),
                        Server("第二会議室", "192.168.100.200", 65535, 0, true)},
                       CFindServerDlg::ESearch::Made);
    dlg.DoModal();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_GT(starts[0], 0);
    EXPECT_EQ(starts[1], starts[0]);
    EXPECT_EQ(starts[2], starts[0]);
    // A glyph's first painted pixel lies a little to the right of where its text begins, hence the
    // tolerance.
    EXPECT_NEAR(nHeading, starts[0], 4) << "the heading stands over its column";
}

TEST(FindServerDlg, NoneFoundSaysSoInOneLineAndCancelChoosesNothing)
{
    CModalScript script;
    std::string strNote;
    script.Then([&](QWidget* pModal) {
        EXPECT_TRUE(Lines(pModal).empty());
        strNote = DialogOf(pModal)->GetDlgItemText(IDC_FOUND_NOTE);
        ClickDlgItem(pModal, kIdCancel);
    });
    // Made with an empty list means a search that found nothing; a search that is off has a
    // different note, checked in the F3 test.
    CFindServerDlg dlg({}, CFindServerDlg::ESearch::Made);
    EXPECT_EQ(dlg.DoModal(), kIdCancel);
    EXPECT_EQ(strNote, SJ(kStrNoServerFound));
    EXPECT_FALSE(dlg.Chosen());
}

using FindServerKey = CPeerClientFixture;

TEST_F(FindServerKey, F3InAWindowWithoutTheSearchSaysItIsOffAndChangesNothing)
{
    std::string strNote;
    RunClient([&](CClientDlg& dlg) {
        const std::string strAddress = dlg.GetDlgItemText(IDC_IPADDRESS);
        // OK is pressed, not cancel, to show that even accepting the dialog leaves the address as
        // it was.
        m_script.Then([&](QWidget* pModal) {
            strNote = DialogOf(pModal)->GetDlgItemText(IDC_FOUND_NOTE);
            ClickDlgItem(pModal, kIdOk);
        });
        // Sent to the control with the focus, as a real key would be, so F3 has to work from
        // within a child of the window.
        QTest::keyClick(WidgetOf(dlg.GetSafeHwnd())->focusWidget(), Qt::Key_F3);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_IPADDRESS), strAddress);
    });
    EXPECT_EQ(strNote, SJ(kStrSearchOff));
}

} // namespace
