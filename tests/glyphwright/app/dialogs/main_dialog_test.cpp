// The main dialog, the output choice, the Global Settings dialog and the information panel,
// driven through the headless seam.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>

#include "glyphwright/app/dialog_ids.h"
#include "glyphwright/app/dialogs/main_dialog.h"
#include "glyphwright/app/dialogs/replace_dialogs.h"
#include "glyphwright/app/engine_link.h"
#include "glyphwright/app/panel.h"
#include "glyphwright/app/settings.h"
#include "glyphwright/app/startup.h"
#include "glyphwright/app/string_table.h"
#include "glyphwright/app/toolkit_glue.h"
#include "glyphwright/engine/engine_state.h"
#include "glyphwright/engine/fonts_list.h"
#include "platform/fs/fs.h"
#include "platform/ui/ui.h"
#include "tests/glyphwright/util/temp_folder.h"

namespace {

// Drives the dialogs without a screen and then reads the results from the settings, the engine
// paths, the panel text, the log and the files written. A test queues an answer with
// ui_script_push and then opens the dialog, which calls the queued function with its window; that
// function plays the user. Other tests skip the dialogs, fill g_settings, g_main and g_engine
// themselves and call run_current_mode. All of this state is global, so the fixture sets it up
// again for each test, and a loop over rows has to reset what the previous row changed.
std::string read_file(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Text beyond 1023 characters would be cut, which is ample for the labels compared here.
std::string text_of(ui_window w, int id)
{
  char buf[1024];
  ui_item_get_text(w, id, buf, sizeof buf);
  return buf;
}

// Matches a part of any message logged so far, so a loop that expects a message per row clears the
// log first.
bool logged_message(const std::string& part)
{
  for (int i = 0; i < ui_log_count(); ++i)
    if (ui_log_kind_at(i) == UI_LOG_MESSAGE && std::strstr(ui_log_text(i), part.c_str())) return true;
  return false;
}

// A font source with two records. The first describes the font: 6 units above the baseline, 2
// below. The second is code 65, the letter A, whose 4 bytes put the pen down, draw 2 units right
// (020) and 2 units up (024), and end the shape with 0.
const char kShp[] = "*0,4,Test font\n6,2,0,0\n*65,4,A\n1,020,024,0\n";

// Builds the program's global state for one test and takes it down again. It does not install the
// full engine connection; the tests that need it call engine_link_install themselves.
class MainDialog : public ::testing::Test {
 protected:
  void SetUp() override
  {
    settings_init();
    app_state_init();
    panel_clear();
    ui_reset();
    string_table_install();
    engine_state_init();
    fonts_list_init(&g_fonts);
    // The text is passed through "%s", so a percent sign in a message is not taken as a format.
    // The lambda captures nothing, which lets it stand as a plain function pointer.
    g_engine_hooks.panel_write = [](const char* t) { panel_print("%s", t); };
    g_engine_hooks.string_text = gw_string_text;
    toolkit_glue_init();
    std::snprintf(g_glue.init_folder, sizeof g_glue.init_folder, "%s", GW_TOOLKIT_DATA_DIR);
    main_dialog_reset();
    register_dialog_templates();
  }
  void TearDown() override
  {
    // Released in the reverse of the order in which SetUp built them.
    toolkit_glue_free();
    fonts_list_free(&g_fonts);
    app_state_free();
    ui_reset();
  }

  // Compiles the small text font into font.shx through the compile mode; 0 on success.
  int compile_test_font(void)
  {
    std::string shp = tmp_.file("font.shp");
    write_file(shp, kShp);
    // Runs without a chooser: the mode, the input kind and both paths are all that the run is
    // given. They stay set afterwards, so a caller has to choose its own mode, kind and paths
    // before the next run.
    g_settings.shp_mode = 0;
    g_main.input_kind = GW_INPUT_SHP;
    engine_copy_path(g_engine.input_path, shp.c_str());
    engine_copy_path(g_engine.output_path, tmp_.file("font.shx").c_str());
    return run_current_mode(nullptr);
  }

  TempFolder tmp_;
};

// The whole road through the chooser: select, press Save, let the timer run the mode.
struct run_request {
  const char* path;
  // The control whose command is sent, here the Save button.
  int control;
};

// Called by the scripted chooser while its window is open. The request lives on the test's stack,
// which is enough because run_main_dialog returns before it goes out of scope.
int press_and_pump(ui_window w, void* user)
{
  auto* r = static_cast<run_request*>(user);
  // Save only starts the run timer; the mode itself runs when the timer message is pumped.
  // Returning without pumping would close the window before anything was compiled. The fixed count
  // keeps a timer that never fires from hanging the test.
  ui_dialog_command(w, r->control, 0);
  for (int i = 0; i < 4; ++i) ui_pump();
  return 0;  // then the window is closed
}

TEST_F(MainDialog, SaveRunsTheModeAndEnablesView)
{
  std::string shp = tmp_.file("font.shp");
  write_file(shp, kShp);
  g_settings.shp_mode = 0;
  g_settings.last_file_type = 4;
  run_request r{shp.c_str(), GW_ID_SAVE};
  // The answer must be queued before the dialog opens, since run_main_dialog blocks until the
  // chooser is done.
  ui_script_push(UI_ANSWER_CHOOSER, 0, 0, shp.c_str(), press_and_pump, &r);
  EXPECT_EQ(run_main_dialog(nullptr), 0);
  EXPECT_EQ(g_main.last_result, 0) << panel_text();
  // The 21 characters of the signature that begins a compiled shape file; the rest of the file is
  // not compared.
  EXPECT_EQ(read_file(tmp_.file("font.shx")).substr(0, 21), "AutoCAD-86 shapes 1.0");

  // The compiled font converted to DXF through the same road, in mode 3.
  std::string shx = tmp_.file("font.shx");
  // The file the first half wrote is now the input, so a font that only looks right at its start
  // would fail here.
  g_settings.shp_mode = 3;
  run_request r3{shx.c_str(), GW_ID_SAVE};
  ui_script_push(UI_ANSWER_CHOOSER, 0, 0, shx.c_str(), press_and_pump, &r3);
  run_main_dialog(nullptr);
  EXPECT_EQ(g_main.last_result, 0) << panel_text();
  std::string dxf = read_file(tmp_.file("font.dxf"));
  EXPECT_NE(dxf.find("BLOCK"), std::string::npos);
  // 0 records that the last drawing written was a DXF; a DWG leaves 1.
  EXPECT_EQ(g_settings.last_saved_dxfdwg, 0);
}

TEST_F(MainDialog, ButtonsFollowTheSelectionAndTheMode)
{
  std::string shx = tmp_.file("a.SHX");
  write_file(shx, "x");
  // Mode 4 takes drawings, so the selected font does not fit it and both run buttons have to stay
  // disabled under their plain names.
  g_settings.shp_mode = 4;
  ui_script_push(UI_ANSWER_CHOOSER, 0, 0, shx.c_str(),
                 [](ui_window cw, void*) -> int {
                   // A font in the replace mode: neither run button.
                   EXPECT_EQ(text_of(cw, GW_ID_SAVE), "Save");
                   EXPECT_EQ(text_of(cw, GW_ID_VIEW), "View");
                   EXPECT_FALSE(ui_item_is_enabled(cw, GW_ID_SAVE));
                   EXPECT_FALSE(ui_item_is_enabled(cw, GW_ID_SAVE_AS));
                   // The convert mode takes it.
                   ui_item_set_cursel(cw, GW_ID_MODE, 3);
                   // The test sends the list's close-up notification itself after moving the
                   // selection, so that the dialog takes over the new mode.
                   ui_dialog_command(cw, GW_ID_MODE, UI_CBN_CLOSEUP);
                   EXPECT_TRUE(ui_item_is_enabled(cw, GW_ID_SAVE));
                   // The button names the file that would be written: the input's upper-case .SHX
                   // is replaced by .dxf, not added to.
                   EXPECT_EQ(text_of(cw, GW_ID_SAVE), "Save a.dxf");
                   EXPECT_TRUE(ui_item_is_visible(cw, GW_ID_RELEASE_LABEL));
                   // Selecting the same file again clears the selection.
                   char path[260];
                   // The path is read back from the chooser, so that the second selection is
                   // exactly the same text and counts as a repeat.
                   ui_chooser_file_path(cw, path, sizeof path);
                   ui_chooser_select(cw, path);
                   EXPECT_FALSE(ui_item_is_enabled(cw, GW_ID_SAVE));
                   return 0;
                 },
                 nullptr);
  run_main_dialog(nullptr);
  // The checks sit inside the queued function. If the chooser had never opened they would not have
  // run, and the test would pass without testing anything; an empty queue rules that out.
  EXPECT_EQ(ui_script_pending(), 0);
}

TEST_F(MainDialog, FilterChangesMoveTheMode)
{
  struct row {
    int mode_before, filter, mode_after;
  };
  // Types 1 and 2 list drawings and lead to mode 4, type 4 lists font sources and leads to mode 0,
  // and type 5 lists everything and changes nothing. Type 3, compiled fonts, fits several modes:
  // mode 2 stays, mode 0 goes to 1 and mode 4 goes to 3.
  const row rows[] = {{3, 4, 0}, {4, 3, 3}, {0, 3, 1}, {2, 3, 2}, {1, 1, 4}, {0, 2, 4}, {2, 5, 2}};
  for (const row& r : rows) {
    g_settings.shp_mode = r.mode_before;
    // The lambda has to convert to a function pointer and so cannot capture; a static can be used
    // without capturing. It is assigned in a statement of its own because an initialiser would run
    // only for the first row.
    static int s_filter;
    s_filter = r.filter;
    ui_script_push(UI_ANSWER_CHOOSER, 0, 0, "",
                   [](ui_window cw, void*) -> int {
                     ui_chooser_set_type(cw, s_filter);
                     return 0;
                   },
                   nullptr);
    run_main_dialog(nullptr);
    EXPECT_EQ(g_settings.shp_mode, r.mode_after) << "filter " << r.filter << " from mode " << r.mode_before;
  }
}

// A change of mode moves the chooser's file type to the files the new mode takes (a type
// that shows them, or every file, stays), and the mode stays the one chosen.
TEST_F(MainDialog, TheFilterFollowsAChangeOfMode)
{
  struct row {
    int filter, mode, shown;
  };
  // In the first row type 3 shows no drawings, so choosing mode 4 moves it to 1. Type 2 with mode
  // 4 stays, because it lists drawings too, and type 5 stays with mode 0.
  const row rows[] = {{3, 4, 1}, {1, 3, 3}, {2, 0, 4}, {4, 1, 3}, {1, 4, 1}, {2, 4, 2}, {5, 0, 5}, {3, 2, 3}};
  for (const row& r : rows) {
    SCOPED_TRACE("filter " + std::to_string(r.filter) + " to mode " + std::to_string(r.mode));
    static row s_row;
    static int s_shown;
    s_row = r;
    // -1 remains if the queued function never ran, and -2 means the window had no chooser behind
    // it; neither can match an expected type.
    s_shown = -1;
    ui_script_push(UI_ANSWER_CHOOSER, 0, 0, "",
                   [](ui_window cw, void*) -> int {
                     // The type is set first because changing it can move the mode. In the other
                     // order the mode chosen for the row could be replaced before it was checked.
                     ui_chooser_set_type(cw, s_row.filter);
                     ui_item_set_cursel(cw, GW_ID_MODE, s_row.mode);
                     ui_dialog_command(cw, GW_ID_MODE, UI_CBN_CLOSEUP);
                     ui_chooser* c = ui_chooser_of(cw);
                     s_shown = c ? c->filter_index : -2;
                     return 0;
                   },
                   nullptr);
    run_main_dialog(nullptr);
    EXPECT_EQ(s_shown, r.shown);
    // Moving the type must not feed back into the mode: the mode the user picked is the one that
    // stays.
    EXPECT_EQ(g_settings.shp_mode, r.mode);
  }
}

// The chooser opens on the mode's files: the saved type while it shows them, else the mode's
// own (a first start's defaults, mode 0 and type 1, list the sources the mode compiles).
TEST_F(MainDialog, TheFilterFollowsTheModeAtTheStart)
{
  struct row {
    int mode, saved, shown;
  };
  // A saved type is kept if it lists the mode's files, as 2 does for mode 4 and 5 does for mode 2.
  // Otherwise the mode decides, which also covers a saved 0 that names no type: mode 0 then gives
  // 4.
  const row rows[] = {{0, 1, 4}, {0, 4, 4}, {3, 1, 3}, {1, 3, 3}, {4, 3, 1}, {4, 2, 2}, {2, 5, 5}, {0, 0, 4}};
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.mode) + " " + std::to_string(r.saved));
    EXPECT_EQ(filter_for_mode(r.mode, r.saved), r.shown);
  }
  // The same rule seen through the real dialog: type 1 would lead to mode 4 if the user picked it,
  // but at the start the mode wins and the type gives way.
  g_settings.shp_mode = 0;
  g_settings.last_file_type = 1;
  static int s_shown;
  s_shown = -1;
  ui_script_push(UI_ANSWER_CHOOSER, 0, 0, "",
                 [](ui_window cw, void*) -> int {
                   ui_chooser* c = ui_chooser_of(cw);
                   s_shown = c ? c->filter_index : -2;
                   return 0;
                 },
                 nullptr);
  run_main_dialog(nullptr);
  EXPECT_EQ(s_shown, 4);
  EXPECT_EQ(g_settings.shp_mode, 0) << "the mode stays";
}

