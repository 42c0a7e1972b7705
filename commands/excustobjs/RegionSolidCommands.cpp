// CreateRegionsFromCurves, ExtrudeRegionsFromCurves, ExtrudeRegionsFromModelSpace,
// RevolveRegionsFromModelSpace and createFromCurves of the group "Sat tests": regions from
// curves (nine fixed test profiles, or the user's objects) and solids extruded or revolved from
// regions, each appended to the model space when its operation succeeds; getMassProp and
// getAreaProp print what the solids and regions measure; CheckInterference appends the common
// volume of the first pair of solids whose check succeeds; SeparateBody appends a solid per
// separate piece of a solid; Set3dSolidsColor gives the model space's solids, bodies and
// regions the colour 212.
#include <initializer_list>
#include <string>
#include <vector>
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbSpline.h"
#include "database/entities/OdDbSplineImpl.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbBody.h"
#include "database/modeler/OdDbRegion.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdNumberText.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeNurbCurve3d.h"

namespace
{
namespace regionSolids
{
const double kPi = 3.14159265358979323846;

OdDbBlockTableRecordPtr modelSpaceOf(const ExCustDrawingCommand& cmd)
{
  return exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForWrite);
}

OdDbLinePtr newLine(const OdGePoint3d& from, const OdGePoint3d& to)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(from);
  line->setEndPoint(to);
  return line;
}

OdDbCirclePtr newCircle(const OdGePoint3d& center, double radius)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(center);
  circle->setRadius(radius);
  circle->setNormal(OdGeVector3d::kZAxis);
  return circle;
}

// A spline of the curve's NURBS form, closed when the curve is.
OdDbSplinePtr splineOf(const OdGeEllipArc3d& arc) { return odDbSplineOfCurve(OdGeNurbCurve3d(arc), 1e-8, true, 1e-9); }

OdGeEllipArc3d circularArc(const OdGePoint3d& center, double start, double end)
{
  return OdGeEllipArc3d(OdGeCircArc3d(center, OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, 3.0, start, end));
}

// The curves of profile n (0 to 8) about the origin.
std::vector<OdDbEntityPtr> profile(int n, const OdGePoint3d& o)
{
  const OdGeVector3d x(1, 0, 0), y(0, 1, 0);
  switch (n) {
    case 0:
      return {newLine(o, o + 3 * x), newLine(o + 3 * x, o + 3 * x + 3 * y), newLine(o + 3 * x + 3 * y, o + 3 * y),
              newLine(o + 3 * y, o)};
    case 1:
    case 4:
      return {newCircle(o, 3.0)};
    case 2: {
      OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
      ellipse->set(o, OdGeVector3d::kZAxis, OdGeVector3d(0, 3, 0), 0.5, 0.0, 2 * kPi);
      return {ellipse};
    }
    case 3: {
      OdDbPolylinePtr polyline = OdDbPolyline::createObject();
      const OdGePoint2d at(o.x, o.y);
      const OdGeVector2d corners[] = {OdGeVector2d(0, 0), OdGeVector2d(3, 3), OdGeVector2d(0, 3), OdGeVector2d(0, 0)};
      for (unsigned i = 0; i < 4; ++i) polyline->addVertexAt(i, at + corners[i], 0.0, -1.0, -1.0);
      return {polyline};
    }
    case 5:
      return {splineOf(OdGeEllipArc3d(o, OdGeVector3d(0, -1, 0), OdGeVector3d(1, 0, 0), 3.0, 1.0, 0.0, 2 * kPi))};
    case 6:
      return {splineOf(circularArc(o, 0.0, 2 * kPi))};
    case 7: {
      const OdGeEllipArc3d arc = circularArc(o, 0.0, kPi);
      return {splineOf(arc), newLine(arc.endPoint(), arc.startPoint())};
    }
    default:
      return {splineOf(circularArc(o, 0.0, kPi)), splineOf(circularArc(o, kPi, 2 * kPi))};
  }
}

// The regions of the nine test profiles, each beside the one before along x; a profile that
// gives no region adds nothing.
OdRxObjectPtrArray testRegions()
{
  OdRxObjectPtrArray regions;
  for (int n = 0; n < 9; ++n) {
    const std::vector<OdDbEntityPtr> curves = profile(n, OdGePoint3d(10.0 * n, 0, 0));
    OdArray<OdDbEntity*> list;
    for (const OdDbEntityPtr& curve : curves) list.append(curve.get());
    OdDbRegion::createFromCurves(list, regions);
  }
  return regions;
}

// Two solids extruded up and down by 5 from the region, each appended when it is made.
void extrudeBothWays(OdDbBlockTableRecord* model, const OdDbEntity* region)
{
  for (const double height : {5.0, -5.0}) {
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    if (solid->extrudeRegion(region, height, 0.0) == eOk) model->appendEntity(solid.get());
  }
}

