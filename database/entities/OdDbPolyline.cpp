// OdDbPolyline: run-time class, vertex data, segments, curve queries, drawing, transform,
// explode, audit and filing.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbPolyline.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dPolylineImpl.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbPolylineImpl.h"
#include "database/entities/OdDbSubentMarkers.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiPolyline.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"

// Keeps a flat polyline as a list of plane points plus side lists of bulges, width pairs and
// identifiers that share its index and may be shorter. The implementation turns an index into a
// segment; the curve queries turn a parameter into an index and a fraction, so 2.5 is halfway
// along the segment from vertex 2. Points stay in the plane of the normal at one elevation and
// become world points on the way out. DWG filing uses one routine for both directions, DXF a table
// of group rows, and older releases get a 2D polyline or an extra record.
ODDB_DEFINE_MAP_CLASS(OdDbPolyline, OdDbPolylineImpl)

OdDbPolyline::OdDbPolyline(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbPolyline::~OdDbPolyline() = default;

// ---- the implementation's geometry -------------------------------------------------------------

namespace
{
const double kPolylinePi = 3.14159265358979323846;

// Magnitudes up to 1e-10 count as zero. Segment kinds, arc building and explode share this test
// and so agree on which bulges are flat. hasBulges compares exactly instead: a bulge of 1e-12
// makes it answer true, yet that segment is still a line.
bool nonZero(double value) { return value > 1e-10 || value < -1e-10; }

// Checks against the vertex list alone. A valid vertex index can still lie past the end of a side
// list, so side values are fetched through bulgeAt, widthsAt and identifierAt rather than by
// direct indexing.
void checkIndex(const OdDbPolylineImpl* impl, unsigned int index)
{
  if (index >= impl->m_vertices.size()) throw OdError(eInvalidIndex);
}
}  // namespace

// Looks at the per-vertex pairs and leaves the constant width out: constant width 2 with no pairs
// answers false. Filing depends on this to choose between one constant width and a pair for each
// vertex.
bool OdDbPolylineImpl::hasWidths() const
{
  for (const OdDbPolylineWidths& w : m_widths)
    if (w.m_start != 0.0 || w.m_end != 0.0) return true;
  return false;
}

bool OdDbPolylineImpl::hasBulges() const
{
  for (double b : m_bulges)
    if (b != 0.0) return true;
  return false;
}

bool OdDbPolylineImpl::hasIdentifiers() const
{
  for (OdInt32 id : m_vertexIdentifiers)
    if (id != 0) return true;
  return false;
}

// A list that ends early stands for straight segments from there on. With bulges {0.5} and four
// vertices, index 0 gives 0.5 and indexes 1 to 3 give 0.
double OdDbPolylineImpl::bulgeAt(unsigned int index) const { return index < m_bulges.size() ? m_bulges[index] : 0.0; }

OdInt32 OdDbPolylineImpl::identifierAt(unsigned int index) const
{
  return index < m_vertexIdentifiers.size() ? m_vertexIdentifiers[index] : 0;
}

OdDbPolylineWidths OdDbPolylineImpl::widthsAt(unsigned int index) const
{
  // A constant width above the zero limit wins even where a pair is stored. Otherwise the pair is
  // used, and a vertex past the end of the pairs falls back to the constant.
  if (index < m_widths.size() && !nonZero(m_constantWidth)) return m_widths[index];
  OdDbPolylineWidths constant;
  constant.m_start = constant.m_end = m_constantWidth;
  return constant;
}

void OdDbPolylineImpl::setWidthsAt(unsigned int index, double startWidth, double endWidth)
{
  if (m_widths.size() <= index) {
    // Vertices skipped over by the growth take the constant width, which is what widthsAt gave for
    // them before they had an entry. With constant 0 and no pairs, setting (1, 1) at index 2
    // leaves {(0, 0), (0, 0), (1, 1)}.
    OdDbPolylineWidths constant;
    constant.m_start = constant.m_end = m_constantWidth;
    m_widths.resize(index + 1, constant);
  }
  m_widths[index].m_start = startWidth;
  m_widths[index].m_end = endWidth;
}

void OdDbPolylineImpl::setBulgeAt(unsigned int index, double bulge)
{
  // Grows just far enough to hold the index, with zeros for the vertices before it. The index is
  // not compared with the vertex count here; the callers either check it first or pass the last
  // vertex.
  if (m_bulges.size() <= index) m_bulges.resize(index + 1, 0.0);
  m_bulges[index] = bulge;
}

void OdDbPolylineImpl::setIdentifierAt(unsigned int index, OdInt32 identifier)
{
  if (m_vertexIdentifiers.size() <= index) m_vertexIdentifiers.resize(index + 1, 0);
  m_vertexIdentifiers[index] = identifier;
}

// An empty list becomes (0, 0) twice and a lone vertex is doubled; longer lists stay as they are.
// The first step feeds the second, so their order matters. Side lists need no change, since
// missing entries read as defaults.
void OdDbPolylineImpl::completeToTwoVertices()
{
  if (m_vertices.isEmpty()) m_vertices.push_back(OdGePoint2d(0.0, 0.0));
  if (m_vertices.size() == 1) m_vertices.push_back(m_vertices[0]);
}

// The elevation is the z of the point within its own plane, so it must be added before the plane
// is turned into the world. With the default normal the matrix is skipped and the result is (x, y,
// elevation).
OdGePoint3d OdDbPolylineImpl::worldPoint(const OdGePoint2d& point) const
{
  OdGePoint3d world(point.x, point.y, m_elevation);
  if (odDbIsNonDefaultNormal(m_normal)) world.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
  return world;
}

// Directions turn with the plane but take no elevation, which would tilt them.
OdGeVector3d OdDbPolylineImpl::worldVector(const OdGeVector3d& vector) const
{
  if (!odDbIsNonDefaultNormal(m_normal)) return vector;
  OdGeVector3d world = vector;
  return world.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
}

// The last vertex starts a segment when the polyline is closed: with three vertices, index 2 is a
// point if open and runs back to vertex 0 if closed. The index != 0 test keeps a lone vertex a
// point even when closed. Points are compared before the bulge is looked at, so equal neighbours
// are coincident whatever their bulge.
int OdDbPolylineImpl::segType(unsigned int index) const
{
  const unsigned int n = m_vertices.size();
  if (index >= n) return OdDbPolyline::kEmpty;
  unsigned int next = index + 1;
  if (next >= n) {
    if (m_closed && index != 0) next = 0;
    else return OdDbPolyline::kPoint;
  }
  if (m_vertices[index].isEqualTo(m_vertices[next])) return OdDbPolyline::kCoincident;
  if (index >= m_bulges.size()) return OdDbPolyline::kLine;
  return nonZero(m_bulges[index]) ? OdDbPolyline::kArc : OdDbPolyline::kLine;
}

// Throws where no segment starts: past the list, or at the last vertex of an open polyline. A
// closed polyline of one vertex gives 0, the start itself, so segType is the test for a segment
// with length.
unsigned int OdDbPolylineImpl::segmentEnd(unsigned int index) const
{
  const unsigned int n = m_vertices.size();
  if (index >= n) throw OdError(eInvalidIndex);
  if (index + 1 < n) return index + 1;
  if (!m_closed) throw OdError(eInvalidIndex);
  return 0;
}

void OdDbPolylineImpl::arc2d(unsigned int index, OdGeCircArc2d& arc) const
{
  const unsigned int next = segmentEnd(index);
  if (!nonZero(bulgeAt(index))) throw OdError(eInvalidInput);
  // Reading m_bulges directly is in range here: past the end of the list bulgeAt gives 0, and the
  // test above has already refused that.
  arc.set(m_vertices[index], m_vertices[next], m_bulges[index]);
}

void OdDbPolylineImpl::arc3d(unsigned int index, OdGeCircArc3d& arc) const
{
  OdGeCircArc2d flat;
  arc2d(index, flat);
  const OdGePoint2d c = flat.center();
  const OdGeVector2d ref = flat.refVec();
  // The angles are passed on unchanged, so the direction has to be carried by the normal: an arc
  // that runs clockwise about m_normal runs counterclockwise about its opposite.
  const OdGeVector3d normal = flat.isClockWise() ? -m_normal : m_normal;
  arc.set(worldPoint(c), normal, worldVector(OdGeVector3d(ref.x, ref.y, 0.0)), flat.radius(), flat.startAng(),
          flat.endAng());
}

void OdDbPolylineImpl::line3d(unsigned int index, OdGeLineSeg3d& line) const
{
  const unsigned int next = segmentEnd(index);
  line.set(worldPoint(m_vertices[index]), worldPoint(m_vertices[next]));
}

unsigned int OdDbPolylineImpl::segmentCount() const
{
  const unsigned int n = m_vertices.size();
  // The count is unsigned, so without this test an empty open polyline would wrap n - 1 to a huge
  // number. Four vertices give three segments when open and four when closed.
  if (n == 0) return 0;
  return m_closed ? n : n - 1;
}

double OdDbPolylineImpl::segmentLength(unsigned int index) const
{
  switch (segType(index)) {
  case OdDbPolyline::kLine:
    return (m_vertices[segmentEnd(index)] - m_vertices[index]).length();
  case OdDbPolyline::kArc: {
    OdGeCircArc2d arc;
    arc2d(index, arc);
    // Radius times sweep in radians. Vertices 2 apart with bulge 1 make a half circle of radius 1,
    // so the length is pi.
    return arc.radius() * (arc.endAng() - arc.startAng());
  }
  // Points, coincident vertices and an index past the list have no length. getDistAtParam relies
  // on this when it reaches index n at the end of a closed polyline.
  default:
    return 0.0;
  }
}

// Four vertices end at 3 when open and at 4 when closed. Below two vertices param is still set, to
// the vertex count, but the status is eDegenerateGeometry, and the parameter queries hand that
// status on.
OdResult OdDbPolylineImpl::endParam(double& param) const
{
  const unsigned int n = m_vertices.size();
  param = n;
  if (n < 2) return eDegenerateGeometry;
  param = m_closed ? n : n - 1;
  return eOk;
}

// ---- vertex data ---------------------------------------------------------------------------

unsigned int OdDbPolyline::numVerts() const { return readImpl(this)->m_vertices.size(); }

void OdDbPolyline::getPointAt(unsigned int index, OdGePoint2d& point) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  checkIndex(impl, index);
  point = impl->m_vertices[index];
}

