#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// Turns the bytes of successive reads into conversation lines. A text that
// ends at a NUL is one line and the NUL padding behind it is skipped, however
// the reads cut the stream. A text still without its NUL waits for the next
// read; the owner releases it with Flush once kSettleTime passed without more
// bytes (a leave notice never has a NUL) and when the connection closes.
class CLineAssembler {
public:
    // Long enough for the rest of a frame torn in transit, short enough that a
    // leave notice shows at once.
    static constexpr std::chrono::milliseconds kSettleTime{250};

    // The lines that the bytes of one read complete, in order.
    std::vector<std::string> Feed(std::string_view bytes);
    // The waiting text as lines of their own.
    std::vector<std::string> Flush();
    bool HasPending() const { return !m_strPending.empty(); }

private:
    void Release(std::vector<std::string>& lines);

    std::string m_strPending;
};

} // namespace client
