// Crafted drawings of a few hundred bytes to a few KB that crashed, hung or took gigabytes, and
// command lines whose values do not parse, each run through the command as a user runs it
// (under a time limit, so that a hang fails instead of stopping the suite).
#include "frontend/command/sheetmill_help.h"
#include "frontend/pdf_export.h"
#include "tests/frontend/hostile_support.h"
#include "tests/frontend/pdf_support.h"
#include "tests/frontend/program_support.h"
#include "tests/frontend/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace hostileInputTestFile
{
using pdfcheck::writeFile;

// A DICTIONARY that reaches itself again through its entries, after a block without its end and
// a block record without its table: 297 bytes.
std::string selfReachingDictionary()
{
  DxfText d;
  d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1015")(0, "ENDSEC");
  d(0, "SECTION")(2, "TABLES")(0, "TABLE")(2, "BLOCK_RECORD")(5, "32")(0, "ENDTAB")(0, "ENDSEC");
  d(0, "SECTION")(2, "BLOCKS")(0, "BLOCK")(100, "AcDbBlockBegin")(0, "ENDSEC");
  d(0, "SECTION")(2, "OBJECTS")(0, "DICTIONARY")(5, "A")(350, "2D")(0, "BLOCK_RECORD")(0, "SECTION");
  d(0, "DICTIONARY")(350, "2D")(0, "DICTIONARY")(5, "2D")(350, "37")(0, "ENDSEC")(0, "EOF");
  return d.str();
}

// A chain of dictionaries, each the only entry of the one before: deeper than any stack holds
// as recursion.
std::string dictionaryChain(int count)
{
  DxfText d;
  d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1015")(9, "$HANDSEED")(5, "FFFFFF")(0, "ENDSEC");
  d(0, "SECTION")(2, "OBJECTS");
  char handle[16], next[16], owner[16];
  for (int i = 0; i < count; ++i) {
    std::snprintf(handle, sizeof handle, "%X", 0x100 + i);
    std::snprintf(next, sizeof next, "%X", 0x101 + i);
    std::snprintf(owner, sizeof owner, "%X", i ? 0xFF + i : 0);
    d(0, "DICTIONARY")(5, handle)(330, owner)(100, "AcDbDictionary");
    if (i + 1 < count) d(3, "K" + std::to_string(i))(350, next);
  }
  d(0, "ENDSEC")(0, "EOF");
  return d.str();
}

// R12: blocks B0 to B(levels-1), each inserting the one below twice; B0 holds one line; model
// space inserts the top one. No $EXTMIN or $EXTMAX.
std::string nestedBlocks(int levels)
{
  DxfText d;
  d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1009")(0, "ENDSEC");
  d(0, "SECTION")(2, "BLOCKS");
  for (int i = 0; i < levels; ++i) {
    d(0, "BLOCK")(8, "0")(2, "B" + std::to_string(i))(70, "0")(10, 0.0)(20, 0.0)(30, 0.0);
    if (i == 0) {
      d(0, "LINE")(8, "0")(10, 0.0)(20, 0.0)(30, 0.0)(11, 1.0)(21, 1.0)(31, 0.0);
    } else {
      for (int k = 0; k < 2; ++k) d(0, "INSERT")(8, "0")(2, "B" + std::to_string(i - 1))(10, double(k))(20, 0.0)(30, 0.0);
    }
    d(0, "ENDBLK")(8, "0");
  }
  d(0, "ENDSEC")(0, "SECTION")(2, "ENTITIES");
  d(0, "INSERT")(8, "0")(2, "B" + std::to_string(levels - 1))(10, 0.0)(20, 0.0)(30, 0.0);
  d(0, "ENDSEC")(0, "EOF");
  return d.str();
}

class HostileInput : public ::testing::Test
{
protected:
  TempFolder folder{"fehostile"};
  const std::string& dir = folder.path;
};

// No conversion of the self-reaching dictionary, or of a chain of 20,000 dictionaries, ends in a
// crash (a recursion that ran out of stack): each ends with a result and its summary.
TEST_F(HostileInput, ADictionaryThatReachesItselfOrADeepChainEndsWithAResult)
{
  ASSERT_FALSE(dir.empty());
  writeFile(dir + "self.dxf", selfReachingDictionary());
  writeFile(dir + "chain.dxf", dictionaryChain(20000));
  for (const char* input : {"self.dxf", "chain.dxf"})
    for (const char* output : {"out.dxf", "out.dwg", "out12.dxf /12", "out10.dwg /2010", "outr.dwg /RECOVER",
                               "outa.dxf /AUDIT", "out.pdf"}) {
      SCOPED_TRACE(std::string(input) + " -> " + output);
      std::string out;
      const int status = sheetmillWithin("'" + dir + input + "' " + dir + output, out);
      EXPECT_TRUE(status == 0 || status == 1 || status == 3) << status << "\n" << out;
      EXPECT_NE(std::string::npos, out.find("End Translation.")) << out;
    }
  // The self-reaching dictionary's drawing, whose block table names no space blocks, gets them
  // on reading and converts to every form: the block table entry without its record is passed
  // over by the pre-save walks.
  std::string out;
  for (const char* output :
       {"self-out.dxf", "self-out.dwg", "self12.dxf /12", "self12.dwg /12", "self.pdf", "selfa.dxf /AUDIT"})
    EXPECT_EQ(0, sheetmillWithin("'" + dir + "self.dxf' " + dir + output, out)) << output << "\n" << out;
  const int recovered = sheetmillWithin("'" + dir + "self.dxf' " + dir + "selfr.dwg /RECOVER", out);
  EXPECT_TRUE(recovered == 1 || recovered == 3) << recovered << "\n" << out;
  // The chain itself saves whole and reads back.
  ASSERT_EQ(0, sheetmillWithin("'" + dir + "chain.dxf' " + dir + "chain.dwg /2000", out)) << out;
  ASSERT_EQ(0, sheetmillWithin("'" + dir + "chain.dwg' " + dir + "back.dxf", out)) << out;
  std::ifstream back(dir + "back.dxf");
  std::string line;
  int dictionaries = 0;
  while (std::getline(back, line)) dictionaries += line.compare(0, 10, "DICTIONARY") == 0;
  EXPECT_LT(20000, dictionaries);
}

// Drawings of 2000 whose objects reach themselves: a line that is its own reactor and its own
// extension dictionary, groups holding themselves and each other, two dictionaries owning each
// other, an xrecord held by its own extension dictionary; and an R12 block inserting itself.
std::vector<std::pair<std::string, std::string>> cyclicDrawings()
{
  const auto header = [](DxfText& d, const char* version) {
    d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, version)(9, "$HANDSEED")(5, "FFFF")(0, "ENDSEC");
  };
  const auto line = [](DxfText& d, const char* handle) {
    d(0, "LINE")(5, handle);
    return [&d]() {
      d(100, "AcDbEntity")(8, "0")(100, "AcDbLine")(10, 0.0)(20, 0.0)(30, 0.0)(11, 1.0)(21, 1.0)(31, 0.0);
    };
  };
  std::vector<std::pair<std::string, std::string>> files;
  {
    DxfText d;
    header(d, "AC1015");
    d(0, "SECTION")(2, "ENTITIES");
    auto rest = line(d, "A0");
    d(102, "{ACAD_REACTORS")(330, "A0")(102, "}")(102, "{ACAD_XDICTIONARY")(360, "A0")(102, "}");
    rest();
    d(0, "ENDSEC")(0, "EOF");
    files.emplace_back("selfline.dxf", d.str());
  }
  const auto withObjects = [&](const char* name, const std::function<void(DxfText&)>& objects) {
    DxfText d;
    header(d, "AC1015");
    d(0, "SECTION")(2, "ENTITIES");
    line(d, "A0")();
    d(0, "ENDSEC")(0, "SECTION")(2, "OBJECTS");
    objects(d);
    d(0, "ENDSEC")(0, "EOF");
    files.emplace_back(name, d.str());
  };
  withObjects("selfgroup.dxf", [](DxfText& d) {
    d(0, "DICTIONARY")(5, "C")(330, "0")(100, "AcDbDictionary")(3, "ACAD_GROUP")(350, "D");
    d(0, "DICTIONARY")(5, "D")(330, "C")(100, "AcDbDictionary")(3, "G1")(350, "B0")(3, "G2")(350, "B1");
    d(0, "GROUP")(5, "B0")(330, "D")(100, "AcDbGroup")(300, "g")(70, "0")(71, "1")(340, "B0")(340, "A0")(340, "B1");
    d(0, "GROUP")(5, "B1")(330, "D")(100, "AcDbGroup")(300, "h")(70, "0")(71, "1")(340, "B0")(340, "B1");
  });
  withObjects("dictloop.dxf", [](DxfText& d) {
    d(0, "DICTIONARY")(5, "C")(330, "0")(100, "AcDbDictionary")(3, "X")(350, "D");
    d(0, "DICTIONARY")(5, "D")(330, "E")(100, "AcDbDictionary")(3, "Y")(350, "E");
    d(0, "DICTIONARY")(5, "E")(330, "D")(100, "AcDbDictionary")(3, "Z")(350, "D")(3, "C")(350, "C");
  });
  withObjects("selfxrec.dxf", [](DxfText& d) {
    d(0, "DICTIONARY")(5, "C")(330, "0")(100, "AcDbDictionary")(3, "R")(350, "D");
    d(0, "XRECORD")(5, "D")(102, "{ACAD_XDICTIONARY")(360, "E")(102, "}")(330, "C")(100, "AcDbXrecord")(1, "x");
    d(0, "DICTIONARY")(5, "E")(330, "D")(100, "AcDbDictionary")(3, "S")(350, "D");
  });
  {
    DxfText d;
    d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1009")(0, "ENDSEC")(0, "SECTION")(2, "BLOCKS");
    d(0, "BLOCK")(8, "0")(2, "S")(70, "0")(10, 0.0)(20, 0.0)(30, 0.0);
    d(0, "INSERT")(8, "0")(2, "S")(10, 1.0)(20, 0.0)(30, 0.0)(0, "ENDBLK")(8, "0")(0, "ENDSEC");
    d(0, "SECTION")(2, "ENTITIES")(0, "INSERT")(8, "0")(2, "S")(10, 0.0)(20, 0.0)(30, 0.0)(0, "ENDSEC")(0, "EOF");
    files.emplace_back("r12self.dxf", d.str());
  }
  return files;
}