void OdDbPolyline::getPointAt(unsigned int index, OdGePoint3d& point) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  checkIndex(impl, index);
  // Unlike the 2D overload, which gives the stored plane coordinates, this one applies the
  // elevation and the normal.
  point = impl->worldPoint(impl->m_vertices[index]);
}

void OdDbPolyline::setPointAt(unsigned int index, const OdGePoint2d& point)
{
  OdDbPolylineImpl* impl = writeImpl(this);
  checkIndex(impl, index);
  impl->m_vertices[index] = point;
}

double OdDbPolyline::getBulgeAt(unsigned int index) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  checkIndex(impl, index);
  return impl->bulgeAt(index);
}

void OdDbPolyline::setBulgeAt(unsigned int index, double bulge)
{
  OdDbPolylineImpl* impl = writeImpl(this);
  checkIndex(impl, index);
  impl->setBulgeAt(index, bulge);
}

void OdDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  checkIndex(impl, index);
  const OdDbPolylineWidths w = impl->widthsAt(index);
  startWidth = w.m_start;
  endWidth = w.m_end;
}

void OdDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth)
{
  OdDbPolylineImpl* impl = writeImpl(this);
  checkIndex(impl, index);
  impl->setWidthsAt(index, startWidth, endWidth);
}

OdInt32 OdDbPolyline::getVertexIdentifierAt(unsigned int index) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  checkIndex(impl, index);
  return impl->identifierAt(index);
}

void OdDbPolyline::setVertexIdentifierAt(unsigned int index, OdInt32 identifier)
{
  OdDbPolylineImpl* impl = writeImpl(this);
  checkIndex(impl, index);
  impl->setIdentifierAt(index, identifier);
}

// An index equal to the vertex count appends; a larger one throws before anything changes. Later
// vertices move up by one, and side entries at or past the index move with them, so they stay with
// their own vertex.
void OdDbPolyline::addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge, double startWidth,
                               double endWidth, OdInt32 vertexIdentifier)
{
  OdDbPolylineImpl* impl = writeImpl(this);
  if (index > impl->m_vertices.size()) throw OdError(eInvalidIndex);
  impl->m_vertices.insertAt(index, point);
  if (index < impl->m_bulges.size()) {
    impl->m_bulges.insertAt(index, bulge);
  } else if (nonZero(bulge)) {
    // The gap before the new entry is filled with zeros. Inserting at 2 with bulge 0.5 into a
    // polyline with no bulges gives {0, 0, 0.5}; the vertices behind it need no entry. A flat
    // bulge past the end of the list is not stored at all.
    impl->m_bulges.resize(index, 0.0);
    impl->m_bulges.push_back(bulge);
  }
  if (index < impl->m_vertexIdentifiers.size() || vertexIdentifier != 0) {
    // insertAt needs a list that reaches the index, hence the padding first. An identifier of 0
    // past the end of the list skips this block, since identifierAt answers 0 there anyway.
    if (impl->m_vertexIdentifiers.size() < index) impl->m_vertexIdentifiers.resize(index, 0);
    impl->m_vertexIdentifiers.insertAt(index, vertexIdentifier);
  }
  OdDbPolylineWidths pair;
  // A negative width is stored as 0, so -1 and 0.5 become 0 and 0.5.
  pair.m_start = startWidth < 0.0 ? 0.0 : startWidth;
  pair.m_end = endWidth < 0.0 ? 0.0 : endWidth;
  if (index < impl->m_widths.size()) {
    impl->m_widths.insertAt(index, pair);
  } else if (pair.m_start > 0.0 || pair.m_end > 0.0) {
    // The vertices between the old end of the list and the index get pairs of zeros. A pair of two
    // zeros past the end adds no entry.
    impl->m_widths.resize(index, OdDbPolylineWidths());
    impl->m_widths.push_back(pair);
  }
}

void OdDbPolyline::removeVertexAt(unsigned int index)
{
  OdDbPolylineImpl* impl = writeImpl(this);
  checkIndex(impl, index);
  // The last remaining vertex cannot be removed, and the refusal comes before any list is touched.
  if (impl->m_vertices.size() == 1) throw OdError(eDegenerateGeometry);
  impl->m_vertices.removeAt(index);
  // A list that ends before the index has nothing to drop. Where it reaches, the entry must go
  // along with its vertex or the later ones would shift: bulges {0, 1, 2} without vertex 1 become
  // {0, 2}.
  if (index < impl->m_bulges.size()) impl->m_bulges.removeAt(index);
  if (index < impl->m_widths.size()) impl->m_widths.removeAt(index);
  if (index < impl->m_vertexIdentifiers.size()) impl->m_vertexIdentifiers.removeAt(index);
}

// Clears the closed and linetype generation flags and sets the vertex count: 0 without reuse,
// otherwise count, keeping the old vertices that fit. Side lists are cut when longer but not
// grown. Constant width, elevation, thickness and normal keep their values.
void OdDbPolyline::reset(bool reuse, unsigned int count)
{
  OdDbPolylineImpl* impl = writeImpl(this);
  impl->m_closed = false;
  impl->m_linetypeGeneration = false;
  if (!reuse) count = 0;
  impl->m_vertices.resize(count);
  if (impl->m_bulges.size() > count) impl->m_bulges.resize(count);
  if (impl->m_widths.size() > count) impl->m_widths.resize(count);
  if (impl->m_vertexIdentifiers.size() > count) impl->m_vertexIdentifiers.resize(count);
}

// Tests whether the bulge list is empty, not what it holds, so a list of zeros answers false here
// while hasBulges also answers false.
bool OdDbPolyline::isOnlyLines() const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  return impl->m_bulges.isEmpty() && !impl->hasWidths();
}

bool OdDbPolyline::hasBulges() const { return readImpl(this)->hasBulges(); }
bool OdDbPolyline::hasWidth() const { return readImpl(this)->hasWidths(); }
bool OdDbPolyline::hasVertexIdentifiers() const { return readImpl(this)->hasIdentifiers(); }
void OdDbPolyline::setClosed(bool closed) { writeImpl(this)->m_closed = closed; }
bool OdDbPolyline::hasPlinegen() const { return readImpl(this)->m_linetypeGeneration; }
void OdDbPolyline::setPlinegen(bool plinegen) { writeImpl(this)->m_linetypeGeneration = plinegen; }
double OdDbPolyline::elevation() const { return readImpl(this)->m_elevation; }
void OdDbPolyline::setElevation(double elevation) { writeImpl(this)->m_elevation = elevation; }
double OdDbPolyline::getConstantWidth() const { return readImpl(this)->m_constantWidth; }

void OdDbPolyline::setConstantWidth(double width)
{
  if (width < 0.0) throw OdError(eInvalidInput);
  OdDbPolylineImpl* impl = writeImpl(this);
  impl->m_constantWidth = width;
  // With the pairs gone hasWidths answers false, which is what makes both the DWG and the DXF
  // writer file the constant width.
  impl->m_widths.clear();
}

double OdDbPolyline::thickness() const { return readImpl(this)->m_thickness; }
void OdDbPolyline::setThickness(double thickness) { writeImpl(this)->setThickness(thickness); }
OdGeVector3d OdDbPolyline::normal() const { return readImpl(this)->m_normal; }
// Stores the normal at unit length and leaves the plane coordinates and the elevation alone, so a
// new normal moves the polyline in the world.
void OdDbPolyline::setNormal(const OdGeVector3d& normal) { writeImpl(this)->m_normal = odDbUnitNormal(normal); }

OdDbPolyline::SegType OdDbPolyline::segType(unsigned int index) const
{
  return SegType(readImpl(this)->segType(index));
}

// The bulge is not looked at: for a curved segment the result is its chord. An index where no
// segment starts throws from segmentEnd.
void OdDbPolyline::getLineSegAt(unsigned int index, OdGeLineSeg2d& line) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  const unsigned int next = impl->segmentEnd(index);
  line.set(impl->m_vertices[index], impl->m_vertices[next]);
}

void OdDbPolyline::getLineSegAt(unsigned int index, OdGeLineSeg3d& line) const { readImpl(this)->line3d(index, line); }
void OdDbPolyline::getArcSegAt(unsigned int index, OdGeCircArc2d& arc) const { readImpl(this)->arc2d(index, arc); }
void OdDbPolyline::getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const { readImpl(this)->arc3d(index, arc); }

