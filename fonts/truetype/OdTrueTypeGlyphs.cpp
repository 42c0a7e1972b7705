// OdTrueTypeFontWin: glyph records read from the face's outlines, polygons at the asked
// accuracy and the shell face list in which every outer contour is followed by its holes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "fonts/truetype/OdTrueTypeFontWin.h"
#include "fonts/truetype/OdTtfGdiState.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeSelfCrossings.h"
#include "geometry/OdGeNurbCurve3d.h"

using platform::ttgdi::FixedPoint;
using platform::ttgdi::GlyphMetrics;
using platform::ttgdi::Outline;

namespace {
// How readOutline stores a glyph: kQuick writes coarse polygons straight into outline, kCurves
// fills nativeOutline and leaves the polygons to tessellateOutline, and kPolyDraw stores Bezier
// points with one path type per point.
enum ReadMode { kQuick, kCurves, kPolyDraw };

// Windows 9x code paths (character conversion, plain native outlines) never run here: the
// platform layer is an NT one.
const bool kIsWindows9x = false;

// Serves two tests: the smallest doubled area at which a contour is kept, and the horizontal
// distance at which a point counts as lying on an edge.
const double kAreaTolerance = 1e-10;
// In radians. The slant moves a point right by y * tan(20 degrees), so a point 1000 units up
// shifts by about 364 and the baseline stays put.
const double kShear = 0.3490658503988659;  // 20 degrees

// Outline coordinates are 16.16 fixed point: a raw 98304 becomes 1.5.
OdGePoint3d pointOf(const FixedPoint& p) { return OdGePoint3d(p.x / 65536.0, p.y / 65536.0, 0.0); }
OdGePoint3d midOf(const OdGePoint3d& a, const OdGePoint3d& b)
{
  return OdGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

// Walks one native contour: line points (repeats dropped) and quadratic segments as
// (previous point, control, end). Calls line(p) and spline(p, c, e).
template <class Line, class Spline>
void walkContour(const platform::ttgdi::Polygon& polygon, const OdGePoint3d& start, Line line, Spline spline)
{
  OdGePoint3d last = start;
  for (const platform::ttgdi::PolyCurve& curve : polygon.curves) {
    const size_t m = curve.points.size();
    if (curve.type == platform::ttgdi::kPrimLine) {
      for (const FixedPoint& f : curve.points) {
        const OdGePoint3d p = pointOf(f);
        if (p.isEqualTo(last)) continue;
        line(p);
        last = p;
      }
      continue;
    }
    // A spline record holds control points and, last, one end point. Between two neighbouring
    // control points the curve passes through their midpoint, which is not stored. Points c0, c1,
    // e thus give two segments: (last, c0, mid(c0, c1)) and (mid(c0, c1), c1, e). A record with
    // fewer than two points gives none.
    for (size_t i = 0; i + 1 < m; ++i) {
      const OdGePoint3d c = pointOf(curve.points[i]);
      const OdGePoint3d e = i + 2 == m ? pointOf(curve.points[i + 1]) : midOf(c, pointOf(curve.points[i + 1]));
      spline(last, c, e);
      last = e;
    }
  }
}

// Replaces all contours of target. The counts must add up to no more than points holds, and points
// must be a copy, not target's own array, because target is emptied first.
void rebuild(OdPolyPolygon3d& target, const std::vector<OdGePoint3d>& points, const std::vector<OdInt32>& counts)
{
  target.clear();
  target.setGrowLength(-100);  // doubling: contours of thousands of points
  size_t k = 0;
  for (OdInt32 n : counts) {
    target.startContour();
    for (OdInt32 i = 0; i < n; ++i) target.addPoint(points[k++]);
  }
}

// Even-odd test with a ray running right from q. The polygon must repeat its first point at the
// end, since no edge is formed from the last point back to the first.
bool contains(const OdGePoint3d* p, OdInt32 n, const OdGePoint3d& q)
{
  if (n < 2) return false;
  bool inside = false;
  for (OdInt32 i = 0; i + 1 < n; ++i) {
    const OdGePoint3d& a = p[i];
    const OdGePoint3d& b = p[i + 1];
    const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
    // The half-open range counts a vertex shared by two edges once, and it skips horizontal edges,
    // so the division below never has a zero divisor.
    if (!(q.y >= lo && q.y < hi)) continue;
    const double x = a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y);
    // A point on an edge counts as inside, which lets a contour that touches its surrounding
    // contour still be found within it.
    if (std::fabs(q.x - x) <= kAreaTolerance) return true;
    if (q.x < x) inside = !inside;
  }
  return inside;
}

struct ContourRecord
{
  // Twice the enclosed area, without sign. It is used only for ordering and for the tolerance
  // test, so it is never halved.
  double area;
  bool isHole;
  OdInt32 count;
  // Index of the contour's first point in the shared point array, which is also its vertex index
  // in the face list.
  OdInt32 start;
  // Index in the sorted records of the smallest contour around this one, or -1 when there is none.
  int parent;
};
}  // namespace