// The regions of the model space, each opened for write in turn (solids appended meanwhile are
// passed over).
template <class Visit>
void forEachRegion(OdDbBlockTableRecord* model, Visit visit)
{
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity(OdDbObject::kForWrite);
    if (!entity.isNull() && entity->supportsClass(OdDbRegion::desc())) visit(entity.get());
  }
}
}  // namespace regionSolids
}  // namespace

void exCustCmdCreateRegionsFromCurves(OdEdCommandContext* context)
{
  const OdRxObjectPtrArray regions = regionSolids::testRegions();
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = regionSolids::modelSpaceOf(cmd);
  for (const OdRxObjectPtr& region : regions) model->appendEntity(OdDbEntity::castFrom(region.get()).get());
}

void exCustCmdExtrudeRegionsFromCurves(OdEdCommandContext* context)
{
  const OdRxObjectPtrArray regions = regionSolids::testRegions();
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = regionSolids::modelSpaceOf(cmd);
  for (const OdRxObjectPtr& region : regions)
    regionSolids::extrudeBothWays(model.get(), OdDbEntity::castFrom(region.get()).get());
}

void exCustCmdExtrudeRegionsFromModelSpace(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = regionSolids::modelSpaceOf(cmd);
  regionSolids::forEachRegion(model.get(), [&](OdDbEntity* region) { regionSolids::extrudeBothWays(model.get(), region); });
}

void exCustCmdRevolveRegionsFromModelSpace(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  const OdGeLine3d axis(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis);
  OdDbBlockTableRecordPtr model = regionSolids::modelSpaceOf(cmd);
  regionSolids::forEachRegion(model.get(), [&](OdDbEntity* region) {
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    solid->setColor(region->color(), true);
    if (solid->revolveRegion(region, axis.pointOnLine(), axis.direction(), 1.5707963267948966) == eOk)
      model->appendEntity(solid.get());
  });
}

void exCustCmdcreateFromCurves(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = regionSolids::modelSpaceOf(cmd);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select first set of objects"), 2);
  if (selection.isNull() || selection->numEntities() == 0) {
    cmd.io->putString(OdString(u"Nothing selected."));
    return;
  }
  std::vector<OdDbEntityPtr> open;
  OdArray<OdDbEntity*> curves;
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done(); it->next()) {
    OdDbObjectPtr object = it->objectId().openObject();
    // The service takes entities; another object has no curve to give.
    OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
    if (entity.isNull()) continue;
    open.push_back(entity);
    curves.append(entity.get());
  }
  OdRxObjectPtrArray regions;
  if (OdDbRegion::createFromCurves(curves, regions) != eOk) return;
  open.clear();
  for (const OdRxObjectPtr& region : regions) model->appendEntity(OdDbEntity::castFrom(region.get()).get());
}

namespace
{
// Values in fixed notation with six decimals, put for "%ls" in the format in turn.
OdString measured(const char16_t* format, std::initializer_list<double> values)
{
  const std::u16string pattern(format);
  OdString text;
  std::size_t next = 0;
  auto value = values.begin();
  for (std::size_t at = pattern.find(u"%ls"); at != std::u16string::npos; at = pattern.find(u"%ls", next)) {
    text += OdString(pattern.substr(next, at - next).c_str());
    if (value != values.end()) text += odFormatDouble(*value++, 'f', 6, 0);
    next = at + 3;
  }
  return text + OdString(pattern.substr(next).c_str());
}

// The selection's objects in order; "Nothing selected." and none when it is empty.
OdArray<OdDbObjectId> selectedFor(ExCustDrawingCommand& cmd, const char16_t* prompt)
{
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(prompt), 2);
  const OdArray<OdDbObjectId> ids = selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
  if (ids.isEmpty()) cmd.io->putString(OdString(u"Nothing selected."));
  return ids;
}
}  // namespace

void exCustCmdgetMassProp(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForWrite);
  for (const OdDbObjectId& id : selectedFor(cmd, u"Select first set of objects")) {
    OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(id.openObject().get());
    if (solid.isNull()) continue;
    double volume = 0.0, moments[3] = {}, products[3] = {}, principal[3] = {}, radii[3] = {};
    OdGePoint3d centroid;
    OdGeVector3d axes[3];
    OdGeExtents3d extents(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
    solid->massProperties(volume, centroid, moments, products, principal, axes, radii, extents);
    cmd.io->putString(measured(u"\n\nVolume: %ls\nCentroid: %ls %ls %ls\nMom. Of Inertia: %ls %ls %ls\nProd. Of Inertia: %ls %ls %ls\n",
                               {volume, centroid.x, centroid.y, centroid.z, moments[0], moments[1], moments[2], products[0],
                                products[1], products[2]}));
    cmd.io->putString(measured(u"Priciple Moments: %ls %ls %ls\nRadii Gyration: %ls %ls %ls\nPrinciple Axes: \n   X Axis: %ls %ls %ls\n",
                               {principal[0], principal[1], principal[2], radii[0], radii[1], radii[2], axes[0].x, axes[0].y,
                                axes[0].z}));
    const OdGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    cmd.io->putString(measured(u"   Y Axis: %ls %ls %ls\n   Z Axis: %ls %ls %ls\nExtmin: %ls %ls %ls\nExtmax: %ls %ls %ls\n",
                               {axes[1].x, axes[1].y, axes[1].z, axes[2].x, axes[2].y, axes[2].z, low.x, low.y, low.z, high.x,
                                high.y, high.z}));
  }
}

