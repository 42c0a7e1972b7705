// The stored graphics (groups 92 and 310) that the kit's own entities carry in a DXF input
// (multileaders, tables, wipeouts, images) are written back in the DXF of the input's release,
// made by each entity's own drawing: ezdxf (a black box) draws as many of each kind from the
// graphics of the saved file as from those of the file read.
#include <map>
#include <string>
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

TEST_F(DxfWriterTest, TheStoredGraphicsOfTheKitsEntitiesAreWrittenBack)
{
  MC_REQUIRE_DATA();
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: nothing reads the graphics";
  const struct
  {
    const char* sample;
    OdInt32 release;
  } cases[] = {{"dxf/ascii/r2007/example_2007.dxf", 27}, {"dxf/ascii/r2007/Leader.dxf", 27}};
  std::map<std::string, std::string> files;
  for (const auto& c : cases) {
    const std::string bytes = dxfFileBytes(mc_data_path(c.sample));
    ASSERT_FALSE(bytes.empty()) << c.sample;
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    ASSERT_TRUE(read) << c.sample << " " << code;
    const std::string name = std::string(c.sample).substr(std::string(c.sample).rfind('/') + 1);
    files["in-" + name] = bytes;
    files["out-" + name] = dxfSave(read->db(), c.release, false);
  }
  const std::map<std::string, EzdxfReport> reports =
      ezdxfReadAll(files, "tests/filers/dxf/writer/ezdxf_graphics_counts.py");
  for (const auto& c : cases) {
    const std::string name = std::string(c.sample).substr(std::string(c.sample).rfind('/') + 1);
    SCOPED_TRACE(name);
    const EzdxfReport& in = reports.at("in-" + name);
    const EzdxfReport& out = reports.at("out-" + name);
    ASSERT_TRUE(in.ran && out.ran) << in.text << out.text;
    EXPECT_EQ(0, out.errors) << out.text;
    for (const char* kind : {"MULTILEADER", "ACAD_TABLE", "WIPEOUT", "IMAGE"}) {
      const std::string key = std::string("GRAPHICS ") + kind;
      const int had = in.counts.count(key) ? in.counts.at(key) : 0;
      EXPECT_EQ(had, out.counts.count(key) ? out.counts.at(key) : 0) << kind << "\n" << out.text;
    }
    EXPECT_FALSE(in.counts.empty()) << in.text;
  }
}

namespace
{
// The stored-graphics groups (92 or 160, and 310) of every LIGHT record of a file, in order.
std::vector<std::string> lightGraphics(const std::string& bytes)
{
  std::vector<std::string> out;
  const std::vector<DxfGroup> groups = dxfGroupsOfFile(bytes);
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 0 || groups[i].value != "LIGHT") continue;
    std::string graphics;
    for (size_t j = i + 1; j < groups.size() && groups[j].code != 0; ++j)
      if (groups[j].code == 92 || groups[j].code == 160 || groups[j].code == 310)
        graphics += std::to_string(groups[j].code) + ":" + groups[j].value + " ";
    out.push_back(graphics);
  }
  return out;
}
}  // namespace

// A light's stored graphics (the samples' hold the bare header of an empty record, which
// the kit's drawing of a light does not replace) go back as the file had them.
TEST_F(DxfWriterTest, ALightsStoredGraphicsAreWrittenBackAsRead)
{
  MC_REQUIRE_DATA();
  const struct
  {
    const char* sample;
    OdInt32 release;
  } cases[] = {{"dxf/ascii/r2000/example_2000.dxf", 23},
               {"dxf/ascii/r2004/example_2004.dxf", 25},
               {"dxf/ascii/r2007/example_2007.dxf", 27}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    const std::string bytes = dxfFileBytes(mc_data_path(c.sample));
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    MC_REQUIRE_LOADED(c.sample, read != nullptr, "code " + std::to_string(code));
    const std::vector<std::string> had = lightGraphics(bytes);
    ASSERT_FALSE(had.empty());
    EXPECT_NE(std::string::npos, had[0].find("310:")) << had[0];
    EXPECT_EQ(had, lightGraphics(dxfSave(read->db(), c.release, false)));
  }
}
