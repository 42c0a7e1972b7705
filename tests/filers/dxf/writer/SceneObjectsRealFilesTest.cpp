// The geographic data and background objects of the sample drawings through saves: each DXF
// sample of 2000 and newer that holds them, and the DWG of the same drawing, is read by the
// kit and saved as DXF and DWG of its own release and of 2000. The kit's DXF, and an
// independent reader (Debian's python3-ezdxf, a black box) with no audit errors, find the
// records again with the input's counts (an object kept as a proxy would be written as
// ACAD_PROXY_OBJECT and missed).
#include <map>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfRecordCounts.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

namespace {
const std::vector<const char*> kSceneRecords = {"GEODATA", "SOLID_BACKGROUND", "GRADIENT_BACKGROUND", "IMAGE_BACKGROUND",
                                                "GROUND_PLANE_BACKGROUND", "SKYLIGHT_BACKGROUND"};

std::map<std::string, int> sceneCounts(const std::string& bytes) { return dxfRecordCounts(bytes, kSceneRecords); }

class SceneObjectsRealFile : public DxfWriterTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(SceneObjectsRealFile, GeographicDataAndBackgroundsKeepTheirCountsThroughSaves)
{
  MC_REQUIRE_DATA();
  if (GetParam().empty()) GTEST_SKIP() << "no sample";
  const std::string& name = GetParam();
  const std::map<std::string, int> want = sceneCounts(dxfFileBytes(mc_data_path(dxfTwinOf(name))));
  int code = 0;
  std::unique_ptr<RealDb> input = dbReadBytes(dxfFileBytes(mc_data_path(name)), &code);
  ASSERT_TRUE(input) << "the kit reads the sample: " << code;
  OdDbDatabase* db = input->db();
  const OdInt32 own = db->originalFileVersion();

  std::map<std::string, std::string> files;
  files["own"] = dxfSave(db, own, false);
  files["r2000"] = dxfSave(db, 23, false);
  EXPECT_EQ(want, sceneCounts(files["own"]));
  EXPECT_EQ(want, sceneCounts(files["r2000"]));

  // DWG of its own release and of 2000, read back by the kit.
  for (OdInt32 release : {own, OdInt32(23)}) {
    SCOPED_TRACE("DWG " + std::to_string(release));
    std::unique_ptr<RealDb> back = dbReadBytes(dbSaveBytes(db, 0, release), &code);
    ASSERT_TRUE(back) << code;
    EXPECT_EQ(want, sceneCounts(dxfSave(back->db(), own, false)));
  }

  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  dxfExpectEzdxfObjectCounts(files, [&](const std::string&) { return want; });
}

INSTANTIATE_TEST_SUITE_P(Samples, SceneObjectsRealFile, ::testing::ValuesIn(dxfSamplesHolding({"dxf/ascii/r2000", "dxf/ascii/r2004", "dxf/ascii/r2007", "dxf/ascii/r2010"},
                                                           kSceneRecords)),
                         dxfSampleTestName);
}  // namespace