// A smaller result means a finer curve: quality 75 gives 1.0. Results of 2.0 or more make glyphFor
// take the coarse path, which never samples the curves.
double OdTrueTypeFontWin::deviationFor(const OdCharDrawProps& props)
{
  const bool polyDraw = (props.flags & OdCharDrawProps::kPolyDraw) != 0 && !kIsWindows9x;
  const unsigned q = props.quality;
  if (q <= 50 || polyDraw) return 2.0;
  if (q <= 100) return 4.0 - 0.04 * q;
  return 0.02;
}

const OdTtfGlyph* OdTrueTypeFontWin::cachedGlyph(OdUInt16 character) const
{
  if (!m_gdiState) return nullptr;
  auto found = m_gdiState->glyphCache.find(character);
  return found == m_gdiState->glyphCache.end() ? nullptr : found->second.get();
}

OdResult OdTrueTypeFontWin::glyphFor(OdUInt16 character, OdGePoint2d& advance, OdGeBoundBlock3d& box,
                                     const OdCharDrawProps& props)
{
  if (!m_gdiState) return eCharacterNotFound;
  // Indexing creates an empty slot for a new character, and the record stays in the cache even
  // when the load below fails. Records are held by pointer, so they keep their address while other
  // characters are added.
  std::unique_ptr<OdTtfGlyph>& slot = m_gdiState->glyphCache[character];
  if (!slot) slot.reset(new OdTtfGlyph);
  OdTtfGlyph& glyph = *slot;
  const bool polyDraw = (props.flags & OdCharDrawProps::kPolyDraw) != 0 && !kIsWindows9x;
  const double deviation = deviationFor(props);
  const bool hasTypes = !glyph.pathTypes.isEmpty();
  // Reuse needs a record that is at least as fine as asked but no more than ten times finer, and
  // of the same kind (poly-draw or not). A record built at 0.4 serves a request for 2.0, but one
  // built at 0.02 does not, because 0.02 is below 0.2. An advance of (0, 0) counts as not loaded,
  // so such a character is read again on each call.
  if (!glyph.advance.isEqualTo(OdGePoint2d()) && deviation >= glyph.deviation &&
      glyph.deviation >= 0.1 * deviation && polyDraw == hasTypes)
    return eOk;
  // Non-empty pathTypes is what marks a poly-draw record, here and in buildFaceList, so it has to
  // go when the kind changes. nativeOutline is kept, as it suits any later fine request.
  if (polyDraw != hasTypes) {
    glyph.pathTypes.clear();
    glyph.outline.clear();
    glyph.faceList.clear();
  }
  bool read;
  if (deviation >= 2.0) {
    glyph.outline.clear();
    glyph.faceList.clear();
    read = readOutline(glyph, character, polyDraw ? kPolyDraw : kQuick);
  } else if (glyph.nativeOutline.numContours() > 0) {
    tessellateOutline(glyph, deviation);
    read = true;
  } else {
    read = readOutline(glyph, character, kCurves);
    if (read) tessellateOutline(glyph, deviation);
  }
  glyph.deviation = deviation;
  if (!read) return eCharacterNotFound;
  // Must come after the outline is complete: this step also slants the points and splits
  // self-crossings, and it does nothing if a face list is already there.
  buildFaceList(glyph);
  box = glyph.box;
  advance = glyph.advance;
  return eOk;
}

