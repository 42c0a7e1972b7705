// Text and shapes drawn through the fonts of a graphics text style: the text iterator decodes
// the string, each character is placed by a transform stage in front of the caller's sink, and
// the main font and the big font keep one pen between them.
#include "graphics/gsdb/OdGiDefaultContext.h"
#include <algorithm>
#include <cmath>
#include "database/text/OdTextIterator.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/conveyor/nodes/OdGiExtAccum.h"
#include "graphics/conveyor/nodes/OdGiXform.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdCharDrawProps.h"
#include "runtime/OdRxClass.h"
#include "runtime/font/OdFont.h"

namespace
{
const double kHalfPiLess5Degrees = 1.4835298641951802;   // 85 degrees

// Gives the curves of SHX glyphs the text's extrusion (thickness) on their way to the sink;
// SHX fonts produce only these primitives, so no other is passed on.
class AddExtrusion : public OdGiEmptyGeometry
{
public:
  AddExtrusion(OdGiConveyorGeometry& destination, const OdGeVector3d* extrusion)
      : m_dest(destination), m_pExtrusion(extrusion)
  {
  }
  void emitPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d*,
                    OdGsMarker marker) override
  {
    m_dest.emitPolyline(n, points, normal, m_pExtrusion, marker);
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d*) override
  {
    m_dest.emitPolygon(n, points, normal, m_pExtrusion);
  }
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGeVector3d*) override
  {
    m_dest.emitCircle(center, radius, normal, m_pExtrusion);
  }
  void emitCircleThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                               const OdGeVector3d*) override
  {
    m_dest.emitCircleThroughPoints(a, b, c, m_pExtrusion);
  }
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& start, double sweep, OdGiArcType type, const OdGeVector3d*) override
  {
    m_dest.emitCircularArc(center, radius, normal, start, sweep, type, m_pExtrusion);
  }
  void emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType type,
                            const OdGeVector3d*) override
  {
    m_dest.emitArcThroughPoints(a, b, c, type, m_pExtrusion);
  }

private:
  OdGiConveyorGeometry& m_dest;
  const OdGeVector3d* m_pExtrusion;
};

OdGeMatrix3d translation(const OdGeVector3d& v) { return OdGeMatrix3d().setToTranslation(v); }
OdGeMatrix3d scaling(double s) { return OdGeMatrix3d().setToScaling(s); }

double fontHeight(const OdFont* font)
{
  const double h = font ? font->aboveHeight() : 1.0;
  return std::fabs(h) <= 1e-10 ? 1.0 : h;
}

// Loads the style's fonts and takes the text; false when there is nothing to draw.
bool prepare(OdRxObject* database, OdGiTextStyle& loaded, const OdChar* msg, OdInt32 length, OdString& text)
{
  loaded.loadFonts(database);
  if (!loaded.getFont()) return false;
  text = length < 0 ? OdString(msg) : OdString(msg, length);
  return !text.isEmpty();
}

// One text through the fonts of a loaded style. Each character is drawn at the origin of its
// font's matrix, which the transform stage applies; after it, both matrices move by its
// advance (the other one scaled by the ratio of the font heights) so that the fonts share one
// pen and one baseline.
class CharacterRun
{
public:
  CharacterRun(const OdGiDefaultContext& context, const OdGiTextStyle& style, bool raw, OdUInt16 extraFlags)
      : m_style(style), m_raw(raw), m_font(style.getFont()), m_big(style.getBigFont())
  {
    m_hMain = fontHeight(m_font);
    m_hBig = m_big ? fontHeight(m_big) : m_hMain;
    m_props.trackingFactor = style.trackingPercent();
    m_props.quality = OdUInt16(std::min<OdUInt32>(context.textQuality(), 0xffff));
    m_base = extraFlags;
    if (style.isVertical()) m_base |= OdCharDrawProps::kVertical;
    if (context.isFlag4Set()) m_base |= OdCharDrawProps::kPlainShell;
    if (context.textAsContours()) m_base |= OdCharDrawProps::kPolyDraw;
    m_underline = raw && style.isUnderlined();
    m_overline = raw && style.isOverlined();
  }
  double mainHeight() const { return m_hMain; }
  double bigHeight() const { return m_hBig; }

