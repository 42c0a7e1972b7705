// Modes 2 and 3 end to end through the command-line driver: DAT files against a hand-checked
// fixture, glyph drawings read back by an independent DXF reader (ezdxf, when installed),
// the sub-range, and bad input that must leave no output.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine_test_util.h"
#include "glyphwright/engine/convert_modes.h"
#include "glyphwright/engine/engine_state.h"
#include "platform/fs/fs_replace.h"
#include "tests/support/TestMath.h"
#include "tests/support/python_tools.h"

namespace {


TEST(ConvertHelpers, SegmentArcTruncatesTheCount)
{
  std::vector<gw_point2> pts;
  int count = 0;
  double a = 100 * kPi / 180;
  gw_point2 s{1, 0}, e{std::cos(a), std::sin(a)};
  segment_arc(0, 0, s, e, 0, 0, 12, &pts, &count);
  EXPECT_EQ(count, 7);  // 100 degrees at 15 degrees a segment: 6 segments
  EXPECT_NEAR(pts[1].x, std::cos(a / 6), 1e-12);
  EXPECT_NEAR(pts[6].y, e.y, 0);
  segment_arc(0, 0, s, e, 0, 0, 1, &pts, &count);
  EXPECT_EQ(count, 2);
  segment_arc(0, 0, s, e, 1, 1, 12, &pts, &count);  // the other way round: 260 degrees, reversed
  EXPECT_EQ(count, 18);
  EXPECT_NEAR(pts.front().x, 1, 1e-12);
  EXPECT_NEAR(arc_sweep(gw_point2{0, 0}, s, gw_point2{1 + 1e-7, 0}), 2 * kPi, 0);
  gw_convert_options o{};
  EXPECT_EQ(outside_range(o, 64), 0);
  o.sub_range = 1;
  o.range_start = 65;
  o.range_end = 90;
  EXPECT_EQ(outside_range(o, 64), 1);
  EXPECT_EQ(outside_range(o, 65), 0);
  EXPECT_EQ(outside_range(o, 90), 0);
  EXPECT_EQ(outside_range(o, 91), 1);
}

#ifdef GW_DRIVER_PATH

struct run_result {
  int rc;
  std::string panel;
};

std::string sq(const std::string& s) { return "'" + s + "'"; }

class ConvertModes : public ::testing::Test {
 protected:
  temp_folder folder_;

  run_result driver(const std::string& arguments, const std::string& env = "")
  {
    std::string out = folder_.file("panel.txt");
    std::string command = env + " " + sq(GW_DRIVER_PATH) + " " + arguments + " > " + sq(out) + " 2>&1";
    int status = std::system(command.c_str());
    run_result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string()};
    read_whole_file(out.c_str(), &r.panel);
    return r;
  }

  std::string settings(const std::string& body)
  {
    std::string ini = folder_.file("Glyphforge.ini");
    write_text(ini, "[Glyphwright]\n" + body);
    return ini;
  }

  // Compiles a fixture into the folder.
  std::string compiled(const std::string& fixture)
  {
    std::string shx = folder_.file(fixture.substr(0, fixture.size() - 4) + ".shx");
    EXPECT_EQ(driver("0 " + sq(fixture_path(fixture)) + " " + sq(shx)).rc, 0) << fixture;
    return shx;
  }

  std::string reader_missing_;  // why the independent reader could not run, "" when it ran

  // At the end of a test: a test whose drawings could not be read back is shown as skipped.
  void skip_when_reader_missing()
  {
    if (!reader_missing_.empty()) GTEST_SKIP() << reader_missing_;
  }

