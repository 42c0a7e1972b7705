// OdDb2dPolyline: run-time class, accessors, the vertex list, audit, close step and filing.
#include "database/entities/OdDb2dPolyline.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbPolylineR12Dwg.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDb2dPolylineCache.h"
#include "database/entities/OdDb2dPolylineImpl.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDb2dVertexImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbPolyline.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"

ODDB_DEFINE_MAP_CLASS(OdDb2dPolyline, OdDb2dPolylineImpl)

OdDb2dPolyline::OdDb2dPolyline(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDb2dPolyline::~OdDb2dPolyline() = default;

namespace
{

enum : OdUInt16
{
  kClosed = 0x01,
  kCurveFit = 0x02,
  kSplineFit = 0x04,
  kPlinegen = 0x80,
};

void setBits(OdDb2dPolylineImpl* impl, OdUInt16 on, OdUInt16 off)
{
  impl->m_polyFlags = OdUInt16((impl->m_polyFlags | on) & ~off);
}
}  // namespace

bool odDbAdmits2dVertex(const OdRxClass* cls) { return cls && cls->isDerivedFrom(OdDb2dVertex::desc()); }

void OdDb2dPolylineImpl::applyDefaultWidths()
{
  for (const OdDbObjectId& id : entityIds()) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(id.openObject(OdDbObject::kForWrite).get());
    if (vertex.isNull()) continue;
    OdDb2dVertexImpl* v = implOf(vertex.get());
    if (v->m_startWidth < 0.0) v->m_startWidth = m_defaultStartWidth;
    if (v->m_endWidth < 0.0) v->m_endWidth = m_defaultEndWidth;
  }
}

namespace
{
// Each live vertex of the list, opened in the mode, with its implementation.
template <class Step>
void forEachVertex(const OdDb2dPolylineImpl& impl, OdDbObject::OpenMode mode, Step step)
{
  const OdArray<OdDbObjectId> ids = impl.toArray();
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObject(mode);
    if (OdDb2dVertex* vertex = OdDb2dVertex::castFrom(object.get()).get()) step(implOf(vertex), vertex);
  }
}

// A new lightweight polyline takes over the polyline's data and identity; on success the old
// vertices and the sequence end go. False when the polyline cannot be held by a lightweight
// one (spline fitted, vertices with extended data).
bool becomeLightweight(OdDb2dPolylineImpl& impl, OdDb2dPolyline* polyline)
{
  OdDbPolylinePtr lightweight = OdDbPolyline::createObject();
  if (lightweight->convertFrom(polyline, true) != eOk) return false;
  odDbEraseSequenceEnd(impl);
  impl.eraseVertices();
  return true;
}
}  // namespace

void OdDb2dPolylineImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdPolylineBaseImpl::prepareForSave(object, saveType, version);
  if (version < kDbRelease13Early || version > kDbRelease2007 || !OdDbAccess::saveRoundTrip(database())) return;
  forEachVertex(*this, OdDbObject::kForRead, [](OdDb2dVertexImpl* vertex, OdDbObject* object) {
    if (vertex->m_vertexIdentifier == 0) return;
    object->upgradeOpen();
    vertex->saveVertexIdentifier(object);
  });
}

void OdDb2dPolylineImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdPolylineBaseImpl::completeLoad(object, loadType, version);
  createSeqEnd();
  // A DWG loader completes each vertex as it reads it.
  if (version <= kDbRelease2007 && loadType != 0)
    forEachVertex(*this, OdDbObject::kForWrite,
                  [](OdDb2dVertexImpl* vertex, OdDbObject* object) { vertex->restoreVertexIdentifier(object); });
  OdDbHostAppServices* services = database() ? database()->appServices() : nullptr;
  if (!services) return;
  if (version <= kDbRelease14 && services->getPLINETYPE() == 2 && becomeLightweight(*this, static_cast<OdDb2dPolyline*>(object)))
    return;
  if (services->getPLINECACHE()) odDb2dPolylineBuildCache(static_cast<OdDb2dPolyline*>(object));
}

void OdDb2dPolylineImpl::subObjModified(OdDbObject* object, const OdDbObject* subObject)
{
  OdPolylineBaseImpl::subObjModified(object, subObject);
  if (!m_vertexCache.isNull())
    odDb2dPolylineUpdateCacheEntry(this, dynamic_cast<const OdDb2dVertex*>(subObject));
}

void OdDb2dPolylineImpl::eraseVertices()
{
  for (const OdDbObjectId& id : entityIds()) {
    OdDbObjectPtr vertex = id.openObject(OdDbObject::kForWrite);
    if (!vertex.isNull()) vertex->erase(true);
  }
  entityIds().clear();
}

// ---- accessors -------------------------------------------------------------------------------

