// A DXF converted to DXF of its own release ("/0") keeps the records the file held, named as
// the file named them, and adds none the input did not hold: each case counts, in the input
// and in the output, the lines of the text that hold one value (a record's name, an xrecord's
// key, a round-trip run's marker, a class's DXF name in the CLASSES section).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "frontend/sheetmill.h"
#include "tests/frontend/sheetmill_run.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace sameReleaseRecordsRealFilesTestFile {

namespace
{
struct KeptLine
{
  const char* file;   // below the data folder
  const char* line;   // the value of the lines counted
  const char* what;
};

const KeptLine kKeptLines[] = {
    // Xrecords under materials and visual styles.
    {"dxf/ascii/r2010/sample_AC1024_ascii.dxf", "XRECORD", "every xrecord"},
    {"dxf/ascii/r2010/sample_AC1024_ascii.dxf", "DIFFUSETILE", "a material's tiling record whose tilings are equal"},
    {"dxf/ascii/r2010/sample_AC1024_ascii.dxf", "REFRACTIONTILE", "a material's tiling record whose tilings are equal"},
    {"dxf/ascii/r2010/sample_AC1024_ascii.dxf", "RTVSPost2010Prop28", "a visual style's round-trip run of a later release"},
    // The empty extension dictionaries of block records the file held.
    {"dxf/ascii/r2010/sample_AC1024_ascii.dxf", "DICTIONARY", "every dictionary"},
    // Layouts' and viewports' round-trip runs.
    {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "SHADEPLOTRESLEVEL", "a layout's round-trip run"},
    {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "SHADEPLOT", "the layouts' and viewports' shade-plot runs"},
    {"dxf/ascii/r13/example_r13.dxf", "VIEW", "an R13 viewport's render-mode run (and the VIEW table's name)"},
    {"dxf/ascii/r13/example_r13.dxf", "ACAD_XREC_ROUNDTRIP", "the round-trip xrecords' entries, the viewport's too"},
    // Nothing added: no proxy of a record the kit knows (materials' records of codes from 420 on).
    {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "ACAD_PROXY_OBJECT", "proxy objects"},
    // Names as the release writes them.
    {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "ACDBDATATABLE", "data tables and their class, as 2000 names them"},
    {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "DATATABLE", "data tables under the name of later releases"},
    {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "ACAD_MTEXT_RT", "multiline texts' round-trip records of 2000"},
    {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "ACAD_MTEXT_2008_RT", "multiline texts' round-trip records of 2008"},
    // The recompose list naming the multiline text whose contents R13 keeps in its round-trip record.
    {"dxf/ascii/r13/example_r13.dxf", "ACDB_RECOMPOSE_DATA", "the recompose list"},
    {"dxf/ascii/r13/example_r13.dxf", "1114", "the multiline text's handle, its dictionary's owner and the list's item"},
    // Nothing added: the context data the load gives the texts it takes off their scale's layer
    // (the class is in CLASSES once; the file holds no such record).
    {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "ACDB_TEXTOBJECTCONTEXTDATA_CLASS", "text context data"},
    // R14 DXF holds the layers' reconciled marks (xrecords of a 290 group) as proxies.
    {"dxf/ascii/r14/example_r14.dxf", "ACAD_PROXY_OBJECT", "proxy objects"},
    // Nothing added: no materials dictionary in R13 and R14 files that held none (the read's
    // default materials stay out of their release).
    {"dxf/ascii/r13/v.dxf", "ACAD_MATERIAL", "the materials dictionary"},
    {"dxf/ascii/r14/small_r14.dxf", "ACAD_MATERIAL", "the materials dictionary"},
    // The header's round-trip entry of a null current plot style.
    {"dxf/ascii/r14/example_r14.dxf", "CEPSNID", "the header's round-trip entry of the current plot style"},
};

void PrintTo(const KeptLine& c, std::ostream* os) { *os << c.file << " " << c.line; }

// The lines of the file that hold exactly the value (line ends of either kind).
int linesHolding(const std::string& path, const std::string& value)
{
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  int n = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == value) ++n;
  }
  return n;
}

// Converts the file to the release of the switch ("/0": its own), the program's log kept in
// printed; answers the result.
int runSheetmill(const std::string& from, const std::string& to, const char* release, std::string& printed)
{
  testing::internal::CaptureStdout();
  const int result = exec_sheetmill((" \"" + from + "\" \"" + to + "\" " + release).c_str(), 0);
  printed = testing::internal::GetCapturedStdout();
  return result;
}

