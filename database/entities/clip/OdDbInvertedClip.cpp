// The round-trip record of an inverted clip, and the spatial filter's save and load steps
// that use it.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/clip/OdDbInvertedClip.h"
#include <cmath>
#include <limits>
#include <utility>
#include "database/blocks/OdDbBlockReference.h"
#include "database/entities/OdDbEntity.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/entities/clip/OdDbSpatialFilterImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDictionaryImpl.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGePolygon2d.h"
#include "graphics/gi/OdGiFastExtCalc.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
const OdChar kRoundTripKey[] = u"ACAD_XREC_ROUNDTRIP";
const OdChar kTrueMarker[] = u"ACAD_INVERTEDCLIP_ROUNDTRIP";
const OdChar kCompareMarker[] = u"ACAD_INVERTEDCLIP_ROUNDTRIP_COMPARE";

bool isMarker(const OdResBuf* rb, const OdChar* text)
{
  return rb && rb->restype() == 102 && rb->getString() == OdString(text);
}

// The 10 groups from rb on, as 2D points; rb is left at the first other item.
OdGePoint2dArray pointsFrom(OdResBufPtr& rb)
{
  OdGePoint2dArray points;
  for (; !rb.isNull() && rb->restype() == 10; rb = rb->next()) {
    const OdGePoint3d p = rb->getPoint3d();
    points.append(OdGePoint2d(p.x, p.y));
  }
  return points;
}

bool samePoints(const OdGePoint2dArray& a, const OdGePoint2dArray& b)
{
  if (a.size() != b.size()) return false;
  for (OdUInt32 i = 0; i < a.size(); ++i)
    if (!a[i].isEqualTo(b[i])) return false;
  return true;
}

void append(OdResBufPtr& first, OdResBufPtr& last, const OdResBufPtr& rb)
{
  if (last.isNull()) first = rb;
  else last->setNext(rb.get());
  last = rb;
}
}  // namespace

bool odDbWriteInvertedClipRoundTrip(OdDbObject* object, const OdGePoint2dArray& boundary,
                                    const OdGePoint2dArray& keyhole)
{
  if (boundary.size() < 2 || keyhole.size() < 3) return false;
  OdDbDictionaryPtr extension = odDbExtensionDictionaryFor(object, true);
  if (extension.isNull()) return false;
  OdDbObjectPtr found = extension->openAt(kRoundTripKey, OdDbObject::kForWrite);
  OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(found.get());
  if (xrecord.isNull()) {
    xrecord = OdDbXrecord::createObject();
    extension->setAt(kRoundTripKey, xrecord.get());
  }
  xrecord->setMergeStyle(1);
  OdResBufPtr first, last;
  for (const auto& part : {std::make_pair(kTrueMarker, &boundary), std::make_pair(kCompareMarker, &keyhole)}) {
    OdResBufPtr marker = OdResBuf::newRb(102);
    marker->setString(OdString(part.first));
    append(first, last, marker);
    for (const OdGePoint2d& p : *part.second) {
      OdResBufPtr point = OdResBuf::newRb(10);
      point->setPoint3d(OdGePoint3d(p.x, p.y, 0.0));
      append(first, last, point);
    }
  }
  xrecord->setFromRbChain(first.get(), nullptr);
  return true;
}

