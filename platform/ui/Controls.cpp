#include "platform/ui/Controls.h"

#include "platform/ui/ControlText.h"
#include "platform/ui/ScreenText.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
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
        return FromScreen(input).size() <= static_cast<std::size_t>(m_nBytes) ? Acceptable : Invalid;
    }

private:
    int m_nBytes;
};

} // namespace

std::string CWndControl::GetWindowText() const { return GetControlText(Widget()); }

void CWndControl::SetWindowText(const std::string& strText) { SetControlText(Widget(), strText); }

void CWndControl::SetFocus() { Widget()->setFocus(Qt::OtherFocusReason); }

bool CWndControl::IsWindowVisible() const { return Widget()->isVisible(); }

bool CWndControl::IsWindowEnabled() const { return Widget()->isEnabled(); }

void CWndControl::Bind(QWidget* pWidget, int nID, CtlKind kind)
{
    if (!Accepts(kind))
        throw std::logic_error("control " + std::to_string(nID) + " is not of the member's kind");
    m_pWidget = pWidget;
    m_nID = nID;
}

QWidget* CWndControl::Widget() const
{
    if (m_pWidget.isNull())
        throw std::logic_error("control member " + std::to_string(m_nID) + " is not bound to a window");
    return m_pWidget.data();
}

void CEdit::SetSel(int nStart, int nEnd)
{
    if (auto* pLine = qobject_cast<QLineEdit*>(Widget())) {
        int nLength = static_cast<int>(pLine->text().size());
        if (nStart < 0)
            pLine->deselect();
        else
            pLine->setSelection(nStart, (nEnd < 0 ? nLength : std::min(nEnd, nLength)) - nStart);
        return;
    }
    auto* pEdit = static_cast<QPlainTextEdit*>(Widget());
    QTextCursor cursor = pEdit->textCursor();
    if (nStart < 0) {
        cursor.clearSelection();
    } else {
        int nLast = pEdit->document()->characterCount() - 1;
        cursor.setPosition(std::min(nStart, nLast));
        cursor.setPosition(nEnd < 0 ? nLast : std::min(nEnd, nLast), QTextCursor::KeepAnchor);
    }
    pEdit->setTextCursor(cursor);
}

void CEdit::ScrollCaret()
{
    auto* pEdit = qobject_cast<QPlainTextEdit*>(Widget());
    if (!pEdit)
        return;
    pEdit->ensureCursorVisible();
    // Qt may stop a step short of the end when lines do not fill the view
    // exactly; a caret at the end shows the text's end at the bottom.
    if (pEdit->textCursor().atEnd())
        pEdit->verticalScrollBar()->setValue(pEdit->verticalScrollBar()->maximum());
}

void CEdit::LimitText(int nBytes)
{
    if (auto* pLine = qobject_cast<QLineEdit*>(Widget()))
        pLine->setValidator(new Cp932LengthValidator(nBytes, pLine));
}

int CListBox::AddString(const std::string& strItem)
{
    auto* pList = static_cast<QListWidget*>(Widget());
    pList->addItem(ToScreen(strItem));
    return pList->count() - 1;
}

int CListBox::GetCount() const { return static_cast<QListWidget*>(Widget())->count(); }

std::string CListBox::GetText(int nIndex) const
{
    QListWidgetItem* pItem = static_cast<QListWidget*>(Widget())->item(nIndex);
    if (!pItem)
        throw std::out_of_range("list box has no line " + std::to_string(nIndex));
    return FromScreen(pItem->text());
}

int CButton::GetCheck() const
{
    return static_cast<QAbstractButton*>(Widget())->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int nCheck)
{
    auto* pButton = static_cast<QAbstractButton*>(Widget());
    // An exclusive group refuses to clear its checked button; one button's
    // check is set here alone, as Windows radio buttons do.
    QButtonGroup* pGroup = pButton->group();
    bool bExclusive = pGroup && pGroup->exclusive();
    if (bExclusive)
        pGroup->setExclusive(false);
    pButton->setChecked(nCheck == BST_CHECKED);
    if (bExclusive)
        pGroup->setExclusive(true);
}
