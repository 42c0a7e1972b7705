// The implementation of the trace, and the filing the trace and the solid share. Internal to
// database/.
#pragma once
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbPlanarThickness.h"
#include "runtime/OdResult.h"
#include "geometry/OdGePoint3d.h"

class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbObject;
class OdDbTrace;
class OdDbEntity;
class OdGiWorldDraw;
class OdGeMatrix3d;

class OdDbTraceImpl : public PlanarThickness<OdDbEntityImpl>
{
public:
  // In the object system of the normal; the z of each is the elevation. DXF 10 to 13.
  OdGePoint3d m_corners[4];
};
ODDB_IMPL_OF(OdDbTrace, OdDbTraceImpl);

// The corner index of the trace's and the solid's getPointAt and setPointAt: 0 to 3, else
// eInvalidIndex.
void odDbCheckTraceCorner(int index);

// The drawing and transform the trace and the solid share (OdDbTraceDraw.cpp).
bool odDbDrawTrace(const OdDbTraceImpl& d, const OdDbEntity* entity, OdGiWorldDraw* draw);
OdResult odDbTransformTrace(OdDbTraceImpl& d, const OdGeMatrix3d& xform);

// R12 DWG (the trace's and the solid's): the four corners as x and y, the first one's z as the
// record's elevation, then from R11 on the normal.
template <class Io, class Self>
void odDbFileR12DwgTrace(Io& io, Self& d)
{
  io.thickness(d.m_thickness);
  io.elevation(d.m_corners[0].z);
  for (auto& corner : d.m_corners) io.pointXY(corner);
  if (io.version() >= kDbRelease10Early) io.normal(0x01, d.m_normal);
}