// Every walk of the steps a user can ask for (audit, purge, explode, R12 DWG, a page, an
// insert of the drawing into itself) ends on drawings whose objects reach themselves, with the
// conversion done.
TEST_F(HostileInput, DrawingsWhoseObjectsReachThemselvesConvertThroughEveryStep)
{
  ASSERT_FALSE(dir.empty());
  for (const auto& file : cyclicDrawings()) {
    writeFile(dir + file.first, file.second);
    for (const std::string& output : {std::string("a.dxf /AUDIT"), std::string("p.dxf /PURGE=7"),
                                      std::string("x.dxf /X=255"), std::string("r12.dwg /12"), std::string("page.pdf"),
                                      "i.dxf '/INSERT=" + dir + file.first + "'"}) {
      SCOPED_TRACE(file.first + " -> " + output);
      std::string out;
      const int status = sheetmillWithin("'" + dir + file.first + "' " + dir + output, out);
      // The audit erases a reference that inserts its own block, and says that the output lacks it.
      if (out.find("erased by the audit") != std::string::npos) {
        EXPECT_EQ(3, status) << out;
      } else {
        EXPECT_EQ(0, status) << out;
      }
      EXPECT_NE(std::string::npos, out.find("End Translation.")) << out;
    }
  }
}

// A drawing of a later release without a TABLES section (or with only some of its tables) gets
// the tables, the space blocks and the records every drawing holds when it is read, so that a
// page can be drawn from its active viewport and an R12 DWG names layer 0 as the current layer.
TEST_F(HostileInput, ADrawingWithoutItsTablesGetsThemOnReading)
{
  ASSERT_FALSE(dir.empty());
  DxfText d;
  d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1015")(0, "ENDSEC");
  d(0, "SECTION")(2, "ENTITIES")(0, "LINE")(8, "0")(10, 0.0)(20, 0.0)(11, 5.0)(21, 5.0)(0, "ENDSEC")(0, "EOF");
  writeFile(dir + "notables.dxf", d.str());
  DxfText some;
  some(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1018")(0, "ENDSEC");
  some(0, "SECTION")(2, "TABLES")(0, "TABLE")(2, "LAYER")(5, "2")(70, "1")(0, "LAYER")(5, "10")(2, "0")(70, "0")(62, "7")(6, "Continuous");
  some(0, "ENDTAB")(0, "ENDSEC")(0, "SECTION")(2, "ENTITIES")(0, "CIRCLE")(8, "0")(10, 1.0)(20, 1.0)(40, 2.0);
  some(0, "ENDSEC")(0, "EOF");
  writeFile(dir + "sometables.dxf", some.str());
  for (const char* input : {"notables.dxf", "sometables.dxf"})
    for (const char* output : {"out.pdf", "out.dwg", "out.dxf", "out12.dxf /12", "out12.dwg /12"}) {
      SCOPED_TRACE(std::string(input) + " -> " + output);
      std::string out;
      EXPECT_EQ(0, sheetmillWithin("'" + dir + input + "' " + dir + output, out)) << out;
    }
  // The line is on the page.
  const std::string pdftoppm = pdfcheck::tool("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  std::string out;
  ASSERT_EQ(0, sheetmillWithin("'" + dir + "notables.dxf' " + dir + "page.pdf", out)) << out;
  ASSERT_EQ(0, runProgram(pdftoppm + " -r 30 -gray '" + dir + "page.pdf' '" + dir + "page'", out)) << out;
  const std::vector<std::string> pages = pdfcheck::filesNamed(dir, "page", ".pgm");
  ASSERT_EQ(1u, pages.size());
  const std::string image = pdfcheck::readAll(dir + pages[0]);
  // P5, width, height, maximum, then one byte per pixel: the raster ends the file.
  int dark = 0;
  size_t pixels = 0;
  std::istringstream header(image);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  header >> magic >> width >> height >> maximum;
  ASSERT_EQ("P5", magic);
  pixels = size_t(width) * size_t(height);
  ASSERT_LE(pixels, image.size());
  for (size_t i = image.size() - pixels; i < image.size(); ++i) dark += (unsigned char)image[i] < 255;
  EXPECT_LT(0, dark);
}

// Forty blocks, each inserting the one below twice (2^39 lines in all): the extents that the
// conversion measures take each block once.
TEST_F(HostileInput, NestedBlockReferencesAreMeasuredOncePerBlock)
{
  ASSERT_FALSE(dir.empty());
  writeFile(dir + "nested.dxf", nestedBlocks(40));
  for (const char* output : {"out12.dxf /12", "out.dwg /2000", "out.dxf /2010"}) {
    SCOPED_TRACE(output);
    std::string out;
    EXPECT_EQ(0, sheetmillWithin("'" + dir + "nested.dxf' " + dir + output, out)) << out;
  }
}

// R12: one line in a block that a grid of rows x columns references.
std::string gridOfCells(int rows, int columns)
{
  DxfText d;
  d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1009")(0, "ENDSEC");
  d(0, "SECTION")(2, "BLOCKS")(0, "BLOCK")(8, "0")(2, "CELL")(70, "0")(10, 0.0)(20, 0.0)(30, 0.0);
  d(0, "LINE")(8, "0")(10, 0.0)(20, 0.0)(30, 0.0)(11, 1.0)(21, 1.0)(31, 0.0)(0, "ENDBLK")(8, "0")(0, "ENDSEC");
  d(0, "SECTION")(2, "ENTITIES")(0, "INSERT")(8, "0")(2, "CELL")(10, 0.0)(20, 0.0)(30, 0.0);
  d(70, std::to_string(columns))(71, std::to_string(rows))(44, 2.0)(45, 2.0)(0, "ENDSEC")(0, "EOF");
  return d.str();
}

// A page draws under a budget of nested references and primitives (the settings' MaxReferences
// and MaxPrimitives, here small): forty blocks inserting the one below twice, and a grid of
// 32,767 x 32,767 cells, are refused with their code and text instead of drawing for ever;
// within the budget the page is written.
TEST_F(HostileInput, APageDrawsUnderABudgetOfReferencesAndPrimitives)
{
  ASSERT_FALSE(dir.empty());
  writeFile(dir + "nested.dxf", nestedBlocks(40));
  writeFile(dir + "small.dxf", nestedBlocks(8));
  writeFile(dir + "grid.dxf", gridOfCells(32767, 32767));
  const struct
  {
    const char* settings;
    const char* input;
    int result;
  } cases[] = {
      {"MaxReferences=5000\n", "nested.dxf", kPdfExportFailed},
      {"MaxReferences=5000\n", "grid.dxf", kPdfExportFailed},
      {"MaxPrimitives=5000\n", "grid.dxf", kPdfExportFailed},
      {"MaxReferences=5000\n", "small.dxf", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + c.input);
    writeFile(dir + "shtmill.ini", std::string("[PDF]\n") + c.settings);
    std::string out;
    EXPECT_EQ(c.result, pdfcheck::convert(dir, "\"" + dir + c.input + "\" \"" + dir + "out.pdf\"", out)) << out;
    if (c.result == 0) {
      EXPECT_TRUE(pdfcheck::exists(dir + "out.pdf")) << out;
    } else {
      EXPECT_NE(std::string::npos, out.find("0:Error: PDF export (0x1000D) The page draws more primitives or nested "
                                            "references (blocks inside blocks, grid cells) than its budget allows"))
          << out;
      EXPECT_FALSE(pdfcheck::exists(dir + "out.pdf"));
    }
    unlink((dir + "out.pdf").c_str());
  }
}

// R12: blocks B0 to B(levels-1), each inserting the one below once; B0 holds one line.
std::string chainOfBlocks(int levels)
{
  DxfText d;
  d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1009")(0, "ENDSEC")(0, "SECTION")(2, "BLOCKS");
  for (int i = 0; i < levels; ++i) {
    d(0, "BLOCK")(8, "0")(2, "B" + std::to_string(i))(70, "0")(10, 0.0)(20, 0.0)(30, 0.0);
    if (i == 0) d(0, "LINE")(8, "0")(10, 0.0)(20, 0.0)(30, 0.0)(11, 1.0)(21, 1.0)(31, 0.0);
    else d(0, "INSERT")(8, "0")(2, "B" + std::to_string(i - 1))(10, 0.001)(20, 0.0)(30, 0.0);
    d(0, "ENDBLK")(8, "0");
  }
  d(0, "ENDSEC")(0, "SECTION")(2, "ENTITIES");
  d(0, "INSERT")(8, "0")(2, "B" + std::to_string(levels - 1))(10, 0.0)(20, 0.0)(30, 0.0)(0, "ENDSEC")(0, "EOF");
  return d.str();
}

// References nested 5,000 deep (each level a few stack frames of the drawing) end the page and
// the DWF layout with the budget's code and text instead of running out of stack (a failed export:
// exit status 1); conversions to DWG and DXF keep the whole chain.
TEST_F(HostileInput, ReferencesNestedDeeperThanAStackHoldsEndTheExportWithItsText)
{
  ASSERT_FALSE(dir.empty());
  writeFile(dir + "chain.dxf", chainOfBlocks(5000));
  std::string out;
  EXPECT_EQ(1, sheetmillWithin("'" + dir + "chain.dxf' " + dir + "out.pdf", out)) << out;
  EXPECT_NE(std::string::npos, out.find("or references nested more than 500 deep: not exported.")) << out;
  for (const char* output : {"out.dwf", "out.dwfx"}) {
    SCOPED_TRACE(output);
    EXPECT_EQ(1, sheetmillWithin("'" + dir + "chain.dxf' " + dir + output, out)) << out;
    EXPECT_NE(std::string::npos, out.find("layout \"Model\" draws more primitives or nested references")) << out;
    EXPECT_FALSE(pdfcheck::exists(dir + output));
  }
  for (const char* output : {"out.dwg", "out12.dxf /12"}) {
    SCOPED_TRACE(output);
    EXPECT_EQ(0, sheetmillWithin("'" + dir + "chain.dxf' " + dir + output, out)) << out;
  }
}

// R12: a line from (0, 0) to (10, 10) and one more entity.
std::string lineAnd(const std::function<void(DxfText&)>& more)
{
  DxfText d;
  d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1009")(0, "ENDSEC")(0, "SECTION")(2, "ENTITIES");
  d(0, "LINE")(8, "0")(10, 0.0)(20, 0.0)(30, 0.0)(11, 10.0)(21, 10.0)(31, 0.0);
  more(d);
  d(0, "ENDSEC")(0, "EOF");
  return d.str();
}

// One entity no page can hold costs that entity, not the page: a line to (1e18, 1e18) is left
// out with a line naming it, the page is fitted to the rest and the run's result says that
// something is left out; a text of height 1e20 no longer fails the export, nor does a circle far
// out that the view makes tiny.
TEST_F(HostileInput, AnEntityNoPageHoldsIsLeftOutAndThePageIsWritten)
{
  ASSERT_FALSE(dir.empty());
  writeFile(dir + "line.dxf", lineAnd([](DxfText& d) {
              d(0, "LINE")(8, "0")(10, 0.0)(20, 0.0)(30, 0.0)(11, 1e18)(21, 1e18)(31, 0.0);
            }));
  writeFile(dir + "text.dxf", lineAnd([](DxfText& d) {
              d(0, "TEXT")(8, "0")(10, 0.0)(20, 0.0)(30, 0.0)(40, 1e20)(1, "HUGE");
            }));
  std::string out;
  EXPECT_EQ(kSheetmillExitRepaired, sheetmillWithin("'" + dir + "line.dxf' " + dir + "line.pdf", out)) << out;
  EXPECT_NE(std::string::npos, out.find("\nResult: 2\n")) << out;
  EXPECT_NE(std::string::npos, out.find("Warning: PDF export: 1 entities could not be drawn and are left out of the "
                                        "page (it reaches beyond 1e15 drawing units): handles 22"))
      << out;
  EXPECT_NE(std::string::npos, out.find("Export: ok (PDF, 1 page(s))")) << out;
  const std::string page = pdfcheck::readAll(dir + "line.pdf");
  EXPECT_NE(std::string::npos, page.find("%PDF-1.4")) << out;
  EXPECT_EQ(kSheetmillExitRepaired, sheetmillWithin("'" + dir + "text.dxf' " + dir + "text.pdf", out)) << out;
  EXPECT_NE(std::string::npos, out.find("Export: ok (PDF, 1 page(s))")) << out;
  // A circle at 1e14 is within reach: the page holds it, however small the view makes it.
  writeFile(dir + "far.dxf", lineAnd([](DxfText& d) {
              d(0, "CIRCLE")(8, "0")(10, 1e14)(20, 1e14)(30, 0.0)(40, 5.0);
            }));
  EXPECT_EQ(0, sheetmillWithin("'" + dir + "far.dxf' " + dir + "far.pdf", out)) << out;
  EXPECT_NE(std::string::npos, out.find("Export: ok (PDF, 1 page(s))")) << out;
  EXPECT_EQ(std::string::npos, out.find("left out")) << out;
  // A dimension and a leader drawn at DIMSCALE 1e300, an aligned text and an MTEXT of height
  // 1e20 in a drawing of 2000: the page is written, to PDF and to DWG.
  DxfText d;
  d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1015")(9, "$DIMSCALE")(40, 1e300)(0, "ENDSEC");
  d(0, "SECTION")(2, "ENTITIES")(0, "LINE")(8, "0")(10, 0.0)(20, 0.0)(11, 10.0)(21, 10.0);
  d(0, "MTEXT")(8, "0")(10, 0.0)(20, 0.0)(40, 1e20)(41, 1e20)(1, "HUGE MTEXT");
  d(0, "TEXT")(8, "0")(10, 0.0)(20, 0.0)(40, 1e20)(72, "1")(11, 5.0)(21, 5.0)(1, "HUGE");
  d(0, "DIMENSION")(8, "0")(10, 5.0)(20, 5.0)(11, 2.0)(21, 6.0)(70, "1")(13, 0.0)(23, 0.0)(14, 10.0)(24, 0.0);
  d(0, "LEADER")(8, "0")(3, "STANDARD")(76, "2")(10, 0.0)(20, 0.0)(10, 5.0)(20, 5.0)(0, "ENDSEC")(0, "EOF");
  writeFile(dir + "scale.dxf", d.str());
  EXPECT_EQ(kSheetmillExitRepaired, sheetmillWithin("'" + dir + "scale.dxf' " + dir + "scale.pdf", out)) << out;
  EXPECT_NE(std::string::npos, out.find("Export: ok (PDF, 1 page(s))")) << out;
  EXPECT_EQ(0, sheetmillWithin("'" + dir + "scale.dxf' " + dir + "scale.dwg", out)) << out;
}

// A handle of eight significant bytes (found by the DWG fuzz target once it saved what it
// loaded): the handle map of DWG R2000 counts its bytes without shifting by 64 bits, and the
// drawing reads back with it.
// Arcs and ellipses whose angles and parameters lie as far apart as a double allows, in a drawing
// of a release that has ellipses: angles are brought within a turn in constant time (a turn at a
// time never ended; an ellipse whose end parameter was 1e20 kept that sweep, and its PDF and DWF
// drew quarter after quarter of it), and every output is written. The DXF written keeps each
// ellipse, its parameters within a turn of each other.
TEST_F(HostileInput, AnglesAsLargeAsADoubleEndInTime)
{
  ASSERT_FALSE(dir.empty());
  DxfText d;
  d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1015")(0, "ENDSEC");
  d(0, "SECTION")(2, "ENTITIES");
  d(0, "ARC")(8, "0")(10, 0.0)(20, 0.0)(30, 0.0)(40, 5.0)(50, 1e300)(51, 1.0);
  d(0, "ARC")(8, "0")(10, 20.0)(20, 0.0)(30, 0.0)(40, 5.0)(50, -1e290)(51, 1e290);
  const double params[][2] = {{1e300, 2.0}, {0.0, 1e20}, {-1e30, 0.5}, {1e15, -1e15}};
  for (const auto& p : params) {
    d(0, "ELLIPSE")(8, "0")(100, "AcDbEntity")(100, "AcDbEllipse")(10, 40.0)(20, 0.0)(30, 0.0)(11, 5.0)(21, 0.0)(31, 0.0);
    d(210, 0.0)(220, 0.0)(230, 1.0)(40, 0.5)(41, p[0])(42, p[1]);
  }
  d(0, "ENDSEC")(0, "EOF");
  writeFile(dir + "angles.dxf", d.str());
  for (const char* output : {"angles.pdf", "angles.dwf", "angles.dwfx", "angles.dwg", "angles.dxf.dxf", "angles12.dxf /12",
                             "angles10.dwg /2010"}) {
    SCOPED_TRACE(output);
    std::string out;
    const int status = sheetmillWithin("'" + dir + "angles.dxf' " + dir + output, out);
    EXPECT_TRUE(status == 0 || status == 3) << status << "\n" << out;
  }
  std::ifstream in(dir + "angles.dxf.dxf");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find_last_not_of(" \r") + 1));
  int ellipses = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    if (lines[i].find_first_not_of(' ') == std::string::npos || std::stoi(lines[i]) != 0 || lines[i + 1] != "ELLIPSE") continue;
    ++ellipses;
    double start = 0.0, end = 0.0;
    for (std::size_t j = i + 2; j + 1 < lines.size() && std::stoi(lines[j]) != 0; j += 2) {
      if (std::stoi(lines[j]) == 41) start = std::stod(lines[j + 1]);
      if (std::stoi(lines[j]) == 42) end = std::stod(lines[j + 1]);
    }
    EXPECT_LE(std::fabs(start), 64 * 6.283185307179586) << "ellipse " << ellipses;
    EXPECT_GT(end, start) << "ellipse " << ellipses;
    EXPECT_LE(end - start, 6.283185307179586 + 1e-9) << "ellipse " << ellipses;
  }
  EXPECT_EQ(4, ellipses);
}

