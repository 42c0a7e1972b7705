// OdDbMline: the drawing: the fill between the outer elements, the cap arcs and lines, the
// joint lines and the element lines with their breaks, each element in its style's colour and
// linetype. Drawing for explode gives every element dash on its own and no fill.
#include <algorithm>
#include <cmath>
#include <vector>
#include "database/entities/OdDbMline.h"
#include "database/entities/OdDbMlineImpl.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "database/symtab/OdDbMlineStyleImpl.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"

namespace
{
const double kPi = 3.14159265358979323846;
typedef OdDbMlineStyleImpl Style;

// Draws one multiline for a single call and holds only references, so it must not outlive the
// implementation, the style and the draw context it was given. draw() sets the fill mode first,
// then emits the fill, the cap arcs and, last, the joints and element lines. It indexes the first
// and last vertex directly, so the caller has to rule out an empty vertex list.
class MlineDrawer
{
public:
  MlineDrawer(const OdDbMlineImpl& d, const Style& style, OdGiWorldDraw* draw)
      : m_d(d), m_style(style), m_geometry(draw->geometry()), m_traits(draw->subEntityTraits()),
        m_n(int(d.m_vertices.size())), m_closed(d.closed())
  {
    m_explode = draw->regenType() == kOdGiForExplode;
    // The transient flag counts only in a draw for explode; there it turns off both ends and the
    // inner joints together.
    const bool noCaps = m_explode && (d.m_flags & OdDbMlineImpl::kTransientNoCaps) != 0;
    m_startOff = noCaps || (d.m_flags & OdDbMlineImpl::kStartCapsSuppressed) != 0;
    m_endOff = noCaps || (d.m_flags & OdDbMlineImpl::kEndCapsSuppressed) != 0;
    m_skipJoints = noCaps;
  }

  void draw()
  {
    if (!m_explode && has(Style::kFill) && m_d.m_lineCount > 1) {
      m_traits.setFillType(kOdGiFillAlways);
      OdCmEntityColor fill;
      fill.setColor(m_style.m_fillColor.color());
      m_traits.setTrueColor(fill);
      drawFill();
    } else {
      m_traits.setFillType(kOdGiFillNever);
    }
    if (!m_closed) {
      // An outer arc needs two elements to connect. Inner arcs need four, because the first inner
      // pair is elements 1 and m - 2, which are the same element when there are three.
      if (!m_startOff && ((has(Style::kStartRound) && m_d.m_lineCount > 1) || (has(Style::kStartInner) && m_d.m_lineCount > 3)))
        drawCapArcs(has(Style::kStartRound), has(Style::kStartInner), 0, m_d.m_normal, -m_d.m_vertices[0].m_direction,
                    m_style.m_startAngle);
      // The end mirrors the start: reversed axis, forward direction and the supplement of the
      // angle, so its arcs bulge past the last vertex. An end angle of 60 degrees is passed as
      // 120.
      if (!m_endOff && ((has(Style::kEndRound) && m_d.m_lineCount > 1) || (has(Style::kEndInner) && m_d.m_lineCount > 3)))
        drawCapArcs(has(Style::kEndRound), has(Style::kEndInner), m_n - 1, -m_d.m_normal,
                    m_d.m_vertices[m_n - 1].m_direction, kPi - m_style.m_endAngle);
    }
    drawVertices();
  }

private:
  bool has(unsigned flag) const { return (m_style.m_flags & flag) != 0; }
  unsigned entries(int k) const { return m_d.m_vertices[k].m_elementParams.size(); }
  const OdArray<double>& params(int k, unsigned e) const { return m_d.m_vertices[k].m_elementParams[e].m_segmentParams; }
  // An element without parameters gets distance 0 and so falls on the vertex itself.
  double s0(int k, unsigned e) const
  {
    return e < entries(k) && !params(k, e).isEmpty() ? params(k, e)[0] : 0.0;
  }
  OdGePoint3d S(int k, unsigned e) const { return m_d.elementPoint(k, int(e)); }
  // Halfway between two elements on the miter: distances 3 and -1 give the point 1 along it.
  OdGePoint3d middle(int k, unsigned a, unsigned b) const
  {
    const MlineVertex& v = m_d.m_vertices[k];
    return v.m_point + v.m_miter * ((s0(k, a) + s0(k, b)) / 2.0);
  }
  const OdDbMlineStyleElement* element(unsigned index) const
  {
    return index < m_style.m_elements.size() ? &m_style.m_elements[index] : nullptr;
  }
  // An index outside the style compares as different, so callers then draw the two halves
  // separately.
  bool sameLook(unsigned a, unsigned b) const
  {
    const OdDbMlineStyleElement* ea = element(a);
    const OdDbMlineStyleElement* eb = element(b);
    return ea && eb && ea->m_color == eb->m_color && ea->m_linetypeId == eb->m_linetypeId;
  }
  void useElement(unsigned index)
  {
    const OdDbMlineStyleElement* e = element(index);
    if (!e) return;
    OdCmEntityColor color;
    color.setColor(e->m_color.color());
    m_traits.setTrueColor(color);
    m_traits.setLineType(e->m_linetypeId.stub());
  }
  void drawElementPolyline(unsigned index, const std::vector<OdGePoint3d>& points, bool piecewise)
  {
    if (points.empty()) return;
    useElement(index);
    // Fewer than three points are one piece in either mode. A lone point also has to leave here,
    // since the pair loop below would drop it.
    if (!piecewise || points.size() < 3) {
      m_geometry.polyline(OdInt32(points.size()), points.data(), &m_d.m_normal, -1);
      return;
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) m_geometry.polyline(2, &points[i], &m_d.m_normal, -1);
  }