bool odDbReadInvertedClipRoundTrip(OdDbObject* object, const OdGePoint2dArray& reference, int mode,
                                   OdGePoint2dArray& out)
{
  if (object->extensionDictionary().isNull()) return false;
  OdDbObjectPtr opened = object->extensionDictionary().openObject(OdDbObject::kForWrite);
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(opened.get());
  if (extension.isNull()) {
    if (opened.isNull()) return false;
    throw OdError_NotThatKindOfClass(opened->isA(), OdDbDictionary::desc());
  }
  OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(extension->openAt(kRoundTripKey, OdDbObject::kForWrite).get());
  if (xrecord.isNull()) return false;
  bool ok = false;
  OdResBufPtr rb = xrecord->rbChain();
  if (isMarker(rb.get(), kTrueMarker)) {
    rb = rb->next();
    const OdGePoint2dArray truePoints = pointsFrom(rb);
    ok = mode != 0 || samePoints(truePoints, reference);
    if (mode != 0)
      for (const OdGePoint2d& p : truePoints) out.append(p);
    if (ok && isMarker(rb.get(), kCompareMarker)) {
      rb = rb->next();
      const OdGePoint2dArray compare = pointsFrom(rb);
      if (mode == 0)
        for (const OdGePoint2d& p : compare) out.append(p);
      else ok = samePoints(compare, reference);
    }
  }
  ok = ok && !out.isEmpty();
  xrecord->erase();
  extension->remove(kRoundTripKey);
  xrecord.release();
  extension.release();
  opened.release();
  object->releaseExtensionDictionary();
  return ok;
}

// ---- the keyhole boundary ------------------------------------------------------------------------

namespace
{
const double kBridgeHalf = 4e-5;

// Distance from a point to the unbounded line through a and b (b != a).
double lineDistance(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b)
{
  const OdGeVector2d d = b - a;
  return std::fabs(d.x * (p.y - a.y) - d.y * (p.x - a.x)) / d.length();
}
}  // namespace

