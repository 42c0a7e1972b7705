// OdDb2dPolylineCache: building, using, updating and dropping the vertex cache of a 2D
// polyline, and the stand-in that rebuilds a vertex on its first open.
#include "database/entities/OdDb2dPolylineCache.h"

#include <cmath>

#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dPolylineImpl.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDb2dVertexImpl.h"
#include "database/entities/OdDbPolyline.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace {
// Stands in a vertex id for the vertex that the cache keeps as entry m_index.
class OdPlineCacheResolver : public OdRxObject
{
public:
  OdPlineCacheResolver(const OdDbObjectId& id, OdUInt32 index) : m_id(id), m_index(index) {}
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;

private:
  OdDbObjectId m_id;
  OdUInt32 m_index;
};

const double kNearZero = 1e-10;

// The vertex values in the cache's terms.
struct VertexValues
{
  OdGePoint2d point;
  double z;
  OdUInt8 flags;
  OdDb2dPolylineCache::Widths widths;
  double bulge;
  double tangent;
  OdInt32 identifier;
};

VertexValues valuesOf(const OdDb2dVertexImpl* v)
{
  return VertexValues{OdGePoint2d(v->m_position.x, v->m_position.y),
                      v->m_position.z,
                      v->m_vertexFlags,
                      {v->m_startWidth, v->m_endWidth},
                      v->m_bulge,
                      v->m_tangent,
                      v->m_vertexIdentifier};
}

// Sets entry i of an optional array: a present array takes the value; an absent one comes
// into being (defaults up to `size` entries) only for a value that is not the default.
template <class T>
void storeOptional(OdArray<T>& entries, OdUInt32 i, OdUInt32 size, const T& value, const T& fill, bool isDefault)
{
  if (entries.isEmpty()) {
    if (isDefault) return;
    entries.resize(size, fill);
  }
  if (entries.length() <= i) entries.resize(i + 1, fill);
  entries[i] = value;
}

// The optional entries of one vertex; `size` is the length an array gets when it comes into
// being, exact compares bulges, tangents and identifiers with 0 exactly.
void storeOptionals(OdDb2dPolylineCache& c, OdUInt32 i, OdUInt32 size, const VertexValues& v, bool exact)
{
  const double near = exact ? 0.0 : kNearZero;
  storeOptional(c.m_z, i, size, v.z, 0.0, v.z == 0.0);
  storeOptional(c.m_flags, i, size, v.flags, OdUInt8(0), v.flags == 0);
  const OdDb2dPolylineCache::Widths common{c.m_commonWidth, c.m_commonWidth};
  storeOptional(c.m_widths, i, size, v.widths, common,
                v.widths.start == c.m_commonWidth && v.widths.end == c.m_commonWidth);
  storeOptional(c.m_bulges, i, size, v.bulge, 0.0, std::fabs(v.bulge) <= near);
  storeOptional(c.m_tangents, i, size, v.tangent, 0.0, std::fabs(v.tangent) <= near);
  storeOptional(c.m_identifiers, i, size, v.identifier, OdInt32(0), v.identifier == 0);
}

OdDb2dPolylineCache* cacheOf(const OdDb2dPolylineImpl* impl)
{
  return static_cast<OdDb2dPolylineCache*>(impl->m_vertexCache.get());
}

void detachCache(OdDb2dPolylineImpl* impl)
{
  OdDb2dPolylineCache* cache = cacheOf(impl);
  if (!cache) return;
  const OdArray<OdDbObjectReactorPtr>& list = impl->transientReactors();
  for (unsigned i = 0; i < list.size(); ++i) {
    if (list[i].get() == cache) {
      impl->transientReactorsForWrite().removeAt(i);
      break;
    }
  }
  impl->m_vertexCache.release();
}

// The 2D polyline behind an owner id: the object in place when it is open already (it may be
// open for write and dropping its cache), else opened for read. OdError eNotThatKindOfClass for an owner of
// another class.
OdDb2dPolylinePtr owningPolyline(const OdDbObjectId& owner)
{
  OdDbStub* stub = owner.stub();
  OdDbObjectPtr object;
  if (stub && stub->object() && !stub->flagsSet(kOdDbStubNotLoaded1 | kOdDbStubNotLoaded2)) {
    OdDbObject* loaded = static_cast<OdDbObject*>(stub->object());
    if (OdDbObjectImpl::getImpl(loaded)->flag(kOdDbImplReadEnabled)) object = loaded;
  }
  if (object.isNull()) object = owner.openObject(OdDbObject::kForRead, true);
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::castFrom(object.get());
  if (polyline.isNull())
    throw OdError_NotThatKindOfClass(object.isNull() ? OdRxObject::desc() : object->isA(), OdDb2dPolyline::desc());
  return polyline;
}

