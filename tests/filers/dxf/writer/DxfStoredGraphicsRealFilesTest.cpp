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
