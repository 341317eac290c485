#include "Payload.h"

#include <ctime>

namespace {

// "S%02d R%d Q%08u T%016llx " ahead of the filler, written and read by hand:
// this runs once per frame sent and once per delivery.
constexpr std::size_t kHeaderBytes = 35;
constexpr std::size_t kFillerBytes = kTextBytes - kHeaderBytes;
constexpr int kAlphabet = 26;

struct CField {
    std::size_t at;
    std::size_t width;
    unsigned base;
};
constexpr CField kSender{1, 2, 10};
constexpr CField kRun{5, 1, 10};
constexpr CField kSeq{8, 8, 10};
constexpr CField kTime{18, 16, 16};
constexpr std::string_view kHexDigits = "0123456789abcdef";

// The header with every digit 0; the fields are written over it.
constexpr std::string_view kBlankHeader = "S00 R0 Q00000000 T0000000000000000 ";
static_assert(kBlankHeader.size() == kHeaderBytes);

// The filler is a window into a repeating alphabet; its start depends on
// the stamp, so a frame carrying another frame's filler is caught.
const std::string& Alphabet()
{
    static const std::string s = [] {
        std::string a;
        for (std::size_t i = 0; i < kFillerBytes + kAlphabet; ++i)
            a.push_back(static_cast<char>('a' + i % kAlphabet));
        return a;
    }();
    return s;
}

std::string_view Filler(const CStamp& stamp)
{
    auto start = (static_cast<std::uint64_t>(stamp.sender) * 7 + static_cast<std::uint64_t>(stamp.run) * 3 +
                  stamp.seq + stamp.sentNs) % kAlphabet;
    return std::string_view(Alphabet()).substr(start, kFillerBytes);
}

void Put(std::string& text, const CField& field, std::uint64_t value)
{
    for (std::size_t i = field.width; i-- > 0; value /= field.base)
        text[field.at + i] = kHexDigits[value % field.base];
}

// Only the digits Put writes count: no sign, no upper-case hex.
bool Get(std::string_view text, const CField& field, std::uint64_t& value)
{
    value = 0;
    for (std::size_t i = 0; i < field.width; ++i) {
        std::size_t digit = kHexDigits.substr(0, field.base).find(text[field.at + i]);
        if (digit == std::string_view::npos)
            return false;
        value = value * field.base + digit;
    }
    return true;
}

bool FixedCharactersMatch(std::string_view text)
{
    for (std::size_t at : {0, 3, 4, 6, 7, 16, 17, 34}) {
        if (text[at] != kBlankHeader[at])
            return false;
    }
    return true;
}

} // namespace

std::string PayloadText(const CStamp& stamp)
{
    std::string text(kBlankHeader);
    Put(text, kSender, static_cast<std::uint64_t>(stamp.sender));
    Put(text, kRun, static_cast<std::uint64_t>(stamp.run));
    Put(text, kSeq, stamp.seq);
    Put(text, kTime, stamp.sentNs);
    text.append(Filler(stamp));
    return text;
}

std::optional<CStamp> ParsePayload(std::string_view text)
{
    std::uint64_t sender = 0, run = 0, seq = 0, sentNs = 0;
    if (text.size() != kTextBytes || !FixedCharactersMatch(text) || !Get(text, kSender, sender) ||
        !Get(text, kRun, run) || !Get(text, kSeq, seq) || !Get(text, kTime, sentNs))
        return std::nullopt;
    CStamp stamp{static_cast<int>(sender), static_cast<int>(run), static_cast<std::uint32_t>(seq), sentNs};
    if (text.substr(kHeaderBytes) != Filler(stamp))
        return std::nullopt;
    return stamp;
}

std::uint64_t NowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(ts.tv_nsec);
}
