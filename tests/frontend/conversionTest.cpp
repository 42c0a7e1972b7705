// Tests of one call of the front end through its export: the bad inputs and their codes,
// the log and the printed lines, the settings file against the switches, and the load and
// save steps over stand-in loaders and writers (the real ones register the same way).
#include "frontend/conversion.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/core/io/OdDbReadDriver.h"
#include "frontend/settings.h"
#include "frontend/command/sheetmill_help.h"
#include "frontend/sheetmill.h"
#include "frontend/switches.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStreamBuf.h"
#include "tests/frontend/layouts_left_out.h"
#include "tests/frontend/temp_folder.h"
#include "tests/support/test_data.h"
#include "tests/support/unprivileged.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace conversionTestFile {

namespace
{
std::string readAll(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::string& path, const std::string& data)
{
  std::ofstream(path, std::ios::binary) << data;
}

bool exists(const std::string& path)
{
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// A text DXF as far as the read driver's first look goes.
const char* const kDxfText = "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n  0\nEOF\n";

// Stand-ins for the loaders and writers: the loader reads nothing; the writer writes a
// marker, or fails half way.
bool s_writerFails = false;
class StandInLoader : public OdDbDatabaseFilerController
{
public:
  // A DWG loader records the release of its file, as the real ones do.
  void attach(OdDbDatabase* database, OdDbHostAppProgressMeter* meter) override
  {
    OdDbDatabaseFilerController::attach(database, meter);
    if (database && controllerClassName() != OdString(u"OdDbDxfLoader"))
      OdDbDatabaseImpl::getImpl(database)->m_originalVersion = dwgVersion();
  }
};
class StandInWriter : public OdDbDatabaseFilerController
{
public:
  OdResult execute() override
  {
    const char half[] = "HALF";
    stream()->putBytes(half, 4);
    if (s_writerFails) return eFileWriteError;
    const char rest[] = " WRITTEN\n";
    stream()->putBytes(rest, sizeof rest - 1);
    return eOk;
  }
};
OdDbDatabaseFilerControllerPtr makeLoader(OdDbFiler*)
{
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<StandInLoader>::createObject().get());
}
OdDbDatabaseFilerControllerPtr makeWriter(OdDbFiler*)
{
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<StandInWriter>::createObject().get());
}

class ConversionTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(dir.empty());
    ASSERT_EQ(0, init_sheetmill(0, dir.c_str()));
    s_writerFails = false;
  }
  void TearDown() override
  {
    odDbRegisterControllerFactory("OdDbDxfLoader", nullptr);
    odDbRegisterControllerFactory("OdDbDxfWriter", nullptr);
    odDbRegisterControllerFactory("OdDwgR12Loader", nullptr);
    init_sheetmill(0, nullptr);
  }
  // Runs the command line; out receives what was printed.
  int run(const std::string& line, std::string* out = nullptr)
  {
    testing::internal::CaptureStdout();
    int result = exec_sheetmill(line.c_str(), 0);
    std::string printed = testing::internal::GetCapturedStdout();
    if (out) *out = printed;
    return result;
  }
  void standIns()
  {
    odDbRegisterControllerFactory("OdDbDxfLoader", makeLoader);
    odDbRegisterControllerFactory("OdDbDxfWriter", makeWriter);
  }
  // The names of the folder's entries, sorted, as one text.
  std::string listing()
  {
    // Beside the folder under its own name: tests of other processes list their own folders.
    const std::string out = dir.substr(0, dir.size() - 1) + "-listing.txt";
    std::string command = "ls -A '" + dir + "' > '" + out + "'";
    EXPECT_EQ(0, system(command.c_str()));
    std::string text = readAll(out);
    unlink(out.c_str());
    return text;
  }
  TempFolder folder{"feconv"};
  const std::string& dir = folder.path;
};

TEST_F(ConversionTest, BadInputGivesItsCodeAClearLineAndNoOutput)
{
  writeFile(dir + "zero.dwg", "");
  writeFile(dir + "text.dwg", "This is a text file and no drawing at all, only words.\n");
  mkdir((dir + "folder.dwg").c_str(), 0700);
  std::string many;
  for (int i = 0; i < 65; ++i) many += " /AUDIT";

  struct Case
  {
    std::string line;
    int code;
    const char* printed;
  } cases[] = {
      {"", -19, "Error: no input file given"},
      {many, -6, "Error: more than 63 arguments"},
      {" \"" + dir + "missing.dwg\" \"" + dir + "out.dxf\"", -19, "does not exist"},
      {" \"" + dir + "folder.dwg\" \"" + dir + "out.dxf\"", -19, "is a folder, not a file"},
      {" \"" + dir + "zero.dwg\" \"" + dir + "out.dxf\"", -146, "0:Error: (46) Unexpected end of file"},
      // The read driver takes it for text DXF, whose loader is not in this build.
      // Anything that does not start like a DWG file is read as text DXF.
      {" \"" + dir + "text.dwg\" \"" + dir + "out.dxf\"", -167, "0:Error: (67) Invalid group code"},
      {" \"" + dir + "text.dwg\" \"" + dir + "no/such/folder/out.dxf\"", -27, "does not exist"},
      {" \"" + dir + "*.nothing.dwg\" \"" + dir + "*.dxf\"", -19, "Error: no file matches"},
      {" \"" + dir + "text.dwg\" \"" + dir + "out.txt\"", -16, "Error: wrong output type"},
      {" \"" + dir + "text.txt\" \"" + dir + "out.dxf\"", -33, "Error: wrong input extension"},
      {" \"" + dir + "text.dwg\"", -16, "Error: no output file given"},
      {" a.dwg b.dxf c.dxf", kSheetmillSwitchRefused, "Error: c.dxf is a third file name: a run takes one input and one output"},
      {" \"" + dir + "*.dwg\" \"" + dir + "*.dxf\" /REPLACE", -37, "/REPLACE cannot be used with the wildcard"},
  };
  std::string before = listing();
  for (const Case& c : cases) {
    std::string printed;
    EXPECT_EQ(c.code, run(c.line, &printed)) << c.line;
    EXPECT_NE(std::string::npos, printed.find(c.printed)) << c.line << "\n" << printed;
    EXPECT_NE(std::string::npos, printed.find("End Translation.")) << c.line;
    EXPECT_EQ(before, listing()) << c.line;
  }
  EXPECT_EQ("This is a text file and no drawing at all, only words.\n", readAll(dir + "text.dwg"));
  EXPECT_EQ(before, listing());
}

TEST_F(ConversionTest, AnUnreadableInputIsALoadFailure)
{
  writeFile(dir + "locked.dwg", "AC1015" + std::string(100, '\0'));
  ASSERT_EQ(0, chmod((dir + "locked.dwg").c_str(), 0));
  // The conversion runs as a user that the file's permissions bind (not the super-user).
  ASSERT_EQ(0, chmod(dir.c_str(), 0777));
  const McUnprivilegedRun child = mcRunUnprivileged([&] {
    std::string printed;
    const int code = run(" \"" + dir + "locked.dwg\" \"" + dir + "out.dxf\"", &printed);
    return std::to_string(code) + "\n" + printed;
  });
  if (!child.ran) GTEST_SKIP() << child.why;
  const std::string code = child.text.substr(0, child.text.find('\n'));
  const std::string printed = child.text.substr(code.size());
  EXPECT_EQ("-148", code) << printed;
  EXPECT_NE(std::string::npos, printed.find("Loading Error...Translation aborted.")) << printed;
  EXPECT_NE(std::string::npos, printed.find("0:Error: (48)")) << printed;
  EXPECT_FALSE(exists(dir + "out.dxf"));
}

TEST_F(ConversionTest, AnOutputFolderThatCannotBeWrittenIsRefused)
{
  writeFile(dir + "in.dxf", kDxfText);
  mkdir((dir + "ro").c_str(), 0500);
  // Without a binding permission, the process file system is a folder nobody writes.
  std::string folder = access((dir + "ro").c_str(), W_OK) == 0 ? std::string("/proc/") : dir + "ro/";
  if (access(folder.c_str(), F_OK) != 0) GTEST_SKIP() << "no folder that cannot be written";
  std::string printed;
  EXPECT_EQ(-36, run(" \"" + dir + "in.dxf\" \"" + folder + "out.dxf\"", &printed));
  EXPECT_NE(std::string::npos, printed.find("cannot be written")) << printed;
  chmod((dir + "ro").c_str(), 0700);
}