TEST_F(HostileInput, AHandleOfEightBytesSavesAsDwg)
{
  ASSERT_FALSE(dir.empty());
  DxfText d;
  d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1015")(9, "$HANDSEED")(5, "FF00000000000010")(0, "ENDSEC");
  d(0, "SECTION")(2, "ENTITIES")(0, "LINE")(5, "FF00000000000001")(100, "AcDbEntity")(8, "0")(100, "AcDbLine");
  d(10, 0.0)(20, 0.0)(30, 0.0)(11, 1.0)(21, 1.0)(31, 0.0)(0, "ENDSEC")(0, "EOF");
  writeFile(dir + "handle.dxf", d.str());
  std::string out;
  const std::string halt = "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ";
  ASSERT_EQ(0, runProgram(halt + "timeout -s KILL 60 " + SHEETMILL_PROGRAM + " '" + dir + "handle.dxf' " + dir +
                              "handle.dwg /2000",
                          out))
      << out;
  EXPECT_EQ(std::string::npos, out.find("runtime error")) << out;
  ASSERT_EQ(0, sheetmillWithin("'" + dir + "handle.dwg' " + dir + "back.dxf", out)) << out;
  EXPECT_NE(std::string::npos, pdfcheck::readAll(dir + "back.dxf").find("FF00000000000001"));
}

