// The client's receive framing. Input: a count byte n, then n read sizes
// (used in turn to cut the stream into reads), then the body.
//
// A read size of 0 is an empty read followed by a read of one byte.
//
// 1. The body as raw bytes: no line is empty or holds a NUL; together they
//    are the stream without its NUL bytes; and however the reads cut it, the
//    lines (with a flush at the end) are those of one whole read, unless the
//    body holds "：退室しました。": a read that ends right behind it ends a
//    leave notice.
// 2. The body as a script of whole messages as the server sends them (chat
//    frames and join notices of valid IDs, leave notices): cut anyhow, they
//    come out as one line per message, their texts in order. This holds
//    unless a message's text itself holds "：退室しました。", which reads the
//    same as a leave notice followed by a message.
#include "client/core/LineAssembler.h"
#include "FuzzCheck.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines Assemble(std::string_view stream, std::string_view sizes)
{
    client::CLineAssembler assembler;
    const client::CLineAssembler::Clock::time_point now{};
    Lines lines;
    auto take = [&](const Lines& more) { lines.insert(lines.end(), more.begin(), more.end()); };
    for (std::size_t i = 0; !stream.empty(); ++i) {
        std::size_t n = sizes.empty() ? stream.size() : static_cast<unsigned char>(sizes[i % sizes.size()]);
        if (n == 0) {
            // An empty read, then a read of one byte so the stream moves on.
            take(assembler.Feed({}, now));
            n = 1;
        }
        take(assembler.Feed(stream.substr(0, n), now));
        stream.remove_prefix(std::min(n, stream.size()));
    }
    take(assembler.Flush());
    FUZZ_CHECK(!assembler.Deadline());
    return lines;
}

void CheckRawStream(std::string_view stream, std::string_view sizes)
{
    Lines lines = Assemble(stream, sizes);
    if (stream.find(protocol::LeaveSuffix()) == std::string_view::npos)
        FUZZ_CHECK(lines == Assemble(stream, {}));
    std::string joined;
    for (const auto& line : lines) {
        FUZZ_CHECK(!line.empty() && line.find('\0') == std::string::npos);
        joined += line;
    }
    std::string withoutNul(stream);
    std::erase(withoutNul, '\0');
    FUZZ_CHECK(joined == withoutNul);
}

// Reads the body as messages: a kind byte, then a name length and name bytes
// (made into a valid ID), and for a chat frame a text length and text bytes.
class CMessageScript {
public:
    explicit CMessageScript(std::string_view body) : m_in(body) {}

    bool Next(std::string& wire, std::string& text)
    {
        if (m_in.empty())
            return false;
        unsigned char kind = Byte() % 3;
        std::string id = Id();
        if (kind == 0) {
            std::string words = Text(id);
            wire = protocol::ChatFrame(id, words);
        } else if (kind == 1) {
            wire = protocol::JoinNotice(id);
        } else {
            wire = protocol::LeaveNotice(id);
        }
        text = protocol::TextOfMessage(wire);
        return true;
    }

private:
    unsigned char Byte()
    {
        if (m_in.empty())
            return 0;
        unsigned char c = static_cast<unsigned char>(m_in.front());
        m_in.remove_prefix(1);
        return c;
    }

    // One to 18 bytes of whole CP932 characters, never holding "：".
    std::string Id()
    {
        std::size_t want = Byte() % protocol::kMaxCredentialBytes + 1;
        std::string id;
        while (id.size() < want && !m_in.empty()) {
            unsigned char c = Byte();
            if (cp932::IsLeadByte(c) && id.size() + 2 <= want)
                id += Kanji(c, Byte());
            else if (c >= 0x21 && c <= 0x7E)
                id += static_cast<char>(c);
            else if (c >= 0xA1 && c <= 0xDF)
                id += static_cast<char>(c);
            else
                id += static_cast<char>('a' + c % 26);
        }
        return id.empty() ? "a" : id;
    }

    static std::string Kanji(unsigned char lead, unsigned char trail)
    {
        trail = static_cast<unsigned char>(0x40 + trail % 0xBD);
        if (trail == 0x7F || (lead == 0x81 && trail == 0x46))
            trail = 0x80;
        return {static_cast<char>(lead), static_cast<char>(trail)};
    }

    // Any bytes but NUL, as long as the frame keeps room for one NUL.
    std::string Text(const std::string& id)
    {
        std::size_t room = protocol::kMaxFrameText - id.size() - protocol::Separator().size();
        std::size_t want = std::min<std::size_t>(Byte(), room);
        std::string text;
        while (text.size() < want && !m_in.empty()) {
            char c = static_cast<char>(Byte());
            text += c == '\0' ? ' ' : c;
        }
        return text;
    }

    std::string_view m_in;
};

void CheckMessages(std::string_view body, std::string_view sizes)
{
    CMessageScript script(body);
    std::string stream;
    Lines expected;
    bool bAmbiguous = false;
    for (std::string wire, text; script.Next(wire, text);) {
        bool bLeave = wire.size() == text.size();
        bAmbiguous |= !bLeave && text.find(protocol::LeaveSuffix()) != std::string::npos;
        stream += wire;
        expected.push_back(text);
    }
    Lines lines = Assemble(stream, sizes);
    if (!bAmbiguous)
        FUZZ_CHECK(lines == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view in(reinterpret_cast<const char*>(data), size);
    if (in.empty())
        return 0;
    std::size_t count = std::min<std::size_t>(static_cast<unsigned char>(in[0]) % 32, in.size() - 1);
    std::string_view sizes = in.substr(1, count);
    std::string_view body = in.substr(1 + count);
    CheckRawStream(body, sizes);
    CheckMessages(body, sizes);
    return 0;
}