  // The start corner of an element moved along the first segment by its first break.
  OdGePoint3d startCorner(unsigned e) const
  {
    OdGePoint3d corner = S(0, e);
    if (m_closed || e >= entries(0) || params(0, e).size() < 2) return corner;
    const OdArray<double>& p = params(0, e);
    // Distances {0.5, 2, 5, 7} move the corner 2 along the segment, to where the line first
    // starts; the default {t, 0} leaves it on the miter.
    return corner + m_d.m_vertices[0].m_direction * std::min(p[1], p.last());
  }
  // The end corner of an element on the last segment of an open multiline.
  OdGePoint3d endCorner(unsigned eLast, unsigned ePrevious) const
  {
    const int k = m_n - 1;
    // The last vertex's own distances take precedence. They are measured from its miter along its
    // direction, which on an open multiline repeats that of the last segment.
    if (eLast < entries(k) && params(k, eLast).size() >= 2)
      return S(k, eLast) + m_d.m_vertices[k].m_direction * params(k, eLast).last();
    if (ePrevious < entries(k - 1)) {
      const OdArray<double>& p = params(k - 1, ePrevious);
      // An odd size above 1 means that each start has its stop, so the line ended on this segment:
      // {0.5, 0, 4} puts the corner 4 along it. With an even size the line is still running and
      // reaches the last miter.
      if (p.size() > 1 && p.size() % 2 == 1) return S(k - 1, ePrevious) + m_d.m_vertices[k - 1].m_direction * p.last();
    }
    return S(k, eLast);
  }
  void quad(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, const OdGePoint3d& d)
  {
    const OdGePoint3d points[4] = {a, b, c, d};
    m_geometry.polygon(4, points);
  }