// The handle (group 5) of each LINE of a DXF text, in the order of the file.
std::vector<std::string> lineHandles(const std::string& dxf)
{
  std::istringstream in(dxf);
  std::vector<std::string> handles;
  std::string code, value;
  bool inLine = false;
  while (std::getline(in, code) && std::getline(in, value)) {
    const int group = std::atoi(code.c_str());
    if (!value.empty() && value.back() == '\r') value.pop_back();
    if (group == 0) inLine = value == "LINE";
    if (inLine && group == 5) handles.push_back(value);
  }
  return handles;
}

// Two LINEs of one handle in a drawing whose handle seed is the top of the range (and, in the
// last row, a seed below their handle): the second gets a free handle (below the seed, which
// no handle passes), both are kept, the line names the new handle and the run exits as a lossy
// run does, in DXF, DWG and recovered outputs and from R2000 and R12 DXF.
TEST_F(HostileInput, TwoRecordsOfOneHandleAreBothKeptUnderAnyHandleSeed)
{
  ASSERT_FALSE(dir.empty());
  const auto drawing = [](const char* release, const char* seed) {
    DxfText d;
    d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, release)(9, "$HANDLING")(70, "1")(9, "$HANDSEED")(5, seed);
    d(0, "ENDSEC")(0, "SECTION")(2, "ENTITIES");
    for (double y : {0.0, 1.0}) {
      d(0, "LINE")(5, "30");
      if (std::string(release) != "AC1009") d(100, "AcDbEntity")(8, "0")(100, "AcDbLine");
      else d(8, "0");
      d(10, 0.0)(20, y)(30, 0.0)(11, 1.0)(21, y)(31, 0.0);
    }
    d(0, "ENDSEC")(0, "EOF");
    return d.str();
  };
  writeFile(dir + "top.dxf", drawing("AC1015", "FFFFFFFFFFFFFFFF"));
  writeFile(dir + "top12.dxf", drawing("AC1009", "FFFFFFFFFFFFFFFF"));
  writeFile(dir + "low.dxf", drawing("AC1015", "20"));
  const struct
  {
    const char* input;
    const char* output;
    const char* read;  // the DXF whose LINEs are counted
  } cases[] = {
      {"top.dxf", "out.dxf", "out.dxf"},    {"top.dxf", "out.dwg /2000", nullptr},
      {"top.dxf", "outr.dxf /RECOVER", "outr.dxf"}, {"top12.dxf", "out12.dxf", "out12.dxf"},
      {"low.dxf", "low.dxf2.dxf", "low.dxf2.dxf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " -> " + c.output);
    std::string out;
    EXPECT_EQ(3, sheetmillWithin("'" + dir + c.input + "' " + dir + c.output, out)) << out;
    const bool recovered = std::string(c.output).find("/RECOVER") != std::string::npos;
    EXPECT_NE(std::string::npos, out.find(recovered ? "LINE: (30) Handle in use (Invalid; Set to ("
                                                    : "Warning: LINE (30) Handle in use - Set to ("))
        << out;
    EXPECT_EQ(std::string::npos, out.find("Handle already exists")) << out;
    std::string read = c.read ? dir + c.read : std::string();
    if (!c.read) {
      ASSERT_EQ(0, sheetmillWithin("'" + dir + "out.dwg' " + dir + "back.dxf", out)) << out;
      read = dir + "back.dxf";
    }
    const std::vector<std::string> handles = lineHandles(pdfcheck::readAll(read));
    ASSERT_EQ(2u, handles.size()) << read;
    EXPECT_NE(handles[0], handles[1]);
  }
}

