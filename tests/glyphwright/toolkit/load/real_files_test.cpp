// Real drawings from the shared sample folder: they open, keep their entity counts when saved
// again, DXF written from them passes an independent reader's audit, newer releases are refused.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>
#include "../toolkit_fixture.h"
#include "glyphwright/toolkit/load/load_driver.h"
#include "load_support.h"
#include "tests/support/test_data.h"

namespace {

const int kAuditSkipped = 77;  // the checker's status when ezdxf is not installed

// Runs a checker script with /usr/bin/python3 over the given arguments, its output going to
// `log`. Returns 0 when it passed, kAuditSkipped when python3 or ezdxf is absent, and any other
// value for a failure: a FAIL line, an error of the checker itself or its crash (a signal
// gives 128 plus its number). `report` receives the output without the OK lines.
int run_checker(const std::string& script, const std::string& args, const std::string& log, std::string* report)
{
  struct stat st;
  if (stat("/usr/bin/python3", &st) != 0) return kAuditSkipped;
  std::string cmd = "/usr/bin/python3 '" + script + "'" + args + " >'" + log + "' 2>&1";
  int rc = std::system(cmd.c_str());
  std::string text = read_file(log), kept;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (line.compare(0, 3, "OK ") != 0 && kept.size() < 20000) kept += line + "\n";
    at = end + 1;
  }
  if (report) *report = kept;
  if (rc == -1) return -1;
  if (WIFSIGNALED(rc)) return 128 + WTERMSIG(rc);
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The independent audit of written DXF files (pairs of source and written paths).
int ezdxf_audit(const std::string& pairs, const std::string& log, std::string* report)
{
  return run_checker(mc_source_dir() + "/tests/glyphwright/toolkit/load/ezdxf_audit.py", pairs, log, report);
}

}  // namespace

