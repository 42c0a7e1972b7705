// SubentPaths_GsMarker and SubentPaths_GsMarker_Block through the scripted host: what they do
// with an empty selection, a line, a solid whose modeler answers no path at the marker, and a
// reference to a block.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/entities/OdDbLine.h"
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

// The solid has no face at marker 5 here: asking for the markers of path 0 of no paths ends
// the command with "Invalid index"; through a reference the failed query prints "Error".
TEST_F(SubentityCommandsTest, ASolidWithoutThePathEndsOrSaysError)
{
  run("Box", {"0,0,0", "1"});
  const OdDbObjectId solid = modelSpaceIds().back();
  select({solid});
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
}  // namespace subentityCommandsTestFile
}  // namespace
