// The implementations of the dimension context data. Internal to database/.
#pragma once
#include "database/objects/annotation/OdDbAnnotScaleObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbDimensionObjectContextData.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"

class OdDbDimensionObjectContextDataImpl : public OdDbAnnotScaleObjectContextDataImpl
{
public:
  OdDbObjectPtr m_pBlock;             // the block drawing this scale, in memory only
  OdDbObjectId m_blockId;             // DXF 2 (the block's name)
  bool m_reservedA = false;           // DXF 293, filed only
  bool m_defaultTextPosition = false; // DXF 294
  bool m_dimsoxd = false;             // DXF 291
  bool m_dimtofl = false;             // DXF 298
  bool m_dimtix = false;              // DXF 292
  bool m_reservedB = false;           // DXF 295, filed only
  bool m_secondArrowFlipped = false;  // DXF 296
  bool m_firstArrowFlipped = false;   // DXF 297
  OdGePoint2d m_textLocation;         // DXF 10
  double m_textRotation = 0.0;        // radians, DXF 140 as a plain real
  OdInt16 m_dimatfit = 0;             // DXF 70
  OdInt16 m_dimtmove = 0;             // DXF 71
  OdUInt8 m_overrideFlags = 0;        // DXF 280

  // The text location as a point at z 0; each kind then transforms its own points.
  virtual void transformBy(const OdGeMatrix3d& xform)
  {
    OdGePoint3d text(m_textLocation.x, m_textLocation.y, 0.0);
    text.transformBy(xform);
    m_textLocation.set(text.x, text.y);
  }
};
ODDB_IMPL_OF(OdDbDimensionObjectContextData, OdDbDimensionObjectContextDataImpl);

// A kind's data: N points after the dimension data's fields, transformed with the text.
template <unsigned N, class Base = OdDbDimensionObjectContextDataImpl>
class OdDbDimensionPointsContextDataImpl : public Base
{
public:
  OdGePoint3d m_points[N];
  void transformBy(const OdGeMatrix3d& xform) override
  {
    Base::transformBy(xform);
    for (OdGePoint3d& point : m_points) point.transformBy(xform);
  }
};

class OdDbAlignedDimensionObjectContextDataImpl : public OdDbDimensionPointsContextDataImpl<1>
{};
class OdDbAngularDimensionObjectContextDataImpl : public OdDbDimensionPointsContextDataImpl<1>
{};
// Far chord point, chord point.
class OdDbDiametricDimensionObjectContextDataImpl : public OdDbDimensionPointsContextDataImpl<2>
{};
// Feature location point, leader end point.
class OdDbOrdinateDimensionObjectContextDataImpl : public OdDbDimensionPointsContextDataImpl<2>
{};
class OdDbRadialDimensionObjectContextDataImpl : public OdDbDimensionPointsContextDataImpl<1>
{};
// After the radial chord point: override centre, jog point.
class OdDbRadialDimensionLargeObjectContextDataImpl
    : public OdDbDimensionPointsContextDataImpl<2, OdDbRadialDimensionObjectContextDataImpl>
{};
ODDB_IMPL_OF(OdDbAlignedDimensionObjectContextData, OdDbAlignedDimensionObjectContextDataImpl);
ODDB_IMPL_OF(OdDbAngularDimensionObjectContextData, OdDbAngularDimensionObjectContextDataImpl);
ODDB_IMPL_OF(OdDbDiametricDimensionObjectContextData, OdDbDiametricDimensionObjectContextDataImpl);
ODDB_IMPL_OF(OdDbOrdinateDimensionObjectContextData, OdDbOrdinateDimensionObjectContextDataImpl);
ODDB_IMPL_OF(OdDbRadialDimensionObjectContextData, OdDbRadialDimensionObjectContextDataImpl);
ODDB_IMPL_OF(OdDbRadialDimensionLargeObjectContextData, OdDbRadialDimensionLargeObjectContextDataImpl);
