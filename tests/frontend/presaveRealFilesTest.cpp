// The pre-save pass through the sheetmill program on sample drawings, the outputs read by
// ezdxf (a black box): "/MT2T" leaves no multiline text and its texts lie on as many lines
// as the multiline texts had; true colours tagged for an R2000 save keep their nearest index
// and come back with "/RGB"; the kind and region switches leave only what they keep; bad
// switch values say so and the conversion goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/command/sheetmill_help.h"
#include "database/blocks/MTextFragment.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbExplode.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/text/OdDbMText.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "tests/frontend/program_support.h"
#include "tests/frontend/temp_folder.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace presaveRealFilesTestFile {

namespace {
// What ezdxf_presave.py reported of one file.
struct EzdxfReport
{
  bool read = false;
  int errors = 0;
  std::map<std::string, int> counts;
  std::vector<std::pair<int, int>> groups;         // (texts, baselines) of each numbered run
  std::map<std::string, std::string> trueColours;  // handle -> "r,g,b"
  std::map<std::string, int> indices;              // handle -> colour index
  std::map<std::string, std::string> tags;         // handle -> TAG_RGB text
};

EzdxfReport ezdxfReport(const std::string& path)
{
  EzdxfReport report;
  std::string out;
  const int status = mc_python_text(mc_source_dir() + "/tests/frontend/ezdxf_presave.py", {path}, out);
  EXPECT_EQ(0, status) << out;
  std::istringstream lines(out);
  std::string word;
  while (lines >> word) {
    if (word == "ERRORS") {
      report.read = true;
      lines >> report.errors;
    } else if (word == "COUNT") {
      std::string kind;
      int n = 0;
      lines >> kind >> n;
      report.counts[kind] = n;
    } else if (word == "GROUP") {
      int size = 0, baselines = 0;
      lines >> size >> baselines;
      report.groups.push_back({size, baselines});
    } else if (word == "TRUECOLOR" || word == "TAG") {
      std::string handle, value;
      lines >> handle >> value;
      (word == "TAG" ? report.tags : report.trueColours)[handle] = value;
    } else if (word == "ACI") {
      std::string handle;
      int index = 0;
      lines >> handle >> index;
      report.indices[handle] = index;
    } else {
      std::getline(lines, word);
    }
  }
  return report;
}

int sheetmill(const std::string& arguments, std::string& printed)
{
  return runProgram(std::string(SHEETMILL_PROGRAM) + " " + arguments, printed);
}

// The lines of every visible multiline text of the drawing (its fragments' distinct
// baselines), in every block, and how many such texts there are.
struct MTextLines
{
  int texts = 0;
  int lines = 0;
};

int collectBaseline(MTextFragment* fragment, void* user)
{
  bool blank = true;
  for (int i = 0; i < fragment->text.getLength(); ++i)
    if (fragment->text[i] != ' ' && fragment->text[i] != '\t') blank = false;
  if (!blank) static_cast<std::vector<OdGePoint3d>*>(user)->push_back(fragment->location);
  return 1;
}

MTextLines mtextLines(const std::string& path)
{
  MTextLines result;
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().readFile(from_utf8(path));
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      // R14 and older hold a multileader as a block of its parts, its multiline text already
      // as single-line texts: each of them is one single text of one line.
      OdDbEntityPtr entity = e->entity();
      if (!entity.isNull() && db->originalFileVersion() <= 21 &&
          to_utf8(entity->isA()->getDxfClassName()) == "MULTILEADER") {
        OdRxObjectPtrArray parts;
        odDbExplodeByDrawing(entity.get(), parts, kOdDbExplodeFull);
        for (const OdRxObjectPtr& part : parts) {
          OdRxObjectPtrArray texts;
          OdDbMTextPtr text = OdDbMText::castFrom(part.get());
          if (!text.isNull() && text->explode(texts) == eOk) {
            result.texts += int(texts.size());
            result.lines += int(texts.size());
          }
        }
        continue;
      }
      OdDbMTextPtr mtext = OdDbMText::castFrom(entity.get());
      if (mtext.isNull() || mtext->visibility() != 0 || mtext->textHeight() <= 1e-5) continue;
      std::vector<OdGePoint3d> locations;
      mtext->explodeFragments(collectBaseline, &locations);
      if (locations.empty()) continue;
      // Across the text's own direction: each distinct offset is one line.
      const OdGeVector3d direction = mtext->direction().normal();
      const OdGeVector3d across = mtext->normal().crossProduct(direction);
      std::set<long long> offsets;
      for (const OdGePoint3d& p : locations)
        offsets.insert(std::llround(p.asVector().dotProduct(across) / (mtext->textHeight() * 1e-3)));
      ++result.texts;
      result.lines += int(offsets.size());
    }
  }
  return result;
}

