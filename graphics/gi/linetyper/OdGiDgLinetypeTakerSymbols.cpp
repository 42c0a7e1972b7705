// OdGiDgLinetypeTaker: placing the point symbols of a design-file linetype.
#include "graphics/gi/linetyper/OdGiDgLinetypeTaker.h"
#include <algorithm>
#include <cmath>
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/gi/linetyper/OdGiDgLinetypeDefinition.h"
#include "graphics/gi/linetyper/OdGiDgSymDrawable.h"

// Places one symbol of a stroke on the curve in hand. It finds the two ends the stroke would have
// uncut, builds a placement matrix from them and the plane normal, then replays the recording
// through m_pXform, by way of m_pClipper where the stroke is cut. The curve, definition, scale,
// normal and destination are members that have to be set beforehand. Corner symbols take their
// direction from vertexDirection.
void OdGiDgLinetypeTaker::addSymbol(double from, double to, const DgLinetypeStroke& stroke, const double* cutEnd,
                                    const double* cutStart)
{
  if (!m_pDefinition || !m_pContext) return;
  // Held for the call: a replay that raises releases it on the way out.
  const OdGiDrawablePtr held(m_pDefinition->symbol(stroke.m_symbolId));
  if (held.isNull()) return;
  OdGiDgSymDrawable& symbol = static_cast<OdGiDgSymDrawable&>(*held.get());

  // The ends of the uncut stroke.
  OdGePoint3d p0, p1;
  // A stroke without length has no direction of its own, so the tangent there supplies p1.
  if (std::fabs(to - from) <= kTolerance) {
    OdGeVector3d tangent;
    p0 = pointAt(from, &tangent);
    p1 = p0 + tangent;
  } else {
    const double start = cutStart ? *cutStart : from;
    p0 = pointAt(start);
    if (cutEnd) {
      OdGeVector3d tangent;
      const OdGePoint3d q = pointAt(*cutEnd, &tangent);
      // The part beyond the cut is laid along the tangent, at the chord length per unit of
      // parameter. On a straight line measured by length, with from 0, to 10 and a cut at 6, k is
      // 6 / 6 * 4 = 4, so p1 lies 4 past the cut.
      const double k = q.distanceTo(p0) / (*cutEnd - start) * (to - *cutEnd);
      p1 = q + tangent * k;
    } else {
      p1 = pointAt(to);
    }
    if (cutStart) {
      OdGeVector3d tangent;
      const OdGePoint3d r = pointAt(*cutStart, &tangent);
      const double k = p1.distanceTo(r) / (to - *cutStart) * (*cutStart - from);
      p0 = r - tangent * k;
    }
  }
  m_pXform->output().setDestination(*m_pDest);

  // A symbol scale of 0 counts as 1. With linetype scale 2 and symbol scale 4 the size is 0.5.
  const double size = stroke.m_symbolScale != 0.0 ? m_scale / stroke.m_symbolScale : m_scale;
  OdGeVector3d d = unit(p1 - p0);
  OdGePoint3d origin = p0;
  switch (stroke.m_symbolPosition) {
  case 1: origin = p0; break;
  case 2: origin = p1; break;
  case 3: origin = p0 + (p1 - p0) * 0.5; break;
  default:
    if (stroke.m_symbolFlags & DgLinetypeStroke::kSymbolAtStart) origin = p0;
    else if (stroke.m_symbolFlags & DgLinetypeStroke::kSymbolAtEnd) origin = p0 - d * size;   // pulled back inside
    else d = vertexDirection(from, d);
    break;
  }
  OdGeVector3d x =
      (stroke.m_symbolFlags & DgLinetypeStroke::kSymbolIgnoresDirection) ? unit(m_normal.perpVector()) : d;
  OdGeVector3d y = m_normal.crossProduct(x);
  // A direction parallel to the normal leaves no y axis, so a perpendicular of the normal takes
  // its place.
  if (y.isZeroLength()) {
    x = unit(m_normal.perpVector());
    y = m_normal.crossProduct(x);
  }
  if (std::fabs(stroke.m_symbolRotation) > kTolerance) {
    x.rotateBy(stroke.m_symbolRotation, m_normal);
    y.rotateBy(stroke.m_symbolRotation, m_normal);
  }
  OdGeMatrix3d axes;
  axes.setCoordSystem(OdGePoint3d::kOrigin, x, y, m_normal);
  // Applied from right to left: size, offset, axes, origin. The offset follows the linetype scale
  // alone: with scale 2, symbol scale 4 and an x offset of 3, a symbol point at x = 1 goes to 0.5,
  // then to 6.5 along x.
  const OdGeMatrix3d placement =
      OdGeMatrix3d::translation(origin.asVector()) * axes *
      OdGeMatrix3d::translation(OdGeVector3d(stroke.m_symbolXOffset * m_scale, stroke.m_symbolYOffset * m_scale, 0.0)) *
      OdGeMatrix3d::scaling(size);
  m_pXform->setTransform(placement);
  const bool keepColors = (stroke.m_symbolFlags & DgLinetypeStroke::kSymbolKeepsColors) != 0;
  const bool keepWeights = (stroke.m_symbolFlags & DgLinetypeStroke::kSymbolKeepsWeights) != 0;
  if (!cutEnd && !cutStart) {
    symbol.replay(m_direct.destination(), *m_pContext, keepColors, keepWeights);
    return;
  }
  // Cut: a rectangle across the stroke, wide enough for the whole placed symbol, whose ends are
  // the cuts (or lie beyond the symbol where the stroke is not cut), in the symbol's own plane.
  OdGeExtents3d extents;
  symbol.geomExtents(extents);
  const double reach = std::max(extents.minPoint().asVector().length(), extents.maxPoint().asVector().length());
  const double h = (std::hypot(stroke.m_symbolXOffset, stroke.m_symbolYOffset) * std::fabs(m_scale) +
                    reach * std::fabs(size)) * 1.01 + kTolerance;
  // The rectangle follows the stroke direction d, not the symbol's x, so rotating the symbol does
  // not tilt the cut.
  const OdGeVector3d n = m_normal.crossProduct(d);
  const OdGePoint3d endCentre = cutEnd ? pointAt(*cutEnd) : p1 + d * h;
  const OdGePoint3d startCentre = cutStart ? pointAt(*cutStart) : p0 - d * h;
  const OdGePoint3d corners[4] = {endCentre + n * h, startCentre + n * h, startCentre - n * h, endCentre - n * h};
  // The clipper comes before the transform, so its boundary has to be in symbol coordinates.
  const OdGeMatrix3d toSymbol = placement.inverse();
  OdGePoint2d boundary[4];
  for (int i = 0; i < 4; ++i) {
    const OdGePoint3d p = toSymbol * corners[i];
    boundary[i].set(p.x, p.y);
  }
  m_pClipper->setDrawContext(m_pContext);
  m_pClipper->setBoundary(4, boundary, false, 0.0, false, 0.0);
  symbol.replay(m_clippedEntry.destination(), *m_pContext, keepColors, keepWeights);
}