std::string caseName(const ::testing::TestParamInfo<KeptLine>& info)
{
  return mc_sample_test_name(std::string(info.param.file) + "_" + info.param.line);
}

class SameReleaseRecords : public SheetmillRun, public ::testing::WithParamInterface<KeptLine>
{
};

TEST_P(SameReleaseRecords, AreWrittenAsTheInputHeldThem)
{
  MC_REQUIRE_DATA();
  const KeptLine& c = GetParam();
  const std::string input = mc_data_path(c.file);
  if (!std::ifstream(input).good()) GTEST_SKIP() << c.file << " absent";
  const std::string output = folder.path + "out.dxf";
  std::string printed;
  const int result = runSheetmill(input, output, "/0", printed);
  // 2 only when the save names what the release has no place for (an R14 file's multileader
  // goes as a block reference of its graphics).
  ASSERT_TRUE(result == 0 || result == 3 || (result == 2 && printed.find(" left out: the release has no ") != std::string::npos))
      << printed;
  EXPECT_EQ(linesHolding(input, c.line), linesHolding(output, c.line)) << c.what << " (\"" << c.line << "\")";
}

INSTANTIATE_TEST_SUITE_P(Samples, SameReleaseRecords, ::testing::ValuesIn(kKeptLines), caseName);

// The lines of the file that hold a material's tiling record key ("DIFFUSETILE" and the like).
int tilingKeys(const std::string& path)
{
  int n = 0;
  for (const char* channel : {"DIFFUSE", "SPECULAR", "REFLECTION", "OPACITY", "BUMP", "REFRACTION", "NORMAL"})
    n += linesHolding(path, std::string(channel) + "TILE");
  return n;
}

int convert(const std::string& from, const std::string& to)
{
  std::string printed;
  const int result = runSheetmill(from, to, "/0", printed);
  // (2: an R14 file leaves its further layouts out, and says so.)
  EXPECT_TRUE(result == 0 || result == 2 || result == 3) << printed;
  return result;
}

// The sample converted to DXF of its own release (direct) and through a DWG of its own release
// to DXF again (again); false when the sample is absent.
bool throughDwg(const char* name, const std::string& folder, const std::string& direct, const std::string& again)
{
  const std::string input = mc_data_path(name);
  if (!std::ifstream(input).good()) return false;
  const std::string saved = folder + "saved.dwg";
  convert(input, direct);
  convert(input, saved);
  convert(saved, again);
  return true;
}

// A DWG saved as DWG of its own release keeps the materials' tiling records it held: its DXF
// holds as many of them, and as many xrecords, as the DXF of the file it was saved from.
TEST_F(SheetmillRun, DwgOfItsOwnReleaseKeepsTheMaterialsTilingRecords)
{
  MC_REQUIRE_DATA();
  for (const char* name : {"dwg/r2000/Arc.dwg", "dwg/r2004/Line.dwg", "dwg/r14/sample_AC1014.dwg"}) {
    SCOPED_TRACE(name);
    const std::string direct = folder.path + "direct.dxf", again = folder.path + "again.dxf";
    if (!throughDwg(name, folder.path, direct, again)) continue;
    EXPECT_LT(0, tilingKeys(direct));
    EXPECT_EQ(tilingKeys(direct), tilingKeys(again));
    EXPECT_EQ(linesHolding(direct, "XRECORD"), linesHolding(again, "XRECORD"));
  }
}

// Whether the DXF's LAYER record of the name holds an extension dictionary (a group 360
// between its "{ACAD_XDICTIONARY" and "}").
bool layerHasExtension(const std::string& path, const std::string& layer)
{
  std::ifstream in(path);
  std::string code, value;
  bool inLayer = false, named = false, extension = false;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    const int group = std::atoi(code.c_str());
    if (group == 0) {
      if (inLayer && named) return extension;
      inLayer = value == "LAYER";
      named = extension = false;
    } else if (inLayer && group == 2 && value == layer) {
      named = true;
    } else if (inLayer && group == 360) {
      extension = true;
    }
  }
  return false;
}

