/*
 * Carries out the control wrappers' calls on the Qt widgets behind their handles. Methods resolve
 * the handle anew on each call and cast it to the class they work on; where the cast is static,
 * the handle must belong to that kind of control. Texts cross between CP932 bytes and Qt strings
 * here, so LimitText counts bytes while SetSel counts Qt's characters.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/qt/DialogFont.h"
#include "platform/ui/qt/ScreenText.h"
#include "platform/ui/qt/TabStopDelegate.h"
#include "platform/ui/qt/WidgetHandle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <QValidator>
#include <stdexcept>

namespace {

// Counts what the user types in CP932 bytes, as the program will.
class Cp932LengthValidator : public QValidator {
public:
    Cp932LengthValidator(int nBytes, QObject* pParent) : QValidator(pParent), m_nBytes(nBytes) {}

    State validate(QString& input, int&) const override
    {
        // Invalid makes the line edit refuse the input outright. With a limit of 4 bytes, two
        // double-byte characters fit and a third is rejected.
        return FromScreen(input).size() <= static_cast<std::size_t>(m_nBytes) ? Acceptable : Invalid;
    }

private:
    int m_nBytes;
};

// Keeps the end of a plain text edit in view. Qt may stop a step short of
// the end when lines do not fill the view exactly; a caret at the end shows
// the text's end at the bottom.
void ScrollToCaret(QPlainTextEdit* pEdit)
{
    pEdit->ensureCursorVisible();
    if (pEdit->textCursor().atEnd())
        pEdit->verticalScrollBar()->setValue(pEdit->verticalScrollBar()->maximum());
}

} // namespace

struct CWndControl::Impl {
    // The pointer turns null when Qt deletes the widget, so Held does not work from a stale
    // address.
    QPointer<QWidget> pWidget;
};

CWndControl::CWndControl() : m_pImpl(std::make_unique<Impl>()) {}

// Defined here because Impl is a complete type only in this file.
CWndControl::~CWndControl() = default;

// With no duration given, the alert lasts until the window becomes active; an active window gets
// none.
void CWndControl::FlashUntilActive() { QApplication::alert(WidgetOf(Handle())->window()); }

void CWndControl::Hold(HWND hWnd) { m_pImpl->pWidget = WidgetOf(hWnd); }

HWND CWndControl::Held() const { return HandleOf(m_pImpl->pWidget.data()); }

// A negative nStart clears the selection and a negative nEnd stands for the end of the text, so
// (0, -1) selects everything.
void CEdit::SetSel(int nStart, int nEnd)
{
    if (auto* pLine = qobject_cast<QLineEdit*>(WidgetOf(Handle()))) {
        int nLength = static_cast<int>(pLine->text().size());
        if (nStart < 0)
            pLine->deselect();
        else
            pLine->setSelection(nStart, (nEnd < 0 ? nLength : std::min(nEnd, nLength)) - nStart);
        return;
    }
    auto* pEdit = static_cast<QPlainTextEdit*>(WidgetOf(Handle()));
    QTextCursor cursor = pEdit->textCursor();
    if (nStart < 0) {
        cursor.clearSelection();
    } else {
        // The count includes the final paragraph separator: "abc" counts 4, and its last position
        // is 3.
        int nLast = pEdit->document()->characterCount() - 1;
        // The first call sets the anchor and the second, keeping it, moves the caret; nEnd is thus
        // where the caret ends up.
        cursor.setPosition(std::min(nStart, nLast));
        cursor.setPosition(nEnd < 0 ? nLast : std::min(nEnd, nLast), QTextCursor::KeepAnchor);
    }
    // textCursor gave a copy, so nothing changes on screen until it is set back.
    pEdit->setTextCursor(cursor);
}

void CEdit::ScrollCaret()
{
    if (auto* pEdit = qobject_cast<QPlainTextEdit*>(WidgetOf(Handle())))
        ScrollToCaret(pEdit);
}

void CEdit::AppendText(std::string_view sjis)
{
    auto* pEdit = qobject_cast<QPlainTextEdit*>(WidgetOf(Handle()));
    if (!pEdit)
        throw std::logic_error("text is appended to multi-line edits only");
    // A separate cursor writes at the end wherever the user's caret stands. Setting it on the edit
    // afterwards moves the caret there, which ScrollToCaret relies on, and drops the user's
    // selection.
    QTextCursor cursor(pEdit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(ToScreenLines(sjis));
    pEdit->setTextCursor(cursor);
    ScrollToCaret(pEdit);
}

void CEdit::LimitText(int nBytes)
{
    // A multi-line edit fails the cast and gets no limit. The validator belongs to the line edit
    // and goes with it.
    if (auto* pLine = qobject_cast<QLineEdit*>(WidgetOf(Handle())))
        pLine->setValidator(new Cp932LengthValidator(nBytes, pLine));
}

int CListBox::AddString(const std::string& strItem)
{
    auto* pList = static_cast<QListWidget*>(WidgetOf(Handle()));
    pList->addItem(ToScreen(strItem));
    return pList->count() - 1;
}

int CListBox::GetCount() const { return static_cast<QListWidget*>(WidgetOf(Handle()))->count(); }

std::string CListBox::GetText(int nIndex) const
{
    QListWidgetItem* pItem = static_cast<QListWidget*>(WidgetOf(Handle()))->item(nIndex);
    // Qt returns null for an index outside the list, negative ones included.
    if (!pItem)
        throw std::out_of_range("list box has no line " + std::to_string(nIndex));
    return FromScreen(pItem->text());
}

int CListBox::GetCurSel() const
{
    auto* pList = static_cast<QListWidget*>(WidgetOf(Handle()));
    // The selection is asked rather than the current row, because Qt can have a current row that
    // is not selected.
    const QList<QListWidgetItem*> selected = pList->selectedItems();
    return selected.isEmpty() ? -1 : pList->row(selected.front());
}

void CListBox::SetCurSel(int nIndex)
{
    auto* pList = static_cast<QListWidget*>(WidgetOf(Handle()));
    // Clearing the selection leaves the current row as it was; setCurrentRow with the negative
    // index then removes that too.
    if (nIndex < 0)
        pList->clearSelection();
    pList->setCurrentRow(nIndex);
}

bool CListBox::SetTabStops(std::span<const int> stops)
{
    auto* pList = static_cast<QListWidget*>(WidgetOf(Handle()));
    auto* pDelegate = dynamic_cast<CTabStopDelegate*>(pList->itemDelegate());
    if (!pDelegate)
        return false;
    // In the units the dialog is laid out in, as its controls are placed.
    const SBaseUnits units = LayoutBaseUnits(pList->font());
    std::vector<int> pixels;
    // A stop is given in quarters of the horizontal base unit: with a unit of 6 pixels, a stop at
    // 40 lands at 60.
    for (int nStop : stops)
        pixels.push_back(MulDivRounded(nStop, units.cx, 4));
    pDelegate->SetStops(std::move(pixels));
    pList->viewport()->update();
    return true;
}

int CButton::GetCheck() const
{
    return static_cast<QAbstractButton*>(WidgetOf(Handle()))->isChecked() ? kChecked : kUnchecked;
}

void CButton::SetCheck(int nCheck)
{
    auto* pButton = static_cast<QAbstractButton*>(WidgetOf(Handle()));
    // An exclusive group refuses to clear its checked button; one button's
    // check is set here alone, as Windows radio buttons do.
    QButtonGroup* pGroup = pButton->group();
    bool bExclusive = pGroup && pGroup->exclusive();
    if (bExclusive)
        pGroup->setExclusive(false);
    pButton->setChecked(nCheck == kChecked);
    // Restored so that the user's next click again clears the other buttons of the group.
    if (bExclusive)
        pGroup->setExclusive(true);
}
