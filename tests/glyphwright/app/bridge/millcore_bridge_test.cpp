// The bridge to Millcore: against stand-in libraries that record the command line they
// receive, and against the real libmillcore.so.
#include <dirent.h>
#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "glyphwright/app/bridge/millcore_bridge.h"
#include "glyphwright/app/trace.h"
#include "glyphwright/gw_errors.h"
#include "platform/dynlib/dynlib.h"
#include "tests/glyphwright/app/app_fixture.h"

namespace {

const char* const kR2004Dwg = "AC1018\0\0\0\0garbage";

class Bridge : public AppFixture {
 protected:
  void SetUp() override
  {
    AppFixture::SetUp();
    const char* t = std::getenv("TMPDIR");
    m_had_tmpdir = t != nullptr;
    if (t) m_old_tmpdir = t;
    m_tmpdir = m_tmp.file("tmp") + "/";
    ASSERT_EQ(mkdir(m_tmpdir.c_str(), 0700), 0);
    setenv("TMPDIR", m_tmpdir.c_str(), 1);
    std::snprintf(g_paths.program_folder, GW_MAX_PATH, "%s", m_program.c_str());
    m_record = m_tmp.file("record.txt");
    setenv("GW_STANDIN_RECORD", m_record.c_str(), 1);
    unsetenv("GW_STANDIN_RESULT");
  }
  void TearDown() override
  {
    close_trace();
    unsetenv("GW_STANDIN_RECORD");
    unsetenv("GW_STANDIN_RESULT");
    if (m_had_tmpdir) setenv("TMPDIR", m_old_tmpdir.c_str(), 1);
    else unsetenv("TMPDIR");
    AppFixture::TearDown();
  }
  // Puts the library at the path into the program folder under Millcore's name.
  void install(const char* library)
  {
    std::string target = m_program + GW_MILLCORE_LIBRARY;
    unlink(target.c_str());
    ASSERT_EQ(symlink(library, target.c_str()), 0) << library;
  }
  void start_trace()
  {
    g_settings.trace = 1;
    ASSERT_EQ(init_trace(), 0);
  }
  std::string stop_trace()
  {
    std::string path = trace_path();
    close_trace();
    return read_file(path);
  }
  std::string record() const { return read_file(m_record); }
  // A run's R2000 copy: "<temporary folder>gw-r2000-XXXXXX/~tmps2000text.dwg".
  bool is_run_copy(const std::string& path) const
  {
    std::string head = m_tmpdir + "gw-r2000-", tail = std::string("/") + GW_R2000_COPY_NAME;
    return path.size() == head.size() + 6 + tail.size() && path.compare(0, head.size(), head) == 0 &&
           path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
  }
  // Entries left in the temporary folder.
  int runs_left() const
  {
    int n = 0;
    if (DIR* dir = opendir(m_tmpdir.c_str())) {
      while (dirent* e = readdir(dir)) n += std::string(e->d_name) != "." && std::string(e->d_name) != "..";
      closedir(dir);
    }
    return n;
  }

