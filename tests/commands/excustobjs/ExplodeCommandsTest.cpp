// The explode, extents and STL commands through the scripted host.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/selection/OdDbSelectionSet.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace explodeCommandsTestFile
{
class ExplodeCommandsTest : public ExCustObjsTest
{
protected:
  OdDbObjectId append(OdDbEntity* entity)
  {
    entity->setDatabaseDefaults(db.get());
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    return model->appendEntity(entity);
  }
  OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    return append(line.get());
  }
  OdDbObjectId addPolyline()
  {
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->addVertexAt(0, OdGePoint2d(0, 0));
    polyline->addVertexAt(1, OdGePoint2d(4, 0));
    polyline->addVertexAt(2, OdGePoint2d(4, 3));
    return append(polyline.get());
  }
  void select(std::initializer_list<OdDbObjectId> ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
  // The class names of model space's entities, in order.
  std::vector<std::string> model()
  {
    std::vector<std::string> out;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      out.push_back(scriptedText(it->entity()->isA()->getClassName()));
    return out;
  }
};

TEST_F(ExplodeCommandsTest, EachFormReplacesTheEntityByItsPiecesInItsOwner)
{
  // The geometry forms keep curves whole: the polyline comes back as a new polyline.
  struct Case
  {
    const char* command;
    std::vector<std::string> pieces;
  } cases[] = {{"explodeGeometry", {"AcDbPolyline"}},
               {"explode_test", {"AcDbLine", "AcDbLine"}},
               {"explodeToBlock", {"AcDbLine", "AcDbLine"}},
               {"explodeGeometryToBlock", {"AcDbPolyline"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    useDatabase(kit()->host().createDatabase(true));
    const OdDbObjectId polyline = addPolyline();
    select({polyline});
    EXPECT_TRUE(run(c.command).empty());
    EXPECT_TRUE(polyline.isErased());
    EXPECT_EQ(c.pieces, model());
  }
}

TEST_F(ExplodeCommandsTest, AnEntityThatDoesNotExplodeStaysAndIsReported)
{
  for (const char* command : {"explode_test", "explodeToBlock"}) {
    SCOPED_TRACE(command);
    useDatabase(kit()->host().createDatabase(true));
    // A face does not explode; the polyline after it is still handled.
    OdDbFacePtr face = OdDbFace::createObject();
    const OdDbObjectId faceId = append(face.get());
    face.release();
    const OdDbObjectId polyline = addPolyline();
    select({faceId, polyline});
    EXPECT_EQ(1u, run(command).size());
    EXPECT_FALSE(faceId.isErased());
    EXPECT_TRUE(polyline.isErased());
  }
}

TEST_F(ExplodeCommandsTest, GeomExtentsPrintsAndBoxesTheFirstEntity)
{
  const OdDbObjectId a = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 5, 0));
  const OdDbObjectId b = addLine(OdGePoint3d(-100, 0, 0), OdGePoint3d(-90, 0, 0));
  select({a, b});
  EXPECT_EQ((std::vector<std::string>{"EXTMIN: 0.0000, 0.0000, 0.0000", "EXTMAX: 10.0000, 5.0000, 0.0000", "Completed."}),
            run("getGeomExtents"));
  EXPECT_EQ((std::vector<std::string>{"AcDbLine", "AcDbLine", "AcDbBlockReference"}), model());
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  OdDbObjectIteratorPtr it = space->newIterator(false);
  OdDbBlockReferencePtr boxes = OdDbBlockReference::castFrom(it->entity().get());
  ASSERT_FALSE(boxes.isNull());
  EXPECT_EQ(OdGePoint3d(5, 2.5, 0), boxes->position());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(boxes->blockTableRecord().openObject().get());
  int faces = 0;
  for (OdDbObjectIteratorPtr f = block->newIterator(); !f->done(); f->step()) {
    OdDbFacePtr face = OdDbFace::castFrom(f->entity().get());
    ASSERT_FALSE(face.isNull());
    EXPECT_EQ(7, face->colorIndex());
    ++faces;
  }
  EXPECT_EQ(6, faces);

  select({});
  EXPECT_EQ((std::vector<std::string>{"Nothing selected."}), run("getGeomExtents"));
}

TEST_F(ExplodeCommandsTest, StlOutWithoutTheExportModuleSaysSoOnce)
{
  const OdDbObjectId a = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  select({});
  select({a, a});
  EXPECT_EQ((std::vector<std::string>{"Cannot load module : TD_STLExport"}), run("STLOut"));
}
}  // namespace explodeCommandsTestFile
}  // namespace
