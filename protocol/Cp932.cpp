#include "protocol/Cp932.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

// One iconv conversion; an unconvertible input character is skipped and
// replaced, so a user's emoji never aborts a line.
std::string Convert(const char* to, const char* from, std::string_view in,
                    std::string_view replacement)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv cannot convert between UTF-8 and CP932");
    std::string out;
    out.resize(in.size() * 4 + 8);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            std::size_t used = static_cast<std::size_t>(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
            continue;
        }
        // EILSEQ or EINVAL: drop one whole input character and emit the replacement.
        std::size_t skip = 1;
        if (std::string_view(from) == "UTF-8") {
            while (skip < srcLeft && (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80)
                ++skip;
        } else if (cp932::IsLeadByte(static_cast<unsigned char>(*src)) && srcLeft > 1) {
            skip = 2;
        }
        src += skip;
        srcLeft -= skip;
        std::size_t used = static_cast<std::size_t>(dst - out.data());
        out.resize(used);
        out += replacement;
        out.resize(out.size() + srcLeft * 4 + 8);
        dst = out.data() + used + replacement.size();
        dstLeft = out.size() - used - replacement.size();
    }
    out.resize(static_cast<std::size_t>(dst - out.data()));
    iconv_close(cd);
    return out;
}

} // namespace

namespace cp932 {

std::string FromUtf8(std::string_view utf8) { return Convert("CP932", "UTF-8", utf8, "?"); }

std::string ToUtf8(std::string_view sjis) { return Convert("UTF-8", "CP932", sjis, "\xEF\xBF\xBD"); }

std::size_t FindOnBoundary(std::string_view text, std::string_view needle, std::size_t from)
{
    if (needle.empty())
        return std::string_view::npos;
    std::size_t i = from;
    while (i + needle.size() <= text.size()) {
        if (text.compare(i, needle.size(), needle) == 0)
            return i;
        i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
    return std::string_view::npos;
}

} // namespace cp932
