// "/EXTRACTOLE" through the front end: the sample's OLE frame becomes an image of a bitmap
// beside the output, read back by ezdxf; "/EXTRACTOLE=N" puts the group number in the name.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "tests/frontend/in_process_run.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace {

class ExtractOle : public InProcessRun
{
protected:
  ExtractOle() : InProcessRun("mc-extractole") {}
  bool exists(const std::string& path) const
  {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && st.st_size > 54;
  }
};

TEST_F(ExtractOle, TheFrameBecomesAnImageOfABitmapBesideTheOutput)
{
  MC_REQUIRE_DATA();
  const std::string input = mc_data_path("dxf/ascii/r2000/TS1.dxf");
  ASSERT_EQ(0, convert(input, dir + "plan.dxf", "/EXTRACTOLE")) << printed;
  EXPECT_EQ(std::string::npos, printed.find("not applied")) << printed;
  EXPECT_EQ(std::string::npos, printed.find("OLE frame")) << printed;
  ASSERT_TRUE(exists(dir + "plan_OLE_001.bmp")) << printed;
  ASSERT_EQ(0, convert(input, dir + "group.dwg", "/EXTRACTOLE=12")) << printed;
  EXPECT_TRUE(exists(dir + "group_OLE_012001.bmp")) << printed;
  if (!mc_ezdxf_available()) GTEST_SKIP() << "ezdxf is not installed";
  std::string text;
  ASSERT_EQ(0, mc_python_text("-c import ezdxf, sys\n"
                              "d = ezdxf.readfile(sys.argv[1])\n"
                              "m = d.modelspace()\n"
                              "names = [e.image_def.dxf.filename for e in m.query('IMAGE') if e.image_def]\n"
                              "print(len(m.query('OLE2FRAME')), [n for n in names if n.endswith('_OLE_001.bmp')])\n",
                              {dir + "plan.dxf"}, text))
      << text;
  EXPECT_EQ("0 ['" + dir + "plan_OLE_001.bmp']\n", text);
}

}  // namespace
