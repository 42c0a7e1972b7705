// Text and shapes drawn through the fonts of a graphics text style: the text iterator decodes
// the string, each character is placed by a transform stage in front of the caller's sink, and
// the main font and the big font keep one pen between them.
#include "graphics/gsdb/OdGiDefaultContext.h"
#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>
#include "database/text/OdTextIterator.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/conveyor/OdGiForwardingGeometry.h"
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
  void run(const OdString& text, OdGiGlyphPlacer& place, OdGeMatrix3d& mainMatrix, OdGeMatrix3d& bigMatrix)
  {
    OdTextIterator characters(text.c_str(), text.getLength(), m_raw, m_style.codePage(), m_font, m_big);
    OdGePoint2d advance;
    if (m_font->isShapeFont()) {
      draw(m_font, mainMatrix, 0, place, advance);
      if (m_big) draw(m_big, bigMatrix, 0, place, advance);
    }
    for (OdUInt16 code = characters.nextChar(); code != 0; code = characters.nextChar()) {
      if (!m_raw) {
        m_underline = characters.underline();
        m_overline = characters.overline();
      }
      if (!characters.drawable()) continue;
      const bool big = m_big && characters.bigFontChar();
      advance.set(0.0, 0.0);
      draw(big ? m_big : m_font, big ? bigMatrix : mainMatrix, code, place, advance);
      const OdGeVector3d step(advance.x, advance.y, 0.0);
      const double ratio = big ? m_hMain / m_hBig : m_hBig / m_hMain;
      OdGeMatrix3d& used = big ? bigMatrix : mainMatrix;
      OdGeMatrix3d& other = big ? mainMatrix : bigMatrix;
      used = used * translation(step);
      other = other * translation(step * ratio);
    }
    // The closing call lets the fonts finish what the text started.
    m_base |= 0x10;
    draw(m_font, mainMatrix, 0, place, advance);
    if (m_big) draw(m_big, bigMatrix, 0, place, advance);
  }

private:
  void draw(OdFont* font, const OdGeMatrix3d& matrix, OdUInt16 code, OdGiGlyphPlacer& place, OdGePoint2d& advance)
  {
    m_props.flags = OdUInt16(m_base | (m_underline ? OdCharDrawProps::kUnderline : 0) |
                             (m_overline ? OdCharDrawProps::kOverline : 0));
    // Code 0 opens and closes the text: always the font's.
    if (code != 0 && place.placeKept(matrix, *font, code, m_props, advance)) return;
    OdGiConveyorGeometry* sink = place.place(matrix);
    font->emitCharGeometry(code, advance, sink, m_props);
    if (code != 0) place.placedChar(advance);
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

// A loaded text in the plane of direction and upVector at position, each character through
// the placer.
void placeLoadedText(const OdGiDefaultContext& context, OdGiGlyphPlacer& placer, const OdGePoint3d& position,
                     const OdGeVector3d& direction, const OdGeVector3d& upVector, const OdString& text, bool raw,
                     const OdGiTextStyle& loaded)
{
  CharacterRun run(context, loaded, raw, 0);
  OdGeMatrix3d system;
  system.setCoordSystem(position, direction, upVector, direction.crossProduct(upVector));
  OdGeMatrix3d mainMatrix = system * scaling(1.0 / run.mainHeight());
  OdGeMatrix3d bigMatrix = system * scaling(1.0 / run.bigHeight());
  run.run(text, placer, mainMatrix, bigMatrix);
}

// The box of placed glyphs in an extents accumulator, as a transform stage in front of it
// gives it, without the stage for the strokes (text is mostly strokes, and a text's box is
// measured for every text drawn): their points are mapped as the stage maps them and boxed as
// the accumulator boxes them, one box a primitive added to it when valid. Every other primitive
// goes through a transform stage into the accumulator.
class BoxPlacement : public OdGiStrokePlacement
{
public:
  explicit BoxPlacement(OdGiExtAccum& box) : OdGiStrokePlacement(box.geometry()), m_box(box) {}
  // Under a placement that scales each axis by a positive factor and moves it (no turn, slant
  // or mirror), every mapped coordinate grows with the coordinate it comes from alone: the box
  // of the mapped points is the mapped box of the points, corner by corner, bit for bit. The
  // strokes' points are then only boxed, and the box is mapped once for the character.
  OdGiConveyorGeometry* place(const OdGeMatrix3d& matrix) override
  {
    addRawBox();
    OdGiConveyorGeometry* sink = OdGiStrokePlacement::place(matrix);
    const double(&m)[4][4] = matrix.entry;
    bool finite = true;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) finite = finite && std::isfinite(m[r][c]);
    m_axisAligned = finite && m[0][1] == 0.0 && m[0][2] == 0.0 && m[1][0] == 0.0 && m[1][2] == 0.0 &&
                    m[2][0] == 0.0 && m[2][1] == 0.0 && m[0][0] > 0.0 && m[1][1] > 0.0 && m[2][2] > 0.0 &&
                    m[3][0] == 0.0 && m[3][1] == 0.0 && m[3][2] == 0.0 && m[3][3] == 1.0;
    return sink;
  }

  void emitPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion) override
  {
    if (extrusion) next().emitPolygon(n, points, normal, extrusion);
    else addPoints(n, points);
  }
  // As the transform stage answers: its destination's level.
  OdInt32 boundsTestLevel() const override { return m_box.geometry().boundsTestLevel(); }

  // Hands the strokes' box to the accumulator (before any other primitive, and at the end).
  void flush()
  {
    addRawBox();
    if (!m_any) return;
    m_any = false;
    m_box.addExtents(OdGeExtents3d(m_low, m_high));
  }