OdResult OdTrueTypeFontWin::charBox(OdUInt16 character, OdGeBoundBlock3d& box, OdGePoint2d& advance)
{
  // A record of any quality will do, because box and advance come from the face's metrics and not
  // from the polygon points.
  if (const OdTtfGlyph* glyph = cachedGlyph(character)) {
    box = glyph->box;
    advance = glyph->advance;
    return eOk;
  }
  OdCharDrawProps props;
  props.flags = 0;
  props.trackingFactor = 0.0;
  props.quality = 50;
  return glyphFor(character, advance, box, props);
}

bool OdTrueTypeFontWin::drawsFromAnotherFace(OdUInt16 character) const
{
  // As the glyph reader does: a character the face lacks comes from a linked face.
  if (!m_gdiState || kIsWindows9x) return false;
  std::unique_ptr<platform::ttgdi::Font> face = createFace(*m_gdiState, m_gdiState->logFont);
  // 0xFFFF is the index reported for a character the face does not have.
  return face && face->glyphIndex(char16_t(character)) == 0xFFFF && face->linkedFontFor(char16_t(character)) != nullptr;
}

// Fills the record from the face in the given mode and sets box and advance. The caller must have
// emptied outline for kQuick and kPolyDraw, since contours are appended to it; nativeOutline is
// emptied here.
bool OdTrueTypeFontWin::readOutline(OdTtfGlyph& glyph, OdUInt16 character, int mode)
{
  glyph.box = OdGeBoundBlock3d();
  std::unique_ptr<platform::ttgdi::Font> face = createFace(*m_gdiState, m_gdiState->logFont);
  if (!face) return false;
  const bool reorder = (m_languageFlags & platform::ttgdi::kGcpReorder) != 0;
  const bool shape = (m_languageFlags & platform::ttgdi::kGcpGlyphShape) != 0;
  OdUInt32 format;
  if (mode == kPolyDraw)
    format = platform::ttgdi::kGgoBezier | (reorder ? platform::ttgdi::kGgoGlyphIndex : 0u);
  else
    format = platform::ttgdi::kGgoNative | ((reorder && shape) ? platform::ttgdi::kGgoGlyphIndex : 0u);
  // A character the face lacks is read from a linked face that holds it, when there is one, at
  // any quality (a page drawn finely shows the ideographs of a Latin face as its glyphs do).
  if ((format & platform::ttgdi::kGgoGlyphIndex) == 0 && !kIsWindows9x &&
      face->glyphIndex(char16_t(character)) == 0xFFFF) {
    std::unique_ptr<platform::ttgdi::Font> linked = face->linkedFontFor(char16_t(character));
    if (linked) face = std::move(linked);
  }
  GlyphMetrics metrics;
  // Without a buffer the call returns the size needed and fills in the metrics. Zero means there
  // is nothing to draw, as for a space.
  OdUInt32 size = face->glyphOutline(character, format, metrics, nullptr);
  if (size == platform::ttgdi::kGdiError) {
    if (mode != kPolyDraw) return false;
    // Clearing the two low format bits asks for metrics alone, so a glyph with no Bezier outline
    // still gets its advance and is stored as one without an outline.
    if (face->glyphOutline(character, format & ~3u, metrics, nullptr) == platform::ttgdi::kGdiError) return false;
    size = 0;
  }
  if (size == 0) {
    glyph.advance.set(metrics.cellIncX, metrics.cellIncY);
    // With no ink to measure, the box spans the cell increments from the origin.
    glyph.box.set(OdGePoint3d(0.0, 0.0, 0.0), OdGePoint3d(metrics.cellIncX, metrics.cellIncY, 0.0));
    glyph.hasOutline = false;
    // A single placeholder type marks the empty glyph as a poly-draw record. Without it, glyphFor
    // would see a change of kind on each poly-draw request and read the glyph again.
    if (mode == kPolyDraw) glyph.pathTypes.resize(1, OdUInt8(0));
    return true;
  }
  // A size below 10 would otherwise give a growth step of 0.
  const int grow = std::max<int>(1, int(size / 10));
  Outline outline;
  if (face->glyphOutline(character, format, metrics, &outline) != platform::ttgdi::kGdiError) {
    glyph.advance.set(metrics.cellIncX, metrics.cellIncY);
    if (mode == kQuick) {
      glyph.outline.setGrowLength(grow);
      for (const platform::ttgdi::Polygon& polygon : outline) {
        const OdGePoint3d start = pointOf(polygon.start);
        std::vector<OdGePoint3d> points(1, start);
        walkContour(
            polygon, start, [&](const OdGePoint3d& p) { points.push_back(p); },
            [&](const OdGePoint3d& p, const OdGePoint3d& c, const OdGePoint3d& e) {
              // Each curve becomes three chords through the midpoints of its control legs. Start
              // (0, 0), control (10, 0) and end (10, 10) add (5, 0), (10, 5) and (10, 10); the
              // middle chord touches the true curve at (7.5, 2.5).
              points.push_back(midOf(p, c));
              points.push_back(midOf(c, e));
              points.push_back(e);
            });
        // Fewer than three points enclose nothing, so the contour is dropped before startContour
        // and leaves no empty entry in the counts.
        if (points.size() < 3) continue;
        glyph.outline.startContour();
        for (const OdGePoint3d& p : points) glyph.outline.addPoint(p);
        glyph.outline.addPoint(start);
      }
    } else if (mode == kCurves) {
      glyph.nativeOutline.clear();
      glyph.nativeOutline.segmentStarts.clear();
      glyph.nativeOutline.setGrowLength(grow);
      OdInt32 base = 0;
      for (const platform::ttgdi::Polygon& polygon : outline) {
        const OdGePoint3d start = pointOf(polygon.start);
        std::vector<OdGePoint3d> points(1, start);
        std::vector<OdInt32> starts;
        walkContour(
            polygon, start, [&](const OdGePoint3d& p) { points.push_back(p); },
            [&](const OdGePoint3d&, const OdGePoint3d& c, const OdGePoint3d& e) {
              // A segment starts at the point stored last, and its end is the start of a following
              // segment. In the first contour, a start point, one line point and two curves give
              // the starts 1 and 3.
              starts.push_back(base + OdInt32(points.size()) - 1);
              points.push_back(c);
              points.push_back(e);
            });
        if (points.size() < 3) continue;
        glyph.nativeOutline.startContour();
        for (const OdGePoint3d& p : points) glyph.nativeOutline.addPoint(p);
        glyph.nativeOutline.addPoint(start);
        for (OdInt32 s : starts) glyph.nativeOutline.segmentStarts.append(s);
        // The extra one is the closing point. A dropped contour skips this line and its starts are
        // discarded, so the indices keep matching the stored points.
        base += OdInt32(points.size()) + 1;
      }
    } else {
      OdInt32 total = 0;
      for (const platform::ttgdi::Polygon& polygon : outline) {
        // Two more than the curve points: the start and the closing repeat of it.
        total += 2;
        for (const platform::ttgdi::PolyCurve& curve : polygon.curves) total += OdInt32(curve.points.size());
      }
      glyph.vertexCount = total;
      glyph.pathTypes.clear();
      glyph.pathTypes.setPhysicalLength(OdUInt32(total));
      glyph.outline.setGrowLength(grow);
      for (const platform::ttgdi::Polygon& polygon : outline) {
        glyph.outline.startContour();
        glyph.outline.addPoint(pointOf(polygon.start));
        glyph.pathTypes.append(OdUInt8(6));
        for (const platform::ttgdi::PolyCurve& curve : polygon.curves) {
          const OdUInt8 type = curve.type == platform::ttgdi::kPrimLine ? 2 : 4;
          for (const FixedPoint& f : curve.points) {
            glyph.outline.addPoint(pointOf(f));
            glyph.pathTypes.append(type);
          }
        }
        glyph.outline.addPoint(pointOf(polygon.start));
        glyph.pathTypes.append(OdUInt8(3));
      }
    }
    glyph.hasOutline = true;
  }
  // The origin is the top left corner of the ink, so the bottom lies blackBoxY below it. Origin
  // (50, 700) with a black box of 600 by 720 gives (50, -20) to (650, 700).
  glyph.box.set(OdGePoint3d(metrics.originX, double(metrics.originY) - metrics.blackBoxY, 0.0),
                OdGePoint3d(double(metrics.originX) + metrics.blackBoxX, metrics.originY, 0.0));
  return true;
}

