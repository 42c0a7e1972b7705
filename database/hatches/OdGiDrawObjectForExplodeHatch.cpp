// The hatch's explode collector: fill shells as solids.
#include "database/hatches/OdGiDrawObjectForExplodeHatch.h"
#include <cstdlib>
#include <vector>
#include "geometry/OdGePlaneOfPoints.h"

void OdGiDrawObjectForExplodeHatch::faceOut(OdInt32 n, const OdGePoint3d* points)
{
  // The fan normal of coplanar corners: each fan triangle's cross product (from the next point
  // to the current one, so that the fill's faces face as the hatch does) adds to the sum it
  // agrees with.
  OdGeVector3d plane;
  const OdGeTolerance tol = {1e-10, 1e-10};
  if (odGeCalculateNormal(points, n, &plane, tol) == kOdGePlaneOk) {
    OdGeVector3d a, b;
    for (OdInt32 i = 1; i + 1 < n; ++i) {
      const OdGeVector3d c = (points[i + 1] - points[0]).crossProduct(points[i] - points[0]);
      if (c.dotProduct(a) >= 0.0) a += c;
      else b += c;
    }
    const OdGeVector3d sum = a + b;
    if (!sum.isZeroLength() || !b.isZeroLength()) {
      const OdGeVector3d unit = !sum.isZeroLength() ? sum.normal() : b.normal();
      makeSolidWithNormal(n, points, &unit);
      return;
    }
  }
  makeSolidWithNormal(n, points, nullptr);
}

void OdGiDrawObjectForExplodeHatch::shell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                                          const OdInt32* faceList, const OdGiEdgeData*, const OdGiFaceData*,
                                          const OdGiVertexData*)
{
  if (!isSoundShell(numVertices, vertices, faceListSize, faceList)) return;
  std::vector<OdInt32> triangles;
  for (OdInt32 pos = 0; pos < faceListSize;) {
    // The face and the holes that follow it; a hole without its face is passed over.
    const OdInt32 n = std::abs(faceList[pos]);
    OdInt32 end = pos + 1 + n;
    while (end < faceListSize && faceList[end] < 0) end += 1 + (-faceList[end]);
    if (faceList[pos] > 0 && (n == 3 || n == 4) && end == pos + 1 + n) {
      OdGePoint3d corners[4];
      for (OdInt32 i = 0; i < n; ++i) corners[i] = vertices[faceList[pos + 1 + i]];
      faceOut(n, corners);
    } else if (faceList[pos] > 0 && n >= 3) {
      triangulateFace(numVertices, vertices, end - pos, faceList + pos, triangles);
      for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const OdGePoint3d corners[3] = {vertices[triangles[t]], vertices[triangles[t + 1]], vertices[triangles[t + 2]]};
        faceOut(3, corners);
      }
    }
    pos = end;
  }
}
