// OdDbMline: the geometry a multiline derives from its vertices and style (directions,
// miters, default element parameters, the justification offset), its style lookup, its
// transform and the element lookup.
#include <algorithm>
#include "database/services/OdDbSharedFunctions.h"
#include <cmath>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "database/entities/OdDbMline.h"
#include "database/entities/OdDbMlineImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "database/symtab/OdDbMlineStyleImpl.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGeRay3d.h"
#include "runtime/OdError.h"

namespace
{
// Direction of a lone vertex, and the substitute in updateGeometryAround where coinciding points
// leave no earlier segment to copy from.
const OdGeVector3d kUp(0.0, 1.0, 0.0);

// Divided by its length, unless it is not longer than the tolerance (then unchanged).
OdGeVector3d quietUnit(const OdGeVector3d& v)
{
  OdGeVector3d unit = v;
  int status = 0;
  unit.normalize(odGeDefaultTolerance, status);
  return unit;
}

// The reference lasts only as long as the style object, so callers keep the smart pointer in a
// local while they use it.
const OdDbMlineStyleImpl& styleFields(const OdDbMlineStylePtr& style)
{
  return *static_cast<const OdDbMlineStyleImpl*>(OdDbObjectImpl::getImpl(style.get()));
}
}  // namespace

// Unit vector along the bisector of the corner, kept on the left of travel as seen against the
// normal. With normal Z, going from X to Y gives in - out = (1, -1, 0), which fails the side test
// and is flipped to (-1, 1, 0) / sqrt(2). If the side changed between vertices, element lines
// would cross over the vertex line.
OdGeVector3d odDbMlineMiterBetween(const OdGeVector3d& in, const OdGeVector3d& normal, const OdGeVector3d& out)
{
  OdGeVector3d m = in - out;
  // Straight on, the difference has no direction, so the miter is the perpendicular: for X with
  // normal Z it is +Y.
  if (m.isZeroLength()) {
    m = out.crossProduct(-normal);
  } else {
    const OdGeVector3d side = out.crossProduct(m);
    // When the path doubles back the cross product vanishes too, and the miter is then chosen to
    // point along the incoming direction.
    const bool passes = side.isZeroLength() ? out.dotProduct(m) < 0.0 : normal.dotProduct(side) > 0.0;
    if (!passes) m = -m;
  }
  return m.normalize();
}

// Only the bits in mask 0xE are taken from m_flags; kHasVertices is added from the vertex list at
// the time of the call.
OdInt16 OdDbMlineImpl::filedFlags() const
{
  return OdInt16((m_flags & 0xE) | (m_vertices.isEmpty() ? 0 : kHasVertices));
}

// ---- the style -------------------------------------------------------------------------------

void OdDbMlineImpl::resolveDefaultStyle()
{
  OdDbDatabase* database = this->database();
  // The id stays null here, and openStyle then raises eNullObjectId.
  if (!database) return;
  try {
    m_styleId = odDbGetStandardMLineStyleId(database);
  } catch (const OdError& error) {
    if (error.code() != eInvalidDrawing) throw;
    // A drawing without a single style gets its "Standard" one.
    OdDbDictionaryPtr dictionary =
        OdDbDictionary::castFrom(database->getMLineStyleDictionaryId(true).openObject(OdDbObject::kForWrite).get());
    if (dictionary.isNull()) throw OdError(eNotThatKindOfClass);
    OdDbMlineStylePtr standard = createStandardMlineStyle(database->getLinetypeByLayerId());
    m_styleId = dictionary->setAt(OdString(OD_T("Standard")), standard.get());
    return;
  }
  // Without "Standard", the first style of the drawing.
  if (m_styleId.isNull()) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(database->getMLineStyleDictionaryId(true).openObject().get());
    if (!dictionary.isNull()) m_styleId = dictionary->newIterator()->objectId();
  }
}

OdDbMlineStylePtr OdDbMlineImpl::openStyle()
{
  if (m_styleId.isNull()) {
    resolveDefaultStyle();
    if (m_styleId.isNull()) throw OdError(eNullObjectId);
    // The id is set now, so this nested call takes the other branch and goes no deeper. The
    // element count and the offset must follow the style just chosen.
    OdDbMlineStylePtr style = openStyle();
    m_lineCount = OdUInt8(style->numElements());
    invalidateOffset();
    return style;
  }
  OdDbObjectPtr object = m_styleId.openObjectOrThrow();
  OdDbMlineStylePtr style = OdDbMlineStyle::castFrom(object.get());
  if (style.isNull()) throw OdError(eNotThatKindOfClass);
  return style;
}