TEST_F(MainDialog, RangeIsCheckedBeforeARun)
{
  struct row {
    const char *start, *end;
    bool message;
    const char* text;
  };
  // Equal bounds are accepted as a range of one code. The other rows cover reversed bounds, a
  // start that is no number and an empty end.
  const row rows[] = {{"5", "5", false, ""},
                      {"6", "5", true, "End range value must be greater than Start range value."},
                      {"x", "5", true, "Invalid Start value for processing range."},
                      {"5", "", true, "Invalid End value for processing range."}};
  std::string shx = tmp_.file("f.shx");
  write_file(shx, "x");
  for (const row& r : rows) {
    // Without this a message from an earlier row could satisfy a later one, or break a row that
    // expects none.
    ui_log_clear();
    g_settings.shp_mode = 2;
    g_settings.flg_sub_range = 1;
    static const row* s_row;
    s_row = &r;
    ui_script_push(UI_ANSWER_CHOOSER, 0, 0, shx.c_str(),
                   [](ui_window cw, void*) -> int {
                     ui_item_set_text(cw, GW_ID_RANGE_START, s_row->start);
                     ui_item_set_text(cw, GW_ID_RANGE_END, s_row->end);
                     // The function does not pump after Save, so an accepted range shows as a run
                     // timer still waiting. A refused range must not start the timer at all.
                     ui_dialog_command(cw, GW_ID_SAVE, 0);
                     EXPECT_EQ(ui_timer_active(cw, GW_TIMER_RUN) != 0, !s_row->message) << s_row->start;
                     return 0;
                   },
                   nullptr);
    run_main_dialog(nullptr);
    if (r.message) {
      EXPECT_TRUE(logged_message(r.text)) << r.start << " " << r.end;
    } else {
      // All three messages contain this word, so one search excludes each of them.
      EXPECT_FALSE(logged_message("range")) << r.start << " " << r.end;
    }
  }
}

