// Fixed-width integer types, the kit's 16-bit character type and little-endian field access.
// Every file record and stream field uses these types, never long or size_t.
#pragma once
#include <cstdint>
#include <cstring>

typedef int8_t OdInt8;
typedef uint8_t OdUInt8;
typedef int16_t OdInt16;
typedef uint16_t OdUInt16;
typedef int32_t OdInt32;
typedef uint32_t OdUInt32;
typedef int64_t OdInt64;
typedef uint64_t OdUInt64;
typedef intptr_t OdIntPtr;

// Kit text is held in UTF-16 code units on every host.
typedef char16_t OdChar;

// Wide text literal of the kit: OD_T("abc") is a const OdChar[4].
#define OD_T(text) u##text

// Little-endian reads and writes of file fields, independent of the host's byte order.
inline OdUInt16 odGetLE16(const OdUInt8* p)
{
  return OdUInt16(p[0] | (p[1] << 8));
}
inline OdUInt32 odGetLE32(const OdUInt8* p)
{
  return OdUInt32(p[0]) | (OdUInt32(p[1]) << 8) | (OdUInt32(p[2]) << 16) | (OdUInt32(p[3]) << 24);
}
inline OdUInt64 odGetLE64(const OdUInt8* p)
{
  return OdUInt64(odGetLE32(p)) | (OdUInt64(odGetLE32(p + 4)) << 32);
}
inline double odGetLEDouble(const OdUInt8* p)
{
  OdUInt64 bits = odGetLE64(p);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
inline void odPutLE16(OdUInt8* p, OdUInt16 v)
{
  p[0] = OdUInt8(v);
  p[1] = OdUInt8(v >> 8);
}
inline void odPutLE32(OdUInt8* p, OdUInt32 v)
{
  for (int i = 0; i < 4; ++i) p[i] = OdUInt8(v >> (8 * i));
}
inline void odPutLE64(OdUInt8* p, OdUInt64 v)
{
  for (int i = 0; i < 8; ++i) p[i] = OdUInt8(v >> (8 * i));
}
inline void odPutLEDouble(OdUInt8* p, double value)
{
  OdUInt64 bits;
  std::memcpy(&bits, &value, sizeof bits);
  odPutLE64(p, bits);
}
