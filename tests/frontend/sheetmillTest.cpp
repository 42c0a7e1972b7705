// Tests of libmillcore.so's exports and of the sheetmill command beside it.
#include "frontend/sheetmill.h"
#include "frontend/command/sheetmill_help.h"
#include "frontend/switches.h"
#include "tests/frontend/program_support.h"
#include "tests/frontend/temp_folder.h"
#include "tests/support/test_data.h"

#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

TEST(SheetmillExports, TheLibraryShowsItsExportsAndHidesTheRest)
{
  void* library = dlopen(MILLCORE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(nullptr, library) << dlerror();
  for (const char* name : {"exec_sheetmill", "exec_sheetmillw", "init_sheetmill", "vers_sheetmill",
                           "vers_sheetmill_vb", "_ZN9CMillcoreC1Ev", "_ZN9CMillcoreaSERKS_"})
    EXPECT_NE(nullptr, dlsym(library, name)) << name;
  EXPECT_EQ(nullptr, dlsym(library, "_Z13sheetmill_runRK8OdStringRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"));
  EXPECT_EQ(nullptr, dlsym(library, "odDbStartKit"));

  typedef void (*VersFunc)(char*);
  typedef char* (*VersVbFunc)();
  auto vers = reinterpret_cast<VersFunc>(dlsym(library, "vers_sheetmill"));
  auto versVb = reinterpret_cast<VersVbFunc>(dlsym(library, "vers_sheetmill_vb"));
  ASSERT_TRUE(vers && versVb);
  char buffer[100] = {};
  vers(buffer);
  EXPECT_STREQ("Millcore 1.00 rev. 1", buffer);
  char* text = versVb();
  ASSERT_NE(nullptr, text);
  EXPECT_STREQ(buffer, text);
  std::free(text);
  dlclose(library);
}

namespace sheetmillTest {
// The libraries an ELF shared object names as needed (its dynamic section), empty when the
// file cannot be read as one.
std::vector<std::string> neededLibraries(const char* path)
{
  std::ifstream in(path, std::ios::binary);
  in.seekg(0, std::ios::end);
  const std::uint64_t size = std::uint64_t(in.tellg());
  // Reads count bytes at offset, only when the file holds them.
  auto readAt = [&](std::uint64_t offset, void* out, std::uint64_t count) {
    if (offset > size || count > size - offset) return false;
    in.seekg(std::streamoff(offset));
    return bool(in.read(static_cast<char*>(out), std::streamsize(count)));
  };
  std::vector<std::string> names;
  Elf64_Ehdr header;
  if (!in || !readAt(0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64)
    return names;
  auto section = [&](size_t i, Elf64_Shdr& out) {
    return i < header.e_shnum && readAt(header.e_shoff + i * sizeof(Elf64_Shdr), &out, sizeof out);
  };
  for (size_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr dynamic, strings;
    if (!section(i, dynamic) || dynamic.sh_type != SHT_DYNAMIC || !section(dynamic.sh_link, strings)) continue;
    std::vector<Elf64_Dyn> entries(dynamic.sh_size / sizeof(Elf64_Dyn));
    std::string text(strings.sh_size, '\0');
    if (!readAt(dynamic.sh_offset, entries.data(), entries.size() * sizeof(Elf64_Dyn)) ||
        !readAt(strings.sh_offset, &text[0], text.size()))
      continue;
    for (const Elf64_Dyn& entry : entries)
      if (entry.d_tag == DT_NEEDED && entry.d_un.d_val < text.size()) names.emplace_back(text.c_str() + entry.d_un.d_val);
  }
  return names;
}
}  // namespace sheetmillTest

// The font, archive and picture libraries are opened on the first font, archive or picture
// call: loading the library (every run, a failing one included) maps none of them nor what they
// need.
TEST(SheetmillExports, TheFontArchiveAndPictureLibrariesAreNotLoadedWithTheLibrary)
{
  const std::vector<std::string> needed = sheetmillTest::neededLibraries(MILLCORE_LIBRARY);
  ASSERT_FALSE(needed.empty()) << MILLCORE_LIBRARY << " has no dynamic section";
  EXPECT_NE(needed.end(), std::find(needed.begin(), needed.end(), "libc.so.6"));
  for (const std::string& name : needed)
    for (const char* deferred : {"libfreetype", "libfontconfig", "libminizip", "libexpat", "libbrotli", "libpng", "libjpeg"})
      EXPECT_EQ(std::string::npos, name.find(deferred)) << name;
}

TEST(SheetmillExports, VersionTextAndTheEmptyClass)
{
  char buffer[100];
  std::memset(buffer, 'x', sizeof buffer);
  vers_sheetmill(buffer);
  EXPECT_LT(std::strlen(buffer), sizeof buffer);
  EXPECT_STREQ("Millcore 1.00 rev. 1", buffer);
  vers_sheetmill(nullptr);
  CMillcore a, b;
  a = b;
}

TEST(SheetmillExports, TheWideEntryReadsTheSameLine)
{
  testing::internal::CaptureStdout();
  int result = exec_sheetmillw(L" \"/no/such/\u00e9t\u00e9.dwg\" \"/tmp/out.dxf\"", 0);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(-19, result);
  EXPECT_NE(std::string::npos, printed.find("/no/such/\xc3\xa9t\xc3\xa9.dwg does not exist")) << printed;
  testing::internal::CaptureStdout();
  EXPECT_EQ(-19, exec_sheetmillw(nullptr, 0));
  EXPECT_EQ(-19, exec_sheetmill(nullptr, 0));
  testing::internal::GetCapturedStdout();
}

TEST(SheetmillCommand, ExitStatusAndPrintedLines)
{
  TempFolder folder("fecmd");
  const std::string& dir = folder.path;
  ASSERT_FALSE(dir.empty());
  std::ofstream(dir + "text dwg.dwg") << "This is a text file and no drawing at all, only words.\n";
  std::ofstream(dir + "line.dxf") << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n"
                                     "0\nENDSEC\n0\nEOF\n";
  struct Case
  {
    std::string arguments;
    int status;
    const char* printed;
  } cases[] = {
      {"''", 1, "sheetmill: failed with code -19"},
      {"'" + dir + "missing.dwg' '" + dir + "out.dxf'", 1, "sheetmill: failed with code -19"},
      // The name with a blank arrives whole; the loader of text DXF is not in this build.
      {"'" + dir + "text dwg.dwg' '" + dir + "out.dxf' /AUDIT", 1, "0:Error: (67) Invalid group code"},
      {"'" + dir + "text dwg.dwg' '" + dir + "out.dxf' /2000 /X=11617 /AUDIT /PURGE=2", 1,
       "sheetmill: failed with code -167"},
      // A failed DWF export is a failure of the conversion, not a refused command line.
      {"'" + dir + "line.dxf' '" + dir + "out.dwfx' /60B", 1, "sheetmill: failed with code -48"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(c.status, runProgram(std::string(SHEETMILL_PROGRAM) + " " + c.arguments, out)) << c.arguments;
    EXPECT_NE(std::string::npos, out.find(c.printed)) << out;
    EXPECT_NE(std::string::npos, out.find("End Translation.")) << out;
  }
  std::string out;
  runProgram(std::string(SHEETMILL_PROGRAM) + " '" + dir + "text dwg.dwg' '" + dir + "out.dxf'", out);
  EXPECT_NE(std::string::npos, out.find(dir + "text dwg.dwg -> " + dir + "out.dxf")) << out;
  EXPECT_NE(0, access((dir + "out.dxf").c_str(), F_OK));
}

namespace sheetmillTest {
// A DXF of one LINE from (x, 0) to (1, 1).
void writeLineDxf(const std::string& path, const char* x)
{
  std::ofstream(path) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n" << x
                      << "\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDSEC\n0\nEOF\n";
}
}  // namespace sheetmillTest
using sheetmillTest::writeLineDxf;

// Through the command: a switch the run would not carry out refuses the command line (exit
// 2, nothing written), a switch ignored on purpose converts with its warning line (and the
// help names it among those), a part not built answers -103 whatever the output's name, and a
// DXF's reals take the digits "/NDEC=" gives.
TEST(SheetmillCommand, SwitchesNotCarriedOutAreRefusedAndThoseIgnoredOnPurposeSaySo)
{
  TempFolder folder("feref");
  const std::string& dir = folder.path;
  ASSERT_FALSE(dir.empty());
  writeLineDxf(dir + "line.dxf", "0.123456789");
  const std::string in = "'" + dir + "line.dxf' ";
  const struct
  {
    std::string arguments;
    int status;
    const char* printed;
  } cases[] = {
      {in + "'" + dir + "o.dwg' /AUDTI", 2, "Error: unknown switch /AUDTI"},
      {in + "'" + dir + "o.dwg' /SCALE", 2, "Error: /SCALE needs a value"},
      {in + "'" + dir + "o.dwg' /INVIS=3", 2, "Error: /INVIS=3 is out of range"},
      {in + "'" + dir + "o.pdf' /12", 2, "Error: /12 is a DWG or DXF release, and the output is a PDF"},
      {in + "'" + dir + "o.dwg' /BINARY", 2, "Error: /BINARY makes a DXF output binary"},
      {in + "'" + dir + "o.txt' /INFO /INSERT='" + dir + "line.dxf'", 2, "Error: /INSERT is a switch of a conversion"},
      {in + "'" + dir + "o.dwg' /SCALE=0", 0, "Warning: /SCALE=0 is 1e-6 or less in size and ignored"},
      {in + "'" + dir + "o.dwg' /RG=0,0,1,1 /RG_FLAGS=11", 0, "Warning: /RG_FLAGS=11 is out of range (0 to 10) and ignored"},
      {in + "'" + dir + "o.dwg' /SCALE=2 /UNITS=9", 0, "Warning: /UNITS=9 is out of range (1 to 5) and ignored"},
      // Not built: -103 first, also with an output of no kind.
      {in + "'" + dir + "o.xyz' /INFOXREFS", 1, "sheetmill: failed with code -103"},
      {in + "'" + dir + "o.xyz' /TEST", 1, "sheetmill: failed with code -103"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::string out;
    EXPECT_EQ(c.status, runProgram(std::string(SHEETMILL_PROGRAM) + " " + c.arguments, out)) << out;
    EXPECT_NE(std::string::npos, out.find(c.printed)) << out;
    if (c.status == 2) {
      EXPECT_NE(0, access((dir + "o.dwg").c_str(), F_OK));
    }
    unlink((dir + "o.dwg").c_str());
  }
  std::string help;
  ASSERT_EQ(0, runProgram(std::string(SHEETMILL_PROGRAM) + " --help", help));
  for (const char* named : {"Ignored on purpose, with a warning line: /RG_FLAGS outside 0 to 10, /SCALE of 1e-6 or less",
                            "/UNITS outside 1 to 5", "an\n     unknown switch", "/TEST, /INFOXREFS"})
    EXPECT_NE(std::string::npos, help.find(named)) << named << "\n" << help;
  // "/NDEC=3": three digits after the point.
  std::string out;
  ASSERT_EQ(0, runProgram(std::string(SHEETMILL_PROGRAM) + " " + in + "'" + dir + "o.dxf' /NDEC=3", out)) << out;
  std::ifstream written(dir + "o.dxf");
  const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_NE(std::string::npos, text.find("\n0.123\r\n")) << out;
  EXPECT_EQ(std::string::npos, text.find("0.123456789")) << out;
}

// A real DXB file (the binary drawing interchange format, made here with its header) is named as
// one and not read; a drawing older than R12 written to a DWG without a release switch is told
// to add /12, which converts it.
TEST(SheetmillCommand, ADxbFileAndAnOldDrawingToDwgSayWhatTheyAre)
{
  MC_REQUIRE_DATA();
  TempFolder folder("fedxb");
  const std::string& dir = folder.path;
  ASSERT_FALSE(dir.empty());
  {
    std::ofstream dxb(dir + "plan.dxb", std::ios::binary);
    const char bytes[] = "AutoCAD DXB 1.0\r\n\x1a\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00";
    dxb.write(bytes, sizeof bytes - 1);
  }
  std::string out;
  EXPECT_EQ(1, runProgram(std::string(SHEETMILL_PROGRAM) + " '" + dir + "plan.dxb' '" + dir + "o.dxf'", out));
  EXPECT_NE(std::string::npos,
            out.find("plan.dxb: a DXB file (the binary drawing interchange format, not binary DXF), which this build "
                     "does not read"))
      << out;
  const std::string old = mc_data_path("dwg/pre-r12/r10-entities.dwg");
  EXPECT_EQ(1, runProgram(std::string(SHEETMILL_PROGRAM) + " '" + old + "' '" + dir + "o.dwg'", out));
  EXPECT_NE(std::string::npos, out.find("the drawing is of release 10: add /12")) << out;
  EXPECT_EQ(0, runProgram(std::string(SHEETMILL_PROGRAM) + " '" + old + "' '" + dir + "o.dwg' /12", out)) << out;
}

// Drawings of release R12 and older convert: to DXF of their own release, to DWG 2000 and
// to R12 DWG.
TEST(SheetmillCommand, R12AndOlderDwgFilesConvert)
{
  MC_REQUIRE_DATA();
  TempFolder folder("fer12");
  const std::string& dir = folder.path;
  ASSERT_FALSE(dir.empty());
  const struct
  {
    const char* file;
    const char* release;
  } cases[] = {
      {"dwg/r12/entities-2d.dwg", "Rel. 12"},
      {"dwg/r12/TD1.DWG", "Rel. 12"},
      {"dwg/pre-r12/r10-entities.dwg", "Rel. 10"},
      {"dwg/pre-r12/r9-entities.dwg", "Rel. 9"},
  };
  for (const auto& c : cases) {
    for (const char* target : {"out.dxf'", "out.dwg' /2000", "out12.dwg' /12"}) {
      std::string out;
      const std::string command =
          std::string(SHEETMILL_PROGRAM) + " '" + mc_data_path(c.file) + "' '" + dir + target + " /AUDIT";
      EXPECT_EQ(0, runProgram(command, out)) << command << "\n" << out;
      EXPECT_NE(std::string::npos, out.find(std::string("Load: ok (") + c.release + ")")) << out;
      EXPECT_NE(std::string::npos, out.find("1 file(s) converted, 0 failed")) << out;
    }
  }
  EXPECT_EQ(0, access((dir + "out.dxf").c_str(), F_OK));
  EXPECT_EQ(0, access((dir + "out.dwg").c_str(), F_OK));
  // The R12 file converts again.
  std::string out;
  EXPECT_EQ(0, runProgram(std::string(SHEETMILL_PROGRAM) + " '" + dir + "out12.dwg' '" + dir + "again.dxf'", out)) << out;
  EXPECT_NE(std::string::npos, out.find("Load: ok (Rel. 12)")) << out;
}

// The help names every switch the parser knows, one line each, and nothing it does not.
TEST(SheetmillCommand, TheHelpListsEverySwitchAndTheExitStatuses)
{
  std::vector<std::string> rows;
  for (const SheetmillSwitchHelp* row = sheetmill_switch_help(); row->name; ++row) rows.push_back(row->name);
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(known_switch_names(), rows);

  std::string help;
  EXPECT_EQ(0, runProgram(std::string(SHEETMILL_PROGRAM) + " --help", help));
  for (const SheetmillSwitchHelp* row = sheetmill_switch_help(); row->name; ++row)
    EXPECT_NE(std::string::npos, help.find(std::string("\n  ") + row->form + " ")) << row->form << "\n"
                                                                                   << help;
  // The output kinds, by extension.
  for (const char* kind : {".dwg,", ".dxf,", ".dxb,", ".pdf,", ".dwf,", ".dwfx,", ".w2d)"})
    EXPECT_NE(std::string::npos, help.find(kind)) << kind << "\n" << help;
  for (const char* status :
       {"\n  0  converted", "\n  1  failed", "\n  2  the command line", "\n  3  converted, but"})
    EXPECT_NE(std::string::npos, help.find(status)) << help;
  // Without arguments the same text, and the status of a refused command line.
  std::string bare;
  EXPECT_EQ(2, runProgram(SHEETMILL_PROGRAM, bare));
  EXPECT_EQ(help, bare);
}

namespace sheetmillTest {
// The output a switch's row is carried out for, and the switches it needs beside it.
std::string outputTaking(const SwitchRow& row)
{
  switch (row.outputs) {
    case kForDxf: case kForTextDxf: return "o.dxf";
    case kForPages: return "o.pdf";
    case kForDwf: return "o.dwf";
    case kForWithInfo: return "o.txt' /INFO '";
    case kForWithScale: return "o.dwg' /SCALE=2 '";
    default: return "o.dwg";
  }
}

// A value the row takes, and one it refuses ("" when its kind takes every value).
std::string goodArgument(const SwitchRow& row, const std::string& dir)
{
  const std::string name = row.name;
  switch (row.kind) {
    case kSwitchCount: case kSwitchLines: case kSwitchOle: case kSwitchChoice: return name + "=" + std::to_string(row.low);
    case kSwitchMask: return name + "=1";
    case kSwitchReal: return name + "=2";
    case kSwitchFile: return name + "=" + dir + "run.log";
    case kSwitchInsert: return name + "=" + dir + "line.dxf";
    case kSwitchNames: return name + "=Model";
    case kSwitchRegion: return name + "=0,0,1,1";
    case kSwitchRename: return name + "=0=L";
    default: return name;
  }
}

std::string badArgument(const SwitchRow& row)
{
  const std::string name = row.name;
  switch (row.kind) {
    case kSwitchCount: case kSwitchLines: case kSwitchOle:
      return name + "=" + (row.high < 2147483647 ? std::to_string(row.high + 1) : std::to_string(row.low - 1));
    case kSwitchMask: return name + "=-1";
    case kSwitchChoice: return name + "=two";
    case kSwitchReal: return name + "=nan";
    case kSwitchFile: case kSwitchInsert: case kSwitchNames: return name + "=";
    case kSwitchRegion: return name + "=1,2,3";
    case kSwitchRename: return name + "=abc";
    case kSwitchNotBuilt: return "";  // every use answers -103: the part is not built
    default: return name + "=1";
  }
}
}  // namespace sheetmillTest
using sheetmillTest::badArgument;
using sheetmillTest::goodArgument;
using sheetmillTest::outputTaking;

// Every row of the switches' table: a value it takes parses and is carried out (exit 0 or the
// -103 of a part not built), a value it does not take refuses the command line (exit 2, nothing
// written), and the row is in the help and in the converter's page.
TEST(SheetmillCommand, EverySwitchOfTheTableParsesRefusesABadValueAndIsDocumented)
{
  TempFolder folder("fetable");
  const std::string& dir = folder.path;
  ASSERT_FALSE(dir.empty());
  writeLineDxf(dir + "line.dxf", "0");
  std::string help;
  ASSERT_EQ(0, runProgram(std::string(SHEETMILL_PROGRAM) + " --help", help));
  std::ifstream docFile(mc_source_dir() + "/docs/converter.md");
  const std::string doc((std::istreambuf_iterator<char>(docFile)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(doc.empty());
  int count = 0;
  const SwitchRow* rows = switch_rows(count);
  ASSERT_GT(count, 40);
  for (int i = 0; i < count; ++i) {
    const SwitchRow& row = rows[i];
    SCOPED_TRACE(row.name);
    const std::string in = std::string(SHEETMILL_PROGRAM) + " '" + dir + "line.dxf' '" + dir + outputTaking(row) + "' ";
    std::string out;
    const int taken = runProgram(in + "'" + goodArgument(row, dir) + "'", out);
    if (row.kind == kSwitchNotBuilt) {
      EXPECT_NE(std::string::npos, out.find("failed with code -103")) << out;
    } else {
      // Converted (a recovery run says so with 3).
      EXPECT_TRUE(taken == 0 || (taken == 3 && row.kind == kSwitchFlag && std::string(row.name) == "/RECOVER")) << out;
    }
    if (!badArgument(row).empty()) {
      for (const char* name : {"o.dwg", "o.dxf", "o.pdf", "o.dwf", "o.txt"}) unlink((dir + name).c_str());
      EXPECT_EQ(2, runProgram(in + "'" + badArgument(row) + "'", out)) << badArgument(row) << "\n" << out;
      EXPECT_NE(std::string::npos, out.find(std::string("Error: ") + row.name)) << out;
      for (const char* name : {"o.dwg", "o.dxf", "o.pdf", "o.dwf", "o.txt"})
        EXPECT_NE(0, access((dir + name).c_str(), F_OK)) << name;
    }
    EXPECT_NE(std::string::npos, help.find(std::string("\n  ") + row.form + " ")) << help;
    EXPECT_NE(std::string::npos, doc.find(std::string("`") + row.name)) << "docs/converter.md";
    // A settings key is the field's too.
    if (*row.key) {
      EXPECT_TRUE(row.flag || row.count) << row.key;
    }
  }
}

// The help and the converter's page name every key of the settings' sections [PDF] and [DWF].
TEST(SheetmillCommand, TheHelpAndThePageNameThePdfAndDwfSettings)
{
  std::string help;
  ASSERT_EQ(0, runProgram(std::string(SHEETMILL_PROGRAM) + " --help", help));
  std::ifstream docFile(mc_source_dir() + "/docs/converter.md");
  const std::string doc((std::istreambuf_iterator<char>(docFile)), std::istreambuf_iterator<char>());
  for (const char* key : {"[PDF]", "[DWF]", "PaperWidth", "PaperHeight", "LeftMargin", "RightMargin", "TopMargin",
                          "BottomMargin", "LayoutPaper", "Monochrome", "EmbedFonts", "Layers", "HiddenLine",
                          "MaxPrimitives", "MaxReferences", "InitialViewToExtents"}) {
    EXPECT_NE(std::string::npos, help.find(key)) << key;
    const std::string bare = key[0] == '[' ? std::string("`") + std::string(key + 1, std::strlen(key) - 2) + "`" : key;
    EXPECT_NE(std::string::npos, doc.find(bare)) << key;
  }
}

// The help names what the command reads as well as what it writes: the DWF inputs (packages and
// bare streams) and HPGL, which this build refuses.
TEST(SheetmillCommand, TheHelpNamesTheInputKinds)
{
  std::string help;
  ASSERT_EQ(0, runProgram(std::string(SHEETMILL_PROGRAM) + " --help", help));
  const size_t inputs = help.find("\nInputs: ");
  ASSERT_NE(std::string::npos, inputs) << help;
  const std::string part = help.substr(inputs, help.find("\nSwitches:", inputs) - inputs);
  for (const char* kind : {".dwg", ".dxf", ".dxb", ".dwf ", ".dwfx", ".w2d", "HPGL", "-103"})
    EXPECT_NE(std::string::npos, part.find(kind)) << kind << "\n" << part;
}

// An argument with a double quote would have come apart in the library's split (and a
// file name could bring a "/LOG=" that replaced another file): it is refused.
TEST(SheetmillCommand, AnArgumentWithADoubleQuoteIsRefused)
{
  TempFolder folder("fequote");
  const std::string& dir = folder.path;
  ASSERT_FALSE(dir.empty());
  std::ofstream(dir + "important.txt") << "keep me\n";
  std::string out;
  const std::string command = std::string(SHEETMILL_PROGRAM) + " '" + dir + "a.dwg\" /LOG=" + dir +
                              "important.txt \"' '" + dir + "out.dxf'";
  EXPECT_EQ(2, runProgram(command, out)) << out;
  EXPECT_NE(std::string::npos, out.find("holds a double quote")) << out;
  std::ifstream in(dir + "important.txt");
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ("keep me", kept);
}

// Through a pipe the progress meter shows nothing; on a terminal it is one line on standard
// error that each percentage rewrites in place.
TEST(SheetmillCommand, TheProgressMeterIsOneLineOnATerminalOnly)
{
  MC_REQUIRE_DATA();
  TempFolder folder("femeter");
  const std::string& dir = folder.path;
  ASSERT_FALSE(dir.empty());
  const std::string input = mc_data_path("dwg/r2000/entities-2d.dwg");
  const std::string command = std::string(SHEETMILL_PROGRAM) + " '" + input + "' '" + dir + "out.dxf' /AUDIT";
  std::string out;
  ASSERT_EQ(0, runProgram(command, out)) << out;
  EXPECT_EQ(std::string::npos, out.find("Progress")) << out;
  if (access("/usr/bin/script", X_OK) != 0)
    GTEST_SKIP() << "/usr/bin/script (a terminal for the program) is absent";
  // script gives the program a terminal and copies what it wrote into the file.
  const std::string typescript = dir + "terminal.txt";
  ASSERT_EQ(0,
            runProgram("/usr/bin/script -qec \"" + command + " 2>&1 >/dev/null\" '" + typescript + "'", out))
      << out;
  std::ifstream in(typescript, std::ios::binary);
  std::string shown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(std::string::npos, shown.find("\rAuditing")) << shown;
  // No percentage ends a line: each is overwritten, and the stop clears the line.
  for (size_t at = shown.find("Progress: "); at != std::string::npos; at = shown.find("Progress: ", at + 1))
    EXPECT_NE('\n', shown[shown.find('%', at) + 1]) << shown.substr(at, 40);
}

// A drawing that loads only through recovery is converted, and the status says that it
// was repaired.
TEST(SheetmillCommand, ARepairedDrawingHasItsOwnExitStatus)
{
  MC_REQUIRE_DATA();
  TempFolder folder("ferepair");
  const std::string& dir = folder.path;
  ASSERT_FALSE(dir.empty());
  std::ifstream in(mc_data_path("dwg/pre-r12/r10-entities.dwg"), std::ios::binary);
  std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(whole.size(), 2000u);
  std::ofstream(dir + "cut.dwg", std::ios::binary) << whole.substr(0, 2000);
  std::string out;
  EXPECT_EQ(3, runProgram(std::string(SHEETMILL_PROGRAM) + " '" + dir + "cut.dwg' '" + dir + "out.dxf'", out))
      << out;
  EXPECT_NE(std::string::npos, out.find("sheetmill: converted, but a drawing was repaired")) << out;
  EXPECT_EQ(0, runProgram(std::string(SHEETMILL_PROGRAM) + " '" +
                              mc_data_path("dwg/pre-r12/r10-entities.dwg") + "' '" + dir + "whole.dxf'",
                          out))
      << out;
}
