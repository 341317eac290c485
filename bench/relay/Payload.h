#pragma once
// The text each benchmark frame carries: its sender, the window run it
// belongs to, its sequence number and its send time, then a filler that
// depends on all of them. A receiver rebuilds the whole text from the stamp
// and compares, so a cut, merged or altered frame cannot pass.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct CStamp {
    int sender = 0;
    int run = 0;
    std::uint32_t seq = 0;
    std::uint64_t sentNs = 0;
};

// Text length of every frame and IRC line: it fits a 500-byte chat frame
// behind any bench ID and an IRC line behind any prefix ngircd adds.
constexpr std::size_t kTextBytes = 450;

std::string PayloadText(const CStamp& stamp);

// The stamp of text, when text is exactly what PayloadText makes of it.
std::optional<CStamp> ParsePayload(std::string_view text);

// Nanoseconds of the monotonic clock, the time base of every stamp.
std::uint64_t NowNs();
