// Which label names which edit or list box: read from the template's
// geometry when the dialog is built, and given to assistive technology.
#include "ModalScript.h"
#include "platform/ui/detail/ControlLabels.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "SampleDialog.h"

#include <QAccessible>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Each row gives ID, kind, text, left, top, width, height and flags. The cases below name rows by
// their index from 0, so a row put in the middle shifts the later ones.
inline constexpr SControlRow kRows[] = {
    {IDC_STATIC, ECtlKind::Static, "左", 5, 10, 20, 8, 0},
    {101, ECtlKind::Edit, "", 30, 8, 40, 14, 0},
    {102, ECtlKind::Edit, "", 5, 30, 40, 14, 0},
    {IDC_STATIC, ECtlKind::Static, "右", 48, 33, 15, 8, 0},
    {IDC_STATIC, ECtlKind::Static, "上", 5, 50, 30, 8, 0},
    {103, ECtlKind::Edit, "", 6, 60, 40, 14, 0},
    {IDC_STATIC, ECtlKind::GroupBox, "外", 100, 5, 100, 100, 0},
    {IDC_STATIC, ECtlKind::GroupBox, "内", 105, 20, 90, 40, 0},
    {104, ECtlKind::ListBox, "", 110, 30, 60, 20, 0},
    {105, ECtlKind::Edit, "", 110, 70, 60, 14, 0},
    {IDC_STATIC, ECtlKind::Static, "遠い", 0, 120, 20, 8, 0},
    {106, ECtlKind::Edit, "", 50, 118, 40, 14, 0},
    {IDC_STATIC, ECtlKind::Static, "隠れ", 60, 140, 20, 8, kCtlHidden},
    {107, ECtlKind::Edit, "", 82, 138, 40, 14, 0},
    {108, ECtlKind::PushButton, "押す", 5, 160, 40, 14, 0},
    {IDC_STATIC, ECtlKind::Static, "下", 130, 160, 20, 8, 0},
    {109, ECtlKind::Edit, "", 130, 140, 40, 14, 0},
};

// An empty string stands for no label, which lets the cases compare plain text.
const char* LabelOf(std::size_t nRow)
{
    std::optional<std::size_t> label = LabelRowOf(kRows, nRow);
    return label ? kRows[*label].text : "";
}

TEST(ControlLabels, AControlIsNamedByTheLabelOrFrameTheTemplatePutsBesideOrAroundIt)
{
    struct Case {
        std::size_t nRow;
        const char* label;
        const char* why;
    };
    // Worked from the table: row 1 starts at 30, 5 units after its label ends at 25, and is named;
    // row 11 starts 30 units after its label ends and is not. Row 8 lies inside both frames and
    // takes the inner one, while row 9 starts at 70, below the inner frame's end at 60, and takes
    // the outer. Row 13 is just 2 units from its label, so only the hidden flag can keep it
    // nameless.
    const Case cases[] = {
        {1, "左", "a label before it on its line"},
        {2, "右", "a label after it when none comes before"},
        {5, "上", "a label right above it, where it starts"},
        {8, "内", "the innermost frame around it"},
        {9, "外", "the frame around it"},
        {11, "", "a label too far away names nothing"},
        {13, "", "a hidden label names nothing"},
        {14, "", "push buttons carry their own text"},
        {16, "", "a label below names nothing"},
        {0, "", "labels are not named"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(LabelOf(c.nRow), c.label) << c.why;
}

TEST(ControlLabels, TheBuiltDialogGivesTheNameAndTheLabelForRelation)
{
    CSampleDlg dlg;
    CModalScript script;
    // The step runs inside DoModal, when the controls and their accessible interfaces exist. It
    // has to end the dialog itself, or DoModal would not return.
    script.Then([&](QWidget*) {
        QAccessibleInterface* pEdit = QAccessible::queryAccessibleInterface(WidgetOf(dlg.GetDlgItem(IDC_LINE)));
        ASSERT_NE(pEdit, nullptr);
        EXPECT_EQ(pEdit->text(QAccessible::Name), QString::fromUtf8("名前："));
        // The name alone could be a copied string; the relation shows that assistive technology
        // can also reach the label object itself.
        auto labels = pEdit->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.front().first->text(QAccessible::Name), QString::fromUtf8("名前："));
        // This button sits in a dialog with labels and frames, yet its own text has to win.
        QAccessibleInterface* pGrouped = QAccessible::queryAccessibleInterface(WidgetOf(dlg.GetDlgItem(IDC_STYLE_A)));
        EXPECT_EQ(pGrouped->text(QAccessible::Name), QString::fromUtf8("オプション無し")) << "buttons keep their text";
        dlg.EndDialog(kIdOk);
    });
    dlg.DoModal();
}

} // namespace