  // Reads the drawing with ezdxf: audit error count, block count and the named blocks'
  // extents. False when the reader is absent (noted for skip_when_reader_missing); a reader
  // that runs and fails fails the test.
  bool ezdxf_read(const std::string& dxf, const std::vector<std::string>& blocks, int* audit, int* count,
                  std::map<std::string, std::vector<double>>* ext)
  {
    std::string script = mc_source_dir() + "/tests/glyphwright/engine/scripts/ezdxf_glyphs.py";
    std::string out = folder_.file("ezdxf.txt");
    std::vector<std::string> args{dxf};
    args.insert(args.end(), blocks.begin(), blocks.end());
    if (!file_present("/usr/bin/python3")) {
      reader_missing_ = "no /usr/bin/python3: drawings not read back";
      return false;
    }
    int status = mc_python(script, args, out);
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 77) {
      reader_missing_ = "python3-ezdxf not installed: drawings not read back";
      return false;
    }
    std::string text;
    read_whole_file(out.c_str(), &text);
    EXPECT_EQ(code, 0) << text;
    std::istringstream in(text);
    std::string word;
    *audit = -1;
    *count = -1;
    while (in >> word) {
      if (word == "AUDIT") in >> *audit;
      else if (word == "BLOCKS") in >> *count;
      else if (word == "EXT") {
        std::string name;
        std::vector<double> v(4);
        in >> name >> v[0] >> v[1] >> v[2] >> v[3];
        (*ext)[name] = v;
      }
    }
    EXPECT_EQ(*audit, 0) << text;
    return true;
  }
};

// The panel reports exactly n symbols.
bool created(const std::string& panel, int n)
{
  std::string key = "Symbols created = " + std::to_string(n);
  size_t at = panel.find(key);
  return at != std::string::npos && (at + key.size() == panel.size() || !std::isdigit((unsigned char)panel[at + key.size()]));
}

int glyph_count(const std::string& shx)
{
  font_slot slot;
  font_slot_clear(&slot);
  std::string image;
  EXPECT_EQ(read_whole_file(shx.c_str(), &image), 0);
  std::vector<uint8_t> bytes(image.begin(), image.end());
  std::string error;
  EXPECT_EQ(parse_shx_image(bytes.data(), bytes.size(), &slot, 1, &error), 0) << error;
  int n = 0;
  for (const gw_shape_def& d : slot.defs) n += d.code == 0 && slot.has_info ? 0 : 1;
  return n;
}

TEST_F(ConvertModes, ExplodeMatchesTheHandCheckedFile)
{
  std::string shx = compiled("textfont10.shp");
  std::string dat = folder_.file("t.dat");
  run_result r = driver("2 " + sq(shx) + " " + sq(dat));
  ASSERT_EQ(r.rc, 0) << r.panel;
  EXPECT_EQ(read_text(dat), read_text(fixture_path("textfont10.dat")));

  // Headers only, two decimal places, and the sub-range.
  r = driver("2 " + sq(shx) + " " + sq(dat) + " " +
             sq(settings("DatHeadersOnly=1\nDecimalPlaces=2\nflgSubRange=1\nRangeStart=60\nRangeEnd=200\n")));
  ASSERT_EQ(r.rc, 0) << r.panel;
  EXPECT_EQ(read_text(dat),
            "SDAT9900 - Test Font 1.0\n2\n65,7,-0.19,0.00,0.19,0.29,0.38\n\n127,2,-0.16,-0.16,0.03,0.03,0.00\n\n");
}