// A drawing of one hatch of ANSI31 lines the given distance apart over a square of side 1000.
std::string squareHatchDxf(double spacing)
{
  DxfText d;
  d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1015")(9, "$HANDSEED")(5, "FFFF")(0, "ENDSEC");
  d(0, "SECTION")(2, "ENTITIES")(0, "HATCH")(5, "100")(100, "AcDbEntity")(8, "0")(100, "AcDbHatch");
  d(10, 0.0)(20, 0.0)(30, 0.0)(210, 0.0)(220, 0.0)(230, 1.0)(2, "ANSI31")(70, "0")(71, "0")(91, "1");
  d(92, "3")(72, "0")(73, "1")(93, "4");
  for (const std::array<double, 2>& corner : {std::array<double, 2>{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}})
    d(10, corner[0])(20, corner[1]);
  d(97, "0")(75, "0")(76, "1")(52, 0.0)(41, 1.0)(77, "0")(78, "1")(53, 45.0)(43, 0.0)(44, 0.0);
  d(45, -0.70710678 * spacing)(46, 0.70710678 * spacing)(79, "0")(98, "0")(0, "ENDSEC")(0, "EOF");
  return d.str();
}

off_t fileSize(const std::string& path)
{
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : off_t(1) << 40;
}

// A hatch of ANSI31 lines 1e-4 apart over a square of side 1000 (14 million lines) is over the
// budget of hatch patterns: the R12 DXF holds its outline instead of nothing, and a line of
// the log names it.
TEST_F(HostileInput, AHatchOverTheBudgetOfPatternsIsDrawnAsItsOutlineAndSaysSo)
{
  ASSERT_FALSE(dir.empty());
  writeFile(dir + "hatch.dxf", squareHatchDxf(1e-4));
  std::string out;
  // The run says what it lost and exits as a lossy run does (result 2, status 3).
  ASSERT_EQ(3, sheetmillWithin("'" + dir + "hatch.dxf' " + dir + "out.dxf /12", out)) << out;
  EXPECT_NE(std::string::npos, out.find("Warning: Hatch 100: its pattern ANSI31 draws more lines than the budget of "
                                        "hatch patterns allows: drawn as its outline"))
      << out;
  EXPECT_NE(std::string::npos, out.find("1 hatches drawn as their outlines: their patterns pass the budget")) << out;
  // A DWFx export draws it under the same budget: its outline, said alike.
  ASSERT_EQ(3, sheetmillWithin("'" + dir + "hatch.dxf' " + dir + "out.dwfx", out)) << out;
  EXPECT_NE(std::string::npos, out.find("1 hatches drawn as their outlines")) << out;
  EXPECT_GT(off_t(8) << 20, fileSize(dir + "out.dwfx"));
  // The hatch's block holds the outline: one closed polyline.
  const std::string r12 = pdfcheck::readAll(dir + "out.dxf");
  EXPECT_NE(std::string::npos, r12.find("POLYLINE")) << "the outline is kept";
  EXPECT_GT(size_t(1) << 20, r12.size());
}

