// The implementation of the dimension base. Each dimension answers its dimension type code, which
// the dimension base puts into the low bits of its group-70 value. Internal to database/.
#pragma once
#include "database/dimensions/OdDbDimStyleRef.h"
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdString.h"

class OdDbDxfFiler;

class OdDbDimensionImpl : public DimStyleRef<OdDbEntityImpl>
{
public:
  // Every dimension is annotative: the context-data map is built last.
  OdDbDimensionImpl() { createContextDataMap(); }

  virtual OdUInt8 dimTypeCode() const { return 0; }

  // The type code with the flag bits of group 70: 32 owns its block, 64 an ordinate along X,
  // 128 the text at a user position.
  OdUInt8 typeAndFlags() const
  {
    return OdUInt8(dimTypeCode() | (m_ownsBlock ? 0x20 : 0) | (m_ordinateUsesXAxis ? 0x40 : 0) |
                   (m_userTextPosition ? 0x80 : 0));
  }
  void setFlags(int flags)
  {
    m_ownsBlock = (flags & 0x20) != 0;
    m_ordinateUsesXAxis = (flags & 0x40) != 0;
    m_userTextPosition = (flags & 0x80) != 0;
  }

  // The R12 DIMENSION record: the common groups, then the kind's own.
  void readR12(OdDbDxfFiler* filer, OdDbObject* dimension);
  void writeR12(OdDbDxfFiler* filer) const;
  // The kind's groups of the record: true for a group taken (its value read).
  virtual bool readR12Group(OdDbDxfFiler* filer, int code);
  virtual void writeR12Groups(OdDbDxfFiler* filer) const;
  // Groups first, first + 10 and first + 20 are x, y and z of the point: true when the code
  // is one of them (its value read into the point).
  static bool readR12Point(OdDbDxfFiler* filer, int code, int first, OdGePoint3d& point);
  // The point as 3D, or as 2D before file version 12 unless always3d.
  static void writeR12Point(OdDbDxfFiler* filer, int code, const OdGePoint3d& point, bool always3d = false);

  OdDbObjectId m_blockId;               // the block of the drawn geometry, DXF 2
  OdGePoint3d m_defPoint;               // world; its meaning depends on the kind, DXF 10
  OdGePoint2d m_blockPosition;          // the block origin in the dimension plane, DXF 12
  OdString m_dimText;                   // empty: the measured text, DXF 1
  double m_horizontalRotation = 0.0;    // radians, DXF 51
  double m_textRotation = 0.0;          // radians, DXF 53
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;  // of the dimension plane, DXF 210
  double m_blockRotation = 0.0;         // radians, DXF 54
  double m_obliqueAngle = 0.0;          // radians, of the extension lines, DXF 52
  bool m_userTextPosition = false;      // DXF 70 bit 128
  bool m_ownsBlock = true;              // DXF 70 bit 32
  bool m_ordinateUsesXAxis = false;     // DXF 70 bit 64
  OdGePoint2d m_textPosition;           // in the dimension plane, x and y of DXF 11
  double m_elevation = 0.0;             // of the dimension plane, z of DXF 11
};
ODDB_IMPL_OF(OdDbDimension, OdDbDimensionImpl);
