// W2D drawing objects made entities.
#include "import/dwf/w2d/DwfEntityBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/objects/filters/OdDbIndex.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbHyperlink.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbRay.h"
#include "database/entities/OdDbXline.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/hatches/OdDbHatch.h"
#include "geometry/OdGeEllipArc2d.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbGroup.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/objects/OdCmColor.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdError.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "import/dwf/DwfImportProgress.h"
#include "import/dwf/w2d/DwfImageCache.h"
#include "import/dwf/w2d/DwfLineBuilder.h"
#include "import/dwf/w2d/DwfMetadata.h"
#include "import/dwf/w2d/DwfSheetTransform.h"
#include "import/dwf/w2d/DwfTextStyleCache.h"

namespace {
const double kTurn = 6.283185307179586;
// The segments an R12 save makes of an ellipse's outline (the pre-save pass's resolution).
const std::uint64_t kEllipseVertices = 90;
// What a page makes of a circle or a circular arc, the costliest of its outputs (a save keeps one
// entity): up to four cubic curves, 13 points.
const std::uint64_t kCircleVertices = 13;
// What a picture costs an output, in vertices: a page draws each image of its own (the budget
// lets some 12,000 images in).
const std::uint64_t kImageVertices = 100;
// W2D angles: 65536 units a turn.
double radiansOf(double units) { return units * kTurn / 65536.0; }

// A text's height in logical units: its font's, else the height of its box.
double textHeightOf(std::int32_t fontHeight, const std::vector<DwfPoint>& bounds)
{
  if (fontHeight != 0 || bounds.size() != 4) return std::fabs(double(fontHeight));
  return std::hypot(double(bounds[3].x) - bounds[0].x, double(bounds[3].y) - bounds[0].y);
}
}  // namespace

DwfEntityBuilder::DwfEntityBuilder(OdDbDatabase* database, DwfSheetTransform& transform)
    : m_db(database), m_transform(transform), m_images(new DwfImageCache(database, true)),
      m_lines(new DwfLineBuilder(database, transform)), m_textStyles(new DwfTextStyleCache(database, &transform))
{
}

void DwfEntityBuilder::setStableImageNames(bool on) { m_images.reset(new DwfImageCache(m_db, on)); }

DwfEntityBuilder::~DwfEntityBuilder() = default;

void DwfEntityBuilder::resetSheet()
{
  m_target = m_sheetBlock = OdDbObjectId();
  m_clipIsPage = false;
  m_group = OdDbObjectId();
  m_groups.clear();
  m_construction = kNoConstruction;
  m_textNode = false;
  m_openText = OpenText();
  m_background = -1;
  m_images->resetSheet();
  m_textStyles->resetSheet();
}

OdString DwfEntityBuilder::symbolName(const std::u16string& name)
{
  std::u16string out = name;
  for (char16_t& c : out)
    if (c == u'|' || c == u'<' || c == u'>' || c == u'/' || c == u'\\' || c == u'*' || c == u'?' || c == u'=' ||
        c == u'\'' || c == u'"' || c == u':' || c == u';' || c == u',' || c < 0x20)
      c = u'_';
  return OdString(out.c_str());
}

bool DwfEntityBuilder::spend(std::uint64_t vertices)
{
  if (m_vertexBudgetSpent || vertices > m_vertexBudget) {
    m_vertexBudgetSpent = true;
    return false;
  }
  m_vertexBudget -= vertices;
  return true;
}

void DwfEntityBuilder::add(OdDbEntity* entity, const DwfW2dParser::State& state, std::uint32_t argb)
{
  m_openText.id = OdDbObjectId();  // a text made after this one is no word of the open one
  entity->setDatabaseDefaults(m_db);
  auto layer = m_layers.find(state.layer);
  if (layer != m_layers.end()) entity->setLayer(layer->second);
  // A stream that never gave a colour leaves its entities ByLayer; a colour of its own (not
  // that of the rendition, as for Gouraud corners) always goes as it is.
  if (!state.colorSet && argb == state.color) {
    entity->setColorIndex(OdCmColorValue::kACIbyLayer);
  } else if (m_preserveIndices && state.colorIndex > 0 && state.colorIndex < 256 && argb == state.color) {
    entity->setColorIndex(OdUInt16(state.colorIndex));
  } else {
    OdCmColor color;
    color.setRGB(OdUInt8(argb >> 16), OdUInt8(argb >> 8), OdUInt8(argb));
    entity->setColor(color);
  }
  entity->setLinetype(m_lines->linetypeFor(state));
  entity->setLineWeight(m_lines->lineweightFor(state));
  if (!state.visible) entity->setVisibility(1);
  OdDbBlockTableRecordPtr block = m_target.openObject(OdDbObject::kForWrite);
  if (block.isNull()) return;
  block->appendOdDbEntity(entity);
  if (!m_group.isNull()) {
    OdDbGroupPtr group = m_group.openObject(OdDbObject::kForWrite);
    if (!group.isNull()) group->append(entity->objectId());
  }
  if (state.links.empty()) return;
  // The URL items as the entity's hyperlinks, in their order.
  OdDbEntityHyperlinkPEPtr extension = OdDbEntityHyperlinkPE::castFrom(entity);
  if (extension.isNull()) return;
  OdDbHyperlinkCollectionPtr links = OdDbHyperlinkCollection::createNew();
  for (const DwfGraphicsStream::Link& link : state.links)
    links->addTail(OdString(link.address.c_str()), OdString(link.name.c_str()), OdString());
  extension->setHyperlinks(entity, links.get());
}

void DwfEntityBuilder::progress(std::size_t read, std::size_t size)
{
  if (m_extentsPass || !m_progress || size == 0) return;
  m_progress->advanceTo(m_progressStart + int(m_progressShare * double(read) / double(size)));
}