TEST_F(ConversionTest, TheInfoSwitchWritesTheReportOfTheFilterInsteadOfTheDrawing)
{
  writeFile(dir + "in.dxf", kDxfText);
  std::string printed;
  EXPECT_EQ(0, run(" \"" + dir + "in.dxf\" \"" + dir + "report.txt\" /INFO /INFOFILTER=5", &printed)) << printed;
  const std::string report = readAll(dir + "report.txt");
  EXPECT_EQ(0u, report.find("[Header]\r\n")) << report.substr(0, 200);
  EXPECT_NE(std::string::npos, report.find("\r\nName=0\r\n"));
  EXPECT_EQ(std::string::npos, report.find("<AcDb")) << "the blocks are not selected";
  // Without /INFOFILTER only the header section is written.
  EXPECT_EQ(0, run(" \"" + dir + "in.dxf\" \"" + dir + "header.txt\" /INFO", &printed)) << printed;
  EXPECT_EQ(std::string::npos, readAll(dir + "header.txt").find("\r\nName=")) << "only the header section";
  // An output folder that cannot be written is refused before the drawing is read.
  mkdir((dir + "ro").c_str(), 0500);
  const std::string folder = access((dir + "ro").c_str(), W_OK) == 0 ? std::string("/proc/") : dir + "ro/";
  EXPECT_EQ(-36, run(" \"" + dir + "in.dxf\" \"" + folder + "report.txt\" /INFO", &printed));
  EXPECT_FALSE(exists(folder + "report.txt"));
  chmod((dir + "ro").c_str(), 0700);
}

TEST_F(ConversionTest, WhatIsNotBuiltYetAnswersWithACode)
{
  writeFile(dir + "in.dxf", kDxfText);
  writeFile(dir + "in.plt", "IN;");
  struct Case
  {
    std::string line;
    const char* what;
  } cases[] = {
      {" in.plt out.dxf", "HPGL input"},
      {" in.dxf out.dxf /EXTRACTBLOCKS", "/EXTRACTBLOCKS"},
  };
  char home[4096];
  ASSERT_NE(nullptr, getcwd(home, sizeof home));
  ASSERT_EQ(0, chdir(dir.c_str()));
  for (const Case& c : cases) {
    std::string printed;
    EXPECT_EQ(-103, run(c.line, &printed)) << c.line;
    EXPECT_NE(std::string::npos, printed.find(std::string("0:Error: (3) ") + c.what + " is not available"))
        << printed;
  }
  ASSERT_EQ(0, chdir(home));
}

// DWF inputs go through the DWF import: a package and a W2D stream written here come back as
// drawings; an input the import refuses answers -47 with its reason and writes nothing.
TEST_F(ConversionTest, DwfInputsAreImported)
{
  writeFile(dir + "in.dxf", kDxfText);
  writeFile(dir + "broken.dwf", "(DWF V06.00)");
  writeFile(dir + "old.w2d", "(W2D V05.50)(EndOfDWF)");
  writeFile(dir + "bare.w2d", "(W2D V06.00)P 2 0,0 100,100 (EndOfDWF)");
  char home[4096];
  ASSERT_NE(nullptr, getcwd(home, sizeof home));
  ASSERT_EQ(0, chdir(dir.c_str()));
  std::string printed;
  EXPECT_EQ(0, run(" in.dxf made.dwf", &printed)) << printed;
  EXPECT_EQ(0, run(" made.dwf back.dxf", &printed)) << printed;
  EXPECT_NE(std::string::npos, printed.find("Load: ok (DWF import)")) << printed;
  EXPECT_EQ(0, run(" in.dxf made.dwfx", &printed)) << printed;
  EXPECT_EQ(0, run(" made.dwfx backx.dxf", &printed)) << printed;
  EXPECT_EQ(0, run(" bare.w2d bare.dxf", &printed)) << printed;
  EXPECT_NE(std::string::npos, mc_read_file(dir + "bare.dxf").find("LINE")) << "the stream's line";
  const struct
  {
    const char* line;
    const char* reason;
  } refused[] = {{" broken.dwf broken.dxf", "result 3"}, {" old.w2d old.dxf", "result 3"}};
  for (const auto& c : refused) {
    EXPECT_EQ(-47, run(c.line, &printed)) << c.line;
    EXPECT_NE(std::string::npos, printed.find(c.reason)) << printed;
  }
  EXPECT_TRUE(mc_read_file(dir + "broken.dxf").empty());
  ASSERT_EQ(0, chdir(home));
}

// A DWF output is a DWF 6 package, a DWFx output a DWFx package, /55C the single ASCII W2D
// stream (/55A compressed: one LZ block after the header), a W2D output one stream (5.5 binary
// by default); a DWFx output with a W2D release and a W2D output with a package release are
// refused and leave an old file as it was.
TEST_F(ConversionTest, DwfOutputsAreWrittenInTheReleaseTheSwitchNames)
{
  writeFile(dir + "in.dxf", kDxfText);
  char home[4096];
  ASSERT_NE(nullptr, getcwd(home, sizeof home));
  ASSERT_EQ(0, chdir(dir.c_str()));
  struct Case
  {
    std::string line, output;
    int result;
    std::string head;  // the output's first bytes
  } cases[] = {
      {" in.dxf out.dwf", "out.dwf", 0, "(DWF V06.00)PK"},
      {" in.dxf out.dwfx", "out.dwfx", 0, "PK"},
      {" in.dxf single.dwf /55C", "single.dwf", 0, "(DWF V00.55)"},
      {" in.dxf single42.dwf /42B", "single42.dwf", 0, "(DWF V00.42)"},
      {" in.dxf stream.w2d", "stream.w2d", 0, "(DWF V00.55)"},
      {" in.dxf packed.w2d /55A", "packed.w2d", 0, "(DWF V00.55){"},
      {" in.dxf stream42.W2D /42C", "stream42.W2D", 0, "(DWF V00.42)"},
  };
  for (const Case& c : cases) {
    std::string printed;
    EXPECT_EQ(c.result, run(c.line, &printed)) << c.line << printed;
    EXPECT_EQ(c.head, mc_read_file(dir + c.output).substr(0, c.head.size())) << c.line;
  }
  writeFile(dir + "old.dwfx", "old bytes");
  std::string printed;
  EXPECT_EQ(-48, run(" in.dxf old.dwfx /60B", &printed)) << printed;
  EXPECT_NE(std::string::npos, printed.find("0:Error: DWF export")) << printed;
  EXPECT_EQ("old bytes", mc_read_file(dir + "old.dwfx"));
  // A package is no W2D stream.
  writeFile(dir + "old.w2d", "old bytes");
  EXPECT_EQ(-48, run(" in.dxf old.w2d /60B", &printed)) << printed;
  EXPECT_NE(std::string::npos, printed.find("a .w2d output takes a single-stream release")) << printed;
  EXPECT_EQ("old bytes", mc_read_file(dir + "old.w2d"));
  ASSERT_EQ(0, chdir(home));
}

TEST_F(ConversionTest, TheLogHoldsTheRunInItsFormat)
{
  writeFile(dir + "text.dwg", "This is a text file and no drawing at all, only words.\n");
  std::string log = dir + "run.log";
  // Anything that does not start like a DWG file is read as text DXF.
  EXPECT_EQ(-167, run(" \"" + dir + "text.dwg\" \"" + dir + "out.dxf\" /LOG=" + log));
  std::string text = readAll(log);
  std::regex shape(
      "Start: \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\n"
      "Millcore 1\\.00 rev\\. 1\n"
      "\n"
      "/tmp/feconv\\w+/text\\.dwg -> /tmp/feconv\\w+/out\\.dxf\n"
      "Loading Error\\.\\.\\.Translation aborted\\.\n"
      "0:Error: \\(67\\) Invalid group code\n"
      "Result: -167\n"
      "\n"
      "0 file\\(s\\) converted, 1 failed, result -167\n"
      "End Translation\\.\n"
      "End: \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\n");
  EXPECT_TRUE(std::regex_match(text, shape)) << text;
}