OdRxObject* OdPlineCacheResolver::queryProtocol(const OdRxClass* cls) const
{
  if (!cls || !cls->isDerivedFrom(OdDbObject::desc())) return OdRxObject::queryProtocol(cls);
  OdRxObjectPtr self(this);  // the stub lets go of this stand-in below
  OdDbStub* stub = m_id.stub();
  OdDb2dPolylinePtr polyline = owningPolyline(stub->ownerId());
  const OdDb2dPolylineCache* cache = cacheOf(implOf(polyline.get()));
  if (!cache) throw OdError(eNotApplicable);
  OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
  vertex->setPropertiesFrom(polyline.get(), true);
  OdDb2dVertexImpl* v = implOf(vertex.get());
  const OdUInt32 i = m_index;
  const OdGePoint2d& p = cache->m_points[i];
  v->m_position = OdGePoint3d(p.x, p.y, i < cache->m_z.length() ? cache->m_z[i] : 0.0);
  if (!cache->m_flags.isEmpty()) v->m_vertexFlags = cache->m_flags[i];
  if (!cache->m_widths.isEmpty()) {
    v->m_startWidth = cache->m_widths[i].start;
    v->m_endWidth = cache->m_widths[i].end;
  } else {
    v->m_startWidth = v->m_endWidth = cache->m_commonWidth;
  }
  if (!cache->m_bulges.isEmpty()) v->m_bulge = cache->m_bulges[i];
  if (!cache->m_tangents.isEmpty()) v->m_tangent = cache->m_tangents[i];
  if (!cache->m_identifiers.isEmpty()) v->m_vertexIdentifier = cache->m_identifiers[i];
  if (2 * i + 1 < cache->m_links.length()) v->setLinks(cache->m_links[2 * i], cache->m_links[2 * i + 1]);
  // Closed and not new, as if it had been read; the id holds it from now on.
  v->setOpenMode(-1);
  v->setFlag(kOdDbImplNew, false);
  stub->setFlags(kOdDbStubNotLoaded2, false);
  stub->setObject(vertex.get());
  return vertex->queryProtocol(cls);
}
}  // namespace

OdDb2dPolylineCache* odDb2dPolylineCacheOf(const OdDb2dPolylineImpl* impl)
{
  return cacheOf(impl);
}

void OdDb2dPolylineCache::openedForModify(const OdDbObject* object)
{
  if (const OdDb2dPolyline* polyline = dynamic_cast<const OdDb2dPolyline*>(object)) odDb2dPolylineDropCache(polyline);
}

void odDb2dPolylineBuildCache(OdDb2dPolyline* polyline)
{
  OdDb2dPolylineImpl* impl = implOf(polyline);
  if (impl->entityIds().isEmpty()) return;
  // The stand-ins of a cache built before read from it: their vertices come back first.
  odDb2dPolylineDropCache(polyline);
  OdRxObjectPtr held = OdRxObjectImpl<OdDb2dPolylineCache>::createObject();
  OdDb2dPolylineCache* cache = static_cast<OdDb2dPolylineCache*>(held.get());
  impl->m_vertexCache = held;
  const OdUInt32 n = impl->entityIds().length();
  const OdDbObjectId polylineId = impl->m_id;
  OdUInt32 i = 0;
  OdUInt32 kept = 0;
  const OdArray<OdDbObjectId> ids = impl->toArray();
  for (const OdDbObjectId& id : ids) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(id.openObject(OdDbObject::kForRead).get());
    if (vertex.isNull()) continue;  // erased
    const VertexValues values = valuesOf(implOf(vertex.get()));
    if (i == 0) cache->m_commonWidth = values.widths.start;
    cache->m_points.append(values.point);
    storeOptionals(*cache, i, i, values, false);
    if (!vertex->extensionDictionary().isNull() || !vertex->xData().isNull()) {
      ++kept;
    } else {
      OdDbObject* object = vertex.get();
      vertex.release();
      OdDbStub* stub = id.stub();
      // A vertex someone else still holds stays an object.
      if (stub && stub->object() == object && object->numRefs() == 1) {
        if (stub->ownerId() != polylineId) stub->setOwnerId(polylineId);
        OdDbObjectImpl* objectImpl = OdDbObjectImpl::getImpl(object);
        const OdDbEntityLinks links = static_cast<OdDbEntityImpl*>(objectImpl)->takeLinks();
        if (!links.m_previous.isNull() || !links.m_next.isNull()) {
          cache->m_links.resize(2 * (i + 1));
          cache->m_links[2 * i] = links.m_previous;
          cache->m_links[2 * i + 1] = links.m_next;
        }
        objectImpl->m_id.setNull();
        objectImpl->setDatabase(nullptr);
        OdRxObjectPtr resolver = OdRxObjectImpl<OdPlineCacheResolver, OdRxObject>::createObject(id, i);
        stub->setFlags(kOdDbStubNotLoaded2, true);
        stub->setObjectPointer(resolver.get());
      }
    }
    ++i;
  }
  if (kept > n / 2) {
    odDb2dPolylineDropCache(polyline);
    return;
  }
  impl->transientReactorsForWrite().append(OdDbObjectReactorPtr(cache));
}

