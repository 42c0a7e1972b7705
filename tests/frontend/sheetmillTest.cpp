// Tests of libmillcore.so's exports and of the sheetmill command beside it.
#include "frontend/sheetmill.h"
#include "tests/frontend/program_support.h"
#include "tests/frontend/temp_folder.h"
#include "tests/support/test_data.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>


TEST(SheetmillExports, TheLibraryShowsItsExportsAndHidesTheRest)
{
  void* library = dlopen(MILLCORE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(nullptr, library) << dlerror();
  for (const char* name : {"exec_sheetmill", "exec_sheetmillw", "init_sheetmill", "vers_sheetmill",
                           "vers_sheetmill_vb", "_ZN9CMillcoreC1Ev", "_ZN9CMillcoreaSERKS_"})
    EXPECT_NE(nullptr, dlsym(library, name)) << name;
  EXPECT_EQ(nullptr, dlsym(library, "_Z13sheetmill_runRK8OdString"));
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
  struct Case
  {
    std::string arguments;
    int status;
    const char* printed;
  } cases[] = {
      {"", 1, "sheetmill: failed with code -19"},
      {"'" + dir + "missing.dwg' '" + dir + "out.dxf'", 1, "sheetmill: failed with code -19"},
      // The name with a blank arrives whole; the loader of text DXF is not in this build.
      {"'" + dir + "text dwg.dwg' '" + dir + "out.dxf' /AUDIT", 1, "0:Error: (67) Invalid group code"},
      {"'" + dir + "text dwg.dwg' '" + dir + "out.dxf' /2000 /X=11617 /AUDIT /PURGE=2", 1,
       "sheetmill: failed with code -167"},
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