OdDb2dPolyType OdDb2dPolyline::polyType() const
{
  const OdDb2dPolylineImpl* impl = readImpl(this);
  if (impl->m_polyFlags & kCurveFit) return k2dFitCurvePoly;
  if (impl->m_polyFlags & kSplineFit) return impl->m_curveType == 5 ? k2dQuadSplinePoly : k2dCubicSplinePoly;
  return k2dSimplePoly;
}

void OdDb2dPolyline::setPolyType(OdDb2dPolyType type)
{
  OdDb2dPolylineImpl* impl = writeImpl(this);
  switch (type) {
  case k2dSimplePoly: setBits(impl, 0, kCurveFit | kSplineFit); break;
  case k2dFitCurvePoly: setBits(impl, kCurveFit, kSplineFit); break;
  case k2dQuadSplinePoly:
    impl->m_curveType = 5;
    setBits(impl, kSplineFit, kCurveFit);
    break;
  case k2dCubicSplinePoly:
    impl->m_curveType = 6;
    setBits(impl, kSplineFit, kCurveFit);
    break;
  default: break;
  }
}

bool OdDb2dPolyline::isClosed() const { return (readImpl(this)->m_polyFlags & kClosed) != 0; }
void OdDb2dPolyline::makeClosed() { setBits(writeImpl(this), kClosed, 0); }
void OdDb2dPolyline::makeOpen() { setBits(writeImpl(this), 0, kClosed); }
bool OdDb2dPolyline::isLinetypeGenerationOn() const { return (readImpl(this)->m_polyFlags & kPlinegen) != 0; }
void OdDb2dPolyline::setLinetypeGenerationOn() { setBits(writeImpl(this), kPlinegen, 0); }
void OdDb2dPolyline::setLinetypeGenerationOff() { setBits(writeImpl(this), 0, kPlinegen); }
OdGeVector3d OdDb2dPolyline::normal() const { return readImpl(this)->m_normal; }

void OdDb2dPolyline::setNormal(const OdGeVector3d& normal)
{
  const OdGeVector3d unit = odDbUnitNormal(normal);
  writeImpl(this)->m_normal = unit;
}

double OdDb2dPolyline::elevation() const { return readImpl(this)->m_elevation; }
void OdDb2dPolyline::setElevation(double elevation) { writeImpl(this)->m_elevation = elevation; }
double OdDb2dPolyline::thickness() const { return readImpl(this)->m_thickness; }
void OdDb2dPolyline::setThickness(double thickness) { writeImpl(this)->m_thickness = thickness; }
double OdDb2dPolyline::defaultStartWidth() const { return readImpl(this)->m_defaultStartWidth; }
void OdDb2dPolyline::setDefaultStartWidth(double width) { writeImpl(this)->m_defaultStartWidth = width; }
double OdDb2dPolyline::defaultEndWidth() const { return readImpl(this)->m_defaultEndWidth; }
void OdDb2dPolyline::setDefaultEndWidth(double width) { writeImpl(this)->m_defaultEndWidth = width; }

// ---- the vertex list -----------------------------------------------------------------------------

OdDbObjectId OdDb2dPolyline::appendVertex(OdDb2dVertex* vertex)
{
  return writeImpl(this)->appendSubentity(vertex);
}

OdDbObjectId OdDb2dPolyline::insertVertexAt(const OdDb2dVertex* after, OdDb2dVertex* vertex)
{
  return insertVertexAt(after ? after->objectId() : OdDbObjectId(), vertex);
}

OdDbObjectId OdDb2dPolyline::insertVertexAt(const OdDbObjectId& afterId, OdDb2dVertex* vertex)
{
  OdDb2dPolylineImpl* impl = writeImpl(this);
  if (!vertex) throw OdError(eInvalidInput);
  if (!afterId.isNull()) {
    OdDbObjectPtr after = afterId.openObjectOrThrow(OdDbObject::kForRead);
    if (OdDb2dVertex::castFrom(after.get()).isNull()) throw OdError(eNotThatKindOfClass);
  }
  if (vertex->startWidth() < 0.0) vertex->setStartWidth(impl->m_defaultStartWidth);
  if (vertex->endWidth() < 0.0) vertex->setEndWidth(impl->m_defaultEndWidth);
  vertex->setPropertiesFrom(this, false);
  return impl->insertSubentityAfter(afterId, vertex);
}

OdDb2dVertexPtr OdDb2dPolyline::openVertex(const OdDbObjectId& vertexId, OdDbObject::OpenMode mode, bool openErased) const
{
  readImpl(this);
  OdDbObjectPtr object = vertexId.openObjectOrThrow(mode, openErased);
  OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(object.get());
  if (vertex.isNull()) throw OdError(eNotThatKindOfClass);
  return vertex;
}

