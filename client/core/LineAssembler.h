#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// Turns the bytes of successive reads into conversation lines. A text that
// ends at a NUL is one line and the NUL padding behind it is skipped, however
// the reads cut the stream. A leave notice has no NUL: it goes as soon as it
// is whole, that is when it ends the bytes so far or another message starts
// behind it. Any other text waits for its NUL, however long the network
// pauses inside it, up to kLongWait; the owner then calls Expire. Times are
// given by the caller.
class CLineAssembler {
public:
    using Clock = std::chrono::steady_clock;

    // Far longer than a retransmission or a busy link holds back the rest of
    // a message, so only text that will never get its NUL waits this long.
    static constexpr std::chrono::seconds kLongWait{5};

    // The lines that bytes, read at now, complete, in order.
    std::vector<std::string> Feed(std::string_view bytes, Clock::time_point now);
    // The waiting text as lines of their own once it has waited kLongWait
    // at now, but for a last lead byte, which waits for its second byte.
    std::vector<std::string> Expire(Clock::time_point now);
    // All the waiting text as lines of their own (the connection ends).
    std::vector<std::string> Flush();
    // When the waiting text is due to Expire; none while nothing waits.
    std::optional<Clock::time_point> Deadline() const;

private:
    void Release(std::size_t count, std::vector<std::string>& lines);

    std::string m_strPending;
    Clock::time_point m_waitingSince;
};

} // namespace client
