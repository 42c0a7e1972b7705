// The headless backend of the user-interface seam: scripted answers, dialogs, choosers,
// timers and the pump.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/ui/ui.h"

namespace {

// Runs the user-interface calls without a screen. A test queues answers with ui_script_push, and a
// later message box, dialog or chooser takes the one meant for it or falls back to a default. An
// answer can name a function that plays the user and works the controls while the dialog or
// chooser is open. Script, log and windows belong to the backend and not to a test, so the fixture
// resets it before and after each one.
class UiHeadless : public ::testing::Test {
 protected:
  void SetUp() override { ui_reset(); }
  void TearDown() override { ui_reset(); }
};

TEST_F(UiHeadless, MessageBoxesAnswerScriptOrDefaultButton)
{
  // Without a script the default button answers: the first one of the style, or the second with
  // UI_MB_DEFBUTTON2.
  EXPECT_EQ(ui_message_box(nullptr, "t", "c", UI_MB_OK), UI_IDOK);
  EXPECT_EQ(ui_message_box(nullptr, "t", "c", UI_MB_YESNO), UI_IDYES);
  EXPECT_EQ(ui_message_box(nullptr, "t", "c", UI_MB_YESNO | UI_MB_DEFBUTTON2), UI_IDNO);
  ui_script_push(UI_ANSWER_MESSAGE, 0, UI_IDNO, nullptr, nullptr, nullptr);
  EXPECT_EQ(ui_message_box(nullptr, "ask", "Confirm", UI_MB_YESNO | UI_MB_ICONQUESTION), UI_IDNO);
  // The box has used up the queued answer. Unscripted boxes are logged too, so the scripted one is
  // entry 3 of four.
  EXPECT_EQ(ui_script_pending(), 0);
  ASSERT_EQ(ui_log_count(), 4);
  EXPECT_STREQ(ui_log_text(3), "ask");
  EXPECT_STREQ(ui_log_caption(3), "Confirm");
  EXPECT_EQ(ui_log_flags(3), UI_MB_YESNO | UI_MB_ICONQUESTION);
}

// A dialog with a check box 10 and an edit 11; OK copies them out.
struct settings_result {
  int check;
  char text[32];
};
// At file scope because settings_proc has no argument through which to reach a test's own
// variable.
settings_result s_result;

// The last argument of ui_dialog_run arrives as `param` of the INIT event and sets the check box.
// Results are copied out before ui_dialog_end, and only on OK, so a cancelled dialog leaves
// s_result alone.
long long settings_proc(ui_window dlg, const ui_event* e)
{
  if (e->kind == UI_EV_INIT) {
    ui_item_set_check(dlg, 10, int(e->param));
    ui_item_set_text(dlg, 11, "6");
  } else if (e->kind == UI_EV_COMMAND && e->id == UI_IDOK) {
    s_result.check = ui_item_get_check(dlg, 10);
    ui_item_get_text(dlg, 11, s_result.text, sizeof s_result.text);
    ui_dialog_end(dlg, UI_IDOK);
  } else if (e->kind == UI_EV_COMMAND && e->id == UI_IDCANCEL) {
    ui_dialog_end(dlg, UI_IDCANCEL);
  }
  return 0;
}

// Plays the user: the check box already being 1 shows that INIT came first. The OK command reaches
// settings_proc, which reads the edited controls and ends the dialog.
int user_edits(ui_window dlg, void* user)
{
  EXPECT_EQ(ui_item_get_check(dlg, 10), 1);
  ui_item_set_check(dlg, 10, 0);
  ui_item_set_text(dlg, 11, static_cast<const char*>(user));
  ui_dialog_command(dlg, UI_IDOK, 0);
  return -5;  // ignored: the dialog ended itself
}

TEST_F(UiHeadless, ScriptedDialogDrivesControls)
{
  s_result = {};
  char edit[] = "12";
  ui_script_push(UI_ANSWER_DIALOG, 101, 0, nullptr, user_edits, edit);
  // The 1 checks the box, user_edits clears it and replaces "6" by "12", and OK copies out 0 and
  // "12".
  EXPECT_EQ(ui_dialog_run(101, nullptr, settings_proc, 1), UI_IDOK);
  EXPECT_EQ(s_result.check, 0);
  EXPECT_STREQ(s_result.text, "12");
}

TEST_F(UiHeadless, UnscriptedDialogIsCancelledAndOtherIdsWait)
{
  ui_script_push(UI_ANSWER_DIALOG, 300, UI_IDOK, nullptr, nullptr, nullptr);
  EXPECT_EQ(ui_dialog_run(101, nullptr, settings_proc, 0), UI_IDCANCEL);
  // The answer for dialog 300 does not fit 101, so it stays queued until that dialog runs.
  EXPECT_EQ(ui_script_pending(), 1);
  EXPECT_EQ(ui_dialog_run(300, nullptr, settings_proc, 0), UI_IDOK);
}

// `events` gathers the notifications in order of arrival; `refuse` is how many acceptances the
// hook still turns down.
struct chooser_log {
  std::string events;
  int refuse;
};
chooser_log s_chooser;

long long chooser_hook(ui_window w, const ui_event* e)
{
  if (e->kind == UI_EV_INIT) s_chooser.events += "init,";
  if (e->kind != UI_EV_NOTIFY) return 0;
  switch (e->id) {
  case UI_CDN_INITDONE: s_chooser.events += "done,"; break;
  case UI_CDN_SELCHANGE: s_chooser.events += "sel,"; break;
  case UI_CDN_TYPECHANGE: s_chooser.events += "type" + std::to_string(ui_chooser_of(w)->filter_index) + ","; break;
  case UI_CDN_FOLDERCHANGE: s_chooser.events += "folder,"; break;
  // Nonzero keeps the chooser open. With `refuse` at 1, the first attempt returns 1 and the second
  // 0.
  case UI_CDN_FILEOK: s_chooser.events += "ok,"; return s_chooser.refuse-- > 0 ? 1 : 0;
  }
  return 0;
}

// Acts as the user in the open chooser; each call causes the notification that chooser_hook
// records.
int browse(ui_window w, void*)
{
  ui_chooser_set_folder(w, "/fonts");
  ui_chooser_set_type(w, 3);
  ui_chooser_select(w, "/fonts/romans.shx");
  if (ui_chooser_accept(w)) return 1;  // refused the first time
  return ui_chooser_accept(w) ? 1 : 0;
}

TEST_F(UiHeadless, ChooserDeliversNotificationsAndHonoursRefusal)
{
  s_chooser = {"", 1};
  char file[260] = "proposed.shx";
  ui_chooser c{};
  // Pairs of label and pattern, each ended by a null character, with an empty string closing the
  // list.
  c.filter = "SHX\0*.shx\0\0";
  c.filter_index = 1;
  c.file = file;
  c.file_capacity = sizeof file;
  c.hook = chooser_hook;
  ui_script_push(UI_ANSWER_CHOOSER, 0, 0, nullptr, browse, nullptr);
  EXPECT_EQ(ui_open_chooser(&c), 1);
  // Folder, type and selection appear in the order browse sets them, and the two "ok" are the
  // refused and the accepted attempt. The type event already sees the new filter index 3.
  EXPECT_EQ(s_chooser.events, "init,done,folder,type3,sel,ok,ok,");
  EXPECT_STREQ(file, "/fonts/romans.shx");
  EXPECT_EQ(c.filter_index, 3);
  // Without a script the chooser is cancelled and the name is kept.
  EXPECT_EQ(ui_save_chooser(&c), 0);
  EXPECT_STREQ(file, "/fonts/romans.shx");
  // A path answer selects and accepts.
  s_chooser = {"", 0};
  ui_script_push(UI_ANSWER_CHOOSER, 0, 1, "/out/a.dxf", nullptr, nullptr);
  EXPECT_EQ(ui_save_chooser(&c), 1);
  EXPECT_STREQ(file, "/out/a.dxf");
}

int s_ticks = 0;
// Stops its timer on the first tick, which is why the second pump in the test below finds nothing
// to do.
long long timer_proc(ui_window w, const ui_event* e)
{
  if (e->kind == UI_EV_TIMER && e->id == 178) {
    ++s_ticks;
    ui_kill_timer(w, 178);
  }
  return 0;
}

TEST_F(UiHeadless, TimersFireWhenPumped)
{
  s_ticks = 0;
  ui_window w = ui_create_window("main", 0, 0, 10, 10, timer_proc);
  ui_set_timer(w, 178, 100);
  ui_set_timer(w, 178, 100);  // setting it again keeps one timer
  // ui_pump returns how many events it delivered, and the timer fires without the test waiting for
  // its interval.
  EXPECT_EQ(ui_pump(), 1);
  EXPECT_EQ(s_ticks, 1);
  EXPECT_EQ(ui_pump(), 0);
  ui_event e{UI_EV_USER, 1, 0, 0};
  ui_post(w, &e);
  ui_post(w, &e);
  // Draining takes both posted events off the queue, so the next pump delivers none.
  EXPECT_EQ(ui_drain(w), 2);
  EXPECT_EQ(ui_pump(), 0);
  ui_set_timer(w, 5, 10);
  ui_destroy_window(w);
  EXPECT_EQ(ui_pump(), 0);  // a destroyed window's timers are gone
}

TEST_F(UiHeadless, ControlModel)
{
  ui_window w = ui_create_window("d", 0, 0, 10, 10, nullptr);
  // Controls need no creation: an id not used before counts as enabled.
  EXPECT_EQ(ui_item_is_enabled(w, 5), 1);
  ui_item_enable(w, 5, 0);
  EXPECT_EQ(ui_item_is_enabled(w, 5), 0);
  ui_item_show(w, 5, 0);
  EXPECT_EQ(ui_item_is_visible(w, 5), 0);
  // Adding returns the index of the new entry, and the last argument is a number kept with it,
  // read back by ui_item_get_data.
  EXPECT_EQ(ui_item_add_string(w, 6, "a", 1), 0);
  EXPECT_EQ(ui_item_add_string(w, 6, "b", 2), 1);
  EXPECT_EQ(ui_item_get_cursel(w, 6), -1);
  // An index outside the list gives -1, both for selecting and for reading.
  EXPECT_EQ(ui_item_set_cursel(w, 6, 7), -1);
  char s[8];
  EXPECT_EQ(ui_item_get_string(w, 6, 3, s, sizeof s), -1);
  EXPECT_EQ(ui_item_get_data(w, 6, 1), 2);
  ui_item_clear_list(w, 6);
  EXPECT_EQ(ui_item_count(w, 6), 0);
  EXPECT_GT(ui_text_width("abc"), ui_text_width("ab"));
  ui_destroy_window(w);
}

}  // namespace

