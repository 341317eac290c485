#pragma once

namespace styles {

// The values of the client's m_nStyle. Every run starts at kStyleNone.
inline constexpr int kStyleNone = 1;
inline constexpr int kStyleJayo = 2;
inline constexpr int kStyleNiigata = 3;
inline constexpr int kStyleDearimasu = 4;
inline constexpr int kStyleUser = 5;

} // namespace styles
