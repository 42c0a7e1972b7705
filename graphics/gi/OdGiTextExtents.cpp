// Text extents from the glyph strokes of a font: each character's box (kept by the font, else
// from its geometry sent into a sink) widens a box, shifted by the pen position; the box and
// the pen are then scaled to the style's size and width factor and slanted by its obliquing
// angle.
#include "graphics/gi/OdGiTextExtents.h"
#include <cmath>
#include "runtime/OdCharDrawProps.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/font/OdFont.h"

namespace
{
// Widens a box by every point it is sent, each moved along x by the pen position.
class BoxSink : public OdGiEmptyGeometry
{
public:
  double m_pen = 0.0;
  OdFontPointBox m_box;

  void add(double x, double y) { m_box.add(x + m_pen, y); }
  // A character's box from its font, in the character's own units: the same box as its points
  // one by one give (the pen moves each of them alike, so their order along x stays).
  void addBox(const OdFontPointBox& glyph)
  {
    if (!glyph.empty) m_box.addBox(glyph.minX + m_pen, glyph.minY, glyph.maxX + m_pen, glyph.maxY);
  }
  void addPoints(OdInt32 n, const OdGePoint3d* points)
  {
    for (OdInt32 i = 0; i < n; ++i) add(points[i].x, points[i].y);
  }
  void addCircle(const OdGePoint3d& center, double radius)
  {
    add(center.x - radius, center.y - radius);
    add(center.x + radius, center.y + radius);
  }

  void emitPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d*, const OdGeVector3d*, OdGsMarker) override
  {
    addPoints(n, points);
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d*, const OdGeVector3d*) override
  {
    addPoints(n, points);
  }
  void emitShell(OdInt32 n, const OdGePoint3d* points, OdInt32, const OdInt32*, const OdGiEdgeData*,
                 const OdGiFaceData*, const OdGiVertexData*) override
  {
    addPoints(n, points);
  }
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d&, const OdGeVector3d*) override
  {
    addCircle(center, radius);
  }
  // Arcs count with their three points: close enough for the short arcs of shape glyphs.
  void emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType,
                            const OdGeVector3d*) override
  {
    add(a.x, a.y);
    add(b.x, b.y);
    add(c.x, c.y);
  }
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d&, const OdGeVector3d&, double,
                       OdGiArcType, const OdGeVector3d*) override
  {
    addCircle(center, radius);
  }
  void emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d*, OdGiArcType, const OdGeVector3d*) override
  {
    addCircle(arc.center(), std::fmax(arc.majorRadius(), arc.minorRadius()));
  }
};

bool s_useKeptBoxes = true;
}  // namespace

void odGiTextExtentsUseKeptBoxes(bool use) { s_useKeptBoxes = use; }

void odGiTextExtents(OdGiTextStyle& style, OdRxObject* database, const OdChar* text, OdInt32 length,
                     OdGePoint3d& min, OdGePoint3d& max, OdGePoint3d& end)
{
  min.set(0.0, 0.0, 0.0);
  max.set(0.0, 0.0, 0.0);
  end.set(0.0, 0.0, 0.0);
  style.loadFonts(database);
  OdFont* font = style.getFont();
  if (!font || !text) return;
  const double above = font->aboveHeight();
  const double scale = style.textSize() / (above > 1e-10 ? above : 1.0);
  OdCharDrawProps props;
  props.trackingFactor = style.trackingPercent();
  BoxSink box;
  for (OdInt32 i = 0; (length < 0 || i < length) && text[i]; ++i) {
    OdGePoint2d advance(0.0, 0.0);
    OdFontPointBox glyph;
    // The font's kept box where it keeps one; a pen past the finite range takes the points.
    if (s_useKeptBoxes && std::isfinite(box.m_pen) && font->strokeBox(OdUInt16(text[i]), props, advance, glyph)) {
      box.addBox(glyph);
    } else {
      advance.set(0.0, 0.0);
      font->emitCharGeometry(OdUInt16(text[i]), advance, &box, props);
    }
    box.m_pen += advance.x;
  }
  const double xScale = scale * style.xScale();
  const double slant = std::tan(style.obliquingAngle());
  end.set(box.m_pen * xScale, 0.0, 0.0);
  const OdFontPointBox& b = box.m_box;
  if (b.empty) return;
  // The slant moves the top of the box by y tan(angle); both y bounds are taken into account.
  const double shiftLow = b.minY * scale * slant;
  const double shiftHigh = b.maxY * scale * slant;
  min.set(b.minX * xScale + std::fmin(shiftLow, shiftHigh), b.minY * scale, 0.0);
  max.set(b.maxX * xScale + std::fmax(shiftLow, shiftHigh), b.maxY * scale, 0.0);
}