// Takes a point in plane coordinates, not a world point. Once the index is accepted param is set
// to 0, and it keeps that value on a miss. Point, coincident and empty kinds answer false, so the
// division further down has a segment with length to work on.
bool OdDbPolyline::onSegmentAt(unsigned int index, const OdGePoint2d& point, double& param) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  const unsigned int n = impl->m_vertices.size();
  if (index >= (impl->m_closed ? n + 1 : n)) return false;
  param = 0.0;
  OdGeInterval interval;
  double local = 0.0;
  switch (impl->segType(index)) {
  case kLine: {
    OdGeLineSeg2d line(impl->m_vertices[index], impl->m_vertices[impl->segmentEnd(index)]);
    if (!line.isOn(point, local)) return false;
    line.getInterval(interval);
    break;
  }
  case kArc: {
    OdGeCircArc2d arc;
    impl->arc2d(index, arc);
    if (!arc.isOn(point, local)) return false;
    arc.getInterval(interval);
    break;
  }
  default:
    return false;
  }
  // A point of the arc's circle beyond its ends is not on the segment.
  const double tol = odGeDefaultTolerance.equalPoint();
  if (local < interval.lowerBound() - tol || local > interval.upperBound() + tol) return false;
  // Maps the segment's own range onto 0 to 1 and adds the index, so halfway along segment 3 gives
  // 3.5, the same scale getPointAtParam takes.
  param = index + (local - interval.lowerBound()) / interval.length();
  return true;
}

// Drops default entries from the tails of the side lists, then gives back unused capacity. Bulges
// {0, 1, 0, 0} become {0, 1}; the leading zero has to stay, or the 1 would move to vertex 0.
void OdDbPolyline::trimVertexData()
{
  OdDbPolylineImpl* impl = writeImpl(this);
  while (!impl->m_bulges.isEmpty() && impl->m_bulges.last() == 0.0) impl->m_bulges.removeLast();
  while (!impl->m_widths.isEmpty() && impl->m_widths.last().m_start == 0.0 && impl->m_widths.last().m_end == 0.0)
    impl->m_widths.removeLast();
  while (!impl->m_vertexIdentifiers.isEmpty() && impl->m_vertexIdentifiers.last() == 0)
    impl->m_vertexIdentifiers.removeLast();
  impl->m_vertices.setPhysicalLength(impl->m_vertices.size());
  impl->m_bulges.setPhysicalLength(impl->m_bulges.size());
  impl->m_widths.setPhysicalLength(impl->m_widths.size());
  impl->m_vertexIdentifiers.setPhysicalLength(impl->m_vertexIdentifiers.size());
}

// Brings bulges and width pairs up to one entry per vertex with zeros; identifiers are left as
// they are. On a polyline with vertices isOnlyLines answers false afterwards, because it asks for
// an empty bulge list.
void OdDbPolyline::padVertexData()
{
  OdDbPolylineImpl* impl = writeImpl(this);
  const unsigned int n = impl->m_vertices.size();
  if (impl->m_bulges.size() < n) impl->m_bulges.resize(n, 0.0);
  if (impl->m_widths.size() < n) impl->m_widths.resize(n, OdDbPolylineWidths());
}

bool OdDbPolyline::isPlanar() const { return true; }

OdResult OdDbPolyline::getPlane(OdGePlane& plane, int& planarity) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  // Planarity is set before the emptiness test, so it is filled in even when the status is
  // eDegenerateGeometry and the plane is left alone.
  planarity = 1;
  if (impl->m_vertices.isEmpty()) return eDegenerateGeometry;
  plane.set(impl->worldPoint(impl->m_vertices[0]), impl->m_normal);
  return eOk;
}

// ---- curve -----------------------------------------------------------------------------------

bool OdDbPolyline::isClosed() const { return readImpl(this)->m_closed; }
bool OdDbPolyline::isPeriodic() const { return readImpl(this)->m_closed; }

OdResult OdDbPolyline::getStartParam(double& param) const
{
  readImpl(this);
  param = 0.0;
  return eOk;
}

OdResult OdDbPolyline::getEndParam(double& param) const { return readImpl(this)->endParam(param); }

OdResult OdDbPolyline::getStartPoint(OdGePoint3d& point) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  if (impl->m_vertices.isEmpty()) return eDegenerateGeometry;
  point = impl->worldPoint(impl->m_vertices[0]);
  return eOk;
}

OdResult OdDbPolyline::getEndPoint(OdGePoint3d& point) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  if (impl->m_vertices.isEmpty()) return eDegenerateGeometry;
  // A closed polyline ends where it starts, so the last vertex in the list is not its end point.
  point = impl->worldPoint(impl->m_closed ? impl->m_vertices[0] : impl->m_vertices.last());
  return eOk;
}

namespace
{
// The segment and the fraction along it of a parameter checked against [0, end]; the last
// vertex of an open polyline counts as the end of the segment before it when lastAsEnd.
OdResult splitParam(const OdDbPolylineImpl* impl, double param, unsigned int& index, double& fraction,
                    bool lastAsEnd)
{
  if (param < -1e-10) return eInvalidInput;
  double end = 0.0;
  const OdResult status = impl->endParam(end);
  if (status != eOk) return status;
  if (param > end + 1e-10) return eInvalidInput;
  // Values up to 1e-10 outside the range passed the tests above and are pulled onto it, so
  // rounding at either end does not fail and floor is not given a negative number.
  if (param < 0.0) param = 0.0;
  if (param > end) param = end;
  index = unsigned(std::floor(param));
  fraction = param - index;
  const unsigned int n = impl->m_vertices.size();
  // With three open vertices the end is 2, which would give index 2, where no segment starts; it
  // becomes segment 1 at fraction 1. A closed polyline at its end is left at index n with fraction
  // 0.
  if (lastAsEnd && !impl->m_closed && index >= n - 1) {
    index = n - 2;
    fraction = 1.0;
  }
  return eOk;
}
}  // namespace

OdResult OdDbPolyline::getPointAtParam(double param, OdGePoint3d& point) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  double end = 0.0;
  const OdResult status = impl->endParam(end);
  if (status != eOk) return status;
  if (param < -1e-10 || param > end + 1e-10) return eInvalidInput;
  // Parameter n on a closed polyline is the start point again; folding it to 0 avoids index n,
  // which has no vertex.
  if (impl->m_closed && std::fabs(param - end) <= 1e-10) param = 0.0;
  if (param < 0.0) param = 0.0;
  unsigned int index = unsigned(std::floor(param));
  if (index >= impl->m_vertices.size()) index = impl->m_vertices.size() - 1;
  const double f = param - index;
  try {
    switch (impl->segType(index)) {
    case kLine: {
      OdGeLineSeg3d line;
      impl->line3d(index, line);
      point = line.startPoint() + (line.endPoint() - line.startPoint()) * f;
      return eOk;
    }
    case kArc: {
      OdGeCircArc3d arc;
      impl->arc3d(index, arc);
      // Interpolates the angle, so equal steps of the parameter are equal steps along the arc.
      point = arc.evalPoint(arc.startAng() + f * (arc.endAng() - arc.startAng()));
      return eOk;
    }
    default:
      // Serves coincident vertices and also the end of an open polyline: with three vertices,
      // parameter 2 gives index 2, whose kind is a point, and vertex 2 itself is the answer.
      point = impl->worldPoint(impl->m_vertices[index]);
      return eOk;
    }
  } catch (const OdError& error) {
    // The implementation throws for bad segments, while curve queries report by status, so the
    // error's code is returned instead.
    return error.code();
  }
}

OdResult OdDbPolyline::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  OdGeTolerance tol = odGeDefaultTolerance;
  // Widens the tolerance to at least 1e-6 when the default is tighter, so points that carry
  // rounding from earlier calculation still count as on the curve.
  if (tol.equalPoint() < 1e-6) tol.setEqualPoint(1e-6);
  if (tol.equalVector() < 1e-6) tol.setEqualVector(1e-6);
  const unsigned int count = impl->segmentCount();
  try {
    // The first segment that holds the point wins, so the start point of a closed polyline gives 0
    // and not the end parameter. Coincident segments are passed over.
    for (unsigned int i = 0; i < count; ++i) {
      const int kind = impl->segType(i);
      if (kind == kLine) {
        OdGeLineSeg3d line;
        impl->line3d(i, line);
        double local = 0.0;
        if (line.isOn(point, local, tol)) {
          // Distance from the start over the segment's length, plus the index: a point 1 along
          // segment 2 of length 4 gives 2.25.
          param = i + (point - line.startPoint()).length() / (line.endPoint() - line.startPoint()).length();
          return eOk;
        }
      } else if (kind == kArc) {
        OdGeCircArc3d arc;
        impl->arc3d(i, arc);
        double local = 0.0;
        if (arc.isOn(point, local, tol)) {
          OdGeInterval interval;
          arc.getInterval(interval);
          param = i + (local - interval.lowerBound()) / interval.length();
          return eOk;
        }
      }
    }
  } catch (const OdError& error) {
    return error.code();
  }
  // No segment held the point; param is left as the caller passed it.
  return eInvalidInput;
}