void DwfEntityBuilder::polyline(const std::vector<DwfPoint>& points, bool polygon, const DwfW2dParser::State& state)
{
  if (points.empty() || textStroke()) return;
  if (points.size() == 2 && !polygon && constructionSegment(points[0], points[1], state)) return;
  if (m_extentsPass) {
    if (state.visible) m_transform.addBounds(points.data(), points.size());
    return;
  }
  if (m_target.isNull()) return;
  if (points.size() <= 2 && !polygon) {
    // A polyline of one point (a dot of a dotted line, as older streams hold it) is the point:
    // a line of no length, as a page's dot comes back.
    line(points[0], points.back(), state);
    return;
  }
  if (!spend(points.size())) return;
  if (polygon && state.fill && points.size() >= 3) {
    const OdArray<OdGePoint2d> vertices = hatchLoop(points);
    if (vertices.size() <= 2 || !hasArea(points)) return;  // no area: it fills nothing
    OdDbHatchPtr hatch = createHatch(state);
    hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, vertices, OdArray<double>().resize(vertices.size()));
    ++m_counts.hatches;
    return;
  }
  OdDbPolylinePtr pline = OdDbPolyline::createObject();
  unsigned at = 0;
  for (const DwfPoint& p : points) {
    const OdGePoint3d q = m_transform.toDrawing(p);
    pline->addVertexAt(at++, OdGePoint2d(q.x, q.y));
  }
  // A polygon's outline closes by itself; a last point equal to the first is not kept twice.
  if (polygon && points.size() > 2 && points.front().x == points.back().x && points.front().y == points.back().y)
    pline->removeVertexAt(at - 1);
  if (polygon) pline->setClosed(true);
  add(pline.get(), state, state.color);
  ++m_counts.polylines;
}

bool DwfEntityBuilder::hasArea(const std::vector<DwfPoint>& points)
{
  // Twice the area of the loop, exact for logical points (a multiple of one unless they lie on a line).
  long double twice = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const DwfPoint& a = points[i];
    const DwfPoint& b = points[(i + 1) % points.size()];
    twice += static_cast<long double>(a.x) * b.y - static_cast<long double>(b.x) * a.y;
  }
  return twice >= 0.5L || twice <= -0.5L;
}

OdArray<OdGePoint2d> DwfEntityBuilder::hatchLoop(const std::vector<DwfPoint>& points) const
{
  OdArray<OdGePoint2d> out;
  for (const DwfPoint& p : points) {
    const OdGePoint3d q = m_transform.toDrawing(p);
    const OdGePoint2d v(q.x, q.y);
    if (out.isEmpty() || !out.last().isEqualTo(v)) out.append(v);
  }
  return out;
}

void DwfEntityBuilder::contours(const std::vector<std::vector<DwfPoint>>& loops, const DwfW2dParser::State& state)
{
  if (textStroke()) return;
  if (m_extentsPass) {
    if (state.visible)
      for (const std::vector<DwfPoint>& loop : loops) m_transform.addBounds(loop.data(), loop.size());
    return;
  }
  std::uint64_t vertices = 0;
  for (const std::vector<DwfPoint>& loop : loops) vertices += loop.size();
  if (m_target.isNull() || !spend(vertices)) return;
  std::vector<OdArray<OdGePoint2d>> kept;
  for (const std::vector<DwfPoint>& loop : loops) {
    OdArray<OdGePoint2d> vertices = hatchLoop(loop);
    if (vertices.size() > 2 && hasArea(loop)) kept.push_back(vertices);
  }
  // Every loop collapsed: nothing to fill.
  if (kept.empty()) return;
  OdDbHatchPtr hatch = createHatch(state);
  for (const OdArray<OdGePoint2d>& vertices : kept)
    hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, vertices, OdArray<double>().resize(vertices.size()));
  ++m_counts.hatches;
}

void DwfEntityBuilder::polytriangle(const std::vector<DwfPoint>& points, const DwfW2dParser::State& state)
{
  if (textStroke()) return;
  if (m_extentsPass) {
    if (state.visible) m_transform.addBounds(points.data(), points.size());
    return;
  }
  if (m_target.isNull() || points.size() < 3 || !spend(points.size())) return;
  // A strip whose triangles all lie on one line encloses nothing: no hatch, as for a polygon.
  bool area = false;
  for (std::size_t i = 0; i + 2 < points.size() && !area; ++i) area = hasArea({points[i], points[i + 1], points[i + 2]});
  if (!area) return;
  // The strip's outline: P0, P2, P4 ... then the odd points from the last one down to P1.
  std::vector<DwfPoint> outline;
  for (std::size_t i = 0; i < points.size(); i += 2) outline.push_back(points[i]);
  for (std::size_t odd = points.size() / 2; odd > 0; --odd) outline.push_back(points[2 * odd - 1]);
  const OdArray<OdGePoint2d> vertices = hatchLoop(outline);
  if (vertices.size() <= 2) return;
  OdDbHatchPtr hatch = createHatch(state);
  hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, vertices, OdArray<double>().resize(vertices.size()));
  ++m_counts.hatches;
}

void DwfEntityBuilder::markers(const std::vector<DwfPoint>& points, const DwfW2dParser::State& state)
{
  if (m_extentsPass) {
    if (state.visible) m_transform.addBounds(points.data(), points.size());
    return;
  }
  if (m_target.isNull() || !spend(points.size())) return;
  for (const DwfPoint& p : points) {
    OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition(m_transform.toDrawing(p));
    add(point.get(), state, state.color);
    ++m_counts.points;
  }
}

void DwfEntityBuilder::gouraudPolyline(const std::vector<DwfPoint>& points, const std::vector<std::uint32_t>& argb,
                                       const DwfW2dParser::State& state)
{
  if (m_extentsPass) {
    if (state.visible) m_transform.addBounds(points.data(), points.size());
    return;
  }
  // Gradients made hatches leave the shaded lines out, as they leave out what has no area.
  if (m_target.isNull() || m_processGradients || points.empty() || !spend(points.size())) return;
  OdDb2dPolylinePtr pline = OdDb2dPolyline::createObject();
  add(pline.get(), state, state.color);
  for (std::size_t i = 0; i < points.size(); ++i) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    OdCmColor color;
    color.setRGB(OdUInt8(argb[i] >> 16), OdUInt8(argb[i] >> 8), OdUInt8(argb[i]));
    vertex->setColor(color);
    vertex->setPosition(m_transform.toDrawing(points[i]));
    pline->appendVertex(vertex.get());
  }
  ++m_counts.gouraudPolylines;
}

void DwfEntityBuilder::font(const DwfW2dParser::State& state)
{
  if (!m_extentsPass) m_textStyles->setCurrentFont(state.font);
}

