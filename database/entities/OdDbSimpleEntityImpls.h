// The implementations of the simple entities: circle, arc, line, point, face, trace and
// solid, shape, ellipse, spline, ray, construction line and lightweight polyline. Internal to
// database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdArray.h"

// Answers and stores the thickness of the planar part.
template <class TEntity>
class PlanarThickness : public TEntity, public OdDb2dEntityImpl
{
public:
  double thickness() const override { return m_thickness; }
  void setThickness(double thickness) override { m_thickness = thickness; }
};

class OdDbCircleImpl : public PlanarThickness<OdDbEntityImpl>
{
};

class OdDbArcImpl : public OdDbCircleImpl
{
public:
  double m_startAngle = 0.0;  // radians (DXF 50, degrees)
  double m_endAngle = 0.0;    // radians (DXF 51, degrees)
};

// A line has a planar part but keeps the entity base's thickness answer.
class OdDbLineImpl : public OdDbEntityImpl, public OdDb2dEntityImpl
{
};

class OdDbPointImpl : public PlanarThickness<OdDbEntityImpl>
{
public:
  OdGePoint3d m_position;     // DXF 10
  double m_xAxisAngle = 0.0;  // radians, DXF 50
};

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

class OdDbEllipseImpl : public OdDbCurveImpl, public OdGeEllipArc3d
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