// The count and the cached offset both depend on the style, so they are renewed together. Element
// parameters already laid out are not touched.
void OdDbMlineImpl::refreshLineCount()
{
  OdDbMlineStylePtr style = OdDbMlineStyle::castFrom(m_styleId.openObjectOrThrow().get());
  if (style.isNull()) throw OdError(eNotThatKindOfClass);
  m_lineCount = OdUInt8(style->numElements());
  invalidateOffset();
}

double OdDbMlineImpl::justificationOffset()
{
  // DBL_MAX marks an empty cache. The result is stored only at the end because openStyle may
  // itself invalidate the cache when it picks a default style.
  if (m_cachedJustificationOffset != DBL_MAX) return m_cachedJustificationOffset;
  const OdDbMlineStylePtr style = openStyle();
  const OdArray<OdDbMlineStyleElement>& elements = styleFields(style).m_elements;
  double offset = 0.0;
  // A style without elements has no top or bottom line: the zero line stands for both.
  if (m_justification != 1 && !elements.isEmpty()) {
    // Justification 0 takes the largest offset, any other value but 1 the smallest. Offsets 0.5
    // and -0.5 give 0.5 for top, 0 for zero and -0.5 for bottom.
    offset = elements[0].m_offset;
    for (const OdDbMlineStyleElement& element : elements)
      offset = m_justification == 0 ? std::max(offset, element.m_offset) : std::min(offset, element.m_offset);
  }
  m_cachedJustificationOffset = offset;
  return offset;
}

// ---- directions, miters, parameters ----------------------------------------------------------

OdGeVector3d OdDbMlineImpl::endMiter(const OdDbMlineStyleImpl& style, bool start) const
{
  const int n = int(m_vertices.size());
  const MlineVertex& v = m_vertices[start ? 0 : n - 1];
  // The ends of a closed multiline are ordinary corners; the segment arriving at the first vertex
  // is the one that leaves the last.
  if (closed()) {
    return start ? odDbMlineMiterBetween(m_vertices[n - 1].m_direction, m_normal, v.m_direction)
                 : odDbMlineMiterBetween(m_vertices[n - 2].m_direction, m_normal, v.m_direction);
  }
  OdGeVector3d miter = v.m_direction;
  // An open end is cut at the style's angle to its segment: 90 degrees turns direction X with
  // normal Z into the miter Y, the side odDbMlineMiterBetween also uses.
  miter.rotateBy(start ? style.m_startAngle : style.m_endAngle, m_normal);
  return miter.normalize();
}

// Recomputes directions and miters but leaves existing element parameters alone. False means there
// are no vertices and nothing to lay out.
bool OdDbMlineImpl::updateGeometryAll(const OdDbMlineStyleImpl& style)
{
  const int n = int(m_vertices.size());
  if (n == 0) return false;
  MlineVertex* v = m_vertices.mutableData();
  if (n == 1) {
    v[0].m_direction = kUp;
    v[0].m_miter = -kUp;
    return true;
  }
  // The base point follows the first vertex; updateGeometryAround later projects moved vertices
  // onto the plane through it.
  m_basePoint = v[0].m_point;
  for (int k = 0; k + 1 < n; ++k) v[k].m_direction = quietUnit(v[k + 1].m_point - v[k].m_point);
  // The last vertex of an open multiline has no segment of its own and repeats the previous
  // direction.
  v[n - 1].m_direction = closed() ? quietUnit(v[0].m_point - v[n - 1].m_point) : v[n - 2].m_direction;
  // A vertex on its successor takes the nearest direction that follows it.
  OdGeVector3d d = v[n - 1].m_direction;
  // If the last direction is missing, the search wraps round to the first usable one, which seeds
  // the backward pass below.
  for (int k = 0; d.isZeroLength() && k < n; ++k) d = v[k].m_direction;
  if (d.isZeroLength()) {
    // All points coincide, so any direction will do as long as it is not zero.
    for (int k = 0; k < n; ++k) v[k].m_direction = OdGeVector3d::kXAxis;
  } else {
    d.normalize();
    for (int k = n - 1; k >= 0; --k) {
      if (v[k].m_direction.isZeroLength()) v[k].m_direction = d;
      else d = v[k].m_direction;
    }
  }
  // Miters come after all directions are final, since each needs the direction before it as well,
  // and a closed first vertex needs that of the last.
  v[0].m_miter = endMiter(style, true);
  for (int k = 1; k + 1 < n; ++k) v[k].m_miter = odDbMlineMiterBetween(v[k - 1].m_direction, m_normal, v[k].m_direction);
  v[n - 1].m_miter = endMiter(style, false);
  return true;
}