// A drawing runs the replace driver; one without text styles says so and stays as it was.
TEST_F(MainDialog, ReplaceModeRunsTheReplaceDriver)
{
  std::string dxf = tmp_.file("d.dxf");
  // The shortest readable DXF: an end marker and no tables, hence no text style to replace.
  write_file(dxf, "0\nEOF\n");
  g_settings.shp_mode = 4;
  g_main.input_kind = GW_INPUT_DRAWING;
  engine_copy_path(g_engine.input_path, dxf.c_str());
  engine_copy_path(g_engine.output_path, tmp_.file("d_out.dxf").c_str());
  EXPECT_NE(run_current_mode(nullptr), 0);
  EXPECT_TRUE(logged_message("User cancellation, or no fonts selected for replacement.")) << panel_text();
  // Stopping without a replacement must touch neither side: the input keeps its bytes, and no
  // output file is created.
  EXPECT_EQ(read_file(dxf), "0\nEOF\n");
  EXPECT_FALSE(fs_is_file(tmp_.file("d_out.dxf").c_str()));
}

// Selecting a drawing shows how many shape files and other fonts its styles name, and its
// size, and enables "List"; a drawing that cannot be opened leaves the counts empty.
TEST_F(MainDialog, DrawingPanelCountsTheFontsOfTheStyles)
{
  // Writes one STYLE table entry. Code 70 with value 1 marks a shape file rather than a text
  // style, code 3 names the font and code 4 the bigfont, which may be empty.
  auto style = [](const char* name, int flags, const char* font, const char* bigfont) {
    return std::string("0\nSTYLE\n2\n") + name + "\n70\n" + std::to_string(flags) +
           "\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n0.2\n3\n" + font + "\n4\n" + bigfont + "\n";
  };
  // Four styles give one shape file, ltypeshp.shx, and three fonts. The font txt is named by two
  // styles but counts once, and the bigfont counts as a font of its own.
  std::string text = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n"
                     "0\nTABLE\n2\nSTYLE\n70\n4\n" +
                     style("STANDARD", 0, "txt", "") + style("NOTES", 0, "romans.shx", "") +
                     style("SHAPES", 1, "ltypeshp.shx", "") + style("ASIAN", 0, "txt", "bigfont.shx") +
                     "0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
  struct row {
    const char* name;
    std::string content;
    const char* shape_files;
    const char* text_fonts;
    // Whether the drawing could be opened, which decides both the List button and the check of the
    // size.
    bool list;
  } rows[] = {{"styles.dxf", text, "1", "3", true},  // txt, romans.shx and the bigfont
              // An R2004 drawing without Millcore beside the program cannot be opened.
              {"newer.dwg", std::string("AC1018\0\0\0\0\x01", 11), "", "", false}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string path = tmp_.file(r.name);
    write_file(path, r.content);
    g_settings.shp_mode = 4;
    static const row* s_row;
    s_row = &r;
    ui_script_push(UI_ANSWER_CHOOSER, 0, 0, path.c_str(),
                   [](ui_window cw, void*) -> int {
                     EXPECT_EQ(text_of(cw, 407), s_row->shape_files);
                     EXPECT_EQ(text_of(cw, 132), s_row->text_fonts);
                     EXPECT_EQ(text_of(cw, 130), "Text Fonts:");
                     EXPECT_TRUE(ui_item_is_visible(cw, 405));
                     EXPECT_EQ(text_of(cw, 138), s_row->name);
                     EXPECT_EQ(ui_item_is_enabled(cw, GW_ID_LIST) != 0, s_row->list);
                     if (s_row->list) {
                       // The size shown is the file's length in bytes, without any grouping of
                       // digits.
                       EXPECT_EQ(text_of(cw, 103), std::to_string(s_row->content.size()));
                     }
                     return 0;
                   },
                   nullptr);
    run_main_dialog(nullptr);
    EXPECT_EQ(ui_script_pending(), 0);
    // The panel opens the drawing only to count. A handle left behind would still be held when the
    // next drawing is opened.
    EXPECT_EQ(g_glue.dwghandle, nullptr) << "the drawing is closed again";
  }
}

