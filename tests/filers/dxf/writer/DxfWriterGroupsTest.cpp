// Groups keep their description, flags and members through every save: each sample drawing
// (DWG and DXF) that holds groups is saved as its own release and form, as R2000 DWG, as 2010
// DXF and as R12 DXF, read back by the kit (the same groups where the release has them) and,
// for DXF, by the independent reader (no audit error). Groups were written with their common
// part only, so every member was lost.
#include <algorithm>
#include <filesystem>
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

// Drawings whose DXF output does not read back for reasons of other classes, by a part of
// their path: printed, not checked.
const struct
{
  const char* file;
  const char* why;
} kDxfNotReadBack[] = {
    {"r2000/TS1.", "the polygon mesh writes no fields of its own yet: its POLYLINE goes out without vertices"},
};

const char* dxfNotReadBack(const std::string& path)
{
  for (const auto& row : kDxfNotReadBack)
    if (path.find(row.file) != std::string::npos) return row.why;
  return nullptr;
}
}  // namespace

TEST_F(DxfWriterTest, GroupsKeepTheirMembersThroughEverySave)
{
  MC_REQUIRE_DATA();
  const bool haveEzdxf = ezdxfAvailable();
  if (!haveEzdxf) std::printf("SKIPPED PART: /usr/bin/python3 with ezdxf is absent; the DXF written is not audited\n");
  std::vector<std::string> files;
  for (const char* folder : {"dxf", "dwg"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mc_data_path(folder))) {
      std::string lower = entry.path().extension().string();
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
      if (entry.is_regular_file() && (lower == ".dxf" || lower == ".dxfb" || lower == ".dwg"))
        files.push_back(entry.path().string());
    }
  std::sort(files.begin(), files.end());
  std::map<std::string, std::string> written;  // DXF files for the independent reader
  int samples = 0, members = 0;
  for (const std::string& path : files) {
    const std::string relative = path.substr(mc_data_path("").size());
    SCOPED_TRACE(relative);
    int code = 0;
    std::unique_ptr<RealDb> drawing = dbReadBytes(dxfFileBytes(path), &code);
    if (!drawing) continue;  // the loader tests give the files the kit refuses
    const std::map<OdUInt64, GroupFacts> before = groupsOf(drawing->db());
    if (before.empty()) continue;
    ++samples;
    for (const auto& g : before) members += int(g.second.members.size());
    std::printf("GROUPS %s:%s\n", relative.c_str(), describeGroups(before).c_str());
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
        const char* why = s.type == int(kDbSaveDwg) ? nullptr : dxfNotReadBack(relative);
        if (why) std::printf("KNOWN FAILURE %s %s: %d, %s\n", relative.c_str(), s.name, code, why);
        else ADD_FAILURE() << "the saved drawing does not read back: " << code;
        continue;
      }
      const std::map<OdUInt64, GroupFacts> after = groupsOf(again->db());
      if (s.release > 16) EXPECT_TRUE(before == after) << "read" << describeGroups(before) << "\nback" << describeGroups(after);
      else EXPECT_TRUE(after.empty()) << "R12 has no groups:" << describeGroups(after);
      if (s.type != int(kDbSaveDwg)) {
        std::string stem;
        for (char c : relative) stem += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        written[stem + "_" + s.name] = saved;
      }
    }
  }
  EXPECT_LT(0, samples);
  EXPECT_LT(0, members);
  std::printf("%d samples hold groups with %d members\n", samples, members);
  if (!haveEzdxf) return;
  for (const auto& report : ezdxfReadAll(written)) {
    SCOPED_TRACE(report.first);
    EXPECT_TRUE(report.second.ran) << report.second.text;
    EXPECT_EQ(0, report.second.errors) << report.second.text;
  }
}
