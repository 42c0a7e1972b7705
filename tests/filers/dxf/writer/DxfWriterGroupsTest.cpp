// Groups keep their description, flags and members through every save: each sample drawing
// (DWG and DXF) that holds groups is saved as its own release and form, as R2000 DWG, as 2010
// DXF and as R12 DXF, read back by the kit (the same groups where the release has them) and,
// for DXF, by the independent reader (no audit error). Groups were written with their common
// part only, so every member was lost.
#include <algorithm>
#include "database/core/io/OdDbWriteDriver.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbGroup.h"
#include "runtime/OdError.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
struct GroupFacts
{
  std::string name, description;
  bool anonymous = false, selectable = true;
  std::vector<OdUInt64> members;
  bool operator==(const GroupFacts& o) const
  {
    return name == o.name && description == o.description && anonymous == o.anonymous &&
           selectable == o.selectable && members == o.members;
  }
};

std::string groupText(const OdString& s) { return std::string(s.ansiChars()); }

std::string describeGroups(const std::map<OdUInt64, GroupFacts>& groups)
{
  std::string out;
  for (const auto& g : groups) {
    char handle[32];
    std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(g.first));
    out += std::string(" [") + handle + " " + g.second.name + " '" + g.second.description + "' " +
           (g.second.anonymous ? "a" : "") + (g.second.selectable ? "s" : "") + " " +
           std::to_string(g.second.members.size()) + " members]";
  }
  return out;
}

// The groups of the drawing's group dictionary by handle.
std::map<OdUInt64, GroupFacts> groupsOf(OdDbDatabase* db)
{
  std::map<OdUInt64, GroupFacts> out;
  OdDbDictionaryPtr groups = OdDbDictionary::castFrom(db->getGroupDictionaryId(false).openObject().get());
  if (groups.isNull()) return out;
  for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next()) {
    OdDbGroupPtr group = OdDbGroup::castFrom(it->getObject().get());
    if (group.isNull()) continue;
    GroupFacts facts;
    facts.name = groupText(group->name());
    facts.description = groupText(group->description());
    facts.anonymous = group->isAnonymous();
    facts.selectable = group->isSelectable();
    OdArray<OdDbObjectId> ids;
    group->allEntityIds(ids);
    for (const OdDbObjectId& id : ids) facts.members.push_back(OdUInt64(id.getHandle()));
    out[OdUInt64(group->objectId().getHandle())] = facts;
  }
  return out;
}

}  // namespace

// A test of one sample drawing (its path below the data folder).
class DxfSampleGroups : public DxfWriterTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(DxfSampleGroups, KeepTheirMembersThroughEverySave)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const std::string relative = GetParam();
  int code = 0;
  std::unique_ptr<RealDb> drawing = dbReadBytes(dxfFileBytes(mc_data_path(relative)), &code);
  MC_REQUIRE_LOADED(relative, drawing != nullptr, "code " + std::to_string(code));
  const std::map<OdUInt64, GroupFacts> before = groupsOf(drawing->db());
  // The samples that hold groups with members.
  if (relative.find("example_2000") != std::string::npos) {
    EXPECT_FALSE(before.empty());
    for (const auto& g : before) EXPECT_FALSE(g.second.members.empty()) << describeGroups(before);
  }
  if (before.empty()) return;
  std::printf("GROUPS %s:%s\n", relative.c_str(), describeGroups(before).c_str());
  const bool haveEzdxf = mc_ezdxf_available();
  std::map<std::string, std::string> written;  // DXF files for the independent reader
  OdInt32 maintenance = 0;
  const OdInt32 own = drawing->db()->originalFileVersion(&maintenance);
  const bool dwg = relative.compare(0, 4, "dwg/") == 0;
  const bool binary = relative.find("binary/") != std::string::npos;
  const int ownType = dwg ? int(kDbSaveDwg) : binary ? int(kDbSaveBinaryDxf) : int(kDbSaveDxf);
  const struct
  {
    int type;
    OdInt32 release;
    const char* name;
  } saves[] = {{ownType, own, "own"}, {int(kDbSaveDwg), 23, "2000dwg"}, {int(kDbSaveDxf), 29, "2010dxf"},
               {int(kDbSaveDxf), 16, "r12dxf"}};
  for (const auto& s : saves) {
    SCOPED_TRACE(s.name);
    std::string saved;
    try {
      saved = dbSaveBytes(drawing->db(), s.type, s.release);
    } catch (const OdError& e) {
      ADD_FAILURE() << "saving failed with " << int(e.code());
      continue;
    }
    std::unique_ptr<RealDb> again = dbReadBytes(saved, &code);
    if (!again) {
      ADD_FAILURE() << "the saved drawing does not read back: " << code;
      continue;
    }
    const std::map<OdUInt64, GroupFacts> after = groupsOf(again->db());
    if (s.release > 16) {
      EXPECT_TRUE(before == after) << "read" << describeGroups(before) << "\nback" << describeGroups(after);
    } else {
      EXPECT_TRUE(after.empty()) << "R12 has no groups:" << describeGroups(after);
    }
    if (s.type != int(kDbSaveDwg)) written[mc_sample_test_name(relative) + "_" + s.name] = saved;
  }
  if (!haveEzdxf) GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: the groups came back, the DXF written is not audited";
  for (const auto& report : ezdxfReadAll(written)) {
    SCOPED_TRACE(report.first);
    EXPECT_TRUE(report.second.ran) << report.second.text;
    EXPECT_EQ(0, report.second.errors) << report.second.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, DxfSampleGroups,
                         ::testing::ValuesIn(mc_sample_params({"dxf", "dwg"}, {".dxf", ".dxfb", ".dwg"}, true)),
                         McSampleName());
