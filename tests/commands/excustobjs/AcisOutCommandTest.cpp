// AcisOutModelSpace through the scripted host, in a folder of the test's own: the six SAT
// files it writes, read back by the body class's reader.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "database/entities/OdDbLine.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbBody.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace acisOutCommandTestFile
{
const char* const kFiles[] = {"testsat400.sat",   "testsat400_M.sat",   "testsat21200.sat",
                              "testsat21200_M.sat", "testsat21500.sat", "testsat21500_M.sat"};
const char* const kVersions[] = {"400 ", "400 ", "21200 ", "21200 ", "21500 ", "21500 "};

class AcisOutCommandTest : public ExCustObjsTest
{
protected:
  // The fixed paths name files in the folder "c:" of the current folder on this platform.
  void SetUp() override
  {
    ExCustObjsTest::SetUp();
    ASSERT_NE(nullptr, mkdtemp(folder));
    ASSERT_NE(nullptr, getcwd(previous, sizeof previous));
    ASSERT_EQ(0, chdir(folder));
    moved = true;
  }
  void TearDown() override
  {
    if (moved && chdir(previous) != 0) ADD_FAILURE() << "cannot return to " << previous;
    for (const char* name : kFiles) std::remove((drive() + "/" + name).c_str());
    rmdir(drive().c_str());
    rmdir(folder);
    ExCustObjsTest::TearDown();
  }
  std::string drive() const { return std::string(folder) + "/c:"; }
  std::string text(const char* name) const
  {
    std::ifstream in(drive() + "/" + name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // The entities of a written file; fails the test when it does not read.
  OdArray<OdDbEntityPtr> readBack(const char* name) const
  {
    const std::string path = drive() + "/" + name;
    OdArray<OdDbEntityPtr> entities;
    EXPECT_EQ(eOk, OdDbBody::readSatFile(OdString(std::u16string(path.begin(), path.end()).c_str()), entities))
        << name;
    return entities;
  }

  char folder[32] = "/tmp/mc_acisout_XXXXXX";
  char previous[4096] = {};
  bool moved = false;
};

TEST_F(AcisOutCommandTest, TwoSolidsGoIntoEachOfTheSixFilesInTheirVersion)
{
  run("Box", {"0,0,0", "1"});
  run("Box", {"5,0,0", "1"});
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 1, 0));
  append(line.get(), db->getModelSpaceId());
  ASSERT_EQ(0, mkdir("c:", 0700));
  EXPECT_NO_THROW(run("AcisOutModelSpace"));
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(0u, text(kFiles[i]).rfind(kVersions[i], 0)) << kFiles[i];
    const OdArray<OdDbEntityPtr> entities = readBack(kFiles[i]);
    ASSERT_EQ(2u, entities.size()) << kFiles[i];
    for (const OdDbEntityPtr& entity : entities) EXPECT_FALSE(OdDb3dSolid::castFrom(entity.get()).isNull());
  }
  // A second run writes the same files again (but for the clock in the header).
  const auto records = [](const std::string& file) { return file.substr(file.find("\n1 ")); };
  const std::string first = records(text(kFiles[1]));
  EXPECT_NO_THROW(run("AcisOutModelSpace"));
  EXPECT_EQ(first, records(text(kFiles[1])));
}

TEST_F(AcisOutCommandTest, AModelSpaceWithoutSolidsGivesSixFilesOfNoBody)
{
  ASSERT_EQ(0, mkdir("c:", 0700));
  EXPECT_NO_THROW(run("AcisOutModelSpace"));
  for (const char* name : kFiles) EXPECT_EQ(0u, readBack(name).size()) << name;
}

TEST_F(AcisOutCommandTest, AModelerFileThatCannotBeMadeEndsTheCommand)
{
  run("Box", {"0,0,0", "1"});
  try {
    run("AcisOutModelSpace");
    ADD_FAILURE() << "no error without the folder";
  } catch (const OdError& e) {
    EXPECT_EQ(eCantOpenFile, e.code());
  }
}
}  // namespace acisOutCommandTestFile
}  // namespace
