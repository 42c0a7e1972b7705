// The explode collector for R12 saves: the steps whose kinds an R12 file lacks.
#include "database/entities/OdGiDrawObjectForExplodeAsR12.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "graphics/gi/OdGiTextStyle.h"

OdGiDrawObjectForExplodeAsR12::OdGiDrawObjectForExplodeAsR12(OdDbDatabase* database, double deviation)
{
  OdDbHostAppServices* host = database ? database->appServices() : nullptr;
  // Without a database or host the accuracy is 8; it is read once here, so a later change of the
  // host's setting does not reach this collector.
  m_accuracy = host ? host->getR12SaveAccuracy() : OdInt16(8);
  OdGeDoubleArray deviations;
  deviations.resize(5, deviation);
  setDeviation(deviations);
}

void OdGiDrawObjectForExplodeAsR12::ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type)
{
  // Names the vectorizer's version to step over the direct base's override, which would end the
  // arc's way at the entry; only through the conveyor does it reach emitEllipArc.
  OdGiBaseVectorizer::ellipArc(arc, endPoints, type);
}

void OdGiDrawObjectForExplodeAsR12::nurbs(const OdGeNurbCurve3d& curve) { OdGiBaseVectorizer::nurbs(curve); }

void OdGiDrawObjectForExplodeAsR12::emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType,
                                                 const OdGeVector3d*)
{
  const double sweep = arc.endAng() - arc.startAng();
  // Accuracy 8 gives 9 points for a quarter turn (8 + 1.5 rounded down), so 8 segments, and 33 for
  // a full turn.
  int n = int(std::floor(m_accuracy * sweep / (0.5 * 3.14159265358979323846) + 1.5));
  // A tiny sweep gives 1, which would make the division by n - 1 below a division by zero.
  if (n < 2) n = 2;
  // Samples within the deviation where there is one and they are enough, else n even ones.
  const double deviation = deviationFor(kOdGiMaxDevForCurve, arc.center());
  OdGePoint3dArray points;
  if (deviation > 0.0) arc.getSamplePoints(arc.startAng(), arc.endAng(), deviation, points);
  if (int(points.size()) < n) {
    points.clear();
    for (int i = 0; i < n; ++i) points.append(arc.evalPoint(arc.startAng() + sweep * i / (n - 1)));
  }
  // Given end points replace the computed ones, so that the polyline starts and ends on them
  // without rounding differences.
  if (endPoints) {
    points.first() = endPoints[0];
    points.last() = endPoints[1];
  }
  polylineOut(OdInt32(points.size()), points.getPtr());
}

void OdGiDrawObjectForExplodeAsR12::emitNurbs(const OdGeNurbCurve3d& curve)
{
  const int k = curve.numControlPoints();
  // Must come before the deviation look-up, which reads control point 0.
  if (k == 0) return;
  // Four control points at accuracy 8 give 25 points, 8 segments for each of the 3 spans; a single
  // control point still gives 2.
  const int n = std::max(2, m_accuracy * (k - 1) + 1);
  OdGePoint3dArray points;
  const double deviation = deviationFor(kOdGiMaxDevForCurve, curve.controlPointAt(0));
  if (deviation > 0.0) curve.getSamplePoints(curve.startParam(), curve.endParam(), deviation, points);
  if (int(points.size()) < n) {
    points.clear();
    curve.getSamplePoints(n, points);
    // When the sampling comes back one point short, the start is repeated as the last point, which
    // makes the polyline a closed one.
    if (int(points.size()) == n - 1 && !points.isEmpty()) {
      const OdGePoint3d start = points.first();
      points.append(start);
    }
  }
  polylineOut(OdInt32(points.size()), points.getPtr());
}

void OdGiDrawObjectForExplodeAsR12::xline(const OdGePoint3d& first, const OdGePoint3d& second) { ray(first, second); }

void OdGiDrawObjectForExplodeAsR12::ray(const OdGePoint3d& base, const OdGePoint3d& through)
{
  // The points are still in model coordinates, so they go to makeCurveFromPoints and not to
  // polylineOut, which expects world coordinates.
  const OdGePoint3d ends[2] = {base, through};
  makeCurveFromPoints(2, ends);
}

bool OdGiDrawObjectForExplodeAsR12::takesNestedWhole() const { return false; }

bool OdGiDrawObjectForExplodeAsR12::copiesPolylines() const { return false; }

bool OdGiDrawObjectForExplodeAsR12::makesFillHatches() const { return false; }

void OdGiDrawObjectForExplodeAsR12::text(const OdGePoint3d& position, const OdGeVector3d& normal,
                                         const OdGeVector3d& direction, const OdChar* msg, OdInt32 length, bool raw,
                                         const OdGiTextStyle* style)
{
  // A null style becomes a default one, since makeTextEntity takes a reference.
  makeTextEntity(position, normal, direction, msg, length, raw, style ? *style : OdGiTextStyle());
}