// A hatch of 141,000 lines (0.01 apart) is within the drawing's budget of patterns, but a save
// that writes its pattern as line entities (R12) would hold 141,000 of them in memory and in
// the file: it saves the outline, says so and exits as a lossy run does; a later release keeps
// the hatch itself.
TEST_F(HostileInput, AHatchOfMoreLinesThanASavedHatchHoldsIsSavedAsItsOutline)
{
  ASSERT_FALSE(dir.empty());
  writeFile(dir + "dense.dxf", squareHatchDxf(0.01));
  std::string out;
  ASSERT_EQ(3, sheetmillWithin("'" + dir + "dense.dxf' " + dir + "out12.dxf /12", out)) << out;
  EXPECT_NE(std::string::npos, out.find("Warning: Hatch 100: its pattern ANSI31 draws more lines than the budget of "
                                        "hatch patterns allows: drawn as its outline"))
      << out;
  EXPECT_NE(std::string::npos, out.find("1 hatches drawn as their outlines")) << out;
  EXPECT_GT(off_t(1) << 20, fileSize(dir + "out12.dxf"));
  EXPECT_NE(std::string::npos, pdfcheck::readAll(dir + "out12.dxf").find("POLYLINE")) << "the outline is kept";
  ASSERT_EQ(0, sheetmillWithin("'" + dir + "dense.dxf' " + dir + "out2000.dxf", out)) << out;
  EXPECT_NE(std::string::npos, pdfcheck::readAll(dir + "out2000.dxf").find("HATCH")) << out;
}