// The audit's outcome comes from the checker's own exit status: a checker that fails, raises
// or crashes fails the check, whatever it printed; only its "not installed" status skips.
TEST_F(ToolkitTest, AuditCheckerFailsUnlessItPasses)
{
  struct stat st;
  if (stat("/usr/bin/python3", &st) != 0) GTEST_SKIP() << "/usr/bin/python3 not installed";
  struct {
    const char* what;
    const char* script;
    int passes, skips;
  } cases[] = {
      {"passes", "print('OK a.dxf')\n", 1, 0},
      {"reports a failure", "print('FAIL a.dxf: bad')\nraise SystemExit(1)\n", 0, 0},
      {"raises before printing", "raise RuntimeError('broken checker')\n", 0, 0},
      {"is killed", "import os, signal\nos.kill(os.getpid(), signal.SIGKILL)\n", 0, 0},
      {"prints OK and is then killed",
       "import os, signal, sys\nprint('OK a.dxf')\nsys.stdout.flush()\nos.kill(os.getpid(), signal.SIGKILL)\n", 0, 0},
      {"reader missing", "raise SystemExit(77)\n", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string script = scratch("checker.py");
    FILE* f = std::fopen(script.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(c.script, f);
    std::fclose(f);
    std::string report;
    int status = run_checker(script, " a.dxf", scratch("checker.log"), &report);
    EXPECT_EQ(status == 0, c.passes != 0) << status << "\n" << report;
    EXPECT_EQ(status == kAuditSkipped, c.skips != 0) << status;
  }
}

TEST_F(ToolkitTest, RealR12ToR2000DxfFilesOpenAndKeepTheirEntityCounts)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> files =
      mc_sample_paths({"dxf/ascii/r12", "dxf/ascii/r13", "dxf/ascii/r14", "dxf/ascii/r2000"}, {".dwg", ".dxf"});
  for (const char* f : {"dxf/binary/bin_dxf_r12.dxf", "dxf/binary/bin_dxf_r13.dxf", "dxf/binary/bin_dxf_r14.dxf",
                        "dxf/binary/bin_dxf_r2000.dxf", "dxf/binary/example_2000.dxfb"})
    files.push_back(mc_data_path(f));
  ASSERT_GT(files.size(), 20u);
  std::string written;
  int n = 0;
  for (const std::string& path : files) {
    tk_drawing* d = open_drawing(path.c_str());
    ASSERT_NE(d, nullptr) << path << " error " << toolkit_last_error();
    size_t count = entity_total_kept(d, d->file_version);
    int16_t v = d->file_version;
    int kind = d->input_kind == LOAD_BINARY_DXF ? 2 : 1;
    std::string out = scratch("real" + std::to_string(n++) + ".dxf");
    ASSERT_EQ(save_drawing(d, out.c_str(), kind, v, 0, 6, kind, 0), 1) << path << " error " << toolkit_last_error();
    tk_drawing* again = open_drawing(out.c_str());
    ASSERT_NE(again, nullptr) << out << " error " << toolkit_last_error();
    EXPECT_EQ(entity_total(again), count) << path;
    EXPECT_EQ(again->layers.size(), d->layers.size()) << path;
    // R2000 output of every file for the independent reader.
    std::string r2000 = scratch("real" + std::to_string(n++) + ".dxf");
    ASSERT_EQ(save_drawing(d, r2000.c_str(), 1, 7, 0, 6, 1, 0), 1) << path << " error " << toolkit_last_error();
    written += " '" + path + "' '" + r2000 + "'";
    if (v <= 4) written += " '" + path + "' '" + out + "'";
    free_drawing(again);
    free_drawing(d);
  }
  std::string report;
  int status = ezdxf_audit(written, scratch("audit.log"), &report);
  if (status == kAuditSkipped) GTEST_SKIP() << "/usr/bin/python3 with ezdxf not installed";
  EXPECT_EQ(status, 0) << "the audit of files written from real drawings failed:\n" << report;
}

TEST_F(ToolkitTest, NewerAndDamagedDxfFilesFailCleanly)
{
  MC_REQUIRE_DATA();
  for (const char* f : {"dxf/ascii/r2004/example_2004.dxf", "dxf/ascii/r2010/Leader.dxf",
                        "dxf/binary/sample_AC1018_binary.dxf"}) {
    tk_drawing* d = open_drawing(mc_data_path(f).c_str());
    EXPECT_EQ(d, nullptr) << f;
    EXPECT_EQ(toolkit_last_error(), TKE_BAD_RELEASE) << f;
    free_drawing(d);
  }
  // Damaged files either open (and then save) or fail with an error number.
  for (const std::string& path : mc_sample_paths({"dxf/damaged"}, {".dwg", ".dxf"}, true)) {
    tk_drawing* d = open_drawing(path.c_str());
    if (!d) {
      EXPECT_GT(toolkit_last_error(), 0) << path;
      EXPECT_STRNE(toolkit_error_text(toolkit_last_error()), "") << path;
      continue;
    }
    EXPECT_EQ(save_drawing(d, scratch("damaged.dxf").c_str(), 1, 7, 0, 6, 1, 0), 1)
        << path << " error " << toolkit_last_error();
    free_drawing(d);
  }
}

TEST_F(ToolkitTest, RealR13ToR2000DwgFilesOpenAndWriteDxfWithTheirEntities)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> files = mc_sample_paths({"dwg/r13", "dwg/r14", "dwg/r2000"}, {".dwg", ".dxf"});
  ASSERT_GT(files.size(), 10u);
  int n = 0;
  std::string written;
  for (const std::string& path : files) {
    tk_drawing* d = open_drawing(path.c_str());
    ASSERT_NE(d, nullptr) << path << " error " << toolkit_last_error();
    // Written as R2000 DXF and read again: the same entities (shapes whose name the drawing
    // does not know are left out by the DXF writer).
    size_t count = entity_total(d);
    for (const block_record& b : d->blocks)
      for (const entity_record& e : b.entities)
        if (e.hdr.type == ET_SHAPE && e.body.rare().shape_name.empty()) --count;
    std::string dxf = scratch("dwg13_" + std::to_string(n++) + ".dxf");
    EXPECT_EQ(save_drawing(d, dxf.c_str(), 1, 7, 0, 6, 1, 0), 1) << path << " error " << toolkit_last_error();
    written += " '" + path + "' '" + dxf + "'";
    tk_drawing* from_dxf = open_drawing(dxf.c_str());
    EXPECT_NE(from_dxf, nullptr) << dxf << " error " << toolkit_last_error();
    if (from_dxf) {
      EXPECT_EQ(entity_total(from_dxf), count) << path;
    }
    free_drawing(from_dxf);
    free_drawing(d);
  }
  std::string report;
  int status = ezdxf_audit(written, scratch("audit.log"), &report);
  if (status == kAuditSkipped) GTEST_SKIP() << "/usr/bin/python3 with ezdxf not installed";
  EXPECT_EQ(status, 0) << "the audit of DXF written from real DWG files failed:\n" << report;
}