bool odDbBuildKeyholeBoundary(const OdGePoint2dArray& hole, const OdGePoint2d& minimum, const OdGePoint2d& maximum,
                              OdGePoint2dArray& out)
{
  OdGePoint2dArray p = hole;
  if (p.size() == 2) {
    const OdGePoint2d a = hole[0], b = hole[1];
    p.clear();
    p.append(OdGePoint2d(a.x, b.y));
    p.append(OdGePoint2d(b.x, b.y));
    p.append(OdGePoint2d(b.x, a.y));
    p.append(OdGePoint2d(a.x, a.y));
  }
  // A closing point that repeats the first is left out: the polygon closes by itself.
  if (p.size() > 2 && p[p.size() - 1].isEqualTo(p[0])) p.removeLast();
  const OdUInt32 n = p.size();
  if (n == 0) return false;
  // A rectangle without width or height has no edge to cut from.
  if (!(maximum.x - minimum.x > 1e-10) || !(maximum.y - minimum.y > 1e-10)) return false;
  const OdGePoint2d r[4] = {OdGePoint2d(minimum.x, minimum.y), OdGePoint2d(minimum.x, maximum.y),
                            OdGePoint2d(maximum.x, maximum.y), OdGePoint2d(maximum.x, minimum.y)};
  // The hole vertex nearest to an edge line of the rectangle: the first strictly nearest pair.
  double best = std::numeric_limits<double>::max();
  OdUInt32 h = n;
  int o = -1;
  for (OdUInt32 i = 0; i < n; ++i)
    for (int j = 0; j < 4; ++j) {
      const double d = lineDistance(p[i], r[j], r[(j + 1) % 4]);
      if (d < best) {
        best = d;
        h = i;
        o = j;
      }
    }
  if (o < 0) return false;
  const OdGePoint2d ph = p[h];
  const OdGeVector2d u = (r[(o + 1) % 4] - r[o]).normal();
  // The foot of the perpendicular from the vertex on the edge's line, and the two bridge lines
  // parallel to that perpendicular, one on either side.
  const OdGePoint2d foot = r[o] + u * ((ph - r[o]).dotProduct(u));
  const OdGeVector2d offsets[2] = {u * -kBridgeHalf, u * kBridgeHalf};
  // Where a bridge line meets the hole nearest to the vertex.
  OdGePoint2d w = ph;
  OdGeVector2d offset = offsets[0];
  double nearest = std::numeric_limits<double>::max();
  OdUInt32 wEdge = n;
  for (OdUInt32 k = 0; k < n; ++k) {
    const OdGePoint2d& a = p[k];
    const OdGePoint2d& b = p[(k + 1) % n];
    for (const OdGeVector2d& off : offsets) {
      const OdGePoint2d base = ph + off;
      const double sa = (a - base).dotProduct(u), sb = (b - base).dotProduct(u);
      if ((sa > 1e-10 && sb > 1e-10) || (sa < -1e-10 && sb < -1e-10) || std::fabs(sa - sb) <= 1e-10) continue;
      const OdGePoint2d meet = a + (b - a) * (sa / (sa - sb));
      const double d = meet.distanceTo(ph);
      if (d < nearest) {
        nearest = d;
        w = meet;
        offset = off;
        wEdge = k;
      }
    }
  }
  const OdUInt32 start = out.size();
  out.reserve(start + n + 7);
  for (OdUInt32 i = 0; i <= h; ++i) out.append(p[i]);
  const OdGePoint2d prev = p[h == 0 ? n - 1 : h - 1];
  // Once round the rectangle from the bridge side a to the bridge side b, both on edge o:
  // away from b first, so that the walk never runs back over the bridge.
  auto corners = [&](const OdGePoint2d& a, const OdGePoint2d& b) {
    const bool forward = (a - b).dotProduct(u) > 0.0;
    for (int step : {0, 1, 2, 3}) out.append(r[forward ? (o + 1 + step) % 4 : (o + 4 - step) % 4]);
  };
  // The bridge leaves the hole on the edge that reaches the vertex or on the one that leaves
  // it; the distances decide only when it meets the hole elsewhere.
  const OdUInt32 before = h == 0 ? n - 1 : h - 1;
  const bool onEdgeBefore =
      wEdge == before ? true : wEdge == h ? false : prev.distanceTo(ph) > prev.distanceTo(w);
  if (onEdgeBefore) {
    out[out.size() - 1] = w;
    out.append(foot + offset);
    corners(foot + offset, foot);
    out.append(foot);
    for (OdUInt32 i = h; i < n; ++i) out.append(p[i]);
  } else {
    out.append(foot);
    corners(foot, foot + offset);
    out.append(foot + offset);
    out.append(w);
    for (OdUInt32 i = h + 1; i < n; ++i) out.append(p[i]);
  }
  OdUInt32 count = out.size() - start;
  if (count > 1 && out[out.size() - 1].isEqualTo(out[start])) --count;
  return count > 2 && !odGePolygonSelfIntersects2d(out.getPtr() + start, count);
}

bool odDbFindClipOwner(const OdDbSpatialFilter* filter, OdGeMatrix3d& blockTransform, OdDbBlockReferencePtr* owner)
{
  if (!filter) return false;
  OdDbObjectPtr filters = filter->ownerId().openObject();
  if (OdDbDictionary::castFrom(filters.get()).isNull()) return false;
  OdDbObjectPtr extension = filters->ownerId().openObject();
  if (OdDbDictionary::castFrom(extension.get()).isNull()) return false;
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(extension->ownerId().openObject().get());
  if (reference.isNull()) return false;
  blockTransform = reference->blockTransform();
  if (owner) *owner = reference;
  return true;
}

namespace
{
// The extents calculator of the inverted clip: rays and construction lines only say that the
// drawing runs without bound.
class ExtentsForSpatialFilter : public OdGiFastExtCalc
{
public:
  void xline(const OdGePoint3d&, const OdGePoint3d&) override { m_unbounded = true; }
  void ray(const OdGePoint3d&, const OdGePoint3d&) override { m_unbounded = true; }

  bool paddedExtents(OdGeExtents3d& extents) const
  {
    getExtents(extents);
    OdGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    if (low.x > high.x || low.y > high.y || low.z > high.z) low = high = OdGePoint3d::kOrigin;
    const OdGeVector3d pad = m_unbounded ? OdGeVector3d(1e10, 1e10, 1e10) : (high - low) * 0.05;
    extents.set(low - pad, high + pad);
    return low.x <= high.x && low.y <= high.y && low.z <= high.z;
  }

