// The checksum and the two 64-bit CRCs of the 2007 format, with their seeding rules. Every one
// takes its input bytes in the format's order: groups of 8 bytes as 6, 7, 4, 5, 2, 3, 0, 1; a
// tail of r bytes as 0 (r = 1), 0 1 (r = 2), 0 1 2 (r = 3), or 2 3 0 1 and then 4 up to r - 1.
#pragma once
#include "platform/PlatformTypes.h"

// The Adler-style sum started from (seed + n) * 214013 + 2531011; for n = 0 the low 32 bits
// of that start, not reduced.
OdUInt32 calcPageChecksum(const OdUInt8* data, OdUInt32 n, OdUInt64 seed);
// CRC-64 of the ECMA-182 polynomial 0x42F0E1EBA9EA3693, most significant bit first; the
// result is the complemented register.
OdUInt64 calcCrc64N(const OdUInt8* data, OdUInt32 n, OdUInt64 init);
// CRC-64 of the reflected polynomial 0x95AC9329AC4BC9B5, least significant bit first; the
// register is the result.
OdUInt64 calcCrc64R(const OdUInt8* data, OdUInt32 n, OdUInt64 init);
// calcCrc64N from the first seeding rule: NOT (s1 OR (s2 << 32)), with x = seed + n,
// s1 = x * 214013 + 2531011, s2 = s1 * 214013 + 2531011.
OdUInt64 calcSeededCrcN(const OdUInt8* data, OdUInt32 n, OdUInt64 seed);
// calcCrc64N from the second seeding rule: NOT (s2 + (s1 << 32) + n).
OdUInt64 calcSeededCrcN2(const OdUInt8* data, OdUInt32 n, OdUInt64 seed);
// calcCrc64R from the first seeding rule.
OdUInt64 calcSeededCrcR(const OdUInt8* data, OdUInt32 n, OdUInt64 seed);

// The table entries, exposed for checks: T[i] of the normal and of the reflected CRC.
OdUInt64 crc64NTableEntry(OdUInt32 i);
OdUInt64 crc64RTableEntry(OdUInt32 i);
// Calls visit(byte) for every byte of data in the format's order.
template <class Visit>
void odDwgR21VisitInOrder(const OdUInt8* data, OdUInt32 n, Visit&& visit)
{
  static const OdUInt8 group[8] = {6, 7, 4, 5, 2, 3, 0, 1};
  OdUInt32 at = 0;
  for (; n - at >= 8; at += 8)
    for (OdUInt8 g : group) visit(data[at + g]);
  const OdUInt32 r = n - at;
  const OdUInt8* tail = data + at;
  if (r < 4) {
    for (OdUInt32 i = 0; i < r; ++i) visit(tail[i]);
    return;
  }
  visit(tail[2]);
  visit(tail[3]);
  visit(tail[0]);
  visit(tail[1]);
  for (OdUInt32 i = 4; i < r; ++i) visit(tail[i]);
}
