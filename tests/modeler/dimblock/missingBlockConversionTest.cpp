// A dimension saved without its block converts through the front end with a block rebuilt
// from its definition; ezdxf, when installed, reads the output with the block's entities.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/text/OdDbMText.h"
#include "frontend/kit.h"
#include "frontend/sheetmill.h"
#include "frontend/text_utf8.h"
#include "tests/support/python_tools.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace missingBlockConversionTestFile {

namespace {

// A temporary directory that lasts as long as the object. The path ends in a slash, so file names
// are appended directly; it stays empty when the directory could not be made.
struct Folder
{
  Folder()
  {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/dimblockXXXXXX";
    if (mkdtemp(pattern)) path = std::string(pattern) + "/";
  }
  ~Folder()
  {
    if (!path.empty()) {
      EXPECT_EQ(0, std::system(("rm -rf '" + path + "'").c_str()));
    }
  }
  std::string path;
};

// The number of entities in the block of the drawing's only dimension, and its text.
int dimensionBlockSize(const std::string& path, std::string& text)
{
  // Declared before the database and object pointers, so the kit is destroyed after them.
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().readFile(from_utf8(path));
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = ms->createEntityIterator(); !it->done(); it->step()) {
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::castFrom(it->entity().get());
    if (dim.isNull()) continue;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(dim->blockId().openObject().get());
    // 0 means a dimension whose block does not open, while -1 below means no rotated dimension was
    // found. Neither path touches the text.
    if (block.isNull()) return 0;
    int n = 0;
    for (OdDbObjectIteratorPtr e = block->createEntityIterator(); !e->done(); e->step(), ++n) {
      OdDbMTextPtr mtext = OdDbMText::castFrom(e->entity().get());
      // With several MText entities the last one wins; with none the caller's string keeps its old
      // value.
      if (!mtext.isNull()) text = to_utf8(mtext->contents());
    }
    return n;
  }
  return -1;
}

TEST(DimBlockConversion, DimensionWithoutBlockConvertsWithARebuiltBlock)
{
  // Declared first, so the directory is removed last, also when a failed ASSERT leaves the test
  // early.
  Folder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string input = folder.path + "noblock.dxf", output = folder.path + "out.dxf";
  {
    FrontEndKit kit;
    kit.host().meter().setQuiet(true);
    OdDbDatabasePtr db = kit.host().createDatabase(true);
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
    dim->setDatabaseDefaults(db.get());
    dim->setXLine1Point(OdGePoint3d(0, 0, 0));
    dim->setXLine2Point(OdGePoint3d(25, 0, 0));
    dim->setDimLinePoint(OdGePoint3d(0, 4, 0));
    OdDbBlockTableRecordPtr ms =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    ms->appendEntity(dim.get());
    // The pointers to the dimension and to model space, which was opened for writing, are let go
    // before the drawing is written.
    dim.release();
    ms.release();
    odDbWriteFile(db.get(), from_utf8(input), {kDbSaveDxf, 23, false, 16});
  }
  std::string text;
  // Checks the premise: 0, not -1, shows that the dimension was saved and has no block. Otherwise
  // the counts below would prove nothing about rebuilding.
  ASSERT_EQ(0, dimensionBlockSize(input, text));
  ASSERT_EQ(0, init_sheetmill(0, folder.path.c_str()));
  const std::string line = " \"" + input + "\" \"" + output + "\" /2000";
  testing::internal::CaptureStdout();
  const int result = exec_sheetmill(line.c_str(), 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  // Stands before the ASSERT on the result, which would leave the test, so it runs after a failed
  // conversion too.
  init_sheetmill(0, nullptr);
  ASSERT_EQ(0, result) << printed;
  EXPECT_NE(std::string::npos, printed.find("Dimension blocks: 1 rebuilt")) << printed;
  EXPECT_EQ(10, dimensionBlockSize(output, text));
  // The definition points lie 25 apart along x, hence 25.0000. The first call returned before
  // setting the text, so this value comes from the output file.
  EXPECT_EQ("\\A1;25.0000", text);

  if (!mc_ezdxf_available()) GTEST_SKIP() << "ezdxf is not installed";
  // The script sits inside double quotes on the shell command line, so its own strings use single
  // quotes.
  const std::string script = "import ezdxf,sys\n"
                             "d=ezdxf.readfile(sys.argv[1])\n"
                             "dim=d.modelspace().query('DIMENSION')[0]\n"
                             "print(len(d.blocks.get(dim.dxf.geometry)))\n";
  const std::string command = "/usr/bin/python3 -c \"" + script + "\" '" + output + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(nullptr, pipe);
  char buffer[64] = {};
  const size_t n = std::fread(buffer, 1, sizeof buffer - 1, pipe);
  // pclose gives a wait status, not an exit code, so it is unpacked with the WIFEXITED and
  // WEXITSTATUS macros. A Python exception fails there, before the count is compared.
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ("10\n", std::string(buffer, n));
}

}  // namespace

}  // namespace missingBlockConversionTestFile
}  // namespace
