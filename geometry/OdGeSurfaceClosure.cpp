// Surface closure classification on a 6 x 6 sample net.
#include "geometry/OdGeSurfaceClosure.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeSurface.h"
#include "geometry/impl/OdGeNurbSurfaceImpl.h"
#include <cmath>

// Classifies a surface by evaluating it on six parameter values per direction and comparing points
// within tol. Weight variation of a NURBS surface is read from its control net first; then
// opposite edges are compared for closure, and each edge is checked for shrinking to a point. The
// results gather in local words and are stored only at the end, so a false return leaves the
// caller's flags alone. For a full sphere with latitude in u and longitude in v, uFlags is 1 + 128
// = 129 and vFlags is 2 + 16 = 18.
bool odGeClassifySurface(const OdGeSurface& surface, int& uFlags, int& vFlags, const OdGeTolerance& tol)
{
  int uf = 0, vf = 0;
  if (surface.type() == OdGe::kNurbSurface) {
    const OdGeNurbSurfaceImpl* s = static_cast<const OdGeNurbSurfaceImpl*>(OdGeEntity3d::getImpl(&surface));
    if (!s->m_weights.isEmpty()) {
      // Weights are stored with v running fastest: with m_numV = 4, row 2, column 1 is index 9.
      for (int i = 0; i < s->m_numU && vf == 0; ++i)
        for (int j = 1; j < s->m_numV; ++j)
          if (std::fabs(s->m_weights.at(OdUInt32(i * s->m_numV + j)) - s->m_weights.at(OdUInt32(i * s->m_numV))) > 1e-10) {
            vf = 8;
            break;
          }
      for (int j = 0; j < s->m_numV && uf == 0; ++j)
        for (int i = 1; i < s->m_numU; ++i)
          if (std::fabs(s->m_weights.at(OdUInt32(i * s->m_numV + j)) - s->m_weights.at(OdUInt32(j))) > 1e-10) {
            uf = 8;
            break;
          }
    }
  }
  OdGeInterval iu(1e-12), iv(1e-12);
  surface.getEnvelope(iu, iv);
  if (!iu.isBounded() || !iv.isBounded()) return false;
  double u[6], v[6];
  u[0] = iu.lowerBound();
  v[0] = iv.lowerBound();
  for (int k = 1; k <= 4; ++k) {
    u[k] = u[k - 1] + iu.length() / 5;
    v[k] = v[k - 1] + iv.length() / 5;
  }
  // Taken from the bound itself, since five added steps could miss it by rounding and disturb the
  // closure test.
  u[5] = iu.upperBound();
  v[5] = iv.upperBound();
  auto P = [&surface](double a, double b) { return surface.evalPoint(OdGePoint2d(a, b)); };
  bool closed = true;
  for (int k = 0; k < 6 && closed; ++k) closed = P(u[k], v[0]).isEqualTo(P(u[k], v[5]), tol);
  vf |= closed ? 2 : 1;
  closed = true;
  for (int k = 0; k < 6 && closed; ++k) closed = P(u[0], v[k]).isEqualTo(P(u[5], v[k]), tol);
  uf |= closed ? 2 : 1;
  const OdGePoint3d M = P(u[0], v[0]), N = P(u[5], v[5]);
  auto edgeFlags = [&](bool alongU) {
    bool first = true, last = true;
    for (int k = 0; k < 6 && (first || last); ++k) {
      if (first) first = (alongU ? P(u[k], v[0]) : P(u[0], v[k])).isEqualTo(M, tol);
      if (last) last = (alongU ? P(u[k], v[5]) : P(u[5], v[k])).isEqualTo(N, tol);
    }
    return first && last ? 128 : last ? 64 : first ? 32 : 16;
  };
  vf |= edgeFlags(true);
  uf |= edgeFlags(false);
  uFlags = uf;
  vFlags = vf;
  return true;
}
