#include "client/app/ConversationView.h"

using client::CConversation;

CConversationView::CConversationView(CConversation& conversation, CEdit& edit)
    : m_conversation(conversation), m_edit(edit)
{
}

void CConversationView::Attach()
{
    m_bIntact = m_edit.GetWindowText().empty() && m_conversation.Text().empty();
}

void CConversationView::OnChange()
{
    // Any change that is not ours means the view no longer holds what we put there.
    m_bIntact = m_bIntact && m_bWriting;
}

void CConversationView::AppendLines(const std::vector<std::string>& lines)
{
    if (lines.empty())
        return;
    Show(m_conversation.Append(lines, m_bIntact));
    // A user busy in another window learns of the lines from the task bar;
    // an active window is left as it is.
    m_edit.FlashUntilActive();
}

void CConversationView::Clear()
{
    m_edit.SetWindowText({});
    m_bIntact = m_conversation.Text().empty();
}

void CConversationView::Show(const CConversation::SViewUpdate& update)
{
    m_bWriting = true;
    if (update.kind == CConversation::EViewUpdate::AppendText) {
        m_edit.AppendText(update.text);
    } else {
        m_edit.SetWindowText(std::string(update.text));
        ScrollToEnd();
    }
    m_bWriting = false;
    m_bIntact = true;
}

void CConversationView::ScrollToEnd()
{
    m_edit.SetSel(0, -1);
    m_edit.ScrollCaret();
    m_edit.SetSel(-1, -1);
    m_edit.ScrollCaret();
}
