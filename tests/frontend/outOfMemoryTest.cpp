// Memory running out in the save's conversions (the objects an R12 or R13 save makes of a
// lightweight polyline: a 2D polyline and its vertices) is an error of the run: "(9) Out of
// memory", the old output whole, no temporary left beside it.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>

#include "database/objects/OdDbObjectImpl.h"
#include "tests/frontend/in_process_run.h"

namespace
{
std::string bytesOfFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class OutOfMemory : public InProcessRun
{
protected:
  OutOfMemory() : InProcessRun("mc-outofmemory") {}
  void TearDown() override
  {
    odDbSetObjectAllocationLimit(-1);
    InProcessRun::TearDown();
  }
  int filesInFolder() const
  {
    int count = 0;
    DIR* folder = opendir(dir.c_str());
    if (!folder) return -1;
    while (dirent* entry = readdir(folder)) count += entry->d_name[0] != '.' || entry->d_name[1] > '.' ? 1 : 0;
    closedir(folder);
    return count;
  }
};

// One lightweight polyline of 2,000 vertices; each R12 or R13 save of it makes 2,002 objects.
// The objects of a whole run are counted, then the run is made again with memory running out
// at objects of its last 2,000 (the save's conversion).
TEST_F(OutOfMemory, AnObjectTheSaveCannotMakeEndsTheRunAndKeepsTheOldOutput)
{
  std::ostringstream dxf;
  dxf << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n5\n2A\n"
         "100\nAcDbEntity\n8\n0\n100\nAcDbPolyline\n90\n2000\n70\n0\n";
  for (int i = 0; i < 2000; ++i) dxf << "10\n" << i << "\n20\n" << (i % 2) << "\n";
  dxf << "0\nENDSEC\n0\nEOF\n";
  const std::string input = dir + "pline.dxf";
  std::ofstream(input) << dxf.str();
  for (const char* release : {"/12", "/13"}) {
    SCOPED_TRACE(release);
    const std::string output = dir + "out" + std::string(release + 1) + ".dwg";
    const long big = 1000000000L;
    odDbSetObjectAllocationLimit(big);
    ASSERT_EQ(0, convert(input, output, release)) << printed;
    const long made = big - odDbSetObjectAllocationLimit(-1);
    ASSERT_GT(made, 2002) << "the save's objects are counted";
    const std::string old = bytesOfFile(output);
    ASSERT_FALSE(old.empty());
    const int files = filesInFolder();
    for (long fromEnd : {1L, 10L, 1000L, 1990L}) {
      SCOPED_TRACE(fromEnd);
      odDbSetObjectAllocationLimit(made - fromEnd);
      EXPECT_EQ(-109, convert(input, output, release)) << printed;
      odDbSetObjectAllocationLimit(-1);
      EXPECT_NE(std::string::npos, printed.find("0:Error: (9) Out of memory")) << printed;
      EXPECT_EQ(old, bytesOfFile(output)) << "the old output is whole";
      EXPECT_EQ(files, filesInFolder()) << "no temporary is left";
    }
  }
}
}  // namespace
