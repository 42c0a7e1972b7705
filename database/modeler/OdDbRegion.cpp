// OdDbRegion: run-time class, construction and filing.
#include "database/modeler/OdDbRegion.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/modeler/OdDbRegionImpl.h"
#include "database/modeler/OdModelerGeometryCreator.h"
#include "geometry/OdGePlane.h"

// Measures, intersects and combines the planar bodies kept as ACIS data in regions. The queries go
// through regionBody, which yields the modeler body or a code for its absence, and leave the
// geometry to that body. createFromCurves goes the other way: it asks the modeler for bodies and
// stores each as SAT text in a new region. booleanOperation works on the implementations of two
// regions, while drawing, exploding, transforming and filing come from the shared macros.
ODDB_DEFINE_MAP_CLASS(OdDbRegion, OdDbRegionImpl)

OdDbRegion::OdDbRegion(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbRegion::~OdDbRegion() = default;

ODDB_DEFINE_MODELER_DRAW(OdDbRegion)
ODDB_DEFINE_MODELER_DRAW_FOR_VERSION(OdDbRegion)
ODDB_DEFINE_MODELER_EXPLODE(OdDbRegion)
ODDB_DEFINE_MODELER_MARKERS(OdDbRegion, entAndInsertStack)
ODDB_DEFINE_MODELER_TRANSFORM(OdDbRegion)

ODDB_DEFINE_MODELER_FILING(OdDbRegion)

namespace
{
// The region's modeler body, or the code that stands for its absence (4 without data, 144 for
// data that does not read).
const OdModelerGeometry* regionBody(const OdDbRegion* region, OdResult& missing)
{
  region->assertReadEnabled();
  const OdDbModelerGeometryImpl* impl = readImpl(region);
  const OdModelerGeometry* body = impl->modeler();
  // Set whether or not there is a body, so callers must test the pointer first: with a good body
  // it still holds eGeneralModelingFailure.
  missing = impl->acisData().present ? eGeneralModelingFailure : eNotApplicable;
  return body;
}

// A measure of the region's body: 0 for a region without data.
OdResult regionMeasure(const OdDbRegion* region, double& value, OdResult (OdModelerGeometry::*measure)(double&) const)
{
  value = 0.0;
  OdResult result;
  const OdModelerGeometry* body = regionBody(region, result);
  // eNotApplicable becomes success here, with the value left at 0; getPlane and
  // regionAreaProperties return the same code as an error.
  if (!body) return result == eNotApplicable ? eOk : result;
  return (body->*measure)(value);
}
}  // namespace

OdResult OdDbRegion::getPlane(OdGePlane& plane, int& planarity) const
{
  // Set before anything can fail, so it is 1 even beside an error, whereas plane changes only on
  // success.
  planarity = 1;
  OdResult result;
  const OdModelerGeometry* body = regionBody(this, result);
  if (!body) return result;
  OdGePoint3d origin;
  OdGeVector3d normal;
  result = body->getPlane(origin, normal);
  if (result == eOk) plane.set(origin, normal);
  return result;
}

OdResult OdDbRegion::regionNormal(OdGeVector3d& normal) const
{
  OdGePlane plane;
  int planarity = 0;
  const OdResult result = getPlane(plane, planarity);
  normal = result == eOk ? plane.normal() : OdGeVector3d::kZAxis;
  return result;
}

OdResult OdDbRegion::subIntersectWith(const OdDbEntity* entity, OdDb::Intersect intType, const OdGePlane& projPlane,
                                      OdGePoint3dArray& points, OdInt32 thisGsMarker, OdInt32 otherGsMarker) const
{
  OdResult result;
  const OdModelerGeometry* body = regionBody(this, result);
  // Tested before the body, so a null or non-planar entity gives eNotImplementedYet even for a
  // region without data. regionBody has already asserted read access by then.
  if (!entity || !entity->isPlanar()) return eNotImplementedYet;
  if (!body) return result;
  return body->intersectWithPlane(entity, int(intType), projPlane, points, thisGsMarker, otherGsMarker);
}

OdResult OdDbRegion::subIntersectWith(const OdDbEntity* entity, OdDb::Intersect intType, OdGePoint3dArray& points,
                                      OdInt32 thisGsMarker, OdInt32 otherGsMarker) const
{
  OdResult result;
  const OdModelerGeometry* body = regionBody(this, result);
  if (!entity || !entity->isPlanar()) return eNotImplementedYet;
  if (!body) return result;
  return body->intersectWithEntity(entity, int(intType), points, thisGsMarker, otherGsMarker);
}

OdResult OdDbRegion::regionArea(double& area) const { return regionMeasure(this, area, &OdModelerGeometry::getArea); }

OdResult OdDbRegion::regionPerimeter(double& perimeter) const
{
  return regionMeasure(this, perimeter, &OdModelerGeometry::getPerimeter);
}

OdResult OdDbRegion::regionAreaProperties(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                                          double& perimeter, double& area, OdGePoint2d& centroid, double momInertia[2],
                                          double& prodInertia, double prinMoments[2], OdGeVector2d prinAxes[2],
                                          double radiiGyration[2], OdGePoint2d& extentsLow, OdGePoint2d& extentsHigh) const
{
  OdResult result;
  const OdModelerGeometry* body = regionBody(this, result);
  if (!body) return result;
  OdModelerGeometry::AreaProperties properties;
  result = body->getAreaProp(origin, xAxis, yAxis, properties);
  // The results are gathered in properties and copied out only after success, so on an error the
  // caller's variables and arrays keep their old values.
  if (result != eOk) return result;
  perimeter = properties.perimeter;
  area = properties.area;
  centroid = properties.centroid;
  prodInertia = properties.productOfInertia;
  for (int i = 0; i < 2; ++i) {
    momInertia[i] = properties.momentsOfInertia[i];
    prinMoments[i] = properties.principalMoments[i];
    prinAxes[i] = properties.principalAxes[i];
    radiiGyration[i] = properties.radiiOfGyration[i];
  }
  extentsLow = properties.minPoint;
  extentsHigh = properties.maxPoint;
  return eOk;
}

OdResult OdDbRegion::createFromCurves(const OdArray<OdDbEntity*>& curves, OdRxObjectPtrArray& regions)
{
  if (curves.isEmpty()) return eOk;
  // Region bodies come only from a solid modeler.
  OdRxObjectPtr made;
  // Asked for after the test for an empty array, so a call without curves succeeds even when no
  // modeler is loaded.
  const OdModelerGeometryCreator* creator = odDbModelerCreator(made);
  if (!creator) return eNoInterface;
  OdArray<OdModelerGeometryPtr> bodies;
  const OdResult result = creator->regionsFromCurves(curves, bodies);
  // Runs even when result is an error: the bodies handed back before the failure still become
  // regions, and the error is returned at the end.
  for (const OdModelerGeometryPtr& body : bodies) {
    OdDbAcisBlock data;
    std::string reason;
    // The text is written in the body's own ACIS version, with the kSat flag joined to the version
    // number.
    data.present = body->writeAcis(OdUInt32(body->acisVersion()) | OdModelerGeometry::kSat, data.data, reason);
    // Ends the call at once, and this code takes the place of the modeler's result; regions
    // already appended for earlier bodies stay.
    if (!data.present) return eGeneralModelingFailure;
    OdDbRegionPtr region = OdDbRegion::createObject();
    implOf(region.get())->setAcisData(data);
    regions.append(OdRxObjectPtr(region.get()));
  }
  return result;
}

OdResult OdDbRegion::booleanOperation(int operation, const OdDbRegion* otherRegion)
{
  if (!otherRegion) return eInvalidInput;
  otherRegion->assertReadEnabled();
  assertReadEnabled();
  // Only the presence of data is tested here; the operation code goes to booleanBody unchecked.
  if (!readImpl(otherRegion)->acisData().present || !readImpl(this)->acisData().present) return eInvalidInput;
  return writeImpl(this)->booleanBody(operation, readImpl(otherRegion));
}