  // Draws the text; mainMatrix and bigMatrix are the placements of the first character and
  // receive those after the last.
  void run(const OdString& text, OdGiXform& place, OdGiConveyorOutput& into, OdGeMatrix3d& mainMatrix,
           OdGeMatrix3d& bigMatrix)
  {
    OdTextIterator characters(text.c_str(), text.getLength(), m_raw, m_style.codePage(), m_font, m_big);
    OdGePoint2d advance;
    if (m_font->isShapeFont()) {
      draw(m_font, mainMatrix, 0, place, into, advance);
      if (m_big) draw(m_big, bigMatrix, 0, place, into, advance);
    }
    for (OdUInt16 code = characters.nextChar(); code != 0; code = characters.nextChar()) {
      if (!m_raw) {
        m_underline = characters.underline();
        m_overline = characters.overline();
      }
      if (!characters.drawable()) continue;
      const bool big = m_big && characters.bigFontChar();
      advance.set(0.0, 0.0);
      draw(big ? m_big : m_font, big ? bigMatrix : mainMatrix, code, place, into, advance);
      const OdGeVector3d step(advance.x, advance.y, 0.0);
      const double ratio = big ? m_hMain / m_hBig : m_hBig / m_hMain;
      OdGeMatrix3d& used = big ? bigMatrix : mainMatrix;
      OdGeMatrix3d& other = big ? mainMatrix : bigMatrix;
      used = used * translation(step);
      other = other * translation(step * ratio);
    }
    // The closing call lets the fonts finish what the text started.
    m_base |= 0x10;
    draw(m_font, mainMatrix, 0, place, into, advance);
    if (m_big) draw(m_big, bigMatrix, 0, place, into, advance);
  }

private:
  void draw(OdFont* font, const OdGeMatrix3d& matrix, OdUInt16 code, OdGiXform& place, OdGiConveyorOutput& into,
            OdGePoint2d& advance)
  {
    place.setTransform(matrix);
    m_props.flags = OdUInt16(m_base | (m_underline ? OdCharDrawProps::kUnderline : 0) |
                             (m_overline ? OdCharDrawProps::kOverline : 0));
    // The stage leaves the chain for an identity matrix: the entry's destination follows it.
    font->emitCharGeometry(code, advance, &into.destination(), m_props);
  }

  const OdGiTextStyle& m_style;
  bool m_raw;
  OdFont* m_font;
  OdFont* m_big;
  double m_hMain = 1.0, m_hBig = 1.0;
  OdCharDrawProps m_props;
  OdUInt16 m_base = 0;
  bool m_underline = false, m_overline = false;
};

// A transform stage from an entry point into the destination, unhooked when it goes.
class Placement
{
public:
  explicit Placement(OdGiConveyorGeometry& destination) : m_place(OdGiXform::createObject())
  {
    m_place->input().addSource(m_entry);
    m_place->output().setDestination(destination);
  }
  ~Placement() { m_place->input().removeSource(m_entry); }
  OdGiXform& node() { return *m_place; }
  OdGiConveyorOutput& input() { return m_entry; }

private:
  OdGiConveyorEntryPoint m_entry;
  OdGiXformPtr m_place;
};
}  // namespace

KIT_RX_DEFINE(OdGiDefaultContext, OdGiContext);

void OdGiDefaultContext::defaultTextStyle(OdGiTextStyle& textStyle) const
{
  textStyle.set(OD_T("simplex.shx"), OdString(), 1.0, 1.0, 0.0, 0.0, false, false, false, false, false);
}

void OdGiDefaultContext::drawShapeInPlane(OdGiConveyorGeometry* sink, const OdGePoint3d& position,
                                          const OdGeVector3d& direction, const OdGeVector3d& upVector,
                                          OdUInt16 shapeNumber, const OdGiTextStyle* style,
                                          const OdGeVector3d* extrusion) const
{
  const OdChar shape[2] = {OdChar(shapeNumber), 0};
  drawTextInPlane(sink, position, direction, upVector, shape, 1, true, style, extrusion);
}

void OdGiDefaultContext::drawShape(OdGiConveyorGeometry* sink, OdGePoint3d& endPosition, OdUInt16 shapeNumber,
                                   const OdGiTextStyle* style) const
{
  const OdChar shape[2] = {OdChar(shapeNumber), 0};
  drawText(sink, endPosition, shape, 1, style, 0);
}

void OdGiDefaultContext::drawTextInPlane(OdGiConveyorGeometry* sink, const OdGePoint3d& position,
                                         const OdGeVector3d& direction, const OdGeVector3d& upVector,
                                         const OdChar* msg, OdInt32 length, bool raw,
                                         const OdGiTextStyle* style, const OdGeVector3d* extrusion) const
{
  if (!sink || !style || !msg || length == 0) return;
  OdGiTextStyle loaded(*style);
  OdString text;
  if (!prepare(database(), loaded, msg, length, text)) return;

  const bool extrude = extrusion && loaded.isShxFont();
  AddExtrusion extruded(*sink, extrusion);
  Placement placement(extrude ? static_cast<OdGiConveyorGeometry&>(extruded) : *sink);

  CharacterRun run(*this, loaded, raw, 0);
  OdGeMatrix3d system;
  system.setCoordSystem(position, direction, upVector, direction.crossProduct(upVector));
  OdGeMatrix3d mainMatrix = system * scaling(1.0 / run.mainHeight());
  OdGeMatrix3d bigMatrix = system * scaling(1.0 / run.bigHeight());
  run.run(text, placement.node(), placement.input(), mainMatrix, bigMatrix);
}