OdResult OdDbPolyline::getDistAtParam(double param, double& dist) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  dist = 0.0;
  unsigned int index = 0;
  double fraction = 0.0;
  const OdResult status = splitParam(impl, param, index, fraction, true);
  if (status != eOk) return status;
  try {
    double sum = 0.0;
    // Adds whole segments up to the one that holds the parameter, then its fraction. Lengths 3 and
    // 4 at parameter 1.5 give 3 + 4 x 0.5 = 5. At the end of a closed polyline the index is n,
    // whose length is 0, so the sum is the full length.
    for (unsigned int i = 0; i <= index; ++i) {
      const double length = impl->segmentLength(i);
      sum += i == index ? length * fraction : length;
    }
    dist = sum;
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

// The inverse of getDistAtParam: walks the segments, taking each length off the distance until the
// rest falls inside one. Lengths 3 and 4 at distance 5 leave 2 after the first, so the result is 1
// + 2 / 4 = 1.5.
OdResult OdDbPolyline::getParamAtDist(double dist, double& param) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  if (dist < -1e-10) return eInvalidInput;
  const unsigned int count = impl->segmentCount();
  double rest = dist;
  param = 0.0;
  try {
    for (unsigned int i = 0; i < count; ++i) {
      const double length = impl->segmentLength(i);
      // The margin sends a distance that lands on a vertex to the next segment's start, and a
      // segment without length cannot be chosen, which keeps the division away from zero.
      if (length > rest + 1e-10) {
        param = i + rest / length;
        return eOk;
      }
      param += 1.0;
      rest -= length;
    }
  } catch (const OdError& error) {
    return error.code();
  }
  // All segments are used up. A rest of about 0 means the end of the curve, with param equal to
  // the segment count; anything more lies past the end.
  return nonZero(rest) ? eInvalidInput : eOk;
}

namespace
{
// The derivative of the given order (1 or 2) at the parameter.
OdResult derivAt(const OdDbPolylineImpl* impl, double param, int order, OdGeVector3d& deriv)
{
  unsigned int index = 0;
  double fraction = 0.0;
  const OdResult status = splitParam(impl, param, index, fraction, true);
  if (status != eOk) return status;
  try {
    switch (impl->segType(index)) {
    case OdDbPolyline::kLine: {
      if (order == 2) {
        deriv = OdGeVector3d(0.0, 0.0, 0.0);
        return eOk;
      }
      OdGeLineSeg3d line;
      impl->line3d(index, line);
      // The point moves by the whole segment while the parameter grows by 1, so the derivative is
      // the full vector from start to end.
      deriv = line.endPoint() - line.startPoint();
      return eOk;
    }
    case OdDbPolyline::kArc: {
      OdGeCircArc2d arc;
      impl->arc2d(index, arc);
      const OdGeVector2d radial = arc.evalPoint(fraction * (arc.endAng() - arc.startAng())) - arc.center();
      // Turning the radius by a quarter gives the tangent, turning it by a half gives the
      // direction to the center. For radius vector (1, 0) the first is (0, 1) counterclockwise and
      // (0, -1) clockwise; the second is (-1, 0) either way. The length stays the radius.
      double turn = order == 1 ? kPolylinePi / 2 : kPolylinePi;
      if (arc.isClockWise()) turn = -turn;
      OdGeVector2d turned = radial;
      turned.rotateBy(turn);
      deriv = impl->worldVector(OdGeVector3d(turned.x, turned.y, 0.0));
      return eOk;
    }
    default:
      // Coincident vertices have no direction to report.
      return eNotApplicable;
    }
  } catch (const OdError& error) {
    return error.code();
  }
}
}  // namespace

OdResult OdDbPolyline::getFirstDeriv(double param, OdGeVector3d& deriv) const
{
  return derivAt(readImpl(this), param, 1, deriv);
}

OdResult OdDbPolyline::getSecondDeriv(double param, OdGeVector3d& deriv) const
{
  return derivAt(readImpl(this), param, 2, deriv);
}

// Sums signed triangles fanned out from one base vertex, plus the bulging part of arc segments.
// The square (0, 0), (2, 0), (2, 2), (0, 2) gives 2 + 2 + 0 = 4. Work is done in plane
// coordinates, so normal and elevation play no part. Up to one vertex gives area 0 and eOk.
OdResult OdDbPolyline::getArea(double& area) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  area = 0.0;
  const unsigned int n = impl->m_vertices.size();
  if (n <= 1) return eOk;
  // The signed area between an arc segment's chord and the arc.
  auto arcPart = [impl](unsigned int i) {
    OdGeCircArc2d arc;
    impl->arc2d(i, arc);
    const double theta = arc.endAng() - arc.startAng();
    // The circular segment between chord and arc: for a half circle of radius 1 it is (pi - 0) /
    // 2. Clockwise arcs count negative, to match the sign of the triangles.
    const double part = arc.radius() * arc.radius() * (theta - std::sin(theta)) / 2.0;
    return arc.isClockWise() ? -part : part;
  };
  try {
    unsigned int k = 0;
    while (k < n && impl->segType(k) == kCoincident) ++k;
    // Every vertex starts a coincident segment, so there is nothing to enclose and the area stays
    // 0.
    if (k >= n) return eOk;
    double sum = 0.0;
    // The base segment's chord passes through the base and spans no triangle, so just its arc part
    // is added.
    if (impl->segType(k) == kArc) sum += arcPart(k);
    const OdGePoint2d base = impl->m_vertices[k];
    for (unsigned int i = k + 1; i < n; ++i) {
      const unsigned int next = i + 1 < n ? i + 1 : 0;
      const int kind = impl->segType(i);
      // This also drops the last vertex of an open polyline. Nothing is lost: the base coincides
      // with vertex 0, so the closing triangle would be 0, and the area is that of the shape
      // closed by a straight line.
      if (kind != kLine && kind != kArc) continue;
      if (kind == kArc) sum += arcPart(i);
      const OdGeVector2d a = impl->m_vertices[i] - base;
      const OdGeVector2d b = impl->m_vertices[next] - base;
      sum += (a.x * b.y - a.y * b.x) / 2.0;
    }
    // The sum is negative for a clockwise outline; callers get the size without the direction.
    area = std::fabs(sum);
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

// ---- drawing -----------------------------------------------------------------------------------

namespace
{
// The drawing view of a polyline: what the pline primitive asks, answered by the polyline.
class OdGiPolylineImplForDbPolyline : public OdGiPolyline
{
public:
  explicit OdGiPolylineImplForDbPolyline(const OdDbPolyline* polyline) : m_polyline(polyline) {}

  unsigned int numVerts() const override { return m_polyline->numVerts(); }
  bool isClosed() const override { return m_polyline->isClosed(); }
  OdGeVector3d normal() const override { return m_polyline->normal(); }
  double thickness() const override { return m_polyline->thickness(); }
  double getConstantWidth() const override { return m_polyline->getConstantWidth(); }
  bool hasWidth() const override { return m_polyline->hasWidth(); }
  bool hasPlinegen() const override { return m_polyline->hasPlinegen(); }
  double elevation() const override { return m_polyline->elevation(); }
  SegType segType(unsigned int index) const override { return SegType(m_polyline->segType(index)); }
  void getLineSegAt(unsigned int index, OdGeLineSeg3d& line) const override { m_polyline->getLineSegAt(index, line); }
  void getLineSegAt(unsigned int index, OdGeLineSeg2d& line) const override { m_polyline->getLineSegAt(index, line); }
  void getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const override { m_polyline->getArcSegAt(index, arc); }
  void getArcSegAt(unsigned int index, OdGeCircArc2d& arc) const override { m_polyline->getArcSegAt(index, arc); }
  void getPointAt(unsigned int index, OdGePoint2d& point) const override { m_polyline->getPointAt(index, point); }
  double getBulgeAt(unsigned int index) const override { return m_polyline->getBulgeAt(index); }
  void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const override
  {
    m_polyline->getWidthsAt(index, startWidth, endWidth);
  }
  OdRxObjectPtr getDbPolyline() const override { return OdRxObjectPtr(m_polyline.get()); }

private:
  // Held by smart pointer, so the view has its own reference to the polyline, and getDbPolyline
  // hands out that same object.
  OdSmartPtr<OdDbPolyline> m_polyline;
};
}  // namespace

bool OdDbPolyline::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  OdRxObject* database = worldDraw->context() ? worldDraw->context()->database() : nullptr;
  OdDbDatabasePtr db = OdDbDatabase::castFrom(database);
  // A context may have no database, but an object there that is not a database is refused before
  // any trait is changed.
  if (database && db.isNull()) throw OdError(eNotThatKindOfClass);
  OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  // FILLMODE of the database decides whether wide segments are filled; without a database they
  // are.
  traits.setFillType(db.isNull() || db->getFILLMODE() ? kOdGiFillAlways : kOdGiFillNever);
  // The traits are given the address of the implementation's own normal, so it is taken back after
  // the drawing call rather than left pointing into this object.
  traits.setFillPlane(&impl->m_normal);
  OdStaticRxObject<OdGiPolylineImplForDbPolyline> view(this);
  worldDraw->geometry().pline(view, 0, 0);
  traits.setFillPlane(nullptr);
  return true;
}

void OdDbPolyline::subViewportDraw(OdGiViewportDraw*) const {}

// ---- transform, explode, audit -------------------------------------------------------------------

