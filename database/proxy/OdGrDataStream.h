// The byte layout of stored entity graphics: an 8-byte header (total size, record count) and
// records of (size, type, payload), all values little-endian. A writer that appends to a byte
// array and a reader over borrowed bytes that never reads past their end.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdString.h"

// Record types of the stream.
enum OdGrDataRecordType : OdInt32
{
  kGrExtents = 1,
  kGrCircle = 2,
  kGrCircle3Points = 3,
  kGrCircularArc = 4,
  kGrCircularArc3Points = 5,
  kGrPolyline = 6,
  kGrPolygon = 7,
  kGrMesh = 8,
  kGrShell = 9,
  kGrText = 10,
  kGrTextStyled = 11,
  kGrXline = 12,
  kGrRay = 13,
  kGrColor = 14,
  kGrLayer = 16,
  kGrLinetype = 18,
  kGrMarker = 19,
  kGrFillType = 20,
  kGrTrueColor = 22,
  kGrLineWeight = 23,
  kGrLinetypeScale = 24,
  kGrThickness = 25,
  kGrPlotStyle = 26,
  kGrPushClip = 27,
  kGrPopClip = 28,
  kGrPushMatrix = 29,
  kGrPushNormal = 30,
  kGrPopMatrix = 31,
  kGrPolylineNormal = 32,
  kGrLwPolyline = 33,
  kGrMaterial = 34,
  kGrMapper = 35,
  kGrTextWide = 36,
  kGrTextStyledWide = 38,
};

// Bits of the edge, face and vertex flag words of a mesh or shell record.
enum OdGrDataPrimitiveFlags : OdInt32
{
  kGrColors = 0x1,
  kGrLayers = 0x2,
  kGrLinetypes = 0x4,
  kGrMarkers = 0x20,
  kGrVisibilities = 0x40,
  kGrNormals = 0x80,
  kGrOrientation = 0x400,
};

// A stream of this size or smaller carries no graphics.
const OdUInt32 kGrDataHeaderSize = 8;

class OdGrDataWriter
{
public:
  explicit OdGrDataWriter(OdBinaryData& bytes) : m_bytes(bytes) {}
  OdUInt32 position() const { return m_bytes.size(); }
  void int16(OdInt16 v);
  void int32(OdInt32 v);
  void real(double v);
  void point(const OdGePoint3d& p);
  void vector(const OdGeVector3d& v);
  void point2d(const OdGePoint2d& p);
  // Row by row, translation in the last column.
  void matrix(const OdGeMatrix3d& m);
  void bytes(const OdUInt8* data, OdUInt32 count);
  // The bytes, then 4 - (count mod 4) zero bytes.
  void narrowString(const char* text, OdUInt32 count);
  // The UTF-16 units, then 2 zero bytes for an odd count, 4 for an even one.
  void wideString(const OdChar* text, OdUInt32 count);
  // Overwrites the int32 at an earlier position.
  void patchInt32(OdUInt32 at, OdInt32 v);

private:
  OdBinaryData& m_bytes;
};

// Every read past the end raises OdError eUnexpectedEndOfFile. Doubles whose exponent
// bits are all 0 or all 1 (zero, subnormal, infinite, NaN) read as +0.0.
class OdGrDataReader
{
public:
  OdGrDataReader(const OdUInt8* data, OdUInt32 size) : m_data(data), m_size(size) {}
  OdUInt32 position() const { return m_pos; }
  OdUInt32 size() const { return m_size; }
  bool atEnd() const { return m_pos >= m_size; }
  OdUInt32 left() const { return m_pos < m_size ? m_size - m_pos : 0; }
  // Beyond the end raises eUnexpectedEndOfFile.
  void seek(OdUInt64 position);
  OdInt16 int16();
  OdInt32 int32();
  double real();
  OdGePoint3d point();
  OdGeVector3d vector();
  OdGePoint2d point2d();
  OdGeMatrix3d matrix();
  const OdUInt8* bytes(OdUInt32 count);
  // A zero-terminated narrow text with its padding; the bytes without the zeros.
  const char* narrowString(OdUInt32& count);
  // The same for UTF-16 text.
  OdString wideString();
  // A count of items of itemSize bytes each that the rest of the stream can hold; 46 otherwise
  // (so nothing is allocated for a count the stream cannot back).
  OdUInt32 count(OdUInt32 itemSize);

private:
  void need(OdUInt64 count) const;
  const OdUInt8* m_data;
  OdUInt32 m_size;
  OdUInt32 m_pos = 0;
};

// The empty stream: total size 8, no records.
OdBinaryData odGrDataEmptyStream();
