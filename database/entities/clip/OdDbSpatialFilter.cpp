// OdDbSpatialFilter: run-time class, the clip's definition and queries, the record handed to
// drawing, and the DWG and DXF filing.
#include "database/entities/clip/OdDbSpatialFilter.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/clip/OdDbInvertedClip.h"
#include "database/entities/clip/OdDbSpatialFilterImpl.h"
#include "database/entities/clip/OdSiVolume.h"
#include <algorithm>
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbPolyline.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGePolygon2d.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/filters/OdDbSpatialIndex.h"
#include "runtime/OdError.h"

// Keeps a clip polygon with optional front and back planes in a clip space of its own, files it,
// and tests or measures the volume it bounds. Two matrices place it: m_xToClipSpace leads into
// clip space, and the inverse block transform, combined with the owner's block transform, links it
// to the space the block reference stands in. The setters store matrices as given, and most
// queries pass them through usable() first. Two results are worked out on demand and kept: the box
// of the polygon and the keyhole polygon of an inverted clip. A setter that replaces the polygon
// must drop both.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbSpatialFilter, OdDbSpatialFilterImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbSpatialFilter, OdDbSpatialFilter_pseudoConstructor)

OdRxClass* OdDbSpatialFilter::indexClass() const { return OdDbSpatialIndex::desc(); }

OdDbSpatialFilter::OdDbSpatialFilter(OdDbObjectImpl* impl) : OdDbFilter(impl) {}
OdDbSpatialFilter::~OdDbSpatialFilter() = default;

// A new filter has no clip yet: the zero normal stands until a clip is defined or read, and
// kNoPlane in both distances means that neither plane cuts.
OdDbSpatialFilterImpl::OdDbSpatialFilterImpl()
{
  m_vNormal = OdGeVector3d(0, 0, 0);
  m_dFrontClipZ = OdDbSpatialFilter::kNoPlane;
  m_dBackClipZ = OdDbSpatialFilter::kNoPlane;
}

// Replaces a matrix that cannot be inverted by the identity, so that callers can go on. An axis
// without length, or two parallel axes (their cross product has no length), is enough to reject
// it. The limit is so small that strongly scaled matrices still pass.
OdGeMatrix3d OdDbSpatialFilterImpl::usable(const OdGeMatrix3d& matrix)
{
  const double tiny = 1e-300;
  const OdGeVector3d axes[3] = {matrix.getCsXAxis(), matrix.getCsYAxis(), matrix.getCsZAxis()};
  for (int i = 0; i < 3; ++i) {
    if (axes[i].length() < tiny) return OdGeMatrix3d::kIdentity;
    for (int j = i + 1; j < 3; ++j)
      if (axes[i].crossProduct(axes[j]).length() < tiny) return OdGeMatrix3d::kIdentity;
  }
  return matrix;
}

// The box of the true boundary, also when the clip is inverted, with the planes as its z range. It
// throws eNotInitializedYet below two points, so the volume queries that start from it throw as
// well.
OdGeExtents3d OdDbSpatialFilterImpl::clipSpaceExtents() const
{
  // The kept box answers until m_clipExtentsValid is cleared, so code that changes the points or
  // the planes has to clear it.
  if (m_clipExtentsValid) return m_clipExtents;
  if (m_Points.size() < 2) throw OdError(eNotInitializedYet);
  OdGeExtents3d box;
  for (const OdGePoint2d& p : m_Points) box.addPoint(OdGePoint3d(p.x, p.y, 0.0));
  // A plane that is off leaves its side open at 1e300; callers that need another z range replace
  // it with withZ().
  const double low = m_bClippingBack ? m_dBackClipZ : -1e300, high = m_bClippingFront ? m_dFrontClipZ : 1e300;
  box.set(OdGePoint3d(box.minPoint().x, box.minPoint().y, low), OdGePoint3d(box.maxPoint().x, box.maxPoint().y, high));
  m_clipExtents = box;
  m_clipExtentsValid = true;
  return box;
}

