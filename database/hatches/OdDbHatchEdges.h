// The boundary loops of hatches on file: one edge's values between its curve and its DWG and
// DXF groups, a polyline loop's values, the loop record (type word, geometry, boundary ids)
// in both formats, and the pattern, seed point and gradient groups. Internal to database/.
#pragma once
#include "database/hatches/OdDbHatchImpl.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeVector2d.h"
#include "runtime/OdArray.h"

class DwgReader;
class DwgWriter;
class OdDbDxfFiler;

// One edge as its record holds it. kind is the edge code (1 line, 2 circular arc, 3
// elliptical arc, 4 spline; -1 a curve of another kind, filed without data).
struct OdDbHatchEdgeValues
{
  OdInt16 kind = -1;
  OdGePoint2d point;        // line start; arc and ellipse centre
  OdGePoint2d endPoint;     // line end
  OdGeVector2d majorAxis;   // ellipse: the major direction times the major radius
  double radius = 0.0;      // arc radius; ellipse minor to major ratio
  double start = 0.0;       // arc: angles (radians); ellipse: parameters
  double end = 0.0;
  bool counterClockwise = true;
  OdInt32 degree = 0;       // spline
  bool rational = false;
  bool periodic = false;
  OdArray<double> knots;
  OdArray<OdGePoint2d> controlPoints;
  OdArray<double> weights;  // one per control point when rational
  OdArray<OdGePoint2d> fitPoints;
  OdGeVector2d startTangent, endTangent;
};

// The values of a curve (a line segment, a circular or elliptical arc or a NURBS curve; any
// other curve gives kind -1).
OdDbHatchEdgeValues odDbHatchEdgeValuesOf(const OdGeCurve2d& curve);
// A new curve (the caller owns it) from the values, or null (with the result in code) when
// they make none: an unknown kind, a spline without control points or with knots, weights
// or a degree that do not fit them.
OdGeCurve2d* odDbHatchEdgeCurve(const OdDbHatchEdgeValues& values, OdResult& code);

// A polyline loop as its record holds it.
struct OdDbHatchPolylineValues
{
  bool hasBulges = false;
  bool closed = false;
  OdArray<OdGePoint2d> vertices;
  OdArray<double> bulges;  // one per vertex when hasBulges
};
OdDbHatchPolylineValues odDbHatchPolylineValuesOf(const OdGePolyline2d& polyline);
// A new polyline (the caller owns it); a closed one whose last vertex repeats the first
// (default tolerance) drops it with its bulge.
OdGePolyline2d* odDbHatchPolyline(const OdDbHatchPolylineValues& values);

// One edge's data after its code (kind set first), and a polyline loop's data, in the DWG
// form (also through HatchXDataFiler), read or written by the walker's direction. A failure
// sets the reader's status.
void odDbFileHatchEdgeDwg(DwgReader& io, OdDbHatchEdgeValues& edge);
void odDbFileHatchEdgeDwg(DwgWriter& io, const OdDbHatchEdgeValues& edge);
void odDbFileHatchPolylineDwg(DwgReader& io, OdDbHatchPolylineValues& polyline);
void odDbFileHatchPolylineDwg(DwgWriter& io, const OdDbHatchPolylineValues& polyline);
// The values of edge i of the loop with the fit data it was read with.
OdDbHatchEdgeValues odDbHatchEdgeValuesAt(const OdDbHatchImpl::Loop& loop, unsigned i);

// The loop record of the DWG hatch record: the type word, then the polyline or the edges,
// then the boundary ids. A failure sets the reader's status.
void odDbFileHatchLoopDwg(DwgReader& io, OdDbHatchImpl::Loop& loop);
void odDbFileHatchLoopDwg(DwgWriter& io, const OdDbHatchImpl::Loop& loop);
// The boundary ids alone, in the same form (the reference-only filers' pass).
void odDbFileHatchLoopIdsDwg(DwgReader& io, OdDbHatchImpl::Loop& loop);
void odDbFileHatchLoopIdsDwg(DwgWriter& io, const OdDbHatchImpl::Loop& loop);

// The DXF groups of one loop from its 92 on (the type word first, then the geometry and the
// boundary ids). The reader has just read the 92 value and takes the groups after it in the
// order written; a group out of that order ends the read with eBadDxfSequence.
void odDbWriteHatchLoopDxf(OdDbDxfFiler* filer, const OdDbHatchImpl::Loop& loop);
OdResult odDbReadHatchLoopDxf(OdDbDxfFiler* filer, OdInt32 loopType, OdDbHatchImpl::Loop& loop);
// The geometry groups alone (the polyline, or 93 and the edges each after its 72), without
// the type word and the boundary ids; the reader takes the loop's type as it is set.
void odDbWriteHatchLoopGeometryDxf(OdDbDxfFiler* filer, const OdDbHatchImpl::Loop& loop);
OdResult odDbReadHatchLoopGeometryDxf(OdDbDxfFiler* filer, OdDbHatchImpl::Loop& loop);

// DXF groups that the MPolygon's record shares. The readers start on the count's group (98
// seed points, 78 pattern lines) and take the groups that follow by position; the end of the
// object's data ends them early.
void odDbReadHatchSeedPointsDxf(OdDbDxfFiler* filer, OdDbHatchImpl& hatch);
void odDbReadHatchPatternLinesDxf(OdDbDxfFiler* filer, OdDbHatchImpl& hatch);
void odDbWriteHatchPatternLinesDxf(OdDbDxfFiler* filer, const OdDbHatchImpl& hatch);
// The same over a list of pattern lines (the 78 count first), and the lines' DWG form (a
// 16-bit count, then each line's angle, base point, offset and dashes).
void odDbReadHatchPatternLinesDxf(OdDbDxfFiler* filer, OdArray<OdHatchPatternLine>& lines);
void odDbWriteHatchPatternLinesDxf(OdDbDxfFiler* filer, const OdArray<OdHatchPatternLine>& lines);
void odDbFileHatchPatternLinesDwg(DwgReader& io, OdArray<OdHatchPatternLine>& lines);
void odDbFileHatchPatternLinesDwg(DwgWriter& io, const OdArray<OdHatchPatternLine>& lines);
// The gradient groups 450 to 470 and, among an entity's groups, its colour (62); any other
// code is left unread.
void odDbReadHatchGradientDxf(OdDbDxfFiler* filer, OdDbHatchImpl& hatch, OdDbObject* entity, int code);
void odDbWriteHatchGradientDxf(OdDbDxfFiler* filer, const OdDbHatchImpl& hatch);
