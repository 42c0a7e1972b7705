// Tests of the front end's release probes.
#include "frontend/version_probe.h"
#include "tests/frontend/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace
{
// Writes small files into a temporary folder and checks the release codes that the DWG and DXF
// probes return for them, then the text given for each code. The cases of a test reuse one file
// name, so each write replaces the last before its probe runs. Missing files are probed with
// standard output captured, as the error is printed there.
class VersionProbe : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_FALSE(dir.empty()); }
  std::string file(const std::string& name, const std::string& data)
  {
    // The temporary stream closes at the end of this statement, so the data is on disk before a
    // probe opens it; binary mode keeps "\r\n" and "\x1a" as given.
    std::ofstream(dir + name, std::ios::binary) << data;
    return dir + name;
  }
  TempFolder folder{"feprobe"};
  // Bound to folder's path, so it must stay declared after folder.
  const std::string& dir = folder.path;
};

TEST_F(VersionProbe, DwgVersionStrings)
{
  struct Case
  {
    const char* head;
    int code;
  } cases[] = {{"AC1002", 0}, {"AC1003", 1}, {"AC1004", 2}, {"AC1006", 3}, {"AC1009", 4},
               {"AC1012", 5}, {"AC1014", 6}, {"AC1015", 7}, {"AC1016", 7}, {"AC1017", 7},
               {"AC1018", 8}, {"AC1021", 9}, {"AC1024", 10}, {"AC1032", 4}, {"AC10", 4}, {"", 4}};
  // An unlisted head gives 4, the code of AC1009: "AC10" is probed as "AC10rest".
  for (const Case& c : cases)
    EXPECT_EQ(c.code, get_dwg_version(file("a.dwg", std::string(c.head) + "rest").c_str())) << c.head;
  testing::internal::CaptureStdout();
  // 8 is also AC1018's code, so only the printed text tells a failed open apart.
  EXPECT_EQ(8, get_dwg_version((dir + "missing.dwg").c_str()));
  EXPECT_EQ("Error: Could not get DWG version:\nCould not open szpath==" + dir + "missing.dwg\n",
            testing::internal::GetCapturedStdout());
}

TEST_F(VersionProbe, DxfVersionFromTheHeader)
{
  struct Case
  {
    // A std::string, because the binary sentinel's 22 bytes end in a NUL that a C string would
    // drop.
    std::string data;
    int code;
  } cases[] = {
      {"  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nEOF\n", 7},
      {"0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$INSBASE\r\n10\r\n0.0\r\n9\r\n$ACADVER\r\n1\r\nAC1009\r\n", 4},
      {"  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n  0\nEOF\n", 8},  // no $ACADVER
      {"  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n", 8},  // no header
      {"  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n", 10},
      {"AC1015 a DWG file", -1},
      {std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), 8},
      {"", 8},
  };
  for (const Case& c : cases) EXPECT_EQ(c.code, get_dxf_version(file("a.dxf", c.data).c_str())) << c.data;
  testing::internal::CaptureStdout();
  EXPECT_EQ(8, get_dxf_version((dir + "missing.dxf").c_str()));
  EXPECT_EQ("Error: Could not get DXF version:\nCould not open szpath==" + dir + "missing.dxf\n",
            testing::internal::GetCapturedStdout());
}

TEST(ReleaseText, OfEveryCode)
{
  const char* texts[] = {"2.5", "2.6", "9", "10", "12", "13", "14", "2000", "2004", "2007", "2010"};
  char out[8];
  for (int code = 0; code <= 10; ++code) {
    release_text_of_version(code, out);
    EXPECT_STREQ(texts[code], out);
  }
  // Codes outside 0 to 10 give the text of code 7.
  for (int code : {-1, 11, 100}) {
    release_text_of_version(code, out);
    EXPECT_STREQ("2000", out);
  }
}

}  // namespace