namespace
{
// The distance that stands for a missing plane, under a short name for the free functions below.
const double kNoPlane = OdDbSpatialFilter::kNoPlane;

// The filter's fields in DWG order. A plane's distance travels only while the plane is on;
// copy, undo and clone filers add the inverted flag and its boundary, worked out before
// writing when the filter is inverted.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbSpatialFilterImpl> fileDwg(Io& io, Self& d, const OdDbSpatialFilter* filter)
{
  // The keyhole must exist before the first field goes out, because the array at the end is
  // written straight from the member. When no keyhole can be built the member stays empty, and an
  // empty array is written.
  io.onWrite([&] {
    if (d.m_inverted && !io.isFile()) d.invertedBoundary(filter);
  });
  auto point = [](auto& io, auto& p) { io.point2d(p); };
  io.array16(d.m_Points, 128, point);
  io.vector3d(d.m_vNormal);
  io.point3d(d.m_ptPoint);
  io.int16(d.m_enabled);
  // The flag goes before its distance because reading decides by the value just read whether a
  // distance follows. When none follows, the distance is set to kNoPlane, so that flag and
  // distance agree after reading.
  io.int16(d.m_bClippingFront);
  if (d.m_bClippingFront)
    io.real(d.m_dFrontClipZ);
  else
    io.onRead(d, [](auto& self) { self.m_dFrontClipZ = kNoPlane; });
  io.int16(d.m_bClippingBack);
  if (d.m_bClippingBack)
    io.real(d.m_dBackClipZ);
  else
    io.onRead(d, [](auto& self) { self.m_dBackClipZ = kNoPlane; });
  // Only the upper three rows travel, 12 values for each matrix; the fourth row of an affine
  // matrix is constant.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column) io.real(d.m_xInverseBlockRefXForm.entry[row][column]);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column) io.real(d.m_xToClipSpace.entry[row][column]);
  // A file ends here: it has no place for the inverted flag, which prepareForSave and completeLoad
  // carry through the extension dictionary instead.
  if (io.isFile()) return;
  io.boolean(d.m_inverted);
  if (d.m_inverted) io.array16(d.m_invertedBoundary, 128, point);
}

// The next point of a counted list (the boundary or the inverted boundary).
void readNextPoint(OdDbDxfFiler* filer, OdDbSpatialFilterImpl& d, OdGePoint2dArray& points)
{
  OdGePoint2d p;
  filer->readPoint2d(p);
  // The count group must come before its points. With a count of 2, a third point finds m_dxfPoint
  // at 2 and throws instead of growing the list.
  if (d.m_dxfPoint >= points.size()) throw OdError(eInvalidIndex);
  points[d.m_dxfPoint++] = p;
}

// Takes the count and rewinds m_dxfPoint. Both lists share that index, so one list has to be read
// to its end before the count of the other arrives. A negative count gives an empty list.
void resizeList(OdDbDxfFiler* filer, OdDbSpatialFilterImpl& d, OdGePoint2dArray& points)
{
  const int count = filer->readInt16();
  points.resize(count > 0 ? OdUInt32(count) : 0u);
  d.m_dxfPoint = 0;
}

void writePoints(OdDbDxfFiler* filer, int code, const OdGePoint2dArray& points)
{
  // Writes the points alone; the caller writes the count first, as reading needs it.
  for (const OdGePoint2d& p : points) filer->writePoint2d(code, p);
}

// The two matrices after the planes: 24 values of group 40, rows 0 to 2 of each.
void writeMatrices(OdDbDxfFiler* filer, const OdDbSpatialFilterImpl& d, const OdDbObject*)
{
  for (const OdGeMatrix3d* m : {&d.m_xInverseBlockRefXForm, &d.m_xToClipSpace})
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 4; ++column) filer->writeDouble(40, m->entry[row][column]);
}

// A 40 before any 73 or front distance is the front distance; a later one starts the
// matrices, whose values follow as 40 groups. A matrix cut short keeps its other values.
void read40(OdDbDxfFiler* filer, OdDbSpatialFilterImpl& d, OdDbObject*)
{
  const double value = filer->readDouble();
  // The flag is still clear only when no 73 and no earlier 40 was read, which is the place where
  // the writer puts the front distance.
  if (!d.m_dxfMatricesNext) {
    d.m_dFrontClipZ = value;
    d.m_dxfMatricesNext = true;
    return;
  }
  OdGeMatrix3d* matrices[2] = {&d.m_xInverseBlockRefXForm, &d.m_xToClipSpace};
  // The value already read is the first of the 24, so the loop starts at 1.
  matrices[0]->entry[0][0] = value;
  for (int i = 1; i < 24 && !filer->atEndOfObjectData(); ++i) {
    if (filer->nextCode() != 40) {
      // A group of another code belongs to the next row, so it is handed back to the filer before
      // the loop stops.
      filer->pushBack();
      break;
    }
    // The index splits into matrix, row and column: value 17 goes to matrix 17 / 12 = 1, row (17 %
    // 12) / 4 = 1, column 17 % 4 = 1.
    matrices[i / 12]->entry[(i % 12) / 4][i % 4] = filer->readDouble();
  }
}

