// Little-endian integers in byte buffers and streams, as every structure of the paged
// formats stores them.
#pragma once
#include "platform/PlatformTypes.h"
#include "runtime/OdStreamBuf.h"

// Packs and unpacks 32-bit and 64-bit integers byte by byte, lowest byte first, so the result
// depends on neither the host's byte order nor the buffer's alignment; the stream forms go through
// a small local array.
inline OdUInt32 odLe32(const OdUInt8* p)
{
  // Each byte is widened before its shift: a bare OdUInt8 would become a signed int, which 0x80 <<
  // 24 does not fit.
  return OdUInt32(p[0]) | (OdUInt32(p[1]) << 8) | (OdUInt32(p[2]) << 16) | (OdUInt32(p[3]) << 24);
}
inline OdUInt64 odLe64(const OdUInt8* p) { return OdUInt64(odLe32(p)) | (OdUInt64(odLe32(p + 4)) << 32); }
inline void odPutLe32(OdUInt8* p, OdUInt32 v)
{
  for (int i = 0; i < 4; ++i) p[i] = OdUInt8(v >> (8 * i));
}
inline void odPutLe64(OdUInt8* p, OdUInt64 v)
{
  for (int i = 0; i < 8; ++i) p[i] = OdUInt8(v >> (8 * i));
}

inline OdUInt32 odReadLe32(OdStreamBuf& s)
{
  OdUInt8 b[4];
  s.getBytes(b, 4);
  return odLe32(b);
}
inline OdUInt64 odReadLe64(OdStreamBuf& s)
{
  OdUInt8 b[8];
  s.getBytes(b, 8);
  return odLe64(b);
}
inline void odWriteLe32(OdStreamBuf& s, OdUInt32 v)
{
  OdUInt8 b[4];
  odPutLe32(b, v);
  s.putBytes(b, 4);
}
inline void odWriteLe64(OdStreamBuf& s, OdUInt64 v)
{
  OdUInt8 b[8];
  odPutLe64(b, v);
  s.putBytes(b, 8);
}