// Limits the work to the neighbourhood of vertex a: its own direction and the previous one, and
// the miters these affect. Vertices whose miter is renewed lose their element parameters, breaks
// included; the others keep theirs.
bool OdDbMlineImpl::updateGeometryAround(const OdDbMlineStyleImpl& style, int a)
{
  const int n = int(m_vertices.size());
  if (a < 0 || a >= n) throw OdError(eInvalidIndex);
  MlineVertex* v = m_vertices.mutableData();
  if (n == 1) {
    v[0].m_direction = kUp;
    v[0].m_miter = -kUp;
    return true;
  }
  const bool isClosed = closed();
  // The vertex goes into the plane of the multiline.
  const double normalLength2 = m_normal.dotProduct(m_normal);
  // Dividing by the squared length makes this work for a normal that is not a unit vector: with
  // normal (0, 0, 2), the base at the origin and z = 3, the correction is 2 * (6 / 4) = 3.
  if (normalLength2 > 0.0)
    v[a].m_point -= m_normal * ((v[a].m_point - m_basePoint).dotProduct(m_normal) / normalLength2);
  if (a > 0 || isClosed) {
    MlineVertex& previous = v[a > 0 ? a - 1 : n - 1];
    OdGeVector3d d = v[a].m_point - previous.m_point;
    // On coinciding points the previous vertex takes the direction of the segment before it;
    // vertex 0 has none before it, hence kUp.
    if (d.isZeroLength()) d = a == 0 ? v[n - 2].m_direction : (a == 1 ? kUp : v[a - 2].m_direction);
    else d.normalize();
    previous.m_direction = d;
  }
  if (a == n - 1 && !isClosed) {
    // Relies on the previous direction having been renewed just above.
    v[a].m_direction = v[a - 1].m_direction;
  } else {
    OdGeVector3d d = v[a + 1 < n ? a + 1 : 0].m_point - v[a].m_point;
    if (d.isZeroLength()) d = a > 0 ? v[a - 1].m_direction : kUp;
    else d.normalize();
    v[a].m_direction = d;
    // The last vertex of an open multiline repeats this segment's direction, so it has to be
    // updated too.
    if (!isClosed && a == n - 2) v[n - 1].m_direction = d;
  }
  // Inner vertices only, as the two ends go through endMiter. With ten vertices, a = 4 covers 3 to
  // 5 and a = 9 covers just 8; with two vertices the range is empty.
  const int first = a <= 1 ? 1 : a - 1;
  const int last = a < n - 2 ? a + 1 : n - 2;
  if (a <= 1 || (a >= n - 2 && isClosed)) {
    v[0].m_miter = endMiter(style, true);
    v[0].m_elementParams.clear();
  }
  if (a >= n - 2 || (a <= 1 && isClosed)) {
    v[n - 1].m_miter = endMiter(style, false);
    v[n - 1].m_elementParams.clear();
  }
  for (int k = first; k <= last; ++k) {
    v[k].m_miter = odDbMlineMiterBetween(v[k - 1].m_direction, m_normal, v[k].m_direction);
    v[k].m_elementParams.clear();
  }
  return true;
}

// Dividing by the sine of the miter's angle keeps each element at its offset from the segment.
void OdDbMlineImpl::fillDefaultParams(const OdDbMlineStyleImpl& style)
{
  const OdArray<OdDbMlineStyleElement>& elements = style.m_elements;
  for (MlineVertex& vertex : m_vertices) {
    // Existing parameters may hold breaks and are kept; whoever wants a new layout clears them
    // first.
    if (!vertex.m_elementParams.isEmpty()) continue;
    vertex.m_elementParams.resize(elements.size());
    double h = vertex.m_direction.crossProduct(vertex.m_miter).length();
    // Keeps the division finite where the miter lies along the segment, as at a lone vertex or
    // where the path doubles back.
    if (!(h > 1e-10)) h = h > 0.0 ? 0.001 : -0.001;
    for (unsigned i = 0; i < elements.size(); ++i) {
      // At a right-angled corner h is 0.7071, so an offset of 0.5 at scale 1 becomes 0.7071 along
      // the miter, which is 0.5 measured square to the segment.
      const double t = (elements[i].m_offset - justificationOffset()) / h * m_scale;
      vertex.m_elementParams[i].m_segmentParams = OdArray<double>();
      vertex.m_elementParams[i].m_segmentParams.append(t);
      // A single start at 0 and no stop: the element runs unbroken along the whole segment.
      vertex.m_elementParams[i].m_segmentParams.append(0.0);
    }
  }
}