class PresaveRealFiles : public ::testing::Test
{
protected:
  void SetUp() override
  {
    MC_REQUIRE_DATA();
    if (!mc_ezdxf_available())
      GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: the outputs cannot be read";
    ASSERT_FALSE(folder.path.empty());
  }
  TempFolder folder{"presave"};
};

// The DXF samples of R13 to 2010 that hold multiline texts.
const char* const kMTextSamples[] = {
    "dxf/ascii/r14/example_r14.dxf", "dxf/ascii/r2000/mtext_columns_R2000.dxf",
    "dxf/ascii/r2000/images.dxf",    "dxf/ascii/r2007/columns_R2007.dxf",
    "dxf/ascii/r2007/Text.dxf",      "dxf/ascii/r2010/Leader.dxf"};

TEST_F(PresaveRealFiles, MTextToTextLeavesNoMTextAndKeepsItsLines)
{
  for (const char* sample : kMTextSamples) {
    SCOPED_TRACE(sample);
    const std::string input = mc_data_path(sample);
    const std::string output = folder.path + "mt2t.dxf";
    std::string printed;
    // The R14 file's multileader goes out as a block reference of its graphics, which is said.
    const bool multileader = std::string(sample) == "dxf/ascii/r14/example_r14.dxf";
    ASSERT_EQ(multileader ? kSheetmillExitRepaired : kSheetmillExitConverted,
              sheetmill("'" + input + "' '" + output + "' /MT2T /TAG_MTEXT", printed))
        << printed;
    EXPECT_EQ(multileader, printed.find("1 MULTILEADER record(s) left out: ") != std::string::npos) << printed;
    EzdxfReport in = ezdxfReport(input), out = ezdxfReport(output);
    ASSERT_TRUE(out.read);
    EXPECT_EQ(0, out.errors);
    EXPECT_EQ(0, out.counts.count("MTEXT"));
    // Each multiline text of two or more texts is a numbered run; the others are single texts.
    int runTexts = 0, runLines = 0;
    for (const auto& group : out.groups) {
      runTexts += group.first;
      runLines += group.second;
    }
    const int made = out.counts["TEXT"] - in.counts["TEXT"];
    const int singles = made - runTexts;
    const MTextLines expected = mtextLines(input);
    EXPECT_EQ(expected.texts, int(out.groups.size()) + singles);
    EXPECT_EQ(expected.lines, runLines + singles);
  }
}

// The only sample whose entities hold true colours: a polyline and a hatch of a 2004 DWG.
TEST_F(PresaveRealFiles, TrueColoursAreTaggedForOlderReleasesAndComeBackWithRgb)
{
  const std::string input = mc_data_path("dwg/r2004/HatchG.dwg");
  const std::string own = folder.path + "own.dxf", r2000 = folder.path + "tagged.dxf",
                    back = folder.path + "back.dxf";
  std::string printed;
  ASSERT_EQ(0, sheetmill("'" + input + "' '" + own + "'", printed)) << printed;
  ASSERT_EQ(0, sheetmill("'" + input + "' '" + r2000 + "' /2000 /X=524288", printed)) << printed;
  ASSERT_EQ(0, sheetmill("'" + r2000 + "' '" + back + "' /2004 /RGB", printed)) << printed;
  EzdxfReport in = ezdxfReport(own), tagged = ezdxfReport(r2000), restored = ezdxfReport(back);
  ASSERT_EQ(2u, in.trueColours.size());
  // R2000 holds each as its colour index, with the tag beside it.
  EXPECT_TRUE(tagged.trueColours.empty());
  for (const auto& coloured : in.trueColours) {
    SCOPED_TRACE(coloured.first);
    EXPECT_EQ(coloured.second, tagged.tags[coloured.first]);
    EXPECT_LE(1, tagged.indices[coloured.first]);
    EXPECT_GE(255, tagged.indices[coloured.first]);
    EXPECT_EQ(coloured.second, restored.trueColours[coloured.first]);
  }
  EXPECT_TRUE(restored.tags.empty());
  // Without "/RGB" the tags stay.
  ASSERT_EQ(0, sheetmill("'" + r2000 + "' '" + back + "' /2004", printed)) << printed;
  EXPECT_EQ(tagged.tags, ezdxfReport(back).tags);
}

