// The sample drawings that hold multileaders: each read and saved as DXF of its own release (a
// DWG one also as DWG of its own release, read back by the kit), an independent reader
// (Debian's python3-ezdxf, a black box) finds every multileader of the input again, with the
// same leader lines and text, and no audit errors.
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

namespace {
// A DXF sample, or a DWG sample with the DXF of the same drawing that the samples hold.
struct MLeaderSample
{
  const char* name;
  const char* input;
  const char* reference;  // the DXF whose multileaders the outputs must hold; null: the input
};

const MLeaderSample kSamples[] = {
    {"dxf_2010_sample", "dxf/ascii/r2010/sample_AC1024_ascii.dxf", nullptr},
    {"dxf_2000_sample", "dxf/ascii/r2000/sample_AC1015_ascii.dxf", nullptr},
    {"dxf_2007_Leader", "dxf/ascii/r2007/Leader.dxf", nullptr},
    {"dxf_2010_Leader", "dxf/ascii/r2010/Leader.dxf", nullptr},
    {"dxf_2004_example", "dxf/ascii/r2004/example_2004.dxf", nullptr},
    {"dxf_2007_example", "dxf/ascii/r2007/example_2007.dxf", nullptr},
    {"dwg_2007_Leader", "dwg/r2007/Leader.dwg", "dxf/ascii/r2007/Leader.dxf"},
    {"dwg_2010_Leader", "dwg/r2010/Leader.dwg", "dxf/ascii/r2010/Leader.dxf"},
    {"dwg_2007_example", "dwg/r2007/example_2007.dwg", "dxf/ascii/r2007/example_2007.dxf"},
    {"dwg_2010_example", "dwg/r2010/example_2010.dwg", "dxf/ascii/r2010/example_2010.dxf"},
};

std::string sampleName(const ::testing::TestParamInfo<MLeaderSample>& info) { return info.param.name; }

class MLeaderSamples : public DxfWriterTest, public ::testing::WithParamInterface<MLeaderSample>
{
};

TEST_P(MLeaderSamples, SavedInTheirOwnReleaseTheyKeepEveryMultileader)
{
  MC_REQUIRE_DATA();
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  const MLeaderSample& sample = GetParam();
  const std::string bytes = dxfFileBytes(mc_data_path(sample.input));
  const std::string reference = dxfFileBytes(mc_data_path(sample.reference ? sample.reference : sample.input));
  if (bytes.empty() || reference.empty()) GTEST_SKIP() << sample.name << ": a sample is absent";
  int code = 0;
  std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
  ASSERT_TRUE(read) << sample.input << " failed with " << code;
  const OdInt32 release = read->db()->originalFileVersion();
  std::map<std::string, std::string> files;
  files["reference"] = reference;
  files["own"] = dxfSave(read->db(), release, false);
  if (sample.reference) {
    // The DWG of its own release, read back, then as DXF.
    std::unique_ptr<RealDb> back = dbReadBytes(dbSaveBytes(read->db(), kDbSaveDwg, release), &code);
    ASSERT_TRUE(back) << "the saved DWG failed with " << code;
    files["dwg"] = dxfSave(back->db(), release, false);
  }
  std::map<std::string, EzdxfReport> reports = ezdxfReadAll(files, "tests/filers/dxf/loader/ezdxf_mleaders.py");
  const EzdxfReport& expected = reports["reference"];
  ASSERT_TRUE(expected.ran) << expected.text;
  EXPECT_LT(0u, expected.counts.size()) << expected.text;
  for (const auto& file : files) {
    if (file.first == "reference") continue;
    SCOPED_TRACE(file.first);
    const EzdxfReport& got = reports[file.first];
    ASSERT_TRUE(got.ran) << got.text;
    EXPECT_EQ(0, got.errors) << got.text;
    EXPECT_EQ(expected.counts, got.counts) << got.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, MLeaderSamples, ::testing::ValuesIn(kSamples), sampleName);

}  // namespace
