#pragma once
// The wire protocol between Mirelt and Kovalt: one TCP connection per client,
// short byte messages, no framing. All text is CP932; all sizes are bytes.
//
//   greeting          S->C   "Hello" NUL NUL                              7
//   registration req  C->S   "ENTRY" NUL                                  6
//   login request     C->S   "JUDGE" NUL                                  6
//   ok / ng reply     S->C   "ok" / "ng", no terminator                   2
//   registration ID   C->S   the ID, no terminator
//   registration pw   C->S   the password, no terminator
//   user message      C->S   "USER:" + ID, no terminator                  5 + ID
//   password message  C->S   "PASSWORD:" + password, no terminator        9 + password
//   join notice       S->all ID + "さんが入室しました。" + NUL padding      50
//   chat frame        C->S->all  name + "：" + text + NUL padding         500
//   leave notice      C->S->all  name + "：退室しました。", no terminator  name + 16
#include <cstddef>
#include <string>
#include <string_view>

namespace protocol {

constexpr std::size_t kChatFrameSize = 500;
constexpr std::size_t kJoinNoticeSize = 50;
constexpr std::size_t kServerReadSize = 500;
constexpr std::size_t kClientReplyReadSize = 256;
constexpr std::size_t kClientReadSize = 500;
constexpr int kDefaultPort = 3000;

/// Longest message text and display name the client lets through (exclusive limits).
constexpr std::size_t kMaxTextBytes = 480;
constexpr std::size_t kMaxNameBytes = 30;
/// Room that name, separator and text may take in a frame: one NUL must remain.
constexpr std::size_t kMaxFrameText = kChatFrameSize - 1;

/// Longest user ID or password the account store keeps.
constexpr std::size_t kMaxCredentialBytes = 18;

inline const std::string kGreeting{"Hello\0\0", 7};
inline const std::string kGreetingText{"Hello"};
inline const std::string kEntryRequest{"ENTRY\0", 6};
inline const std::string kEntryText{"ENTRY"};
inline const std::string kLoginRequest{"JUDGE\0", 6};
inline const std::string kLoginText{"JUDGE"};
inline const std::string kOk{"ok"};
inline const std::string kNg{"ng"};
inline const std::string kUserPrefix{"USER:"};
inline const std::string kPasswordPrefix{"PASSWORD:"};

/// "：" (0x81 0x46), between display name and text.
const std::string& Separator();
/// "さんが入室しました。" (20 bytes), after the ID of a join notice.
const std::string& JoinSuffix();
/// "：退室しました。" (16 bytes), after the name of a leave notice.
const std::string& LeaveSuffix();

/// The text of one read: its bytes up to the first NUL, or all of them.
std::string TextOfMessage(const char* data, std::size_t count);
inline std::string TextOfMessage(std::string_view bytes)
{
    return TextOfMessage(bytes.data(), bytes.size());
}

/// The display name of a chat frame or leave notice: the text before the
/// first "：" that starts on a character boundary, or the whole text.
/// (Cutting at the first 0x81 byte instead would cut IDs holding "ー", "、",
/// "。" or a full-width space, whose users could then never chat.)
std::string DisplayName(std::string_view text);

/// The 50-byte join notice for id. The id must leave room for one NUL.
std::string JoinNotice(std::string_view id);

/// The 500-byte chat frame: name, "：", text, NUL padding. Requires
/// FrameFits(name, text).
std::string ChatFrame(std::string_view name, std::string_view text);
bool FrameFits(std::string_view name, std::string_view text);

/// name + "：退室しました。", no terminator.
std::string LeaveNotice(std::string_view name);

std::string UserMessage(std::string_view id);
std::string PasswordMessage(std::string_view password);

} // namespace protocol