void DwfEntityBuilder::objectNode(std::int32_t node, const DwfW2dParser::State&)
{
  // Node 0 is no node.
  m_construction = kNoConstruction;
  m_textNode = false;
  if (!m_extentsPass) setObjectNode(node == 0 ? -1 : node, OdString());
}

OdDbHatchPtr DwfEntityBuilder::createHatch(const DwfW2dParser::State& state)
{
  struct Row
  {
    const OdChar* pattern;
    bool quarterTurn;
    bool scaleStep;
  };
  // By fill pattern 1 to 10; any other number is solid with the scale step.
  static const Row rows[] = {{u"SOLID", false, false},  {u"SQUARE", false, false}, {u"NET", false, true},
                             {u"ANSI37", false, false}, {u"LINE", false, true},    {u"ANSI31", true, true},
                             {u"ANSI31", false, true},  {u"DOTS", false, false},   {u"LINE", true, true},
                             {u"SOLID", false, false}};
  static const Row other = {u"SOLID", false, true};
  const Row& row = state.fillPattern >= 1 && state.fillPattern <= 10 ? rows[state.fillPattern - 1] : other;
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  add(hatch.get(), state, state.color);
  hatch->setAssociative(false);
  hatch->setHatchStyle(OdDbHatch::kNormal);
  hatch->setPattern(OdDbHatch::kPreDefined, OdString(row.pattern));
  if (row.quarterTurn) hatch->setPatternAngle(kTurn / 4);
  // A solid fill has no scale to set.
  if (row.scaleStep && state.fillPatternScale >= 0 && !hatch->isSolidFill()) hatch->setPatternScale(1.0);
  return hatch;
}

void DwfEntityBuilder::setObjectNode(std::int32_t node, const OdString& name)
{
  m_group = OdDbObjectId();
  if (node == -1) return;
  auto known = m_groups.find(node);
  if (known != m_groups.end()) {
    m_group = known->second;
    return;
  }
  OdDbDictionaryPtr groups = m_db->getGroupDictionaryId(true).openObject(OdDbObject::kForWrite);
  OdString key = name;
  if (key.isEmpty() || groups->has(key)) {
    // Numbers found taken are skipped at once by later nodes (groups are only added), so that
    // many nodes cost no more than the keys they pass.
    for (long long counter = node;;) {
      std::vector<long long> passed;
      for (auto next = m_nodeKeysTaken.find(counter); next != m_nodeKeysTaken.end(); next = m_nodeKeysTaken.find(counter)) {
        passed.push_back(counter);
        counter = next->second;
      }
      for (long long p : passed) m_nodeKeysTaken[p] = counter;
      std::u16string text = u"Node";
      for (char c : std::to_string(counter)) text += char16_t(c);
      key = OdString(text.c_str());
      m_nodeKeysTaken[counter] = counter + 1;
      if (!groups->has(key)) break;
    }
  }
  OdDbGroupPtr group = OdDbGroup::createObject();
  m_group = groups->setAt(key, group.get());
  group->setName(key);
  group->setSelectable(true);
  m_groups[node] = m_group;
}

bool DwfEntityBuilder::constructionSegment(const DwfPoint& from, const DwfPoint& to, const DwfW2dParser::State& state)
{
  if (m_construction == kNoConstruction) return false;
  // Its parts on the sheet are no extents of the drawing; a line of no length gives none.
  if (m_extentsPass || m_target.isNull() || m_constructionDrawn) return true;
  const OdGePoint3d a = m_transform.toDrawing(from), b = m_transform.toDrawing(to);
  if (a.isEqualTo(b)) return true;
  m_constructionDrawn = true;
  const OdGeVector3d direction = (b - a).normal();
  // The clip's block is placed unmoved in the sheet's: the points hold in either.
  const OdDbObjectId clipped = m_target;
  if (m_clipIsPage) m_target = m_sheetBlock;
  if (m_construction == kXline) {
    OdDbXlinePtr xline = OdDbXline::createObject();
    xline->setOriginPoint(a);
    xline->setDirection(direction);
    add(xline.get(), state, state.color);
  } else {
    OdDbRayPtr ray = OdDbRay::createObject();
    ray->setOriginPoint(a);
    ray->setDirection(direction);
    add(ray.get(), state, state.color);
  }
  m_target = clipped;
  ++m_counts.lines;
  return true;
}

void DwfEntityBuilder::line(const DwfPoint& from, const DwfPoint& to, const DwfW2dParser::State& state)
{
  if (textStroke()) return;
  if (constructionSegment(from, to, state)) return;
  if (m_extentsPass) {
    const DwfPoint both[2] = {from, to};
    if (state.visible) m_transform.addBounds(both, 2);
    return;
  }
  if (m_target.isNull() || !spend(2)) return;
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(m_transform.toDrawing(from));
  line->setEndPoint(m_transform.toDrawing(to));
  add(line.get(), state, state.color);
  ++m_counts.lines;
}

void DwfEntityBuilder::circle(const DwfPoint& centre, std::uint32_t radius, const DwfW2dParser::State& state)
{
  ellipse(centre, radius, radius, 0, 0, 0, state);
}

