#pragma once
// The CP932 mapping as data, generated from glibc's iconv by
// protocol/tools/make_cp932_table.py, so that every build converts alike.
#include <cstdint>
#include <span>

namespace cp932::table {

// Marks a byte or a pair of bytes that CP932 does not map; U+FFFF is a
// non-character that no CP932 byte stands for.
inline constexpr char16_t kUnmapped = 0xFFFF;

// What a byte that leads no pair stands for.
extern const char16_t kSingleByte[256];

// What a pair stands for, by lead byte (0x81-0x9F, then 0xE0-0xFC) and trail
// byte (0x40-0xFC); no other trail byte completes a character.
inline constexpr int kLeadBytes = 60;
inline constexpr unsigned char kFirstTrail = 0x40;
inline constexpr unsigned char kLastTrail = 0xFC;
inline constexpr int kTrailBytes = kLastTrail - kFirstTrail + 1;
extern const char16_t kDoubleByte[kLeadBytes][kTrailBytes];

// The bytes of a character: one byte when below 0x100, else lead and trail.
struct SEncoding {
    char16_t ch;
    std::uint16_t bytes;
};

// Every character CP932 holds, in ascending order, one-way mappings included.
extern const std::span<const SEncoding> kEncodings;

// Characters dropped without a replacement (the tag characters).
extern const char32_t kDroppedFirst;
extern const char32_t kDroppedLast;

} // namespace cp932::table
