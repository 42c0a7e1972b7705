// DIMSTYLE and IMAGEQUALITY through the command stack with the scripted host.
#include <gtest/gtest.h>
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/raster/OdDbRasterVariables.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/objects/OdDbDictionary.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "runtime/OdMemoryStream.h"
#include "tests/commands/db/DbCommandsTestSupport.h"

namespace
{
// The record starts as a copy of the drawing's dimension variables, so DIMASZ 7.5 is the value
// that shows the command loaded the style's variables as well as making it current.
TEST_F(DbCommandsTest, DimStyleMakesTheStyleCurrentWithItsVariables)
{
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setName(OdString(u"Big"));
  db->getDimstyleData(style.get());  // the drawing's variables, then one of its own
  style->setDimasz(7.5);
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getDimStyleTableId().openObject(OdDbObject::kForWrite).get());
  const OdDbObjectId big = table->add(style.get());
  // Both objects were opened for write, or became database-resident through the table. Dropping
  // the pointers closes them, so the command can open the table and the record itself.
  style.release();
  table.release();
  run("DIMSTYLE", {"Big"});
  EXPECT_EQ(big, odDbGetSysVarByName(db.get(), OdString(u"DIMSTYLE"))->getObjectId(db.get()));
  EXPECT_EQ(7.5, odDbGetSysVarByName(db.get(), OdString(u"DIMASZ"))->getDouble());
  // A missing style raises the null-id error and changes nothing.
  try {
    run("DIMSTYLE", {"Missing"});
    // FAIL returns from the test at once, so the check after the catch runs only when the error
    // was raised.
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eNullObjectId, e.code());
  }
  EXPECT_EQ(big, odDbGetSysVarByName(db.get(), OdString(u"DIMSTYLE"))->getObjectId(db.get()));
}

TEST_F(DbCommandsTest, UpdateFieldCountsWhatItFinds)
{
  const std::vector<std::string> none = {"0 field(s) found.", "0 field(s) updated."};
  EXPECT_EQ(none, run("UPDATEFIELD"));  // an empty selection
  OdDbSelectionSetPtr plain = OdDbSelectionSet::createObject(db.get());
  plain->append(line());
  // The scripted host hands this set to the command as its selection; the first run had none
  // queued.
  host->io.selections.push_back(plain);
  EXPECT_EQ(none, run("UPDATEFIELD"));  // objects without fields
}

TEST_F(DbCommandsTest, FileProductNamesWhoSavedTheFile)
{
  EXPECT_EQ(std::vector<std::string>({"Unknown"}), run("TDFILEPRODUCT"));  // never saved
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  db->writeStream(stream.get(), kDbSaveDwg, 23);
  // Writing leaves the position at the end of the data; reading has to start from the beginning.
  stream->rewind();
  OdDbDatabasePtr back = kit()->host().createDatabase(false);
  back->readStream(stream.get());
  // Commands run on the fixture's current database, so the drawing read back must replace it
  // before the second query.
  useDatabase(back);
  const std::vector<std::string> named = run("TDFILEPRODUCT");
  ASSERT_EQ(1u, named.size());
  EXPECT_NE("Unknown", named[0]);
  EXPECT_NE(std::string::npos, named[0].find(" for .dwg files ")) << named[0];
}

TEST_F(DbCommandsTest, ImageQualityWritesOnlyAChange)
{
  // Looks the entry up afresh on each call and only reads, so the check itself cannot create the
  // dictionary entry.
  auto hasVariables = [&] {
    OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject().get());
    return !named->getAt(OdString(u"ACAD_IMAGE_VARS")).isNull();
  };
  host->io.prompts.clear();
  run("IMAGEQUALITY", {"High"});
  EXPECT_EQ("Enter image quality setting [High/Draft] <High>:", host->io.prompts.at(0));
  EXPECT_FALSE(hasVariables());  // nothing written, nothing made
  // The lower-case abbreviation picks Draft, stored as 0, where High is stored as 1. This is the
  // first real change, so the variables object appears now.
  run("IMAGEQUALITY", {"d"});
  // Asserted, not expected, because the next line dereferences the object, opened without asking
  // for its creation.
  ASSERT_TRUE(hasVariables());
  EXPECT_EQ(0, OdDbRasterVariables::openImageVariables(db.get(), OdDbObject::kForRead, false)->imageQuality());
  host->io.prompts.clear();
  run("IMAGEQUALITY", {""});  // the default is the current setting: Draft
  EXPECT_EQ("Enter image quality setting [High/Draft] <Draft>:", host->io.prompts.at(0));
  EXPECT_EQ(0, OdDbRasterVariables::openImageVariables(db.get(), OdDbObject::kForRead, false)->imageQuality());
  run("IMAGEQUALITY", {"High"});
  EXPECT_EQ(1, OdDbRasterVariables::openImageVariables(db.get(), OdDbObject::kForRead, false)->imageQuality());
}
}  // namespace