  void drawFill()
  {
    // A single vertex has no segment to fill.
    if (m_n < 2 || entries(0) == 0) return;
    auto last = [this](int k) { return entries(k) ? entries(k) - 1 : 0u; };
    OdGePoint3d a = startCorner(0), b = startCorner(last(0));
    // a and b carry the far edge of one quad over as the near edge of the next. The loop leaves
    // out the last segment, whose far corners depend on whether the multiline is closed.
    for (int k = 1; k <= m_n - 2; ++k) {
      const OdGePoint3d c = S(k, 0), d = S(k, last(k));
      quad(a, c, d, b);
      a = c;
      b = d;
    }
    if (m_closed) {
      quad(a, S(m_n - 1, 0), S(m_n - 1, last(m_n - 1)), b);
      // The closing segment, from the last vertex back to the first.
      quad(S(m_n - 1, 0), S(0, 0), S(0, last(0)), S(m_n - 1, last(m_n - 1)));
      return;
    }
    quad(a, endCorner(0, 0), endCorner(last(m_n - 1), last(m_n - 2)), b);
    if (!m_startOff && (has(Style::kStartRound) || (has(Style::kStartInner) && m_d.m_lineCount > 3)))
      drawRoundCapFill(0, has(Style::kStartRound), m_style.m_startAngle);
    if (!m_endOff && (has(Style::kEndRound) || (has(Style::kEndInner) && m_d.m_lineCount > 3)))
      drawRoundCapFill(m_n - 1, has(Style::kEndRound), m_style.m_endAngle + kPi);
  }

  void drawRoundCapFill(int k, bool outer, double angle)
  {
    const unsigned m = entries(k);
    if (m == 0 || (!outer && m < 4)) return;
    const unsigned front = outer ? 0 : 1, back = outer ? m - 1 : m - 2;
    const MlineVertex& v = m_d.m_vertices[k];
    const double radius = std::fabs(s0(k, front) - s0(k, back)) / 2.0;
    OdGeVector3d start = v.m_direction;
    // For the start cap this is the miter, and the half turn about the normal sweeps behind the
    // first vertex. The end call adds pi, so the sector begins on the opposite side and sweeps
    // past the last vertex.
    start.rotateBy(angle, m_d.m_normal);
    m_geometry.circularArc(middle(k, front, back), radius, m_d.m_normal, start, kPi, kOdGiArcSector);
  }

  void drawCapArcs(bool outer, bool inner, int k, const OdGeVector3d& axis, const OdGeVector3d& startVector, double x)
  {
    const unsigned m = entries(k);
    if (m < 2) return;
    int front = outer ? 0 : 1, back = int(m) - 1 - front;
    // Pairs are taken from the outside inwards: five elements with outer and inner arcs give (0,
    // 4) and (1, 3), and the middle one gets no arc.
    for (; front < back; ++front, --back) {
      const double radius = std::fabs(s0(k, unsigned(front)) - s0(k, unsigned(back))) / 2.0;
      const OdGePoint3d centre = middle(k, unsigned(front), unsigned(back));
      useElement(unsigned(front));
      // Elements that look alike share one half circle. Otherwise it is split at startVector, and
      // the sweeps kPi - x and x add up to the same half circle: at x = 60 degrees the front
      // element gets 120 and the back one 60.
      if (sameLook(unsigned(front), unsigned(back))) {
        OdGeVector3d from = startVector;
        from.rotateBy(x, axis);
        m_geometry.circularArc(centre, radius, -axis, from, kPi, kOdGiArcSimple);
      } else {
        m_geometry.circularArc(centre, radius, -axis, startVector, kPi - x, kOdGiArcSimple);
        useElement(unsigned(back));
        m_geometry.circularArc(centre, radius, axis, startVector, x, kOdGiArcSimple);
      }
      if (!inner) break;
    }
  }

  void drawJoint(int k)
  {
    const unsigned m = entries(k);
    if (m == 0) return;
    const unsigned first = 0, last = m - 1;
    const unsigned styleLast = m_style.m_elements.isEmpty() ? 0 : m_style.m_elements.size() - 1;
    if (sameLook(0, styleLast)) {
      drawElementPolyline(0, {S(k, first), S(k, last)}, false);
      return;
    }
    // With different looks each outer element colours its own half of the joint, up to the middle.
    const OdGePoint3d mid = middle(k, first, last);
    drawElementPolyline(0, {S(k, first), mid}, false);
    drawElementPolyline(styleLast, {S(k, last), mid}, false);
  }

