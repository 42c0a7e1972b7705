// Every ACAD_PROXY_ENTITY record of the sample DXF files, loaded with its drawing, writes back
// the groups it was read from: its class ids, data and graphics byte for byte (the class
// number of group 91 and the references aside, as they follow the drawing written).
#include <gtest/gtest.h>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/objects/OdDbStub.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "tests/database/entities/SampleDxfEntities.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace proxyEntitySampleGroupsTestFile {

namespace
{
// The proxy's own groups: after its subclass marker up to the extended data, without 91 and
// the references.
std::string proxyGroupsOf(const std::vector<DxfGroup>& groups, size_t from = 0)
{
  std::string out;
  bool inProxy = false;
  for (size_t i = from; i < groups.size(); ++i) {
    const DxfGroup& g = groups[i];
    if ((g.code == 0 && i > from) || g.code >= 1000) break;  // the next record, or extended data
    if (g.code == 100) inProxy = g.value == "AcDbProxyEntity";
    else if (inProxy && g.code != 91 && !(g.code >= 330 && g.code <= 369)) out += std::to_string(g.code) + "=" + g.value + "\n";
  }
  return out;
}
}  // namespace

TEST_F(DxfLoadTest, EveryProxyEntityOfTheSampleFilesWritesBackItsGroups)
{
  MC_REQUIRE_DATA();
  const std::filesystem::path folder = mc_data_path("dxf");
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no DXF folder in the sample data";
  int proxies = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().string().find("damaged") != std::string::npos) continue;
    const std::string bytes = dxfFileBytes(entry.path().string());
    if (bytes.compare(0, 18, "AutoCAD Binary DXF") == 0 || bytes.find("ACAD_PROXY_ENTITY") == std::string::npos)
      continue;
    SCOPED_TRACE(entry.path().string());
    // The sample's records by handle.
    const std::vector<DxfGroup> groups = dxfGroupsOfText(bytes);
    std::map<OdUInt64, std::string> expected;
    for (size_t i = 0; i + 1 < groups.size(); ++i)
      if (groups[i].code == 0 && groups[i].value == "ACAD_PROXY_ENTITY" && groups[i + 1].code == 5)
        expected[std::stoull(groups[i + 1].value, nullptr, 16)] = proxyGroupsOf(groups, i);
    if (expected.empty()) continue;
    ASSERT_EQ(0, load(bytes));
    OdDbDatabase* db = drawing->db();
    for (const auto& record : expected) {
      SCOPED_TRACE(std::to_string(record.first));
      OdDbObjectPtr object = OdDbAccess::idFromHandle(db, record.first, false).openObject();
      OdDbProxyEntityPtr proxy = OdDbProxyEntity::castFrom(object.get());
      ASSERT_FALSE(proxy.isNull());
      ++proxies;
      TestFiling out = makeAsciiFiling(db->originalFileVersion());
      out.controller->setDatabase(db);
      proxy->writeDxfFields(out.filer.get());
      EXPECT_EQ(record.second, proxyGroupsOf(dxfGroupsOfText(out.bytes())));
    }
  }
  if (proxies == 0) GTEST_SKIP() << "the sample DXF files hold no proxy entities";
  std::printf("proxy entities of the sample DXF files: %d\n", proxies);
}

}  // namespace proxyEntitySampleGroupsTestFile
}  // namespace
