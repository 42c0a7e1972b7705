// Drawings the samples hold both as DWG and as DXF (text or binary, of the same or another
// release of the same drawing), each read by the kit and saved as text DXF of its own release
// and as R12 DXF: an independent reader (Debian's python3-ezdxf, a black box) finds as many
// entities of each kind in each space in the DXF made from the DWG as in the one made from the
// DXF. A proxy entity counts as the kind of the class it stands for (ezdxf_kinds.py): the DWG
// records of classes whose fields are not built go to DXF as proxies, the DXF ones as they were.
#include <cstdlib>
#include "database/core/database/OdDbDatabase.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

namespace {
struct Twins
{
  const char* name;
  const char* dwg;
  const char* dxf;
};

// Pairs of one drawing, one of each kind of DWG file where the kinds show (the samples hold
// further pairs of these drawings: 2000 to 2010 examples, the 2000 sample as binary DXF of 2004
// and 2007, which give the same). The R13 and R14 examples are left out: their DWG holds a
// table, a light and an arc dimension that their DXF does not, and the DXF two references in
// their place.
const Twins kTwins[] = {
    {"sample_2000", "dwg/r2000/sample_AC1015.dwg", "dxf/ascii/r2000/sample_AC1015_ascii.dxf"},
    {"example_2010", "dwg/r2010/example_2010.dwg", "dxf/ascii/r2010/example_2010.dxf"},
    {"TS1_2000", "dwg/r2000/TS1.dwg", "dxf/ascii/r2000/TS1.dxf"},
    {"Leader_2010", "dwg/r2010/Leader.dwg", "dxf/ascii/r2010/Leader.dxf"},
    {"entities_2d_2000", "dwg/r2000/entities-2d.dwg", "dxf/ascii/r2000/entities-2d.dxf"},
};

std::string twinsName(const ::testing::TestParamInfo<Twins>& info) { return info.param.name; }

class DxfDwgTwins : public DxfWriterTest, public ::testing::WithParamInterface<Twins>
{
};

TEST_P(DxfDwgTwins, SavedAsDxfTheyHoldTheSameEntitiesOfEachKind)
{
  MC_REQUIRE_DATA();
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  const Twins& twins = GetParam();
  const std::string dwgBytes = dxfFileBytes(mc_data_path(twins.dwg));
  const std::string dxfBytes = dxfFileBytes(mc_data_path(twins.dxf));
  if (dwgBytes.empty() || dxfBytes.empty()) GTEST_SKIP() << twins.name << ": a sample is absent";
  int code = 0;
  std::unique_ptr<RealDb> fromDwg = dbReadBytes(dwgBytes, &code);
  ASSERT_TRUE(fromDwg) << twins.dwg << " failed with " << code;
  std::unique_ptr<RealDb> fromDxf = dbReadBytes(dxfBytes, &code);
  ASSERT_TRUE(fromDxf) << twins.dxf << " failed with " << code;

  std::map<std::string, std::string> files;
  files["own_dwg"] = dxfSave(fromDwg->db(), fromDwg->db()->originalFileVersion(), false);
  files["own_dxf"] = dxfSave(fromDxf->db(), fromDxf->db()->originalFileVersion(), false);
  files["r12_dwg"] = dxfSave(fromDwg->db(), 16, false);
  files["r12_dxf"] = dxfSave(fromDxf->db(), 16, false);
  std::map<std::string, EzdxfReport> reports = ezdxfReadAll(files, "tests/filers/dxf/loader/ezdxf_kinds.py");
  for (const char* form : {"own", "r12"}) {
    SCOPED_TRACE(form);
    const EzdxfReport& dwg = reports[std::string(form) + "_dwg"];
    const EzdxfReport& dxf = reports[std::string(form) + "_dxf"];
    ASSERT_TRUE(dwg.ran) << dwg.text;
    ASSERT_TRUE(dxf.ran) << dxf.text;
    EXPECT_LT(0u, dwg.counts.size());
    std::map<std::string, int> keys = dwg.counts;
    keys.insert(dxf.counts.begin(), dxf.counts.end());
    for (const auto& key : keys) {
      const auto a = dwg.counts.find(key.first), b = dxf.counts.find(key.first);
      const int fromDwgCount = a == dwg.counts.end() ? 0 : a->second, fromDxfCount = b == dxf.counts.end() ? 0 : b->second;
      // R12 gets a hatch as the lines of its pattern in a block: a dash that ends on a
      // boundary vertex may be cut in two or not as the DXF text rounds the loop's points.
      if (std::string(form) == "r12" && key.first == "ANON LINE") {
        EXPECT_LE(std::abs(fromDwgCount - fromDxfCount), 1 + fromDwgCount / 500) << key.first << " (from DWG, from DXF)";
        continue;
      }
      EXPECT_EQ(fromDwgCount, fromDxfCount) << key.first << " (from DWG, from DXF)";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, DxfDwgTwins, ::testing::ValuesIn(kTwins), twinsName);

}  // namespace
