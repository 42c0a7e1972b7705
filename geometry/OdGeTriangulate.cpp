// Outline triangulation through the sweep of the hatch fill shell: every inside trapezoid of
// the strips between the outline's vertices becomes one or two triangles.
#include "geometry/OdGeTriangulate.h"
#include "geometry/OdGeClipper.h"
#include "geometry/OdGeHatchStrokes.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdResult.h"
#include <cstdlib>

namespace
{
// Builds the closed segment loop, runs the hatch sweep for its shell alone and counts the
// triangles. Fewer than three points skip the sweep, yet faces is still assigned, so old contents
// of the caller's array do not survive.
OdInt32 fillShell(const OdGePoint2d* points, OdInt32 count, OdArray<OdInt32>& faces, OdGeHatchFillShell& shell)
{
  OdArray<OdGeLineSeg2d> segs;
  OdInt32Array loops, types;
  types.append(kOdGeLoopExternal);
  if (count >= 3) {
    segs.reserve(OdUInt32(count));
    for (OdInt32 i = 0; i < count; ++i) {
      // The modulo closes the outline: with four points the last segment runs from point 3 back to
      // point 0.
      segs.append(OdGeLineSeg2d(points[i], points[(i + 1) % count]));
      // One entry per segment, naming the loop it belongs to; 0 is the single external loop in
      // types.
      loops.append(0);
    }
    OdGeEqualStepHatchStrokes unused(0.0, 1.0);
    OdArray<OdGeLineSeg2d> strokes;
    odGeGetHatchStrokesX(segs, loops, types, &unused, kOdGeHatchNormal, true, strokes, OdGeTolerance(), nullptr,
                         &shell);
  }
  faces = shell.faces;
  // Each triangle takes four integers, the count 3 and three indices, so a square cut into two
  // triangles gives 8 / 4 = 2.
  return OdInt32(faces.length() / 4);
}
}  // namespace

OdInt32 odGeTriangulateToShell(const OdGePoint2d* points, OdInt32 count, OdArray<OdInt32>& faces,
                               OdGePoint3dArray& vertices, const OdGeMatrix3d& matrix)
{
  OdGeHatchFillShell shell;
  const OdInt32 n = fillShell(points, count, faces, shell);
  vertices = shell.vertices;
  // Only the vertices move. Face indices stay as they are, so a mirroring matrix reverses the
  // winding of the triangles.
  for (OdGePoint3d* p = vertices.begin(); p != vertices.end(); ++p) p->transformBy(matrix);
  return n;
}

OdInt32 odGeTriangulateToShell2d(const OdGePoint2d* points, OdInt32 count, OdArray<OdInt32>& faces,
                                 OdGePoint2dArray& vertices)
{
  OdGeHatchFillShell shell;
  const OdInt32 n = fillShell(points, count, faces, shell);
  vertices.resize(shell.vertices.length());
  for (OdUInt32 i = 0; i < vertices.length(); ++i) vertices[i] = OdGePoint2d(shell.vertices[i].x, shell.vertices[i].y);
  return n;
}

// Overwrites the struct without releasing earlier contents, so pass a fresh or already freed one.
// A count of 0 still yields one contour, with no vertices and a null array.
OdGeClipPolygon* odGeMakeClipPolygon(OdInt32 count, OdGeClipPolygon* polygon, const OdGePoint2d* points)
{
  if (!polygon) return polygon;
  *polygon = OdGeClipPolygon{0, nullptr, nullptr};
  if (count < 0 || (count > 0 && !points)) return polygon;
  polygon->holes = static_cast<int*>(std::calloc(1, sizeof(int)));
  polygon->contours = static_cast<OdGeClipContour*>(std::calloc(1, sizeof(OdGeClipContour)));
  OdGeClipVertex* v =
      count ? static_cast<OdGeClipVertex*>(std::malloc(size_t(count) * sizeof(OdGeClipVertex))) : nullptr;
  // A null v is a failure only when vertices were asked for. The pointers are cleared before the
  // throw so that the caller is not left with freed memory.
  if (!polygon->holes || !polygon->contours || (count && !v)) {
    std::free(v);
    std::free(polygon->holes);
    std::free(polygon->contours);
    *polygon = OdGeClipPolygon{0, nullptr, nullptr};
    throw OdError(eOutOfMemory);
  }
  for (OdInt32 i = 0; i < count; ++i) v[i] = OdGeClipVertex{points[i].x, points[i].y};
  polygon->contours[0] = OdGeClipContour{count, v};
  polygon->numContours = 1;
  return polygon;
}

OdGeTriangleStrips odGeTriangulatePolygon(const OdGePoint2d* points, OdInt32 count)
{
  OdGeClipPolygon outline, empty{0, nullptr, nullptr};
  odGeMakeClipPolygon(count, &outline, points);
  // Starts empty, so there is a defined result even if the clipper writes nothing.
  OdGeTriangleStrips strips{0, nullptr};
  clipPolygonToStrips(kOdGeClipXor, &empty, &outline, &strips);
  freeClipPolygon(&outline);
  return strips;
}

bool odGeIntersectPolygons2d(const OdGePoint2d* first, OdInt32 firstCount, const OdGePoint2d* second,
                             OdInt32 secondCount, OdGePoint2dArray& result)
{
  if (firstCount <= 2 || secondCount <= 2 || !first || !second) return false;
  OdGeClipPolygon a, b, c{0, nullptr, nullptr};
  odGeMakeClipPolygon(firstCount, &a, first);
  try {
    odGeMakeClipPolygon(secondCount, &b, second);
  } catch (...) {
    // The second allocation can throw while the first polygon is already held, so that one is
    // released before passing the error on.
    freeClipPolygon(&a);
    throw;
  }
  const int rc = clipPolygon(kOdGeClipIntersection, &a, &b, &c);
  freeClipPolygon(&a);
  freeClipPolygon(&b);
  // A hole or a second piece would add a contour, so exactly one contour means a simple piece. Two
  // overlapping squares pass, while disjoint ones give no contour and fail.
  const bool single = rc == eOk && c.numContours == 1 && c.contours[0].numVertices > 2;
  if (single) {
    const OdGeClipContour& k = c.contours[0];
    result.resize(OdUInt32(k.numVertices));
    OdGePoint2d* out = result.begin();
    for (int i = 0; i < k.numVertices; ++i) out[i] = OdGePoint2d(k.vertices[i].x, k.vertices[i].y);
  }
  // Must follow the copy loop, because k refers to memory owned by c.
  freeClipPolygon(&c);
  return single;
}
