// OdShxFont: drawing one character into a conveyor sink or a draw context, and measuring
// it. Glyphs are strokes in shape units: contours as polylines (marker -1), arcs through
// three points and circles, all at z = 0 with the normal along z; then the underline and
// the overline when asked for.
#include "fonts/shx/OdShxFont.h"

#include <cmath>

#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorGeometry.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiGeometry.h"

namespace {
const double kTolerance = 1e-10;
// The persistent scale within which a glyph's kept build is reused (as getGlyph takes it).
const double kScaleOne = 1e-10;
// The requests whose glyphs have slots of their own.
const OdUInt16 kBuiltApart = OdCharDrawProps::kVertical | OdCharDrawProps::kIncludePenUps;

OdGePoint3d at(const OdGePoint2d& p) { return OdGePoint3d(p.x, p.y, 0.0); }

bool samePoint(const OdGePoint2d& a, const OdGePoint2d& b)
{
  return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance;
}

// The two segments run from -0.15 * above for the advance's length.
struct LineSegments
{
  double x0, x1, underY, overY;
  LineSegments(double above, double advance)
      : x0(-0.15 * above), x1(-0.15 * above + advance), underY(-0.2 * above), overY(1.2 * above)
  {
  }
};

// Calls emit(count, points) for every contour of the glyph.
template <class Emit>
void forEachContour(const OdShxGlyph& glyph, Emit emit)
{
  const OdGePoint3d* points = glyph.contours.points().getPtr();
  const OdArray<OdInt32>& counts = glyph.contours.counts();
  for (OdUInt32 i = 0; i < counts.length(); ++i) {
    OdInt32 n = counts.getPtr()[i];
    emit(n, points);
    points += n;
  }
}
// The glyph's points as emitCharGeometry sends them without underline or overline: contours,
// then the three points of each arc, then each circle's corners.
void measureGlyph(const OdShxGlyph& glyph, OdFontPointBox& box)
{
  forEachContour(glyph, [&](OdInt32 n, const OdGePoint3d* p) {
    for (OdInt32 i = 0; i < n; ++i) box.add(p[i].x, p[i].y);
  });
  for (const OdShxArc& a : glyph.arcs) {
    box.add(a.start.x, a.start.y);
    box.add(a.middle.x, a.middle.y);
    box.add(a.end.x, a.end.y);
  }
  for (const OdShxCircle& c : glyph.circles) {
    box.add(c.center.x - c.radius, c.center.y - c.radius);
    box.add(c.center.x + c.radius, c.center.y + c.radius);
  }
}
}  // namespace

bool OdShxFont::strokeBox(OdUInt16 character, const OdCharDrawProps& props, OdGePoint2d& advance,
                          OdFontPointBox& box)
{
  if (props.flags & (OdCharDrawProps::kUnderline | OdCharDrawProps::kOverline)) return false;
  OdMutexAutoLock guard(m_lock);
  const bool plain = character != 0 && character < 256 && !(props.flags & kBuiltApart) &&
                     std::fabs(m_scaleX - 1.0) <= kScaleOne && std::fabs(m_scaleY - 1.0) <= kScaleOne;
  if (plain && !m_keptBoxes.empty() && m_keptBoxes[character].known) {
    const KeptBox& kept = m_keptBoxes[character];
    advance = kept.advance;
    advance.x *= props.trackingFactor;
    box = kept.box;
    return true;
  }
  const OdShxGlyph* glyph = getGlyph(character, props, false);
  box = OdFontPointBox();
  if (!glyph) {
    advance.set(0.0, 0.0);
    advance.x *= props.trackingFactor;
    return true;
  }
  advance = glyph->advance;
  advance.x *= props.trackingFactor;
  // A glyph built under a persistent scale is built again at its next use: measured, not kept.
  if (!glyph->valid) {
    measureGlyph(*glyph, box);
    return true;
  }
  if (!glyph->strokeBoxKnown) {
    glyph->strokeBox = OdFontPointBox();
    measureGlyph(*glyph, glyph->strokeBox);
    glyph->strokeBoxKnown = true;
  }
  box = glyph->strokeBox;
  if (plain) {
    if (m_keptBoxes.empty()) m_keptBoxes.resize(256);
    KeptBox& kept = m_keptBoxes[character];
    kept.known = true;
    kept.advance = glyph->advance;
    kept.box = glyph->strokeBox;
  }
  return true;
}

