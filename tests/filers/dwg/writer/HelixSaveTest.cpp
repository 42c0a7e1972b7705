// A helix in model space through whole saves: DWG of 2010, 2007 and 2000 and DXF of 2010 and
// 2000 keep it with its parameters, DXF of release 14 holds its spline instead; the DXF files
// read by an independent reader (Debian's python3-ezdxf, a black box) with no audit errors.
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbHelix.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfRecordCounts.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace helixSaveTestFile {

namespace {
OdSmartPtr<OdDbBlockTableRecord> modelSpace(OdDbDatabase* db, OdDbObject::OpenMode mode)
{
  return OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(mode).get());
}

// The model space's helixes and splines, each helix as its parameters and fit point count.
std::string contents(OdDbDatabase* db)
{
  std::string out;
  OdSmartPtr<OdDbBlockTableRecord> block = modelSpace(db, OdDbObject::kForRead);
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr entity = it->objectId().openObject(OdDbObject::kForRead);
    if (OdDbHelixPtr helix = OdDbHelix::castFrom(entity.get())) {
      out += "helix " + std::to_string(helix->turns()) + " " + std::to_string(helix->topRadius()) + " " +
             std::to_string(helix->baseRadius()) + (helix->twist() ? " right " : " left ") +
             std::to_string(int(helix->constrain())) + " fit " + std::to_string(helix->numFitPoints()) + ";";
    } else if (OdDbSplinePtr spline = OdDbSpline::castFrom(entity.get())) {
      out += "spline fit " + std::to_string(spline->numFitPoints()) + ";";
    }
  }
  return out;
}

TEST_F(DxfWriterTest, AHelixKeepsThroughSavesAndIsItsSplineInDxfOfRelease14)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  {
    OdDbHelixPtr helix = OdDbHelix::createObject();
    helix->setDatabaseDefaults(db);
    helix->setStartPoint(OdGePoint3d(2, 0, 0));
    helix->setTopRadius(1.5);
    helix->setTurns(2.5);
    helix->setTwist(false);
    helix->setConstrain(OdDbHelix::kTurns);
    helix->createHelix();
    modelSpace(db, OdDbObject::kForWrite)->appendEntity(helix.get());
  }
  const std::string want = "helix 2.500000 1.500000 2.000000 left 1 fit 21;";
  ASSERT_EQ(want, contents(db));

  const struct
  {
    const char* name;
    int saveType;
    int release;
  } cases[] = {{"dwg2010", kDbSaveDwg, 29},
               {"dwg2007", kDbSaveDwg, 27},
               {"dwg2000", kDbSaveDwg, 23},
               {"dxf2010", kDbSaveDxf, 29},
               {"dxf2000", kDbSaveDxf, 23}};
  std::map<std::string, std::string> dxfFiles;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = dbSaveBytes(db, c.saveType, c.release);
    if (c.saveType == kDbSaveDxf) {
      dxfFiles[c.name] = bytes;
      EXPECT_EQ((std::map<std::string, int>{{"HELIX", 1}}), dxfRecordCounts(bytes, {"HELIX"}));
    }
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    ASSERT_NE(nullptr, read) << "code " << code;
    EXPECT_EQ(want, contents(read->db()));
    std::unique_ptr<RealDb> twice = dbReadBytes(dbSaveBytes(read->db(), c.saveType, c.release), &code);
    ASSERT_NE(nullptr, twice) << "code " << code;
    EXPECT_EQ(want, contents(twice->db()));
  }

  // Release 14: the spline stands in the file and in the drawing saved.
  const std::string r14 = dbSaveBytes(db, kDbSaveDxf, 21);
  EXPECT_EQ((std::map<std::string, int>{{"HELIX", 0}, {"SPLINE", 1}}),
            dxfRecordCounts(r14, {"HELIX", "SPLINE"}));
  int code = 0;
  std::unique_ptr<RealDb> read = dbReadBytes(r14, &code);
  ASSERT_NE(nullptr, read) << "code " << code;
  EXPECT_EQ("spline fit 21;", contents(read->db()));

  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  for (const auto& file : dxfFiles) {
    SCOPED_TRACE(file.first);
    const EzdxfReport report = ezdxfRead(file.second, file.first);
    ASSERT_TRUE(report.ran) << report.text;
    EXPECT_EQ(0, report.errors) << report.text;
    const auto found = report.counts.find("MODEL HELIX");
    EXPECT_EQ(1, found == report.counts.end() ? 0 : found->second) << report.text;
  }
}
}  // namespace

}  // namespace helixSaveTestFile
}  // namespace