OdResult OdDbPolyline::subTransformBy(const OdGeMatrix3d& xform)
{
  // A scale that differs by direction would turn arcs into ellipses, which a bulge cannot
  // describe. The test comes before writeImpl, so a refused matrix changes nothing.
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  OdDbPolylineImpl* impl = writeImpl(this);
  // Saved before the base transform replaces the normal, because the stored coordinates still
  // belong to the old plane and have to be lifted out of it.
  const OdGeVector3d oldNormal = impl->m_normal;
  impl->OdDb2dEntityImpl::transformBy(xform);
  // Read from right to left: old plane to world, the transform, then world to the new plane.
  // Vertices can be mapped with one matrix this way.
  const OdGeMatrix3d vertexMatrix =
      OdGeMatrix3d::worldToPlane(impl->m_normal) * xform * OdGeMatrix3d::planeToWorld(oldNormal);
  double z = 0.0;
  for (OdGePoint2d& vertex : impl->m_vertices) {
    // The old elevation is needed for each vertex, so m_elevation may not be replaced until the
    // loop is done. All vertices share a plane, so the z of the last one serves for all.
    OdGePoint3d p(vertex.x, vertex.y, impl->m_elevation);
    p.transformBy(vertexMatrix);
    vertex.set(p.x, p.y);
    z = p.z;
  }
  impl->m_elevation = impl->m_vertices.isEmpty() ? 0.0 : z;
  const double scale = xform.scale();
  // Widths are lengths and grow with the scale; bulges are ratios and do not.
  impl->m_constantWidth *= scale;
  for (OdDbPolylineWidths& w : impl->m_widths) {
    w.m_start *= scale;
    w.m_end *= scale;
  }
  OdGeVector3d x = OdGeVector3d::kXAxis, y = OdGeVector3d::kYAxis;
  x.transformBy(vertexMatrix);
  y.transformBy(vertexMatrix);
  // A negative z means the plane axes come out mirrored, so arcs that ran left now run right and
  // the bulges change sign: 0.5 becomes -0.5.
  if (x.crossProduct(y).z < 0.0)
    for (double& b : impl->m_bulges) b = -b;
  xDataTransformBy(xform);
  return eOk;
}

OdResult OdDbPolyline::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  // The same matrices are refused as in subTransformBy, but with a status that tells the caller to
  // explode the polyline first.
  if (!xform.isUniformlyScaledOrthogonal()) return eExplodeBeforeTransform;
  return OdDbCurve::subGetTransformedCopy(xform, copy);
}

// Markers 1 to the number of vertices name edges and vertices.
OdResult OdDbPolyline::subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d&,
                                                   const OdGeMatrix3d&, OdDbFullSubentPathArray& subentPaths,
                                                   const OdDbObjectIdArray* entAndInsertStack) const
{
  return odDbIndexMarkerToPath(this, type, gsMark, OdInt32(numVerts()), entAndInsertStack, subentPaths);
}

OdResult OdDbPolyline::subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath,
                                                   OdArray<OdInt32>& gsMarkers) const
{
  return odDbIndexPathToMarker(subPath, OdInt32(numVerts()), gsMarkers);
}

OdResult OdDbPolyline::subExplode(OdRxObjectPtrArray& entitySet) const
{
  const OdDbPolylineImpl* impl = readImpl(this);
  const unsigned int n = impl->m_vertices.size();
  if (n == 0) return eDegenerateGeometry;
  // Lifts the points by the elevation along the plane's z first and then turns the plane into the
  // world, as worldPoint does.
  const OdGeMatrix3d m = OdGeMatrix3d::planeToWorld(impl->m_normal) *
                         OdGeMatrix3d::translation(OdGeVector3d(0.0, 0.0, impl->m_elevation));
  auto at = [&m](const OdGePoint2d& p) { return OdGePoint3d(p.x, p.y, 0.0).transformBy(m); };
  for (unsigned int i = 0; i < n; ++i) {
    // Pairs each vertex with the next; a closed polyline also gets the pair from last to first. A
    // single vertex is paired with itself and gives one line of no length.
    unsigned int j = i + 1;
    if (j >= n) {
      if (impl->m_closed) j = 0;
      else if (n == 1) j = 0;
      else break;
    }
    const OdGePoint2d& a = impl->m_vertices[i];
    const OdGePoint2d& b = impl->m_vertices[j];
    const double bulge = impl->bulgeAt(i);
    OdDbEntityPtr piece;
    // A bulge between points that coincide has no usable circle, so such a pair becomes a line.
    if (nonZero(bulge) && (b - a).length() / 2.0 > 1e-10) {
      OdGeCircArc2d arc(a, b, bulge);
      OdDbArcPtr made = OdDbArc::createObject();
      made->setNormal(impl->m_normal);
      made->setCenter(at(arc.center()));
      made->setRadius(arc.radius());
      // The angle of the start vertex seen from the center ties the 2D arc's own angles to the
      // plane's x axis. A clockwise arc swaps its ends, as the new arc runs counterclockwise. From
      // (0, 0) to (2, 0) with bulge -1 the start lies at pi, and a sweep from 0 to pi becomes 0 to
      // pi over the top.
      const double from = (a - arc.center()).angle();
      if (arc.isClockWise()) {
        made->setStartAngle(from - arc.endAng());
        made->setEndAngle(from - arc.startAng());
      } else {
        made->setStartAngle(from + arc.startAng());
        made->setEndAngle(from + arc.endAng());
      }
      made->setThickness(impl->m_thickness);
      piece = made;
    } else {
      OdDbLinePtr made = OdDbLine::createObject();
      made->setStartPoint(at(a));
      made->setEndPoint(at(b));
      made->setNormal(impl->m_normal);
      made->setThickness(impl->m_thickness);
      piece = made;
    }
    piece->setPropertiesFrom(this);
    entitySet.push_back(piece);
    // Without this stop a single closed or open vertex would rely on the loop bound alone; the one
    // piece is complete here.
    if (n == 1) break;
  }
  return eOk;
}

void OdDbPolyline::audit(OdDbAuditInfo* info)
{
  OdDbCurve::audit(info);
  // The base audit has run by now even without an info object; the checks below need one to report
  // to.
  if (!info) return;
  OdDbPolylineImpl* impl = implOf(this);
  OdDbDatabase* db = impl->database();
  const bool fix = info->fixErrors();
  auto message = [db](OdResult code) { return odDbAuditMessage(db, code); };
  unsigned int n = impl->m_vertices.size();
  if (n < 2) {
    // Counts as one error whatever is short: with one vertex the message speaks of 1 present, 2
    // required and 1 added.
    info->errorsFound(1);
    OdString value, validation, repair;
    value.format(message(eHasOnlyVertices).c_str(), int(n));
    validation.format(message(eNotGe).c_str(), 2);
    repair.format(message(eVerticesAdded).c_str(), int(2 - n));
    info->printError(this, value, validation, repair);
    if (fix) {
      impl->completeToTwoVertices();
      // The side lists are compared with the repaired count, so bulges for two vertices are not
      // reported once the second vertex is there.
      n = impl->m_vertices.size();
      info->errorsFixed(1);
    }
  }
  struct Side { unsigned int count; OdResult value, validation, repair; int which; };
  const Side sides[3] = {
      {impl->m_bulges.size(), eHasVerticesButBulges, eNumBulgesGtNumVertices, eSetNumBulgesToNumVertices, 0},
      {impl->m_widths.size(), eHasVerticesButWidths, eNumWidthsGtNumVertices, eSetNumWidthsToNumVertices, 1},
      {impl->m_vertexIdentifiers.size(), eHasVerticesButVertexIdentifiers, eNumIdentifiersGtNumVertices,
       eSetNumIdentifiersToNumVertices, 2},
  };
  for (const Side& side : sides) {
    // Shorter lists are valid and pass; just surplus entries are an error. Three vertices with
    // five bulges are reported, and when fixing the last two bulges are cut.
    if (side.count <= n) continue;
    info->errorsFound(1);
    OdString value;
    value.format(message(side.value).c_str(), int(n), int(side.count));
    info->printError(this, value, message(side.validation), message(side.repair));
    if (!fix) continue;
    if (side.which == 0) impl->m_bulges.resize(n);
    else if (side.which == 1) impl->m_widths.resize(n);
    else impl->m_vertexIdentifiers.resize(n);
    info->errorsFixed(1);
  }
}

// ---- filing ----------------------------------------------------------------------------------