// Kinds kept and dropped, and the region of the drawing extents, on model space. Proxy
// entities whose class forbids erasing them stay.
TEST_F(PresaveRealFiles, KindMasksAndTheRegionLeaveOnlyWhatTheyKeep)
{
  const std::string input = mc_data_path("dwg/r2000/sample_AC1015.dwg");
  const std::string output = folder.path + "kinds.dxf";
  std::string printed;
  ASSERT_EQ(0, sheetmill("'" + input + "' '" + output + "' /ENTS=32", printed)) << printed;
  EzdxfReport out = ezdxfReport(output);
  for (const auto& kind : out.counts)
    EXPECT_TRUE(kind.first == "CIRCLE" || kind.first == "ARC" || kind.first == "ELLIPSE" ||
                kind.first == "INSERT" || kind.first == "VIEWPORT" || kind.first == "ACAD_PROXY_ENTITY")
        << kind.first;
  EXPECT_LT(0, out.counts["CIRCLE"]);
  ASSERT_EQ(0, sheetmill("'" + input + "' '" + output + "' /XENTS=1", printed)) << printed;
  out = ezdxfReport(output);
  EXPECT_EQ(0, out.counts.count("TEXT") + out.counts.count("MTEXT"));
  EXPECT_LT(0, out.counts["LINE"]);
  // Nothing lies outside the drawing's own extents.
  ASSERT_EQ(0, sheetmill("'" + input + "' '" + output + "' /E", printed)) << printed;
  const EzdxfReport whole = ezdxfReport(output);
  ASSERT_EQ(0, sheetmill("'" + input + "' '" + output + "'", printed)) << printed;
  EXPECT_EQ(ezdxfReport(output).counts, whole.counts);
  // The region is the extents the header holds: with them ending halfway across (x 5 of 0.93 to
  // 9.43), what lies in the right half goes, and only with /E.
  std::string text = mc_read_file(mc_data_path("dxf/ascii/r2000/entities-2d.dxf"));
  const size_t name = text.find("$EXTMAX");
  ASSERT_NE(std::string::npos, name);
  const size_t value = text.find("9.434143091358876", name);
  ASSERT_LT(value, name + 40) << "the sample's $EXTMAX x";
  text.replace(value, std::strlen("9.434143091358876"), "5.0");
  const std::string halved = folder.path + "halved.dxf";
  {
    std::ofstream out(halved, std::ios::binary);
    out << text;
    ASSERT_TRUE(out.good());
  }
  const auto total = [](const EzdxfReport& report) {
    int n = 0;
    for (const auto& kind : report.counts) n += kind.second;
    return n;
  };
  ASSERT_EQ(0, sheetmill("'" + halved + "' '" + output + "'", printed)) << printed;
  const int all = total(ezdxfReport(output));
  ASSERT_EQ(0, sheetmill("'" + halved + "' '" + output + "' /E", printed)) << printed;
  const int inRegion = total(ezdxfReport(output));
  EXPECT_LT(0, inRegion);
  EXPECT_LT(inRegion, all) << "/E keeps what lies beyond the header's extents";
}

struct BadValue
{
  const char* switches;
  int status;  // a value out of range is ignored; one that does not parse refuses the run
  const char* line;
};
const BadValue kBadValues[] = {
    {"/RG_FLAGS=11", 0, "Warning: /RG_FLAGS=11 is out of range (0 to 10) and ignored"},
    {"/RG=1,2,3", 2, "Error: /RG=1,2,3 does not give four numbers x1,y1,x2,y2"},
    {"/INVIS=x", 2, "Error: /INVIS=x is not a whole number"},
    {"/XENTS=", 2, "Error: /XENTS= is not a whole number"},
};

TEST_F(PresaveRealFiles, BadSwitchValuesSaySo)
{
  const std::string input = mc_data_path("dxf/ascii/r2000/entities-2d.dxf");
  for (const BadValue& c : kBadValues) {
    SCOPED_TRACE(c.switches);
    std::string printed;
    EXPECT_EQ(c.status, sheetmill("'" + input + "' '" + folder.path + "bad.dxf' " + c.switches, printed)) << printed;
    EXPECT_NE(std::string::npos, printed.find(c.line)) << printed;
  }
}

}  // namespace

}  // namespace presaveRealFilesTestFile
}  // namespace
