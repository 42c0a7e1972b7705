// Little-endian values of the stored-graphics stream, written and read with bounds.
#include "database/proxy/OdGrDataStream.h"
#include <cstring>
#include <string>
#include "runtime/OdError.h"
#include "runtime/OdRawDouble.h"

namespace
{
// Emits the low n bytes of v, least significant first. Shifting rather than copying memory keeps
// the result the same on any host byte order: 0x0102 with n = 2 gives 02 01.
void putLe(OdBinaryData& out, OdUInt64 v, int n)
{
  for (int i = 0; i < n; ++i) out.append(OdUInt8(v >> (8 * i)));
}

OdUInt64 getLe(const OdUInt8* p, int n)
{
  OdUInt64 v = 0;
  for (int i = 0; i < n; ++i) v |= OdUInt64(p[i]) << (8 * i);
  return v;
}
}  // namespace

void OdGrDataWriter::int16(OdInt16 v) { putLe(m_bytes, OdUInt16(v), 2); }
void OdGrDataWriter::int32(OdInt32 v) { putLe(m_bytes, OdUInt32(v), 4); }

void OdGrDataWriter::real(double v)
{
  // The bit pattern goes out unaltered, even for values the reader later turns into +0.0, so such
  // doubles do not survive a round trip.
  OdUInt64 bits = 0;
  std::memcpy(&bits, &v, 8);
  putLe(m_bytes, bits, 8);
}

void OdGrDataWriter::point(const OdGePoint3d& p)
{
  real(p.x);
  real(p.y);
  real(p.z);
}

void OdGrDataWriter::vector(const OdGeVector3d& v)
{
  real(v.x);
  real(v.y);
  real(v.z);
}

void OdGrDataWriter::point2d(const OdGePoint2d& p)
{
  real(p.x);
  real(p.y);
}

void OdGrDataWriter::matrix(const OdGeMatrix3d& m)
{
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) real(m.entry[row][column]);
}

void OdGrDataWriter::bytes(const OdUInt8* data, OdUInt32 count)
{
  for (OdUInt32 i = 0; i < count; ++i) m_bytes.append(data[i]);
}

void OdGrDataWriter::narrowString(const char* text, OdUInt32 count)
{
  bytes(reinterpret_cast<const OdUInt8*>(text), count);
  // At least one zero is added even when count is a multiple of 4, because the reader finds the
  // end by it: 4 bytes get 4 zeros, 5 get 3. A zero inside the text would end it early on reading.
  for (OdUInt32 pad = 4 - count % 4; pad; --pad) m_bytes.append(OdUInt8(0));
}

void OdGrDataWriter::wideString(const OdChar* text, OdUInt32 count)
{
  for (OdUInt32 i = 0; i < count; ++i) putLe(m_bytes, OdUInt16(text[i]), 2);
  // pad counts bytes, not units: 3 units take 6 + 2 bytes, 2 units take 4 + 4.
  for (OdUInt32 pad = (count % 2) ? 2 : 4; pad; --pad) m_bytes.append(OdUInt8(0));
}

void OdGrDataWriter::patchInt32(OdUInt32 at, OdInt32 v)
{
  // The sum is widened to 64 bits so that a position near the 32-bit limit cannot wrap past the
  // check.
  if (OdUInt64(at) + 4 > m_bytes.size()) throw OdError(eInvalidInput);
  OdUInt8* p = m_bytes.mutableData() + at;
  for (int i = 0; i < 4; ++i) p[i] = OdUInt8(OdUInt32(v) >> (8 * i));
}

// ---- reading ----------------------------------------------------------------------------------

void OdGrDataReader::need(OdUInt64 count) const
{
  // Each advance of m_pos follows this check or the one in seek, so m_pos never exceeds m_size.
  if (OdUInt64(m_pos) + count > m_size) throw OdError(eUnexpectedEndOfFile);
}

void OdGrDataReader::seek(OdUInt64 position)
{
  // Seeking exactly to the end is allowed. The test comes before the narrowing to 32 bits, which
  // could otherwise wrap a large position into range.
  if (position > m_size) throw OdError(eUnexpectedEndOfFile);
  m_pos = OdUInt32(position);
}

OdInt16 OdGrDataReader::int16()
{
  need(2);
  const OdInt16 v = OdInt16(OdUInt16(getLe(m_data + m_pos, 2)));
  m_pos += 2;
  return v;
}

OdInt32 OdGrDataReader::int32()
{
  need(4);
  const OdInt32 v = OdInt32(OdUInt32(getLe(m_data + m_pos, 4)));
  m_pos += 4;
  return v;
}

double OdGrDataReader::real()
{
  need(8);
  const OdUInt64 bits = getLe(m_data + m_pos, 8);
  m_pos += 8;
  return odRawDouble(bits);
}

OdGePoint3d OdGrDataReader::point()
{
  // Argument evaluation order is unspecified in C++, so x and y are read beforehand and only one
  // read stays in the constructor call.
  const double x = real(), y = real();
  return OdGePoint3d(x, y, real());
}

OdGeVector3d OdGrDataReader::vector()
{
  const double x = real(), y = real();
  return OdGeVector3d(x, y, real());
}

OdGePoint2d OdGrDataReader::point2d()
{
  const double x = real();
  return OdGePoint2d(x, real());
}

OdGeMatrix3d OdGrDataReader::matrix()
{
  OdGeMatrix3d m;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) m.entry[row][column] = real();
  return m;
}

const OdUInt8* OdGrDataReader::bytes(OdUInt32 count)
{
  need(count);
  // The pointer refers into the borrowed buffer and lives no longer than it.
  const OdUInt8* p = m_data + m_pos;
  m_pos += count;
  return p;
}

const char* OdGrDataReader::narrowString(OdUInt32& count)
{
  const OdUInt8* start = m_data + m_pos;
  OdUInt32 n = 0;
  while (true) {
    // m_pos stays at the start of the text during the scan, so an unterminated text raises the
    // error with the position unchanged.
    need(OdUInt64(n) + 1);
    if (start[n] == 0) break;
    ++n;
  }
  count = n;
  const OdUInt32 padded = n + (4 - n % 4);
  need(padded);
  m_pos += padded;
  return reinterpret_cast<const char*>(start);
}

OdString OdGrDataReader::wideString()
{
  const OdUInt8* start = m_data + m_pos;
  OdUInt32 n = 0;
  while (true) {
    need(2 * (OdUInt64(n) + 1));
    if (start[2 * n] == 0 && start[2 * n + 1] == 0) break;
    ++n;
  }
  const OdUInt32 padded = 2 * n + ((n % 2) ? 2 : 4);
  need(padded);
  std::u16string text;
  text.reserve(n);
  for (OdUInt32 i = 0; i < n; ++i) text.push_back(char16_t(start[2 * i] | (start[2 * i + 1] << 8)));
  m_pos += padded;
  return OdString(text.c_str(), int(n));
}

OdUInt32 OdGrDataReader::count(OdUInt32 itemSize)
{
  const OdInt32 n = int32();
  if (n < 0) throw OdError(eInvalidInput);
  // The 64-bit product keeps a huge count from wrapping: 0x40000000 items of 8 bytes would be 0 in
  // 32 bits. Nothing is consumed here; the items are still to be read.
  need(OdUInt64(n) * itemSize);
  return OdUInt32(n);
}

OdBinaryData odGrDataEmptyStream()
{
  OdBinaryData bytes;
  OdGrDataWriter out(bytes);
  // The total size includes the header's own two int32 values.
  out.int32(8);
  out.int32(0);
  return bytes;
}
