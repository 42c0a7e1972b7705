// SubentPaths_GsMarker and SubentPaths_GsMarker_Block through the scripted host: what they do
// with an empty selection, a line, a box (marker 5 is its first face), a solid without a body,
// and a reference to a block.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/modeler/OdDb3dSolid.h"
#include "geometry/OdGeMatrix3d.h"
#include "database/symtab/OdDbBlockTable.h"
#include "runtime/OdError.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace subentityCommandsTestFile
{
using Lines = std::vector<std::string>;
class SubentityCommandsTest : public ExCustObjsTest
{
};

TEST_F(SubentityCommandsTest, OnlyASolidOrAReferenceIsAsked)
{
  for (const char* command : {"SubentPaths_GsMarker", "SubentPaths_GsMarker_Block"}) {
    SCOPED_TRACE(command);
    select({});
    EXPECT_TRUE(run(command).empty());
    select({append(OdDbLine::createObject().get(), db->getModelSpaceId())});
    EXPECT_TRUE(run(command).empty());
  }
}

// Marker 5 is face 1 of a box: the path query answers that face's path and the command
// prints "eOk"; a solid without a body has no path there, and asking for the markers of path 0
// of no paths ends the command with "Invalid index". Through a reference to a block that holds
// no solid the failed query prints "Error".
TEST_F(SubentityCommandsTest, MarkerFiveIsTheFirstFaceOfABox)
{
  run("Box", {"0,0,0", "1"});
  const OdDbObjectId solid = modelSpaceIds().back();
  select({solid});
  EXPECT_EQ(Lines{"eOk"}, run("SubentPaths_GsMarker"));
  // What the command asked, asked of the solid itself.
  OdDbEntityPtr box = OdDbEntity::castFrom(solid.openObject().get());
  OdDbFullSubentPathArray paths;
  ASSERT_EQ(eOk, box->getSubentPathsAtGsMarker(OdDb::kFaceSubentType, 5, OdGePoint3d::kOrigin, OdGeMatrix3d::kIdentity,
                                               paths));
  ASSERT_EQ(1u, paths.size());
  EXPECT_EQ(OdDbSubentId(OdDb::kFaceSubentType, 1), paths[0].subentId());
  ASSERT_EQ(1u, paths[0].objectIds().size());
  EXPECT_EQ(solid, paths[0].objectIds()[0]);
  OdArray<OdInt32> markers;
  ASSERT_EQ(eOk, box->getGsMarkersAtSubentPath(paths[0], markers));
  ASSERT_EQ(5u, markers.size());  // the face's, then its four edges'
  EXPECT_EQ(5, markers[0]);
  box.release();

  OdDb3dSolidPtr empty = OdDb3dSolid::createObject();
  select({append(empty.get(), db->getModelSpaceId())});
  empty.release();
  try {
    run("SubentPaths_GsMarker");
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidIndex, e.code());
  }
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(u"HOLDS"));
  const OdDbObjectId blockId =
      OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
  block.release();
  append(OdDbLine::createObject().get(), blockId);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  const OdDbObjectId referenceId = append(reference.get(), db->getModelSpaceId());
  reference.release();
  select({referenceId});
  EXPECT_EQ(Lines{"Error"}, run("SubentPaths_GsMarker_Block"));
}
// A box inside a block inside a block: the outer reference passes the pick down the chain of
// references to the box, whose face 1 path runs from the outer reference in.
TEST_F(SubentityCommandsTest, AFaceIsPickedThroughNestedReferences)
{
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  const auto addBlock = [&](const char16_t* name) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(name));
    return table->add(block.get());
  };
  const OdDbObjectId innerBlock = addBlock(u"INNER");
  const OdDbObjectId outerBlock = addBlock(u"OUTER");
  table.release();
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(eOk, box->makeBox(1, 2, 3));
  const OdDbObjectId solid = append(box.get(), innerBlock);
  box.release();
  const auto appendReference = [&](const OdDbObjectId& block, const OdDbObjectId& space) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    return append(reference.get(), space);
  };
  const OdDbObjectId inner = appendReference(innerBlock, outerBlock);
  const OdDbObjectId outer = appendReference(outerBlock, db->getModelSpaceId());
  select({outer});
  EXPECT_EQ(Lines{"eOk"}, run("SubentPaths_GsMarker_Block"));

  // What the command asked, asked of the outer reference with the stack it builds.
  OdDbEntityPtr reference = OdDbEntity::castFrom(outer.openObject().get());
  OdDbObjectIdArray stack;
  for (const OdDbObjectId& id : {solid, inner, outer}) stack.append(id);
  OdDbFullSubentPathArray paths;
  ASSERT_EQ(eOk, reference->getSubentPathsAtGsMarker(OdDb::kFaceSubentType, 5, OdGePoint3d::kOrigin,
                                                     OdGeMatrix3d::kIdentity, paths, &stack));
  ASSERT_EQ(1u, paths.size());
  EXPECT_EQ(OdDbSubentId(OdDb::kFaceSubentType, 1), paths[0].subentId());
  ASSERT_EQ(3u, paths[0].objectIds().size());
  EXPECT_EQ(outer, paths[0].objectIds()[0]);
  EXPECT_EQ(inner, paths[0].objectIds()[1]);
  EXPECT_EQ(solid, paths[0].objectIds()[2]);
  OdArray<OdInt32> markers;
  ASSERT_EQ(eOk, reference->getGsMarkersAtSubentPath(paths[0], markers));
  ASSERT_EQ(5u, markers.size());  // the face's, then its four edges'
  EXPECT_EQ(5, markers[0]);
  reference.release();

  // The stack ends at a block without entities, and at a reference of a class derived from the
  // block reference (a multiple insert of the solid's block): no entity to ask, "Error".
  table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  const OdDbObjectId emptyBlock = addBlock(u"EMPTY");
  const OdDbObjectId viaMInsert = addBlock(u"VIAMINSERT");
  table.release();
  OdDbMInsertBlockPtr many = OdDbMInsertBlock::createObject();
  many->setBlockTableRecord(innerBlock);
  append(many.get(), viaMInsert);
  many.release();
  for (const OdDbObjectId& block : {emptyBlock, viaMInsert}) {
    select({appendReference(block, db->getModelSpaceId())});
    EXPECT_EQ(Lines{"Error"}, run("SubentPaths_GsMarker_Block"));
  }
}
}  // namespace subentityCommandsTestFile
}  // namespace