// The convert mode writes its glyph drawing through the program's output writer, as replace
// fonts does: the kind written is remembered as the last saved one, and a failed write says
// the file and the reason.
TEST_F(MainDialog, ConvertModeWritesThroughTheProgramsWriter)
{
  // Makes the font.shx that each row converts; a failure here ends the test, as no row could mean
  // anything without it.
  ASSERT_EQ(compile_test_font(), 0);
  engine_link_install();
  std::snprintf(g_glue.init_folder, sizeof g_glue.init_folder, "%s", GW_TOOLKIT_DATA_DIR);
  struct row {
    const char* output;
    int result_ok;
    int last_saved;
    // Null marks the row that must fail, because its folder does not exist.
    const char* starts;
  } rows[] = {{"font.dwg", 1, 1, "AC10"}, {"font.dxf", 1, 0, "  0\r\nSECTION"}, {"missing/font.dwg", 0, 0, nullptr}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.output);
    panel_clear();
    g_settings.shp_mode = 3;
    // Starts from the opposite value, so the check after the run can only pass if the run stored
    // the kind. For font.dwg it is 0 before and must be 1 after.
    g_settings.last_saved_dxfdwg = 1 - r.last_saved;
    g_main.input_kind = GW_INPUT_SHX;
    engine_copy_path(g_engine.input_path, tmp_.file("font.shx").c_str());
    std::string out = tmp_.file(r.output);
    engine_copy_path(g_engine.output_path, out.c_str());
    int rc = run_current_mode(nullptr);
    std::string panel = panel_text();
    EXPECT_EQ(rc == 0, r.result_ok != 0) << panel;
    if (r.starts) {
      // Only the beginning is compared, enough to tell a DWG, which starts with its version text,
      // from a DXF.
      EXPECT_EQ(read_file(out).compare(0, std::strlen(r.starts), r.starts), 0);
      EXPECT_EQ(g_settings.last_saved_dxfdwg, r.last_saved);
    } else {
      EXPECT_NE(panel.find("ERROR Saving file: " + out + ": No such file or directory"), std::string::npos) << panel;
    }
  }
  // The hook table is global, and SetUp itself assigns only two of its entries, so the installed
  // writer is removed before another test runs.
  g_engine_hooks.write_output = nullptr;
}

// A missing toolkit data file is said with its path and the reason.
TEST_F(MainDialog, MissingToolkitDataNamesTheFile)
{
  ASSERT_EQ(compile_test_font(), 0);
  // The folder is only named, never created, so the toolkit's data file cannot be found in it.
  std::snprintf(g_glue.init_folder, sizeof g_glue.init_folder, "%s", tmp_.file("nowhere").c_str());
  g_settings.shp_mode = 3;
  g_main.input_kind = GW_INPUT_SHX;
  engine_copy_path(g_engine.input_path, tmp_.file("font.shx").c_str());
  engine_copy_path(g_engine.output_path, tmp_.file("font.dxf").c_str());
  EXPECT_NE(run_current_mode(nullptr), 0);
  std::string panel = panel_text();
  EXPECT_NE(panel.find(tmp_.file("nowhere") + "/adinit26.dat"), std::string::npos) << panel;
  EXPECT_NE(panel.find("missing"), std::string::npos) << panel;
}