TEST_F(ConversionTest, LoadAndSaveWriteTheOutputThroughATemporaryFile)
{
  standIns();
  writeFile(dir + "in.dxf", kDxfText);
  std::string log = dir + "run.log";
  std::string printed;
  EXPECT_EQ(0, run(" \"" + dir + "in.dxf\" \"" + dir + "out.dxf\" /AUDIT /LOG=" + log, &printed)) << printed;
  EXPECT_EQ("HALF WRITTEN\n", readAll(dir + "out.dxf"));
  EXPECT_EQ(kDxfText, readAll(dir + "in.dxf"));
  std::string text = readAll(log);
  EXPECT_NE(std::string::npos, text.find("Load: ok (Rel. ")) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\nAudit: (\\d+) error\\(s\\) found, \\1 fixed\n"))) << text;
  EXPECT_NE(std::string::npos, text.find("Save: ok (Rel. ")) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("Time taken = \\d+\\.\\d\\d seconds\n"))) << text;
  EXPECT_NE(std::string::npos, printed.find("Save: ok")) << printed;

  // A failed save leaves the old file whole and no temporary file behind.
  s_writerFails = true;
  std::string before = listing();
  EXPECT_EQ(-150, run(" \"" + dir + "in.dxf\" \"" + dir + "out.dxf\"", &printed));
  EXPECT_NE(std::string::npos, printed.find("0:Error: (50)")) << printed;
  EXPECT_EQ("HALF WRITTEN\n", readAll(dir + "out.dxf"));
  EXPECT_EQ(before, listing());

  // The R12 DWG writer needs the tables that the stand-in loader never made: the code says
  // so, nothing is written.
  s_writerFails = false;
  EXPECT_EQ(-163, run(" \"" + dir + "in.dxf\" \"" + dir + "out.dwg\" /12", &printed));
  EXPECT_NE(std::string::npos, printed.find("0:Error: (63) Not that kind of class")) << printed;
  EXPECT_FALSE(exists(dir + "out.dwg"));
  // The 2004 and R2000 writers are.
  EXPECT_EQ(0, run(" \"" + dir + "in.dxf\" \"" + dir + "out.dwg\" /2004", &printed)) << printed;
  EXPECT_EQ("AC1018", readAll(dir + "out.dwg").substr(0, 6));
  EXPECT_EQ(0, run(" \"" + dir + "in.dxf\" \"" + dir + "out.dwg\" /2000", &printed)) << printed;
  EXPECT_EQ("AC1015", readAll(dir + "out.dwg").substr(0, 6));
}

TEST_F(ConversionTest, AnOutputThatIsTheInputNeedsReplaceAndSwitchesResetBetweenCalls)
{
  standIns();
  writeFile(dir + "in.dxf", kDxfText);
  std::string line = " \"" + dir + "in.dxf\" \"" + dir + "in.dxf\"";
  std::string printed;
  EXPECT_EQ(-37, run(line, &printed));
  EXPECT_NE(std::string::npos, printed.find("/REPLACE is needed")) << printed;
  EXPECT_EQ(kDxfText, readAll(dir + "in.dxf"));
  EXPECT_EQ(0, run(line + " /0 /REPLACE /X=16", &printed)) << printed;
  EXPECT_EQ("HALF WRITTEN\n", readAll(dir + "in.dxf"));
  // The second call does not inherit "/REPLACE".
  writeFile(dir + "in.dxf", kDxfText);
  EXPECT_EQ(-37, run(line, &printed));
  EXPECT_EQ(kDxfText, readAll(dir + "in.dxf"));
  // An existing output that is not the input is replaced without the switch.
  writeFile(dir + "other.dxf", "old");
  EXPECT_EQ(0, run(" \"" + dir + "in.dxf\" \"" + dir + "other.dxf\" /2000 /X=11617 /AUDIT /PURGE=2", &printed))
      << printed;
  EXPECT_EQ("HALF WRITTEN\n", readAll(dir + "other.dxf"));
}

TEST_F(ConversionTest, AWildcardRunGoesOnAfterAFailureAndSaysMinus44)
{
  standIns();
  mkdir((dir + "in").c_str(), 0700);
  mkdir((dir + "out").c_str(), 0700);
  writeFile(dir + "in/a.dxf", kDxfText);
  writeFile(dir + "in/b.dxf", "short");
  writeFile(dir + "in/c.DXF", kDxfText);
  std::string printed;
  EXPECT_EQ(-44, run(" \"" + dir + "in/*.dxf\" \"" + dir + "out/*.dxf\"", &printed));
  EXPECT_EQ("HALF WRITTEN\n", readAll(dir + "out/a.dxf"));
  EXPECT_FALSE(exists(dir + "out/b.dxf"));
  EXPECT_EQ("HALF WRITTEN\n", readAll(dir + "out/c.dxf"));
  EXPECT_NE(std::string::npos, printed.find("Result: -146")) << printed;
  EXPECT_NE(std::string::npos, printed.find("2 file(s) converted, 1 failed, result -44")) << printed;
  // Without a failure the run gives 0; several matches need a "*" in the output name.
  unlink((dir + "in/b.dxf").c_str());
  EXPECT_EQ(0, run(" \"" + dir + "in/*.dxf\" \"" + dir + "out/*.dxf\"", &printed)) << printed;
  EXPECT_EQ(-37, run(" \"" + dir + "in/*.dxf\" \"" + dir + "out/one.dxf\"", &printed));
  EXPECT_FALSE(exists(dir + "out/one.dxf"));
}

TEST_F(ConversionTest, TheSettingsFileIsReadFirstAndEverySwitchWins)
{
  // The purge word of the file runs the purge after the pass ...
  writeFile(dir + "shtmill.ini", "[Settings]\r\nPurge=1\r\nEllipseRes=45\r\nFileLengthPagingDwg=1000\r\n"
                                 "[MapPens]\r\n7=3\r\n[TTFFonts]\r\nArial=arial.ttf\r\n");
  standIns();
  writeFile(dir + "in.dxf", kDxfText);
  std::string line = " \"" + dir + "in.dxf\" \"" + dir + "out.dxf\"";
  std::string printed;
  EXPECT_EQ(0, run(line, &printed));
  EXPECT_NE(std::string::npos, printed.find("\nPurge after: ")) << printed;
  EXPECT_EQ(45, frontend_settings().ellipseRes);
  EXPECT_EQ(1000, frontend_settings().fileLengthPagingDwg);
  EXPECT_EQ(3, frontend_settings().penMap[7]);
  EXPECT_EQ(8, frontend_settings().penMap[8]);
  OdChar font[256];
  EXPECT_EQ(9, find_truetype_file_in_settings(OdString(u"Arial"), font));
  EXPECT_EQ(OdString(u"arial.ttf"), OdString(font));
  EXPECT_EQ(0, find_truetype_file_in_settings(OdString(u"Courier"), font));
  // ... unless a switch replaces it.
  for (const char* word : {" /PURGE=2", " /NOPURGE"}) {
    EXPECT_EQ(0, run(line + word, &printed));
    EXPECT_EQ(std::string::npos, printed.find("Purge")) << word << printed;
  }
  EXPECT_EQ(dir, settings_folder());
  EXPECT_EQ(dir + "shtmill.ini", settings_file());
  // Without the file every value has its default.
  unlink((dir + "shtmill.ini").c_str());
  EXPECT_EQ(0, run(line));
  EXPECT_EQ(90, frontend_settings().ellipseRes);
  EXPECT_EQ(7, frontend_settings().penMap[7]);
}

TEST_F(ConversionTest, TheSettingsFolderMustExist)
{
  EXPECT_EQ(-9, init_sheetmill(0, (dir + "nowhere").c_str()));
  EXPECT_EQ(dir, (init_sheetmill(0, dir.c_str()), locate_settings(), settings_folder()));
  EXPECT_EQ(0, init_sheetmill(1, dir.c_str()));
  EXPECT_EQ(dir, second_folder());
  EXPECT_EQ(-1, init_sheetmill(2, dir.c_str()));
  // A settings folder that went away gives -9 for the call.
  mkdir((dir + "gone").c_str(), 0700);
  ASSERT_EQ(0, init_sheetmill(0, (dir + "gone").c_str()));
  rmdir((dir + "gone").c_str());
  writeFile(dir + "in.dxf", kDxfText);
  std::string printed;
  EXPECT_EQ(-9, run(" \"" + dir + "in.dxf\" \"" + dir + "out.dxf\"", &printed));
  EXPECT_NE(std::string::npos, printed.find("Error: no settings folder")) << printed;
  EXPECT_FALSE(exists(dir + "out.dxf"));
  // The default is the folder of the code itself.
  EXPECT_EQ(0, init_sheetmill(0, ""));
  EXPECT_EQ(0, locate_settings());
  EXPECT_EQ(library_folder(), settings_folder());
  EXPECT_FALSE(library_folder().empty());
}

