/*
 * Turns a template row into a widget in two stages. CreateBare picks the Qt class by the row's
 * kind and applies the styles special to it; CreateControl then sets what the kinds share: parent,
 * place, focus policy, enabled state and visibility. Edits also get a handler on their change
 * signal that rewrites what CP932 cannot hold, so the filter keeps working after the factory has
 * returned.
 */
#include "platform/ui/qt/ControlFactory.h"

#include "platform/ui/qt/ScreenText.h"
#include "platform/ui/qt/TabStopDelegate.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

bool Has(const SControlRow& row, unsigned style) { return (row.style & style) != 0; }

// Typing or pasting a character CP932 cannot hold leaves a "?" in its place,
// so the screen shows what the program will read.
void KeepToCp932(QLineEdit* pEdit)
{
    // textEdited reports the user's edits but not setText, so the correction below does not call
    // this handler again.
    QObject::connect(pEdit, &QLineEdit::textEdited, pEdit, [pEdit](const QString& text) {
        QString kept = AsCp932Will(text);
        if (kept == text)
            return;
        // setText moves the cursor to the end. Its old place is found by converting the text
        // before it, which stays right even if conversion changes the length.
        int nCursor = AsCp932Will(text.left(pEdit->cursorPosition())).size();
        pEdit->setText(kept);
        pEdit->setCursorPosition(nCursor);
    });
}

void KeepToCp932(QPlainTextEdit* pEdit)
{
    QTextDocument* pDoc = pEdit->document();
    // The insertText below raises this signal again; that nested pass stops because conversion
    // then leaves the text as it is.
    QObject::connect(pDoc, &QTextDocument::contentsChange, pEdit, [pDoc](int nPos, int, int nAdded) {
        QTextCursor cursor(pDoc);
        cursor.setPosition(nPos);
        // characterCount includes the final paragraph separator, so the last valid cursor position
        // is one less. The selection is clamped to it, as the reported count may reach beyond.
        cursor.setPosition(std::min(nPos + nAdded, pDoc->characterCount() - 1), QTextCursor::KeepAnchor);
        QString added = cursor.selection().toPlainText();
        QString kept = AsCp932Will(added);
        if (kept != added)
            cursor.insertText(kept);
    });
}

QWidget* CreateLineEdit(const SControlRow& row)
{
    auto* pEdit = new QLineEdit;
    pEdit->setFrame(Has(row, kCtlBorder));
    pEdit->setReadOnly(Has(row, kEditReadOnly));
    if (Has(row, kEditPassword))
        pEdit->setEchoMode(QLineEdit::Password);
    if (Has(row, kEditRight))
        pEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    KeepToCp932(pEdit);
    return pEdit;
}

QWidget* CreateMultiLineEdit(const SControlRow& row)
{
    auto* pEdit = new QPlainTextEdit;
    if (!Has(row, kCtlBorder))
        pEdit->setFrameShape(QFrame::NoFrame);
    pEdit->setReadOnly(Has(row, kEditReadOnly));
    // Tab moves on to the next control instead of entering a tab character.
    pEdit->setTabChangesFocus(true);
    pEdit->setVerticalScrollBarPolicy(Has(row, kCtlVScroll) ? Qt::ScrollBarAlwaysOn
                                                           : Qt::ScrollBarAlwaysOff);
    pEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the horizontal bar always off, an unwrapped long line is reached by moving the caret.
    pEdit->setLineWrapMode(Has(row, kEditAutoHScroll) ? QPlainTextEdit::NoWrap
                                                    : QPlainTextEdit::WidgetWidth);
    KeepToCp932(pEdit);
    return pEdit;
}

QWidget* CreateListBox(const SControlRow& row)
{
    auto* pList = new QListWidget;
    if (!Has(row, kCtlBorder))
        pList->setFrameShape(QFrame::NoFrame);
    pList->setVerticalScrollBarPolicy(Has(row, kListDisableNoScroll) ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAsNeeded);
    // This delegate is what CListBox::SetTabStops looks for; a list box created without the style
    // makes that call return false.
    if (Has(row, kListUseTabStops))
        pList->setItemDelegate(new CTabStopDelegate(pList));
    return pList;
}

QWidget* CreateBare(const SControlRow& row)
{
    // A row may have a null text, which becomes an empty string here.
    QString text = QString::fromUtf8(row.text ? row.text : "");
    switch (row.kind) {
    case ECtlKind::Edit:
        return Has(row, kEditMultiLine) ? CreateMultiLineEdit(row) : CreateLineEdit(row);
    case ECtlKind::Static: {
        auto* pLabel = new QLabel(text);
        // Without this, QLabel would guess the format and could render text that looks like
        // markup.
        pLabel->setTextFormat(Qt::PlainText);
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return pLabel;
    }
    case ECtlKind::GroupBox: {
        // Frames sit behind the controls they frame and let clicks through.
        auto* pGroup = new QGroupBox(text);
        pGroup->setAttribute(Qt::WA_TransparentForMouseEvents);
        return pGroup;
    }
    case ECtlKind::PushButton: {
        // As on Windows, every push button keeps room for the frame that
        // marks the one Enter presses (CDialog draws that frame).
        auto* pButton = new QPushButton(text);
        pButton->setAutoDefault(true);
        return pButton;
    }
    case ECtlKind::RadioButton: {
        auto* pRadio = new QRadioButton(text);
        // Qt would otherwise tie together the radio buttons that share a parent, here the whole
        // dialog. CDialog::Impl::AddControl groups them by runs instead.
        pRadio->setAutoExclusive(false);
        return pRadio;
    }
    case ECtlKind::ListBox:
        return CreateListBox(row);
    }
    return nullptr;
}

Qt::FocusPolicy FocusPolicyOf(const SControlRow& row)
{
    if (row.kind == ECtlKind::Static || row.kind == ECtlKind::GroupBox)
        return Qt::NoFocus;
    // A control outside the tab order can still take the focus by a click.
    return Has(row, kCtlTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

// The stand-in font runs a little wider than the one the layouts were drawn
// with: a one-line label grows to its text rather than wrap out of sight.
void FitLabel(QLabel* pLabel, SPixelRect& r)
{
    QFontMetrics metrics(pLabel->font());
    // A box lower than two text lines counts as one line: with a font height of 12 pixels, 14 is
    // one line and 24 is not.
    bool bOneLine = r.h < 2 * metrics.height();
    pLabel->setWordWrap(!bOneLine);
    if (bOneLine)
        r.w = std::max(r.w, metrics.horizontalAdvance(pLabel->text()) + 1);
}

} // namespace

QWidget* CreateControl(const SControlRow& row, QWidget* pParent, SBaseUnits units)
{
    QWidget* pWidget = CreateBare(row);
    // The parent comes before FitLabel, so the label is measured in the font it inherits from the
    // dialog. From here on the parent also owns the widget.
    pWidget->setParent(pParent);
    SPixelRect r = MapDialogRect(units, row.x, row.y, row.cx, row.cy);
    if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        FitLabel(pLabel, r);
    pWidget->setGeometry(r.x, r.y, r.w, r.h);
    pWidget->setFocusPolicy(FocusPolicyOf(row));
    pWidget->setEnabled(!Has(row, kCtlDisabled));
    // An explicit hide is needed, since showing the dialog would otherwise show this child with
    // it.
    if (Has(row, kCtlHidden))
        pWidget->hide();
    if (row.kind == ECtlKind::GroupBox)
        pWidget->lower();
    return pWidget;
}