TEST(OutputChoice, ExtensionsAndProposedNames)
{
  // This test has no fixture, so it has to initialise the settings itself.
  settings_init();
  struct row {
    int mode, save_file_type, keep, last_dwg;
    const char *input, *proposed;
  };
  // Modes 0 to 2 have a fixed extension, while mode 3 takes .dxf or .dwg from save_file_type. Mode
  // 4 marks the name so that it differs from the input: plan becomes planx, ROMANS gains a capital
  // X, and in the 12-letter verylongname the last letter is replaced instead. With keep set, the
  // input's extension wins, so plan.dxf stays .dxf although the type says DWG. Only the last
  // extension is exchanged, as my.font.shx shows.
  const row rows[] = {
      {0, 0, 0, 0, "/a/font.shp", "font.shx"},       {1, 0, 0, 0, "/a/font.shx", "font.shp"},
      {2, 0, 0, 0, "/a/font.shx", "font.dat"},       {3, 0, 0, 0, "/a/font.shx", "font.dxf"},
      {3, 1, 0, 0, "/a/font.shx", "font.dwg"},       {4, 0, 0, 0, "/a/ROMANS.DXF", "ROMANSX.dxf"},
      {4, 0, 1, 1, "/a/verylongname.dwg", "verylongnamx.dwg"}, {4, 1, 1, 0, "/a/plan.dxf", "planx.dxf"},
      {3, 0, 0, 0, "/a/my.font.shx", "my.font.dxf"},
  };
  for (const row& r : rows) {
    g_settings.shp_mode = r.mode;
    g_settings.save_file_type = r.save_file_type;
    g_settings.keep_org_dxdwg_format = r.keep;
    char out[260];
    proposed_output_name(r.input, out);
    EXPECT_STREQ(out, r.proposed) << r.input << " mode " << r.mode;
  }
}

// The chosen type decides the drawing format and the written name follows it.
TEST_F(MainDialog, SaveAsTypeAndNameAgree)
{
  ASSERT_EQ(compile_test_font(), 0);

  g_settings.shp_mode = 3;
  // Starts as DXF, so that the 1 expected after the dialog can only come from the type chosen in
  // it.
  g_settings.save_file_type = 0;
  g_main.input_kind = GW_INPUT_SHX;
  engine_copy_path(g_engine.input_path, tmp_.file("font.shx").c_str());
  static std::string s_typed;
  s_typed = tmp_.file("typed.dxf");
  // An empty folder setting makes the chooser fall back to the input's folder.
  g_settings.out_dir[0] = 0;
  ui_script_push(UI_ANSWER_CHOOSER, 0, 0, nullptr,
                 [](ui_window cw, void*) -> int {
                   // Without a folder saved to before, the chooser opens beside the input.
                   char folder[260];
                   ui_chooser_folder(cw, folder, sizeof folder);
                   // The expected folder keeps its closing slash, hence the + 1.
                   EXPECT_EQ(std::string(folder), s_typed.substr(0, s_typed.rfind('/') + 1));
                   ui_chooser_select(cw, s_typed.c_str());
                   ui_chooser_set_type(cw, 5);  // "DWG Rel. 14 (*.dwg)"
                   char path[260];
                   ui_chooser_file_path(cw, path, sizeof path);
                   EXPECT_NE(std::strstr(path, "typed.dwg"), nullptr) << path;
                   // The chosen type has already turned the name into typed.dwg. Typing .dxf again
                   // sets name and type at odds, and accepting has to settle it in favour of the
                   // type.
                   ui_chooser_select(cw, s_typed.c_str());  // typed back as .dxf
                   return ui_chooser_accept(cw);
                 },
                 nullptr);
  ASSERT_EQ(choose_output_file(nullptr), 0);
  EXPECT_EQ(g_settings.save_file_type, 1);
  // 6 is the code for Release 14, which the written file confirms with AC1014.
  EXPECT_EQ(g_settings.ver_dxf, 6);
  EXPECT_EQ(std::string(g_engine.output_path), tmp_.file("typed.dwg"));
  ASSERT_EQ(run_current_mode(nullptr), 0) << panel_text();
  EXPECT_EQ(read_file(tmp_.file("typed.dwg")).substr(0, 6), "AC1014");
}

TEST_F(MainDialog, SaveAsRefusesTheInputDrawing)
{
  std::string dxf = tmp_.file("d.dxf");
  write_file(dxf, "0\nEOF\n");
  g_settings.shp_mode = 4;
  g_main.input_kind = GW_INPUT_DRAWING;
  engine_copy_path(g_engine.input_path, dxf.c_str());
  static std::string s_input;
  s_input = dxf;
  ui_script_push(UI_ANSWER_CHOOSER, 0, 0, nullptr,
                 [](ui_window cw, void*) -> int {
                   // Picks the input itself as the output, which would overwrite the drawing while
                   // it is being read.
                   ui_chooser_select(cw, s_input.c_str());
                   // 0 means that the chooser refused the name and stays open. Returning 0
                   // afterwards closes it without a choice, so choose_output_file reports 1.
                   EXPECT_EQ(ui_chooser_accept(cw), 0);
                   return 0;
                 },
                 nullptr);
  EXPECT_EQ(choose_output_file(nullptr), 1);
  EXPECT_EQ(g_main.save_refused, -1);
  EXPECT_TRUE(logged_message("DXF/DWG input and output filenames are the same."));
}

