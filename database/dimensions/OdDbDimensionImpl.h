// The implementations of the dimension entities and of the feature control frame. Each dimension
// answers its dimension type code, which the dimension base puts into the low bits of its
// group-70 value. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdString.h"

// The entity implementation with a dimension-style reference.
template <class TBase>
class DimStyleRef : public TBase
{
public:
  OdDbObjectId m_dimStyleId;  // null until set
};

class OdDbDimensionImpl : public DimStyleRef<OdDbEntityImpl>
{
public:
  // Every dimension is annotative: the context-data map is built last.
  OdDbDimensionImpl() { createContextDataMap(); }

  virtual OdUInt8 dimTypeCode() const { return 0; }
};

class OdDbAlignedDimensionImpl : public OdDbDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 1; }
  OdGePoint3d m_xLine1Point;  // DXF 13
  OdGePoint3d m_xLine2Point;  // DXF 14
};

class OdDbRotatedDimensionImpl : public OdDbAlignedDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 0; }
  double m_rotation = 0.0;  // radians, DXF 50
};

class OdDb3PointAngularDimensionImpl : public OdDbDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 5; }
  OdGePoint3d m_xLine1Point;   // DXF 13
  OdGePoint3d m_xLine2Point;   // DXF 14
  OdGePoint3d m_centerPoint;   // DXF 15
};

class OdDb2LineAngularDimensionImpl : public OdDb3PointAngularDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 2; }
  OdGePoint3d m_arcPoint;  // DXF 16, kept in the dimension's plane
};

class OdDbRadialDimensionImpl : public OdDbDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 4; }
  OdGePoint3d m_chordPoint;     // DXF 15
  double m_leaderLength = 0.0;  // DXF 40
};

class OdDbDiametricDimensionImpl : public OdDbRadialDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 3; }
};

class OdDbOrdinateDimensionImpl : public OdDbDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 6; }
  OdGePoint3d m_definingPoint;   // DXF 13
  OdGePoint3d m_leaderEndPoint;  // DXF 14
};

// The feature control frame: a dimension-style user that is not a dimension. Its per-scale
// layout cache comes with its drawing.
class OdDbFcfImpl : public DimStyleRef<OdDbEntityImpl>
{
public:
  OdDbFcfImpl() { createContextDataMap(); }

  OdGePoint3d m_location;                           // DXF 10
  OdString m_text;                                  // DXF 1
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;  // DXF 11
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;     // DXF 210
  double m_legacyValue = 0.0;                       // R13 and R14 DWG records only
  OdInt32 m_styleChangeCount = 0;
};