private:
  // Adding each primitive's box (its first point, then every coordinate that is lower or
  // higher) gives the same corners as adding its points one by one, ties kept by the first,
  // unless a coordinate is not a number: such a primitive gets its own box, as the accumulator
  // makes it.
  void addPoints(OdInt32 n, const OdGePoint3d* points)
  {
    if (n <= 0) return;
    const bool any = m_any;
    const OdGePoint3d low = m_low, high = m_high;
    for (OdInt32 i = 0; i < n; ++i) {
      const OdGePoint3d p = pointMap()(points[i]);
      if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) {
        m_any = any, m_low = low, m_high = high;
        addOwnBox(n, points);
        return;
      }
      add(p);
    }
  }
  void addOwnBox(OdInt32 n, const OdGePoint3d* points)
  {
    OdGeExtents3d box;
    for (OdInt32 i = 0; i < n; ++i) box.addPoint(pointMap()(points[i]));
    if (!box.isValidExtents()) return;
    add(box.minPoint());
    add(box.maxPoint());
  }
  void add(const OdGePoint3d& p)
  {
    extend(m_any, m_low, m_high, p);
  }
  // The first point starts the box; a coordinate lower or higher moves its side (ties keep the
  // first).
  static void extend(bool& any, OdGePoint3d& low, OdGePoint3d& high, const OdGePoint3d& p)
  {
    if (!any) {
      low = high = p;
      any = true;
      return;
    }
    if (p.x < low.x) low.x = p.x;
    if (p.x > high.x) high.x = p.x;
    if (p.y < low.y) low.y = p.y;
    if (p.y > high.y) high.y = p.y;
    if (p.z < low.z) low.z = p.z;
    if (p.z > high.z) high.z = p.z;
  }
  void stroke(OdInt32 n, const OdGePoint3d* points) override
  {
    if (!m_axisAligned || n <= 0) {
      addPoints(n, points);
      return;
    }
    // A stroke with a coordinate that is not a finite number takes the point by point way.
    for (OdInt32 i = 0; i < n; ++i) {
      const OdGePoint3d& p = points[i];
      if (!(p.x - p.x == 0.0 && p.y - p.y == 0.0 && p.z - p.z == 0.0)) {
        addPoints(n, points);
        return;
      }
    }
    for (OdInt32 i = 0; i < n; ++i) extend(m_anyRaw, m_rawLow, m_rawHigh, points[i]);
  }
  // The boxed points of the character, mapped, into the strokes' box.
  void addRawBox()
  {
    if (!m_anyRaw) return;
    m_anyRaw = false;
    add(pointMap()(m_rawLow));
    add(pointMap()(m_rawHigh));
  }
  void beforeOther() override { flush(); }

  OdGiExtAccum& m_box;
  bool m_any = false;   // the strokes' box since the last flush
  OdGePoint3d m_low, m_high;
  bool m_axisAligned = false;  // the placement scales and moves each axis alone
  bool m_anyRaw = false;       // the character's boxed points, not yet mapped
  OdGePoint3d m_rawLow, m_rawHigh;
};
}  // namespace

