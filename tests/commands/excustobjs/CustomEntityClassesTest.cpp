// The custom proxy, circle and wipeout classes: installed, the kit's circles are the labelled
// circle, drawn with their label and filed as plain circles; installing twice and removing
// twice fail at the first class.
#include <string>
#include <vector>
#include "commands/excustobjs/ExCustBaseCircle.h"
#include "commands/excustobjs/ExCustCircle.h"
#include "commands/excustobjs/ExCustomEntityClasses.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/raster/OdDbWipeout.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"
#include "tests/support/RecordingGiDraw.h"

namespace
{
namespace customEntityClassesTestFile
{
class CustomEntityClassesTest : public ExCustObjsTest
{
protected:
  OdDbEntityPtr firstModelEntity(OdDbDatabase* database)
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(database->getModelSpaceId().openObject().get());
    OdDbObjectIteratorPtr it = model->newIterator();
    return it->done() ? OdDbEntityPtr() : it->entity();
  }
};

TEST_F(CustomEntityClassesTest, InstalledCirclesDrawTheirLabelAndFileAsCircles)
{
  OdDbCirclePtr plain = OdDbCircle::createObject();
  plain->setDatabaseDefaults(db.get());
  plain->setCenter(OdGePoint3d(2, 3, 0));
  plain->setRadius(4);
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    model->appendEntity(plain.get());
  }
  plain.release();
  for (int type : {kDbSaveDwg, kDbSaveDxf}) {
    SCOPED_TRACE(type);
    const std::string saved = save(db.get(), type, 27);
    installCustomEntityClasses();
    OdDbDatabasePtr back = read(saved);
    OdDbEntityPtr entity = firstModelEntity(back.get());
    ASSERT_FALSE(entity.isNull());
    EXPECT_EQ(OdDbCircle::desc(), entity->isA());
    const ExCustCircle* custom = dynamic_cast<const ExCustCircle*>(entity.get());
    ASSERT_NE(nullptr, custom);
    EXPECT_EQ("Custom circle", scriptedText(custom->label()));
    OdStaticRxObject<RecordingWorldDraw> draw;
    entity->worldDraw(&draw);
    EXPECT_GE(countLinesStarting(draw.log, "circle"), 1);
    EXPECT_GE(countLinesStarting(draw.log, "text"), 1);
    // Written back as the circle, with the circle's fields and no label.
    entity.release();
    const std::string again = save(back.get(), kDbSaveDxf, 27);
    EXPECT_NE(std::string::npos, again.find("AcDbCircle"));
    EXPECT_EQ(std::string::npos, again.find("Custom circle"));
    removeCustomEntityClasses();
    OdDbDatabasePtr plainAgain = read(again);
    OdDbCirclePtr circle = OdDbCircle::castFrom(firstModelEntity(plainAgain.get()).get());
    ASSERT_FALSE(circle.isNull());
    EXPECT_EQ(nullptr, dynamic_cast<const ExCustCircle*>(circle.get()));
    EXPECT_EQ(OdGePoint3d(2, 3, 0), circle->center());
    EXPECT_EQ(4.0, circle->radius());
  }
}

TEST_F(CustomEntityClassesTest, InstallAndRemoveFailAtTheFirstClass)
{
  installCustomEntityClasses();
  ASSERT_NE(nullptr, ExCustBaseCircle::desc());
  EXPECT_EQ("ExCustBaseCircle", scriptedText(ExCustBaseCircle::desc()->getClassName()));
  EXPECT_TRUE(ExCustBaseCircle::desc()->getDxfClassName().isEmpty());
  EXPECT_TRUE(ExCustBaseCircle::desc()->getApplicationName().isEmpty());
  OdSmartPtr<ExCustBaseCircle> base = ExCustBaseCircle::createObject();
  ASSERT_FALSE(base.isNull());
  EXPECT_EQ(ExCustBaseCircle::desc(), base->isA());
  // New objects of the kit classes are the labelled ones.
  OdRxObjectPtr wipeout = OdDbWipeout::desc()->createInstance();
  EXPECT_EQ(OdDbWipeout::desc(), wipeout->isA());
  OdRxObjectPtr proxy = OdDbProxyEntity::desc()->createInstance();
  EXPECT_EQ(OdDbProxyEntity::desc(), proxy->isA());
  try {
    installCustomEntityClasses();
    ADD_FAILURE() << "installed twice";
  } catch (const OdError& e) {
    EXPECT_EQ(eExtendedError, e.code());
  }
  removeCustomEntityClasses();
  try {
    removeCustomEntityClasses();
    ADD_FAILURE() << "removed twice";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
  // Objects made while installed keep working after the removal.
  EXPECT_EQ(OdDbWipeout::desc(), wipeout->isA());
  installCustomEntityClasses();
  removeCustomEntityClasses();
}
}  // namespace customEntityClassesTestFile
}  // namespace