void exCustCmdgetAreaProp(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForWrite);
  for (const OdDbObjectId& id : selectedFor(cmd, u"Select object")) {
    OdDbRegionPtr region = OdDbRegion::castFrom(id.openObject().get());
    if (region.isNull()) continue;
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis;
    OdGePlane plane;
    int planarity = 0;
    if (region->getPlane(plane, planarity) == eOk) plane.getCoordSystem(origin, xAxis, yAxis);
    double perimeter = 0.0, area = 0.0, moments[2] = {}, product = 0.0, principal[2] = {}, radii[2] = {};
    OdGePoint2d centroid, low, high;
    OdGeVector2d axes[2];
    region->regionAreaProperties(origin, xAxis, yAxis, perimeter, area, centroid, moments, product, principal, axes, radii,
                                 low, high);
    cmd.io->putString(measured(u"\norigin: %ls %ls %ls\nxAxis: %ls %ls %ls\nyAxis: %ls %ls %ls\nperimeter: %ls\ncentroid: %ls %ls\n",
                               {origin.x, origin.y, origin.z, xAxis.x, xAxis.y, xAxis.z, yAxis.x, yAxis.y, yAxis.z, perimeter,
                                centroid.x, centroid.y}));
    cmd.io->putString(measured(u"area: %ls\nmomInertia: %ls %ls\nprodInertia: %ls\nprinMoments: %ls %ls\nradiiGyration: %ls %ls\n",
                               {area, moments[0], moments[1], product, principal[0], principal[1], radii[0], radii[1]}));
    cmd.io->putString(measured(u"Principle Axes: \n   X Axis: %ls %ls\n   Y Axis: %ls %ls\nExtmin: %ls %ls\nExtmax: %ls %ls\n",
                               {axes[0].x, axes[0].y, axes[1].x, axes[1].y, low.x, low.y, high.x, high.y}));
  }
}

void exCustCmdCheckInterference(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  const OdArray<OdDbObjectId> first = selectedFor(cmd, u"Select first set of objects");
  if (first.isEmpty()) return;
  const OdArray<OdDbObjectId> second = selectedFor(cmd, u"Select second set of objects");
  if (second.isEmpty()) return;
  for (const OdDbObjectId& a : first) {
    OdDb3dSolidPtr solidA = OdDb3dSolid::castFrom(a.openObject().get());
    if (solidA.isNull()) continue;
    for (const OdDbObjectId& b : second) {
      OdDb3dSolidPtr solidB = OdDb3dSolid::castFrom(b.openObject().get());
      if (solidB.isNull()) continue;
      bool interfere = false;
      OdDb3dSolidPtr common;
      if (solidB->checkInterference(solidA.get(), true, interfere, common) != eOk) continue;
      // The first pair checked decides, whether the solids interfere or not.
      if (!common.isNull()) regionSolids::modelSpaceOf(cmd)->appendEntity(common.get());
      return;
    }
  }
}

void exCustCmdSeparateBody(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = regionSolids::modelSpaceOf(cmd);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select 3dSolid for slice"), 2);
  const OdArray<OdDbObjectId> ids = selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
  if (ids.isEmpty()) {
    cmd.io->putString(OdString(u"no solid selected."));
    return;
  }
  OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(ids[0].openObject(OdDbObject::kForWrite).get());
  if (solid.isNull()) return;
  OdArray<OdDb3dSolidPtr> pieces;
  if (solid->separateBody(pieces) != eOk) return;
  for (const OdDb3dSolidPtr& piece : pieces) model->appendEntity(piece.get());
}

void exCustCmdSet3dSolidsColor(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = regionSolids::modelSpaceOf(cmd);
  for (OdDbObjectIteratorPtr it = model->createEntityIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = exCustOpenAs<OdDbEntity>(it->objectId(), OdDbObject::kForWrite);
    if (!OdDb3dSolid::castFrom(entity.get()).isNull() || !OdDbBody::castFrom(entity.get()).isNull() ||
        !OdDbRegion::castFrom(entity.get()).isNull())
      entity->setColorIndex(212, true);
  }
}
