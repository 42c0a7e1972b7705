// Exact arc boxes.
#include "graphics/conveyor/OdGiArcExtents.h"
#include <cmath>
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeVector3d.h"

static const double kTwoPi = 6.283185307179586476925286766559;

void odGiAddArcExtents(OdGeExtents3d& box, const OdGePoint3d& center, const OdGeVector3d& a, const OdGeVector3d& b,
                       double startAngle, double endAngle)
{
  auto at = [&](double t) { return center + a * std::cos(t) + b * std::sin(t); };
  box.addPoint(at(startAngle));
  box.addPoint(at(endAngle));
  const double ak[3] = {a.x, a.y, a.z};
  const double bk[3] = {b.x, b.y, b.z};
  for (int k = 0; k < 3; ++k) {
    if (ak[k] == 0.0 && bk[k] == 0.0) continue;
    // a_k cos t + b_k sin t is extreme where its derivative vanishes: t0 and t0 + pi.
    const double t0 = std::atan2(bk[k], ak[k]);
    // A turn or more (or angles that are not numbers): both extremes, once.
    if (!(endAngle - startAngle < kTwoPi)) {
      box.addPoint(at(t0));
      box.addPoint(at(t0 + kTwoPi / 2));
      continue;
    }
    for (int half = 0; half < 2; ++half) {
      double t = t0 + half * (kTwoPi / 2);
      // The first such angle at or after the start.
      t -= std::floor((t - startAngle) / kTwoPi) * kTwoPi;
      // Less than a turn: one such angle at most (two steps allow for rounding; at the size of
      // angles where a turn no longer changes them, more would never end).
      for (int step = 0; step < 2 && t <= endAngle; ++step, t += kTwoPi) box.addPoint(at(t));
    }
  }
}