void DwfEntityBuilder::ellipse(const DwfPoint& centre, std::uint32_t major, std::uint32_t minor, std::uint32_t start,
                               std::uint32_t end, std::uint16_t tilt, const DwfW2dParser::State& state)
{
  if (textStroke()) return;
  if (m_extentsPass) {
    if (state.visible) m_transform.addBounds(centre, double(std::max(major, minor)));
    return;
  }
  const std::uint64_t cost = major == 0 && minor == 0 ? 1 : major == minor ? kCircleVertices : kEllipseVertices;
  if (m_target.isNull() || !spend(cost)) return;
  const OdGePoint3d c = m_transform.toDrawing(centre);
  const bool whole = start == end || (end > start && end - start >= 65536);
  if (major == 0 && minor == 0) {
    // No length either way: a point where it is.
    OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition(c);
    add(point.get(), state, state.color);
    ++m_counts.points;
    return;
  }
  if (major == 0 || minor == 0) {
    flatEllipse(c, major, minor, whole, start, end, tilt, state);
    return;
  }
  double a = m_transform.scaleLength(major), b = m_transform.scaleLength(minor);
  double rotation = radiansOf(tilt), from = radiansOf(start), to = radiansOf(end);
  if (state.fill) {
    // A filled ellipse: a hatch of the whole ellipse, whatever its angles.
    OdDbHatchPtr hatch = createHatch(state);
    const OdGeVector2d majorAxis(std::cos(rotation) * a, std::sin(rotation) * a);
    const OdGeVector2d minorAxis(-std::sin(rotation) * b, std::cos(rotation) * b);
    OdGeEllipArc2d* edge = new OdGeEllipArc2d(OdGePoint2d(c.x, c.y), majorAxis.normal(), minorAxis.normal(), a, b);
    OdArray<OdGeCurve2d*> edges;
    edges.append(edge);
    if (hatch->appendLoop(OdDbHatch::kDefault, edges) != eOk) delete edge;  // refused: still ours
    ++m_counts.hatches;
    return;
  }
  if (major == minor) {
    if (whole) {
      OdDbCirclePtr circle = OdDbCircle::createObject();
      circle->setCenter(c);
      circle->setRadius(a);
      add(circle.get(), state, state.color);
      ++m_counts.circles;
    } else {
      OdDbArcPtr arc = OdDbArc::createObject();
      arc->setCenter(c);
      arc->setRadius(a);
      arc->setStartAngle(rotation + from);
      arc->setEndAngle(rotation + to);
      add(arc.get(), state, state.color);
      ++m_counts.arcs;
    }
    return;
  }
  if (b > a) {
    // The major axis is the longer one: turn the frame a quarter.
    std::swap(a, b);
    rotation += kTurn / 4;
    from -= kTurn / 4, to -= kTurn / 4;
  }
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  const OdGeVector3d axis(a * std::cos(rotation), a * std::sin(rotation), 0);
  ellipse->set(c, OdGeVector3d(0, 0, 1), axis, b / a, whole ? 0.0 : from, whole ? kTurn : to);
  add(ellipse.get(), state, state.color);
  ++m_counts.ellipses;
}

void DwfEntityBuilder::flatEllipse(const OdGePoint3d& c, std::uint32_t major, std::uint32_t minor, bool whole,
                                   std::uint32_t start, std::uint32_t end, std::uint16_t tilt,
                                   const DwfW2dParser::State& state)
{
  // The points at angle t lie at c + r cos(t - phase) along the axis that has a length (the
  // minor axis is a quarter turn on from the major one, its points at sin t): the segment from
  // the least to the greatest of those values over the arc's angles. Filled, it has no area
  // either: the line is what was drawn.
  const bool alongMajor = major != 0;
  const double r = m_transform.scaleLength(alongMajor ? major : minor);
  const double phase = alongMajor ? 0.0 : kTurn / 4;
  double low = -1.0, high = 1.0;
  if (!whole) {
    const double from = radiansOf(start);
    double to = radiansOf(end);
    if (to < from) to += kTurn;
    low = std::min(std::cos(from - phase), std::cos(to - phase));
    high = std::max(std::cos(from - phase), std::cos(to - phase));
    // The turning points, phase + k half turns, inside the arc.
    for (double k = std::ceil((from - phase) / (kTurn / 2)); phase + k * kTurn / 2 <= to; k += 1.0) {
      if (std::fmod(std::fabs(k), 2.0) == 0.0) high = 1.0;
      else low = -1.0;
    }
  }
  const double axis = radiansOf(tilt) + phase;
  const OdGeVector3d along(std::cos(axis) * r, std::sin(axis) * r, 0.0);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(c + along * low);
  line->setEndPoint(c + along * high);
  add(line.get(), state, state.color);
  ++m_counts.lines;
}

void DwfEntityBuilder::gouraud(const std::vector<DwfPoint>& points, const std::vector<std::uint32_t>& argb,
                               const DwfW2dParser::State& state)
{
  if (m_extentsPass) {
    if (state.visible) m_transform.addBounds(points.data(), points.size());
    return;
  }
  if (m_target.isNull() || !m_processGradients || !spend(points.size() * 3)) return;
  // Each triangle of the strip a hatch: solid where its corners agree, else a linear gradient
  // across the colours of its corners.
  for (std::size_t i = 0; i + 2 < points.size(); ++i) gouraudTriangle(&points[i], &argb[i], state);
}

void DwfEntityBuilder::gouraudTriangle(const DwfPoint* corners, const std::uint32_t* colours, const DwfW2dParser::State& state)
{
  // The corners ascending by colour: red, then green, then blue.
  int order[3] = {0, 1, 2};
  auto rgbOf = [&](int k) { return colours[k] & 0xFFFFFF; };
  std::stable_sort(order, order + 3, [&](int a, int b) { return rgbOf(a) < rgbOf(b); });
  const DwfPoint p0 = corners[order[0]], p1 = corners[order[1]], p2 = corners[order[2]];
  const std::uint32_t c0 = colours[order[0]], c1 = colours[order[1]], c2 = colours[order[2]];
  auto trueColour = [](std::uint32_t c) {
    OdCmColor color;
    color.setRGB(OdUInt8(c >> 16), OdUInt8(c >> 8), OdUInt8(c));
    return color;
  };
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setAssociative(false);
  hatch->setHatchStyle(OdDbHatch::kNormal);
  OdArray<OdGePoint2d> vertices;
  OdArray<double> bulges;
  for (const DwfPoint& p : {p0, p1, p2}) {
    const OdGePoint3d q = m_transform.toDrawing(p);
    vertices.append(OdGePoint2d(q.x, q.y));
    bulges.append(0.0);
  }
  std::uint32_t colour = c0;
  if (c0 == c2) {
    hatch->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
  } else {
    double angle = 0;
    auto along = [](const DwfPoint& a, const DwfPoint& b) { return std::atan2(double(b.y) - a.y, double(b.x) - a.x); };
    if (c0 == c1) {
      angle = along(p0, p1) + kTurn / 4;
    } else if (c1 == c2) {
      angle = along(p1, p2) + kTurn / 4;
    } else {
      // The first channel in which the two upper corners differ; the direction at right angles
      // to the line from p0 to the point of the edge p2-p1 that has p0's value in it.
      int shift = -1;
      for (int s : {16, 8, 0})
        if (((c2 >> s) & 0xFF) != ((c1 >> s) & 0xFF)) {
          shift = s;
          break;
        }
      if (shift < 0) return;  // the upper corners differ in alpha only
      const double v0 = (c0 >> shift) & 0xFF, v1 = (c1 >> shift) & 0xFF, v2 = (c2 >> shift) & 0xFF;
      const double t = (v2 - v0) / (v2 - v1);
      angle = std::atan2((double(p2.x) - p0.x) - t * (double(p2.x) - p1.x), t * (double(p2.y) - p1.y) - (double(p2.y) - p0.y));
    }
    // The angle on the drawing: the sheet's transform may turn the logical axes.
    const OdGePoint3d from = m_transform.toDrawing(DwfPoint{0, 0});
    const double big = 1e6;
    const OdGePoint3d to = m_transform.toDrawing(
        DwfPoint{std::int32_t(std::lround(std::cos(angle) * big)), std::int32_t(std::lround(std::sin(angle) * big))});
    const double drawn = std::atan2(to.y - from.y, to.x - from.x);
    const double ux = std::cos(angle), uy = std::sin(angle);
    OdCmColor pair[2] = {trueColour(c2), trueColour(c0)};
    if (p0.x * ux + p0.y * uy < p2.x * ux + p2.y * uy) std::swap(pair[0], pair[1]);
    const double values[2] = {0.0, 1.0};
    hatch->setHatchObjectType(OdDbHatch::kGradientObject);
    hatch->setGradient(OdDbHatch::kPreDefinedGradient, OD_T("LINEAR"));
    hatch->setGradientColors(2, pair, values);
    hatch->setGradientAngle(drawn);
    colour = state.color;
  }
  hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, vertices, bulges);
  add(hatch.get(), state, colour);
  ++m_counts.gradients;
}