namespace
{
// Bits of the DWG flag word.
enum : OdUInt16
{
  kHasNormal = 1,
  kHasThickness = 2,
  kHasConstantWidth = 4,
  kHasElevation = 8,
  kHasBulges = 16,
  kHasWidths = 32,
  kPlinegen = 256,
  kClosed = 512,
  kHasIdentifiers = 1024,
};

// Works out which optional values the record will hold, so reader and writer agree on its layout.
// A closed polyline with bulges and nothing else special gives 512 + 16 = 528.
OdUInt16 flagWordOf(const OdDbPolylineImpl& d, int version)
{
  OdUInt16 flags = 0;
  if (odDbIsNonDefaultNormal(d.m_normal)) flags |= kHasNormal;
  if (std::fabs(d.m_thickness) >= 1e-10) flags |= kHasThickness;
  const bool widths = d.hasWidths();
  // One constant width and a pair for each vertex exclude each other in the record, and the pairs
  // win.
  if (!widths && d.m_constantWidth >= 1e-10) flags |= kHasConstantWidth;
  if (std::fabs(d.m_elevation) >= 1e-10) flags |= kHasElevation;
  if (d.hasBulges()) flags |= kHasBulges;
  if (widths) flags |= kHasWidths;
  if (d.m_linetypeGeneration) flags |= kPlinegen;
  if (d.m_closed) flags |= kClosed;
  // Identifiers have no place in the record up to release 2007; prepareForSave carries them in an
  // extra record for those versions.
  if (version > kDbRelease2007 && d.hasIdentifiers()) flags |= kHasIdentifiers;
  return flags;
}

// A normal along z keeps only its sign.
OdGeVector3d axisSign(OdGeVector3d normal)
{
  // An exact axis normal is brought to length 1, so (0, 0, 0.5) gives (0, 0, 1); tilted normals
  // pass unchanged.
  if (normal.x == 0.0 && normal.y == 0.0) normal.z = normal.z > 0.0 ? 1.0 : -1.0;
  return normal;
}

// The flag word, the optional values its bits announce, the counts, then the vertices (on a
// bit stream from version 22 on each after the first relative to the one before), the bulges,
// the identifiers and the width pairs.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbPolylineImpl> fileDwg(Io& io, Self& d, const OdDbObject* polyline)
{
  const OdDbFiler::FilerType kind = io.kind();
  // These filers deal in object ids, and none of the fields below is one.
  if (kind == OdDbFiler::kIdXlateFiler || kind == OdDbFiler::kIdFiler || kind == OdDbFiler::kPurgeFiler) return;
  OdUInt16 flags = io.written([&] { return OdUInt16(flagWordOf(d, io.version())); });
  io.int16(flags);
  // The optional values are 0 (the normal (0, 0, 1)) when the flag word leaves them out.
  double constantWidth = io.written([&] { return d.m_constantWidth; });
  double elevation = io.written([&] { return d.m_elevation; });
  double thickness = io.written([&] { return d.m_thickness; });
  OdGeVector3d normal = io.written([&] { return axisSign(d.m_normal); });
  // The order of these values is the record's layout, and nothing but the flag word says which are
  // present. Moving one would make a reader take its bits for another value.
  if (flags & kHasConstantWidth) io.real(constantWidth);
  if (flags & kHasElevation) io.real(elevation);
  if (flags & kHasThickness) io.real(thickness);
  if (flags & kHasNormal) {
    io.real(normal.x);
    io.real(normal.y);
    io.real(normal.z);
  }
  OdUInt32 n = d.m_vertices.size();
  // A list that is filed at all is filed at full vertex count, even when it is shorter in memory;
  // the loops below fill in the defaults.
  OdUInt32 bulges = io.written([&] { return (flags & kHasBulges) ? n : 0u; });
  OdUInt32 identifiers = io.written([&] { return (flags & kHasIdentifiers) ? n : 0u; });
  OdUInt32 widths = io.written([&] { return (flags & kHasWidths) ? n : 0u; });
  // The counts come ahead of all the lists and are checked before the object is touched, so a
  // refused count leaves the polyline as it was.
  if (!io.count32(n, 4)) return;
  if ((flags & kHasBulges) && !io.count32(bulges, 2)) return;
  if ((flags & kHasIdentifiers) && io.version() > kDbRelease2007 && !io.count32(identifiers, 2)) return;
  if ((flags & kHasWidths) && !io.count32(widths, 4)) return;
  io.onRead(d, [&](auto& self) {
    self.m_closed = (flags & kClosed) != 0;
    self.m_linetypeGeneration = (flags & kPlinegen) != 0;
    self.m_constantWidth = constantWidth;
    self.m_elevation = elevation;
    self.setThickness(thickness);
    self.m_normal = (flags & kHasNormal) ? odDbCheckNormal(axisSign(normal), io.auditInfo(), polyline->objectId())
                                         : OdGeVector3d::kZAxis;
    // The lists get their size before the loops, which store by index straight into them.
    self.m_vertices.resize(n);
    self.m_bulges.resize(bulges);
    self.m_vertexIdentifiers.resize(identifiers);
    self.m_widths.resize(widths);
  });
  const bool relative = io.version() >= kDbRelease2000Early && odDbIsDwgBitStream(io.filer());
  for (OdUInt32 i = 0; i < n; ++i) {
    auto& vertex = d.m_vertices[i];
    if (!relative || i == 0) {
      io.point2d(vertex);
      continue;
    }
    // The vertex before this one has been read by now, so its coordinates can serve as the default
    // for this one. The first vertex has no predecessor and is filed whole.
    const OdGePoint2d previous = d.m_vertices[i - 1];
    io.defaultDouble(vertex.x, previous.x);
    io.defaultDouble(vertex.y, previous.y);
  }
  // The getters give the values of vertices past the end of a shorter list.
  for (OdUInt32 i = 0; i < bulges; ++i) {
    double bulge = io.written([&] { return d.bulgeAt(i); });
    io.real(bulge);
    // A bulge of 1e16 or more is replaced by 0, a straight segment, which keeps the count intact
    // and absurd values out of the arc calculations.
    io.onRead(d, [&](auto& self) { self.m_bulges[i] = std::fabs(bulge) >= 1e16 ? 0.0 : bulge; });
  }
  for (OdUInt32 i = 0; i < identifiers; ++i) {
    OdInt32 identifier = io.written([&] { return d.identifierAt(i); });
    io.int32(identifier);
    io.onRead(d, [&](auto& self) { self.m_vertexIdentifiers[i] = identifier; });
  }
  for (OdUInt32 i = 0; i < widths; ++i) {
    OdDbPolylineWidths w = io.written([&] { return d.widthsAt(i); });
    io.real(w.m_start);
    io.real(w.m_end);
    io.onRead(d, [&](auto& self) { self.m_widths[i] = w; });
  }
  io.onRead(d, [&](auto& self) {
    // A polyline from a file is brought up to two vertices; through other filers a shorter one
    // comes back just as it was.
    if (io.isFile()) self.completeToTwoVertices();
  });
}

bool polylineIsBag(const OdDbDxfFiler* filer) { return filer->filerKind() == OdDbFiler::kBagFiler; }

// A double the bag filer always gets and others when not 0 or when defaults are written.
void writeOptional(OdDbDxfFiler* filer, int code, double value)
{
  if (polylineIsBag(filer) || filer->includesDefaults() || value != 0.0) filer->writeDouble(code, value);
}

// The widths read for the current vertex of the record being read on this thread.
OdDbPolylineImpl::DxfPendingWidths& pendingOf(OdDbPolylineImpl&)
{
  // One holder per thread, so records read in parallel do not mix their widths. It outlives a
  // record, which is why the read clears it at the start and storePending at the end.
  thread_local OdDbPolylineImpl::DxfPendingWidths pending;
  return pending;
}

// Widths of the current vertex are kept only when both came.
void storePending(OdDbPolylineImpl& d)
{
  OdDbPolylineImpl::DxfPendingWidths& pending = pendingOf(d);
  // Widths belong to the vertex read last. If just one of the two came, or no vertex has been read
  // yet, they are dropped, and the holder is emptied either way.
  if (pending.start && pending.end && !d.m_vertices.isEmpty())
    d.setWidthsAt(d.m_vertices.size() - 1, pending.startWidth, pending.endWidth);
  pending = OdDbPolylineImpl::DxfPendingWidths();
}

using PolylineRows = DxfRows<OdDbPolylineImpl>;
// Rows are looked up by group code. Those for 40, 41, 42 and 91 have a reader but no writer: their
// values must follow their own vertex, so the row for 10 writes them in its loop.
const DxfTable<OdDbPolylineImpl> kPolylineDxf(
    OD_T("AcDbPolyline"),
    {
        PolylineRows::custom(
            90,
            [](OdDbDxfFiler* filer, OdDbPolylineImpl& d, OdDbObject*) {
              const OdInt32 count = filer->readInt32();
              // The count only reserves room, and never more than the record can hold.
              if (count > 0 && count <= 1 << 20 && d.m_vertices.physicalLength() < unsigned(count))
                d.m_vertices.setPhysicalLength(unsigned(count));
            },
            [](OdDbDxfFiler* filer, const OdDbPolylineImpl& d, const OdDbObject*) {
              filer->writeInt32(90, OdInt32(d.m_vertices.size()));
            })
            .r12(),
        PolylineRows::custom(
            70,
            [](OdDbDxfFiler* filer, OdDbPolylineImpl& d, OdDbObject*) {
              const OdInt16 flags = filer->readInt16();
              d.m_closed = (flags & 1) != 0;
              d.m_linetypeGeneration = (flags & 0x80) != 0;
            },
            [](OdDbDxfFiler* filer, const OdDbPolylineImpl& d, const OdDbObject*) {
              // The same two bits the reader tests: closed with linetype generation gives 1 + 128
              // = 129.
              filer->writeInt16(70, OdInt16((d.m_closed ? 1 : 0) | (d.m_linetypeGeneration ? 128 : 0)));
            })
            .r12(),
        PolylineRows::custom(
            43,
            [](OdDbDxfFiler* filer, OdDbPolylineImpl& d, OdDbObject*) {
              d.m_constantWidth = filer->readDouble();
            },
            [](OdDbDxfFiler* filer, const OdDbPolylineImpl& d, const OdDbObject*) {
              // Left out when pairs exist, since the vertex loop then writes 40 and 41 for the
              // vertices.
              if (!d.hasWidths()) filer->writeDouble(43, d.m_constantWidth);
            })
            .r12(),
        PolylineRows::custom(
            38,
            [](OdDbDxfFiler* filer, OdDbPolylineImpl& d, OdDbObject*) {
              d.m_elevation = filer->readDouble();
            },
            [](OdDbDxfFiler* filer, const OdDbPolylineImpl& d, const OdDbObject*) {
              writeOptional(filer, 38, d.m_elevation);
            })
            .r12(),
        PolylineRows::custom(
            39,
            [](OdDbDxfFiler* filer, OdDbPolylineImpl& d, OdDbObject*) {
              d.setThickness(filer->readDouble());
            },
            [](OdDbDxfFiler* filer, const OdDbPolylineImpl& d, const OdDbObject*) {
              writeOptional(filer, 39, d.m_thickness);
            })
            .r12(),
        // The vertex loop: each vertex with its widths, bulge and identifier.
        PolylineRows::custom(
            10,
            [](OdDbDxfFiler* filer, OdDbPolylineImpl& d, OdDbObject*) {
              // A new point ends the previous vertex, so its waiting widths must be stored before
              // the push; afterwards they would land on the new one.
              storePending(d);
              OdGePoint2d point;
              filer->readPoint2d(point);
              d.m_vertices.push_back(point);
            },
            [](OdDbDxfFiler* filer, const OdDbPolylineImpl& d, const OdDbObject*) {
              // With pairs present all vertices get both widths, including those past the end of a
              // shorter list, for which widthsAt supplies the values.
              const bool widths = d.hasWidths() || polylineIsBag(filer);
              for (unsigned int i = 0; i < d.m_vertices.size(); ++i) {
                filer->writePoint2d(10, d.m_vertices[i]);
                if (widths) {
                  const OdDbPolylineWidths w = d.widthsAt(i);
                  filer->writeDouble(40, w.m_start);
                  filer->writeDouble(41, w.m_end);
                }
                const double bulge = d.bulgeAt(i);
                if (polylineIsBag(filer) || bulge != 0.0) filer->writeDouble(42, bulge);
                // Written for releases after 2007, and just where the identifier is not 0, because
                // a missing group reads back as 0.
                if (filer->fileVersion() > kDbRelease2007 && i < d.m_vertexIdentifiers.size() && d.m_vertexIdentifiers[i] != 0)
                  filer->writeInt32(91, d.m_vertexIdentifiers[i]);
              }
            })
            .r12(),
        PolylineRows::custom(
            40,
            [](OdDbDxfFiler* filer, OdDbPolylineImpl& d, OdDbObject*) {
              // Held back instead of stored, as the end width may still be to come; the next
              // vertex or the end of the record decides.
              pendingOf(d).startWidth = filer->readDouble();
              pendingOf(d).start = true;
            },
            nullptr)
            .r12(),
        PolylineRows::custom(
            41,
            [](OdDbDxfFiler* filer, OdDbPolylineImpl& d, OdDbObject*) {
              pendingOf(d).endWidth = filer->readDouble();
              pendingOf(d).end = true;
            },
            nullptr)
            .r12(),
        PolylineRows::custom(
            42,
            [](OdDbDxfFiler* filer, OdDbPolylineImpl& d, OdDbObject*) {
              const double bulge = filer->readDouble();
              // A bulge ahead of the first vertex has nothing to belong to and is ignored, as is
              // one of 1e16 or more, the same limit the DWG reader uses.
              if (!d.m_vertices.isEmpty() && std::fabs(bulge) < 1e16)
                d.setBulgeAt(d.m_vertices.size() - 1, bulge);
            },
            nullptr)
            .r12(),
        PolylineRows::custom(
            91,
            [](OdDbDxfFiler* filer, OdDbPolylineImpl& d, OdDbObject*) {
              const OdInt32 identifier = filer->readInt32();
              if (!d.m_vertices.isEmpty()) d.setIdentifierAt(d.m_vertices.size() - 1, identifier);
            },
            nullptr)
            .r12(),
        PolylineRows::custom(
            210,
            [](OdDbDxfFiler* filer, OdDbPolylineImpl& d, OdDbObject* polyline) {
              OdGeVector3d normal;
              filer->readVector3d(normal);
              d.m_normal = odDbCheckNormal(normal, filer->auditInfo(), polyline->objectId());
            },
            [](OdDbDxfFiler* filer, const OdDbPolylineImpl& d, const OdDbObject*) {
              odDbWriteDxfNormal(filer, d.m_normal, true);
            })
            .r12(),
    },
    [](OdDbDxfFiler* filer, OdDbPolylineImpl&, OdDbObject* polyline, int code) {
      odDbEntityDxfGroup(filer, polyline, code);
    },
    // Both forms: the arrays start empty; widths wait for their vertex's end; a file's
    // polyline has at least two vertices.
    DxfReadSteps<OdDbPolylineImpl>{[](OdDbDxfFiler*, OdDbPolylineImpl& d, OdDbObject*) {
                                     // A read can be made into an object that already has data.
                                     // The vertex row appends, so without clearing, the old
                                     // vertices would stay in front of the new ones.
                                     d.m_vertices.clear();
                                     d.m_bulges.clear();
                                     d.m_widths.clear();
                                     d.m_vertexIdentifiers.clear();
                                     pendingOf(d) = OdDbPolylineImpl::DxfPendingWidths();
                                   },
                                   [](OdDbDxfFiler* filer, OdDbPolylineImpl& d, OdDbObject*) {
                                     // The last vertex has no following point to trigger this, so
                                     // its widths are stored here, before completeToTwoVertices
                                     // can add a vertex behind it.
                                     storePending(d);
                                     if (filer->filerKind() == OdDbFiler::kFileFiler)
                                       d.completeToTwoVertices();
                                   }});
}  // namespace

