/*
 * Checks that CConversation keeps the full text and tells a view how to catch up with it. The flag
 * passed to Append says whether the view still shows what it was given: true yields the new lines
 * alone, false the whole conversation.
 */
#include "client/core/Conversation.h"

#include <gtest/gtest.h>

using namespace client;

namespace {

// The conversation view as the window keeps it.
struct View {
    std::string text;

    // AppendText adds to what is there; the other kind overwrites it, so it also repairs a view
    // that was cleared.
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
    conversation.Append({"taro：やあ"}, true);
    conversation.Append({"hanako：こんにちは", "taro：またね"}, true);
    EXPECT_EQ(conversation.Text(), "taro：やあ\r\nhanako：こんにちは\r\ntaro：またね\r\n");
}

TEST(Conversation, IntactViewGetsOnlyTheNewLinesAllAtOnce)
{
    CConversation conversation;
    conversation.Append({"one"}, true);
    CConversation::SViewUpdate update = conversation.Append({"two", "three"}, true);
    EXPECT_EQ(update.kind, CConversation::EViewUpdate::AppendText);
    EXPECT_EQ(update.text, "two\r\nthree\r\n");
}

TEST(Conversation, ChangedViewGetsTheWholeConversationBack)
{
    CConversation conversation;
    View view;
    view.Apply(conversation.Append({"one"}, true));
    view.Apply(conversation.Append({"two"}, true));
    view.text.clear();  // the disconnect command empties the view
    CConversation::SViewUpdate update = conversation.Append({"three", "four"}, false);
    view.Apply(update);

    EXPECT_EQ(update.kind, CConversation::EViewUpdate::ReplaceView);
    EXPECT_EQ(view.text, "one\r\ntwo\r\nthree\r\nfour\r\n");
    // The replacement has put the view back in step, so an append is enough again.
    view.Apply(conversation.Append({"five"}, true));
    EXPECT_EQ(view.text, conversation.Text());
}

} // namespace
