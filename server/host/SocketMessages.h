#pragma once
// The private messages the server's sockets post to their owner. wParam is
// the slot index; lParam is the serial of the connection the message is
// about, so a message that outlived its connection is told from one for the
// newcomer in the same slot.
#include "platform/net/WinTypes.h"

constexpr UINT WM_SOCKET_ACCEPT = kMsgUser + 210;
constexpr UINT WM_SOCKET_CLOSE = kMsgUser + 201;
constexpr UINT WM_SOCKET_RECEIVE = kMsgUser + 202;
// A plain client was greeted where TLS is required: it is shown out.
constexpr UINT WM_SOCKET_PLAIN = kMsgUser + 203;

// Whole frames handled for one WM_SOCKET_RECEIVE before the other slots get
// their turn.
constexpr int kFramesPerNotification = 8;