OdDbSequenceEndPtr OdDb2dPolyline::openSequenceEnd(OdDbObject::OpenMode mode) const
{
  return readImpl(this)->openSeqEnd(mode);
}

OdDbObjectIteratorPtr OdDb2dPolyline::vertexIterator() const { return readImpl(this)->newIterator(); }

OdGePoint3d OdDb2dPolyline::vertexPosition(const OdDb2dVertex& vertex) const
{
  const OdDb2dPolylineImpl* impl = readImpl(this);
  const OdGePoint3d p = vertex.position();
  return OdGePoint3d(p.x, p.y, impl->m_elevation).transformBy(OdGeMatrix3d::planeToWorld(impl->m_normal));
}

bool OdDb2dPolyline::isPlanar() const { return true; }

OdResult OdDb2dPolyline::getPlane(OdGePlane& plane, int& planarity) const
{
  const OdDb2dPolylineImpl* impl = readImpl(this);
  planarity = 1;
  const OdGePoint3d origin =
      OdGePoint3d(0.0, 0.0, impl->m_elevation).transformBy(OdGeMatrix3d::planeToWorld(impl->m_normal));
  plane.set(origin, impl->m_normal);
  return eOk;
}

// ---- audit and close -------------------------------------------------------------------------------

void OdDb2dPolyline::audit(OdDbAuditInfo* info)
{
  OdDbCurve::audit(info);
  if (!info) return;
  OdDb2dPolylineImpl* impl = implOf(this);
  odDbAuditPolylineFamily(info, *impl, this);
  int count = 0;
  OdGePoint3d first;
  for (OdDbObjectIteratorPtr it = vertexIterator(); !it->done() && count < 2; it->step()) {
    if (count == 0) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(it->entity().get());
      if (!vertex.isNull()) first = vertex->position();
    }
    ++count;
  }
  if (!odDbAuditTooFewVertices(info, this, impl->database(), count)) return;
  for (int i = count; i < 2; ++i) {
    OdDb2dVertexPtr added = OdDb2dVertex::createObject();
    if (count == 1) added->setPosition(first);
    appendVertex(added.get());
    added->setPropertiesFrom(this, false);  // a vertex has its polyline's properties
  }
  info->errorsFixed(1);
}

void OdDb2dPolyline::subClose()
{
  OdDbCurve::subClose();
  odDbCloseOwnedList(*implOf(this), this);
}

// ---- filing ----------------------------------------------------------------------------------