void OdDbMlineImpl::recomputeAround(int a)
{
  // An empty multiline is an error here, while recomputeAll just returns.
  if (m_vertices.isEmpty()) throw OdError(eNotApplicable);
  const OdDbMlineStylePtr style = openStyle();
  if (updateGeometryAround(styleFields(style), a)) fillDefaultParams(styleFields(style));
}

void OdDbMlineImpl::recomputeAll()
{
  if (m_vertices.isEmpty()) return;
  const OdDbMlineStylePtr style = openStyle();
  if (updateGeometryAll(styleFields(style))) fillDefaultParams(styleFields(style));
}

bool OdDbMlineImpl::styleUsable() const
{
  // A null id still counts when there is a database, because openStyle can then look for a default
  // style.
  if (m_styleId.isNull()) return database() != nullptr;
  return !OdDbMlineStyle::castFrom(m_styleId.openObject().get()).isNull();
}

OdGePoint3d OdDbMlineImpl::elementPoint(int k, int e) const
{
  const MlineVertex& v = m_vertices[k];
  double s0 = 0.0;
  if (e >= 0 && unsigned(e) < v.m_elementParams.size() && !v.m_elementParams[e].m_segmentParams.isEmpty())
    s0 = v.m_elementParams[e].m_segmentParams[0];
  return v.m_point + v.m_miter * s0;
}

// ---- transform and lookup --------------------------------------------------------------------

OdResult OdDbMline::subTransformBy(const OdGeMatrix3d& xform)
{
  // Tested before anything changes, so a refused matrix leaves the multiline as it was.
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  OdDbMlineImpl* impl = implOf(this);
  // Outstanding geometry is brought up to date before it is transformed, but not while erased,
  // undoing or loading, or when the style could not be opened for it.
  if (isModifiedGraphics() && !isErased() && !isUndoing() && impl->styleUsable() &&
      !(impl->database() && odDbIsDatabaseLoading(impl->database())))
    impl->recomputeAll();
  impl = writeImpl(this);
  const double s = xform.scale();
  impl->m_basePoint.transformBy(xform);
  impl->m_normal.transformBy(xform).normalize();
  // Scaling m_scale along with the stored distances keeps them in step with defaults laid out
  // later: at factor 2 a distance of 0.5 becomes 1 either way.
  impl->m_scale *= s;
  for (MlineVertex& vertex : impl->m_vertices) {
    vertex.m_point.transformBy(xform);
    // Directions and miters stay unit vectors; the size is carried by the scale and the distances.
    vertex.m_direction.transformBy(xform).normalize();
    vertex.m_miter.transformBy(xform).normalize();
    for (MlineElementParams& entry : vertex.m_elementParams) {
      for (double& value : entry.m_areaFillParams) value *= s;
      for (double& value : entry.m_segmentParams) value *= s;
    }
  }
  xDataTransformBy(xform);
  return eOk;
}

OdResult OdDbMline::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  // Tested here as well so that a copy reports its own code and not the one from subTransformBy.
  if (!xform.isUniformlyScaledOrthogonal()) return eExplodeBeforeTransform;
  return OdDbEntity::subGetTransformedCopy(xform, copy);
}

int OdDbMline::elementIndexAt(const OdGePoint3d& point) const
{
  const OdDbMlineImpl* impl = readImpl(this);
  const int n = int(impl->m_vertices.size());
  if (n < 2) return -1;
  // An element counts on a segment only if both of its vertices have an entry for it.
  auto entries = [impl](int a, int b) {
    return int(std::min(impl->m_vertices[a].m_elementParams.size(), impl->m_vertices[b].m_elementParams.size()));
  };
  auto onSegment = [&](int a, int b) {
    for (int e = 0; e < entries(a, b); ++e)
      if (OdGeLineSeg3d(impl->elementPoint(a, e), impl->elementPoint(b, e)).isOn(point)) return e;
    return -1;
  };
  // The first hit wins: earlier segments before later ones, then the lower element index.
  for (int k = 1; k < n; ++k)
    if (const int e = onSegment(k - 1, k); e >= 0) return e;
  // With two vertices the closing segment would join the same two points already tested, so it is
  // skipped.
  if (impl->closed()) return n > 2 ? onSegment(n - 1, 0) : -1;
  // The first segment extended past the start, the last past the end.
  for (int e = 0; e < entries(0, 1); ++e)
    if (OdGeRay3d(impl->elementPoint(1, e), impl->elementPoint(0, e)).isOn(point)) return e;
  // The ray begins at the vertex before the last and runs through the last one, so it also covers
  // points beyond the end.
  for (int e = 0; e < entries(n - 2, n - 1); ++e)
    if (OdGeRay3d(impl->elementPoint(n - 2, e), impl->elementPoint(n - 1, e)).isOn(point)) return e;
  return -1;
}
