// Help, the About box, the picture buttons, the main dialog's layout, the short modal wait
// and the progress dots of a run.
#include <cstdio>
#include <cstring>

#include "glyphwright/app/dialogs/main_dialog.h"
#include "glyphwright/app/panel.h"
#include "glyphwright/app/settings.h"
#include "glyphwright/util/gw_path.h"
#include "glyphwright/util/gw_text.h"
#include "glyphwright/util/gw_viewer.h"
#include "platform/fs/fs.h"
#include "platform/ui/ui.h"

#define GW_HELP_FILE "Glyphforge.chm"
#define GW_HOME_PAGE "https://glyphforge.example/"
#define GW_SUPPORT_PAGE "https://glyphforge.example/support"
#define GW_MAIL "support@glyphforge.example"

namespace {

enum { kAboutTitle = 881, kAboutNotice = 882, kHomeLink = 2103, kMailLink = 2104, kSupportLink = 2105, kAboutHelp = 1015 };

int s_dots_in_step = 0;
int s_dots_on_line = 0;

void write_dot(void)
{
  panel_print(".");
  if (++s_dots_on_line > 40) {
    panel_print("\n");
    s_dots_on_line = 0;
  }
}

}  // namespace

int resolve_help_path(char* out)
{
  out[0] = 0;
  const char* set = g_settings.help_path;
  if (std::strlen(set) > 4) {
    int n;
    if (has_ext(set, ".chm") || has_ext(set, ".hlp") || has_ext(set, ".pdf")) {
      n = std::snprintf(out, GW_MAX_PATH, "%s", set);
    } else {
      size_t len = std::strlen(set);
      bool sep = set[len - 1] == '/' || set[len - 1] == '\\';
      n = std::snprintf(out, GW_MAX_PATH, "%s%s%s", set, sep ? "" : "/", GW_HELP_FILE);
    }
    // A path cut short would name another file.
    if (n > 0 && n < GW_MAX_PATH && fs_is_file(out)) return 0;
  }
  int n = std::snprintf(out, GW_MAX_PATH, "%s%s", g_paths.program_folder, GW_HELP_FILE);
  if (n <= 0 || n >= GW_MAX_PATH) {
    out[0] = 0;
    return -1;
  }
  return fs_is_file(out) ? 0 : -1;
}

int show_help(ui_window_rec* owner)
{
  char path[GW_MAX_PATH];
  if (resolve_help_path(path) == 0 && !g_main.help_failed && open_by_association(owner, path, nullptr) > 32) return 0;
  g_main.help_failed = 1;
  char text[GW_MAX_PATH + 256];
  std::snprintf(text, sizeof text,
                "Unable to open Glyphforge Manual.\n\n%s could not be shown: %s.",
                path[0] ? path : GW_HELP_FILE, fs_is_file(path) ? "no program opens it" : "the file does not exist");
  ui_message_box(owner, text, "Cannot open Glyphforge User Manual", UI_MB_OK | UI_MB_ICONWARNING);
  return -1;
}

long long about_dialog_proc(ui_window_rec* dialog, const ui_event* event)
{
  if (event->kind == UI_EV_INIT) {
    char line[256];
    std::snprintf(line, sizeof line, "%s %s %s  %s", res_text_a(10), res_text_b(52), GW_VERSION_TEXT,
                  GW_REVISION_TEXT);
    ui_item_set_text(dialog, kAboutTitle, line);
    std::snprintf(line, sizeof line, res_text_a(30), 2012);
    ui_item_set_text(dialog, kAboutNotice, line);
    ui_item_set_text(dialog, kHomeLink, GW_HOME_PAGE);
    ui_item_set_text(dialog, kSupportLink, GW_SUPPORT_PAGE);
    ui_item_set_text(dialog, kMailLink, GW_MAIL);
    return 1;
  }
  if (event->kind == UI_EV_CLOSE) {
    ui_dialog_end(dialog, UI_IDCANCEL);
    return 1;
  }
  if (event->kind != UI_EV_COMMAND) return 0;
  switch (event->id) {
    case UI_IDOK:
    case UI_IDCANCEL: ui_dialog_end(dialog, event->id); return 1;
    case kAboutHelp: show_help(dialog); return 1;
    case kHomeLink: open_by_association(dialog, GW_HOME_PAGE, nullptr); return 1;
    case kSupportLink: open_by_association(dialog, GW_SUPPORT_PAGE, nullptr); return 1;
    case kMailLink: {
      char mail[512];
      std::snprintf(mail, sizeof mail, "mailto:%s?Subject=%s %s %s %s", GW_MAIL, res_text_a(10), res_text_b(52),
                    GW_VERSION_TEXT, GW_REVISION_TEXT);
      open_by_association(dialog, mail, nullptr);
      return 1;
    }
    default: return 0;
  }
}

void create_picture_buttons(ui_window_rec* dialog)
{
  // The buttons and their tooltips come with the dialog's template; here they are shown,
  // the minimise button staying hidden as the layout wants.
  ui_item_show(dialog, GW_ID_MINIMISE, 0);
  ui_item_show(dialog, GW_ID_HELP, 1);
  ui_item_show(dialog, GW_ID_ABOUT, 1);
  ui_item_show(dialog, GW_ID_SETTINGS, 1);
}

void layout_main_dialog(ui_window_rec* dialog)
{
  ui_item_show(dialog, UI_IDCANCEL, 0);
  ui_item_show(dialog, GW_ID_MINIMISE, 0);
}

void wait_for_dialog_timer(ui_window_rec* window)
{
  g_main.modal_wait = 1;
  ui_set_timer(window, GW_TIMER_MODAL_WAIT, 50);
  for (int rounds = 0; g_main.modal_wait && rounds < 1000; ++rounds) {
    if (ui_pump() == 0) break;  // nothing can clear the flag any more
  }
  g_main.modal_wait = 0;
}

void progress_dot(int kind)
{
  if (kind < 0) {
    s_dots_on_line = 0;
    s_dots_in_step = 0;
  } else if (kind == 0) {
    if (++s_dots_in_step >= 21) {
      s_dots_in_step = 0;
      write_dot();
    }
  } else {
    write_dot();
  }
}