void DwfEntityBuilder::text(const DwfPoint& position, const std::u16string& string, const std::vector<DwfPoint>& bounds,
                            const DwfW2dParser::State& state)
{
  if (m_extentsPass) {
    if (!state.visible && !m_textNode) return;
    if (bounds.size() == 4) m_transform.addBounds(bounds.data(), bounds.size());
    else m_transform.addBounds(&position, 1);
    return;
  }
  if (m_target.isNull() || string.empty() || !spend(string.size())) return;
  if (m_textNode && bounds.size() == 4 && shapeText(position, string, bounds, state)) return;
  // The string as it stands: the multiline text's own codes are escaped.
  std::u16string escaped;
  for (char16_t c : string) {
    if (c == u'\\' || c == u'{' || c == u'}') escaped += u'\\';
    escaped += c;
  }
  const DwfFont& font = state.font;
  double height = m_textStyles->textHeight(textHeightOf(font.height, bounds));
  if (!(height > 0)) height = 1.0;
  const bool boxed = (font.flags & 0x2000) != 0;
  // The style of the font in force; before the sheet's first font, the drawing's current one.
  OdDbObjectId style = m_textStyles->currentStyle();
  if (style.isNull()) style = m_db->getTEXTSTYLE();
  // The baseline: a TrueType text's box reaches below it by its descent.
  double descent = 0.0, ink = -1.0;
  {
    OdGiTextStyle gi;
    odDbGetGiTextStyle(style, gi);
    // (A text node's copy in a shape font too: its descenders reach below the baseline.)
    if (!gi.isShxFont() || m_textNode) {
      OdGiContextForDbDatabasePtr context = OdRxObjectImpl<OdGiContextForDbDatabase>::createObject();
      context->setDatabase(m_db, false);
      gi.setTextSize(height);
      OdGePoint3d low, high;
      const OdString plain(string.c_str());
      context->textExtents(gi, plain.c_str(), plain.getLength(), 4, low, high, nullptr);
      if (std::isfinite(low.y) && low.y < 0.0) descent = low.y;
      if (std::isfinite(high.x)) ink = std::max(0.0, high.x);
    }
  }
  OpenText next;
  next.font = font, next.style = style, next.group = m_group, next.block = m_target, next.layer = state.layer;
  next.color = state.color, next.colorSet = state.colorSet, next.visible = state.visible;
  for (const DwfGraphicsStream::Link& link : state.links) next.links.push_back(link.address + u'\n' + link.name);
  const OdGePoint3d base = m_transform.toDrawing(position);
  next.baseX = base.x, next.baseY = base.y;
  next.rotation = boxed ? 0.0 : radiansOf(font.rotation);
  next.height = height;
  next.blankAtEnd = string.back() == u' ' || string.back() == u'\u00A0';
  const bool joinable = !m_textNode && bounds.empty() && ink >= 0.0;
  if (joinable && joinOpenText(next, escaped, ink)) return;
  OdString contents(escaped.c_str());
  OdDbMTextPtr text = OdDbMText::createObject();
  // Added first: the drawing's defaults (its text height and style) go before the text's own.
  add(text.get(), state, state.color);
  // A text node's copy is the text (its strokes, left out, were what showed).
  if (m_textNode) text->setVisibility(0);
  text->setAttachment(OdDbMText::kBottomLeft);
  text->setTextHeight(height);
  if (!boxed) text->setRotation(radiansOf(font.rotation));
  text->setTextStyle(style);
  if (font.underline || (font.flags & 0x0008)) contents = OD_T("\\L") + contents;
  if (font.flags & 0x0010) contents = OD_T("\\O") + contents;
  if (font.spacing != 1024) {
    const double t = std::min(4.0, std::max(0.75, font.spacing / 1024.0));
    contents = formatCode("\\T%.3g;", t) + contents;
  }
  // The box gives the shape only under flag 0x2000, and only a box with a baseline and a height.
  const bool fits = (boxed || m_textNode) && bounds.size() == 4 && !(bounds[0].x == bounds[1].x && bounds[0].y == bounds[1].y) &&
                    !(bounds[0].x == bounds[3].x && bounds[0].y == bounds[3].y);
  if (!fits) {
    if (font.oblique != 0) contents = formatCode("\\Q%g;", double(std::int32_t(font.oblique * 360.0 / 65536.0))) + contents;
    if (font.widthScale != 1024) contents = formatCode("\\W%.3g;", font.widthScale / 1024.0) + contents;
    text->setContents(contents);
  } else {
    text->setContents(contents);
    fitTextToBounds(*text, bounds);
  }
  // The location at the baseline, the descent turned with the text.
  const double r = text->rotation();
  text->setLocation(m_transform.toDrawing(position) + OdGeVector3d(-std::sin(r), std::cos(r), 0.0) * descent);
  ++m_counts.texts;
  if (joinable && !fits) {
    next.id = text->objectId();
    next.inkEnd = ink;
    m_openText = next;
  }
}