OdGeVector3d OdGiDgLinetypeTaker::vertexDirection(double param, const OdGeVector3d& otherwise) const
{
  if (m_pCurve != m_pLengthsOf || m_vertexParams.size() < 2) return otherwise;
  // The vertex nearest the parameter (a length along the polyline).
  const OdUInt32 count = m_vertexParams.size();
  OdUInt32 vertex = segmentAt(param);
  // With vertices at lengths 0, 4 and 10, parameter 9.9 falls in segment 1 and moves on to vertex
  // 2. A tie stays at the segment's start.
  if (std::fabs(m_vertexParams[vertex + 1] - param) < std::fabs(m_vertexParams[vertex] - param)) ++vertex;
  const OdGePoint3d& v = m_vertices[vertex];
  OdGeVector3d a = vertex > 0 ? v - m_vertices[vertex - 1] : OdGeVector3d();
  OdGeVector3d c = vertex + 1 < count ? m_vertices[vertex + 1] - v : OdGeVector3d();
  if (a.isZeroLength() && c.isZeroLength()) return otherwise;
  if (a.isZeroLength()) return unit(c);
  // Both sides become unit vectors before they are added, or the longer segment would pull the
  // bisector towards itself.
  a = unit(a);
  if (c.isZeroLength()) return a;
  return unit(a + unit(c));
}
