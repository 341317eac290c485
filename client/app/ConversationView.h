#pragma once
#include "client/core/Conversation.h"
#include "platform/ui/Controls.h"

#include <QPointer>
#include <string>
#include <string_view>
#include <vector>

class QPlainTextEdit;
class QWidget;

// The main window's conversation view (1007), always showing the whole
// conversation scrolled to its end. While the view still holds exactly what
// was last put into it, new lines are only added at its end, so a line costs
// the same however long the day has been; once the user typed into it or the
// disconnect command emptied it, the next lines put the whole conversation
// back. Lines that come together go in together, with one scroll and one
// repaint.
class CConversationView {
public:
    CConversationView(client::CConversation& conversation, CEdit& edit);

    // Starts watching the view; pEdit is the running window's control 1007.
    void Attach(QWidget* pEdit);
    void AppendLines(const std::vector<std::string>& lines);
    // Empties the view; the conversation stays.
    void Clear();

private:
    void Show(const client::CConversation::SViewUpdate& update);
    void AddAtEnd(std::string_view text);
    void ScrollToEnd();

    client::CConversation& m_conversation;
    CEdit& m_edit;
    QPointer<QPlainTextEdit> m_pEdit;
    bool m_bIntact = true;
    bool m_bWriting = false;
};