void OdGiDefaultContext::drawSimpleText(OdGiCommonDraw* draw, const OdGePoint3d& position, double height,
                                        double, double, const OdString& msg) const
{
  if (!draw) return;
  OdGiTextStyle style;
  style.setTextSize(height);
  style.setFontsLoaded(true);
  draw->geometry().text(position, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, msg.c_str(), msg.getLength(), true,
                        &style);
}

void OdGiDefaultContext::drawText(OdGiConveyorGeometry* sink, OdGePoint3d& endPosition, const OdChar* msg,
                                  OdInt32 length, const OdGiTextStyle* style, OdUInt32 textFlags) const
{
  if (!sink || !style || !msg || length == 0) return;
  OdGiTextStyle loaded(*style);
  OdString text;
  if (!prepare(database(), loaded, msg, length, text)) return;

  const bool raw = (textFlags & 0x4) != 0;
  CharacterRun run(*this, loaded, raw, (textFlags & 0x8) ? OdUInt16(OdCharDrawProps::kIncludePenUps) : OdUInt16(0));
  // Size and width factor, then the slant, then the mirroring.
  OdGeMatrix3d front;
  const double a = loaded.obliquingAngle();
  if (a != 0.0 && (a < kHalfPiLess5Degrees || 2.0 * M_PI - a < kHalfPiLess5Degrees)) {
    OdGeMatrix3d shear;
    shear.entry[0][1] = std::tan(a);
    front = shear;
  }
  if (loaded.isBackward() || loaded.isUpsideDown()) {
    OdGeMatrix3d mirror;
    mirror.entry[0][0] = loaded.isBackward() ? -1.0 : 1.0;
    mirror.entry[1][1] = loaded.isUpsideDown() ? -1.0 : 1.0;
    front = mirror * front;
  }
  auto sized = [&](double fontHeight) {
    const double s = loaded.textSize() / fontHeight;
    return front * OdGeMatrix3d().setToScaling(s * loaded.xScale(), s, s);
  };
  OdGeMatrix3d mainMatrix = sized(run.mainHeight());
  OdGeMatrix3d bigMatrix = sized(run.bigHeight());
  Placement placement(*sink);
  run.run(text, placement.node(), placement.input(), mainMatrix, bigMatrix);
  endPosition = mainMatrix * OdGePoint3d::kOrigin;
}

namespace
{
// The box of what a drawing run sends, or both corners at the origin for nothing.
template <class Draw>
void measured(Draw draw, OdGePoint3d& minPoint, OdGePoint3d& maxPoint)
{
  OdGiExtAccumPtr box = OdGiExtAccum::createObject();
  draw(box->geometry());
  OdGeExtents3d extents;
  if (box->getExtents(extents) && extents.minPoint().x <= extents.maxPoint().x &&
      extents.minPoint().y <= extents.maxPoint().y && extents.minPoint().z <= extents.maxPoint().z) {
    minPoint = extents.minPoint();
    maxPoint = extents.maxPoint();
    return;
  }
  minPoint = OdGePoint3d::kOrigin;
  maxPoint = OdGePoint3d::kOrigin;
}
}  // namespace

void OdGiDefaultContext::textExtents(const OdGiTextStyle& style, const OdChar* msg, OdInt32 length,
                                     OdUInt32 textFlags, OdGePoint3d& minPoint, OdGePoint3d& maxPoint,
                                     OdGePoint3d* endPosition) const
{
  OdGiTextStyle unmirrored(style);
  unmirrored.setUpsideDown(false);
  unmirrored.setBackward(false);
  OdGePoint3d end = OdGePoint3d::kOrigin;
  measured([&](OdGiConveyorGeometry& into) { drawText(&into, end, msg, length, &unmirrored, textFlags); },
           minPoint, maxPoint);
  if (endPosition) *endPosition = end;
}

void OdGiDefaultContext::shapeExtents(const OdGiTextStyle& style, OdUInt16 shapeNumber, OdGePoint3d& minPoint,
                                      OdGePoint3d& maxPoint) const
{
  OdGePoint3d end;
  measured([&](OdGiConveyorGeometry& into) { drawShape(&into, end, shapeNumber, &style); }, minPoint,
           maxPoint);
}

bool OdGiDefaultContext::isFlag4Set() const { return false; }
