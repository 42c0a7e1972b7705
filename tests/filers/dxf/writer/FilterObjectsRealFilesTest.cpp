// The block filters and indexes of the sample drawings, and their layer filter trees, through
// saves: each DXF sample of 2000 and newer that holds such records, and the DWG of the same
// drawing, is read by the kit and saved as DXF and DWG of its own release and of 2000. The
// kit's DXF, and an independent reader (Debian's python3-ezdxf, a black box) with no audit
// errors, find the records again with the input's counts (a spatial index drops out of a
// drawing that reads it, so none is written again), and the layer filter tree loads the same
// from every output.
#include <map>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/filters/OdLyLayerFilter.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfRecordCounts.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace filterObjectsRealFilesTestFile {

namespace {
const std::vector<const char*> kFilterRecords = {"SPATIAL_FILTER", "LAYER_FILTER", "LAYER_INDEX", "SPATIAL_INDEX"};

std::map<std::string, int> filterCounts(const std::string& bytes) { return dxfRecordCounts(bytes, kFilterRecords); }

std::string text(const OdString& value)
{
  std::string out;
  for (int i = 0; i < value.getLength(); ++i) out += char(value[i] < 128 ? value[i] : '?');
  return out;
}

std::string treeOf(const OdLyLayerFilter* filter)
{
  std::string tree = text(filter->isA()->getClassName()) + ":" + text(filter->name());
  for (const OdLyLayerFilterPtr& nested : filter->nestedFilters()) tree += " (" + treeOf(nested.get()) + ")";
  return tree;
}

// The drawing's layer filter tree as text, with its current filter.
std::string storedTree(OdDbDatabase* db)
{
  OdLyLayerFilterPtr root, current;
  const OdResult loaded = newLayerFilterManager(db)->loadFilters(root, current);
  if (loaded != eOk) return "load " + std::to_string(int(loaded));
  return treeOf(root.get()) + " current " + text(current->name());
}

class FilterObjectsRealFile : public DxfWriterTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(FilterObjectsRealFile, FiltersIndexesAndLayerFilterTreesKeepThroughSaves)
{
  MC_REQUIRE_DATA();
  if (GetParam().empty()) GTEST_SKIP() << "no sample";
  const std::string& name = GetParam();
  std::map<std::string, int> want = filterCounts(dxfFileBytes(mc_data_path(dxfTwinOf(name))));
  want["SPATIAL_INDEX"] = 0;
  int code = 0;
  std::unique_ptr<RealDb> input = dbReadBytes(dxfFileBytes(mc_data_path(name)), &code);
  ASSERT_TRUE(input) << "the kit reads the sample: " << code;
  OdDbDatabase* db = input->db();
  const OdInt32 own = db->originalFileVersion();
  const std::string tree = storedTree(db);
  EXPECT_EQ(0u, tree.find("OdLyRootFilter:All (OdLyInUseFilter:All Used Layers)")) << tree;

  std::map<std::string, std::string> files;
  files["own"] = dxfSave(db, own, false);
  files["r2000"] = dxfSave(db, 23, false);
  for (const auto& file : files) {
    SCOPED_TRACE(file.first);
    EXPECT_EQ(want, filterCounts(file.second));
    std::unique_ptr<RealDb> back = dbReadBytes(file.second, &code);
    ASSERT_TRUE(back) << code;
    EXPECT_EQ(tree, storedTree(back->db()));
  }
  for (OdInt32 release : {own, OdInt32(23)}) {
    SCOPED_TRACE("DWG " + std::to_string(release));
    std::unique_ptr<RealDb> back = dbReadBytes(dbSaveBytes(db, 0, release), &code);
    ASSERT_TRUE(back) << code;
    EXPECT_EQ(want, filterCounts(dxfSave(back->db(), own, false)));
    EXPECT_EQ(tree, storedTree(back->db()));
  }

  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  dxfExpectEzdxfObjectCounts(files, [&](const std::string&) { return want; });
}

INSTANTIATE_TEST_SUITE_P(Samples, FilterObjectsRealFile,
                         ::testing::ValuesIn(dxfSamplesHolding({"dxf/ascii/r2000", "dxf/ascii/r2004", "dxf/ascii/r2007",
                                                                "dxf/ascii/r2010"},
                                                               kFilterRecords)),
                         dxfSampleTestName);
}  // namespace

}  // namespace filterObjectsRealFilesTestFile
}  // namespace