// Layer 0's extension dictionary, empty in the file, stays through a DWG of the file's own
// release: the save writes into it no round-trip entry the read would give the layer anyway
// (the default material "Global"; in colour-dependent mode the plot style name, which follows
// the colour), which the read would take out and then release the emptied dictionary with it.
TEST_F(SheetmillRun, DwgOfItsOwnReleaseKeepsAnEmptyLayerDictionary)
{
  MC_REQUIRE_DATA();
  for (const char* name : {"dwg/r14/Leader.dwg", "dwg/r14/sample_AC1014.dwg", "dwg/r2000/Leader.dwg", "dwg/r2004/Leader.dwg"}) {
    SCOPED_TRACE(name);
    const std::string direct = folder.path + "direct.dxf", again = folder.path + "again.dxf";
    if (!throughDwg(name, folder.path, direct, again)) continue;
    ASSERT_TRUE(layerHasExtension(direct, "0"));
    EXPECT_TRUE(layerHasExtension(again, "0"));
    EXPECT_FALSE(layerHasExtension(again, "Defpoints"));
  }
}

// The texts of a 2000 drawing that stand on the layer of their annotation scale are annotative
// again after the load: a 2010 file, which holds the scale only as context data, gets theirs.
TEST_F(SheetmillRun, ContextDataTheLoadMadeGoToA2010File)
{
  MC_REQUIRE_DATA();
  const std::string input = mc_data_path("dxf/ascii/r2000/sample_AC1015_ascii.dxf");
  if (!std::ifstream(input).good()) GTEST_SKIP() << "sample_AC1015_ascii.dxf absent";
  const std::string output = folder.path + "out2010.dxf";
  std::string printed;
  const int result = runSheetmill(input, output, "/2010", printed);
  ASSERT_TRUE(result == 0 || result == 3) << printed;
  // Two records and the class.
  EXPECT_EQ(3, linesHolding(output, "ACDB_TEXTOBJECTCONTEXTDATA_CLASS"));
}
}  // namespace

namespace
{
class SaveLosses : public SheetmillRun
{
};

size_t occurrences(const std::string& text, const std::string& part)
{
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The lights and the sun of a 2010 drawing have no place in R14: the log names each class
// once with its count, and the result says that something was left out.
TEST_F(SaveLosses, EachClassLeftOutIsOneLineWithItsCountAndTheResultSaysSo)
{
  MC_REQUIRE_DATA();
  const std::string input = mc_data_path("dwg/r2010/example_2010.dwg");
  if (!std::ifstream(input).good()) GTEST_SKIP() << "dwg/r2010/example_2010.dwg absent";
  std::string printed;
  const int result = runSheetmill(input, folder.path + "out.dxf", "/14", printed);
  EXPECT_EQ(2, result) << printed;
  EXPECT_EQ(1u, occurrences(printed, "Warning: 1 LIGHT record(s) left out: ")) << printed;
  EXPECT_EQ(1u, occurrences(printed, "Warning: 1 SUN record(s) left out: ")) << printed;
  EXPECT_EQ(0u, occurrences(printed, "Result: 0")) << printed;
}

// An R12 drawing saved as R12 keeps the fill blocks it held: the two gradient hatches its read
// made of them (stand-ins of 2 and 312 solids) go back as the blocks were read, so the output
// holds as many solids, lines and polylines, and no line blames R12 for its fills. A drawing of
// 2000 whose gradients R12 cannot draw still has them named.
TEST_F(SaveLosses, AnR12DrawingKeepsItsFillBlocksAndALaterOnesGradientsAreSaid)
{
  MC_REQUIRE_DATA();
  const std::string input = mc_data_path("dxf/ascii/r12/sample_AC1009_ascii.dxf");
  if (!std::ifstream(input).good()) GTEST_SKIP() << "sample_AC1009_ascii.dxf absent";
  std::string printed;
  const std::string output = folder.path + "out.dxf";
  const int result = runSheetmill(input, output, "/0", printed);
  EXPECT_TRUE(result == 0 || result == 2) << printed;
  EXPECT_EQ(0u, occurrences(printed, "HATCH record(s) left out")) << printed;
  for (const char* kind : {"SOLID", "LINE", "POLYLINE"}) EXPECT_EQ(linesHolding(input, kind), linesHolding(output, kind)) << kind;

  const std::string later = mc_data_path("dxf/ascii/r2000/sample_AC1015_ascii.dxf");
  if (!std::ifstream(later).good()) GTEST_SKIP() << "sample_AC1015_ascii.dxf absent";
  EXPECT_EQ(2, runSheetmill(later, folder.path + "later.dxf", "/12", printed)) << printed;
  EXPECT_EQ(1u, occurrences(printed, "Warning: 2 HATCH record(s) left out: R12 keeps their fills as outlines only")) << printed;
}
}  // namespace

namespace
{
// An R12 DXF whose line carries a point of extended data followed by a second y and z: the DWG
// made of it holds the point as it follows its 1011 and nothing of the stray pair (no item of a
// code DWG extended data does not have), and the run says what it dropped.
TEST_F(SaveLosses, AStrayPairAfterAnExtendedDataPointIsDroppedAndSaid)
{
  const std::string input = folder.path + "stray.dxf", dwg = folder.path + "stray.dwg", back = folder.path + "back.dxf";
  {
    std::ofstream out(input, std::ios::binary);
    out << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nAPPID\n70\n1\n"
           "0\nAPPID\n2\nMYAPP\n70\n0\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
           "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n"
           "1001\nMYAPP\n1000\nP\n1011\n2.5\n1021\n3.5\n1031\n4.5\n1021\n0.0\n1031\n0.0\n1040\n1.25\n"
           "0\nENDSEC\n0\nEOF\n";
  }
  std::string printed;
  EXPECT_EQ(2, runSheetmill(input, dwg, "/2010", printed)) << printed;
  for (const char* code : {"1021", "1031"})
    EXPECT_EQ(1u, occurrences(printed, std::string("1 extended-data group record(s) left out: group ") + code +
                                           " of application MYAPP on AcDbLine("))
        << printed;
  ASSERT_EQ(0, runSheetmill(dwg, back, "/2010", printed)) << printed;
  std::ifstream in(back, std::ios::binary);
  std::string text;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text += line + "\n";
  }
  // The line's MYAPP data, up to the group 0 after it.
  std::string groups;
  const size_t at = text.find("MYAPP\n1000\nP\n");
  if (at != std::string::npos) groups = text.substr(at, text.find("\n  0\n", at) - at);
  // The items as the DXF writer gives them: the point's groups once, then the real.
  EXPECT_NE(std::string::npos, groups.find("1011\n2.5\n1021\n3.5\n1031\n4.5\n1040\n1.25")) << groups;
  EXPECT_EQ(1u, occurrences(groups, "1021\n")) << groups;
}
}  // namespace

