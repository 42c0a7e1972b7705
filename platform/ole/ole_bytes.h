// Internal to the OLE readers: little-endian numbers read from bytes already checked to be there.
#pragma once
#include <cstdint>

namespace ole_bytes
{
inline std::uint16_t u16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline std::int16_t s16(const std::uint8_t* p) { return std::int16_t(u16(p)); }
inline std::uint32_t u32(const std::uint8_t* p)
{
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
}  // namespace ole_bytes