// Rebuilds outline from nativeOutline, which is left unchanged, so it can be sampled again at
// another accuracy without reading the face.
void OdTrueTypeFontWin::tessellateOutline(OdTtfGlyph& glyph, double deviation)
{
  glyph.deviation = deviation;
  glyph.outline.clear();
  glyph.faceList.clear();
  glyph.vertexCount = 0;
  glyph.outline.setGrowLength(-100);  // fine accuracies give thousands of samples
  const OdArray<OdGePoint3d>& points = glyph.nativeOutline.points();
  const OdArray<OdInt32>& counts = glyph.nativeOutline.counts();
  const OdArray<OdInt32>& starts = glyph.nativeOutline.segmentStarts;
  // With three equal knots at each end, a degree 2 curve over three control points is exactly the
  // quadratic Bezier segment.
  const double knotValues[6] = {0.0, 0.0, 0.0, 1.0, 1.0, 1.0};
  const OdGeKnotVector knots(6, knotValues, 1e-9);
  // Runs through segmentStarts once for all contours together, which works only because the starts
  // ascend and index the whole point array.
  OdUInt32 next = 0;
  OdInt32 base = 0;
  for (OdUInt32 c = 0; c < counts.length(); ++c) {
    glyph.outline.startContour();
    const OdInt32 end = base + counts[c];
    for (OdInt32 i = base; i < end;) {
      while (next < starts.length() && starts[next] < i) ++next;
      if (next < starts.length() && starts[next] == i && i + 2 < OdInt32(points.length())) {
        OdGePoint3dArray control;
        control.append(points[i]);
        control.append(points[i + 1]);
        control.append(points[i + 2]);
        OdGeNurbCurve3d curve(2, knots, control);
        OdGePoint3dArray samples;
        curve.getSamplePoints(0.0, 1.0, deviation, samples);
        for (const OdGePoint3d& p : samples) glyph.outline.addPoint(p);
        // Moves to the segment's end point and not past it, because that point may be the start of
        // the next segment.
        i += 2;
        ++next;
      } else {
        glyph.outline.addPoint(points[i]);
        ++i;
      }
    }
    base = end;
  }
}