  void drawVertices()
  {
    const unsigned count = m_d.m_lineCount;
    // One pending polyline per element, carried across vertices so that an unbroken line goes out
    // as a whole and not per segment.
    std::vector<std::vector<OdGePoint3d>> lists(count);
    // Whether the element is still being drawn when its last handled segment ends.
    std::vector<bool> penDown(count, true);
    for (int k = 0; k < m_n; ++k) {
      bool joint = false;
      // On a closed multiline the first and last vertex carry miter joints, which also obey the
      // start and end suppression.
      if (k == 0) joint = (m_closed ? has(Style::kMiters) : has(Style::kStartSquare)) && !m_startOff;
      else if (k == m_n - 1) joint = (m_closed ? has(Style::kMiters) : has(Style::kEndSquare)) && !m_endOff;
      else joint = has(Style::kMiters) && !m_skipJoints;
      if (joint) drawJoint(k);
      const MlineVertex& v = m_d.m_vertices[k];
      for (unsigned e = 0; e < entries(k) && e < count; ++e) {
        const OdArray<double>& p = params(k, e);
        if (p.isEmpty()) continue;
        const OdGePoint3d s = S(k, e);
        if (p.size() == 1) {
          // With no distances along this segment the element keeps its state: a running line
          // passes through the corner, a stopped one stays off.
          if (penDown[e]) lists[e].push_back(s);
          continue;
        }
        unsigned j = 1;
        for (; j < p.size(); ++j) {
          lists[e].push_back(s + v.m_direction * p[j]);
          // Odd positions start a dash, even ones end and emit it. {0.5, 0, 2, 3} draws from 0 to
          // 2, starts again at 3 and leaves that point pending for the next vertex.
          if (j % 2 == 0) {
            drawElementPolyline(e, lists[e], m_explode);
            lists[e].clear();
          }
        }
        // j is now p.size(), so an odd number of distances means the last start has no stop yet.
        penDown[e] = (j - 1) % 2 == 1;
      }
    }
    for (unsigned e = 0; e < count; ++e) {
      if (lists[e].empty()) continue;
      // A line still running at the last vertex is led back to the first miter.
      if (m_closed) lists[e].push_back(S(0, e));
      drawElementPolyline(e, lists[e], m_explode);
    }
  }

  const OdDbMlineImpl& m_d;
  const Style& m_style;
  OdGiWorldGeometry& m_geometry;
  OdGiSubEntityTraits& m_traits;
  const int m_n;
  const bool m_closed;
  bool m_explode = false;
  bool m_startOff = false, m_endOff = false, m_skipJoints = false;
};
}  // namespace

bool OdDbMline::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbMlineImpl* impl = readImpl(this);
  if (impl->m_vertices.isEmpty()) return true;
  OdDbObjectPtr object = impl->m_styleId.openObject();
  if (object.isNull()) return true;
  OdDbMlineStylePtr style = OdDbMlineStyle::castFrom(object.get());
  if (style.isNull()) throw OdError(eNotThatKindOfClass);
  const Style& fields = *static_cast<const Style*>(OdDbObjectImpl::getImpl(style.get()));
  if (fields.m_elements.size() != impl->m_lineCount) {
    // The style's elements changed: the multiline lays its elements out anew.
    OdDbMlineImpl* own = implOf(this);
    own->m_lineCount = OdUInt8(fields.m_elements.size());
    own->invalidateOffset();
    // The old parameters have to go, because recomputeAll lays out elements only at vertices that
    // have none.
    for (MlineVertex& vertex : own->m_vertices) vertex.m_elementParams.clear();
    own->recomputeAll();
  }
  MlineDrawer(*impl, fields, worldDraw).draw();
  return true;
}
