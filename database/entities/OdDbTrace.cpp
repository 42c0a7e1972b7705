// OdDbTrace: run-time class, construction, and the filing the trace and the solid share.
#include "database/entities/OdDbTrace.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbSolid.h"
#include "database/entities/OdDbSolidImpl.h"
#include "database/entities/OdDbTraceImpl.h"
#include "runtime/OdError.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"

ODDB_DEFINE_MAP_CLASS(OdDbTrace, OdDbTraceImpl)

OdDbTrace::OdDbTrace(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbTrace::~OdDbTrace() = default;

void odDbCheckTraceCorner(int index)
{
  if (index < 0 || index > 3) throw OdError(eInvalidIndex);
}

OdGePoint3d OdDbTrace::getPointAt(int index) const
{
  assertReadEnabled();
  odDbCheckTraceCorner(index);
  return readImpl(this)->m_corners[index];
}

void OdDbTrace::setPointAt(int index, const OdGePoint3d& point)
{
  odDbCheckTraceCorner(index);
  assertWriteEnabled();
  implOf(this)->m_corners[index] = point;
}

namespace
{

// A file's bit stream holds one elevation and the corners' x and y; other filers (copy, undo)
// take the corners whole, so that corners of different z come back as they were.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbTraceImpl, OdDbSolidImpl> fileDwg(Io& io, Self& d, const OdDbObject* entity)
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

using TraceRows = DxfRows<OdDbTraceImpl>;
// R12 writes the corners 2D (the first one's z as the elevation) before release 12, and the
// normal from release 12 on; it sets the elevation as the z of each corner that brought none.
const DxfTable<OdDbTraceImpl> kTraceDxf(
    OD_T("AcDbTrace"),
    {
        TraceRows::prop<double>(
            39, [](const OdDbTraceImpl& d) { return d.m_thickness; },
            [](OdDbTraceImpl& d, double v) { d.setThickness(v); })
            .opt(0.0)
            .r12(),
        TraceRows::elevation(38, [](const OdDbTraceImpl& d) { return d.m_corners[0].z; }).opt(0.0).upTo(11),
        TraceRows::element(10, &OdDbTraceImpl::m_corners, 0).r12().flatBelow(12).elevatedEach(),
        TraceRows::element(11, &OdDbTraceImpl::m_corners, 1).r12().flatBelow(12).elevatedEach(),
        TraceRows::element(12, &OdDbTraceImpl::m_corners, 2).r12().flatBelow(12).elevatedEach(),
        TraceRows::element(13, &OdDbTraceImpl::m_corners, 3).r12().flatBelow(12).elevatedEach(),
        TraceRows::normal(210, &OdDbTraceImpl::m_normal).r12().since(12).leastNormal(1e-10),
    },
    [](OdDbDxfFiler* filer, OdDbTraceImpl&, OdDbObject* entity, int code) {
      odDbEntityDxfGroup(filer, entity, code);
    });
}  // namespace

// ---- the trace's filing ---------------------------------------------------------------------

namespace
{
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbTraceImpl> fileR12Dwg(Io& io, Self& d)
{
  odDbFileR12DwgTrace(io, d);
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbTrace)

ODDB_DEFINE_FILING_R12(OdDbTrace, OdDbEntity, kTraceDxf)
// A solid files exactly what a trace does.
ODDB_DEFINE_FILING_R12(OdDbSolid, OdDbEntity, kTraceDxf)