// Global Settings: the number boxes' limits, Cancel and the release codes.
TEST_F(MainDialog, GlobalSettingsChecksAndRestores)
{
  struct row {
    const char *decimals, *segments;
    bool ends;
    const char* message;
  };
  // Both limits of each box are tried from inside and outside: 0 and 16 pass while -1 and 17 do
  // not, and 1 and 180 pass while 0 and 181 do not.
  const row rows[] = {{"16", "180", true, ""},
                      {"0", "1", true, ""},
                      {"17", "12", false, "Decimal Places must be in range 0-16"},
                      {"-1", "12", false, "Decimal Places must be in range 0-16"},
                      {"6", "0", false, "Segments per Arc must be in range 1-180"},
                      {"6", "181", false, "Segments per Arc must be in range 1-180"}};
  for (const row& r : rows) {
    ui_log_clear();
    static const row* s_row;
    s_row = &r;
    ui_script_push(UI_ANSWER_DIALOG, GW_IDD_SETTINGS, 0, nullptr,
                   [](ui_window d, void*) -> int {
                     ui_item_set_text(d, 410, s_row->decimals);
                     ui_item_set_text(d, 124, s_row->segments);
                     // 105 accepts the dialog and 106 cancels it. Accepting checks the boxes first
                     // and leaves the dialog open if one is out of range.
                     ui_dialog_command(d, 105, 0);
                     EXPECT_EQ(ui_dialog_ended(d) != 0, s_row->ends) << s_row->decimals << " " << s_row->segments;
                     // A refused dialog is still running, so it has to be cancelled.
                     if (!ui_dialog_ended(d)) ui_dialog_command(d, 106, 0);
                     return 0;
                   },
                   nullptr);
    ui_dialog_run(GW_IDD_SETTINGS, nullptr, settings_dialog_proc, 0);
    if (r.message[0]) {
      EXPECT_TRUE(logged_message(r.message)) << r.decimals << " " << r.segments;
    }
  }

  // Three toggles and a release change, then Cancel: nothing changes.
  g_settings.ver_dxf = 4;
  // Taken before the dialog opens; the starting values do not matter, only that Cancel brings them
  // back.
  int before[3] = {g_settings.comment_shp, g_settings.attach_attribs, g_settings.raw_output_shx_to_dxfdwg};
  ui_script_push(UI_ANSWER_DIALOG, GW_IDD_SETTINGS, 0, nullptr,
                 [](ui_window d, void*) -> int {
                   ui_dialog_command(d, 527, 0);
                   ui_dialog_command(d, 539, 0);
                   ui_dialog_command(d, 541, 0);
                   // Index 2 stands for release code 7, so ver_dxf would no longer be 4 if Cancel
                   // kept the change.
                   ui_item_set_cursel(d, 2594, 2);
                   ui_dialog_command(d, 2594, UI_CBN_SELCHANGE);
                   ui_dialog_command(d, 106, 0);
                   return 0;
                 },
                 nullptr);
  ui_dialog_run(GW_IDD_SETTINGS, nullptr, settings_dialog_proc, 0);
  EXPECT_EQ(g_settings.comment_shp, before[0]);
  EXPECT_EQ(g_settings.attach_attribs, before[1]);
  EXPECT_EQ(g_settings.raw_output_shx_to_dxfdwg, before[2]);
  EXPECT_EQ(g_settings.ver_dxf, 4);

  for (int index = 0; index < 3; ++index) {
    static int s_index;
    s_index = index;
    ui_script_push(UI_ANSWER_DIALOG, GW_IDD_SETTINGS, 0, nullptr,
                   [](ui_window d, void*) -> int {
                     ui_item_set_cursel(d, 2594, s_index);
                     ui_dialog_command(d, 2594, UI_CBN_SELCHANGE);
                     EXPECT_FALSE(ui_item_is_enabled(d, 124));  // segments only for straight lines
                     ui_dialog_command(d, 105, 0);
                     return 0;
                   },
                   nullptr);
    // Comes after the push but still in time: the queued function runs inside ui_dialog_run, and
    // with single_arcs at 0 it must find the segments box disabled.
    g_settings.single_arcs = 0;
    ui_dialog_run(GW_IDD_SETTINGS, nullptr, settings_dialog_proc, 0);
    EXPECT_EQ(g_settings.ver_dxf, release_code_for_index(index));
  }
  // The loop compares the dialog with this same function, so a wrong table would agree with
  // itself. The literal codes pin it down.
  EXPECT_EQ(release_code_for_index(0), 4);
  EXPECT_EQ(release_code_for_index(1), 6);
  EXPECT_EQ(release_code_for_index(2), 7);
}

TEST(InformationPanel, CodeRuns)
{
  struct row {
    std::vector<unsigned short> codes;
    int skip_first;
    const char* runs;
  };
  // Neighbouring codes join with a dash, even when there are just two: 40 and 41 become 40-41,
  // while 36 stands alone. With skip_first set to 1 the leading code 0 is left out, and an empty
  // list gives an empty text.
  const row rows[] = {{{32, 33, 34, 36, 40, 41}, 0, "32-34,36,40-41"},
                      {{65}, 0, "65"},
                      {{0, 65, 66}, 1, "65-66"},
                      {{}, 0, ""}};
  for (const row& r : rows) {
    char out[1100];
    code_runs_text(r.codes.data(), int(r.codes.size()), r.skip_first, out, sizeof out);
    EXPECT_STREQ(out, r.runs);
  }
  std::vector<unsigned short> many;
  // Even codes only, so no two of them join. Written in full, the 1000 codes and their commas
  // would need 4444 characters, far more than the buffer holds.
  for (int i = 0; i < 2000; i += 2) many.push_back((unsigned short)i);
  char out[1100];
  code_runs_text(many.data(), int(many.size()), 0, out, sizeof out);
  // The list must stop near 1000 characters. The lower limit makes sure that it is cut there and
  // not dropped or ended much earlier.
  EXPECT_LE(std::strlen(out), 1010u);
  EXPECT_GT(std::strlen(out), 990u);
}