void odDb2dPolylineDropCache(const OdDb2dPolyline* polyline)
{
  OdDb2dPolylineImpl* impl = const_cast<OdDb2dPolylineImpl*>(implOf(polyline));
  if (!cacheOf(impl)) return;
  // Opening rebuilds an unloaded vertex through its stand-in.
  const OdArray<OdDbObjectId> ids = impl->toArray();
  for (const OdDbObjectId& id : ids) id.openObject(OdDbObject::kForRead);
  detachCache(impl);
}

void odDb2dPolylineUpdateCacheEntry(OdDb2dPolylineImpl* impl, const OdDb2dVertex* vertex)
{
  OdDb2dPolylineCache* cache = cacheOf(impl);
  if (!cache || !vertex) return;
  const OdDbObjectId id = vertex->objectId();
  OdUInt32 i = 0;
  bool found = false;
  for (const OdDbObjectId& listed : impl->entityIds()) {
    OdDbStub* stub = listed.stub();
    if (stub && stub->isErased()) continue;
    if (listed == id) {
      found = true;
      break;
    }
    ++i;
  }
  if (!found || i >= cache->m_points.length()) return;
  const VertexValues values = valuesOf(implOf(vertex));
  cache->m_points[i] = values.point;
  storeOptionals(*cache, i, cache->m_points.length(), values, true);
}

bool odDb2dPolylineFillFromCache(OdDbPolyline* lightweight, const OdDb2dPolyline* polyline)
{
  const OdDb2dPolylineImpl* impl = implOf(polyline);
  const OdDb2dPolylineCache* cache = cacheOf(impl);
  if (!cache) return false;
  lightweight->setPropertiesFrom(polyline, true);
  lightweight->reset(false, 0);
  lightweight->setClosed((impl->m_polyFlags & 0x01) != 0);
  lightweight->setPlinegen((impl->m_polyFlags & 0x80) != 0);
  lightweight->setElevation(impl->m_elevation);
  lightweight->setThickness(impl->m_thickness);
  lightweight->setNormal(impl->m_normal);
  const bool perVertexWidths = !cache->m_widths.isEmpty();
  const bool defaultWidths = !perVertexWidths && cache->m_commonWidth < 0.0;
  unsigned int k = 0;
  for (OdUInt32 i = 0; i < cache->m_points.length(); ++i) {
    // Spline control vertices are not on the path.
    if (!cache->m_flags.isEmpty() && (cache->m_flags[i] & 0x10)) continue;
    double start = -1.0, end = -1.0;
    if (perVertexWidths) {
      start = cache->m_widths[i].start;
      end = cache->m_widths[i].end;
    } else if (defaultWidths) {
      start = impl->m_defaultStartWidth;
      end = impl->m_defaultEndWidth;
    }
    const double bulge = cache->m_bulges.isEmpty() ? 0.0 : cache->m_bulges[i];
    const OdInt32 identifier = cache->m_identifiers.isEmpty() ? 0 : cache->m_identifiers[i];
    lightweight->addVertexAt(k++, cache->m_points[i], bulge, start, end, identifier);
  }
  if (!perVertexWidths && !defaultWidths) lightweight->setConstantWidth(cache->m_commonWidth);
  return true;
}