  std::string m_tmpdir, m_old_tmpdir, m_record;
  bool m_had_tmpdir = false;
};

TEST_F(Bridge, ResultsOfTheLibraryAreMapped)
{
  install(GW_STANDIN_FULL);
  const struct {
    const char* returned;
    int expected;
  } cases[] = {{"1", 0}, {"7", 0}, {"0", 0}, {"-19", -19}, {"-100", -100}};
  for (const auto& c : cases) {
    unlink(m_record.c_str());
    setenv("GW_STANDIN_RESULT", c.returned, 1);
    EXPECT_EQ(run_sheetmill("/in/a b.dxf", "/out/c.dwg", "/X=1"), c.expected) << c.returned;
    // Loaded afresh for the call (its call count starts at 1), given 0 as the second
    // argument, and unloaded after it.
    EXPECT_EQ(record(), "1| \"/in/a b.dxf\" \"/out/c.dwg\" /X=1|0\n") << c.returned;
    EXPECT_EQ(dll_is_loaded(), 0);
  }
}

TEST_F(Bridge, EveryCallLoadsTheLibraryAgain)
{
  install(GW_STANDIN_FULL);
  EXPECT_EQ(resave_drawing("/d/one.dwg"), 0);
  EXPECT_EQ(resave_drawing("/d/two.dxf"), 0);
  EXPECT_EQ(record(),
            "1| \"/d/one.dwg\" \"/d/one.dwg\"  /0 /REPLACE /X=16|0\n"
            "1| \"/d/two.dxf\" \"/d/two.dxf\"  /0 /REPLACE /X=16|0\n");
  EXPECT_EQ(record().find("init called"), std::string::npos);
}

TEST_F(Bridge, VersionGoesToTheTrace)
{
  install(GW_STANDIN_FULL);
  start_trace();
  EXPECT_EQ(run_sheetmill("a", "b", ""), 0);
  // The stand-in appends to the buffer, so anything but a zero-filled buffer shows.
  EXPECT_NE(stop_trace().find("\nsheetmill DLL version is Stand-in 1.0\n\n"), std::string::npos);
}

TEST_F(Bridge, MissingLibraryOrExportGivesMinusTwo)
{
  std::string garbage = m_tmp.file("garbage.so");
  write_file(garbage, "not a library");
  // Each failure says what failed: the loader's own text, or the export missing.
  const struct {
    const char* name;
    const char* library;  // null: no library in the program folder
    const char* reason;
  } cases[] = {{"missing", nullptr, "No such file or directory"},
               {"not a library", garbage.c_str(), "libmillcore.so: file too short"},
               {"no exec", GW_STANDIN_NO_EXEC, "the library has no export exec_sheetmill"},
               {"no init", GW_STANDIN_NO_INIT, "the library has no export init_sheetmill"},
               {"no vers", GW_STANDIN_NO_VERS, "the library has no export vers_sheetmill"}};
  for (const auto& c : cases) {
    unlink((m_program + GW_MILLCORE_LIBRARY).c_str());
    if (c.library) install(c.library);
    unlink(m_record.c_str());
    start_trace();
    EXPECT_EQ(run_sheetmill("/in.dwg", "/out.dwg", GW_SWITCHES_RESAVE), GW_ERR_NO_LIBRARY) << c.name;
    EXPECT_EQ(load_dll_dm(), -1) << c.name;
    EXPECT_NE(std::string(millcore_load_error()).find(c.reason), std::string::npos) << c.name << ": " << millcore_load_error();
    EXPECT_EQ(dll_is_loaded(), 0) << c.name;  // never half-loaded
    EXPECT_EQ(access(m_record.c_str(), F_OK), -1) << c.name;
    std::string trace = stop_trace();
    EXPECT_NE(trace.find("1 load_dll_dm() FAILED:\n"), std::string::npos) << c.name;
    EXPECT_EQ(trace.find("DLL version"), std::string::npos) << c.name;
  }
}

TEST_F(Bridge, CommandLineThatDoesNotFitIsRefused)
{
  install(GW_STANDIN_FULL);
  std::string in(320, 'i'), out(320, 'o');
  EXPECT_EQ(run_sheetmill(in.c_str(), out.c_str(), GW_SWITCHES_RESAVE), GW_ERR_PATH_TOO_LONG);
  EXPECT_EQ(access(m_record.c_str(), F_OK), -1);
  EXPECT_EQ(dll_is_loaded(), 0);
}

TEST_F(Bridge, NewerDrawingsAreCopiedToR2000First)
{
  install(GW_STANDIN_FULL);
  char switches[64];
  r2000_copy_switches(switches, sizeof switches);
  EXPECT_STREQ(switches, "/2000 /X=9569 /AUDIT /PURGE=2");

  std::string newer = m_tmp.file("newer.dwg"), older = m_tmp.file("older.dwg");
  write_file(newer, std::string(kR2004Dwg, 17));
  write_file(older, "AC1009\x01\x02");
  char opened[GW_MAX_PATH];
  ASSERT_EQ(drawing_for_toolkit(older.c_str(), opened), 0);
  EXPECT_EQ(std::string(opened), older);
  EXPECT_EQ(access(m_record.c_str(), F_OK), -1);  // R12 opens without Millcore

  ASSERT_EQ(drawing_for_toolkit(newer.c_str(), opened), 0);
  std::string copy = opened;
  EXPECT_TRUE(is_run_copy(copy)) << copy;
  // Millcore's log of the copy goes beside it, for the run to report what the copy changed.
  std::string log = copy.substr(0, copy.rfind('/')) + "/millcore.log";
  EXPECT_EQ(record(), "1| \"" + newer + "\" \"" + copy + "\" /2000 /X=9569 /AUDIT /PURGE=2 /LOG=" + log + "|0\n");
  EXPECT_EQ(access(log.c_str(), F_OK), -1) << "the log is read and removed";

  // A second run at the same time gets a copy of its own; removing one leaves the other.
  char second[GW_MAX_PATH];
  ASSERT_EQ(drawing_for_toolkit(newer.c_str(), second), 0);
  EXPECT_TRUE(is_run_copy(second)) << second;
  EXPECT_NE(copy, std::string(second));
  write_file(copy, "first");
  write_file(second, "second");
  remove_toolkit_copy(second);
  EXPECT_EQ(read_file(copy), "first");
  EXPECT_EQ(access(second, F_OK), -1);
  remove_toolkit_copy(copy.c_str());
  EXPECT_EQ(runs_left(), 0);

  // A failed conversion leaves no folder behind.
  setenv("GW_STANDIN_RESULT", "-104", 1);
  EXPECT_EQ(drawing_for_toolkit(newer.c_str(), opened), -104);
  EXPECT_STREQ(opened, "");
  EXPECT_EQ(runs_left(), 0);
  unlink((m_program + GW_MILLCORE_LIBRARY).c_str());
  EXPECT_EQ(drawing_for_toolkit(newer.c_str(), opened), GW_ERR_NO_LIBRARY);
  EXPECT_STREQ(opened, "");
  EXPECT_EQ(runs_left(), 0);
}

// The real conversion library: its version text, and the two command shapes as it parses
// them (it prints each file's input and output and warns about switches it does not know).
class RealMillcore : public Bridge {
 protected:
  void SetUp() override
  {
    Bridge::SetUp();
#ifndef GW_REAL_MILLCORE
    GTEST_SKIP() << "libmillcore.so is not part of this build";
#else
    if (access(GW_REAL_MILLCORE, R_OK) != 0) GTEST_SKIP() << GW_REAL_MILLCORE << " is missing";
    install(GW_REAL_MILLCORE);
#endif
  }
  // Runs the call with the library's printing captured.
  int run_captured(const std::string& input, const std::string& output, const char* switches, std::string& printed)
  {
    testing::internal::CaptureStdout();
    int rc = run_sheetmill(input.c_str(), output.c_str(), switches);
    std::fflush(stdout);
    printed = testing::internal::GetCapturedStdout();
    RecordProperty("printed", printed);
    return rc;
  }
  // The final result the library printed in its summary.
  static int printed_result(const std::string& printed)
  {
    size_t at = printed.rfind("failed, result ");
    return at == std::string::npos ? 12345 : std::atoi(printed.c_str() + at + 15);
  }
};

// The window opens the library into a running GTK program, whose loader has only a little static
// thread-local storage to spare for libraries opened later (512 bytes for optional use, about
// 1.6 KB in all, shared with the program's own modules): a library whose thread-locals are
// static (the initial-exec model) must keep them within that, its large per-thread caches on
// the heap. A library over it fails to open ("cannot allocate memory in static TLS block").
TEST_F(RealMillcore, ItsStaticThreadLocalStorageFitsARunningProgram)
{
#ifdef GW_REAL_MILLCORE
  std::ifstream in(GW_REAL_MILLCORE, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Elf64_Ehdr header;
  ASSERT_GE(bytes.size(), sizeof header);
  std::memcpy(&header, bytes.data(), sizeof header);
  ASSERT_EQ(std::memcmp(header.e_ident, ELFMAG, SELFMAG), 0);
  ASSERT_EQ(header.e_ident[EI_CLASS], ELFCLASS64);
  ASSERT_LE(header.e_phoff + std::uint64_t(header.e_phnum) * sizeof(Elf64_Phdr), bytes.size());
  std::uint64_t tls = 0;
  bool staticTls = false;
  for (int i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment;
    std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
    if (segment.p_type == PT_TLS) tls = segment.p_memsz;
    if (segment.p_type != PT_DYNAMIC) continue;
    ASSERT_LE(segment.p_offset + segment.p_filesz, bytes.size());
    for (std::uint64_t at = 0; at + sizeof(Elf64_Dyn) <= segment.p_filesz; at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn entry;
      std::memcpy(&entry, bytes.data() + segment.p_offset + at, sizeof entry);
      if (entry.d_tag == DT_FLAGS && (entry.d_un.d_val & DF_STATIC_TLS)) staticTls = true;
    }
  }
  if (staticTls) {
    EXPECT_LE(tls, 512u) << "bytes of static thread-local storage in " GW_REAL_MILLCORE;
  }
#endif
}

TEST_F(RealMillcore, VersionTextIsTraced)
{
#ifdef GW_REAL_MILLCORE
  void* lib = platform::openLibrary(GW_REAL_MILLCORE);
  ASSERT_NE(lib, nullptr);
  auto vers = reinterpret_cast<void (*)(char*)>(platform::librarySymbol(lib, "vers_sheetmill"));
  ASSERT_NE(vers, nullptr);
  char expected[GW_VERSION_BUFFER_SIZE] = {0};
  vers(expected);
  platform::closeLibrary(lib);
  ASSERT_NE(expected[0], 0);
  start_trace();
  std::string printed;
  // A missing input is the library's own -19, passed on unchanged.
  EXPECT_EQ(run_captured(m_tmp.file("none.dxf"), m_tmp.file("none.dxf"), GW_SWITCHES_RESAVE, printed), -19);
  EXPECT_NE(stop_trace().find(std::string("\nsheetmill DLL version is ") + expected + "\n\n"), std::string::npos);
  EXPECT_EQ(dll_is_loaded(), 0);
#endif
}

TEST_F(RealMillcore, ResaveShapeIsUnderstood)
{
  std::string drawing = m_tmp.file("small.dxf");
  const std::string text = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n  0\nEOF\n";
  write_file(drawing, text);
  std::string printed;
  int rc = run_captured(drawing, drawing, GW_SWITCHES_RESAVE, printed);
  EXPECT_NE(printed.find("\n" + drawing + " -> " + drawing + "\n"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("unknown switch"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("/REPLACE is needed"), std::string::npos) << printed;
  EXPECT_LE(rc, 0);
  EXPECT_EQ(rc, printed_result(printed)) << printed;
  if (rc < 0) {
    EXPECT_EQ(read_file(drawing), text);  // a failed run leaves the input whole
  }
}

TEST_F(RealMillcore, R2000CopyShapeIsUnderstood)
{
  std::string drawing = m_tmp.file("newer.dwg");
  write_file(drawing, std::string(kR2004Dwg, 17));
  char opened[GW_MAX_PATH];
  testing::internal::CaptureStdout();
  int rc = drawing_for_toolkit(drawing.c_str(), opened);
  std::fflush(stdout);
  std::string printed = testing::internal::GetCapturedStdout();
  RecordProperty("printed", printed);
  EXPECT_NE(printed.find("\n" + drawing + " -> " + m_tmpdir + "gw-r2000-"), std::string::npos) << printed;
  EXPECT_NE(printed.find(std::string("/") + GW_R2000_COPY_NAME + "\n"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("unknown switch"), std::string::npos) << printed;
  EXPECT_EQ(rc, printed_result(printed)) << printed;
  if (rc == 0) {
    EXPECT_TRUE(is_run_copy(opened)) << opened;
    EXPECT_NE(printed.find(" -> " + std::string(opened) + "\n"), std::string::npos) << printed;
    remove_toolkit_copy(opened);
  } else {
    EXPECT_STREQ(opened, "");
  }
}

TEST_F(RealMillcore, UnknownSwitchIsReported)
{
  // The checks above rely on this warning: a switch the library does not know shows.
  std::string printed;
  run_captured(m_tmp.file("x.dxf"), m_tmp.file("y.dxf"), "/NOSUCHSWITCH", printed);
  EXPECT_NE(printed.find("unknown switch /NOSUCHSWITCH"), std::string::npos) << printed;
}

}  // namespace