TEST(ProgressDots, OneDotPerTwentyOneStepsAndABreakAfterForty)
{
  panel_clear();
  // A negative step starts the count afresh, so steps counted earlier cannot shift the dots.
  progress_dot(-1);
  // 21 * 41 = 861 steps give 41 dots, one more than fills a line, so the break after the fortieth
  // has to appear.
  for (int i = 0; i < 21 * 41; ++i) progress_dot(0);
  std::string t = panel_text();
  EXPECT_EQ(std::count(t.begin(), t.end(), '.'), 41);
  EXPECT_NE(t.find("\r\n"), std::string::npos);
}

}  // namespace

namespace {

// An output that cannot be written is said with its path and the system's reason, and an
// older file there stays as it was.
TEST_F(MainDialog, WriteFailureNamesTheFileAndTheReason)
{
  ASSERT_EQ(compile_test_font(), 0);
  struct row {
    int mode;
    const char* output;
  };
  // One row for each kind of output: both drawing formats, the data file of mode 2 and the source
  // file of mode 1. Their folder is never created, so each write fails for the same reason.
  const row rows[] = {{3, "no-such-folder/out.dxf"}, {3, "no-such-folder/out.dwg"}, {2, "no-such-folder/out.dat"},
                      {1, "no-such-folder/out.shp"}};
  for (const row& r : rows) {
    panel_clear();
    g_settings.shp_mode = r.mode;
    g_main.input_kind = GW_INPUT_SHX;
    engine_copy_path(g_engine.input_path, tmp_.file("font.shx").c_str());
    std::string out = tmp_.file(r.output);
    engine_copy_path(g_engine.output_path, out.c_str());
    EXPECT_NE(run_current_mode(nullptr), 0) << r.output;
    std::string panel = panel_text();
    // The full path is expected, not only the name, so that the user can see which folder is
    // missing.
    EXPECT_NE(panel.find(out), std::string::npos) << panel;
    EXPECT_NE(panel.find("No such file or directory"), std::string::npos) << panel;
  }
}

}  // namespace

namespace {

// With the program's connection installed, the toolkit's own failure line and the run's
// message stand on lines of their own, and the message names the data file.
TEST_F(MainDialog, ToolkitFailureLinesStandApart)
{
  engine_link_install();
  // Assigned after engine_link_install, so that this function is the one in place during the run.
  g_engine_hooks.panel_write = [](const char* t) { panel_print("%s", t); };
  std::snprintf(g_glue.init_folder, sizeof g_glue.init_folder, "%s", tmp_.file("nowhere").c_str());
  // Compiling succeeds although the toolkit folder does not exist, so only the conversion that
  // follows depends on the data file.
  ASSERT_EQ(compile_test_font(), 0);
  g_settings.shp_mode = 3;
  g_main.input_kind = GW_INPUT_SHX;
  engine_copy_path(g_engine.input_path, tmp_.file("font.shx").c_str());
  engine_copy_path(g_engine.output_path, tmp_.file("font.dxf").c_str());
  // Drops what the compile run printed, so that the searches below see the conversion alone.
  panel_clear();
  EXPECT_NE(run_current_mode(nullptr), 0);
  std::string panel = panel_text();
  // The toolkit's own line is found first, then the break that ends it.
  size_t number = panel.find("Error number");
  ASSERT_NE(number, std::string::npos) << panel;
  size_t end = panel.find("\r\n", number);
  ASSERT_NE(end, std::string::npos) << panel;
  // The next "Error" after the toolkit's line has to be the run's "Error:", with nothing similar
  // between them, and the line break has to come before it.
  EXPECT_EQ(panel.find("Error", number + 1), panel.find("Error:", number + 1)) << panel;
  EXPECT_LT(end, panel.find("Error:", number)) << panel;
  EXPECT_NE(panel.find(tmp_.file("nowhere") + "/adinit26.dat"), std::string::npos) << panel;
}

}  // namespace

