// The mode drivers 0 and 1, the small services, and the command-line driver.
#include "engine_test_util.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "glyphwright/engine/convert_modes.h"
#include "glyphwright/engine/engine_state.h"
#include "glyphwright/engine/mode_drivers.h"
#include "glyphwright/gw_errors.h"
#include "glyphwright/toolkit/model/control.h"
#include "glyphwright/toolkit/toolkit_glue.h"

namespace {

// Drives the convert modes end to end: paths and options go into the global g_engine, a
// main_process_ function runs, and the tests check its return code, the files in a temporary
// folder and what the engine said. What it says arrives through g_engine_hooks, which the fixture
// points at the recorder variables here. They are globals because lambdas without captures can
// reach nothing in the fixture object. Tests built under GW_DRIVER_PATH start the separate driver
// program instead, so neither g_engine nor the hooks reach it, and they judge it by exit code,
// captured output and files.
std::string g_panel;
std::vector<std::string> g_warnings;
std::vector<std::string> g_boxes;
std::vector<int> g_ends;
std::vector<std::pair<int, std::string>> g_controls;

class ModeDrivers : public ::testing::Test {
 protected:
  void SetUp() override
  {
    engine_state_reset();
    fonts_list_init(&g_fonts);
    // The copy must be taken before the hooks below are replaced. It serves TearDown, and it lets
    // the fatal_exit test put the engine's own end_program back in the middle of a test.
    saved_ = g_engine_hooks;
    g_panel.clear();
    g_warnings.clear();
    g_boxes.clear();
    g_ends.clear();
    g_controls.clear();
    g_engine_hooks.panel_write = [](const char* text) { g_panel += text; };
    g_engine_hooks.warn = [](const char* text) { g_warnings.push_back(text); };
    // Caption and text are joined with a bar so that one comparison checks both, as in "Fatal
    // Error|Error Code=3".
    g_engine_hooks.message_box = [](const char* text, const char* caption) {
      g_boxes.push_back(std::string(caption) + "|" + text);
    };
    // Recording the code instead of ending the process lets fatal_exit return into the test, which
    // then reads g_ends.
    g_engine_hooks.end_program = [](int code) { g_ends.push_back(code); };
    g_engine_hooks.set_control_text = [](ui_window_rec*, int control, const char* text) {
      g_controls.emplace_back(control, text);
    };
    // With no string source the engine uses its built-in English texts, which the expected
    // messages in these tests rely on.
    g_engine_hooks.string_text = nullptr;
  }
  // Restoring the hooks keeps the recorders out of the next test's saved_, which has to hold the
  // hooks that were there before any test replaced them.
  void TearDown() override
  {
    g_engine_hooks = saved_;
    fonts_list_free(&g_fonts);
    engine_state_free();
  }
  // Stands in for the program's own input of the two paths; the mode functions take them from
  // g_engine, so this must come before each run. snprintf cuts a longer path at GW_MAX_PATH - 1
  // characters without failing the test.
  void set_paths(const std::string& input, const std::string& output)
  {
    std::snprintf(g_engine.input_path, GW_MAX_PATH, "%s", input.c_str());
    std::snprintf(g_engine.output_path, GW_MAX_PATH, "%s", output.c_str());
  }
  engine_hooks saved_;
  // Each test gets a new fixture object and so a folder of its own; it is removed by the
  // destructor, after TearDown has run.
  temp_folder folder_;
};

TEST_F(ModeDrivers, CompileThenDecompileThroughTheDrivers)
{
  std::string shx = folder_.file("uni.shx"), shp = folder_.file("uni.shp"), again = folder_.file("again.shx");
  set_paths(fixture_path("unifont.shp"), shx);
  EXPECT_EQ(main_process_compile_shp(), 0);
  EXPECT_NE(g_panel.find("6 shapes compiled"), std::string::npos);
  set_paths(shx, shp);
  g_panel.clear();
  EXPECT_EQ(main_process_decompile_shx(nullptr), 0);
  // rfind with start position 0 can only match at the very beginning, so this demands that the
  // panel starts with the text.
  EXPECT_EQ(g_panel.rfind("Processing...\n", 0), 0u);
  EXPECT_EQ(g_fonts.count, 0);  // the run's fonts are released
  set_paths(shp, again);
  EXPECT_EQ(main_process_compile_shp(), 0);
  EXPECT_EQ(read_text(shx), read_text(again));
}

TEST_F(ModeDrivers, DecompileUsesTheOptionsOfTheRunState)
{
  std::string shx = folder_.file("t.shx"), shp = folder_.file("t.shp");
  std::string error;
  ASSERT_EQ(compile_shp_file(fixture_path("textfont10.shp").c_str(), shx.c_str(), &error, nullptr), 0);
  set_paths(shx, shp);
  g_engine.options.decompile_86_to_unicode = 1;
  g_engine.options.comment_shp = 1;
  ASSERT_EQ(main_process_decompile_shx(nullptr), 0);
  std::string text = read_text(shp);
  EXPECT_NE(text.find("*UNIFONT,6,Test Font 1.0"), std::string::npos);
  // The comment carries the bare file name t.shx, although the input path includes the folder.
  EXPECT_NE(text.find(";; Shape source of t.shx"), std::string::npos);
}

TEST_F(ModeDrivers, FailuresReportAndKeepTheOldOutput)
{
  std::string bad = folder_.file("bad.shx"), out = folder_.file("out.shp");
  // The explicit length of 30 keeps the zero bytes, at which a plain literal would end: 21
  // characters of signature, 3 bytes closing it and 6 bytes of header. The 09 in the header is the
  // count that the error message quotes.
  write_text(bad, std::string("AutoCAD-86 shapes 1.0\r\n\x1a\x01\x00\x01\x00\x09\x00", 30));
  write_text(out, "old");
  set_paths(bad, out);
  EXPECT_LT(main_process_decompile_shx(nullptr), 0);
  EXPECT_EQ(read_text(out), "old");
  EXPECT_NE(g_panel.find("Error: index of 9 shapes"), std::string::npos);

  // Four bytes stand before the signature here. The literal is split after \x0a because the A of
  // AutoCAD is a hex digit and would otherwise be taken into the escape. The length is 4 + 21 + 3
  // = 28.
  write_text(bad, std::string("\0\0\x27\x0a" "AutoCAD-86 shapes 1.0\r\n\x1a", 28));
  EXPECT_EQ(main_process_decompile_shx(nullptr), GW_ERR_SHX_REFUSED);
  EXPECT_EQ(read_text(out), "old");

  set_paths(folder_.file("missing.shx"), out);  // a mistyped input name
  EXPECT_LT(main_process_decompile_shx(nullptr), 0);
  EXPECT_EQ(read_text(out), "old");

  std::string src = folder_.file("bad.shp"), shx = folder_.file("bad_out.shx");
  write_text(src, "*1,2,A\n1,0\n*1,2,B\n1,0\n");
  write_text(shx, "old");
  set_paths(src, shx);
  g_panel.clear();
  EXPECT_EQ(main_process_compile_shp(), GW_ERR_SHP_SYNTAX);
  EXPECT_NE(g_panel.find("line 3: shape code 1 is defined twice"), std::string::npos);
  EXPECT_EQ(read_text(shx), "old");
  set_paths(folder_.file("missing.shp"), shx);
  EXPECT_LT(main_process_compile_shp(), 0);
  EXPECT_EQ(read_text(shx), "old");
}

// An output that names the input (by any path) or an entry that is not a regular file is
// refused by every mode before anything is written.
TEST_F(ModeDrivers, OutputThatIsTheInputOrNotAFileIsRefused)
{
  std::string shp = folder_.file("font.shp"), shx = folder_.file("font.shx");
  write_text(shp, read_text(fixture_path("textfont10.shp")));
  std::string error;
  ASSERT_EQ(compile_shp_file(shp.c_str(), shx.c_str(), &error, nullptr), 0) << error;
  // These snapshots are compared after every refused run, since an output that is the input under
  // another name would destroy the source font if it were written.
  const std::string shp_bytes = read_text(shp), shx_bytes = read_text(shx);
  ASSERT_EQ(mkdir(folder_.file("sub").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(folder_.file("dir").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(folder_.file("pipe").c_str(), 0600), 0);
  // A hard link is an equal name for the same file, so neither comparing path texts nor resolving
  // symbolic links can tell that it is the input.
  ASSERT_EQ(link(shp.c_str(), folder_.file("hard.shp").c_str()), 0);
  ASSERT_EQ(link(shx.c_str(), folder_.file("hard.shx").c_str()), 0);
  ASSERT_EQ(symlink(shx.c_str(), folder_.file("soft.shx").c_str()), 0);

  struct mode_case {
    int mode;
    int (*run)();
  };
  const mode_case modes[] = {
      {0, [] { return main_process_compile_shp(); }},
      {1, [] { return main_process_decompile_shx(nullptr); }},
      {2, [] { return main_process_explode_shx(nullptr); }},
      {3, [] { return main_process_shx_to_dxfdwg(nullptr); }},
  };
  for (const mode_case& m : modes) {
    std::string input = m.mode == 0 ? shp : shx;
    std::string ext = m.mode == 0 ? ".shp" : ".shx";
    // The sub folder must exist for "sub/../font" to resolve to the input. Only the SHX has a
    // symbolic link, so mode 0 repeats the plain input in that place.
    const std::string outputs[] = {input, folder_.file("sub/../font" + ext), folder_.file("hard" + ext),
                                   m.mode == 0 ? input : folder_.file("soft.shx"), folder_.file("dir"),
                                   folder_.file("pipe"), "/dev/null"};
    for (const std::string& output : outputs) {
      SCOPED_TRACE(std::to_string(m.mode) + " " + output);
      set_paths(input, output);
      g_panel.clear();
      // The refusal has to come before the output is opened: opening the FIFO for writing would
      // block here, as nothing reads from it.
      EXPECT_EQ(m.run(), GW_ERR_WRITE_OUTPUT);
      EXPECT_NE(g_panel.find("Error: "), std::string::npos) << g_panel;
      EXPECT_EQ(read_text(shp), shp_bytes);
      EXPECT_EQ(read_text(shx), shx_bytes);
      struct stat st;
      // lstat looks at the entry itself. A mode that wrote a temporary file and renamed it over
      // the FIFO would leave a regular file, which the type check catches.
      ASSERT_EQ(lstat(folder_.file("pipe").c_str(), &st), 0);
      EXPECT_TRUE(S_ISFIFO(st.st_mode));
      ASSERT_EQ(lstat(folder_.file("dir").c_str(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
    }
  }
  EXPECT_EQ(g_fonts.count, 0);
}

// An output that cannot be written (a folder that does not exist here; a full disk or a folder
// that cannot be written alike) is named with the reason the system gave.
TEST_F(ModeDrivers, AnOutputThatCannotBeWrittenIsNamedWithTheReason)
{
  std::string shp = folder_.file("font.shp"), shx = folder_.file("font.shx");
  write_text(shp, read_text(fixture_path("textfont10.shp")));
  std::string error;
  ASSERT_EQ(compile_shp_file(shp.c_str(), shx.c_str(), &error, nullptr), 0) << error;
  const std::string output = folder_.file("missing/exploded.txt");
  set_paths(shx, output);
  g_panel.clear();
  g_warnings.clear();
  EXPECT_EQ(main_process_explode_shx(nullptr), GW_ERR_WRITE_OUTPUT);
  // The message may arrive on the panel or as a warning; joining both lets the test fix the
  // wording and not the channel.
  std::string said = g_panel;
  for (const std::string& warning : g_warnings) said += warning;
  EXPECT_NE(said.find("Could not open output file " + output + ": cannot write " + output +
                      ": No such file or directory"),
            std::string::npos)
      << said;
}

TEST_F(ModeDrivers, InputKindOfByExtensionWithTheOneShotSilentTest)
{
  // An unknown extension has to be used here, because only such a name would warn on a later call,
  // as f.shxx does below.
  EXPECT_EQ(input_kind_of("a/b/font.txt"), GW_INPUT_UNKNOWN);  // first test: silent
  EXPECT_TRUE(g_warnings.empty());
  const struct {
    const char* path;
    // Upper and lower case count alike, a dot in a folder name starts no extension, and the
    // extension must match whole, so .shxx is not taken for .shx.
    int kind;
  } cases[] = {{"x.SHX", 2}, {"x.shx", 2}, {"x.Shp", 1}, {"d.dxf", 3}, {"d.DWG", 3}, {"dir.v2/noext", 0},
               {"noext", 0}, {"f.shxx", 0}};
  for (const auto& c : cases) EXPECT_EQ(input_kind_of(c.path), c.kind) << c.path;
  ASSERT_EQ(g_warnings.size(), 1u);  // only "f.shxx"; names without an extension stay silent
  EXPECT_NE(g_warnings[0].find("must have .SHP / .SHX / .DXF / .DWG extension"), std::string::npos);
}

TEST_F(ModeDrivers, OutputPathBannerAndFatalExit)
{
  g_engine.mode = 0;
  set_output_path("/fonts/romans.shp");
  EXPECT_STREQ(g_engine.output_path, "/fonts/romans.shx");
  g_engine.mode = 1;
  // The dot in "/fonts.d" belongs to the folder, so .shp is added at the end and nothing is cut
  // off.
  set_output_path("/fonts.d/romans");
  EXPECT_STREQ(g_engine.output_path, "/fonts.d/romans.shp");
  g_engine.mode = 3;
  // In mode 3 the extension depends on save_file_type too; the value 1 selects .dwg.
  g_engine.save_file_type = 1;
  set_output_path("C:\\f\\a.shx");
  EXPECT_STREQ(g_engine.output_path, "C:\\f\\a.dwg");
  set_output_path(("/f/" + std::string(GW_MAX_PATH, 'a') + ".shx").c_str());  // does not fit
  // A path that does not fit leaves the output empty, not cut short and not still holding the
  // a.dwg of the call before.
  EXPECT_STREQ(g_engine.output_path, "");
  ASSERT_EQ(g_warnings.size(), 1u);
  EXPECT_NE(g_warnings[0].find("longer than 259 characters"), std::string::npos);

  print_banner();
  EXPECT_NE(g_panel.find("Glyphwright 4.0 A.20  -  AutoCAD Shape/Fonts Converter.\n"), std::string::npos);
  EXPECT_NE(g_panel.find("2012"), std::string::npos);
  // Only string 10 is supplied; every other number gives null, and the version part of the banner
  // still appears from the built-in text.
  g_engine_hooks.string_text = [](int n) -> const char* { return n == 10 ? "Product" : nullptr; };
  g_panel.clear();
  print_banner();
  EXPECT_EQ(g_panel.rfind("Product 4.0 A.20", 0), 0u);

  fatal_exit(3);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "Fatal Error|Error Code=3");
  ASSERT_EQ(g_ends.size(), 1u);
  EXPECT_EQ(g_ends[0], 3);

  // The engine's own hook ends nothing: without the program's, fatal_exit comes back.
  g_engine_hooks.end_program = saved_.end_program;
  // EXPECT_EXIT runs the statement in a child process. Code 77 is reached only if fatal_exit
  // returns; a hook that ended the process would give another code, such as 3.
  EXPECT_EXIT((fatal_exit(3), std::_Exit(77)), ::testing::ExitedWithCode(77), "");
}

TEST_F(ModeDrivers, FillShpPanelShowsKindAndSourceFacts)
{
  set_paths(fixture_path("bigfont.shp"), "");
  fill_shp_panel(nullptr);
  ASSERT_EQ(g_controls.size(), 3u);
  EXPECT_EQ(g_controls[0], std::make_pair(GW_CONTROL_KIND_TEXT, std::string("Bigfont source")));
  EXPECT_EQ(g_controls[1].first, GW_CONTROL_SHP_FACT_1);
  EXPECT_EQ(g_controls[1].second, "Font \"Test Bigfont\", above 12, below 2");
  EXPECT_EQ(g_controls[2].second, "4 shapes, 2 escape ranges");

  std::string bad = folder_.file("bad.shp");
  write_text(bad, "*1,9,A\n0\n");
  set_paths(bad, "");
  fill_shp_panel(nullptr);
  // g_controls still begins with the entries of the first call, so the second half reads the facts
  // from g_engine.
  EXPECT_STREQ(g_engine.shp_facts[1], "Source does not compile:");
  EXPECT_NE(std::string(g_engine.shp_facts[2]).find("line 1"), std::string::npos);
}

#ifdef GW_DRIVER_PATH
// The arguments go through a shell, so callers put paths in single quotes. The result is the exit
// code, or -1 if the shell itself did not exit normally, which no caller can mistake for success.
int run_driver(const std::string& arguments)
{
  std::string command = std::string("'") + GW_DRIVER_PATH + "' " + arguments + " > /dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ModeDrivers, CommandLineDriverRunsModesZeroAndOne)
{
  std::string shx = folder_.file("b.shx"), shp = folder_.file("b.shp"), ini = folder_.file("Glyphforge.ini");
  EXPECT_EQ(run_driver("0 '" + fixture_path("bigfont_ext.shp") + "' '" + shx + "'"), 0);
  write_text(ini, "[Glyphwright]\nCommentSHP=1\nDecompileBigfontToUnicode=1\n");
  EXPECT_EQ(run_driver("1 '" + shx + "' '" + shp + "' '" + ini + "'"), 0);
  std::string text = read_text(shp);
  EXPECT_NE(text.find("*UNIFONT,6,Extended Bigfont"), std::string::npos);
  EXPECT_NE(text.find(";; Shape source of b.shx"), std::string::npos);

  EXPECT_NE(run_driver("1 '" + fixture_path("bigfont_ext.shp") + "' '" + folder_.file("x.shp") + "'"), 0);
  EXPECT_FALSE(file_present(folder_.file("x.shp")));
  EXPECT_NE(run_driver("7 a b"), 0);
}

// A path that does not fit the program's path buffers is refused whole, never shortened into
// the name of another file.
TEST_F(ModeDrivers, CommandLineDriverRefusesPathsThatDoNotFit)
{
  std::string shx = folder_.file("t.shx");
  ASSERT_EQ(run_driver("0 '" + fixture_path("textfont10.shp") + "' '" + shx + "'"), 0);
  std::string sub = folder_.file("d");
  ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
  // Subtracting the folder, the slash and the extension makes the full path 268 characters. With a
  // folder path of 23 characters the name has 268 - 23 - 1 - 4 = 240, and 244 with its extension,
  // which the usual limit of 255 for one file name still allows.
  std::string name(268 - sub.size() - 1 - 4, 'n');
  std::string long_out = sub + "/" + name + ".shp";  // 268 characters
  ASSERT_EQ(long_out.size(), 268u);
  std::string long_in = sub + "/" + name + ".shx";
  // The long input really exists and holds a valid font, so its length is the only reason left to
  // refuse it; the long ini file is made for the same purpose.
  ASSERT_EQ(link(shx.c_str(), long_in.c_str()), 0);
  std::string ini = folder_.file("Glyphforge.ini");
  write_text(ini, "[Glyphwright]\n");
  std::string long_ini = sub + "/" + name + ".ini";
  write_text(long_ini, "[Glyphwright]\n");
  // Each case has exactly one path that is too long: the output, the input, then the ini file.
  const std::string cases[] = {
      "1 '" + shx + "' '" + long_out + "'",
      "1 '" + long_in + "' '" + folder_.file("x.shp") + "'",
      "1 '" + shx + "' '" + folder_.file("x.shp") + "' '" + long_ini + "'",
  };
  for (const std::string& c : cases) {
    SCOPED_TRACE(c);
    std::string out = folder_.file("driver.txt");
    std::string command = std::string("'") + GW_DRIVER_PATH + "' " + c + " > '" + out + "' 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(read_text(out).find("path is longer than 259 characters"), std::string::npos) << read_text(out);
    EXPECT_FALSE(file_present(folder_.file("x.shp")));
    // Only the two files made above are in the sub-folder: nothing under a shortened name.
    int entries = 0;
    // Names starting with a dot are skipped, which leaves out the folder's own "." and ".."
    // entries.
    if (DIR* d = opendir(sub.c_str())) {
      while (dirent* e = readdir(d)) entries += e->d_name[0] == '.' ? 0 : 1;
      closedir(d);
    }
    EXPECT_EQ(entries, 2);
  }
}

// A FIFO as the input of any mode (the drawing of mode 4 among them) is refused before it is
// opened, with the line of a FIFO as the output, instead of blocking the run in its open.
TEST_F(ModeDrivers, CommandLineDriverRefusesAFifoAsInput)
{
  ASSERT_EQ(mkfifo(folder_.file("in.shp").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(folder_.file("in.shx").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(folder_.file("in.dxf").c_str(), 0600), 0);
  // Every input has the extension its mode expects, so the refusal must come from the file type.
  const std::string cases[] = {"0 '" + folder_.file("in.shp") + "' '" + folder_.file("o.shx") + "'",
                               "1 '" + folder_.file("in.shx") + "' '" + folder_.file("o.shp") + "'",
                               "2 '" + folder_.file("in.shx") + "' '" + folder_.file("o.dat") + "'",
                               "3 '" + folder_.file("in.shx") + "' '" + folder_.file("o.dxf") + "'",
                               "4 '" + folder_.file("in.dxf") + "' '" + folder_.file("o2.dxf") + "'"};
  for (const std::string& c : cases) {
    SCOPED_TRACE(c);
    std::string out = folder_.file("driver.txt");
    // Opening a FIFO for reading waits for a writer, and none comes here. The time limit turns
    // such a hang into an exit code other than 1, so the test fails instead of standing still.
    std::string command = std::string("timeout -s KILL 30 '") + GW_DRIVER_PATH + "' " + c + " > '" + out + "' 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << read_text(out);
    EXPECT_NE(read_text(out).find("is a FIFO and is not read"), std::string::npos) << read_text(out);
  }
}
#endif


// A link planted at the name the output's temporary file once had (the output's name and the
// process id) is never written through; the output becomes a file of its own.
TEST_F(ModeDrivers, WritingAnOutputNeverFollowsALinkPlantedBesideIt)
{
  const std::string output = folder_.file("out.shx"), victim = folder_.file("victim");
  write_text(victim, "victim's own text");
  const std::string planted = output + ".~gw" + std::to_string(long(getpid()));
  ASSERT_EQ(0, symlink(victim.c_str(), planted.c_str()));
  std::string error;
  EXPECT_EQ(GW_OK, write_file_replacing(output.c_str(), "new", 3, &error)) << error;
  EXPECT_EQ("victim's own text", read_text(victim));
  EXPECT_EQ("new", read_text(output));
  struct stat st;
  ASSERT_EQ(0, lstat(output.c_str(), &st));
  // lstat does not follow links, so this also fails if the planted link itself had been renamed to
  // the output's name.
  EXPECT_TRUE(S_ISREG(st.st_mode));
}

// A toolkit that starts but makes no drawing: the convert mode names the failure of the new
// drawing (string 144), not the toolkit's data file, and leaves the old output alone.
TEST_F(ModeDrivers, AGlyphDrawingThatCannotBeCreatedIsNamedAsSuch)
{
  std::string shp = folder_.file("font.shp"), shx = folder_.file("font.shx");
  write_text(shp, read_text(fixture_path("textfont10.shp")));
  std::string error;
  ASSERT_EQ(compile_shp_file(shp.c_str(), shx.c_str(), &error, nullptr), 0) << error;
  const std::string output = folder_.file("out.dxf");
  write_text(output, "old");
  set_paths(shx, output);
  // The order matters: the glue is set up first, then told its data folder, and only then is the
  // toolkit started.
  toolkit_glue_init();
  std::snprintf(g_glue.init_folder, sizeof g_glue.init_folder, "%s", GW_TOOLKIT_DATA_DIR);
  ASSERT_EQ(start_toolkit(), 0);
  g_tk.initialised = 0;  // the toolkit refuses new drawings from here on
  EXPECT_EQ(main_process_shx_to_dxfdwg(nullptr), GW_ERR_FAILED);
  EXPECT_NE(g_panel.find("Error: the drawing could not be created: Virtual memory error\n"), std::string::npos)
      << g_panel;
  EXPECT_EQ(g_panel.find("adinit26.dat"), std::string::npos) << g_panel;
  EXPECT_EQ(read_text(output), "old");
  toolkit_glue_free();
}

}  // namespace
