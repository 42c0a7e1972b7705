// The implementation of the lightweight polyline. Internal to database/.
#pragma once
#include "database/entities/OdDbPlanarThickness.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdArray.h"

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
