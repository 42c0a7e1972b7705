// The sweep-line hatch stroker: cuts a family of parallel lines (vertical for the x sweep,
// horizontal for the y sweep) against a boundary of straight segments with the hatch style's
// span rules, builds the triangle shell of a solid fill from the same sweep, and lays hatch
// pattern dashes onto the strokes.
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeTolerance.h"
#include <utility>

class OdGeLineSeg2d;
struct OdHatchPatternLine;

typedef OdArray<OdInt32> OdInt32Array;
typedef OdArray<bool> OdBoolArray;
typedef OdArray<std::pair<OdInt32, OdInt32>> OdGeIntPairArray;

// One straight boundary edge in sweep coordinates (s along the sweep axis, t across it):
// x0 <= x1; slope = (y1 - y0) / (x1 - x0), the largest double when x0 == x1.
struct OdGeSwLnEdge
{
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0, slope = 0.0;

  OdGeSwLnEdge() = default;
  OdGeSwLnEdge(double ax0, double ay0, double ax1, double ay1);
  // t at s, clamped to the end values outside [x0, x1].
  double valueAt(double s) const;
  bool isCollinearWith(const OdGeSwLnEdge& other, double tol) const;
  // The crossing strictly inside both edges' ranges; the point is written before the range test.
  bool intersectWith(const OdGeSwLnEdge& other, OdGePoint2d& point, double tol) const;
};

// A pair of active edges (lower first) that bound an inside interval of a strip.
struct OdGeSwLnSpan
{
  OdInt32 lower = -1, upper = -1;
  OdGeSwLnSpan() = default;
  OdGeSwLnSpan(OdInt32 l, OdInt32 u) : lower(l), upper(u) {}
};

// b lies strictly between a and c, or all three are equal.
bool odGeIsBetween(double a, double b, double c);

// The ordering of sweep event points.
struct OdGeSwLnPointLess
{
  double tol;
  explicit OdGeSwLnPointLess(double t) : tol(t) {}
  bool operator()(const OdGePoint2d& a, const OdGePoint2d& b) const { return less(a, b, tol); }
  static bool less(const OdGePoint2d& a, const OdGePoint2d& b, double tol);
};

// The ordering of active edges at the current event point; phase 1 orders edges that meet
// there by their slopes the other way round.
struct OdGeSwLnEdgeLess
{
  const double* point;  // the current event point (s, t)
  const int* phase;
  double slopeTol;
  double valueTol;
  const OdArray<OdGeSwLnEdge>* edges;
  bool operator()(int a, int b) const;
};

// Stroke position sources: the first position at or after a coordinate and the next one;
// +infinity when none is left.
class OdGeHatchStrokes
{
public:
  virtual double firstStroke(double from) = 0;
  virtual double nextStroke(double current) = 0;
  virtual ~OdGeHatchStrokes();

protected:
  double baseValue;
};

// Positions baseValue + k * step for every whole k (a positive step).
class OdGeEqualStepHatchStrokes : public OdGeHatchStrokes
{
public:
  OdGeEqualStepHatchStrokes(double base, double step);
  double firstStroke(double from) override;
  double nextStroke(double current) override;

private:
  double m_step;
};

// Positions from an ascending list (shared, not copied).
class OdGeNonEqualStepHatchStrokes : public OdGeHatchStrokes
{
public:
  OdGeNonEqualStepHatchStrokes(double base, const OdGeDoubleArray& positions);
  double firstStroke(double from) override;
  // The listed position after the one handed out last (the argument is not used).
  double nextStroke(double current) override;

private:
  OdGeDoubleArray m_positions;
  OdInt32 m_currentIndex;
};

// The triangles of a solid fill: vertices (s, t, 0), faces (3 and three indices each) and one
// visibility flag per face edge (true: drawn as outline).
struct OdGeHatchFillShell
{
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  OdBoolArray edgeVisibility;
};

