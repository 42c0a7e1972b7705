// CreateSweptSolid, CreateRevolvedSolid, CreateLoftedSolid, CreateLoftSurface and intersectWith
// of the group "Surface solid tests": a solid swept from the first profile and path that pass
// the sweep checks, a solid revolved from the first picked entity about the x axis, a solid
// lofted through three picked cross sections along a picked path, a surface lofted through two
// fixed circles along two fixed splines, and a region's intersections with another entity
// (asked for and dropped).
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbSpline.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbLoftedSurface.h"
#include "database/modeler/OdDbRevolveOptions.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbSweepOptions.h"
#include "database/objects/OdDbLoftOptions.h"

namespace
{
namespace sweepLoft
{
// Opens the record for write because the callers append their result to it. The returned smart
// pointer keeps it open for as long as the caller holds it.
OdDbBlockTableRecordPtr modelSpaceOf(const ExCustDrawingCommand& cmd)
{
  return exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForWrite);
}

// The selection; null after "Nothing selected." when it is empty.
OdDbSelectionSetPtr selectOrSay(ExCustDrawingCommand& cmd, const char16_t* prompt)
{
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(prompt), 2);
  // A null selection and one with no entities are treated alike, so a caller needs only the null
  // test. It may then read the first id without asking done(), as intersectWith does.
  if (!selection.isNull() && selection->numEntities() != 0) return selection;
  cmd.io->putString(OdString(u"Nothing selected."));
  return OdDbSelectionSetPtr();
}

// The first object of a selection that is not empty, opened for read as an entity; null for an
// empty selection or one that does not open.
OdDbEntityPtr firstOf(ExCustDrawingCommand& cmd, const char16_t* prompt, bool& empty)
{
  // Unlike selectOrSay this stays silent on an empty pick. The flag tells the two null results
  // apart: with empty set the user picked nothing, with empty clear the object did not open or is
  // no entity.
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(prompt), 2);
  empty = selection.isNull() || selection->numEntities() == 0;
  if (empty) return OdDbEntityPtr();
  OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get());
  return OdDbEntity::castFrom(it->objectId().openObject(OdDbObject::kForRead).get());
}

// The circle lies in a plane parallel to the xy plane and is not added to a database here. It
// lives only as long as a smart pointer holds it.
OdDbCirclePtr newCircle(const OdGePoint3d& center, double radius)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(center);
  circle->setNormal(OdGeVector3d(0, 0, 1));
  circle->setRadius(radius);
  return circle;
}

// A spline of degree 3 through the three points, with zero end tangents.
OdDbSplinePtr newSpline(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c)
{
  OdDbSplinePtr spline = OdDbSpline::createObject();
  OdGePoint3dArray points;
  points.append(a);
  points.append(b);
  points.append(c);
  // The 3 is the degree and 0.0 the fit tolerance, which is why the curve has to meet the points
  // exactly and not just pass near them.
  spline->setFitData(points, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  return spline;
}
}  // namespace sweepLoft
}  // namespace

// Searches profiles in the outer loop and paths in the inner one, and stops at the first pair in
// which both pass their check. With profiles A (fails) and B (passes) and paths P (fails) and Q
// (passes), A is skipped, B is tried with P, and the solid is swept from B along Q.
void exCustCmdCreateSweptSolid(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr profiles = sweepLoft::selectOrSay(cmd, u"Select first set of objects");
  if (profiles.isNull()) return;
  OdDbSelectionSetPtr paths = sweepLoft::selectOrSay(cmd, u"Select second set of objects");
  if (paths.isNull()) return;
  for (OdDbSelectionSetIteratorPtr a = exCustIdsOf(profiles.get(), cmd.database.get()); !a->done(); a->next()) {
    OdDbEntityPtr profile = OdDbEntity::castFrom(a->objectId().openObject(OdDbObject::kForRead).get());
    if (profile.isNull()) continue;
    SweepOptionsRecord options;
    OdInt32 planarity = 0;
    OdGePoint3d point;
    OdGeVector3d normal;
    bool closed = false;
    double length = 0.0;
    // Planarity, point, normal, closed and length are there because the call has to fill them.
    // Only the result code decides whether the profile is used.
    if (SweepOptionsRecord::checkSweepProfile(profile.get(), planarity, point, normal, closed, length, false) != eOk) continue;
    // The path iterator is made anew for each accepted profile, so the walk starts again at the
    // first path. When no path passes, the outer loop goes on to the next profile.
    for (OdDbSelectionSetIteratorPtr b = exCustIdsOf(paths.get(), cmd.database.get()); !b->done(); b->next()) {
      OdDbEntityPtr path = OdDbEntity::castFrom(b->objectId().openObject(OdDbObject::kForRead).get());
      if (path.isNull() || SweepOptionsRecord::checkSweepPath(path.get(), false) != eOk) continue;
      options.setReal(45, 2.0);
      options.setMode70(1);
      options.setVector11(OdGeVector3d(3, 1, 0));
      OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
      // Only a solid that was really built is appended. After a failed sweep the smart pointer
      // lets the new object go and the drawing gains nothing.
      if (solid->makeSweptSolid(profile.get(), path.get(), options) == eOk) sweepLoft::modelSpaceOf(cmd)->appendEntity(solid.get());
      // Reached whether or not the sweep succeeded, so one run makes one attempt and at most one
      // solid. A failed sweep does not move on to another pair.
      return;
    }
  }
}