TEST_F(ConvertModes, ConvertWritesOneBlockPerGlyph)
{
  std::string shx = compiled("textfont10.shp");
  std::string dxf = folder_.file("t.dxf");
  // Hand-computed extents in glyph units (shape units / 21): "ua" spans x -4..4, y 0..6; the
  // degree sign is a circle of radius 2 centred at (-sqrt 2, -sqrt 2).
  const double ua[4] = {-4 / 21.0, 0, 4 / 21.0, 6 / 21.0};
  const double r2 = std::sqrt(2.0);
  const double deg[4] = {(-r2 - 2) / 21, (-r2 - 2) / 21, (2 - r2) / 21, (2 - r2) / 21};
  const char* variants[] = {"SingleArcs=0\nverDXF=4\n", "SingleArcs=1\nverDXF=6\n", "SingleArcs=2\nverDXF=7\n",
                            "SingleArcs=0\nOutputPolylines=0\nverDXF=7\n", "SingleArcs=1\nOutputPolylines=0\n"};
  for (const char* v : variants) {
    SCOPED_TRACE(v);
    run_result r = driver("3 " + sq(shx) + " " + sq(dxf) + " " + sq(settings(v)));
    ASSERT_EQ(r.rc, 0) << r.panel;
    EXPECT_TRUE(created(r.panel, 4)) << r.panel;
    EXPECT_NE(r.panel.find("Successful conversion."), std::string::npos);
    int audit = 0, count = 0;
    std::map<std::string, std::vector<double>> ext;
    if (!ezdxf_read(dxf, {"textfont10_65", "textfont10_127"}, &audit, &count, &ext)) continue;
    EXPECT_EQ(count, 4);
    ASSERT_EQ(ext.count("textfont10_65"), 1u);
    ASSERT_EQ(ext.count("textfont10_127"), 1u);
    bool segmented = std::string(v).find("SingleArcs=2") != std::string::npos;
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(ext["textfont10_65"][i], ua[i], 1e-5);
      EXPECT_NEAR(ext["textfont10_127"][i], deg[i], segmented ? 2.5e-3 : 1e-5);  // chords lie inside
    }
  }
  skip_when_reader_missing();
}

// Whole-number coordinates distort the glyphs: a run with "DecimalPlaces=0" says so, in the
// DAT and the DXF mode alike; one with decimal places says nothing.
TEST_F(ConvertModes, WholeNumberCoordinatesAreNotWrittenSilently)
{
  std::string shx = compiled("textfont10.shp");
  const char* warning = "Warning: DecimalPlaces=0 rounds every coordinate to a whole number";
  for (const char* mode : {"2", "3"}) {
    SCOPED_TRACE(mode);
    std::string out = folder_.file(std::string("t.") + (mode[0] == '2' ? "dat" : "dxf"));
    run_result r = driver(std::string(mode) + " " + sq(shx) + " " + sq(out) + " " + sq(settings("DecimalPlaces=0\n")));
    ASSERT_EQ(r.rc, 0) << r.panel;
    EXPECT_NE(r.panel.find(warning), std::string::npos) << r.panel;
    r = driver(std::string(mode) + " " + sq(shx) + " " + sq(out) + " " + sq(settings("DecimalPlaces=3\n")));
    ASSERT_EQ(r.rc, 0) << r.panel;
    EXPECT_EQ(r.panel.find(warning), std::string::npos) << r.panel;
  }
}

TEST_F(ConvertModes, EveryFixtureConvertsAndExplodes)
{
  std::string assoc = "GW_ASSOCIATED_FONT=" + sq(fixture_path("textfont10.shp"));
  for (const std::string& name : fixture_names()) {
    SCOPED_TRACE(name);
    std::string shx = compiled(name);
    std::string dxf = folder_.file("f.dxf"), dat = folder_.file("f.dat");
    run_result r = driver("3 " + sq(shx) + " " + sq(dxf));
    ASSERT_EQ(r.rc, 0) << r.panel;
    ASSERT_EQ(driver("2 " + sq(shx) + " " + sq(dat)).rc, 0);
    int n = glyph_count(shx);
    EXPECT_TRUE(created(r.panel, n)) << r.panel;
    EXPECT_EQ(read_text(dat).substr(0, 8), "SDAT9900");
    int audit = 0, count = 0;
    std::map<std::string, std::vector<double>> ext;
    if (!ezdxf_read(dxf, {}, &audit, &count, &ext)) continue;
    EXPECT_EQ(count, n);
  }
  skip_when_reader_missing();
}