bool DwfEntityBuilder::joinOpenText(const OpenText& next, const std::u16string& escaped, double ink)
{
  const OpenText& open = m_openText;
  if (open.id.isNull() || !open.blankAtEnd || open.font != next.font || open.style != next.style ||
      open.group != next.group || open.block != next.block || open.layer != next.layer || open.color != next.color ||
      open.colorSet != next.colorSet || open.visible != next.visible || open.links != next.links)
    return false;
  // Where the word starts, along the open text's baseline and across it: at most a text height
  // of blanks beyond the characters before it, on the baseline within a twentieth of a height.
  const double dx = next.baseX - open.baseX, dy = next.baseY - open.baseY;
  const double c = std::cos(open.rotation), s = std::sin(open.rotation);
  const double along = dx * c + dy * s, across = -dx * s + dy * c;
  const double tolerance = open.height * 0.05;
  if (std::fabs(across) > tolerance || along < open.inkEnd - tolerance || along > open.inkEnd + open.height) return false;
  OdDbMTextPtr text = open.id.openObject(OdDbObject::kForWrite);
  if (text.isNull()) return false;
  text->setContents(text->contents() + OdString(escaped.c_str()));
  m_openText.inkEnd = along + ink;
  m_openText.blankAtEnd = next.blankAtEnd;
  return true;
}

bool DwfEntityBuilder::shapeText(const DwfPoint& position, const std::u16string& string,
                                 const std::vector<DwfPoint>& b, const DwfW2dParser::State& state)
{
  const double pi = kTurn / 2.0;
  if ((b[0].x == b[1].x && b[0].y == b[1].y) || (b[0].x == b[3].x && b[0].y == b[3].y)) return false;
  // The baseline's turn, the slant of the box's side from upright, the height across the baseline.
  double a = std::atan2(double(b[1].y) - b[0].y, double(b[1].x) - b[0].x);
  const double s = std::atan2(double(b[3].y) - b[0].y, double(b[3].x) - b[0].x);
  double q = pi / 2.0 - (s - a);
  while (q > pi) q -= kTurn;
  while (q < -pi) q += kTurn;
  // A mirrored or upside-down box, or one slanted beyond what a text takes: the multiline text's form.
  if (q < -1.4 || q > 1.4) return false;
  const double height = m_transform.scaleLength(std::hypot(double(b[3].x) - b[0].x, double(b[3].y) - b[0].y) * std::cos(q));
  if (!(height > 0.0) || !std::isfinite(height)) return false;
  if (a < 0.0) a += kTurn;
  OdDbTextPtr text = OdDbText::createObject();
  add(text.get(), state, state.color);
  text->setVisibility(0);  // the copy is the text (its strokes, left out, were what showed)
  OdDbObjectId style = m_textStyles->currentStyle();
  if (style.isNull()) style = m_db->getTEXTSTYLE();
  text->setTextStyle(style);
  text->setTextString(OdString(string.c_str()));
  text->setHeight(height);
  text->setRotation(a);
  if (std::fabs(q) > 1e-9) text->setOblique(q < 0.0 ? q + kTurn : q);
  text->setPosition(m_transform.toDrawing(position));
  // The width factor that makes the text as long as the box's baseline.
  OdGiTextStyle gi;
  odDbGetGiTextStyle(style, gi);
  gi.setTextSize(height);
  gi.setXScale(1.0);
  gi.setObliquingAngle(0.0);
  OdGiContextForDbDatabasePtr context = OdRxObjectImpl<OdGiContextForDbDatabase>::createObject();
  context->setDatabase(m_db, false);
  OdGePoint3d low, high;
  const OdString plain(string.c_str());
  context->textExtents(gi, plain.c_str(), plain.getLength(), 4, low, high, nullptr);
  const double wanted = m_transform.scaleLength(std::hypot(double(b[1].x) - b[0].x, double(b[1].y) - b[0].y));
  if (std::isfinite(high.x) && high.x > 1e-10) {
    const double factor = wanted / high.x;
    if (std::isfinite(factor) && factor > 0.01 && factor < 100.0 && std::fabs(factor - 1.0) > 1e-4) text->setWidthFactor(factor);
  }
  ++m_counts.texts;
  return true;
}

OdString DwfEntityBuilder::formatCode(const char* format, double value)
{
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return OdString(buffer);
}

void DwfEntityBuilder::fitTextToBounds(OdDbMText& text, const std::vector<DwfPoint>& b)
{
  const double pi = kTurn / 2.0;
  double a = std::atan2(double(b[1].y) - b[0].y, double(b[1].x) - b[0].x);
  text.setRotation(a);
  const double s = std::atan2(double(b[3].y) - b[0].y, double(b[3].x) - b[0].x);
  double q = pi / 2.0 - (s - a);
  if (q > pi) q -= kTurn;
  else if (q < -pi) q += kTurn;
  if (q < -pi / 2.0 || q > pi / 2.0) {
    // A mirrored or upside-down box: the text turned half a turn.
    a += pi;
    text.setRotation(a);
    q = q > 0.0 ? q - pi : q + pi;
  }
  // (A text node's upright text and its own width need no codes.)
  OdString contents = text.contents();
  if (!m_textNode || std::fabs(q) > 1e-9) contents = formatCode("\\Q%g;", q * 180.0 / pi) + contents;
  const double side = std::hypot(double(b[3].x) - b[0].x, double(b[3].y) - b[0].y);
  // A text node's box is one text height high; another box spans the face's whole body.
  const double height = m_textNode ? m_transform.scaleLength(side * std::sin(s - a)) : m_textStyles->textHeight(side * std::sin(s - a));
  if (height > 0.0) text.setTextHeight(height);
  text.setContents(contents);
  const double wanted = m_transform.scaleLength(std::hypot(double(b[1].x) - b[0].x, double(b[1].y) - b[0].y));
  const double actual = text.actualWidth();
  if ((actual < -1e-10 || actual > 1e-10) && (!m_textNode || std::fabs(wanted / actual - 1.0) > 1e-4))
    text.setContents(formatCode("\\W%g;", wanted / actual) + contents);
}

