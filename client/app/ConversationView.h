#pragma once
#include "client/core/Conversation.h"
#include "platform/ui/Controls.h"

#include <string>
#include <vector>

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

    // Starts showing in the running window's view, once its edit is bound;
    // the window hands on the view's kEditChanged to OnChange.
    void Attach();
    // The view's text changed (kEditChanged), by us or by anyone else.
    void OnChange();
    void AppendLines(const std::vector<std::string>& lines);
    // Empties the view; the conversation stays.
    void Clear();

private:
    void Show(const client::CConversation::SViewUpdate& update);
    void ScrollToEnd();

    client::CConversation& m_conversation;
    CEdit& m_edit;
    bool m_bIntact = false;
    bool m_bWriting = false;
};