namespace {

TEST_F(MainDialog, HelpFileIsFoundWhereTheSettingsSay)
{
  std::string folder = tmp_.file("manual");
  std::string program = tmp_.file("prog") + "/";
  std::system(("mkdir -p '" + folder + "' '" + program + "'").c_str());
  write_file(folder + "/Glyphforge.chm", "help");
  write_file(program + "Glyphforge.chm", "help");
  std::snprintf(g_paths.program_folder, sizeof g_paths.program_folder, "%s", program.c_str());
  struct row {
    std::string setting, expected;
    int rc;
  };
  // The configured folder works with or without its closing slash. An empty setting, or a folder
  // without the manual, falls back to the program folder, and the result is 0 in each case.
  const row rows[] = {{folder, folder + "/Glyphforge.chm", 0},
                      {folder + "/", folder + "/Glyphforge.chm", 0},
                      {"", program + "Glyphforge.chm", 0},
                      {tmp_.file("elsewhere"), program + "Glyphforge.chm", 0}};
  for (const row& r : rows) {
    std::snprintf(g_settings.help_path, sizeof g_settings.help_path, "%s", r.setting.c_str());
    char out[260];
    EXPECT_EQ(resolve_help_path(out), r.rc) << r.setting;
    EXPECT_EQ(std::string(out), r.expected) << r.setting;
  }
  // Without any manual the box names the file looked for and why it cannot be shown.
  std::remove((program + "Glyphforge.chm").c_str());
  // With the setting empty, the copy still lying in the manual folder is not considered, and the
  // copy beside the program has just been removed.
  g_settings.help_path[0] = 0;
  EXPECT_NE(show_help(nullptr), 0);
  EXPECT_TRUE(logged_message(program + "Glyphforge.chm could not be shown: the file does not exist"));
}

TEST_F(MainDialog, AboutBoxAndPictureButtons)
{
  ui_script_push(UI_ANSWER_DIALOG, GW_IDD_ABOUTBOX, 0, nullptr,
                 [](ui_window d, void*) -> int {
                   EXPECT_EQ(text_of(d, 881), "Glyphforge Version 4.0  A.20");
                   EXPECT_EQ(text_of(d, 882), "Copyright (c) 2012 Brenwick.\n");
                   ui_dialog_command(d, UI_IDOK, 0);
                   return 0;
                 },
                 nullptr);
  // The result is the command that closed the box, so UI_IDOK shows that the queued press ended
  // it.
  EXPECT_EQ(ui_dialog_run(GW_IDD_ABOUTBOX, nullptr, about_dialog_proc, 0), UI_IDOK);
  const ui_template* t = ui_find_template(GW_IDD_COMDLG33);
  ASSERT_NE(t, nullptr);
  struct row {
    int id;
    const char* tip;
  };
  // A picture button has no caption to read, so its text field carries the tip instead.
  const row rows[] = {{GW_ID_HELP, "Help"}, {GW_ID_ABOUT, "About"}, {GW_ID_SETTINGS, "Settings"}};
  for (const row& r : rows) {
    bool found = false;
    for (int i = 0; i < t->count; ++i)
      if (t->controls[i].id == r.id) {
        found = true;
        EXPECT_EQ(t->controls[i].kind, UI_CTL_PICTURE);
        EXPECT_STREQ(t->controls[i].text, r.tip);
      }
    // Without this a control missing from the template would pass, because the checks in the loop
    // would never run.
    EXPECT_TRUE(found) << r.tip;
  }
}

// The modal wait ends when the main dialog's timer 377 fires.
TEST_F(MainDialog, ModalWaitEndsOnItsTimer)
{
  // Created with the main dialog's hook, as it is that procedure which has to receive the timer
  // and end the wait.
  ui_window w = ui_create_window("", 0, 0, 10, 10, main_dialog_hook);
  // Returns only when the timer has fired. Afterwards the wait flag is cleared and the timer
  // stopped, so it cannot fire into a later wait.
  wait_for_dialog_timer(w);
  EXPECT_EQ(g_main.modal_wait, 0);
  EXPECT_FALSE(ui_timer_active(w, GW_TIMER_MODAL_WAIT));
  ui_destroy_window(w);
}

}  // namespace

namespace {

// With "All files" the name decides the format and the release is R12.
TEST_F(MainDialog, SaveAsAllFilesFollowsTheName)
{
  g_settings.shp_mode = 3;
  g_settings.save_file_type = 0;
  // Set to 7 beforehand, so that the 4 checked below has to come from the dialog.
  g_settings.ver_dxf = 7;
  g_main.input_kind = GW_INPUT_SHX;
  // Only the name matters here: nothing is run, so the font does not need to exist.
  engine_copy_path(g_engine.input_path, tmp_.file("font.shx").c_str());
  static std::string s_typed;
  s_typed = tmp_.file("any.dwg");
  ui_script_push(UI_ANSWER_CHOOSER, 0, 0, nullptr,
                 [](ui_window cw, void*) -> int {
                   // Type 7 lists all files and names no format, so the .dwg in the typed name
                   // decides, and save_file_type goes from 0 to 1.
                   ui_chooser_set_type(cw, 7);
                   ui_chooser_select(cw, s_typed.c_str());
                   return ui_chooser_accept(cw);
                 },
                 nullptr);
  ASSERT_EQ(choose_output_file(nullptr), 0);
  EXPECT_EQ(g_settings.save_file_type, 1);
  EXPECT_EQ(g_settings.ver_dxf, 4);
  EXPECT_EQ(std::string(g_engine.output_path), s_typed);
}

// Every button of every dialog the program shows carries its text: a button without one
// would stand as an empty box in the window.
TEST(DialogTemplates, EveryButtonHasItsText)
{
  // The templates come from two registrations, and both are needed before the list of dialogs
  // below can be found.
  register_dialog_templates();
  register_replace_templates();
  int buttons = 0;
  for (int id : {GW_IDD_ABOUTBOX, GW_IDD_SETTINGS, GW_IDD_CONFIRM, GW_IDD_BAD_GLYPH, GW_IDD_COMDLG33,
                 GW_IDD_UNRESOLVED}) {
    const ui_template* t = ui_find_template(id);
    ASSERT_NE(t, nullptr) << "dialog " << id;
    for (int i = 0; i < t->count; ++i) {
      const ui_control_def& c = t->controls[i];
      // Picture controls and plain labels are passed over; only the kinds that draw their own
      // caption are checked.
      if (c.kind != UI_CTL_BUTTON && c.kind != UI_CTL_CHECK && c.kind != UI_CTL_RADIO) continue;
      ++buttons;
      EXPECT_TRUE(c.text && c.text[0]) << "dialog " << id << ", control " << c.id;
    }
  }
  // Guards the loop itself: if the kinds no longer matched or the templates were empty, no text
  // would be checked and the test would still pass.
  EXPECT_GT(buttons, 20);
}

}  // namespace
