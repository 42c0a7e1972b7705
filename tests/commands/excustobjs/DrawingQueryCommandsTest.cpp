// VBAEXTRACT, ISEMR, ADS_TEST, NumHatchLines and EvaluateNetwork through the scripted host.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdBinaryData.h"
#include "database/hatches/OdDbHatch.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbVbaProject.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace drawingQueryCommandsTestFile
{
using DrawingQueryCommandsTest = ExCustObjsTest;

std::string fileText(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(DrawingQueryCommandsTest, VbaExtractWritesTheStoredBytes)
{
  // No project: nothing asked.
  EXPECT_TRUE(run("VBAEXTRACT").empty());
  EXPECT_TRUE(host->io.prompts.empty());

  OdBinaryData bytes;
  for (int i = 0; i < 300; ++i) bytes.append(OdUInt8(i * 7));
  {
    OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
    OdDbDictionaryPtr vba = OdDbDictionary::createObject();
    named->setAt(OdString(u"ACAD_VBA"), vba.get());
    OdDbVbaProjectPtr project = OdDbVbaProject::createObject();
    vba->setAt(OdString(u"VBAProject"), project.get());
    project->setVbaProjectData(bytes);
  }
  const std::string path = testing::TempDir() + "vba_" + std::to_string(getpid()) + ".bin";
  {
    std::ofstream old(path, std::ios::binary);
    old << std::string(1000, 'x');  // a longer file is replaced, not overwritten in part
  }
  for (int runs = 0; runs < 2; ++runs) {
    run("VBAEXTRACT", {path.c_str()});
    const std::string written = fileText(path);
    ASSERT_EQ(bytes.size(), written.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.getPtr()), bytes.size()), written);
  }
  std::remove(path.c_str());
}

// ADS_TEST: the handles of model space's entities, then paper space's, erased ones passed over;
// nothing for a drawing without entities.
TEST_F(DrawingQueryCommandsTest, AdsTestListsTheEntitiesOfModelThenPaperSpace)
{
  EXPECT_TRUE(run("ADS_TEST").empty());
  std::vector<std::string> expected;
  for (const OdDbObjectId& space : {db->getPaperSpaceId(), db->getModelSpaceId(), db->getPaperSpaceId()}) {
    for (int i = 0; i < 2; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setDatabaseDefaults(db.get());
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(space.openObject(OdDbObject::kForWrite).get());
      block->appendEntity(line.get());
      if (space == db->getModelSpaceId() && i == 0) {
        line->erase();
        continue;
      }
      // Model space's one line comes before the paper-space lines made earlier.
      const std::string handle = scriptedText(line->objectId().getHandle().ascii());
      expected.insert(space == db->getModelSpaceId() ? expected.begin() : expected.end(), handle);
    }
  }
  EXPECT_EQ(expected, run("ADS_TEST"));
}

TEST_F(DrawingQueryCommandsTest, IsEmrHatchLinesAndTheEmptyNetworkCommand)
{
  const std::vector<std::string> emr = run("ISEMR");
  ASSERT_EQ(1u, emr.size());
  EXPECT_TRUE(emr[0] == "isEMR() = false" || emr[0] == "isEMR() = true") << emr[0];
  EXPECT_TRUE(run("NumHatchLines").empty());

  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setDatabaseDefaults(db.get());
  hatch->setPattern(OdDbHatch::kPreDefined, OdString(u"SOLID"));
  OdArray<OdGePoint2d> corners;
  corners.append(OdGePoint2d(0, 0));
  corners.append(OdGePoint2d(4, 0));
  corners.append(OdGePoint2d(4, 3));
  hatch->appendLoop(2, corners, OdArray<double>(3, 0.0));
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    id = model->appendEntity(hatch.get());
  }
  hatch.release();
  char expected[64];
  std::snprintf(expected, sizeof expected, "Hatch %X has 0 lines", unsigned(OdUInt64(id.getHandle())));
  EXPECT_EQ((std::vector<std::string>{expected}), run("NumHatchLines"));
  EXPECT_TRUE(run("EvaluateNetwork").empty());
}
}  // namespace drawingQueryCommandsTestFile
}  // namespace
