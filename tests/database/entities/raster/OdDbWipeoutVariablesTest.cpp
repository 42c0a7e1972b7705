// The drawing's wipeout variables: frames shown by default in memory, DWG and DXF; made on the
// first request for write and found again afterwards; a read request never makes one.
#include <gtest/gtest.h>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/raster/OdDbWipeoutVariables.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbXrecord.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/support/NewDrawingTest.h"

namespace
{
namespace wipeoutVariablesTestFile
{
class WipeoutVariablesTest : public NewDrawingTest
{
protected:
  OdDbObjectId entry()
  {
    OdDbDictionaryPtr named = OdDbDictionary::castFrom(database->getNamedObjectsDictionaryId().openObject().get());
    return named->getAt(OD_T("ACAD_WIPEOUT_VARS"));
  }
};

TEST_F(WipeoutVariablesTest, ANewObjectShowsFramesAndFilesOne)
{
  OdDbWipeoutVariablesPtr variables = OdDbWipeoutVariables::createObject();
  database->addObject(variables);
  EXPECT_TRUE(variables->showFrame());
  EXPECT_EQ("100\nAcDbWipeoutVariables\n 70\n     1\n", dxfFieldsFrom(variables.get(), "AcDbWipeoutVariables"));
  OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
  filer->setFilerKind(OdDbFiler::kFileFiler);
  filer->setDatabase(database);
  filer->setVersion(27);
  variables->writeDwgFields(filer.get());
  OdDbWipeoutVariablesPtr back = OdDbWipeoutVariables::createObject();
  back->setShowFrame(false);
  filer->rewind();
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  EXPECT_TRUE(back->showFrame());

  // Any value but 1 read from a file hides the frames.
  const struct
  {
    const char* value;
    bool shown;
  } cases[] = {{"1", true}, {"0", false}, {"2", false}};
  for (const auto& c : cases) {
    ASSERT_EQ(eOk, readDxfFieldsText(back.get(), std::string("100\nAcDbWipeoutVariables\n 70\n") + c.value + "\n"));
    EXPECT_EQ(c.shown, back->showFrame()) << c.value;
  }
}

TEST_F(WipeoutVariablesTest, AWriteRequestMakesTheEntryOnceAndAReadRequestNever)
{
  EXPECT_TRUE(OdDbWipeoutVariables::openWipeoutVariables(database, OdDbObject::kForRead).isNull());
  EXPECT_TRUE(entry().isNull());
  EXPECT_TRUE(OdDbWipeoutVariables::openWipeoutVariables(nullptr, OdDbObject::kForWrite).isNull());

  OdDbObjectId made;
  {
    OdDbWipeoutVariablesPtr variables = OdDbWipeoutVariables::openWipeoutVariables(database, OdDbObject::kForWrite);
    ASSERT_FALSE(variables.isNull());
    EXPECT_TRUE(variables->showFrame());
    variables->setShowFrame(false);
    made = variables->objectId();
  }
  EXPECT_EQ(made, entry());
  {
    OdDbWipeoutVariablesPtr again = OdDbWipeoutVariables::openWipeoutVariables(database, OdDbObject::kForWrite);
    ASSERT_FALSE(again.isNull());
    EXPECT_EQ(made, again->objectId());
  }
  OdDbWipeoutVariablesPtr read = OdDbWipeoutVariables::openWipeoutVariables(database, OdDbObject::kForRead);
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(made, read->objectId());
  EXPECT_FALSE(read->showFrame());
}

TEST_F(WipeoutVariablesTest, AnEntryOfAnotherClassIsAFailedCastAndStays)
{
  OdDbXrecordPtr other = OdDbXrecord::createObject();
  OdDbObjectId otherId;
  {
    OdDbDictionaryPtr named = OdDbDictionary::castFrom(database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
    otherId = named->setAt(OD_T("ACAD_WIPEOUT_VARS"), other.get());
  }
  other.release();
  for (int mode : {int(OdDbObject::kForRead), int(OdDbObject::kForWrite)})
    EXPECT_THROW(OdDbWipeoutVariables::openWipeoutVariables(database, mode), OdError_NotThatKindOfClass) << mode;
  EXPECT_EQ(otherId, entry());
}
}  // namespace wipeoutVariablesTestFile
}  // namespace