TEST_F(ConversionTest, ThePassReadsTheStateOfTheFileInHand)
{
  standIns();
  writeFile(dir + "shtmill.ini", "[Settings]\r\nEllipseRes=30\r\nIgnoreExplodeSHX=1\r\nExplode=64\r\n");
  writeFile(dir + "in.dxf", kDxfText);
  std::string line = " \"" + dir + "in.dxf\" \"" + dir + "out.dxf\"";
  EXPECT_EQ(0, run(line + " /CVP /TAG_MTEXT /EXTRACTOLE=5 /RL=A=B"));
  EXPECT_TRUE(frontend_state().cv);
  EXPECT_TRUE(frontend_state().tagMtext);
  EXPECT_EQ(5, frontend_state().extractOleGroup);
  EXPECT_EQ(30, frontend_state().ellipseRes);
  EXPECT_EQ(1, frontend_state().ignoreExplodeShx);
  EXPECT_EQ(1, frontend_state().recalcDxfTextAlignment);
  EXPECT_EQ((long long)(std::string(kDxfText).size()), frontend_state().inputSize);
  EXPECT_EQ(64, frontend_options().explode);
  EXPECT_EQ(OdString(u"B"), frontend_options().renameLayerNew);
  // The next call starts again from the settings.
  EXPECT_EQ(0, run(line + " /X=16"));
  EXPECT_FALSE(frontend_state().cv);
  EXPECT_FALSE(frontend_state().tagMtext);
  EXPECT_EQ(0, frontend_state().extractOleGroup);
  EXPECT_EQ(16, frontend_options().explode);
  EXPECT_TRUE(frontend_options().renameLayerNew.isEmpty());
}

TEST_F(ConversionTest, AReleaseTheOutputKindCannotHaveGivesMinus34)
{
  standIns();
  odDbRegisterControllerFactory("OdDwgR12Loader", makeLoader);
  writeFile(dir + "r10.dwg", "AC1006" + std::string(100, '\0'));
  std::string printed;
  // "/0" keeps R10, which DWG is not written as; DXF is.
  EXPECT_EQ(-34, run(" \"" + dir + "r10.dwg\" \"" + dir + "out.dwg\" /0", &printed));
  EXPECT_NE(std::string::npos, printed.find("Load: ok (Rel. 10)")) << printed;
  EXPECT_NE(std::string::npos, printed.find("Error: the output kind cannot be of release 10")) << printed;
  EXPECT_FALSE(exists(dir + "out.dwg"));
  EXPECT_EQ(0, run(" \"" + dir + "r10.dwg\" \"" + dir + "out.dxf\"", &printed)) << printed;
  EXPECT_NE(std::string::npos, printed.find("Save: ok (Rel. 10)")) << printed;
  EXPECT_EQ(0, run(" \"" + dir + "r10.dwg\" \"" + dir + "out12.dxf\" /12", &printed)) << printed;
  EXPECT_NE(std::string::npos, printed.find("Save: ok (Rel. 12)")) << printed;
}

// A damaged R2000 drawing (its object map zeroed) goes through the recover path, asked for or
// after the plain load fails: the two recover lines are printed and the drawing is written.
TEST_F(ConversionTest, RecoverRepairsADamagedDrawingAndSaysWhatItFound)
{
  const std::string source = mc_data_path("dwg/r2000/entities-2d.dwg");
  if (source.empty() || !exists(source)) GTEST_SKIP() << "sample data folder absent";
  std::string bytes = readAll(source);
  ASSERT_GT(bytes.size(), 0x40u);
  // The object map's locator record: number 2 of the file header's list.
  auto rl = [&](size_t at) {
    return OdUInt32(OdUInt8(bytes[at])) | (OdUInt32(OdUInt8(bytes[at + 1])) << 8) |
           (OdUInt32(OdUInt8(bytes[at + 2])) << 16) | (OdUInt32(OdUInt8(bytes[at + 3])) << 24);
  };
  const OdUInt32 count = rl(0x15);
  size_t mapAt = 0, mapSize = 0;
  for (OdUInt32 i = 0; i < count; ++i)
    if (bytes[0x19 + 9 * i] == 2) {
      mapAt = rl(0x19 + 9 * i + 1);
      mapSize = rl(0x19 + 9 * i + 5);
    }
  ASSERT_GT(mapAt, 0u);
  ASSERT_LE(mapAt + mapSize, bytes.size());
  std::fill(bytes.begin() + long(mapAt), bytes.begin() + long(mapAt + mapSize), '\0');
  writeFile(dir + "damaged.dwg", bytes);

  std::string printed;
  // Converted, with the code of a repaired drawing.
  EXPECT_EQ(1, run(" \"" + dir + "damaged.dwg\" \"" + dir + "out.dwg\" /RECOVER /2000", &printed)) << printed;
  EXPECT_TRUE(std::regex_search(printed, std::regex("Recover found [1-9]\\d* error\\(s\\)"))) << printed;
  EXPECT_NE(std::string::npos, printed.find("\nRecovered: the drawing was repaired")) << printed;
  EXPECT_NE(std::string::npos,
            printed.find("1 file(s) converted (1 repaired by recovery), 0 failed, result 1"))
      << printed;
  EXPECT_TRUE(std::regex_search(printed, std::regex("Recover fixed \\d+ error\\(s\\)"))) << printed;
  EXPECT_EQ("AC1015", readAll(dir + "out.dwg").substr(0, 6));
  // Without the switch the plain load refuses the blank map (it read as a map of no object, and
  // the drawing converted empty with result 0), and recovery takes over.
  EXPECT_EQ(1, run(" \"" + dir + "damaged.dwg\" \"" + dir + "plain.dwg\" /2000", &printed)) << printed;
  EXPECT_NE(std::string::npos, printed.find("\nLoad failed: (169) .dwg file needs recovery; recovering\n")) << printed;
  EXPECT_EQ(readAll(dir + "out.dwg").size(), readAll(dir + "plain.dwg").size());
  // The input stays as it was.
  EXPECT_EQ(bytes, readAll(dir + "damaged.dwg"));
}

// The lines of the step that name a repair: "STEP: OBJECT: FOUND (WHY; DONE)".
int repairLines(const std::string& printed, const std::string& step)
{
  const std::regex line("\n" + step + ": [^\n]+: [^\n]* \\([^\n;]*; [^\n]*\\)(?=\n)");
  return int(std::distance(std::sregex_iterator(printed.begin(), printed.end(), line), std::sregex_iterator()));
}

// Sample drawings of the data folder cut short (each a drawing whose recovery rebuilds its
// section map or object map, skips records and makes dictionaries again): the figures the front
// end prints are those of its report's lines. "Recover found N" counts every repair line, "Recover
// fixed N" those whose action is one done (not empty, not "Failed"); the DXF files of the data
// folder are no case, as their audit counts repairs of one line more than once.
TEST_F(ConversionTest, RecoveryFiguresOfCutSampleFilesAreThoseOfTheirLines)
{
  MC_REQUIRE_DATA();
  const struct
  {
    const char* file;
    int percent;  // of the file kept
    const char* line;  // a repair line the case reaches
  } kCases[] = {
      {"dwg/r2000/Arc.dwg", 50, "Recover: .dwg file: "},
      {"dwg/r2004/Text.dwg", 80, "Recover: .dwg file: Sections (; Reconstruct)"},
      {"dwg/r2010/Text.dwg", 80, "Recover: .dwg file: ObjectMap has errors (; Reconstruct)"},
  };
  const std::regex repair("\nRecover: [^\n]+: [^\n]* \\([^\n;]*; ([^\n)]*)\\)(?=\n)");
  const std::regex figures("Recover found (\\d+) error\\(s\\)\nRecover fixed (\\d+) error\\(s\\)");
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.file);
    std::string bytes = readAll(mc_data_path(row.file));
    ASSERT_GT(bytes.size(), 1000u);
    bytes.resize(bytes.size() * size_t(row.percent) / 100);
    writeFile(dir + "cut.dwg", bytes);
    std::string printed;
    EXPECT_LE(1, run(" \"" + dir + "cut.dwg\" \"" + dir + "out.dwg\" /RECOVER /2000", &printed)) << printed;
    EXPECT_NE(std::string::npos, printed.find(row.line)) << printed;
    int lines = 0, done = 0;
    for (std::sregex_iterator it(printed.begin(), printed.end(), repair); it != std::sregex_iterator(); ++it) {
      ++lines;
      const std::string action = (*it)[1].str();
      if (!action.empty() && action != "Failed") ++done;
    }
    std::smatch r;
    ASSERT_TRUE(std::regex_search(printed, r, figures)) << printed;
    EXPECT_GT(lines, 1) << printed;
    EXPECT_EQ(std::to_string(lines), r[1].str()) << printed;
    EXPECT_EQ(std::to_string(done), r[2].str()) << printed;
  }
}