// True for copy, undo and similar filers, which take the inverted state directly; files get it
// through the round-trip record.
bool notFile(OdDbDxfFiler* filer) { return filer->filerKind() != OdDbFiler::kFileFiler; }

using SpatialFilterRows = DxfRows<OdDbSpatialFilterImpl>;
// The order of the rows is the order of writing, and reading relies on it for the counts and the
// 40 groups. Where one row writes several codes, the other codes have rows that only read. Code 40
// has two rows: read40 reads both uses of it, and the second row only writes the matrices.
const DxfTable<OdDbSpatialFilterImpl> kSpatialFilterDxf(
    OD_T("AcDbSpatialFilter"),
    {
        SpatialFilterRows::custom(
            70,
            [](OdDbDxfFiler* filer, OdDbSpatialFilterImpl& d, OdDbObject*) {
              resizeList(filer, d, d.m_Points);
            },
            [](OdDbDxfFiler* filer, const OdDbSpatialFilterImpl& d, const OdDbObject*) {
              filer->writeInt16(70, OdInt16(d.m_Points.size()));
              writePoints(filer, 10, d.m_Points);
            }),
        SpatialFilterRows::custom(
            10,
            [](OdDbDxfFiler* filer, OdDbSpatialFilterImpl& d, OdDbObject*) {
              readNextPoint(filer, d, d.m_Points);
            },
            nullptr),
        SpatialFilterRows::field(210, &OdDbSpatialFilterImpl::m_vNormal),
        SpatialFilterRows::field(11, &OdDbSpatialFilterImpl::m_ptPoint),
        SpatialFilterRows::field(71, &OdDbSpatialFilterImpl::m_enabled),
        SpatialFilterRows::field(72, &OdDbSpatialFilterImpl::m_bClippingFront),
        SpatialFilterRows::custom(40, read40,
                                  [](OdDbDxfFiler* filer, const OdDbSpatialFilterImpl& d, const OdDbObject*) {
                                    // Nothing is written while the plane is off; the 73 that
                                    // follows then tells the reader that the next 40 starts the
                                    // matrices.
                                    if (d.m_bClippingFront) filer->writeDouble(40, d.m_dFrontClipZ);
                                  }),
        SpatialFilterRows::custom(
            73,
            [](OdDbDxfFiler* filer, OdDbSpatialFilterImpl& d, OdDbObject*) {
              d.m_bClippingBack = filer->readInt16() != 0;
              // After this group a 40 can only belong to the matrices, even when no front distance
              // came before.
              d.m_dxfMatricesNext = true;
            },
            [](OdDbDxfFiler* filer, const OdDbSpatialFilterImpl& d, const OdDbObject*) {
              filer->writeInt16(73, d.m_bClippingBack ? 1 : 0);
            }),
        SpatialFilterRows::field(41, &OdDbSpatialFilterImpl::m_dBackClipZ,
                                 [](OdDbDxfFiler*, const OdDbSpatialFilterImpl& d) {
                                   return d.m_bClippingBack;
                                 }),
        SpatialFilterRows::custom(40, nullptr, writeMatrices),
        SpatialFilterRows::custom(
            280,
            [](OdDbDxfFiler* filer, OdDbSpatialFilterImpl& d, OdDbObject*) {
              d.m_inverted = filer->readUInt8() != 0;
            },
            [](OdDbDxfFiler* filer, const OdDbSpatialFilterImpl& d, const OdDbObject* object) {
              if (!notFile(filer)) return;
              filer->writeUInt8(280, d.m_inverted ? 1 : 0);
              if (!d.m_inverted) return;
              // Called for its effect: it fills m_invertedBoundary, which the next two lines
              // write. When no keyhole can be built the count is 0 and no points follow.
              d.invertedBoundary(static_cast<const OdDbSpatialFilter*>(object));
              filer->writeInt16(170, OdInt16(d.m_invertedBoundary.size()));
              writePoints(filer, 12, d.m_invertedBoundary);
            }),
        SpatialFilterRows::custom(
            170,
            [](OdDbDxfFiler* filer, OdDbSpatialFilterImpl& d, OdDbObject*) {
              resizeList(filer, d, d.m_invertedBoundary);
            },
            nullptr),
        SpatialFilterRows::custom(
            12,
            [](OdDbDxfFiler* filer, OdDbSpatialFilterImpl& d, OdDbObject*) {
              readNextPoint(filer, d, d.m_invertedBoundary);
            },
            nullptr),
    },
    nullptr,
    // The counted lists and the 40 groups start over with every reading.
    DxfReadSteps<OdDbSpatialFilterImpl>{[](OdDbDxfFiler*, OdDbSpatialFilterImpl& d, OdDbObject*) {
                                          // Without this, a second reading into the same object
                                          // would go on at the old point index and take a front
                                          // distance for a matrix value.
                                          d.m_dxfPoint = 0;
                                          d.m_dxfMatricesNext = false;
                                        },
                                        nullptr});
}  // namespace