// R12 has no record of the lightweight polyline; what comes in R12 form (a chain without
// markers) holds the modern groups, points whole, so the rows serve both forms.
ODDB_DEFINE_FILING_FORMS(OdDbPolyline, OdDbCurve, kPolylineDxf, DEF, DEF, DEF, DEF, DEF, NONE)

OdResult odDbReadPolylineOwnDwgFields(OdDbPolyline* polyline, OdDbDwgFiler* filer)
{
  polyline->assertWriteEnabled();
  DwgReader io(filer, polyline);
  // Reading and writing run the same fileDwg, which keeps the two layouts in step; the io object
  // decides the direction.
  fileDwg(io, *implOf(polyline), polyline);
  return io.status();
}

void odDbWritePolylineOwnDwgFields(const OdDbPolyline* polyline, OdDbDwgFiler* filer)
{
  const OdDbPolylineImpl* impl = readImpl(polyline);
  DwgWriter io(filer, polyline);
  fileDwg(io, *impl, polyline);
}

// ---- conversion to and from 2D polylines ---------------------------------------------------------

OdResult OdDbPolyline::convertTo(OdDb2dPolyline* polyline, bool transferId)
{
  // Fills the given 2D polyline with this one's data. With transferId the target also takes over
  // this object's identity in the database and the result is eObjectToBeDeleted, not eOk; that
  // needs this object to be in a database.
  const OdDbPolylineImpl* impl = readImpl(this);
  if (!polyline) return eNullObjectPointer;
  if (transferId && !isDatabaseResident()) return eIllegalReplacement;
  polyline->setPropertiesFrom(this, true);
  polyline->setPolyType(k2dSimplePoly);
  if (impl->m_closed) polyline->makeClosed();
  else polyline->makeOpen();
  // The defaults are set when a single width describes the polyline; the vertices below get their
  // own widths in either case.
  if (!impl->hasWidths()) {
    polyline->setDefaultStartWidth(impl->m_constantWidth);
    polyline->setDefaultEndWidth(impl->m_constantWidth);
  }
  polyline->setThickness(impl->m_thickness);
  polyline->setNormal(impl->m_normal);
  polyline->setElevation(impl->m_elevation);
  // Vertices the target already had are erased, so the ones appended below make up its whole
  // outline.
  implOf(polyline)->eraseVertices();
  OdResult result = eOk;
  // The vertices are copied first: handing the identity over ends this object's data.
  const OdArray<OdGePoint2d> points = impl->m_vertices;
  OdArray<OdDbPolylineWidths> widths;
  OdArray<double> bulges;
  OdArray<OdInt32> identifiers;
  for (unsigned int i = 0; i < points.size(); ++i) {
    // Taken through the getters, so the lists come out at full length with defaults filled in and
    // can be read by index later.
    widths.push_back(impl->widthsAt(i));
    bulges.push_back(impl->bulgeAt(i));
    identifiers.push_back(impl->identifierAt(i));
  }
  // Read now for the same reason as the vertices: they are needed after the identity may have been
  // handed over.
  const OdUInt16 color = OdUInt16(colorIndex());
  const OdDbObjectId layer = layerId(), linetype = linetypeId();
  if (transferId) {
    handOverTo(polyline, true, true);
    result = eObjectToBeDeleted;
  }
  for (unsigned int i = 0; i < points.size(); ++i) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setColorIndex(color, true);
    // z is 0 because the elevation was set on the polyline itself.
    vertex->setPosition(OdGePoint3d(points[i].x, points[i].y, 0.0));
    vertex->setStartWidth(widths[i].m_start);
    vertex->setEndWidth(widths[i].m_end);
    vertex->setBulge(bulges[i]);
    vertex->ignoreTangent();
    if (!layer.isNull()) vertex->setLayer(layer, true, false);
    if (!linetype.isNull()) vertex->setLinetype(linetype, true);
    vertex->setVertexIdentifier(identifiers[i]);
    polyline->appendVertex(vertex.get());
  }
  return result;
}

OdResult OdDbPolyline::convertFrom(OdDbEntity* polyline, bool transferId)
{
  // An object already in a database has an identity of its own and cannot take over another.
  if (transferId && isDatabaseResident()) return eAlreadyInDatabase;
  // Compares the exact class, so the cast below is sound and classes derived from the 2D polyline
  // are turned away.
  if (!polyline || polyline->isA() != OdDb2dPolyline::desc()) return eIllegalEntityType;
  OdDb2dPolyline* source = static_cast<OdDb2dPolyline*>(polyline);
  const OdDb2dPolyType type = source->polyType();
  // Curve-fitted outlines are arcs and fit into bulges; the spline types are refused.
  if (type != k2dSimplePoly && type != k2dFitCurvePoly) return eNotApplicable;
  const OdResult result = copyFrom2dPolyline(source, false);
  // The identity moves after the copy has succeeded, so a refused source keeps its place in the
  // database.
  if (result == eOk && transferId) source->handOverTo(this, true, true);
  return result;
}

