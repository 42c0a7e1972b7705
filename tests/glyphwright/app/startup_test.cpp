// Start-up: command line, exit codes, busy cursor, Esc guard and window positions.
#include <unistd.h>

#include "glyphwright/app/dialog_ids.h"
#include "glyphwright/app/trace.h"
#include "glyphwright/util/gw_dialog.h"
#include "tests/glyphwright/app/app_fixture.h"

namespace {

using Startup = AppFixture;

// Entry 0 is the program path, so the count is one more than the words kept. Quote marks do not
// group: "quoted name" followed by x gives the path, two halves and x, which makes 4. Twelve words
// are cut to ten entries, so the last one kept is "9".
TEST_F(Startup, SplitCommandLineKeepsTenEntries)
{
  struct {
    const char* line;
    int count;
    const char* last;
  } cases[] = {
      {"", 1, "/opt/gw/glyphwright"},
      {"  a   b ", 3, "b"},
      {"\"quoted name\" x", 4, "x"},
      {"1 2 3 4 5 6 7 8 9 10 11 12", 10, "9"},
  };
  for (const auto& c : cases) {
    char* argv[GW_MAX_ARGS] = {};
    int n = split_command_line("/opt/gw/glyphwright", c.line, argv);
    EXPECT_EQ(n, c.count) << c.line;
    EXPECT_STREQ(argv[n - 1], c.last) << c.line;
    // The mark stays part of the entry, as nothing strips it.
    if (n >= 2 && c.line[0] == '"') {
      EXPECT_STREQ(argv[1], "\"quoted");
    }
    // The entries, the program path included, are separate heap strings that the caller has to
    // free.
    for (int i = 0; i < n; ++i) std::free(argv[i]);
  }
}

TEST_F(Startup, BusyCursorAndEscGuard)
{
  // The return value is the state before the call, so 0 here also shows that the cursor starts out
  // not busy.
  EXPECT_EQ(set_busy_cursor(1), 0);
  EXPECT_EQ(ui_busy_cursor(), 1);
  EXPECT_EQ(set_busy_cursor(0), 1);
  EXPECT_EQ(esc_key_filter(27), 1);
  set_esc_guard(0);
  EXPECT_EQ(esc_key_filter(27), 0);
  // The guard goes back on first, so that the 0 for Enter (13) comes from the key and not from a
  // guard that is off.
  set_esc_guard(1);
  EXPECT_EQ(esc_key_filter(13), 0);
}

TEST_F(Startup, WindowPositionStaysOnTheDesktop)
{
  ui_window w = ui_create_window("main", 10, 20, 400, 300, nullptr);
  g_settings.window_pos[0] = {1700, 100};  // the right edge would pass 1920
  restore_window_position(w, 0);
  ui_rect r;
  ui_get_window_rect(w, &r);
  EXPECT_EQ(r.left, 10);
  // A negative coordinate is refused as well, and the window keeps the place it was created at.
  g_settings.window_pos[0] = {-1, 50};
  restore_window_position(w, 0);
  ui_get_window_rect(w, &r);
  EXPECT_EQ(r.left, 10);
  g_settings.window_pos[0] = {500, 400};
  restore_window_position(w, 0);
  ui_get_window_rect(w, &r);
  EXPECT_EQ(r.left, 500);
  EXPECT_EQ(r.top, 400);
  EXPECT_EQ(r.right - r.left, 400);

  // A window partly off the desktop is not remembered: the stored x stays at the 500 set above.
  ui_set_window_rect(w, -5, 10, 400, 300);
  remember_window_position(w, 0);
  EXPECT_EQ(g_settings.window_pos[0].x, 500);
  ui_set_window_rect(w, 30, 40, 400, 300);
  remember_window_position(w, 0);
  EXPECT_EQ(g_settings.window_pos[0].x, 30);
  EXPECT_EQ(g_settings.window_pos[0].y, 40);
  ui_destroy_window(w);
}

// Records the exit code instead of ending the process.
int s_exit_code = -100;
// Because this returns, gw_main runs on to its own return value, which the tests can then check
// too.
void record_exit(int code)
{
  s_exit_code = code;
}

int s_dialog_runs = 0;
int s_icon_width = 0, s_icon_height = 0, s_icon_opaque = 0;
// Takes the place of the main dialog through g_startup_hooks. It samples the icon during the run,
// since the icon is gone once gw_main has returned, and changes one setting that must turn up in
// the written file.
int fake_main_dialog(ui_window_rec* owner)
{
  ++s_dialog_runs;
  // The windows of the run get the program's icon: a tile of opaque pixels with clear corners.
  const unsigned char* icon = ui_program_icon(&s_icon_width, &s_icon_height);
  s_icon_opaque = 0;
  // The fourth byte of a pixel is its alpha. Without an icon the count stays 0 and the caller's
  // lower bound fails.
  for (int i = 0; icon && i < s_icon_width * s_icon_height; ++i) s_icon_opaque += icon[4 * i + 3] == 255;
  g_settings.shp_mode = 3;  // a choice made in the dialog
  return 0;
}

TEST_F(Startup, NormalRunWritesSettingsAndEndsWith777)
{
  g_app.exit_process = record_exit;
  // The statics outlive a single test, so they are reset before the run; -100 remains if the exit
  // hook is never called.
  s_exit_code = -100;
  s_dialog_runs = 0;
  g_startup_hooks.run_main_dialog = fake_main_dialog;
  char* argv[] = {(char*)"glyphwright", (char*)"font.shx"};
  EXPECT_EQ(gw_main(2, argv), 777);
  g_startup_hooks.run_main_dialog = nullptr;
  EXPECT_EQ(s_exit_code, GW_EXIT_NORMAL);
  EXPECT_EQ(s_dialog_runs, 1);
  EXPECT_EQ(s_icon_width, 32);
  EXPECT_EQ(s_icon_height, 32);
  // The bound is 9216 / 10 = 921 in whole numbers, so 922 to 1023 opaque pixels pass.
  EXPECT_GT(s_icon_opaque, 32 * 32 * 9 / 10);
  EXPECT_LT(s_icon_opaque, 32 * 32);
  int w = -1, h = -1;
  EXPECT_EQ(ui_program_icon(&w, &h), nullptr) << "released at the end";
  std::string ini = read_file(user_ini());
  EXPECT_NE(ini.find("SHPMode=3"), std::string::npos);
  int bx, by;
  get_measured_dialog_units(&bx, &by);
  EXPECT_EQ(bx, 8);
  EXPECT_EQ(by, 16);
}

TEST_F(Startup, WithoutAPerUserFolderThePanelSaysNothingIsSaved)
{
  // A plain file in the folder's place makes creating anything below it fail, even for a user whom
  // permission bits would not stop.
  std::string blocked = m_tmp.file("not_a_folder");
  write_file(blocked, "a file where the configuration folder should be");
  setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
  g_app.exit_process = record_exit;
  g_startup_hooks.run_main_dialog = fake_main_dialog;
  char* argv[] = {(char*)"glyphwright"};
  EXPECT_EQ(gw_main(1, argv), 777);
  // Cleared before the ASSERT below, which could leave the test early with the hook still set.
  g_startup_hooks.run_main_dialog = nullptr;
  std::string panel = panel_text();
  const std::string note = "The per-user settings folder could not be made";
  size_t at = panel.find(note);
  ASSERT_NE(at, std::string::npos) << panel;
  EXPECT_EQ(panel.find(note, at + 1), std::string::npos);  // once
  EXPECT_NE(panel.find("no change to them is saved"), std::string::npos);
  EXPECT_EQ(read_file(blocked), "a file where the configuration folder should be");
}

// The longer word /XRUNNER counts as the switch too, and it need not be the first argument.
TEST_F(Startup, XrunEndsAtOnceWithCodeOne)
{
  g_app.exit_process = record_exit;
  s_exit_code = -100;
  char* argv[] = {(char*)"glyphwright", (char*)"x", (char*)"/XRUNNER"};
  run_application(1, argv, "glyphwright x /XRUNNER");
  EXPECT_EQ(s_exit_code, GW_EXIT_XRUN);
  EXPECT_EQ(access(user_ini().c_str(), F_OK), -1);  // nothing touched
}

TEST_F(Startup, ProcessExitStatusIsSeenModulo256)
{
  // 777 is kept in the code; a shell sees 777 & 255 = 9.
  char* argv[] = {(char*)"glyphwright"};
  // The exit is real here, so the statement runs in a child process; the empty pattern accepts
  // whatever it prints.
  EXPECT_EXIT(gw_main(1, argv), ::testing::ExitedWithCode(9), "");
  char* xrun[] = {(char*)"glyphwright", (char*)"/XRUN"};
  EXPECT_EXIT(gw_main(2, xrun), ::testing::ExitedWithCode(1), "");
}

TEST_F(Startup, TraceSettingOpensTraceFile)
{
  char cwd[1024];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // Working from the temporary folder shows whether a trace file lands in the current folder.
  ASSERT_EQ(chdir(m_tmp.path().c_str()), 0);
  ASSERT_EQ(locate_user_folder(m_program.c_str(), nullptr), 0);
  // The setting has to be on disk before gw_main starts and reads it.
  write_file(user_ini(), "[Glyphwright]\ntrace=1\n");
  g_app.exit_process = record_exit;
  char* argv[] = {(char*)"glyphwright"};
  gw_main(1, argv);
  // rfind with position 0 matches only at the very start, so the header must be the first thing in
  // the file.
  EXPECT_EQ(read_file(m_config + "/Brenwick/GW4.0/" GW_TRACE_FILE).rfind("Glyphwright init_trace() :\n", 0), 0u);
  EXPECT_EQ(access(m_tmp.file("trace").c_str(), F_OK), -1);  // nothing in the current folder
  // The current folder belongs to the whole process, so later tests need it put back.
  ASSERT_EQ(chdir(cwd), 0);
}

}  // namespace