// ---- the clip ------------------------------------------------------------------------------------

void OdDbSpatialFilter::defineClip(const OdGePoint2dArray& points, const OdGeVector3d& normal, double elevation,
                                   double frontDistance, double backDistance, bool enabled)
{
  // Turns the world so that the normal becomes z, then moves the plane at the elevation to z = 0.
  // With the normal along z and elevation 5, a point at world z 7 lies at clip z 2.
  const OdGeMatrix3d transform =
      OdGeMatrix3d::translation(OdGeVector3d(0, 0, -elevation)) * OdGeMatrix3d::worldToPlane(normal);
  defineClipByTransform(points, transform, frontDistance, backDistance, enabled);
}

// Replaces polygon, planes and clip space together; defineClip ends here too. The inverse block
// transform, the inverted flag and the perspective eye stay as they are.
void OdDbSpatialFilter::defineClipByTransform(const OdGePoint2dArray& points, const OdGeMatrix3d& clipSpaceTransform,
                                              double frontDistance, double backDistance, bool enabled)
{
  assertWriteEnabled();
  OdDbSpatialFilterImpl* impl = implOf(this);
  impl->m_xToClipSpace = clipSpaceTransform;
  OdGeMatrix3d toWorld;
  clipSpaceTransform.inverse(toWorld, 1e-300);
  // Origin and normal are derived from the matrix: they are the clip space's origin and z axis
  // seen from the world.
  impl->m_ptPoint = OdGePoint3d::kOrigin + toWorld.translation();
  impl->m_vNormal = toWorld.getCsZAxis();
  impl->m_Points = points;
  impl->m_dFrontClipZ = frontDistance;
  impl->m_dBackClipZ = backDistance;
  // The distances alone switch the planes: any value other than kNoPlane, including 0, turns its
  // plane on.
  impl->m_bClippingFront = frontDistance != kNoPlane;
  impl->m_bClippingBack = backDistance != kNoPlane;
  impl->m_enabled = enabled;
  // Both kept results belong to the old polygon and are worked out again when next asked for.
  impl->m_invertedBoundary.clear();
  impl->m_clipExtentsValid = false;
}

// Gives the values in the form defineClip takes them. The points are the true boundary, also for
// an inverted clip.
void OdDbSpatialFilter::queryClip(OdGePoint2dArray& points, OdGeVector3d& normal, double& elevation,
                                  double& frontDistance, double& backDistance, bool& enabled) const
{
  const OdDbSpatialFilterImpl* impl = readImpl(this);
  points = impl->m_Points;
  normal = impl->m_vNormal;
  // Undoes the shift made in defineClip: an elevation of 5 is stored as a z translation of -5.
  elevation = -impl->m_xToClipSpace.entry[2][3];
  frontDistance = impl->m_dFrontClipZ;
  backDistance = impl->m_dBackClipZ;
  enabled = impl->m_enabled;
}

