// Outline triangulation through the sweep of the hatch fill shell: every inside trapezoid of
// the strips between the outline's vertices becomes one or two triangles.
#include "geometry/OdGeTriangulate.h"
#include "geometry/OdGeHatchStrokes.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeMatrix3d.h"

namespace
{
OdInt32 fillShell(const OdGePoint2d* points, OdInt32 count, OdArray<OdInt32>& faces, OdGeHatchFillShell& shell)
{
  OdArray<OdGeLineSeg2d> segs;
  OdInt32Array loops, types;
  types.append(kOdGeLoopExternal);
  if (count >= 3) {
    segs.reserve(OdUInt32(count));
    for (OdInt32 i = 0; i < count; ++i) {
      segs.append(OdGeLineSeg2d(points[i], points[(i + 1) % count]));
      loops.append(0);
    }
    OdGeEqualStepHatchStrokes unused(0.0, 1.0);
    OdArray<OdGeLineSeg2d> strokes;
    odGeGetHatchStrokesX(segs, loops, types, &unused, kOdGeHatchNormal, true, strokes, OdGeTolerance(), nullptr,
                         &shell);
  }
  faces = shell.faces;
  return OdInt32(faces.length() / 4);
}
}  // namespace

OdInt32 odGeTriangulateToShell(const OdGePoint2d* points, OdInt32 count, OdArray<OdInt32>& faces,
                               OdGePoint3dArray& vertices, const OdGeMatrix3d& matrix)
{
  OdGeHatchFillShell shell;
  const OdInt32 n = fillShell(points, count, faces, shell);
  vertices = shell.vertices;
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