// A damaged drawing that a plain read repairs on its own (a drawing without a viewport table,
// blocks without names): the audit after the plain read finds and fixes what recovery does.
TEST_F(ConversionTest, AuditAfterAPlainReadFindsWhatRecoveryRepairs)
{
  MC_REQUIRE_DATA();
  const struct
  {
    const char* file;
    int errors;
  } kCases[] = {{"dxf/damaged/R12_with_trash_beyond_EOF.dxf", 1},
                {"dxf/damaged/empty_handles.dxf", 1},
                {"dxf/damaged/r2000_blocks_with_no_names.dxf", 2}};
  const std::regex recovered("Recover found (\\d+) error\\(s\\)\nRecover fixed (\\d+) error\\(s\\)");
  const std::regex audited("Audit: (\\d+) error\\(s\\) found, (\\d+) fixed");
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.file);
    const std::string input = mc_data_path(row.file);
    ASSERT_TRUE(exists(input)) << input;
    std::string printed;
    EXPECT_EQ(1, run(" \"" + input + "\" \"" + dir + "recovered.dxf\" /RECOVER", &printed)) << printed;
    std::smatch r;
    ASSERT_TRUE(std::regex_search(printed, r, recovered)) << printed;
    EXPECT_EQ(std::to_string(row.errors), r[1].str());
    const std::string found = r[1].str(), fixed = r[2].str();
    // Each repair has its line: the object, what was found, why and what was done.
    EXPECT_EQ(row.errors, repairLines(printed, "Recover")) << printed;
    const int auditResult = run(" \"" + input + "\" \"" + dir + "audited.dxf\" /AUDIT", &printed);
    EXPECT_EQ(printed.find("erased by the audit") != std::string::npos ? kSheetmillResultRecordsLeftOut : 0, auditResult)
        << printed;
    std::smatch a;
    ASSERT_TRUE(std::regex_search(printed, a, audited)) << printed;
    EXPECT_EQ(found, a[1].str()) << printed;
    EXPECT_EQ(fixed, a[2].str()) << printed;
    EXPECT_EQ(row.errors, repairLines(printed, "Audit")) << printed;
  }
}