void OdDbSpatialFilter::setFromClipBoundary(const OdGiClipBoundary& boundary, bool enabled)
{
  assertWriteEnabled();
  OdDbSpatialFilterImpl* impl = implOf(this);
  // Copies the whole base part of the implementation in one step, matrices and planes included;
  // the fields the filter adds are set below.
  static_cast<OdGiClipBoundary&>(*impl) = boundary;
  // The frame is not a property of the filter: fillClipBoundary decides it from the database each
  // time.
  impl->m_bDrawBoundary = false;
  impl->m_enabled = enabled;
  // The polygon given is taken as one that keeps its inside, so an earlier inversion must not act
  // on it.
  impl->m_inverted = false;
  impl->m_invertedBoundary.clear();
  impl->m_clipExtentsValid = false;
}

void OdDbSpatialFilter::fillClipBoundary(OdGiClipBoundary& boundary, bool& enabled, bool plot) const
{
  const OdDbSpatialFilterImpl* impl = readImpl(this);
  boundary.m_vNormal = impl->m_vNormal;
  boundary.m_ptPoint = impl->m_ptPoint;
  // Drawing knows only clips that keep the inside, so an inverted clip hands over its keyhole
  // polygon, or the plain boundary when none could be built.
  boundary.m_Points = impl->m_inverted ? impl->invertedBoundary(this) : impl->m_Points;
  boundary.m_xToClipSpace = OdDbSpatialFilterImpl::usable(impl->m_xToClipSpace);
  boundary.m_xInverseBlockRefXForm = OdDbSpatialFilterImpl::usable(impl->m_xInverseBlockRefXForm);
  boundary.m_dFrontClipZ = impl->m_dFrontClipZ;
  boundary.m_dBackClipZ = impl->m_dBackClipZ;
  boundary.m_bClippingFront = impl->m_bClippingFront;
  boundary.m_bClippingBack = impl->m_bClippingBack;
  boundary.m_bDrawBoundary = false;
  enabled = impl->m_enabled;
  if (OdDbDatabase* db = database()) {
    const OdInt16 frame = db->getXCLIPFRAME();
    // Any value but 0 shows the frame on screen, but only 1 plots it: with 2 it is seen and not
    // plotted. Without a database the frame stays off.
    boundary.m_bDrawBoundary = plot ? frame == 1 : frame != 0;
  }
}

// ---- single values ---------------------------------------------------------------------------------

OdGeVector3d OdDbSpatialFilter::normal() const { return readImpl(this)->m_vNormal; }
OdGePoint3d OdDbSpatialFilter::origin() const { return readImpl(this)->m_ptPoint; }
// Refers to the filter's own array, so take a copy before changing the clip.
const OdGePoint2dArray& OdDbSpatialFilter::boundaryPoints() const { return readImpl(this)->m_Points; }
bool OdDbSpatialFilter::frontClipEnabled() const { return readImpl(this)->m_bClippingFront; }
double OdDbSpatialFilter::frontClipDistance() const { return readImpl(this)->m_dFrontClipZ; }
bool OdDbSpatialFilter::backClipEnabled() const { return readImpl(this)->m_bClippingBack; }
double OdDbSpatialFilter::backClipDistance() const { return readImpl(this)->m_dBackClipZ; }
bool OdDbSpatialFilter::isClipEnabled() const { return readImpl(this)->m_enabled; }
bool OdDbSpatialFilter::isInverted() const { return readImpl(this)->m_inverted; }
bool OdDbSpatialFilter::hasPerspectiveEye() const { return readImpl(this)->m_hasPerspective; }
// The matrix as stored, without the check of usable().
const OdGeMatrix3d& OdDbSpatialFilter::inverseBlockTransform() const { return readImpl(this)->m_xInverseBlockRefXForm; }

// Changes only the meaning of the polygon. The keyhole is dropped, while the kept box stays good
// because it is measured on the true boundary.
void OdDbSpatialFilter::setInverted(bool inverted)
{
  assertWriteEnabled();
  OdDbSpatialFilterImpl* impl = implOf(this);
  impl->m_inverted = inverted;
  impl->m_invertedBoundary.clear();
}

// Leaves the caller's matrix as it was when there is no inverse; the result is the same object as
// the argument.
OdGeMatrix3d& OdDbSpatialFilter::clipSpaceToWorld(OdGeMatrix3d& matrix) const
{
  const OdGeMatrix3d clip = OdDbSpatialFilterImpl::usable(readImpl(this)->m_xToClipSpace);
  OdGeMatrix3d inverse;
  if (clip.inverse(inverse, 1e-300)) matrix = inverse;
  return matrix;
}

