// The suns and mental-ray render settings of the sample drawings through saves: each DXF
// sample of 2007 and 2010 that holds them, and the DWG of the same drawing, is read by the
// kit and saved as DXF and DWG of its own release and of 2000. The kit's DXF, and an
// independent reader (Debian's python3-ezdxf, a black box) with no audit errors, find the
// records again with the input's counts: every one in the own release; in 2000 the render
// settings (a DXF save before 2007 drops the suns).
#include <map>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfRecordCounts.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

namespace {
const std::vector<const char*> kRecords = {"SUN", "MENTALRAYRENDERSETTINGS", "RENDERSETTINGS", "RENDERENVIRONMENT",
                                           "RENDERGLOBAL"};

std::map<std::string, int> recordCounts(const std::string& bytes) { return dxfRecordCounts(bytes, kRecords); }

class RenderObjectsRealFile : public DxfWriterTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(RenderObjectsRealFile, SunsAndRenderSettingsKeepTheirCountsThroughSaves)
{
  MC_REQUIRE_DATA();
  if (GetParam().empty()) GTEST_SKIP() << "no sample";
  const std::string& name = GetParam();
  const std::map<std::string, int> want = recordCounts(dxfFileBytes(mc_data_path(dxfTwinOf(name))));
  int code = 0;
  std::unique_ptr<RealDb> input = dbReadBytes(dxfFileBytes(mc_data_path(name)), &code);
  ASSERT_TRUE(input) << "the kit reads the sample: " << code;
  OdDbDatabase* db = input->db();
  const OdInt32 own = db->originalFileVersion();

  std::map<std::string, std::string> files;
  files["own"] = dxfSave(db, own, false);
  files["r2000"] = dxfSave(db, 23, false);
  std::map<std::string, int> in2000 = want;
  in2000["SUN"] = 0;
  EXPECT_EQ(want, recordCounts(files["own"]));
  EXPECT_EQ(in2000, recordCounts(files["r2000"]));

  // DWG of its own release and of 2000, read back by the kit.
  for (OdInt32 release : {own, OdInt32(23)}) {
    SCOPED_TRACE("DWG " + std::to_string(release));
    std::unique_ptr<RealDb> back = dbReadBytes(dbSaveBytes(db, 0, release), &code);
    ASSERT_TRUE(back) << code;
    std::map<std::string, int> got = recordCounts(dxfSave(back->db(), own, false));
    EXPECT_EQ(want, got);
  }

  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  dxfExpectEzdxfObjectCounts(files, [&](const std::string& file) { return file == "own" ? want : in2000; });
}

INSTANTIATE_TEST_SUITE_P(Samples, RenderObjectsRealFile, ::testing::ValuesIn(dxfSamplesHolding({"dxf/ascii/r2007", "dxf/ascii/r2010"}, kRecords)),
                         dxfSampleTestName);
}  // namespace