  bool m_unbounded = false;
};
}  // namespace

bool odDbExtentsWithoutClip(const OdDbEntity* entity, OdGeExtents3d& extents)
{
  if (!entity) return false;
  ExtentsForSpatialFilter calculator;
  calculator.setContext(nullptr);
  entity->worldDraw(&calculator);
  return calculator.paddedExtents(extents);
}

// ---- the spatial filter's save and load steps ---------------------------------------------------

const OdGePoint2dArray& OdDbSpatialFilterImpl::invertedBoundary(const OdDbSpatialFilter* filter) const
{
  if (!m_invertedBoundary.isEmpty()) return m_invertedBoundary;
  // The reference is measured unclipped: while it draws, its own clip is not built again.
  if (m_Points.size() < 2 || m_buildingKeyhole) return m_Points;
  struct Guard
  {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(m_buildingKeyhole);
  // The rectangle around the clipped reference, in clip space.
  OdGeExtents3d box;
  bool valid = false;
  OdGeMatrix3d blockTransform;
  OdDbBlockReferencePtr owner;
  if (filter && odDbFindClipOwner(filter, blockTransform, &owner) && odDbExtentsWithoutClip(owner.get(), box)) {
    OdGeMatrix3d toModel;
    if ((blockTransform * usable(m_xInverseBlockRefXForm)).inverse(toModel, 1e-300)) {
      box.transformBy(usable(m_xToClipSpace) * toModel);
      valid = true;
    }
  }
  if (!valid) {
    box = clipSpaceExtents();
    valid = box.minPoint().x <= box.maxPoint().x && box.minPoint().y <= box.maxPoint().y;
  }
  if (!valid) return m_Points;
  // A boundary reaching past the drawn extents widens the rectangle, with room all round, so
  // that the hole lies inside it.
  bool inside = true;
  for (const OdGePoint2d& p : m_Points)
    inside = inside && p.x > box.minPoint().x && p.x < box.maxPoint().x && p.y > box.minPoint().y &&
             p.y < box.maxPoint().y;
  if (!inside) {
    for (const OdGePoint2d& p : m_Points) box.addPoint(OdGePoint3d(p.x, p.y, 0.0));
    const OdGeVector3d pad = (box.maxPoint() - box.minPoint()) * 0.05;
    box.set(box.minPoint() - pad, box.maxPoint() + pad);
  }
  OdGePoint2dArray keyhole;
  if (!odDbBuildKeyholeBoundary(m_Points, OdGePoint2d(box.minPoint().x, box.minPoint().y),
                                OdGePoint2d(box.maxPoint().x, box.maxPoint().y), keyhole))
    return m_Points;
  m_invertedBoundary = keyhole;
  return m_invertedBoundary;
}

void OdDbSpatialFilterImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbFilterImpl::prepareForSave(object, saveType, version);
  if (version <= kDbRelease12 || !m_inverted) return;
  if (!OdDbAccess::saveRoundTrip(database())) return;
  const OdGePoint2dArray keyhole = invertedBoundary(static_cast<const OdDbSpatialFilter*>(object));
  if (m_invertedBoundary.isEmpty()) return;
  if (!odDbWriteInvertedClipRoundTrip(object, m_Points, keyhole)) return;
  object->assertWriteEnabled();
  m_Points = keyhole;
}

void OdDbSpatialFilterImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbFilterImpl::completeLoad(object, loadType, version);
  OdGePoint2dArray trueBoundary;
  if (!odDbReadInvertedClipRoundTrip(object, m_Points, 1, trueBoundary)) return;
  m_inverted = true;
  m_invertedBoundary = m_Points;
  m_Points = trueBoundary;
}