OdGiGlyphStage::OdGiGlyphStage(OdGiConveyorGeometry& destination) : m_place(OdGiXform::createObject())
{
  m_place->input().addSource(m_entry);
  m_place->output().setDestination(destination);
}

OdGiGlyphStage::~OdGiGlyphStage() { m_place->input().removeSource(m_entry); }

OdGiConveyorGeometry* OdGiGlyphStage::place(const OdGeMatrix3d& matrix)
{
  m_place->setTransform(matrix);
  return &m_entry.destination();
}

OdGiConveyorGeometry* OdGiStrokePlacement::place(const OdGeMatrix3d& matrix)
{
  m_matrix = matrix;
  m_map.setTransform(matrix);
  m_otherPlaced = false;
  return this;
}

void OdGiStrokePlacement::emitPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal,
                                       const OdGeVector3d* extrusion, OdGsMarker marker)
{
  if (extrusion) next().emitPolyline(n, points, normal, extrusion, marker);
  else stroke(n, points);
}

OdGiConveyorGeometry& OdGiStrokePlacement::next()
{
  beforeOther();
  if (!m_other) m_other.reset(new OdGiGlyphStage(m_destination));
  if (!m_otherPlaced) m_sink = m_other->place(m_matrix), m_otherPlaced = true;
  return *m_sink;
}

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
  OdGiGlyphStage placement(extrude ? static_cast<OdGiConveyorGeometry&>(extruded) : *sink);
  placeLoadedText(*this, placement, position, direction, upVector, text, raw, loaded);
}