OdResult OdShxFont::emitCharGeometry(OdUInt16 character, OdGePoint2d& advance, OdGiConveyorGeometry* sink,
                                     const OdCharDrawProps& props)
{
  const OdShxGlyph* glyph = getGlyph(character, props, false);
  if (!glyph) {
    advance.set(0.0, 0.0);
    advance.x *= props.trackingFactor;
    return eCharacterNotFound;
  }
  advance = glyph->advance;
  if (sink) {
    const OdGeVector3d normal = OdGeVector3d::kZAxis;
    forEachContour(*glyph, [&](OdInt32 n, const OdGePoint3d* p) { sink->emitPolyline(n, p, &normal, nullptr, -1); });
    for (const OdShxArc& a : glyph->arcs)
      sink->emitArcThroughPoints(at(a.start), at(a.middle), at(a.end), kOdGiArcSimple, nullptr);
    for (const OdShxCircle& c : glyph->circles) sink->emitCircle(at(c.center), c.radius, normal, nullptr);
    LineSegments lines(m_above, advance.x);
    OdGePoint3d seg[2];
    if (props.flags & OdCharDrawProps::kUnderline) {
      seg[0].set(lines.x0, lines.underY, 0.0);
      seg[1].set(lines.x1, lines.underY, 0.0);
      sink->emitPolyline(2, seg, &normal, nullptr, -1);
    }
    if (props.flags & OdCharDrawProps::kOverline) {
      seg[0].set(lines.x0, lines.overY, 0.0);
      seg[1].set(lines.x1, lines.overY, 0.0);
      sink->emitPolyline(2, seg, &normal, nullptr, -1);
    }
  }
  advance.x *= props.trackingFactor;
  return eOk;
}

OdResult OdShxFont::drawChar(OdUInt16 character, OdGePoint2d& advance, OdGiCommonDraw* draw,
                             const OdCharDrawProps& props)
{
  const bool extentsPass = draw && draw->regenType() == kOdGiForExtents;
  const OdShxGlyph* glyph = getGlyph(character, props, extentsPass);
  if (!glyph) {
    advance.set(0.0, 0.0);
    advance.x *= props.trackingFactor;
    return eCharacterNotFound;
  }
  advance = glyph->advance;
  if (draw) {
    OdGiGeometry& geometry = draw->geometry();
    const OdGeVector3d normal = OdGeVector3d::kZAxis;
    // One two-point buffer serves the box diagonal and both lines.
    OdGePoint3d seg[2];
    const bool emptyBox = samePoint(glyph->boxMin, glyph->boxMax);
    if (!extentsPass) {
      forEachContour(*glyph, [&](OdInt32 n, const OdGePoint3d* p) { geometry.polyline(n, p, &normal, -1); });
      for (const OdShxArc& a : glyph->arcs) geometry.circularArc(at(a.start), at(a.middle), at(a.end), kOdGiArcSimple);
      for (const OdShxCircle& c : glyph->circles) geometry.circle(at(c.center), c.radius, normal);
    } else if (!samePoint(glyph->boxMax, OdGePoint2d())) {
      seg[0] = at(glyph->boxMin);
      seg[1] = at(glyph->boxMax);
      geometry.polyline(2, seg, &normal, -1);
    }
    // In the extents pass of an empty box each line sets the y of one end only.
    const bool keepY = extentsPass && emptyBox;
    LineSegments lines(m_above, advance.x);
    if (props.flags & OdCharDrawProps::kUnderline) {
      seg[0].set(lines.x0, lines.underY, 0.0);
      seg[1].set(lines.x1, keepY ? seg[1].y : lines.underY, 0.0);
      geometry.polyline(2, seg, &normal, -1);
    }
    if (props.flags & OdCharDrawProps::kOverline) {
      seg[0].set(lines.x0, keepY ? seg[0].y : lines.overY, 0.0);
      seg[1].set(lines.x1, lines.overY, 0.0);
      geometry.polyline(2, seg, &normal, -1);
    }
  }
  advance.x *= props.trackingFactor;
  return eOk;
}

void OdShxFont::measureChar(OdUInt16 character, OdGePoint2d& advance, OdGePoint3d* overline, OdGePoint3d* underline,
                            const OdCharDrawProps& props)
{
  const OdShxGlyph* glyph = getGlyph(character, props, false);
  if (glyph) {
    advance = glyph->advance;
    LineSegments lines(m_above, advance.x);
    if ((props.flags & OdCharDrawProps::kUnderline) && underline) {
      underline[0].set(lines.x0, lines.underY, 0.0);
      underline[1].set(lines.x1, lines.underY, 0.0);
    }
    if ((props.flags & OdCharDrawProps::kOverline) && overline) {
      overline[0].set(lines.x0, lines.overY, 0.0);
      overline[1].set(lines.x1, lines.overY, 0.0);
    }
  }
  advance.x *= props.trackingFactor;
}
