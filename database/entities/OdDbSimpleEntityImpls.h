// The implementations of the simple entities: face, trace and solid, shape, spline, ray,
// construction line and lightweight polyline; those of the curves (line, circle, arc, ellipse)
// and of the point are in OdDbCurveEntityImpls.h. Internal to database/.
#pragma once
#include "database/entities/OdDbCurveEntityImpls.h"
#include "database/entities/OdDbPlanarThickness.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdArray.h"

class OdDbFaceImpl : public OdDbEntityImpl
{
public:
  OdGePoint3d m_corners[4];  // DXF 10 to 13
  OdUInt8 m_edgeFlags = 0;   // DXF 70
};

class OdDbTraceImpl : public PlanarThickness<OdDbEntityImpl>
{
public:
  OdGePoint3d m_corners[4];  // DXF 10 to 13
};

// A solid starts exactly as a trace; only its class differs.
class OdDbSolidImpl : public OdDbTraceImpl
{
};

class OdDbShapeImpl : public OdDbEntityImpl, public OdDb2dEntityImpl
{
};

class OdDbSplineImpl : public OdDbCurveImpl, public OdGeNurbCurve3d
{
};

class OdDbRayImpl : public OdDbCurveImpl
{
public:
  OdGePoint3d m_basePoint;                          // DXF 10
  OdGeVector3d m_unitDir = OdGeVector3d::kZAxis;    // DXF 11
};

class OdDbXlineImpl : public OdDbRayImpl
{
};

// The width pair of one lightweight-polyline segment.
struct OdDbPolylineWidths
{
  double m_start = 0.0;
  double m_end = 0.0;
};

class OdDbPolylineImpl : public PlanarThickness<OdDbEntityImpl>
{
public:
  OdArray<OdGePoint2d> m_vertices;         // object coordinates of the normal
  OdArray<double> m_bulges;                // may be shorter than the vertices (missing: 0)
  OdArray<OdInt32> m_vertexIdentifiers;    // may be shorter (missing: 0)
  OdArray<OdDbPolylineWidths> m_widths;    // may be shorter (missing: 0, 0)
  double m_elevation = 0.0;
  double m_constantWidth = 0.0;            // overrides the widths unless within 1e-10 of 0
  bool m_closed = false;
  bool m_linetypeGeneration = false;
};
