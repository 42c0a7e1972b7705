// "/EXTRACTOLE" through the front end: the sample's OLE frame becomes an image of a bitmap
// beside the output, read back by ezdxf; "/EXTRACTOLE=N" puts the group number in the name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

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

// The bitmap is a side file of the output: a link at its place is left as it is (its target
// untouched) with the words of an output in its place, the frame is kept and the run says it
// did not write everything; nothing waits beside the output afterwards.
TEST_F(ExtractOle, ALinkAtTheBitmapsPlaceIsLeftAsItIs)
{
  MC_REQUIRE_DATA();
  const std::string input = mc_data_path("dxf/ascii/r2000/TS1.dxf");
  FILE* victim = std::fopen((dir + "victim.txt").c_str(), "w");
  ASSERT_NE(nullptr, victim);
  std::fputs("kept", victim);
  std::fclose(victim);
  ASSERT_EQ(0, symlink((dir + "victim.txt").c_str(), (dir + "link_OLE_001.bmp").c_str()));
  EXPECT_EQ(2, convert(input, dir + "link.dxf", "/EXTRACTOLE")) << printed;
  EXPECT_NE(std::string::npos, printed.find("the output " + dir + "link_OLE_001.bmp is a symbolic link and is not replaced"))
      << printed;
  EXPECT_NE(std::string::npos, printed.find("1 file(s) beside the output not written")) << printed;
  struct stat st;
  ASSERT_EQ(0, lstat((dir + "link_OLE_001.bmp").c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(0, ::stat((dir + "victim.txt").c_str(), &st));
  EXPECT_EQ(4, st.st_size);
}

// An output named relative to the working folder ("ole/plan.dxf"): the image names its bitmap
// from the drawing's own folder, where it lies, so that the path resolves from there (ezdxf's
// reading, joined to the drawing's folder, finds the file).
TEST_F(ExtractOle, ARelativeOutputNamesItsBitmapFromTheDrawingsFolder)
{
  MC_REQUIRE_DATA();
  if (!mc_ezdxf_available()) GTEST_SKIP() << "ezdxf is not installed";
  const std::string input = mc_data_path("dxf/ascii/r2000/TS1.dxf");
  ASSERT_EQ(0, ::mkdir((dir + "work").c_str(), 0700));
  ASSERT_EQ(0, ::mkdir((dir + "work/ole").c_str(), 0700));
  char here[4096];
  ASSERT_NE(nullptr, getcwd(here, sizeof here));
  ASSERT_EQ(0, chdir((dir + "work").c_str()));
  const int result = convert(input, "ole/plan.dxf", "/EXTRACTOLE");
  ASSERT_EQ(0, chdir(here));
  ASSERT_EQ(0, result) << printed;
  ASSERT_TRUE(exists(dir + "work/ole/plan_OLE_001.bmp")) << printed;
  std::string text;
  ASSERT_EQ(0, mc_python_text("-c import ezdxf, os, sys\n"
                              "d = ezdxf.readfile(sys.argv[1])\n"
                              "for e in d.modelspace().query('IMAGE'):\n"
                              "    n = e.image_def.dxf.filename\n"
                              "    print(n, os.path.isfile(os.path.join(os.path.dirname(sys.argv[1]), n)))\n",
                              {dir + "work/ole/plan.dxf"}, text))
      << text;
  EXPECT_EQ("plan_OLE_001.bmp True\n", text);
}

}  // namespace