void OdDbSpatialFilter::transforms(OdGeMatrix3d& inverseBlockTransform, OdGeMatrix3d& clipSpaceTransform) const
{
  const OdDbSpatialFilterImpl* impl = readImpl(this);
  inverseBlockTransform = impl->m_xInverseBlockRefXForm;
  clipSpaceTransform = impl->m_xToClipSpace;
}

void OdDbSpatialFilter::setTransforms(const OdGeMatrix3d& inverseBlockTransform, const OdGeMatrix3d& clipSpaceTransform)
{
  assertWriteEnabled();
  OdDbSpatialFilterImpl* impl = implOf(this);
  impl->m_xInverseBlockRefXForm = inverseBlockTransform;
  impl->m_xToClipSpace = clipSpaceTransform;
}

// Gives the camera a real eye point. From then on perspectiveCamera reports it as the position,
// and clipVolumeIntersects tests against a viewing volume instead of a box.
void OdDbSpatialFilter::setPerspectiveEye(const OdGePoint3d& eye)
{
  assertReadEnabled();
  OdDbSpatialFilterImpl* impl = implOf(this);
  impl->m_perspectiveEye = eye;
  impl->m_hasPerspective = true;
}

// ---- the boundary of a polyline ----------------------------------------------------------------

namespace
{
// The inverse, or the identity when there is none, so that chains of matrices need no check of
// their own.
OdGeMatrix3d inverseOf(const OdGeMatrix3d& m)
{
  OdGeMatrix3d inverse;
  return m.inverse(inverse, 1e-300) ? inverse : OdGeMatrix3d::kIdentity;
}

// Projects by dropping z after the transform, and skips a point equal to the one before it. Points
// that differ only in depth therefore become one, and no edge without length arises.
void appendPoint(OdGePoint2dArray& points, const OdGeMatrix3d& matrix, const OdGePoint3d& point)
{
  const OdGePoint3d p = matrix * point;
  const OdGePoint2d q(p.x, p.y);
  if (points.isEmpty() || !points.last().isEqualTo(q)) points.append(q);
}

// The polygon cut to an axis-aligned rectangle, one side at a time.
OdGePoint2dArray cutToRectangle(const OdGePoint2dArray& polygon, const OdGePoint2d& low, const OdGePoint2d& high)
{
  OdGePoint2dArray current = polygon;
  // Sides 0 and 1 keep what lies above low.x and low.y, sides 2 and 3 what lies below high.x and
  // high.y. Each pass works on the result of the one before, and an empty result ends the loop.
  for (int side = 0; side < 4 && !current.isEmpty(); ++side) {
    const int axis = side % 2;
    const double limit = side < 2 ? (axis ? low.y : low.x) : (axis ? high.y : high.x);
    const bool keepAbove = side < 2;
    auto inside = [&](const OdGePoint2d& p) {
      const double v = axis ? p.y : p.x;
      return keepAbove ? v >= limit : v <= limit;
    };
    OdGePoint2dArray next;
    for (OdUInt32 i = 0; i < current.size(); ++i) {
      const OdGePoint2d& a = current[i];
      const OdGePoint2d& b = current[(i + 1) % current.size()];
      const bool ina = inside(a), inb = inside(b);
      if (ina) next.append(a);
      if (ina != inb) {
        const double va = axis ? a.y : a.x, vb = axis ? b.y : b.x;
        // The ends lie on different sides, so vb - va is not zero. For limit 0 with va = -1 and vb
        // = 3 the cut lies at 1 / 4 of the edge.
        next.append(a + (b - a) * ((limit - va) / (vb - va)));
      }
    }
    current = next;
  }
  return current;
}
}  // namespace