// A save that a field of the format cannot carry fails with a message that names what did not
// fit and the limit: an R12 DWG table of more records than its indexes reach, an MTEXT longer
// than a DWG string holds (its record and handle named).
TEST_F(HostileInput, AValueTheFormatCannotHoldNamesItselfAndTheLimit)
{
  ASSERT_FALSE(dir.empty());
  DxfText layers;
  layers(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1009")(0, "ENDSEC");
  layers(0, "SECTION")(2, "TABLES")(0, "TABLE")(2, "LAYER")(70, "40000");
  for (int i = 0; i < 40000; ++i) layers(0, "LAYER")(2, "L" + std::to_string(i))(70, "0")(62, "7")(6, "CONTINUOUS");
  layers(0, "ENDTAB")(0, "ENDSEC")(0, "SECTION")(2, "ENTITIES")(0, "ENDSEC")(0, "EOF");
  writeFile(dir + "layers.dxf", layers.str());
  DxfText mtext;
  mtext(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1015")(0, "ENDSEC");
  mtext(0, "SECTION")(2, "ENTITIES")(0, "MTEXT")(5, "2C")(100, "AcDbEntity")(8, "0")(100, "AcDbMText");
  mtext(10, 0.0)(20, 0.0)(30, 0.0)(40, 1.0)(41, 100.0);
  for (int i = 0; i < 280; ++i) mtext(3, std::string(250, 'x'));
  mtext(1, "x")(0, "ENDSEC")(0, "EOF");
  writeFile(dir + "mtext.dxf", mtext.str());
  const struct
  {
    const char* input;
    const char* switches;
    const char* line;
  } cases[] = {
      {"layers.dxf", "/12", "0:Error: (28) Invalid index: the layer table holds 40001 records; R12 DWG holds at most 32768"},
      {"mtext.dxf", "/2000",
       "0:Error: (145) Out of range: AcDbMText(2C): a text of 70001 characters; DWG holds at most 65535"},
      {"mtext.dxf", "/2010",
       "0:Error: (145) Out of range: AcDbMText(2C): a text of 70001 characters; DWG holds at most 65535"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " " + c.switches);
    std::string out;
    EXPECT_EQ(1, sheetmillWithin("'" + dir + c.input + "' " + dir + "out.dwg " + c.switches, out)) << out;
    EXPECT_NE(std::string::npos, out.find(c.line)) << out;
  }
}

// A table whose rows and columns are not the cells it holds cannot be read and is left out: the
// run says so in a line and in its exit status (3, as a drawing repaired by recovery), and the
// rest of the drawing is written.
TEST_F(HostileInput, ATableOfImpossibleCountsLeftOutSaysSoInTheExitStatus)
{
  ASSERT_FALSE(dir.empty());
  DxfText d;
  d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1015")(0, "ENDSEC")(0, "SECTION")(2, "ENTITIES");
  d(0, "ACAD_TABLE")(5, "2A")(100, "AcDbEntity")(8, "0")(100, "AcDbBlockReference")(2, "*T1");
  d(10, 0.0)(20, 0.0)(30, 0.0)(100, "AcDbTable")(280, "0")(91, "1000000")(92, "1000000")(141, 1.0)(142, 1.0);
  d(0, "LINE")(5, "2B")(100, "AcDbEntity")(8, "0")(100, "AcDbLine");
  d(10, 0.0)(20, 0.0)(30, 0.0)(11, 1.0)(21, 1.0)(31, 0.0)(0, "ENDSEC")(0, "EOF");
  writeFile(dir + "table.dxf", d.str());
  std::string out;
  ASSERT_EQ(3, sheetmillWithin("'" + dir + "table.dxf' " + dir + "table.dxf.dxf /2000", out)) << out;
  EXPECT_NE(std::string::npos, out.find("Warning: Object AcDbTable(2A) has invalid data")) << out;
  EXPECT_NE(std::string::npos, out.find("1 entities could not be read and are left out")) << out;
  EXPECT_NE(std::string::npos, out.find("converted, but what the lines above name is left out (code 2)")) << out;
  const std::string written = pdfcheck::readAll(dir + "table.dxf.dxf");
  EXPECT_NE(std::string::npos, written.find("AcDbLine")) << "the rest of the drawing is written";
}

// A proxy object whose class number the drawing does not list cannot be read: a run without
// recovery leaves it out and says so in a line and in its exit status; recovery's audit names
// the number.
TEST_F(HostileInput, AProxyObjectOfAnUnlistedClassLeftOutSaysSoInTheExitStatus)
{
  ASSERT_FALSE(dir.empty());
  DxfText d;
  d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1015")(0, "ENDSEC")(0, "SECTION")(2, "ENTITIES");
  d(0, "LINE")(5, "2B")(100, "AcDbEntity")(8, "0")(100, "AcDbLine");
  d(10, 0.0)(20, 0.0)(30, 0.0)(11, 1.0)(21, 1.0)(31, 0.0)(0, "ENDSEC")(0, "SECTION")(2, "OBJECTS");
  d(0, "ACAD_PROXY_OBJECT")(5, "2C")(100, "AcDbProxyObject")(90, "499")(91, "999")(95, "0")(70, "0")(93, "0");
  d(0, "ENDSEC")(0, "EOF");
  writeFile(dir + "proxy.dxf", d.str());
  std::string out;
  ASSERT_EQ(3, sheetmillWithin("'" + dir + "proxy.dxf' " + dir + "proxy.out.dxf /2000", out)) << out;
  EXPECT_NE(std::string::npos, out.find("Warning: Object AcDbProxyObject(2C) has invalid data")) << out;
  EXPECT_NE(std::string::npos, out.find("1 proxy objects could not be read and are left out")) << out;
  EXPECT_NE(std::string::npos, pdfcheck::readAll(dir + "proxy.out.dxf").find("AcDbLine")) << "the rest is written";
  std::string recovered;
  sheetmillWithin("'" + dir + "proxy.dxf' " + dir + "proxy.rec.dxf /2000 /RECOVER", recovered);
  EXPECT_NE(std::string::npos, recovered.find("Proxy Class Id - 999")) << recovered;
}

// A switch whose value does not parse refuses the command line: exit status 2, a line naming
// the switch, nothing written.
TEST_F(HostileInput, SwitchValuesThatDoNotParseRefuseTheCommandLine)
{
  ASSERT_FALSE(dir.empty());
  writeFile(dir + "nested.dxf", nestedBlocks(2));
  const struct
  {
    const char* switches;
    const char* line;
  } cases[] = {
      {"/SCALE=abc", "Error: /SCALE=abc is not a number"},
      {"/ENTS=-1", "Error: /ENTS=-1 is no mask of bits (0 or more)"},
      {"/LOG=", "Error: /LOG= names no log file (/LOG=FILE)"},
      {"/12 /13", "Error: /13 names a second release: one release switch a run"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.switches);
    std::string out;
    EXPECT_EQ(2, sheetmillWithin("'" + dir + "nested.dxf' " + dir + "out.dxf " + c.switches, out)) << out;
    EXPECT_NE(std::string::npos, out.find(c.line)) << out;
    EXPECT_NE(std::string::npos, out.find("sheetmill: the command line is refused")) << out;
    EXPECT_NE(0, access((dir + "out.dxf").c_str(), F_OK));
  }
}

// A FIFO as the input (a DXF, a DWF, a DWFx), or as the drawing of /INSERT=, is refused with the
// line a FIFO as the output gets, instead of blocking the run in its open for ever; so is an
// input that is a link to a FIFO.
TEST_F(HostileInput, AFifoAsAnInputIsRefusedAndNothingBlocks)
{
  ASSERT_FALSE(dir.empty());
  writeFile(dir + "nested.dxf", nestedBlocks(2));
  for (const char* name : {"fifo.dxf", "fifo.dwf", "fifo.dwfx", "fifo.dwg"})
    ASSERT_EQ(0, mkfifo((dir + name).c_str(), 0600)) << name;
  ASSERT_EQ(0, symlink((dir + "fifo.dxf").c_str(), (dir + "link.dxf").c_str()));
  const struct
  {
    std::string arguments, line;
  } cases[] = {
      {"'" + dir + "fifo.dxf' " + dir + "out.dwg", "Error: the input " + dir + "fifo.dxf is a FIFO and is not read"},
      {"'" + dir + "fifo.dwf' " + dir + "out.dxf", "is a FIFO and is not read"},
      {"'" + dir + "fifo.dwfx' " + dir + "out.pdf", "is a FIFO and is not read"},
      {"'" + dir + "link.dxf' " + dir + "out.dxf", "is a FIFO and is not read"},
      {"'" + dir + "fifo*.dwf' '" + dir + "*_out.dxf'", "is a FIFO and is not read"},
      {"'" + dir + "nested.dxf' " + dir + "out.dxf /INSERT=" + dir + "fifo.dwg",
       "Error: the drawing to insert " + dir + "fifo.dwg is a FIFO and is not read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::string out;
    EXPECT_EQ(1, sheetmillWithin(c.arguments, out)) << out;
    EXPECT_NE(std::string::npos, out.find(c.line)) << out;
  }
  // The output side says it alike.
  std::string out;
  EXPECT_EQ(1, sheetmillWithin("'" + dir + "nested.dxf' " + dir + "fifo.dxf", out)) << out;
  EXPECT_NE(std::string::npos, out.find("is a FIFO and is not replaced")) << out;
}

// A settings file that is a FIFO, or a link to a device, would block the run in its read (or
// never end it): the run is refused with a line as such an input is, before anything is read.
TEST_F(HostileInput, ASettingsFileThatIsAFifoOrADeviceIsNotRead)
{
  ASSERT_FALSE(dir.empty());
  writeFile(dir + "nested.dxf", nestedBlocks(2));
  const std::string folder = dir + "settings/", ini = folder + "shtmill.ini";
  ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
  const struct
  {
    std::function<int()> make;
    const char* kind;
  } cases[] = {{[&] { return mkfifo(ini.c_str(), 0600); }, "a FIFO"},
               {[&] { return symlink("/dev/zero", ini.c_str()); }, "a device"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    unlink(ini.c_str());
    ASSERT_EQ(0, c.make());
    std::string out;
    EXPECT_EQ(-9, pdfcheck::convert(folder, "\"" + dir + "nested.dxf\" \"" + dir + "out.dxf\"", out)) << out;
    EXPECT_NE(std::string::npos, out.find("Error: the settings file " + ini + " is " + c.kind + " and is not read"))
        << out;
    EXPECT_NE(0, access((dir + "out.dxf").c_str(), F_OK));
  }
  unlink(ini.c_str());
}

// The drawing of /INSERT= is read by the run as the input is: an output that would replace it
// (by its name or a hard link's) is refused without /REPLACE, and the drawing stays as it was.
TEST_F(HostileInput, AnOutputThatIsTheDrawingToInsertNeedsReplace)
{
  ASSERT_FALSE(dir.empty());
  writeFile(dir + "nested.dxf", nestedBlocks(2));
  const std::string drawing = nestedBlocks(3);
  writeFile(dir + "insert.dxf", drawing);
  ASSERT_EQ(0, link((dir + "insert.dxf").c_str(), (dir + "other.dxf").c_str()));
  for (const char* output : {"insert.dxf", "other.dxf"}) {
    SCOPED_TRACE(output);
    std::string out;
    EXPECT_EQ(1, sheetmillWithin("'" + dir + "nested.dxf' '" + dir + output + "' /INSERT='" + dir + "insert.dxf'", out))
        << out;
    EXPECT_NE(std::string::npos,
              out.find("Error: the output " + dir + output + " is the drawing to insert; /REPLACE is needed to replace it"))
        << out;
    EXPECT_EQ(drawing, pdfcheck::readAll(dir + "insert.dxf"));
  }
  std::string out;
  EXPECT_EQ(0, sheetmillWithin("'" + dir + "nested.dxf' '" + dir + "insert.dxf' /INSERT='" + dir + "insert.dxf' /REPLACE", out))
      << out;
  EXPECT_NE(std::string::npos, out.find("Insert: ")) << out;
}

// A file name whose bytes are not UTF-8 would be read as another name (each such byte as
// U+FFFD): the command line is refused, and neither that other input is read nor that other
// output written.
TEST_F(HostileInput, AFileNameThatIsNotUtf8IsRefused)
{
  ASSERT_FALSE(dir.empty());
  // The name the lost bytes would become holds a drawing.
  writeFile(dir + "\xEF\xBF\xBD.in.dxf", nestedBlocks(2));
  writeFile(dir + "nested.dxf", nestedBlocks(2));
  const struct
  {
    std::string input, output, shown;
  } cases[] = {{"\xff.in.dxf", "out.dxf", "\\xFF.in.dxf"},
               {"nested.dxf", "\xff\xfe.dxf", "\\xFF\\xFE.dxf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    std::string out;
    EXPECT_EQ(2, sheetmillWithin("'" + dir + c.input + "' '" + dir + c.output + "'", out)) << out;
    EXPECT_NE(std::string::npos, out.find(c.shown + " is not UTF-8")) << out;
    EXPECT_EQ(std::string::npos, out.find("Load: ok")) << out;
    for (const std::string& made : {dir + "out.dxf", dir + "\xEF\xBF\xBD\xEF\xBF\xBD.dxf", dir + c.output})
      EXPECT_NE(0, access(made.c_str(), F_OK)) << made;
  }
}

// A SHAPE whose shape file is not set is erased by /AUDIT: the run names it and says that the
// output lacks it (exit 3), and the rest of the drawing is written.
TEST_F(HostileInput, EntitiesTheAuditErasesMakeTheRunSaySo)
{
  ASSERT_FALSE(dir.empty());
  DxfText d;
  d(0, "SECTION")(2, "ENTITIES");
  d(0, "SHAPE")(8, "0")(10, 1.0)(20, 1.0)(30, 0.0)(40, 1.0)(2, "NOSUCH");
  d(0, "LINE")(8, "0")(10, 0.0)(20, 0.0)(30, 0.0)(11, 1.0)(21, 1.0)(31, 0.0)(0, "ENDSEC")(0, "EOF");
  writeFile(dir + "shape.dxf", d.str());
  std::string out;
  EXPECT_EQ(3, sheetmillWithin("'" + dir + "shape.dxf' " + dir + "shape.dwg /2000 /AUDIT", out)) << out;
  EXPECT_NE(std::string::npos, out.find("1 entities of kind SHAPE erased by the audit")) << out;
  EXPECT_EQ(0, access((dir + "shape.dwg").c_str(), F_OK)) << out;
  // Without the audit the shape goes into the output and the run is whole.
  EXPECT_EQ(0, sheetmillWithin("'" + dir + "shape.dxf' " + dir + "kept.dwg /2000", out)) << out;
}

}  // namespace hostileInputTestFile
}  // namespace
