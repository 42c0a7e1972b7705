// OdDbTrace: run-time class, construction, and the filing the trace and the solid share.
#include "database/entities/OdDbTrace.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbTraceImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"

ODDB_DEFINE_MAP_CLASS(OdDbTrace, OdDbTraceImpl)

OdDbTrace::OdDbTrace(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbTrace::~OdDbTrace() = default;

namespace
{
using Impl = OdDbTraceImpl;

// A file's bit stream holds one elevation and the corners' x and y; other filers (copy, undo)
// take the corners whole, so that corners of different z come back as they were.
template <class Io, class Self>
void fileDwg(Io& io, Self& d, const OdDbObject* entity)
{
  io.planarThickness(d.m_thickness);
  io.onRead(d, [](auto& self) { self.setThickness(self.m_thickness); });
  if (odDbIsDwgBitStream(io.filer())) {
    double elevation = d.m_corners[0].z;
    io.real(elevation);
    for (auto& corner : d.m_corners) {
      OdGePoint2d xy(corner.x, corner.y);
      io.point2d(xy);
      io.onRead(corner, [&](auto& c) { c.set(xy.x, xy.y, elevation); });
    }
  } else {
    for (auto& corner : d.m_corners) io.point3d(corner);
  }
  io.planarExtrusion(d.m_normal);
  io.checkNormal(d.m_normal, entity);
}

template <int N>
DxfRow cornerRow()
{
  return DxfRows<Impl>::custom(
      10 + N, [](OdDbDxfFiler* f, Impl& d, OdDbObject*) { f->readPoint3d(d.m_corners[N]); },
      [](OdDbDxfFiler* f, const Impl& d, const OdDbObject*) { f->writePoint3d(10 + N, d.m_corners[N]); });
}

using R = DxfRows<Impl>;
const DxfTable<Impl> kTraceDxf(
    OD_T("AcDbTrace"),
    {
        R::prop<double>(39, [](const Impl& d) { return d.m_thickness; }, [](Impl& d, double v) { d.setThickness(v); })
            .opt(0.0),
        cornerRow<0>(),
        cornerRow<1>(),
        cornerRow<2>(),
        cornerRow<3>(),
        R::custom(
            210,
            [](OdDbDxfFiler* filer, Impl& d, OdDbObject* entity) {
              OdGeVector3d normal;
              filer->readVector3d(normal);
              d.m_normal = odDbCheckNormal(normal, filer->auditInfo(), entity->objectId());
            },
            [](OdDbDxfFiler* filer, const Impl& d, const OdDbObject*) { odDbWriteDxfNormal(filer, d.m_normal, true); }),
    },
    [](OdDbDxfFiler* filer, Impl&, OdDbObject* entity, int code) { odDbEntityDxfGroup(filer, entity, code); });
}  // namespace

// ---- filing shared with the solid ------------------------------------------------------------

OdResult OdDbTraceImpl::readDwg(OdDbDwgFiler* filer, const OdDbObject* entity)
{
  DwgReader io(filer, entity);
  fileDwg(io, *this, entity);
  return io.status();
}

void OdDbTraceImpl::writeDwg(OdDbDwgFiler* filer) const
{
  DwgWriter io(filer);
  fileDwg(io, *this, nullptr);
}

OdResult OdDbTraceImpl::readDxf(OdDbDxfFiler* filer, OdDbObject* entity) { return kTraceDxf.read(filer, *this, entity); }

void OdDbTraceImpl::writeDxf(OdDbDxfFiler* filer, const OdDbObject* entity) const
{
  kTraceDxf.write(filer, *this, entity);
}

OdResult OdDbTraceImpl::readDxfR12(OdDbDxfFiler* filer, OdDbObject* entity)
{
  OdGeVector3d normal(0.0, 0.0, 0.0);
  double elevation = 0.0;
  bool zRead[4] = {false, false, false, false};
  while (!filer->atObjectEnd() && !filer->atXData()) {
    const int code = filer->nextCode();
    if (code >= 10 && code <= 33 && code % 10 <= 3) {
      OdGePoint3d& p = m_corners[code % 10];
      const double value = filer->readDouble();
      if (code < 20) p.x = value;
      else if (code < 30) p.y = value;
      else p.z = value, zRead[code % 10] = true;
    } else if (code == 38) {
      elevation = filer->readDouble();
    } else if (code == 39) {
      setThickness(filer->readDouble());
    } else if (code >= 210 && code <= 230 && code % 10 == 0) {
      const double value = filer->readDouble();
      (code == 210 ? normal.x : code == 220 ? normal.y : normal.z) = value;
    } else {
      odDbEntityDxfGroup(filer, entity, code);
    }
  }
  if (normal.length() > 1e-10) m_normal = odDbCheckNormal(normal, filer->auditInfo(), entity->objectId());
  for (int i = 0; i < 4; ++i)
    if (!zRead[i] && std::fabs(elevation) > 1e-10) m_corners[i].z = elevation;
  return eOk;
}

void OdDbTraceImpl::writeDxfR12(OdDbDxfFiler* filer) const
{
  filer->writeDoubleOpt(39, m_thickness, 0.0);
  if (filer->fileVersion() < 12) {
    filer->writeDoubleOpt(38, m_corners[0].z, 0.0);
    for (int i = 0; i < 4; ++i) filer->writePoint2d(10 + i, OdGePoint2d(m_corners[i].x, m_corners[i].y));
    return;
  }
  for (int i = 0; i < 4; ++i) filer->writePoint3d(10 + i, m_corners[i]);
  odDbWriteDxfNormal(filer, m_normal, false);
}

// ---- the trace's filing ---------------------------------------------------------------------

namespace
{
template <class Io, class Self>
void fileR12Dwg(Io& io, Self& d)
{
  odDbFileR12DwgTrace(io, d);
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbTrace)

OdResult OdDbTrace::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult result = OdDbEntity::readDwgFields(filer);
  if (result != eOk) return result;
  return implOf(this)->readDwg(filer, this);
}

void OdDbTrace::writeDwgFields(OdDbDwgFiler* filer) const
{
  const Impl* impl = readImpl(this);
  OdDbEntity::writeDwgFields(filer);
  impl->writeDwg(filer);
}

OdResult OdDbTrace::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  return implOf(this)->readDxf(filer, this);
}

void OdDbTrace::writeDxfFields(OdDbDxfFiler* filer) const
{
  const Impl* impl = readImpl(this);
  OdDbEntity::writeDxfFields(filer);
  impl->writeDxf(filer, this);
}

OdResult OdDbTrace::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  return implOf(this)->readDxfR12(filer, this);
}

void OdDbTrace::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  const Impl* impl = readImpl(this);
  OdDbEntity::writeDxfFieldsR12(filer);
  impl->writeDxfR12(filer);
}
