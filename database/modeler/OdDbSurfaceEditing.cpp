// OdDbSurface: cuts by planes through the modeler's booleans with a half space, and its planar
// faces as regions.
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbModelerOperations.h"
#include "database/modeler/OdDbPlaneSurface.h"
#include "database/modeler/OdDbPlaneSurfaceImpl.h"
#include "database/modeler/OdDbPlanarSolid.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbRegionImpl.h"
#include "database/modeler/OdDbSurface.h"
#include "database/modeler/OdDbSurfaceImpl.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"

namespace
{
namespace surfaceEditing
{
// The surface's body; null with the code for its absence (5 without data, 144 for data that
// does not read).
const OdModelerGeometry* surfaceBody(const OdDbSurface* surface, OdResult& missing)
{
  const OdDbModelerGeometryImpl* impl = readImpl(surface);
  // The code is set even when a body comes back, so callers test the pointer first and use the
  // code only when it is null.
  missing = impl->acisData().present ? eGeneralModelingFailure : eInvalidInput;
  return impl->acisData().present ? impl->modeler() : nullptr;
}
}  // namespace surfaceEditing
}  // namespace

// Each side is cut from its own copy of the body, so this surface keeps its shape. The outputs are
// assigned only at the end; eOk with both untouched means that the plane left one side empty.
OdResult OdDbSurface::sliceByPlane(const OdGePlane& plane, OdDbSurfacePtr& firstPart, OdDbSurfacePtr& secondPart)
{
  assertWriteEnabled();
  OdResult result;
  const OdModelerGeometry* body = surfaceEditing::surfaceBody(this, result);
  if (!body) return result;
  OdModelerGeometryPtr front = odDbCopyModelerBody(*body), back = odDbCopyModelerBody(*body);
  if (front.isNull() || back.isNull()) return eGeneralModelingFailure;
  OdArray<OdModelerEdge> edges;
  body->edges(edges);
  OdGeExtents3d box;
  for (const OdModelerEdge& edge : edges) {
    box.addPoint(edge.start);
    box.addPoint(edge.end);
  }
  // The box grows only from edge end points. A body without edges adds none, so its box stays
  // invalid and there is no extent to cut within.
  if (!box.isValidExtents()) return eNotImplementedYet;
  const OdDbSolidPlane cut{plane.pointOnPlane(), plane.normal()};
  // The two cuts differ only in the sign of the normal, so the copies end up on opposite sides of
  // one plane. With a normal of (0,0,1) the front copy is cut with (0,0,-1) and the back copy with
  // (0,0,1).
  result = odDbCutBehindPlane(*front, OdDbSolidPlane{cut.point, -cut.normal}, box);
  if (result == eOk) result = odDbCutBehindPlane(*back, cut, box);
  if (result != eOk) return result;
  if (front->isEmpty() || back->isEmpty()) return eOk;
  const OdDbSurfacePtr first = odDbNewModelerEntity<OdDbSurface>(front.get(), this);
  const OdDbSurfacePtr second = odDbNewModelerEntity<OdDbSurface>(back.get(), this);
  // Both entities must exist before either output changes, so a caller never gets one half alone.
  if (first.isNull() || second.isNull()) return eGeneralModelingFailure;
  firstPart = first;
  secondPart = second;
  return eOk;
}

OdResult OdDbSurface::sliceBySurface(const OdDbSurface* cutter, OdDbSurfacePtr&, OdDbSurfacePtr&)
{
  assertWriteEnabled();
  return cutter ? eNotImplementedYet : eInvalidInput;
}

// All or nothing: the regions gather in a local array and reach the caller's only when each face
// has given one.
OdResult OdDbSurface::convertToRegion(OdArray<OdDbEntityPtr>& regions) const
{
  assertReadEnabled();
  OdResult result;
  const OdModelerGeometry* body = surfaceEditing::surfaceBody(this, result);
  if (!body) return result;
  OdArray<OdDbEntityPtr> made;
  // Faces are numbered from 1 and the end shows as eInvalidIndex, not as a count: with three
  // faces, the fourth call ends the loop.
  for (OdInt32 number = 1; number <= 4096; ++number) {
    OdModelerFacePart part;
    OdModelerEdge unusedEdge;
    OdGePoint3d unusedPoint;
    const OdResult copied = body->subentity(1, number, part, unusedEdge, unusedPoint);
    if (copied == eInvalidIndex) break;
    if (copied != eOk) return eGeneralModelingFailure;
    OdDbRegionPtr region =
        OdDbRegion::castFrom(readImpl(this)->subentityEntity(this, OdDbSubentId(OdDb::kFaceSubentType, number)).get());
    // One face whose entity is no region ends the conversion, even after earlier faces have
    // succeeded.
    if (region.isNull()) return eNotImplementedYet;
    made.append(region);
  }
  if (made.isEmpty()) return eNotImplementedYet;
  // Appended, so entries already in the caller's array stay.
  for (const OdDbEntityPtr& region : made) regions.append(region);
  return eOk;
}

OdResult OdDbSurface::thicken(double, bool, OdDb3dSolidPtr&) const
{
  assertReadEnabled();
  return eNotImplementedYet;
}

OdResult OdDbSurface::chamferEdges(const OdArray<OdDbSubentId>&, const OdDbSubentId&, double, double)
{
  assertWriteEnabled();
  return eNotImplementedYet;
}

OdResult OdDbSurface::createFrom(const OdDbEntity* entity, OdDbSurfacePtr& surface)
{
  if (!entity) return eInvalidInput;
  try {
    OdDbRegionPtr region = OdDbRegion::castFrom(entity);
    if (region.isNull()) {
      // A closed planar curve: its region.
      OdArray<OdDbEntity*> curves;
      curves.append(const_cast<OdDbEntity*>(entity));
      OdRxObjectPtrArray regions;
      // Exactly one region is required, because the result holds a single surface.
      if (OdDbRegion::createFromCurves(curves, regions) != eOk || regions.size() != 1) return eNotImplementedYet;
      region = OdDbRegion::castFrom(regions[0].get());
    }
    if (region.isNull() || !readImpl(region.get())->acisData().present) return eNotImplementedYet;
    OdDbPlaneSurfacePtr made = OdDbPlaneSurface::createObject();
    // Properties come from the caller's entity, not from the intermediate region that may have
    // been built from it.
    made->setPropertiesFrom(entity);
    implOf(made.get())->setAcisData(readImpl(region.get())->acisData());
    surface = made;
    return eOk;
  } catch (const OdError&) {
    return eGeneralModelingFailure;
  }
}