namespace
{
// The polyline's fields, then the vertex list and its sequence end.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDb2dPolylineImpl> fileDwg(Io& io, Self& d, const OdDbObject* polyline)
{
  io.int16(d.m_polyFlags);
  io.int16(d.m_curveType);
  io.real(d.m_defaultStartWidth);
  io.real(d.m_defaultEndWidth);
  io.planarThickness(d.m_thickness);
  io.real(d.m_elevation);
  io.planarExtrusion(d.m_normal);
  io.checkNormal(d.m_normal, polyline);
  odDbFileSubEntities(io, d);
}

bool isBag(const OdDbDxfFiler* filer) { return filer->filerKind() == OdDbFiler::kBagFiler; }

using Polyline2dRows = DxfRows<OdDb2dPolylineImpl>;
// Read-only rows drop the values the polyline does not keep.
DxfRow polyline2dDropped(int code)
{
  return Polyline2dRows::custom(
             code, [](OdDbDxfFiler* filer, OdDb2dPolylineImpl&, OdDbObject*) { filer->readInt16(); }, nullptr)
      .r12();
}

// R12: the elevation point from release 12 on (its z, or group 38 when no z came), the
// thickness after release 13, the groups after the end width from release 12 on; the normal
// is set when a coordinate is beyond 1e-10.
const DxfTable<OdDb2dPolylineImpl> kPolylineDxf(
    OD_T("AcDb2dPolyline"),
    {
        Polyline2dRows::custom(
            66, [](OdDbDxfFiler* filer, OdDb2dPolylineImpl&, OdDbObject*) { filer->readInt16(); },
            [](OdDbDxfFiler* filer, const OdDb2dPolylineImpl&, const OdDbObject*) {
              filer->writeInt16(66, 1);
            })
            .r12(),
        Polyline2dRows::pointZ(10, &OdDb2dPolylineImpl::m_elevation).r12().since(12).elevated(),
        Polyline2dRows::field(39, &OdDb2dPolylineImpl::m_thickness).opt(0.0).r12().since(14),
        Polyline2dRows::custom(
            70,
            [](OdDbDxfFiler* filer, OdDb2dPolylineImpl& d, OdDbObject*) {
              d.m_polyFlags = OdUInt16(filer->readInt16());
            },
            [](OdDbDxfFiler* filer, const OdDb2dPolylineImpl& d, const OdDbObject*) {
              if (isBag(filer) || filer->includesDefaults() || d.m_polyFlags != 0)
                filer->writeInt16(70, OdInt16(d.m_polyFlags));
            })
            .r12(),
        Polyline2dRows::custom(
            40,
            [](OdDbDxfFiler* filer, OdDb2dPolylineImpl& d, OdDbObject*) {
              d.m_defaultStartWidth = filer->readDouble();
            },
            [](OdDbDxfFiler* filer, const OdDb2dPolylineImpl& d, const OdDbObject*) {
              if (isBag(filer) || filer->includesDefaults() || d.m_defaultStartWidth != 0.0)
                filer->writeDouble(40, d.m_defaultStartWidth);
            })
            .r12(),
        Polyline2dRows::custom(
            41,
            [](OdDbDxfFiler* filer, OdDb2dPolylineImpl& d, OdDbObject*) {
              d.m_defaultEndWidth = filer->readDouble();
            },
            [](OdDbDxfFiler* filer, const OdDb2dPolylineImpl& d, const OdDbObject*) {
              if (isBag(filer) || filer->includesDefaults() || d.m_defaultEndWidth != 0.0)
                filer->writeDouble(41, d.m_defaultEndWidth);
            })
            .r12(),
        Polyline2dRows::custom(
            71, [](OdDbDxfFiler* filer, OdDb2dPolylineImpl&, OdDbObject*) { filer->readInt16(); },
            [](OdDbDxfFiler* filer, const OdDb2dPolylineImpl&, const OdDbObject*) {
              if (!isBag(filer) && !filer->includesDefaults()) return;
              for (int code = 71; code <= 74; ++code) filer->writeInt16(code, 0);
            })
            .r12()
            .since(12),
        polyline2dDropped(72),
        polyline2dDropped(73),
        polyline2dDropped(74),
        Polyline2dRows::normal(210, &OdDb2dPolylineImpl::m_normal).r12().since(12).leastCoordinate(1e-10),
        Polyline2dRows::custom(
            75,
            [](OdDbDxfFiler* filer, OdDb2dPolylineImpl& d, OdDbObject*) {
              d.m_curveType = filer->readInt16();
            },
            [](OdDbDxfFiler* filer, const OdDb2dPolylineImpl& d, const OdDbObject*) {
              if (isBag(filer) || filer->includesDefaults() || d.m_curveType != 0)
                filer->writeInt16(75, d.m_curveType);
            })
            .r12()
            .since(12),
        Polyline2dRows::elevation(38),
    },
    [](OdDbDxfFiler* filer, OdDb2dPolylineImpl&, OdDbObject* polyline, int code) {
      odDbEntityDxfGroup(filer, polyline, code);
    });

// R12 DWG: the polyline record (the spline and 3D bits 0x10, 0x08 and 0x40 left out of the
// flags), the elevation as the record's and its thickness.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDb2dPolylineImpl> fileR12Dwg(Io& io, Self& d)
{
  OdDbR12DwgPolylineFields f;
  f.flags = d.m_polyFlags & ~0x58;
  f.startWidth = d.m_defaultStartWidth;
  f.endWidth = d.m_defaultEndWidth;
  f.normal = d.m_normal;
  f.curveType = d.m_curveType;
  io.elevation(d.m_elevation);
  odDbFileR12DwgPolyline(io, f);
  io.thickness(d.m_thickness);
  io.readRule(d.m_polyFlags, [&f](OdUInt16) { return OdUInt16(f.flags); });
  io.readRule(d.m_defaultStartWidth, [&f](double) { return f.startWidth; });
  io.readRule(d.m_defaultEndWidth, [&f](double) { return f.endWidth; });
  io.readRule(d.m_normal, [&f](const OdGeVector3d&) { return odDbUnitNormal(f.normal); });
  io.readRule(d.m_curveType, [&f](OdInt16) { return f.curveType; });
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDb2dPolyline)

OdResult OdDb2dPolyline::readDxf(OdDbDxfFiler* filer)
{
  OdResult result = OdDbCurve::readDxf(filer);
  if (result != eOk || isBag(filer)) return result;
  OdDb2dPolylineImpl* impl = implOf(this);
  result = odDbReadSubEntitiesDxf(filer, *impl, this);
  impl->applyDefaultWidths();
  return result;
}

void OdDb2dPolyline::writeDxf(OdDbDxfFiler* filer) const
{
  OdDbCurve::writeDxf(filer);
  if (filer->filerKind() == OdDbFiler::kFileFiler) readImpl(this)->dxfOut(filer);
}

ODDB_DEFINE_FILING_R12(OdDb2dPolyline, OdDbCurve, kPolylineDxf)
