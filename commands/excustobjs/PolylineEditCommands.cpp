// STRETCH and PEDIT of the group "DrxDebug": the stretch points of the first selected entity
// inside a window moved by a picked displacement, and the fit of the selected polylines.
#include <algorithm>
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDbPolygonMesh.h"
#include "database/entities/OdDbEntityDrawable.h"
#include "database/entities/OdDbPolyline.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gs/OdGsView.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/edit/OdEdPointTracker.h"

namespace
{
// transformBy changes the point in place, so a copy is mapped and the caller's point stays as it
// was.
OdGePoint3d mapped(const OdGePoint3d& point, const OdGeMatrix3d& matrix)
{
  OdGePoint3d copy(point);
  return copy.transformBy(matrix);
}

// World to the current UCS (model or paper space's, as TILEMODE says); only x and y of the
// mapped points are compared.
OdGeMatrix3d worldToUcs(OdDbDatabase* database)
{
  const bool model = database->getTILEMODE();
  const OdGePoint3d origin = model ? database->getUCSORG() : database->getPUCSORG();
  const OdGeVector3d xAxis = model ? database->getUCSXDIR() : database->getPUCSXDIR();
  const OdGeVector3d yAxis = model ? database->getUCSYDIR() : database->getPUCSYDIR();
  OdGeMatrix3d ucs;
  // The coordinate system built here maps UCS coordinates to world ones, so its inverse is
  // returned. With the origin at (10, 0, 0) and the world's axes, the world point (12, 3, 0)
  // becomes (2, 3, 0).
  ucs.setCoordSystem(origin, xAxis, yAxis, xAxis.crossProduct(yAxis).normal());
  return ucs.inverse();
}

// The rubber-band rectangle from the first corner to the cursor, drawn in UCS x and y.
class StretchPointSelector : public OdEdPointTracker
{
public:
  StretchPointSelector(OdDbDatabase* database, const OdGePoint3d& firstCorner, const OdGeMatrix3d& toUcs)
      : m_rectangle(OdDbPolyline::createObject()), m_drawable(m_rectangle.get()), m_toUcs(toUcs)
  {
    m_rectangle->setDatabaseDefaults(database);
    const OdGePoint3d corner = mapped(firstCorner, m_toUcs);
    // All four vertices start at the first corner, so that indices 0 to 3 exist before the first
    // cursor move; setValue moves vertices but adds none.
    for (unsigned i = 0; i < 4; ++i) m_rectangle->addVertexAt(i, OdGePoint2d(corner.x, corner.y));
    m_rectangle->setClosed(true);
  }
  int addDrawables(OdGsView* view) override
  {
    view->add(&m_drawable, nullptr);
    return 1;
  }
  // Undoes addDrawables. The view is given the address of a member, so it has to let go of it
  // before the tracker is destroyed.
  void removeDrawables(OdGsView* view) override { view->erase(&m_drawable); }
  void setValue(const OdGePoint3d& cursor) override
  {
    const OdGePoint3d p = mapped(cursor, m_toUcs);
    OdGePoint2d first;
    m_rectangle->getPointAt(0, first);
    // Vertex 0 stays at the first corner and the others follow the cursor. With the first corner
    // at (1, 1) and the cursor at (5, 4), vertices 0 to 3 become (1, 1), (1, 4), (5, 4) and (5,
    // 1), which go round the rectangle without crossing.
    m_rectangle->setPointAt(2, OdGePoint2d(p.x, p.y));
    m_rectangle->setPointAt(1, OdGePoint2d(first.x, p.y));
    m_rectangle->setPointAt(3, OdGePoint2d(p.x, first.y));
  }

private:
  OdDbPolylinePtr m_rectangle;  // never in the database
  // Built from the pointer in m_rectangle, so it must stay declared after it: members are
  // initialised in the order of their declaration.
  OdDbEntityDrawable m_drawable;
  // A reference to the matrix of the command, which must outlive the tracker.
  const OdGeMatrix3d& m_toUcs;
};

// Moves the chosen stretch points by the full offset from the base point at every cursor move.
class StretchTracker : public OdEdPointTracker
{
public:
  StretchTracker(OdDbEntity* entity, const OdIntArray& indices, const OdGePoint3d& base)
      : m_entity(entity), m_drawable(entity), m_indices(indices), m_base(base)
  {
  }
  int addDrawables(OdGsView* view) override
  {
    view->add(&m_drawable, nullptr);
    return 1;
  }
  void removeDrawables(OdGsView* view) override { view->erase(&m_drawable); }
  void setValue(const OdGePoint3d& cursor) override
  {
    moveStretchPoints(m_entity, m_indices, cursor - m_base);
  }