void exCustCmdCreateRevolvedSolid(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  sweepLoft::modelSpaceOf(cmd);
  OdDbSelectionSetPtr selection = sweepLoft::selectOrSay(cmd, u"Select first set of objects");
  if (selection.isNull()) return;
  // The loop advances only past objects that do not open as entities. The first one that does is
  // revolved, and the return below ends the command even if that revolve fails.
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done(); it->next()) {
    OdDbEntityPtr profile = OdDbEntity::castFrom(it->objectId().openObject(OdDbObject::kForRead).get());
    if (profile.isNull()) continue;
    OdDbRevolveOptions options;
    options.draftAngle = 3.0;
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    if (solid->makeRevolvedSolid(profile.get(), OdGePoint3d(0, 0, 0), OdGeVector3d(150, 0, 0), 2.0, 1.0, options) == eOk)
      sweepLoft::modelSpaceOf(cmd)->appendEntity(solid.get());
    return;
  }
}

// Asks four times, one entity per prompt: picks 0 to 2 are the cross sections in loft order, pick
// 3 is the path. An empty pick ends the command at once, without the later prompts.
void exCustCmdCreateLoftedSolid(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = sweepLoft::modelSpaceOf(cmd);
  OdDbEntityPtr picked[4];
  const char16_t* prompts[4] = {u"Select first entity", u"Select next entity", u"Select next entity", u"Select next entity"};
  for (int i = 0; i < 4; ++i) {
    bool empty = false;
    picked[i] = sweepLoft::firstOf(cmd, prompts[i], empty);
    if (empty) return;
  }
  // Only the three sections must be entities. A fourth object that is not one goes to the loft as
  // a null path.
  if (picked[0].isNull() || picked[1].isNull() || picked[2].isNull()) return;
  // These arrays hold raw pointers, so picked must keep its smart pointers until the loft has
  // returned. The guides stay empty because the path is what steers this loft.
  OdArray<OdDbEntity*> sections, guides;
  for (int i = 0; i < 3; ++i) sections.append(picked[i].get());
  OdDbLoftOptions options;
  options.setNormalOption(0);
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  if (solid->makeLoftedSolid(sections, guides, picked[3].get(), options) != eOk) {
    cmd.io->putString(OdString(u"Error"));
    return;
  }
  model->appendEntity(solid.get());
  cmd.io->putString(OdString(u"eOk"));
}

// The guides start and end on the circles. The lower circle, centre x 18 and radius 2, meets the
// plane y = 8 at x 20 and 16; the upper one, radius 1, at 19 and 17. Halfway up, a straight side
// would stand at x 19.5, but the right guide passes through 19.3, so the surface is drawn in by
// 0.2 on either side.
void exCustCmdCreateLoftSurface(OdEdCommandContext* context)
{
  OdDbCirclePtr lower = sweepLoft::newCircle(OdGePoint3d(18, 8, 15.5), 2.0);
  OdDbCirclePtr upper = sweepLoft::newCircle(OdGePoint3d(18, 8, 17.5), 1.0);
  OdDbSplinePtr right = sweepLoft::newSpline(OdGePoint3d(20, 8, 15.5), OdGePoint3d(19.3, 8, 16.5), OdGePoint3d(19, 8, 17.5));
  OdDbSplinePtr left = sweepLoft::newSpline(OdGePoint3d(16, 8, 15.5), OdGePoint3d(16.7, 8, 16.5), OdGePoint3d(17, 8, 17.5));
  OdDbLoftedSurfacePtr surface = OdDbLoftedSurface::createObject();
  OdDbLoftOptions options;
  OdArray<OdDbEntity*> sections, guides;
  sections.append(lower.get());
  sections.append(upper.get());
  guides.append(right.get());
  guides.append(left.get());
  // The null argument is the path: this loft is steered by its two guides, the opposite of
  // CreateLoftedSolid. The circles and splines are only input and never join the drawing.
  const OdResult made = surface->createLoftedSurface(sections, guides, nullptr, options, false);
  surface->setLoftOptions(options);
  // The command object is created after this test, so a failed loft ends without opening model
  // space or printing anything.
  if (made != eOk) return;
  ExCustDrawingCommand cmd(context);
  sweepLoft::modelSpaceOf(cmd)->appendEntity(surface.get());
}

void exCustCmdintersectWith(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = sweepLoft::modelSpaceOf(cmd);
  OdDbSelectionSetPtr regions = sweepLoft::selectOrSay(cmd, u"Select region");
  if (regions.isNull()) return;
  OdDbSelectionSetPtr others = sweepLoft::selectOrSay(cmd, u"Select entity for test");
  if (others.isNull()) return;
  OdDbSelectionSetIteratorPtr a = exCustIdsOf(regions.get(), cmd.database.get());
  OdDbSelectionSetIteratorPtr b = exCustIdsOf(others.get(), cmd.database.get());
  // Only the first object of each selection counts. If the first pick of the first prompt is no
  // region, the command ends silently, even when a region follows it in the selection.
  OdDbRegionPtr region = OdDbRegion::castFrom(a->objectId().openObject(OdDbObject::kForRead).get());
  OdDbEntityPtr other = OdDbEntity::castFrom(b->objectId().openObject(OdDbObject::kForRead).get());
  if (region.isNull() || other.isNull()) return;
  OdGePoint3dArray points;
  // With kExtendThis it is the region that may be extended to find intersections, not the other
  // entity. The two zeros are the graphics markers, meaning no particular sub-entity of either.
  region->intersectWith(other.get(), OdDb::kExtendThis, points, 0, 0);
}
