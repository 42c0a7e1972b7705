// The 3D solid records of 2010 files read from their bits: the body's ACIS data block (SAT
// blocks or SAB bytes up to the end marker), then the wireframe with its wires, silhouettes and
// edges body, the count of subentity references and their two values each; where that ends,
// against the end of the record's data. The modeler records of R13 and R14 files to the end of
// their wire part.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>
#include "filers/dwg/OdDwgStream.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/filers/dwg/paged2004/R18FileTestSupport.h"
#include "tests/filers/dwg/writer/DwgWriterTestSupport.h"

namespace solid_fields
{
constexpr int kSolidType = 38;  // 3DSOLID

// A 2010 record at AT: MS size, MC size of the handle stream in bits, the data; empty when it
// does not fit. handleBits gets the MC.
inline DwgBytes solidRecordAt(const DwgFileBytes& file, size_t at, OdUInt64& handleBits)
{
  size_t pos = at;
  const OdUInt32 size = dwgRecordSize(file, pos);
  handleBits = 0;
  for (int shift = 0; file.has(pos, 1) && shift < 64; shift += 7) {
    const OdUInt8 b = file.rc(pos++);
    handleBits |= OdUInt64(b & 0x7F) << shift;
    if (!(b & 0x80)) break;
  }
  if (!file.has(pos, size)) return DwgBytes();
  return file.slice(pos, size);
}

struct SolidTail
{
  OdUInt64 handle = 0;
  bool binary = false;
  bool wireframe = false;
  OdInt64 bitsLeft = 0;  // data end minus the position after the references' values
  OdUInt32 references = 0;
  // The wire part, when the wireframe flag is set.
  bool referencePoint = false;
  OdGePoint3d point;
  OdInt32 isolines = 0;
  bool wires = false;
  OdInt32 silhouettes = 0;
  bool edgesEmpty = false;
};

// One ACIS data block at the stream's position: B empty; else B spare, BS format, then SAT
// blocks (BL length and bytes, ended by a length of 0) or SAB bytes up to the end marker.
inline void skipAcisBlock(OdDwgStream& s, bool& binary)
{
  if (s.readBool()) return;
  s.readBool();
  const int format = s.readInt16();
  binary = format == 2;
  if (format == 1) {
    for (OdInt32 n = s.readInt32(); n != 0; n = s.readInt32()) {
      if (n < 0 || OdUInt64(n) > s.bytesLeft()) throw OdError(eInvalidInput);
      std::vector<OdUInt8> skip(static_cast<size_t>(n));
      s.readBytes(skip.data(), OdUInt32(n));
    }
  } else if (format == 2) {
    static const std::string kAcis("\x0e\x03" "End\x0e\x02" "of\x0e\x04" "ACIS\x0d\x04" "data");
    static const std::string kAsm("\x0e\x03" "End\x0e\x02" "of\x0e\x03" "ASM\x0d\x04" "data");
    std::string data;
    const auto ends = [&](const std::string& m) {
      return data.size() >= m.size() && data.compare(data.size() - m.size(), m.size(), m) == 0;
    };
    while (!ends(kAcis) && !ends(kAsm)) data += char(s.readUInt8());
  } else {
    throw OdError(eInvalidInput);
  }
}

// A wire: RC kind, BL marker, BS colour index, BL edge index, BL count and 3BD points, B
// transform and then three axes, origin, scale and three flags.
inline void skipWire(OdDwgStream& s)
{
  s.readInt8();
  s.readInt32();
  s.readInt16();
  s.readInt32();
  const OdInt32 points = s.readInt32();
  if (points < 0 || OdUInt64(points) > s.bytesLeft()) throw OdError(eInvalidInput);
  for (OdInt32 i = 0; i < points; ++i) s.readPoint3d();
  if (!s.readBool()) return;
  s.readVector3d();
  s.readVector3d();
  s.readVector3d();
  s.readPoint3d();
  s.readDouble();
  s.readBool();
  s.readBool();
  s.readBool();
}

inline void skipWires(OdDwgStream& s)
{
  const OdInt32 n = s.readInt32();
  if (n < 0 || OdUInt64(n) > s.bytesLeft()) throw OdError(eInvalidInput);
  for (OdInt32 i = 0; i < n; ++i) skipWire(s);
}

// Where the body's ACIS data block starts: its header bits (B empty 0, B spare, BS format) and
// the first data (a SAT block of transformed digits, or SAB's "ACIS BinaryFile" / "ASM
// BinaryFile"); 0 when none is found.
inline OdUInt64 bodyStart(const OdBinaryData& data, OdUInt64 dataEnd)
{
  OdStaticRxObject<OdDwgStream> s;
  s.openForReadBytes(data);
  for (OdUInt64 bit = 0; bit + 64 < dataEnd; ++bit) {
    try {
      s.seek(OdInt64(bit), 0);
      if (s.readBool()) continue;
      const bool spare = s.readBool();
      const int format = s.readInt16();
      if (format == 1 && spare) {
        const OdInt32 n = s.readInt32();
        if (n <= 0 || n > 4096) continue;
        OdUInt8 head[4];
        s.readBytes(head, 4);
        // "700 " and the like, transformed: digits become 0x66 to 0x6F.
        if (head[0] >= 0x66 && head[0] <= 0x6F && head[1] >= 0x66 && head[1] <= 0x6F) return bit;
      } else if (format == 2 && !spare) {
        char head[15];
        s.readBytes(head, 15);
        if (std::memcmp(head, "ACIS BinaryFile", 15) == 0 || std::memcmp(head, "ASM BinaryFile", 14) == 0) return bit;
      }
    } catch (const OdError&) {
    }
  }
  return 0;
}

// A record of a 2004 or 2010 file: the data after the size and, in 2010, the size of the
// handle stream in bits (2004 gives where it starts in the data).
struct R18Record
{
  DwgBytes data;
  OdUInt64 handleBits = 0;
};

// The records of a 2004 or 2010 file by handle, from the object map.
inline std::map<OdUInt64, R18Record> r18Records(DwgBytes bytes, bool r2010)
{
  std::map<OdUInt64, R18Record> out;
  R18ReadFile read(bytes);
  EXPECT_EQ(eOk, read.readAll());
  DwgFileBytes objects, handles;
  objects.bytes = read.sectionBytes("AcDb:AcDbObjects");
  handles.bytes = read.sectionBytes("AcDb:Handles");
  for (const auto& entry : dwgObjectMap(handles, 0, handles.bytes.size(), nullptr, true)) {
    if (entry.second < 0 || size_t(entry.second) >= objects.bytes.size()) continue;
    R18Record& r = out[OdUInt64(entry.first)];
    if (r2010) r.data = solidRecordAt(objects, size_t(entry.second), r.handleBits);
    else r.data = dwgRecordAt(objects, size_t(entry.second));
  }
  return out;
}

// The fields after the body whose ACIS data block starts at START: the wire part, and from
// the 2007 format (version 26) on the subentity references; bitsLeft against DATAEND.
inline void readTail(OdDwgStream& s, OdUInt64 start, OdUInt64 dataEnd, int version, SolidTail& tail)
{
  try {
    s.seek(OdInt64(start), 0);
    skipAcisBlock(s, tail.binary);
    tail.wireframe = s.readBool();
    if (tail.wireframe) {
      tail.referencePoint = s.readBool();
      if (tail.referencePoint) tail.point = s.readPoint3d();
      tail.isolines = s.readInt32();
      tail.wires = s.readBool();
      if (tail.wires) skipWires(s);
      const OdInt32 silhouettes = s.readInt32();
      tail.silhouettes = silhouettes;
      if (silhouettes < 0 || OdUInt64(silhouettes) > s.bytesLeft()) throw OdError(eInvalidInput);
      for (OdInt32 i = 0; i < silhouettes; ++i) {
        // The viewport: 64 bits from the 2010 format on.
        if (version >= 28) s.readInt64();
        else s.readInt32();
        s.readPoint3d();
        s.readPoint3d();
        s.readVector3d();
        s.readBool();
        if (s.readBool()) skipWires(s);
      }
      bool edgesBinary = false;
      const OdInt64 edgesAt = OdInt64(s.tellBits());
      skipAcisBlock(s, edgesBinary);
      tail.edgesEmpty = OdInt64(s.tellBits()) == edgesAt + 1;
    }
    if (version >= 26) {
      tail.references = OdUInt32(s.readInt32());
      if (tail.references > s.bytesLeft()) throw OdError(eInvalidInput);
      for (OdUInt32 i = 0; i < tail.references; ++i) {
        s.readInt32();
        s.readInt32();
      }
    }
    tail.bitsLeft = OdInt64(dataEnd) - OdInt64(s.tellBits());
  } catch (const OdError&) {
    tail.bitsLeft = -1;
  }
}

// The 3D solids of a 2010 file with the fields after their body read.
inline std::vector<SolidTail> solidTails(DwgBytes bytes)
{
  std::vector<SolidTail> tails;
  for (const auto& entry : r18Records(bytes, true)) {
    const OdUInt64 handleBits = entry.second.handleBits;
    const DwgBytes& record = entry.second.data;
    if (record.empty() || handleBits > 8 * record.size()) continue;
    const OdBinaryData data = dwgBinary(record);
    OdStaticRxObject<OdDwgStream> s;
    s.openForReadBytes(data);
    const int form = s.readBB();
    const int type = form == 0 ? s.readRawChar() : form == 1 ? s.readRawChar() + 0x1F0 : s.readRawShort();
    if (type != kSolidType) continue;
    // The data part ends before the handle stream, less its last bit (strings present).
    const OdUInt64 dataEnd = 8 * record.size() - handleBits - 1;
    const OdUInt64 start = bodyStart(data, dataEnd);
    if (!start) continue;  // no body
    SolidTail tail;
    tail.handle = OdUInt64(entry.first);
    readTail(s, start, dataEnd, 29, tail);
    tails.push_back(tail);
  }
  return tails;
}

// The regions, 3D solids and bodies of an R13 or R14 file (types 37 to 39, a BS first in each
// record) with the wire part after their body read, by handle. The records of these releases
// hold their handles after the data in one stream: no data end is known (bitsLeft is not set).
inline std::map<OdUInt64, SolidTail> r14ModelerTails(const DwgBytes& bytes)
{
  std::map<OdUInt64, SolidTail> tails;
  const DwgWrittenFile file = dwgParse(bytes);
  const DwgLocator& map = file.locators[2];
  if (!map.size) {
    ADD_FAILURE() << "no object map listed";
    return tails;
  }
  for (const auto& entry : dwgObjectMap(file, map.seeker, map.size, nullptr, true)) {
    if (entry.second <= 0 || size_t(entry.second) >= bytes.size()) continue;
    const DwgBytes record = dwgRecordAt(file, size_t(entry.second));
    if (record.size() < 8) continue;
    const OdBinaryData data = dwgBinary(record);
    OdStaticRxObject<OdDwgStream> s;
    s.openForReadBytes(data);
    const int type = s.readInt16();
    if (type < 37 || type > 39) continue;
    const OdUInt64 dataEnd = 8 * record.size();
    const OdUInt64 start = bodyStart(data, dataEnd);
    if (!start) continue;
    SolidTail& tail = tails[entry.first];
    tail.handle = entry.first;
    readTail(s, start, dataEnd, 21, tail);
    tail.bitsLeft = 0;
  }
  return tails;
}

}  // namespace solid_fields