  // Shared by the tracker and the command. The entity must come in open for reading; it is open
  // for writing just during the move and is read-only again afterwards.
  static void moveStretchPoints(OdDbEntity* entity, const OdIntArray& indices, const OdGeVector3d& offset)
  {
    entity->upgradeOpen();
    entity->moveStretchPointsAt(indices, offset);
    entity->downgradeOpen();
  }

private:
  OdDbEntity* m_entity;  // open for read while the displacement is asked
  OdDbEntityDrawable m_drawable;
  // This and the base point are references to locals in the command's loop, so the tracker must
  // not outlive the pass that created it.
  const OdIntArray& m_indices;
  const OdGePoint3d& m_base;
};

const OdChar kStretchPrompt[] = u"Select stretch points";
}  // namespace

// Asks for entities and two window corners, then goes through the selection until an entity has
// stretch points in the window. The window test is done in UCS coordinates, while the stretch
// points and the displacement stay in world coordinates.
void exCustCmdSTRETCH(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select entities"), 0);
  const OdGeMatrix3d toUcs = worldToUcs(cmd.database.get());
  const OdGePoint3d first = cmd.io->getPoint(OdString(kStretchPrompt), 0);
  OdGePoint3d second;
  {
    // The block ends the selector and its temporary rectangle as soon as the second corner is
    // picked.
    OdStaticRxObject<StretchPointSelector> selector(cmd.database.get(), first, toUcs);
    second = cmd.io->getPoint(OdString(kStretchPrompt), 0, &first, OdString(), &selector);
  }
  // Sorting the mapped corners lets them be picked in either direction: (5, 1) and (2, 4) give x
  // from 2 to 5 and y from 1 to 4.
  const OdGePoint3d a = mapped(first, toUcs), b = mapped(second, toUcs);
  const double xmin = std::min(a.x, b.x), xmax = std::max(a.x, b.x), ymin = std::min(a.y, b.y),
               ymax = std::max(a.y, b.y);
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done();
       it->next()) {
    // Reading is enough to test the points; moveStretchPoints upgrades the entity when it is
    // moved.
    OdDbObjectPtr object = it->objectId().openObject(OdDbObject::kForRead);
    OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
    if (entity.isNull()) continue;
    OdGePoint3dArray points;
    if (entity->getStretchPoints(points) != eOk) continue;
    OdIntArray inside;
    for (unsigned i = 0; i < points.size(); ++i) {
      const OdGePoint3d p = mapped(points[i], toUcs);
      // Points on the border count as inside, and z is ignored. The index is stored rather than
      // the point, because moveStretchPointsAt selects the points by index.
      if (xmin <= p.x && p.x <= xmax && ymin <= p.y && p.y <= ymax) inside.append(int(i));
    }
    // An entity without points in the window does not end the search; the next one is tried.
    if (inside.isEmpty()) continue;
    // Only the first entity with points in the window is stretched.
    const OdGePoint3d base = points[unsigned(inside[0])];
    // The displacement is entered as a target for the first stretch point inside the window: from
    // base (2, 3, 0) to (5, 3, 0) the offset is (3, 0, 0).
    OdGePoint3d to;
    {
      OdStaticRxObject<StretchTracker> tracker(entity.get(), inside, base);
      to = cmd.io->getPoint(OdString(u"Enter displacement"), 0, &base, OdString(), &tracker);
    }
    StretchTracker::moveStretchPoints(entity.get(), inside, to - base);
    break;
  }
  // Reached whether or not an entity was stretched, since the loop ends with break and not with
  // return.
  OdDbSelectionSetPtr last = cmd.io->select(OdString(), 0);
  if (!last.isNull()) last->clear();
}

// Opens the selected objects for writing and picks the fit by type. An entity of none of the four
// types passes through unchanged.
void exCustCmdPEDIT(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select 2dPolyline:"), 0);
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done();
       it->next()) {
    OdDbObjectPtr object = it->objectId().openObject(OdDbObject::kForWrite);
    // An object that could not be opened is skipped, whereas one that opens but is not an entity
    // ends the command with an exception.
    if (object.isNull()) continue;
    OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
    if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
    // Fit failures (an unsuitable SPLINETYPE) are not reported.
    if (OdDb2dPolylinePtr polyline2d = OdDb2dPolyline::castFrom(entity.get())) {
      polyline2d->splineFit();
    } else if (OdDbPolylinePtr light = OdDbPolyline::castFrom(entity.get())) {
      // A lightweight polyline is replaced rather than fitted in place: its data goes into a new
      // 2D polyline, which is curve-fitted and appended to the model space.
      OdDb2dPolylinePtr fitted = OdDb2dPolyline::createObject();
      // With false the new polyline does not take over the identity of the old one, so it has to
      // be appended and the old one erased separately.
      light->convertTo(fitted.get(), false);
      fitted->curveFit();
      exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForWrite)
          ->appendEntity(fitted.get());
      // Erased last, so an exception during conversion or appending leaves the original in the
      // drawing.
      light->erase(true);
    } else if (OdDb3dPolylinePtr polyline3d = OdDb3dPolyline::castFrom(entity.get())) {
      polyline3d->splineFit();
    } else if (OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::castFrom(entity.get())) {
      mesh->surfaceFit();
    }
  }
}
