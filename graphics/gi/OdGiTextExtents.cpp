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
  bool m_empty = true;
  OdGePoint2d m_min, m_max;

  void add(double x, double y)
  {
    x += m_pen;
    if (m_empty) {
      m_min.set(x, y);
      m_max.set(x, y);
      m_empty = false;
      return;
    }
    m_min.set(std::fmin(m_min.x, x), std::fmin(m_min.y, y));
    m_max.set(std::fmax(m_max.x, x), std::fmax(m_max.y, y));
  }
  // A character's box from its font, in the character's own units: the same box as its points
  // one by one give (the pen moves each of them alike, so their order along x stays).
  void addBox(const OdGePoint2d& low, const OdGePoint2d& high)
  {
    if (m_empty) {
      m_min.set(low.x + m_pen, low.y);
      m_max.set(high.x + m_pen, high.y);
      m_empty = false;
      return;
    }
    m_min.set(std::fmin(m_min.x, low.x + m_pen), std::fmin(m_min.y, low.y));
    m_max.set(std::fmax(m_max.x, high.x + m_pen), std::fmax(m_max.y, high.y));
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
    OdGePoint2d advance(0.0, 0.0), low, high;
    bool none = true;
    // The font's kept box where it keeps one; a pen past the finite range takes the points.
    const bool kept = s_useKeptBoxes && std::isfinite(box.m_pen) &&
                      font->strokeBox(OdUInt16(text[i]), props, advance, low, high, none);
    if (kept) {
      if (!none) box.addBox(low, high);
    } else {
      advance.set(0.0, 0.0);
      font->emitCharGeometry(OdUInt16(text[i]), advance, &box, props);
    }
    box.m_pen += advance.x;
  }
  const double xScale = scale * style.xScale();
  const double slant = std::tan(style.obliquingAngle());
  end.set(box.m_pen * xScale, 0.0, 0.0);
  if (box.m_empty) return;
  // The slant moves the top of the box by y tan(angle); both y bounds are taken into account.
  const double shiftLow = box.m_min.y * scale * slant;
  const double shiftHigh = box.m_max.y * scale * slant;
  min.set(box.m_min.x * xScale + std::fmin(shiftLow, shiftHigh), box.m_min.y * scale, 0.0);
  max.set(box.m_max.x * xScale + std::fmax(shiftLow, shiftHigh), box.m_max.y * scale, 0.0);
}