// Hatch styles and the loop type bits that the span rules read.
enum
{
  kOdGeHatchNormal = 0,
  kOdGeHatchOuter = 1,
  kOdGeHatchIgnore = 2
};
enum
{
  kOdGeLoopExternal = 0x01,
  kOdGeLoopTextbox = 0x08,
  kOdGeLoopOutermost = 0x10,
  kOdGeLoopNotClosed = 0x20,
  kOdGeLoopDuplicate = 0x100
};

// Appends the spans of one strip, in ascending t, given its active edges lowest first.
void odGeCollectSpans(const OdInt32Array& activeEdges, OdArray<OdGeSwLnSpan>& spans, const OdInt32Array& edgeLoops,
                      const OdInt32Array& loopTypes, bool fillShell, OdInt32 style);

// Covers the inside spans of the strip [s0, s1] with triangles.
void odGeTriangulateStrip(const OdInt32Array& activeEdges, const OdArray<OdGeSwLnEdge>& edges,
                          const OdInt32Array& edgeLoops, double s0, double s1, OdInt32 style,
                          const OdGeTolerance& tol, OdGeHatchFillShell& shell, const OdInt32Array& loopTypes);

// Makes the hidden triangle sides that lie on boundary segments along the strip borders
// (lines of constant x) visible again, one side per segment.
void odGeRestoreBoundaryEdgeVisibility(const OdArray<OdGeLineSeg2d>& segments, OdGeHatchFillShell& shell,
                                       const OdGeTolerance& tol);

// Strokes (or, with fillShell, the fill shell of) a boundary. segmentLoops gives each segment's
// loop, loopTypes each loop's type word. outSegments is emptied first; pairs (the segments
// under each stroke's two ends) and the shell are appended to. Failures raise OdError.
void odGeGetHatchStrokes(const OdArray<OdGeLineSeg2d>& segments, const OdInt32Array& segmentLoops,
                         const OdInt32Array& loopTypes, OdGeHatchStrokes* strokes, OdInt32 style, bool fillShell,
                         OdArray<OdGeLineSeg2d>& outSegments, const OdGeTolerance& tol, OdGeIntPairArray* pairs,
                         OdGeHatchFillShell* shell, bool axisY);
void odGeGetHatchStrokesX(const OdArray<OdGeLineSeg2d>& segments, const OdInt32Array& segmentLoops,
                          const OdInt32Array& loopTypes, OdGeHatchStrokes* strokes, OdInt32 style, bool fillShell,
                          OdArray<OdGeLineSeg2d>& outSegments, const OdGeTolerance& tol,
                          OdGeIntPairArray* pairs = nullptr, OdGeHatchFillShell* shell = nullptr);
void odGeGetHatchStrokesY(const OdArray<OdGeLineSeg2d>& segments, const OdInt32Array& segmentLoops,
                          const OdInt32Array& loopTypes, OdGeHatchStrokes* strokes, OdInt32 style, bool fillShell,
                          OdArray<OdGeLineSeg2d>& outSegments, const OdGeTolerance& tol,
                          OdGeIntPairArray* pairs = nullptr, OdGeHatchFillShell* shell = nullptr);

// Receives each dash (start and end, equal for a dot); false stops the generation.
class OdGeHatchDashTaker
{
public:
  virtual bool takeDash(const OdGePoint2d& start, const OdGePoint2d& end) = 0;
  virtual ~OdGeHatchDashTaker();
};

// Hands the dashes of every pattern family over the boundary to the taker. Returns 0, 291 when
// a family would need more than maxLines lines (never more than ten million) or, along its
// lines, more than 100 pattern repeats per allowed line, 312 when the taker stopped, or the
// code of an error of the stroker.
OdInt32 odGeGetHatchDashes(const OdArray<OdHatchPatternLine>& patternLines, const OdArray<OdGeLineSeg2d>& segments,
                           const OdInt32Array& segmentLoops, const OdInt32Array& loopTypes, const OdGeTolerance& tol,
                           OdInt32 style, OdUInt32 maxLines, OdGeHatchDashTaker& taker);
