// The fixture of the modeler command tests: the command module loaded, a new drawing and a
// scripted host per test, and the entities the commands work on.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/modeler/OdDbRegion.h"
#include "database/selection/OdDbSelectionSet.h"
#include "modeler/acis/AcisFile.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"
#include "tests/support/FrontEndKitSuite.h"
#include "tests/support/ScriptedCommandContext.h"

class ModelerCommands : public FrontEndKitSuite
{
public:
  void SetUp() override
  {
    module = odRuntimeLinker()->acquireModule(OdString(u"ModlerCommandsModule"), true);
    ASSERT_FALSE(module.isNull());
    db = kit()->host().createDatabase(true);
    host.reset(new OdStaticRxObject<ScriptedCommandContext>(db.get()));
  }
  void TearDown() override
  {
    host.reset();
    db.release();
    module.release();
    EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OdString(u"ModlerCommandsModule")));
  }
  OdDbObjectId add(OdDbEntity* entity)
  {
    entity->setDatabaseDefaults(db.get());
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    return model->appendEntity(entity);
  }
  OdDbObjectId line(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdDbLinePtr made = OdDbLine::createObject();
    made->setStartPoint(a);
    made->setEndPoint(b);
    return add(made.get());
  }
  void queue(const std::vector<OdDbObjectId>& ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
  // The classes of the model space's entities that are not erased, in order.
  std::vector<std::string> modelSpace()
  {
    std::vector<std::string> out;
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
      out.push_back(it->entity()->isA()->getClassName().ansiChars());
    return out;
  }

  // A closed rectangle of lines from the origin, in the model space.
  std::vector<OdDbObjectId> rectangle(double w, double h)
  {
    return {line(OdGePoint3d(0, 0, 0), OdGePoint3d(w, 0, 0)), line(OdGePoint3d(w, 0, 0), OdGePoint3d(w, h, 0)),
            line(OdGePoint3d(w, h, 0), OdGePoint3d(0, h, 0)), line(OdGePoint3d(0, h, 0), OdGePoint3d(0, 0, 0))};
  }
  // A region of a w x h rectangle from (x, y) made by the region service, in the model space.
  OdDbObjectId region(double w, double h, double x = 0.0, double y = 0.0)
  {
    std::vector<OdDbLinePtr> lines;
    OdArray<OdDbEntity*> curves;
    const OdGePoint3d corners[] = {OdGePoint3d(x, y, 0), OdGePoint3d(x + w, y, 0), OdGePoint3d(x + w, y + h, 0),
                                   OdGePoint3d(x, y + h, 0)};
    for (int i = 0; i < 4; ++i) {
      lines.push_back(OdDbLine::createObject());
      lines.back()->setStartPoint(corners[i]);
      lines.back()->setEndPoint(corners[(i + 1) % 4]);
      curves.append(lines.back().get());
    }
    OdRxObjectPtrArray made;
    EXPECT_EQ(eOk, OdDbRegion::createFromCurves(curves, made));
    if (made.size() != 1) return OdDbObjectId();
    return add(OdDbRegion::castFrom(made[0].get()).get());
  }
  // A 3D solid box of a x b x c about the origin, in the model space.
  OdDbObjectId box(double a, double b, double c)
  {
    ACIS::File file;
    std::string sat;
    EXPECT_TRUE(file.buildBox(a, b, c) && file.write(sat, 700 | ACIS::File::kSat)) << file.lastError();
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    implOf(solid.get())->setAcisData(OdDbAcisBlock{true, false, sat, {}});
    return add(solid.get());
  }
  // A sphere about (radius, 0, 0): its face crosses a unit box about the origin, which the
  // modeler does not combine with it.
  OdDbObjectId ball(double radius)
  {
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    EXPECT_EQ(eOk, solid->makeSphere(radius));
    EXPECT_EQ(eOk, solid->transformBy(OdGeMatrix3d::translation(OdGeVector3d(radius, 0, 0))));
    return add(solid.get());
  }
  // The area of a region (-1 when it has none).
  static double areaOf(const OdDbObjectId& id)
  {
    OdDbRegionPtr region = OdDbRegion::castFrom(id.openObject().get());
    double area = -1.0;
    if (region.isNull() || region->regionArea(area) != eOk) return -1.0;
    return area;
  }
  // Whether the object is erased.
  static bool erased(const OdDbObjectId& id) { return id.openObject().isNull(); }
  // The ACIS data of a modeler entity as it would be filed (empty for none).
  static std::string acisOf(const OdDbObjectId& id)
  {
    OdDbObjectPtr object = id.openObject();
    const OdDbModelerGeometryImpl* impl =
        object.isNull() ? nullptr : dynamic_cast<const OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(object.get()));
    return impl ? impl->acisData().data : std::string();
  }

  OdRxModulePtr module;
  OdDbDatabasePtr db;
  std::unique_ptr<OdStaticRxObject<ScriptedCommandContext>> host;
};