// Collects the vertices in clip space, cuts them to the box of the rectangle when one is given,
// and checks the result. The output is assigned only on success, so a failed call leaves the
// caller's points alone. Only vertex positions are used: an arc segment counts as its chord.
OdResult odDbPolylineToClipBoundary(const OdDbObjectId& polylineId, const OdGeMatrix3d& matrix,
                                    const OdGePoint2dArray& rectangle, OdGePoint2dArray& points)
{
  OdDbObjectPtr object = polylineId.openObject();
  if (object.isNull()) return eInvalidInput;
  OdGePoint2dArray made;
  if (OdDbPolylinePtr light = OdDbPolyline::castFrom(object.get())) {
    if (light->numVerts() <= 2) return eDegenerateGeometry;
    for (unsigned int i = 0; i < light->numVerts(); ++i) {
      OdGePoint3d p;
      light->getPointAt(i, p);
      appendPoint(made, matrix, p);
    }
  } else if (OdDb2dPolylinePtr polyline = OdDb2dPolyline::castFrom(object.get())) {
    // A splined polyline also holds the control points of its frame; only the fitted vertices lie
    // on the visible curve.
    const bool fitted = polyline->polyType() == k2dQuadSplinePoly || polyline->polyType() == k2dCubicSplinePoly;
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(it->entity().get());
      if (vertex.isNull() || (fitted && vertex->vertexType() != k2dSplineFitVertex)) continue;
      appendPoint(made, matrix, vertex->position());
    }
  } else {
    return eNotThatKindOfClass;
  }
  // The polygon closes by itself, so a repeated first point would add an edge without length. It
  // goes before the count is checked: a triangle drawn with four points leaves three.
  if (made.size() > 1 && made.last().isEqualTo(made.first())) made.removeLast();
  if (made.size() < 3) return eDegenerateGeometry;
  if (!rectangle.isEmpty()) {
    // Any two opposite corners, or all four, give the same box.
    OdGePoint2d low = rectangle.first(), high = rectangle.first();
    for (const OdGePoint2d& p : rectangle) {
      low.set(std::min(low.x, p.x), std::min(low.y, p.y));
      high.set(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    made = cutToRectangle(made, low, high);
    // A polygon outside the rectangle, or one that barely touches it, may have nothing left to
    // clip with.
    if (made.size() < 3) return eDegenerateGeometry;
  }
  if (odGePolygonSelfIntersects2d(made.getPtr(), made.size())) return eDegenerateGeometry;
  points = made;
  return eOk;
}

OdResult OdDbSpatialFilter::setBoundaryFromCurve(const OdDbObjectId& curveId)
{
  const OdDbSpatialFilterImpl* impl = readImpl(this);
  OdGeMatrix3d block;
  if (!odDbFindClipOwner(this, block)) block = OdGeMatrix3d::kIdentity;
  // The way from the owner's space back to clip space, the reverse of the steps in
  // clipVolumeExtents. Without an owner the block transform counts as the identity.
  const OdGeMatrix3d toClip = OdDbSpatialFilterImpl::usable(impl->m_xToClipSpace) *
                              inverseOf(block * OdDbSpatialFilterImpl::usable(impl->m_xInverseBlockRefXForm));
  OdGePoint2dArray points;
  const OdResult result = odDbPolylineToClipBoundary(curveId, toClip, OdGePoint2dArray(), points);
  if (result != eOk) return result;
  OdGePoint2dArray old;
  OdGeVector3d normal;
  double elevation = 0.0, front = 0.0, back = 0.0;
  bool enabled = true;
  // defineClip sets every value, so the present ones are read back and only the polygon changes. A
  // plane that is off returns as kNoPlane and stays off.
  queryClip(old, normal, elevation, front, back, enabled);
  defineClip(points, normal, elevation, front, back, enabled);
  return eOk;
}

// ---- the clip volume -------------------------------------------------------------------------------

namespace
{

// Keeps the x and y range of a box and replaces its z range.
OdGeExtents3d withZ(const OdGeExtents3d& box, double low, double high)
{
  return OdGeExtents3d(OdGePoint3d(box.minPoint().x, box.minPoint().y, low),
                       OdGePoint3d(box.maxPoint().x, box.maxPoint().y, high));
}
}  // namespace

// The volume's box in the space of the block reference. Each transform boxes its result again, so
// with rotated matrices the answer can be larger than the volume itself.
void OdDbSpatialFilter::clipVolumeExtents(OdGeExtents3d& extents) const
{
  const OdDbSpatialFilterImpl* impl = readImpl(this);
  OdGeMatrix3d block;
  if (!odDbFindClipOwner(this, block)) block = OdGeMatrix3d::kIdentity;
  // Open sides end at 1e10 here instead of the 1e300 of the kept box, which would swamp the other
  // coordinates in the transforms.
  extents = withZ(impl->clipSpaceExtents(), impl->m_bClippingBack ? impl->m_dBackClipZ : -1e10,
                  impl->m_bClippingFront ? impl->m_dFrontClipZ : 1e10);
  extents.transformBy(inverseOf(OdDbSpatialFilterImpl::usable(impl->m_xToClipSpace)));
  extents.transformBy(block * OdDbSpatialFilterImpl::usable(impl->m_xInverseBlockRefXForm));
}

void OdDbSpatialFilter::perspectiveCamera(OdGePoint3d& position, OdGePoint3d& target, OdGeVector3d& up,
                                          double& width, double& height) const
{
  const OdDbSpatialFilterImpl* impl = readImpl(this);
  // The boundary's box in the plane of the clip (the planes' distances play no part).
  OdGeExtents3d r = withZ(impl->clipSpaceExtents(), 0.0, 0.0);
  r.transformBy(inverseOf(OdDbSpatialFilterImpl::usable(impl->m_xToClipSpace)));
  const OdGeMatrix3d& b = impl->m_xInverseBlockRefXForm;
  const double dx = r.maxPoint().x - r.minPoint().x, dy = r.maxPoint().y - r.minPoint().y;
  target = b * OdGePoint3d(r.minPoint().x + dx / 2.0, r.minPoint().y + dy / 2.0, 0.0);
  // Without an eye the camera stands one z axis of the matrix back from the target, which gives a
  // direction and no real distance.
  position = impl->m_hasPerspective ? impl->m_perspectiveEye : target - b.getCsZAxis();
  up = b.getCsYAxis();
  // The sizes follow the scale of the matrix: a box 10 wide under an x axis of length 2 gives a
  // width of 20.
  width = b.getCsXAxis().length() * dx;
  height = b.getCsYAxis().length() * dy;
}

bool OdDbSpatialFilter::clipVolumeIntersects(const OdGeExtents3d& extents) const
{
  const OdDbSpatialFilterImpl* impl = readImpl(this);
  // The z range is open on both sides, so the front and back planes do not limit this test.
  const OdGeExtents3d k = withZ(impl->clipSpaceExtents(), -1e300, 1e300);
  const OdGeMatrix3d c = OdDbSpatialFilterImpl::usable(impl->m_xToClipSpace);
  const OdGeMatrix3d inverseBlock = inverseOf(OdDbSpatialFilterImpl::usable(impl->m_xInverseBlockRefXForm));
  OdGeExtents3d s = extents;
  s.transformBy(inverseBlock * c);
  if (!impl->m_hasPerspective) {
    const double tol = 1e-10;
    const OdGePoint3d &sl = s.minPoint(), &sh = s.maxPoint(), &kl = k.minPoint(), &kh = k.maxPoint();
    // The boxes are apart when a gap shows along one axis; boxes that touch within the tolerance
    // count as meeting.
    const bool disjoint = sl.x - tol > kh.x || sh.x + tol < kl.x || sl.y - tol > kh.y || sh.y + tol < kl.y ||
                          sl.z - tol > kh.z || sh.z + tol < kl.z;
    return !disjoint;
  }
  OdGePoint3d position, target;
  OdGeVector3d up;
  double width = 0.0, height = 0.0;
  perspectiveCamera(position, target, up, width, height);
  const OdGeMatrix3d p = c * inverseBlock;
  // The camera is brought into the clip's space, and width and height are scaled by the same
  // matrix, so that the angles below are formed from matching lengths.
  position.transformBy(p);
  target.transformBy(p);
  up.transformBy(p);
  up.normalize();
  width *= p.getCsXAxis().length();
  height *= p.getCsYAxis().length();
  OdGeVector3d d = position - target;
  const double dist = d.length();
  d.normalize();
  // The full opening angle comes from half the width over the distance: width 20 at distance 10
  // gives 2 * atan(1), or 90 degrees.
  const OdSi::Volume volume(position, d, up, up.crossProduct(d).normal(), 2.0 * std::atan(width / dist / 2.0),
                            2.0 * std::atan(height / dist / 2.0), false, false, false, 0.01, false, 0.0);
  return volume.intersects(s, false, OdGeTolerance());
}

// ---- filing ----------------------------------------------------------------------------------------

ODDB_DEFINE_FILING(OdDbSpatialFilter, OdDbFilter, kSpatialFilterDxf)