void DwfEntityBuilder::image(const DwfImage& image, const DwfW2dParser::State& state)
{
  if (m_extentsPass) {
    const DwfPoint both[2] = {image.minCorner, image.maxCorner};
    if (state.visible) m_transform.addBounds(both, 2);
    return;
  }
  if (m_target.isNull() || !spend(kImageVertices)) return;
  const OdGePoint3d low = m_transform.toDrawing(image.minCorner), high = m_transform.toDrawing(image.maxCorner);
  if (image.columns == 0 || image.rows == 0 || !(high.x > low.x) || !(high.y > low.y)) {
    ++m_counts.imagesLeftOut;
    return;
  }
  const OdDbObjectId definition = m_images->definitionFor(image);
  OdDbRasterImagePtr raster = OdDbRasterImage::createObject();
  add(raster.get(), state, state.color);
  raster->setDefinitionId(definition);
  if (!raster->setPlacement(low, OdGeVector3d(high.x - low.x, 0, 0), OdGeVector3d(0, high.y - low.y, 0))) {
    raster->erase();
    ++m_counts.imagesLeftOut;
    return;
  }
  raster->setDisplayFlag(OdDbRasterImage::kShow, true);
  raster->setDisplayFlag(OdDbRasterImage::kShowUnAligned, true);
  raster->setDisplayFlag(OdDbRasterImage::kTransparent, DwfImageCache::transparentFormat(image.format));
  raster->setBrightness(50);
  raster->setContrast(50);
  ++m_counts.images;
}

void DwfEntityBuilder::layer(std::int32_t number, const std::u16string& name, const DwfW2dParser::State&)
{
  if (m_extentsPass) return;
  // A layer met again (on any sheet of the import) becomes the current layer once more.
  auto known = m_layers.find(number);
  if (known != m_layers.end()) {
    m_db->setCLAYER(known->second);
    return;
  }
  if (name.empty()) return;
  OdString layerName = symbolName(name);
  if (layerName == OdString(OD_T("0"))) {
    m_layers[number] = m_db->getLayerZeroId();
    return;
  }
  OdDbSymbolTablePtr layers = m_db->getLayerTableId().openObject(OdDbObject::kForWrite);
  OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
  try {
    record->setName(layerName);
  } catch (const OdError&) {
    // A name no layer takes: a generated one of the layer's number.
    layerName = odDbAuditGeneratedNameN(number, m_db->appServices());
    record->setName(layerName);
  }
  OdDbObjectId id = layers->getAt(layerName);
  if (id.isNull()) id = layers->add(record.get());
  m_db->setCLAYER(id);
  m_layers[number] = id;
}

bool DwfEntityBuilder::clipIsPage(const std::vector<std::vector<DwfPoint>>& clip) const
{
  // One loop of four corners (a closing point again is no fifth) along the axes.
  if (clip.size() != 1) return false;
  const std::vector<DwfPoint>& loop = clip.front();
  size_t n = loop.size();
  if (n == 5 && loop.front().x == loop.back().x && loop.front().y == loop.back().y) --n;
  if (n != 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    const DwfPoint& p = loop[i];
    const DwfPoint& q = loop[(i + 1) % 4];
    if (p.x != q.x && p.y != q.y) return false;
  }
  return m_transform.extentsWithin(loop[0], loop[2]);
}