TEST_F(ConvertModes, ShapesFileBlocksAreNamedAfterTheShapes)
{
  std::string shx = compiled("shapes.shp");
  std::string dxf = folder_.file("s.dxf");
  ASSERT_EQ(driver("3 " + sq(shx) + " " + sq(dxf)).rc, 0);
  int audit = 0, count = 0;
  std::map<std::string, std::vector<double>> ext;
  if (!ezdxf_read(dxf, {"BOX", "HIGH_CODE", "BULGES"}, &audit, &count, &ext)) return skip_when_reader_missing();
  ASSERT_EQ(ext.count("BOX"), 1u);
  EXPECT_NEAR(ext["BOX"][2], 1, 1e-9);
  EXPECT_NEAR(ext["BOX"][3], 1, 1e-9);
  EXPECT_EQ(ext.count("HIGH_CODE"), 0u);  // draws nothing
  EXPECT_EQ(ext.count("BULGES"), 1u);
}

TEST_F(ConvertModes, RealFontsConvertAndExplode)
{
  MC_REQUIRE_DATA();
  for (const char* name : {"shx/kst32b.shx", "shx/netdxf-shape.shx", "shx/test_shape.shx"}) {
    SCOPED_TRACE(name);
    std::string shx = mc_data_path(name);
    std::string dxf = folder_.file("r.dxf"), dat = folder_.file("r.dat");
    run_result r = driver("3 " + sq(shx) + " " + sq(dxf));
    ASSERT_EQ(r.rc, 0) << r.panel;
    int n = glyph_count(shx);
    EXPECT_TRUE(created(r.panel, n)) << r.panel;
    run_result e = driver("2 " + sq(shx) + " " + sq(dat));
    ASSERT_EQ(e.rc, 0) << e.panel;
    std::string text = read_text(dat);
    EXPECT_NE(text.find("\n" + std::to_string(n) + "\n"), std::string::npos);
    int audit = 0, count = 0;
    std::map<std::string, std::vector<double>> ext;
    if (!ezdxf_read(dxf, {}, &audit, &count, &ext)) continue;
    EXPECT_EQ(count, n);
  }
  skip_when_reader_missing();
}

// The driver reads the toolkit's "adinit26.dat" from its own folder, wherever it is run from.
TEST_F(ConvertModes, TheDriverFindsTheToolkitFileNextToItself)
{
  std::string shx = compiled("textfont10.shp");
  std::string bin = folder_.file("bin"), dxf = folder_.file("next.dxf");
  std::string copy = bin + "/gw_driver";
  ASSERT_EQ(std::system(("mkdir " + sq(bin) + " && cp " + sq(GW_DRIVER_PATH) + " " + sq(copy)).c_str()), 0);
  std::string command = sq(copy) + " 3 " + sq(shx) + " " + sq(dxf) + " > " + sq(folder_.file("next.txt")) + " 2>&1";
  int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);  // no file beside this copy
  EXPECT_NE(read_text(folder_.file("next.txt")).find("Unable to initialise"), std::string::npos)
      << read_text(folder_.file("next.txt"));
  EXPECT_FALSE(file_present(dxf));
  std::string data = mc_source_dir() + "/glyphwright/toolkit/data/adinit26.dat";
  ASSERT_EQ(std::system(("cp " + sq(data) + " " + sq(bin + "/adinit26.dat")).c_str()), 0);
  status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text(folder_.file("next.txt"));
  EXPECT_TRUE(created(read_text(folder_.file("next.txt")), 4));
}

// Names in the folder that a writer leaves while it works (its temporary files).
std::vector<std::string> leftovers(const std::string& folder)
{
  std::vector<std::string> found;
  DIR* d = opendir(folder.c_str());
  if (!d) return found;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.find(".part") != std::string::npos || name.find(".~gw") != std::string::npos ||
        fs_replace_is_temp_name(name.c_str(), nullptr))
      found.push_back(name);
  }
  closedir(d);
  return found;
}

