#include "client/app/ConversationView.h"

#include "platform/ui/ScreenText.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

using client::CConversation;

CConversationView::CConversationView(CConversation& conversation, CEdit& edit)
    : m_conversation(conversation), m_edit(edit)
{
}

void CConversationView::Attach(QWidget* pEdit)
{
    m_pEdit = qobject_cast<QPlainTextEdit*>(pEdit);
    m_bIntact = m_pEdit && m_pEdit->document()->isEmpty() && m_conversation.Text().empty();
    if (!m_pEdit)
        return;
    // Any change that is not ours means the view no longer holds what we put there.
    QObject::connect(m_pEdit->document(), &QTextDocument::contentsChange, m_pEdit,
                     [this] { m_bIntact = m_bIntact && m_bWriting; });
}

void CConversationView::AppendLines(const std::vector<std::string>& lines)
{
    if (lines.empty())
        return;
    Show(m_conversation.Append(lines, m_bIntact && m_pEdit));
    // A user busy in another window learns of the lines from the task bar;
    // an active window is left as it is.
    if (m_pEdit)
        QApplication::alert(m_pEdit->window());
}

void CConversationView::Clear()
{
    m_edit.SetWindowText({});
    m_bIntact = m_conversation.Text().empty();
}

void CConversationView::Show(const CConversation::SViewUpdate& update)
{
    m_bWriting = true;
    if (update.kind == CConversation::EViewUpdate::AppendText)
        AddAtEnd(update.text);
    else
        m_edit.SetWindowText(std::string(update.text));
    m_bWriting = false;
    m_bIntact = true;
    ScrollToEnd();
}

void CConversationView::AddAtEnd(std::string_view text)
{
    QTextCursor cursor(m_pEdit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(ToScreenLines(text));
}

void CConversationView::ScrollToEnd()
{
    m_edit.SetSel(0, -1);
    m_edit.ScrollCaret();
    m_edit.SetSel(-1, -1);
    m_edit.ScrollCaret();
}
