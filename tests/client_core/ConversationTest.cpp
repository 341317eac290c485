/*
 * Checks that the conversation keeps its own full text and tells the view either to append the new
 * line or to replace everything. The flag given to Append says whether the view still holds the
 * text it was given; View applies the updates in the order they come.
 */
#include "Conversation.h"

#include <gtest/gtest.h>

using namespace client;

namespace {

// The conversation view as the window keeps it.
struct View {
    std::string text;

    void Apply(const CConversation::SViewUpdate& update)
    {
        if (update.kind == CConversation::EViewUpdate::AppendText)
            text += update.text;
        else
            text = update.text;
    }
};

TEST(Conversation, EveryLineEndsWithCrLf)
{
    CConversation conversation;
    conversation.Append("taro：やあ", true);
    conversation.Append("hanako：こんにちは", true);
    EXPECT_EQ(conversation.Text(), "taro：やあ\r\nhanako：こんにちは\r\n");
}

TEST(Conversation, IntactViewGetsOnlyTheNewLine)
{
    CConversation conversation;
    conversation.Append("one", true);
    CConversation::SViewUpdate update = conversation.Append("two", true);
    EXPECT_EQ(update.kind, CConversation::EViewUpdate::AppendText);
    EXPECT_EQ(update.text, "two\r\n");
}

TEST(Conversation, ChangedViewGetsTheWholeConversationBack)
{
    CConversation conversation;
    View view;
    view.Apply(conversation.Append("one", true));
    view.Apply(conversation.Append("two", true));
    view.text.clear();  // the disconnect command empties the view
    // False reports the emptied view, so the update carries all three lines, not just the new one.
    CConversation::SViewUpdate update = conversation.Append("three", false);
    view.Apply(update);

    EXPECT_EQ(update.kind, CConversation::EViewUpdate::ReplaceView);
    EXPECT_EQ(view.text, "one\r\ntwo\r\nthree\r\n");
    // After the replacement the view matches again, so passing true is right and both texts must
    // stay equal.
    view.Apply(conversation.Append("four", true));
    EXPECT_EQ(view.text, conversation.Text());
}

} // namespace