void DwfEntityBuilder::viewport(const DwfW2dParser::State& state)
{
  if (m_extentsPass) {
    if (state.visible)
      for (const std::vector<DwfPoint>& loop : state.clip) m_transform.addBounds(loop.data(), loop.size());
    return;
  }
  if (m_sheetBlock.isNull()) return;
  m_target = m_sheetBlock;
  m_clipIsPage = false;
  setObjectNode(-1, OdString());
  if (state.clip.empty()) return;
  m_clipIsPage = clipIsPage(state.clip);
  OdDbSymbolTablePtr blocks = m_db->getBlockTableId().openObject(OdDbObject::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  // Blocks are only added while importing: the numbers below the last one taken stay taken.
  int taken = 0;
  block->setName(uniqueTableRecordName(OD_T("Viewport"), blocks.get(), m_nextViewport, &taken));
  m_nextViewport = taken + 1;
  const OdDbObjectId blockId = blocks->add(block.get());
  block.release();
  blocks.release();

  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setPosition(OdGePoint3d(0, 0, 0));
  reference->setScaleFactors(OdGeScale3d(1, 1, 1));
  // The reference itself is always shown: what it holds keeps its own visibility.
  DwfW2dParser::State shown = state;
  shown.visible = true;
  add(reference.get(), shown, state.color);
  reference->setColorIndex(7);
  m_target = blockId;

  // The first loop clips; a closing point equal to the first is not repeated.
  const std::vector<DwfPoint>& loop = state.clip.front();
  size_t n = loop.size();
  if (n > 2 && loop.front().x == loop.back().x && loop.front().y == loop.back().y) --n;
  OdGePoint2dArray outline;
  for (size_t i = 0; i < n; ++i) {
    const OdGePoint3d p = m_transform.toDrawing(loop[i]);
    outline.append(OdGePoint2d(p.x, p.y));
  }
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  filter->defineClip(outline, OdGeVector3d(0, 0, 1), 0.0, OdDbSpatialFilter::kNoPlane, OdDbSpatialFilter::kNoPlane, true);
  if (reference->isDatabaseResident()) odDbAddFilter(reference.get(), filter.get());
}

void DwfEntityBuilder::record(const DwfW2dNode& node, const DwfW2dParser::State& state)
{
  // Metadata once, in the drawing pass.
  if (!m_extentsPass && !m_target.isNull() && dwfStoreMetadata(m_db, node)) return;
  if (node.name == "Node") {
    // (Node number 'name'); node 0 is none. A construction line's node is no group.
    std::int32_t number = -1;
    if (std::sscanf(node.word(0).c_str(), "%d", &number) != 1) return;
    const std::u16string name = node.string();
    m_construction = number == 0                                                  ? kNoConstruction
                     : name == std::u16string(u"AcDbXline") ? kXline
                     : name == std::u16string(u"AcDbRay")   ? kRay
                                                            : kNoConstruction;
    m_constructionDrawn = false;
    // A text's node is no group either.
    m_textNode = number != 0 && name == std::u16string(u"AcDbText");
    if (!m_extentsPass)
      setObjectNode(number == 0 || m_construction != kNoConstruction || m_textNode ? -1 : number, symbolName(name));
  } else if (node.name == "Viewport") {
    viewport(state);
  } else if (node.name == "Units" && m_extentsPass) {
    // (Units 'name' ((a b c d)(e f g h)(i j k l)(m n o p)))
    std::vector<std::string> words = node.words();
    if (words.size() != 16) return;
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = std::strtod(words[size_t(i)].c_str(), nullptr);
    m_transform.setUnits(m);
  } else if (node.name == "Units") {
    static const char16_t* const names[] = {u"", u"Inches", u"Feet", u"Miles", u"Millimeters", u"Centimeters",
        u"Meters", u"Kilometers", u"Microinches", u"Mils", u"Yards", u"Angstroms", u"Nanometers", u"Microns",
        u"Decimeters", u"Decameters", u"Hectometers", u"Gigameters", u"Astronomical Units", u"Light Years", u"Parsecs"};
    const std::u16string unit = node.string();
    OdInt32 index = 0;
    for (OdInt32 i = 0; i <= 20; ++i)
      if (unit == names[i]) {
        index = i;
        break;
      }
    m_db->setINSUNITS(index);
  } else if (node.name == "PlotInfo" && m_extentsPass) {
    // (PlotInfo show|hide rotation in|mm width height ...)
    // ... left bottom right top ((a b c)(d e f)(g h i))): the matrix is the last nine numbers.
    const double w = std::strtod(node.word(3).c_str(), nullptr), h = std::strtod(node.word(4).c_str(), nullptr);
    m_transform.setPlotPaper(w, h, node.word(2) == "mm");
    const std::vector<std::string> words = node.words();
    if (words.size() >= 18) {
      double m[9];
      for (std::size_t i = 0; i < 9; ++i) m[i] = std::strtod(words[words.size() - 9 + i].c_str(), nullptr);
      m_transform.setPlotMatrix(m, node.word(2) == "mm");
    }
  } else if (node.name == "View" && !m_extentsPass && !m_transform.extentsEmpty()) {
    view(node);
  } else if (node.name == "NamedView" && !m_extentsPass) {
    namedView(node);
  } else if (node.name == "Background" && !m_extentsPass) {
    unsigned v[4] = {};
    if (std::sscanf(node.word(0).c_str(), "%u,%u,%u,%u", &v[0], &v[1], &v[2], &v[3]) >= 3)
      m_background = OdInt32((v[2] & 0xFF) << 16 | (v[1] & 0xFF) << 8 | (v[0] & 0xFF));
  }
}

namespace {
// The first two operands of a view record as its corners; false when they are not two points.
bool viewCorners(const DwfW2dNode& node, DwfPoint corner[2])
{
  for (int i = 0; i < 2; ++i) {
    long long x = 0, y = 0;
    char comma = 0;
    std::istringstream in(node.word(std::size_t(i)));
    if (!(in >> x >> comma >> y) || comma != ',' || x < -2147483648LL || x > 2147483647LL || y < -2147483648LL ||
        y > 2147483647LL)
      return false;
    corner[i] = DwfPoint{std::int32_t(x), std::int32_t(y)};
  }
  return true;
}
}  // namespace

void DwfEntityBuilder::namedView(const DwfW2dNode& node)
{
  // (NamedView x,y x,y 'name'): a paper-space view of that name over the box.
  DwfPoint corner[2];
  if (!viewCorners(node, corner)) return;
  const OdString name = symbolName(node.string());
  if (name.isEmpty()) return;
  const OdGePoint3d a = m_transform.toDrawing(corner[0]), b = m_transform.toDrawing(corner[1]);
  OdDbSymbolTablePtr views = m_db->getViewTableId().openObject(OdDbObject::kForWrite);
  OdDbViewTableRecordPtr record = OdDbViewTableRecord::castFrom(views->getAt(name).openObject(OdDbObject::kForWrite).get());
  if (record.isNull()) {
    record = OdDbViewTableRecord::createObject();
    record->setName(name);
    views->add(record.get());
  }
  record->setHeight(std::fabs(b.y - a.y));
  record->setWidth(std::fabs(b.x - a.x));
  record->setCenterPoint(OdGePoint2d((a.x + b.x) / 2, (a.y + b.y) / 2));
  record->setTarget(OdGePoint3d(0, 0, 0));
  record->setLensLength(50.0);
  record->setViewDirection(OdGeVector3d(0, 0, 1));
  record->setIsPaperspaceView(true);
}

void DwfEntityBuilder::view(const DwfW2dNode& node)
{
  // (View x,y x,y): the sheet's view, as the model's active viewport or the layout's overall one.
  DwfPoint corner[2];
  if (!viewCorners(node, corner)) return;
  const OdGePoint3d a = m_transform.toDrawing(corner[0]), b = m_transform.toDrawing(corner[1]);
  const OdGePoint2d centre((a.x + b.x) / 2, (a.y + b.y) / 2);
  const double width = std::fabs(b.x - a.x), height = std::fabs(b.y - a.y);
  if (!(width > 0) || !(height > 0)) return;
  if (m_target == m_db->getModelSpaceId()) {
    OdDbViewportTableRecordPtr active = OdDbViewportTableRecord::castFrom(m_db->activeViewportId().openObject(OdDbObject::kForWrite).get());
    if (active.isNull()) return;
    active->setHeight(height);
    active->setWidth(width);
    active->setCenterPoint(centre);
    return;
  }
  OdDbBlockTableRecordPtr block = m_target.openObject(OdDbObject::kForRead);
  OdDbLayoutPtr layout = block.isNull() ? OdDbLayoutPtr() : OdDbLayout::castFrom(block->getLayoutId().openObject(OdDbObject::kForRead).get());
  if (layout.isNull()) return;
  OdArray<OdDbObjectId> viewports;
  layout->getViewportArray(viewports);
  OdDbViewportPtr overall = viewports.isEmpty() ? OdDbViewportPtr() : OdDbViewport::castFrom(viewports[0].openObject(OdDbObject::kForWrite).get());
  if (overall.isNull()) return;  // a layout that was never shown has no overall viewport
  overall->setHeight(height);
  overall->setWidth(width);
  overall->setCenterPoint(OdGePoint3d(centre.x, centre.y, 0));
  overall->setViewHeight(height);
  overall->setViewCenter(centre);
}