void OdGiDefaultContext::placeTextInPlane(OdGiGlyphPlacer& placer, const OdGePoint3d& position,
                                          const OdGeVector3d& direction, const OdGeVector3d& upVector,
                                          const OdChar* msg, OdInt32 length, bool raw,
                                          const OdGiTextStyle* style) const
{
  if (!style || !msg || length == 0) return;
  OdGiTextStyle loaded(*style);
  OdString text;
  if (!prepare(database(), loaded, msg, length, text)) return;
  placeLoadedText(*this, placer, position, direction, upVector, text, raw, loaded);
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

namespace
{
// drawText with each character placed by the placer.
void drawSizedText(const OdGiDefaultContext& context, OdGiGlyphPlacer& placer, OdGePoint3d& endPosition,
                   const OdChar* msg, OdInt32 length, const OdGiTextStyle* style, OdUInt32 textFlags)
{
  if (!style || !msg || length == 0) return;
  OdGiTextStyle loaded(*style);
  OdString text;
  if (!prepare(context.database(), loaded, msg, length, text)) return;

  const bool raw = (textFlags & 0x4) != 0;
  CharacterRun run(context, loaded, raw, (textFlags & 0x8) ? OdUInt16(OdCharDrawProps::kIncludePenUps) : OdUInt16(0));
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
  run.run(text, placer, mainMatrix, bigMatrix);
  endPosition = mainMatrix * OdGePoint3d::kOrigin;
}

// The box of what a drawing run sends into an extents accumulator, or both corners at the
// origin for nothing.
template <class Draw>
void measured(Draw draw, OdGePoint3d& minPoint, OdGePoint3d& maxPoint)
{
  OdGiExtAccumPtr box = OdGiExtAccum::createObject();
  draw(*box);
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

void OdGiDefaultContext::drawText(OdGiConveyorGeometry* sink, OdGePoint3d& endPosition, const OdChar* msg,
                                  OdInt32 length, const OdGiTextStyle* style, OdUInt32 textFlags) const
{
  if (!sink) return;
  OdGiGlyphStage placement(*sink);
  drawSizedText(*this, placement, endPosition, msg, length, style, textFlags);
}

namespace
{
// Everything a text's measure depends on, as bytes: the loaded fonts, the style's size, width,
// slant, tracking, flags and code page, the context's quality and switches, the flags of the
// call and the characters (numbers compared bit for bit).
class MeasureKey
{
public:
  template <class T>
  void add(const T& value)
  {
    const char* bytes = reinterpret_cast<const char*>(&value);
    m_bytes.append(bytes, sizeof value);
  }
  void addText(const OdString& text)
  {
    m_bytes.append(reinterpret_cast<const char*>(text.c_str()), size_t(text.getLength()) * sizeof(OdChar));
  }
  const std::string& bytes() const { return m_bytes; }
  void reserve(size_t bytes) { m_bytes.reserve(bytes); }

private:
  std::string m_bytes;
};
}  // namespace

struct OdGiDefaultContext::MeasuredTexts
{
  struct Box
  {
    OdGePoint3d minPoint, maxPoint, end;
    OdSmartPtr<OdFont> font, bigFont;   // held: no other font takes their addresses meanwhile
  };
  // Enough for the texts of a large drawing; past it the boxes start again (the memory stays
  // bounded whatever the drawing holds).
  static const size_t kMost = 1 << 18;
  std::mutex lock;
  std::unordered_map<std::string, Box> boxes;
};

OdGiDefaultContext::OdGiDefaultContext() = default;
OdGiDefaultContext::~OdGiDefaultContext() = default;
// A copy keeps no measures of its own.
OdGiDefaultContext::OdGiDefaultContext(const OdGiDefaultContext& other) : OdGiContext(other) {}
OdGiDefaultContext& OdGiDefaultContext::operator=(const OdGiDefaultContext& other)
{
  OdGiContext::operator=(other);
  m_measured.reset();
  return *this;
}

void OdGiDefaultContext::keepTextMeasures(bool keep)
{
  if (!keep) m_measured.reset();
  else if (!m_measured) m_measured.reset(new MeasuredTexts);
}

void OdGiDefaultContext::textExtents(const OdGiTextStyle& style, const OdChar* msg, OdInt32 length,
                                     OdUInt32 textFlags, OdGePoint3d& minPoint, OdGePoint3d& maxPoint,
                                     OdGePoint3d* endPosition) const
{
  OdGiTextStyle unmirrored(style);
  unmirrored.setUpsideDown(false);
  unmirrored.setBackward(false);
  OdGePoint3d end = OdGePoint3d::kOrigin;
  // The fonts loaded first (as the drawing loads them) name the text's key.
  OdString text;
  const bool keyed = m_measured && msg && length != 0 && prepare(database(), unmirrored, msg, length, text);
  MeasureKey key;
  if (keyed) {
    key.reserve(128 + size_t(text.getLength()) * sizeof(OdChar));
    key.add(unmirrored.getFont()), key.add(unmirrored.getBigFont());
    key.add(unmirrored.textSize()), key.add(unmirrored.xScale()), key.add(unmirrored.obliquingAngle());
    key.add(unmirrored.trackingPercent()), key.add(unmirrored.flags()), key.add(unmirrored.codePage());
    key.add(textQuality()), key.add(isFlag4Set()), key.add(textAsContours()), key.add(textFlags);
    key.addText(text);
    std::lock_guard<std::mutex> hold(m_measured->lock);
    const auto known = m_measured->boxes.find(key.bytes());
    if (known != m_measured->boxes.end()) {
      minPoint = known->second.minPoint, maxPoint = known->second.maxPoint;
      if (endPosition) *endPosition = known->second.end;
      return;
    }
  }
  measured(
      [&](OdGiExtAccum& box) {
        BoxPlacement placement(box);
        drawSizedText(*this, placement, end, msg, length, &unmirrored, textFlags);
        placement.flush();
      },
      minPoint, maxPoint);
  if (endPosition) *endPosition = end;
  if (!keyed) return;
  std::lock_guard<std::mutex> hold(m_measured->lock);
  if (m_measured->boxes.size() >= MeasuredTexts::kMost) m_measured->boxes.clear();
  m_measured->boxes[key.bytes()] = MeasuredTexts::Box{minPoint, maxPoint, end, unmirrored.getFont(), unmirrored.getBigFont()};
}

void OdGiDefaultContext::shapeExtents(const OdGiTextStyle& style, OdUInt16 shapeNumber, OdGePoint3d& minPoint,
                                      OdGePoint3d& maxPoint) const
{
  const OdChar shape[2] = {OdChar(shapeNumber), 0};
  OdGePoint3d end;
  measured(
      [&](OdGiExtAccum& box) {
        BoxPlacement placement(box);
        drawSizedText(*this, placement, end, shape, 1, &style, 0);
        placement.flush();
      },
      minPoint, maxPoint);
}

bool OdGiDefaultContext::isFlag4Set() const { return false; }