// Runs the driver in a child whose files may not grow beyond `limit` bytes (a full disk as a
// write sees it: the write fails part-way with "File too large"). The panel comes back through
// a pipe, which the limit does not touch.
run_result driver_with_file_limit(const std::vector<std::string>& arguments, long limit)
{
  run_result r{-1, std::string()};
  int fds[2];
  if (pipe(fds) != 0) return r;
  std::vector<std::string> args = {GW_DRIVER_PATH};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    struct rlimit rl = {rlim_t(limit), rlim_t(limit)};
    signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(120);
    execv(argv[0], argv.data());
    _exit(121);
  }
  close(fds[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) r.panel.append(buffer, size_t(n));
  close(fds[0]);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid) r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST_F(ConvertModes, AWriteThatFailsPartWayIsReportedAndKeepsTheOldFile)
{
  // A shapes file of 300 strokes: its drawings are larger than the writers' file buffer, so
  // the failure shows in a write the toolkit makes, not only when the file is closed.
  std::string src = folder_.file("many.shp"), shx = folder_.file("many.shx");
  std::string text;
  for (int code = 1; code <= 300; ++code)
    text += "*" + std::to_string(code) + ",3,S" + std::to_string(code) + "\n1,014,0\n";
  write_text(src, text);
  ASSERT_EQ(driver("0 " + sq(src) + " " + sq(shx)).rc, 0);
  const long limit = 100;
  struct limited_case {
    std::string mode, input, output, ini;
  };
  std::string r2000 = folder_.file("r2000.ini");
  write_text(r2000, "[Glyphwright]\nverDXF=7\n");
  const limited_case cases[] = {
      {"3", shx, folder_.file("full.dxf"), ""},    {"3", shx, folder_.file("full.dwg"), ""},
      {"3", shx, folder_.file("full.dxf"), r2000}, {"3", shx, folder_.file("full.dwg"), r2000},
      {"2", shx, folder_.file("full.dat"), ""},    {"1", shx, folder_.file("full.shp"), ""},
      {"0", src, folder_.file("full.shx"), ""},
  };
  const std::string reason = std::strerror(EFBIG);
  for (const limited_case& c : cases) {
    SCOPED_TRACE(c.mode + " " + c.output + " " + c.ini);
    std::vector<std::string> args = {c.mode, c.input, c.output};
    if (!c.ini.empty()) args.push_back(c.ini);
    // Without the limit the output is larger than the limit lets a file grow.
    ASSERT_EQ(driver(c.mode + " " + sq(c.input) + " " + sq(c.output) + (c.ini.empty() ? "" : " " + sq(c.ini))).rc, 0);
    ASSERT_GT(read_text(c.output).size(), size_t(limit));
    write_text(c.output, "old");
    run_result r = driver_with_file_limit(args, limit);
    EXPECT_EQ(r.rc, 1) << r.panel;  // the mode's failure, not an end of the program
    EXPECT_NE(r.panel.find("Error: cannot write " + c.output + ": " + reason), std::string::npos) << r.panel;
    EXPECT_EQ(read_text(c.output), "old");
    EXPECT_TRUE(leftovers(folder_.file("")).empty());
  }
}

// A range that holds no glyph: the drawing is written all the same and the run warns that it
// holds no symbol.
TEST_F(ConvertModes, ARangeWithoutGlyphsWritesTheDrawingAndWarns)
{
  std::string shx = compiled("textfont10.shp");
  std::string dxf = folder_.file("empty.dxf");
  write_text(dxf, "old");
  run_result r = driver("3 " + sq(shx) + " " + sq(dxf) + " " + sq(settings("flgSubRange=1\nRangeStart=300\nRangeEnd=400\n")));
  EXPECT_EQ(r.rc, 0) << r.panel;
  EXPECT_NE(r.panel.find("No Symbols created."), std::string::npos) << r.panel;
  EXPECT_NE(r.panel.find("Warning DXF/DWG file " + dxf + " created, but no translatable SHX characters were found."),
            std::string::npos)
      << r.panel;
  EXPECT_EQ(r.panel.find("Symbols created = "), std::string::npos) << r.panel;
  EXPECT_EQ(r.panel.find("Successful conversion."), std::string::npos) << r.panel;
  EXPECT_LT(read_text(dxf).find("SECTION"), 8u) << "a DXF drawing, not the old file";
  int audit = 0, count = 0;
  std::map<std::string, std::vector<double>> ext;
  if (ezdxf_read(dxf, {}, &audit, &count, &ext)) {
    EXPECT_EQ(count, 0);
  }
  skip_when_reader_missing();
}