// Copies the outline into this object, collecting vertices in local lists and storing them once
// the loop has run through. Leading flags and plane data are set before that.
OdResult OdDbPolyline::copyFrom2dPolyline(const OdDb2dPolyline* polyline, bool ignoreVertexXData)
{
  OdDbPolylineImpl* impl = writeImpl(this);
  setPropertiesFrom(polyline, true);
  impl->m_closed = polyline->isClosed();
  impl->m_linetypeGeneration = polyline->isLinetypeGenerationOn();
  impl->m_elevation = polyline->elevation();
  impl->setThickness(polyline->thickness());
  impl->m_normal = odDbUnitNormal(polyline->normal());
  OdArray<OdGePoint2d> points;
  OdArray<double> bulges;
  OdArray<OdDbPolylineWidths> widths;
  OdArray<OdInt32> identifiers;
  bool anyBulge = false, anyIdentifier = false, equalWidths = true;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(it->entity().get());
    // Spline control points shape the frame, not the drawn outline, so they are left out.
    if (vertex.isNull() || vertex->vertexType() == k2dSplineCtlVertex) continue;
    // Extended data on a vertex would have no place here, so unless told to ignore it the copy is
    // refused, with the vertex lists not yet replaced.
    if (!ignoreVertexXData && !vertex->xData().isNull()) return eNotApplicable;
    const OdGePoint3d p = vertex->position();
    points.push_back(OdGePoint2d(p.x, p.y));
    bulges.push_back(vertex->bulge());
    anyBulge = anyBulge || nonZero(vertex->bulge());
    OdDbPolylineWidths w;
    w.m_start = vertex->startWidth();
    w.m_end = vertex->endWidth();
    widths.push_back(w);
    // Both ends are compared with the first start width, because a constant width needs start and
    // end to be the same too. A taper from 1 to 2 on the first vertex already fails.
    if (!widths.isEmpty() && (std::fabs(w.m_start - widths[0].m_start) > 1e-10 || std::fabs(w.m_end - widths[0].m_start) > 1e-10))
      equalWidths = false;
    identifiers.push_back(vertex->vertexIdentifier());
    anyIdentifier = anyIdentifier || vertex->vertexIdentifier() != 0;
  }
  impl->m_vertices = points;
  // The list is kept empty when all segments are straight, which lets isOnlyLines answer true.
  impl->m_bulges = anyBulge ? bulges : OdArray<double>();
  if (equalWidths && !points.isEmpty() && widths[0].m_start >= 0.0) {
    // Pairs that all say 0.5 collapse into constant width 0.5 and an empty list.
    impl->m_constantWidth = widths[0].m_start;
    impl->m_widths.clear();
  } else if (equalWidths) {
    // Reached when the common width is negative or there are no vertices; the source's default
    // widths are used for the vertices instead.
    OdDbPolylineWidths defaults;
    defaults.m_start = polyline->defaultStartWidth();
    defaults.m_end = polyline->defaultEndWidth();
    impl->m_widths.clear();
    impl->m_widths.resize(points.size(), defaults);
  } else {
    impl->m_widths = widths;
  }
  impl->m_vertexIdentifiers = anyIdentifier ? identifiers : OdArray<OdInt32>();
  impl->completeToTwoVertices();
  return eOk;
}

// ---- older releases --------------------------------------------------------------------------

namespace
{
const OdChar* const kRoundTripKey = OD_T("ACAD_XREC_ROUNDTRIP");
const OdChar* const kIdentifierMarker = OD_T("VERTEXIDENTIFIER");
const OdUInt32 kChunk = 127;

void putInt32(OdBinaryData& bytes, OdInt32 value)
{
  // Lowest byte first, whatever the machine's own order: 258 gives 2, 1, 0, 0.
  for (int i = 0; i < 4; ++i) bytes.push_back(OdUInt8(OdUInt32(value) >> (8 * i)));
}

OdInt32 getInt32(const OdBinaryData& bytes, OdUInt32 at)
{
  OdUInt32 value = 0;
  // Starts at the highest byte and shifts down, undoing putInt32. The caller makes sure four bytes
  // are there.
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return OdInt32(value);
}
}  // namespace

// Prepares for releases that cannot hold all of this object. Up to release 13 it is replaced by a
// 2D polyline; up to 2007 its identifiers go into a record in its extension dictionary, which
// completeLoad reads back.
void OdDbPolylineImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbEntityImpl::prepareForSave(object, saveType, version);
  OdDbPolylinePtr polyline = OdDbPolyline::castFrom(object);
  if (polyline.isNull()) return;
  if (version <= kDbRelease13) {
    // The replacement takes over the identity in the database, so an object without one is left
    // alone.
    if (!object->isDatabaseResident()) return;
    OdDb2dPolylinePtr replacement = OdDb2dPolyline::createObject();
    polyline->convertTo(replacement.get(), true);
    return;
  }
  // Newer releases file identifiers themselves, and without identifiers or with round trip data
  // switched off there is nothing to add.
  if (version > kDbRelease2007 || m_vertexIdentifiers.isEmpty() || !OdDbAccess::saveRoundTrip(database())) return;
  OdBinaryData block;
  // The first number counts itself as well: identifiers {7, 9} make the block 3, 7, 9, which is 12
  // bytes. completeLoad checks the size against it.
  putInt32(block, OdInt32(m_vertexIdentifiers.size() + 1));
  for (OdInt32 identifier : m_vertexIdentifiers) putInt32(block, identifier);
  OdResBufPtr head = OdResBuf::newRb(102);
  head->setString(kIdentifierMarker);
  OdResBufPtr last = head;
  // Splits the block into pieces of 127 bytes with the remainder in the last: 300 bytes give 127,
  // 127 and 46. A block that divides evenly, such as 508, ends with an empty piece, which adds
  // nothing when read.
  const OdUInt32 full = block.size() <= kChunk ? 0 : block.size() / kChunk;
  for (OdUInt32 i = 0; i <= full; ++i) {
    const OdUInt32 from = i * kChunk;
    const OdUInt32 to = block.size() <= kChunk ? block.size() : (i < full ? from + kChunk : block.size());
    OdBinaryData chunk;
    for (OdUInt32 at = from; at < to; ++at) chunk.push_back(block[at]);
    OdResBufPtr item = OdResBuf::newRb(310);
    item->setBinaryChunk(chunk);
    last->setNext(item.get());
    last = item;
  }
  OdDbXrecordPtr record = object->getOrCreateXrecord(kRoundTripKey);
  if (!record.isNull()) record->setFromRbChain(head.get());
}

// Takes back the identifiers that prepareForSave put aside, then removes the record so it does not
// linger beside the live data.
void OdDbPolylineImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbEntityImpl::completeLoad(object, loadType, version);
  if (m_extensionDictionary.isNull()) return;
  // Opened for write, as is the record, because the record is erased below.
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(m_extensionDictionary.openObject(OdDbObject::kForWrite).get());
  if (dictionary.isNull()) return;
  const OdDbObjectId recordId = dictionary->getAt(kRoundTripKey);
  OdDbXrecordPtr record = OdDbXrecord::castFrom(recordId.openObject(OdDbObject::kForWrite).get());
  if (record.isNull()) return;
  OdResBufPtr chain = record->rbChain();
  if (!chain.isNull() && chain->restype() == 102 && chain->getString() == OdString(kIdentifierMarker)) {
    OdBinaryData block;
    // The pieces are joined before decoding, because 127 is not a multiple of 4 and a number can
    // be split across two of them.
    for (OdResBufPtr item = chain->next(); !item.isNull() && item->restype() == 310; item = item->next()) {
      const OdBinaryData& chunk = item->getBinaryChunk();
      for (OdUInt8 byte : chunk) block.push_back(byte);
    }
    // At least one whole number must be there, and it has to match the block's own size: 12 bytes
    // hold 3 numbers and must begin with 3. Otherwise the identifiers are left as they are.
    if (block.size() > 3 && OdInt64(block.size() / 4) == getInt32(block, 0)) {
      const unsigned int n = m_vertices.size();
      OdUInt32 count = OdUInt32(getInt32(block, 0) - 1);
      m_vertexIdentifiers.resize(n, 0);
      // The vertex count differs from the one that was saved. Old entries are zeroed and at most n
      // are taken, so three saved identifiers for two vertices give the first two.
      if (count != n) {
        for (OdInt32& identifier : m_vertexIdentifiers) identifier = 0;
        if (count > n) count = n;
      }
      // The leading count takes bytes 0 to 3, so identifier 0 starts at byte 4 and identifier 1 at
      // byte 8.
      for (OdUInt32 i = 0; i < count; ++i) m_vertexIdentifiers[i] = getInt32(block, 4 * (i + 1));
    }
  }
  record->erase(true);
  // Both smart pointers are let go before the object releases its extension dictionary, so neither
  // still holds the record or the dictionary open at that moment.
  record = OdDbXrecordPtr();
  dictionary = OdDbDictionaryPtr();
  object->releaseExtensionDictionary();
}