namespace {

// A registered template gives a dialog its title, size and the controls' first texts and places.
TEST_F(UiHeadless, TemplatesGiveDialogsTheirControls)
{
  static const ui_control_def controls[] = {{10, UI_CTL_CHECK, 5, 6, 70, 20, "Sub-range"},
                                            {11, UI_CTL_EDIT, 5, 30, 40, 22, ""}};
  // Static because registration keeps the pointer, as the lookup below shows, so the template must
  // outlive the test's scope.
  static const ui_template t = {77, "Options", 300, 200, controls, 2};
  ui_register_template(&t);
  EXPECT_EQ(ui_find_template(77), &t);
  EXPECT_EQ(ui_find_template(78), nullptr);
  ui_dialog_run(77, nullptr,
                [](ui_window d, const ui_event* e) -> long long {
                  if (e->kind != UI_EV_INIT) return 0;
                  char text[32];
                  ui_item_get_text(d, 10, text, sizeof text);
                  EXPECT_STREQ(text, "Sub-range");
                  EXPECT_STREQ(ui_window_title(d), "Options");
                  ui_rect r;
                  ui_item_get_rect(d, 11, &r);
                  EXPECT_EQ(r.left, 5);
                  // Rectangles hold edges, not sizes: top 30 plus height 22.
                  EXPECT_EQ(r.bottom, 52);
                  ui_get_client_rect(d, &r);
                  EXPECT_EQ(r.right, 300);
                  EXPECT_EQ(r.bottom, 200);
                  // A dialog may end itself while it is still handling INIT, so no script is
                  // needed here.
                  ui_dialog_end(d, 3);
                  return 1;
                },
                0);
  // A dialog run is logged as well, with its id in place of the flags.
  EXPECT_EQ(ui_log_flags(ui_log_count() - 1), 77u);
}

TEST_F(UiHeadless, FillsAreKeptAndCoordinatesAreLogical)
{
  ui_window w = ui_create_window("w", 0, 0, 100, 100, nullptr);
  // Before any fill there is nothing to report, and null outputs are accepted.
  EXPECT_EQ(ui_last_fill(w, nullptr, nullptr), 0);
  ui_rect r{1, 2, 30, 40};
  EXPECT_EQ(ui_fill_rect_palette(w, &r, 5), 1);
  // A null rectangle is refused and not counted, so the total below stays 1.
  EXPECT_EQ(ui_fill_rect_palette(w, nullptr, 5), 0);
  ui_rect got{};
  int index = 0;
  ASSERT_EQ(ui_last_fill(w, &got, &index), 1);
  EXPECT_EQ(got.right, 30);
  EXPECT_EQ(index, 5);
  EXPECT_EQ(ui_fill_count(w), 1);
  int x = 7, y = 9;
  // Device and logical units are the same here, so the point comes back unchanged.
  EXPECT_EQ(ui_device_to_logical(w, &x, &y), 1);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
  ui_destroy_window(w);
}

}  // namespace