namespace
{
struct R12LeftOut
{
  const char* file;    // below the data folder
  const char* output;  // the output's name, whose ending picks DXF or DWG
  const char* line;    // the warning the run gives
};

const R12LeftOut kR12LeftOut[] = {
    {"dxf/ascii/r2000/images.dxf", "out.dxf", "Warning: 60 IMAGE record(s) left out: "},
    {"dxf/ascii/r2000/images.dxf", "out.dwg", "Warning: 60 IMAGE record(s) left out: "},
    {"dwg/r2004/Underlay.dwg", "out.dwg", "Warning: 3 PDFUNDERLAY record(s) left out: "},
    {"dwg/r2004/Underlay.dwg", "out.dxf", "Warning: 3 PDFUNDERLAY record(s) left out: "},
    {"dxf/ascii/r2010/sample_AC1024_ascii.dxf", "out.dxf", "Warning: 1 WIPEOUT record(s) left out: "},
    {"dxf/ascii/r2010/sample_AC1024_ascii.dxf", "out.dwg", "Warning: 1 IMAGE record(s) left out: "},
};

class R12KindsLeftOut : public SheetmillRun, public ::testing::WithParamInterface<R12LeftOut>
{
};

// The kinds R12 has no record for are named, each with its count, and the result says so.
TEST_P(R12KindsLeftOut, AreNamedWithTheirCount)
{
  MC_REQUIRE_DATA();
  const R12LeftOut& c = GetParam();
  const std::string input = mc_data_path(c.file);
  if (!std::ifstream(input).good()) GTEST_SKIP() << c.file << " absent";
  std::string printed;
  EXPECT_EQ(2, runSheetmill(input, folder.path + c.output, "/12", printed)) << printed;
  EXPECT_EQ(1u, occurrences(printed, c.line)) << printed;
}

INSTANTIATE_TEST_SUITE_P(Samples, R12KindsLeftOut, ::testing::ValuesIn(kR12LeftOut),
                         [](const ::testing::TestParamInfo<R12LeftOut>& info) {
                           return mc_sample_test_name(std::string(info.param.file) + "_" + info.param.output);
                         });
}  // namespace

}  // namespace sameReleaseRecordsRealFilesTestFile
}  // namespace