// Other programs' DWG files that follow the format but for a value a read can set right: each
// converts from a plain load (no recovery), and the log names each repair the read made. A text
// style without a name that is no shape file (the writer puts the shape-file flag where the
// vertical flag goes) is renamed (its save failed with "Invalid Symbol Table name"); a table
// style colour of index -1 is read as by block, and a record of a fixed type number that no class
// has (the writer gives so what the release cannot hold: materials in R14) is left out; a
// multileader style written in the later form without the version mark that announces it is
// read in that form (for each the load failed, and recovery ran); a header's current layer,
// linetype or style that names no record of its table (left null by the writer) is set to the
// table's default (the R12 save of such a drawing failed with "Invalid index"); a sun the writer
// files with no reference to it is read, and R2000 DXF, which holds none, names it left out.
TEST_F(ConversionTest, OtherProgramsFilesLoadWithTheirRepairsLogged)
{
  MC_REQUIRE_DATA();
  const struct
  {
    const char* file;
    const char* line;
    const char* loss = nullptr;  // the one line naming records left out (result 2), if any
  } cases[] = {
      {"other-writer/r2000-entities-2d-as-r2000.dwg",
       "Load: AcDbTextStyleTableRecord(38): Record name is empty (Invalid; $TD_AUDIT_GENERATED_(38))"},
      {"other-writer/r2000-entities-2d-as-r2004.dwg",
       "Load: AcDbTextStyleTableRecord(38): Record name is empty (Invalid; $TD_AUDIT_GENERATED_(38))"},
      {"other-writer/r2000-Leader-as-r2000.dwg", "Load: AcDbTableStyle(87): Color index -1 (Not 0..257; Set to ByBlock)"},
      {"other-writer/r2000-images-as-r2000.dwg", "Load: AcDbTableStyle(57): Color index -1 (Not 0..257; Set to ByBlock)"},
      {"other-writer/r2007-Line-as-r14.dwg", "Load: .dwg file: Object (97) of type 75, which no class has (Invalid; Removed)"},
      {"other-writer/r2010-3dsolids-as-r2000.dwg", "Load: .dwg file: Object (9C) of type 75, which no class has (Invalid; Removed)",
       "Warning: 1 SUN record(s) left out: the release or form written has no place for them"},
      {"other-writer/r2000-mtext_columns_R2000-as-r2000.dwg", "Load: ok (Rel. 2000)"},
      {"other-writer/r2004-text_alignments-as-r2004.dwg", "Load: ok (Rel. 2004)"},
      {"other-writer/r2004-text_alignments-as-r2000.dwg",
       "Load: Database header: System Variable \"DIMSTYLE\" (Invalid; Standard)"},
      {"other-writer/r2007-Minimal_DXF_AC1021-as-r14.dwg", "Load: Database header: System Variable \"CLAYER\" (Invalid; 0)"},
      {"other-writer/r2007-no_layouts-as-r14.dwg",
       "Load: Database header: System Variable \"CELTYPE\" (Invalid; ByLayer)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string input = mc_data_path(c.file);
    ASSERT_TRUE(exists(input)) << input;
    std::string printed;
    // An R14 drawing of a later program holds layouts, which its R14 DXF names as left out.
    const int result = run(" \"" + input + "\" \"" + dir + "out.dxf\" /0", &printed);
    if (c.loss) {
      EXPECT_EQ(kSheetmillResultRecordsLeftOut, result) << printed;
      EXPECT_NE(std::string::npos, printed.find("\n" + std::string(c.loss) + "\n")) << printed;
    } else {
      EXPECT_TRUE(result == 0 || onlyLayoutsLeftOut(result, printed)) << printed;
    }
    EXPECT_NE(std::string::npos, printed.find("\n" + std::string(c.line) + "\n")) << printed;
    EXPECT_EQ(std::string::npos, printed.find("Recover")) << printed;
  }
  std::string printed;
  EXPECT_EQ(0, run(" \"" + mc_data_path(cases[0].file) + "\" \"" + dir + "out.dxf\" /0", &printed)) << printed;
  EXPECT_NE(std::string::npos, readAll(dir + "out.dxf").find("$TD_AUDIT_GENERATED_(38)"));
  // The writer names the application of its texts' extended data by handle 12, which no object
  // has: each record stays, under the application "_APP12" the read registers (logged), as many
  // as the drawing the file was written from holds under "ACAD".
  const auto count = [](const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  const auto unixLines = [](std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
  };
  const size_t held =
      count(unixLines(readAll(mc_data_path("dxf/ascii/r2000/mtext_columns_R2000.dxf"))), "\n1001\nACAD\n1000\nACAD_MTEXT_");
  ASSERT_GT(held, 0u);
  EXPECT_EQ(0, run(" \"" + mc_data_path("other-writer/r2000-mtext_columns_R2000-as-r2000.dwg") + "\" \"" + dir +
                       "out.dxf\" /0",
                   &printed))
      << printed;
  EXPECT_EQ(held, count(printed, ": XData item RegApp \"12\" Invalid\n")) << printed;
  EXPECT_EQ(held, count(unixLines(readAll(dir + "out.dxf")), "\n1001\n_APP12\n1000\nACAD_MTEXT_"));
}

// A text of an R12 drawing in code page 1251 holding a character that 1251 has not (e, acute,
// as its escape) beside one it has: saved in 1251 again the character keeps its escape, where
// the byte of another code page read back as another letter (0xE9 is the Cyrillic short i in
// 1251); a save in UTF-8 then holds both characters.
TEST_F(ConversionTest, ACharacterTheCodePageLacksKeepsItsEscape)
{
  writeFile(dir + "in.dxf",
            "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$DWGCODEPAGE\n  3\nANSI_1251\n  0\nENDSEC\n"
            "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n0\n 10\n0.0\n 20\n0.0\n 40\n1.0\n  1\ncaf\\U+00E9 \xC6\n"
            "  0\nENDSEC\n  0\nEOF\n");
  std::string printed;
  ASSERT_EQ(0, run(" \"" + dir + "in.dxf\" \"" + dir + "own.dxf\"", &printed)) << printed;
  EXPECT_NE(std::string::npos, readAll(dir + "own.dxf").find("\ncaf\\U+00E9 \xC6\r\n"));
  ASSERT_EQ(0, run(" \"" + dir + "own.dxf\" \"" + dir + "utf8.dxf\" /2007", &printed)) << printed;
  EXPECT_NE(std::string::npos, readAll(dir + "utf8.dxf").find("\ncaf\xC3\xA9 \xD0\x96\r\n"));
}

// An R10 drawing cut short loads only through recovery, which leaves out what it lost: the
// file is converted with the code of a repaired drawing, and the lines say so.
TEST_F(ConversionTest, ADrawingThatLoadsOnlyThroughRecoveryHasItsOwnCode)
{
  MC_REQUIRE_DATA();
  const std::string whole = readAll(mc_data_path("dwg/pre-r12/r10-entities.dwg"));
  ASSERT_GT(whole.size(), 2000u);
  writeFile(dir + "cut.dwg", whole.substr(0, 2000));
  const std::string log = dir + "run.log";
  std::string printed;
  EXPECT_EQ(1, run(" \"" + dir + "cut.dwg\" \"" + dir + "out.dxf\" /LOG=" + log, &printed)) << printed;
  const std::string logged = readAll(log);
  EXPECT_TRUE(std::regex_search(logged, std::regex("\nRecover fixed \\d+ error\\(s\\)\n"))) << logged;
  // Why the plain load failed comes before the repairs.
  EXPECT_TRUE(std::regex_search(logged, std::regex("\nLoad failed: \\(\\d+\\) [^\n]+; recovering\nRecover: "))) << logged;
  EXPECT_NE(std::string::npos, logged.find("\nRecovered: the drawing was repaired")) << logged;
  EXPECT_NE(std::string::npos, logged.find("\nResult: 1\n")) << logged;
  EXPECT_NE(std::string::npos,
            logged.find("1 file(s) converted (1 repaired by recovery), 0 failed, result 1"))
      << logged;
  EXPECT_TRUE(exists(dir + "out.dxf"));
  // Beside a drawing that loads, a wildcard run says 1 too; a failure still wins.
  mkdir((dir + "in").c_str(), 0700);
  mkdir((dir + "out").c_str(), 0700);
  writeFile(dir + "in/cut.dwg", whole.substr(0, 2000));
  writeFile(dir + "in/whole.dwg", whole);
  EXPECT_EQ(1, run(" \"" + dir + "in/*.dwg\" \"" + dir + "out/*.dxf\"", &printed)) << printed;
  EXPECT_NE(std::string::npos,
            printed.find("2 file(s) converted (1 repaired by recovery), 0 failed, result 1"))
      << printed;
  writeFile(dir + "in/zero.dwg", "");
  EXPECT_EQ(-44, run(" \"" + dir + "in/*.dwg\" \"" + dir + "out/*.dxf\"", &printed)) << printed;
}

namespace
{
// The names of a DXF text's table records and the names its entities refer to, by table.
struct DxfNames
{
  std::map<std::string, std::multiset<std::string>> records;
  std::map<std::string, std::set<std::string>> used;
};

DxfNames dxfNames(const std::string& text)
{
  std::istringstream in(text);
  std::vector<std::pair<int, std::string>> pairs;
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    pairs.emplace_back(std::atoi(code.c_str()), value);
  }
  DxfNames names;
  std::string section, table, entity;
  for (size_t i = 0; i + 1 < pairs.size(); ++i) {
    const int c = pairs[i].first;
    const std::string& v = pairs[i].second;
    if (c == 0) entity = v;
    if (c == 2 && i > 0 && pairs[i - 1] == std::make_pair(0, std::string("SECTION"))) section = v;
    if (section == "TABLES" && c == 2 && entity == "TABLE") table = v;
    if (section == "TABLES" && c == 2 && entity == table) names.records[table].insert(v);
    if (section == "ENTITIES" || section == "BLOCKS") {
      if (c == 8) names.used["LAYER"].insert(v);
      if (c == 6) names.used["LTYPE"].insert(v);
      if (c == 2 && entity == "INSERT") names.used["BLOCK_RECORD"].insert(v);
      if (c == 3 && (entity == "DIMENSION" || entity == "LEADER" || entity == "TOLERANCE")) names.used["DIMSTYLE"].insert(v);
    }
  }
  return names;
}

std::string upper(std::string text)
{
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

TEST_F(ConversionTest, PurgeErasesUnreferencedRecordsBeforeAndAfterAsThePurgeWordSays)
{
  MC_REQUIRE_DATA();
  const std::string input = mc_data_path("dxf/ascii/r2000/sample_AC1015_ascii.dxf");
  ASSERT_EQ(0, access(input.c_str(), R_OK)) << input;
  std::string printed;
  ASSERT_EQ(0, run(" \"" + input + "\" \"" + dir + "kept.dxf\" /PURGE=0", &printed)) << printed;
  EXPECT_EQ(std::string::npos, printed.find("Purge")) << printed;
  const DxfNames kept = dxfNames(readAll(dir + "kept.dxf"));
  struct Case
  {
    const char* word;
    bool before, after;
  } cases[] = {{"/PURGE=1", false, true}, {"/PURGE=4", true, false}, {"/PURGE=5", true, true}, {"/PURGE", false, true},
               {"/PURGE=2", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    ASSERT_EQ(0, run(" \"" + input + "\" \"" + dir + "purged.dxf\" " + c.word, &printed)) << printed;
    std::smatch found;
    int erased = 0;
    const bool hasBefore = std::regex_search(printed, found, std::regex("\nPurge before: (\\d+) unreferenced record\\(s\\) erased\n"));
    if (hasBefore) erased += std::stoi(found[1]);
    const bool hasAfter = std::regex_search(printed, found, std::regex("\nPurge after: (\\d+) unreferenced record\\(s\\) erased\n"));
    if (hasAfter) erased += std::stoi(found[1]);
    EXPECT_EQ(c.before, hasBefore) << printed;
    EXPECT_EQ(c.after, hasAfter) << printed;
    // Purging before purges all: the purge after it finds nothing more.
    if (c.before && c.after) {
      EXPECT_NE(std::string::npos, printed.find("Purge after: 0 ")) << printed;
    }

    const DxfNames purged = dxfNames(readAll(dir + "purged.dxf"));
    int removed = 0;
    for (const auto& table : kept.records) {
      const std::multiset<std::string> left = purged.records.count(table.first) ? purged.records.at(table.first) : std::multiset<std::string>();
      for (const std::string& name : left) EXPECT_LE(left.count(name), table.second.count(name)) << table.first << " " << name;
      removed += int(table.second.size() - left.size());
      // Whatever the entities refer to is still there.
      std::set<std::string> leftUpper;
      for (const std::string& name : left) leftUpper.insert(upper(name));
      if (purged.used.count(table.first))
        for (const std::string& name : purged.used.at(table.first))
          if (upper(name) != "BYLAYER" && upper(name) != "BYBLOCK") {
            EXPECT_EQ(1u, leftUpper.count(upper(name))) << table.first << " " << name;
          }
    }
    EXPECT_EQ(erased, removed);
    // The dimension kinds' styles ("NAME$0" to "NAME$7") stay while their parent does.
    if (kept.records.count("DIMSTYLE") && purged.records.count("DIMSTYLE")) {
      const std::multiset<std::string>& left = purged.records.at("DIMSTYLE");
      for (const std::string& name : kept.records.at("DIMSTYLE")) {
        const size_t n = name.size();
        if (n < 3 || name[n - 2] != '$' || name[n - 1] < '0' || name[n - 1] > '7') continue;
        if (left.count(name.substr(0, n - 2))) {
          EXPECT_EQ(1u, left.count(name)) << name;
        }
      }
    }
    if (c.before || c.after) {
      EXPECT_GT(removed, 0);
    }
    // Layer 0, the Standard styles, the spaces and the fixed linetypes stay.
    for (const auto& must : std::vector<std::pair<std::string, std::string>>{
             {"LAYER", "0"}, {"STYLE", "STANDARD"}, {"DIMSTYLE", "STANDARD"}, {"BLOCK_RECORD", "*MODEL_SPACE"},
             {"BLOCK_RECORD", "*PAPER_SPACE"}, {"LTYPE", "CONTINUOUS"}, {"LTYPE", "BYLAYER"}}) {
      std::set<std::string> names;
      if (purged.records.count(must.first))
        for (const std::string& name : purged.records.at(must.first)) names.insert(upper(name));
      std::set<std::string> before;
      for (const std::string& name : kept.records.count(must.first) ? kept.records.at(must.first) : std::multiset<std::string>())
        before.insert(upper(name));
      if (before.count(must.second)) {
        EXPECT_EQ(1u, names.count(must.second)) << must.first << " " << must.second;
      }
    }
  }
}

// The samples that "/AUDIT" left with an object open for write, which the save then met
// ("(91) Was open for write object"): each converts with the audit to DXF and DWG.
class AuditThenSave : public ::testing::TestWithParam<const char*>
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(dir.empty());
    ASSERT_EQ(0, init_sheetmill(0, dir.c_str()));
  }
  void TearDown() override { init_sheetmill(0, nullptr); }
  TempFolder folder{"feaudit"};
  const std::string& dir = folder.path;
};

TEST_P(AuditThenSave, TheAuditLeavesNoObjectOpen)
{
  MC_REQUIRE_DATA();
  const std::string input = mc_data_path(GetParam());
  ASSERT_EQ(0, access(input.c_str(), R_OK)) << input;
  for (const char* output : {"out.dxf", "out.dwg"}) {
    SCOPED_TRACE(output);
    testing::internal::CaptureStdout();
    const int result = exec_sheetmill((" \"" + input + "\" \"" + dir + output + "\" /AUDIT").c_str(), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    // Their SHAPE of no shape file is erased by the audit, which the result says.
    EXPECT_EQ(kSheetmillResultRecordsLeftOut, result) << printed;
    EXPECT_NE(std::string::npos, printed.find("1 entities of kind SHAPE erased by the audit")) << printed;
    EXPECT_NE(std::string::npos, printed.find("Audit: ")) << printed;
    EXPECT_NE(std::string::npos, printed.find("Save: ok")) << printed;
    EXPECT_TRUE(exists(dir + output));
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, AuditThenSave,
                         ::testing::Values("dxf/ascii/r2000/sample_AC1015_ascii.dxf",
                                           "dxf/binary/sample_AC1018_binary.dxf",
                                           "dxf/binary/sample_AC1021_binary.dxf"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name = name.substr(name.rfind('/') + 1);
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// The switches and settings of the pre-save pass that this build does not apply each say
// so; those it applies say nothing, and "/X=" names the explode bits it leaves alone. The
// conversion runs.
TEST_F(ConversionTest, ASwitchOfThePassThatIsNotAppliedSaysSo)
{
  standIns();
  writeFile(dir + "in.dxf", kDxfText);
  const std::string line = " \"" + dir + "in.dxf\" \"" + dir + "out.dxf\"";
  const std::string log = dir + "run.log";
  std::string printed;
  EXPECT_EQ(0,
            run(line +
                    " /X=16 /MT2T /PURGE=2 /CV /CVP /TAG_MTEXT /EXTRACTOLE=3 /INVIS=1 /RL=A=B /XSR=5 /XP=3 "
                    "/XHD /ENTS=1 /XENTS=2 /RG=0,0,1,1 /RG_FLAGS=1 /E /AT /RGB /AUDIT /LOG=" +
                    log,
                &printed));
  printed = "\n" + printed;
  const std::string logged = readAll(log);
  EXPECT_EQ(std::string::npos, logged.find("not applied")) << logged;
  for (const char* word :
       {"/EXTRACTOLE=3", "/X=16", "/MT2T", "/PURGE=2", "/CV", "/TAG_MTEXT", "/INVIS=1", "/RL=A=B", "/XSR=5", "/XP=3",
        "/ENTS=1", "/XENTS=2", "/RG=0,0,1,1", "/RG_FLAGS=1", "/E ", "/AT", "/RGB", "/AUDIT", "/XHD"})
    EXPECT_EQ(std::string::npos, printed.find(std::string("Switch ") + word)) << word << "\n" << printed;
  // Every bit of "/X=11617" is applied (0x1 decomposes the solids); a bit no converter has is said.
  EXPECT_EQ(0, run(line + " /X=11617", &printed));
  EXPECT_EQ(std::string::npos, printed.find("not applied")) << printed;
  EXPECT_EQ(0, run(line + " /X=65601", &printed));
  EXPECT_NE(std::string::npos, printed.find("Switch /X=65601 for bit(s) 0x10000 is not applied by this build\n"))
      << printed;
  EXPECT_EQ(0, run(line + " /PURGE=6", &printed));
  EXPECT_EQ(std::string::npos, printed.find("not applied")) << printed;

  // The settings file's values that stand for those switches, unless a switch replaces them.
  writeFile(dir + "shtmill.ini",
            "[Settings]\r\nExplode=65\r\nPurge=2\r\nMtext2Text=1\r\nSplineRes=12\r\nExtractOLE=1\r\n");
  EXPECT_EQ(0, run(line, &printed));
  printed = "\n" + printed;
  EXPECT_EQ(std::string::npos, printed.find("Explode=65")) << printed;
  EXPECT_EQ(std::string::npos, printed.find("ExtractOLE")) << printed;
  EXPECT_EQ(std::string::npos, printed.find("SplineRes")) << printed;
  EXPECT_EQ(std::string::npos, printed.find("Purge=2")) << printed;
  EXPECT_EQ(std::string::npos, printed.find("Mtext2Text")) << printed;
  // "/X=16" replaces the setting and is applied whole.
  EXPECT_EQ(0, run(line + " /X=16", &printed));
  EXPECT_EQ(std::string::npos, printed.find("Explode")) << printed;
  EXPECT_EQ(std::string::npos, printed.find("/X=")) << printed;
}

TEST_F(ConversionTest, AReleaseSwitchOfNoReleaseIsRefused)
{
  standIns();
  writeFile(dir + "in.dxf", kDxfText);
  for (const char* word : {"/11", "/2001", "/15"}) {
    std::string printed;
    EXPECT_EQ(kSheetmillSwitchRefused, run(" \"" + dir + "in.dxf\" \"" + dir + "out.dxf\" " + word, &printed)) << word;
    EXPECT_NE(std::string::npos, printed.find(std::string("Error: ") + word + " is no release")) << printed;
    EXPECT_FALSE(exists(dir + "out.dxf"));
  }
}

// A refusal before any file is read prints its result and counts as a failed file.
TEST_F(ConversionTest, ARefusalPrintsItsResultAndCountsAsFailed)
{
  writeFile(dir + "in.txt", "text");
  writeFile(dir + "in.dxf", kDxfText);
  mkdir((dir + "ro").c_str(), 0500);
  struct Case
  {
    std::string line;
    int code;
  } cases[] = {
      {" \"" + dir + "in.txt\" \"" + dir + "out.dxf\"", -33},
      {" \"" + dir + "in.dxf\" \"" + dir + "out.txt\"", -16},
      {" \"" + dir + "missing.dxf\" \"" + dir + "out.dxf\"", -19},
  };
  for (const Case& c : cases) {
    std::string printed;
    EXPECT_EQ(c.code, run(c.line + " /LOG=" + dir + "run.log", &printed)) << c.line;
    const std::string result = "\nResult: " + std::to_string(c.code) + "\n";
    EXPECT_NE(std::string::npos, printed.find(result)) << printed;
    EXPECT_NE(std::string::npos,
              printed.find("0 file(s) converted, 1 failed, result " + std::to_string(c.code)))
        << printed;
    // The log holds the same lines.
    EXPECT_NE(std::string::npos, readAll(dir + "run.log").find(result)) << c.line;
  }
  chmod((dir + "ro").c_str(), 0700);
}

// A DXF newer than 2010 is refused with a line that names its version and what is read.
TEST_F(ConversionTest, ANewerReleaseIsNamedWhenItIsRefused)
{
  writeFile(dir + "new.dxf",
            "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1027\n  0\nENDSEC\n  0\nEOF\n");
  writeFile(dir + "new.dwg", "AC1032" + std::string(200, '\0'));
  for (const char* name : {"new.dxf", "new.dwg"}) {
    std::string printed;
    const int result = run(" \"" + dir + name + "\" \"" + dir + "out.dxf\"", &printed);
    EXPECT_EQ(-142, result) << printed;
    const std::string version = std::string(name) == "new.dxf" ? "AC1027" : "AC1032";
    EXPECT_NE(std::string::npos, printed.find("\n" + version + ": newer than 2010, not read")) << printed;
  }
}

// A DWG older than R2.5 is refused with a line that names its version, its release and what is
// read; so is the interchange file before R2.5, which states no release.
TEST_F(ConversionTest, AnOlderReleaseIsNamedWhenItIsRefused)
{
  writeFile(dir + "r14.dwg", "AC1.40" + std::string(200, '\0'));
  writeFile(dir + "r210.dwg", "AC2.10" + std::string(200, '\0'));
  writeFile(dir + "r14.dxf", "EXTENTS,1\n0.000000,8.000000,0.000000,8.000000\nLIMITS,1\n0.0,12.0,0.0,9.0\n");
  const struct
  {
    const char* name;
    int code;
    std::string line;
  } cases[] = {
      {"r14.dwg", -417, "\nAC1.40: R1.4, older than R2.5, not read (this build reads R2.5 to 2010)\n"},
      {"r210.dwg", -417, "\nAC2.10: R2.10, older than R2.5, not read (this build reads R2.5 to 2010)\n"},
      {"r14.dxf", -167,
       ": an interchange file of the form before R2.5 (it does not state its release), not read (this build reads "
       "DXF of R2.5 to 2010)\n"},
  };
  for (const auto& c : cases) {
    std::string printed;
    EXPECT_EQ(c.code, run(" \"" + dir + c.name + "\" \"" + dir + "out.dwg\"", &printed)) << printed;
    EXPECT_NE(std::string::npos, printed.find(c.line)) << printed;
  }
}

// The log opens once the names are checked: a log named like the input or the output
// (by any name) is refused, and the input stays whole.
TEST_F(ConversionTest, ALogThatIsTheInputOrTheOutputIsRefused)
{
  standIns();
  writeFile(dir + "in.dxf", kDxfText);
  mkdir((dir + "sub").c_str(), 0700);
  struct Case
  {
    std::string line;
    int code;
  } cases[] = {
      {" \"" + dir + "in.dxf\" \"" + dir + "out.dxf\" /LOG=" + dir + "in.dxf", -37},
      {" \"" + dir + "in.dxf\" \"" + dir + "out.dxf\" /LOG=" + dir + "sub/../in.dxf", -37},
      {" \"" + dir + "in.dxf\" \"" + dir + "out.dxf\" /LOG=" + dir + "out.dxf", -37},
      {" \"" + dir + "in.dxf\" \"" + dir + "out.dxf\" /LOG=" + dir + "sub/../out.dxf", -37},
      // Another check fails first: still the input is not touched.
      {" \"" + dir + "in.dxf\" \"" + dir + "out.txt\" /LOG=" + dir + "in.dxf", -16},
  };
  for (const Case& c : cases) {
    std::string printed;
    EXPECT_EQ(c.code, run(c.line, &printed)) << c.line;
    EXPECT_EQ(kDxfText, readAll(dir + "in.dxf")) << c.line;
    EXPECT_FALSE(exists(dir + "out.dxf")) << c.line;
    if (c.code == -37) { EXPECT_NE(std::string::npos, printed.find("the log file")) << printed; }
  }
  // A log of its own gets every line, from the start.
  std::string printed;
  EXPECT_EQ(0, run(" \"" + dir + "in.dxf\" \"" + dir + "out.dxf\" /LOG=" + dir + "run.log", &printed))
      << printed;
  EXPECT_EQ(0u, readAll(dir + "run.log").find("Start: ")) << readAll(dir + "run.log");
  EXPECT_NE(std::string::npos, readAll(dir + "run.log").find("Save: ok")) << readAll(dir + "run.log");
}

// An output place that holds a FIFO, a symbolic link or a folder keeps it; the code is -16.
TEST_F(ConversionTest, AnOutputThatIsNoRegularFileIsRefused)
{
  standIns();
  writeFile(dir + "in.dxf", kDxfText);
  writeFile(dir + "target.txt", "kept");
  ASSERT_EQ(0, mkfifo((dir + "fifo.dxf").c_str(), 0600));
  ASSERT_EQ(0, symlink((dir + "target.txt").c_str(), (dir + "link.dxf").c_str()));
  ASSERT_EQ(0, mkdir((dir + "folder.dxf").c_str(), 0700));
  for (const char* name : {"fifo.dxf", "link.dxf", "folder.dxf"}) {
    std::string printed;
    EXPECT_EQ(-16, run(" \"" + dir + "in.dxf\" \"" + dir + name + "\"", &printed)) << name;
    EXPECT_NE(std::string::npos, printed.find("is not replaced")) << printed;
    struct stat st;
    ASSERT_EQ(0, lstat((dir + name).c_str(), &st));
    EXPECT_FALSE(S_ISREG(st.st_mode)) << name;
  }
  EXPECT_EQ("kept", readAll(dir + "target.txt"));
  // In a wildcard run such an output fails its file and the others go on.
  mkdir((dir + "in").c_str(), 0700);
  mkdir((dir + "out").c_str(), 0700);
  writeFile(dir + "in/a.dxf", kDxfText);
  writeFile(dir + "in/b.dxf", kDxfText);
  ASSERT_EQ(0, symlink((dir + "target.txt").c_str(), (dir + "out/a.dxf").c_str()));
  std::string printed;
  EXPECT_EQ(-44, run(" \"" + dir + "in/*.dxf\" \"" + dir + "out/*.dxf\"", &printed));
  EXPECT_EQ("HALF WRITTEN\n", readAll(dir + "out/b.dxf"));
  EXPECT_EQ("kept", readAll(dir + "target.txt"));
}

// The output folder is tested with a probe of a fresh name: a probe left behind blocks
// nothing, and none stays.
TEST_F(ConversionTest, ALeftoverProbeBlocksNothing)
{
  standIns();
  writeFile(dir + "in.dxf", kDxfText);
  writeFile(dir + "MAPWR.CAD", "left by a run that was killed");
  std::string printed;
  EXPECT_EQ(0, run(" \"" + dir + "in.dxf\" \"" + dir + "out.dxf\"", &printed)) << printed;
  EXPECT_EQ("HALF WRITTEN\n", readAll(dir + "out.dxf"));
  EXPECT_EQ("left by a run that was killed", readAll(dir + "MAPWR.CAD"));
  EXPECT_EQ("MAPWR.CAD\nin.dxf\nout.dxf\n", listing());
}

// Inputs whose outputs coincide ("a.dxf" and "A.dxf" both make "a.dxf"): the second is
// refused with a line, not written over the first.
TEST_F(ConversionTest, AWildcardRunRefusesASecondInputForOneOutput)
{
  standIns();
  mkdir((dir + "in").c_str(), 0700);
  mkdir((dir + "out").c_str(), 0700);
  writeFile(dir + "in/a.dxf", kDxfText);
  writeFile(dir + "in/a.DXF", kDxfText);
  writeFile(dir + "in/b.dxf", kDxfText);
  std::string printed;
  EXPECT_EQ(-44, run(" \"" + dir + "in/*.dxf\" \"" + dir + "out/*.dxf\"", &printed));
  EXPECT_NE(std::string::npos, printed.find("Error: the output is made from " + dir + "in/a.DXF already"))
      << printed;
  EXPECT_NE(std::string::npos, printed.find("2 file(s) converted, 1 failed, result -44")) << printed;
  EXPECT_EQ("HALF WRITTEN\n", readAll(dir + "out/a.dxf"));
}

// Links planted at the names the save's temporary file once had (predictable from the output
// and the process) are never written through: the file they point at stays as it was.
TEST_F(ConversionTest, ASaveNeverWritesThroughALinkPlantedBesideTheOutput)
{
  standIns();
  writeFile(dir + "in.dxf", kDxfText);
  writeFile(dir + "victim", "victim's own text");
  const std::string planted[] = {dir + ".out.dxf.~" + std::to_string(long(getpid())) + ".tmp", dir + "out.dxf.~mc.tmp"};
  for (const std::string& name : planted) ASSERT_EQ(0, symlink((dir + "victim").c_str(), name.c_str()));
  std::string printed;
  EXPECT_EQ(0, run(" \"" + dir + "in.dxf\" \"" + dir + "out.dxf\"", &printed)) << printed;
  EXPECT_EQ("victim's own text", readAll(dir + "victim"));
  EXPECT_EQ("HALF WRITTEN\n", readAll(dir + "out.dxf"));
  struct stat st;
  ASSERT_EQ(0, lstat((dir + "out.dxf").c_str(), &st));
  EXPECT_TRUE(S_ISREG(st.st_mode)) << "the output is a file of its own";
}
}  // namespace

}  // namespace conversionTestFile
}  // namespace