void OdTrueTypeFontWin::buildFaceList(OdTtfGlyph& glyph)
{
  // An existing face list means the outline has been processed already; going on would slant it a
  // second time. Code that replaces the outline must therefore clear faceList too.
  if (glyph.outline.numContours() == 0 || !glyph.faceList.isEmpty()) return;
  std::vector<OdGePoint3d> points(glyph.outline.points().begin(), glyph.outline.points().end());
  std::vector<OdInt32> counts(glyph.outline.counts().begin(), glyph.outline.counts().end());
  if (m_simulateItalic) {
    const double t = std::tan(kShear);
    for (OdGePoint3d& p : points) p.x += p.y * t;
  }
  const bool hasTypes = !glyph.pathTypes.isEmpty();
  // Poly-draw outlines are not split, because pathTypes has one entry per point and a changed
  // point count would put the two out of step.
  if (!hasTypes) {
    size_t first = 0;
    for (OdInt32& n : counts) {
      // The count may change, so the next contour's start is worked out from the returned value
      // and not from the old one.
      n = splitSelfCrossings(points, first, n);
      first += size_t(n);
    }
  }
  if (m_simulateItalic || !hasTypes) rebuild(glyph.outline, points, counts);
  glyph.faceList.setGrowLength(-100);
  // One contour needs no nesting test. Four points give the list 4, 0, 1, 2, 3.
  if (counts.size() == 1) {
    glyph.vertexCount = counts[0];
    glyph.faceList.append(counts[0]);
    for (OdInt32 i = 0; i < counts[0]; ++i) glyph.faceList.append(i);
    return;
  }
  std::vector<ContourRecord> records;
  OdInt32 start = 0;
  for (OdInt32 n : counts) {
    const OdGePoint3d* p = points.data() + start;
    double d = 0.0;
    for (OdInt32 k = 0; k + 1 < n; ++k) d += p[k + 1].x * p[k].y - p[k].x * p[k + 1].y;
    if (n > 0) d += p[n - 1].y * p[0].x - p[n - 1].x * p[0].y;
    // Contours without area are left out of the faces, except in poly-draw outlines, where all are
    // kept.
    if (std::fabs(d) > kAreaTolerance || hasTypes) {
      ContourRecord record{std::fabs(d), true, n, start, -1};
      // Keeps the records in order of falling area, equal areas in contour order. A contour's
      // parent then always has a lower index than the contour itself, which the loops below rely
      // on.
      auto at = std::find_if(records.begin(), records.end(), [&](const ContourRecord& r) { return r.area < record.area; });
      records.insert(at, record);
    }
    // Advances for contours left out as well, since their points remain in the outline and the
    // vertex indices must match it.
    start += n;
  }
  glyph.vertexCount = start;
  for (size_t x = records.size(); x-- > 1;) {
    const OdGePoint3d& firstPoint = points[size_t(records[x].start)];
    const OdGePoint3d& middlePoint = points[size_t(records[x].start + records[x].count / 2)];
    // Searches from the next larger contour upwards, so the first match is the closest one around
    // it. Two points are tested, the first and the middle one, so a contour with only one of them
    // inside is not taken as nested.
    for (size_t y = x; y-- > 0;) {
      const OdGePoint3d* p = points.data() + records[y].start;
      if (contains(p, records[y].count, firstPoint) && contains(p, records[y].count, middlePoint)) {
        records[x].parent = int(y);
        break;
      }
    }
  }
  // Goes from large to small, so a parent's role is settled before its children ask for it. Roles
  // alternate with depth: an outermost contour is solid, one inside it is a hole, and one inside
  // that hole is solid again.
  for (ContourRecord& r : records)
    if (r.parent < 0 || records[size_t(r.parent)].isHole) r.isHole = false;
  for (size_t x = 0; x < records.size(); ++x) {
    if (records[x].isHole) continue;
    glyph.faceList.append(records[x].count);
    for (OdInt32 i = 0; i < records[x].count; ++i) glyph.faceList.append(records[x].start + i);
    for (size_t h = x + 1; h < records.size(); ++h) {
      if (!records[h].isHole || records[h].parent != int(x)) continue;
      // A negative count marks a hole in the face before it. A ring of two five-point contours
      // gives 5, 0 to 4, then -5, 5 to 9. Holes are looked for after x only, as they are never
      // larger than their parent.
      glyph.faceList.append(-records[h].count);
      for (OdInt32 i = 0; i < records[h].count; ++i) glyph.faceList.append(records[h].start + i);
    }
  }
}
