// Posted messages are platform_net's, whose win32 backend comes with the
// event loop. Until it is merged the dialog tests link this in its place:
// a post fails loudly rather than seem to work.
#include "platform/net/PostedMessages.h"

#include <stdexcept>

struct CMessageQueue::Impl {};

CMessageQueue::CMessageQueue(Dispatch) {}

CMessageQueue::~CMessageQueue() = default;

void CMessageQueue::Post(UINT, WPARAM, LPARAM)
{
    throw std::logic_error("posted messages need platform_net's win32 backend");
}

void CMessageQueue::Discard() {}