TEST_F(ConvertModes, BadInputKeepsTheOldOutput)
{
  std::string shx = compiled("textfont10.shp");
  std::string image = read_text(shx);
  std::string corrupt = folder_.file("corrupt.shx");
  write_text(corrupt, image.substr(0, image.size() / 2));

  // A bigfont whose subshape is only in its associated font.
  std::string big_src = folder_.file("big.shp"), big = folder_.file("big.shx");
  write_text(big_src, "*BIGFONT 2,1,081,09F\n*0,4,B\n21,0,0,0\n*08140,5,\n7,65,7,65,0\n");
  ASSERT_EQ(driver("0 " + sq(big_src) + " " + sq(big)).rc, 0);

  struct bad_case {
    std::string mode, input, output, ini, env;
  };
  std::string out_dxf = folder_.file("out.dxf"), out_dat = folder_.file("out.dat");
  std::string empty_range = settings("flgSubRange=1\nRangeStart=300\nRangeEnd=400\n");
  std::string copy = folder_.file("range.ini");
  write_text(copy, read_text(empty_range));
  const bad_case cases[] = {
      {"3", corrupt, out_dxf, "", ""},
      {"2", corrupt, out_dat, "", ""},
      {"3", folder_.file("absent.shx"), out_dxf, "", ""},
      {"2", shx, out_dat, copy, ""},
      {"3", big, out_dxf, "", ""},
      {"2", big, out_dat, "", ""},
      {"3", big, out_dxf, "", "GW_ASSOCIATED_FONT=absent.shx"},
      {"3", shx, folder_.file("no/such/folder/out.dxf"), "", ""},
      {"2", shx, folder_.file("no/such/folder/out.dat"), "", ""},
  };
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.mode + " " + c.input + " " + c.output + " " + c.env);
    write_text(out_dxf, "old");
    write_text(out_dat, "old");
    run_result r = driver(c.mode + " " + sq(c.input) + " " + sq(c.output) + (c.ini.empty() ? "" : " " + sq(c.ini)),
                          c.env);
    EXPECT_NE(r.rc, 0) << r.panel;
    EXPECT_TRUE(r.panel.find("Error") != std::string::npos || r.panel.find("ERROR") != std::string::npos) << r.panel;
    if (c.output == out_dxf || c.output == out_dat) EXPECT_EQ(read_text(c.output), "old");
    else EXPECT_FALSE(file_present(c.output));
    EXPECT_EQ(r.panel.find("Successful conversion."), std::string::npos);
    EXPECT_TRUE(leftovers(folder_.file("")).empty());
  }

  // A DWG request writes a DWG of the release the settings choose.
  std::string dwg = folder_.file("out.dwg");
  const std::pair<const char*, const char*> releases[] = {
      {"verDXF=4\n", "AC1009"}, {"verDXF=5\n", "AC1012"}, {"verDXF=6\n", "AC1014"}, {"verDXF=7\n", "AC1015"}};
  for (const auto& rel : releases) {
    run_result w = driver("3 " + sq(shx) + " " + sq(dwg) + " " + sq(settings(rel.first)));
    ASSERT_EQ(w.rc, 0) << rel.first << w.panel;
    EXPECT_EQ(read_text(dwg).substr(0, 6), rel.second);
  }

  // With its associated font the bigfont converts: two letters one bigfont unit apart.
  std::string tf = compiled("textfont10.shp");
  std::string dat = folder_.file("big.dat");
  run_result ok = driver("2 " + sq(big) + " " + sq(dat), "GW_ASSOCIATED_FONT=" + sq(tf));
  ASSERT_EQ(ok.rc, 0) << ok.panel;
  EXPECT_NE(read_text(dat).find("33088,14,"), std::string::npos) << read_text(dat);
  ASSERT_EQ(driver("3 " + sq(big) + " " + sq(out_dxf), "GW_ASSOCIATED_FONT=textfont10.shx").rc, 0);
}

#endif

}  // namespace
