// Program entry and start-up sequence.
#include "glyphwright/app/startup.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "glyphwright/app/dialog_ids.h"
#include "glyphwright/app/panel.h"
#include "glyphwright/app/program_icon.h"
#include "glyphwright/app/settings.h"
#include "glyphwright/app/string_table.h"
#include "glyphwright/app/trace.h"
#include "glyphwright/gw_errors.h"
#include "glyphwright/util/gw_dialog.h"
#include "glyphwright/util/gw_files.h"
#include "glyphwright/util/gw_viewer.h"
#include "platform/fs/fs.h"
#include "platform/ui/ui.h"

// Runs the program from entry to exit: gw_main creates the owner window and splits the arguments,
// run_application finds the folders, loads the settings, runs the main dialog and saves, and
// gw_main then tears everything down. Fonts, the main dialog and the final releases are reached
// through g_startup_hooks, where an empty hook is skipped. g_app holds the owner window, the
// argument copies and the exit function, which can be replaced and may therefore return.
startup_hooks g_startup_hooks;
gw_app_state g_app;

static void default_exit(int code)
{
  std::exit(code);
}

// Frees the old arguments first, so the slots of g_app.argv must be null or heap-held. Static
// storage starts as zero, which makes the first call valid. An exit function installed earlier is
// replaced.
void app_state_init(void)
{
  app_state_free();
  g_app.owner = nullptr;
  g_app.esc_guard = 1;
  g_app.busy = 0;
  g_app.exit_process = default_exit;
}

void app_state_reset(void)
{
  app_state_init();
}

void app_state_free(void)
{
  // Goes through every slot, not just argc of them, and nulls each one, so a second call frees
  // nothing twice.
  for (int i = 0; i < GW_MAX_ARGS; ++i) {
    std::free(g_app.argv[i]);
    g_app.argv[i] = nullptr;
  }
  g_app.argc = 0;
}

// Busy is a flag, not a counter: nested callers should pass the returned value back to restore the
// earlier state.
int set_busy_cursor(int busy)
{
  int was = g_app.busy;
  g_app.busy = busy;
  ui_set_busy_cursor(busy);
  return was;
}

void set_esc_guard(int on)
{
  g_app.esc_guard = on;
}

// Gives 1 only for Escape (virtual key 27) while the guard is on, otherwise 0.
int esc_key_filter(int virtual_key)
{
  return virtual_key == 27 && g_app.esc_guard ? 1 : 0;
}

// Copies n characters that need not be terminated. The caller owns the result and frees it; null
// means no memory.
static char* dup_text(const char* s, size_t n)
{
  char* p = static_cast<char*>(std::malloc(n + 1));
  if (!p) return nullptr;
  std::memcpy(p, s, n);
  p[n] = 0;
  return p;
}

// Only blanks separate arguments, and quotes have no special meaning. "a  b" gives "a" and "b"
// after the module path, so the count is 3. Arguments beyond GW_MAX_ARGS are dropped. Old pointers
// in argv are overwritten, so they must be freed beforehand.
int split_command_line(const char* module_path, const char* command_line, char** argv)
{
  const char* m = module_path ? module_path : "";
  size_t mlen = std::strlen(m);
  if (mlen > GW_MAX_PATH - 1) mlen = GW_MAX_PATH - 1;
  argv[0] = dup_text(m, mlen);
  int count = 1;
  const char* p = command_line ? command_line : "";
  while (count < GW_MAX_ARGS && *p) {
    while (*p == ' ') ++p;
    if (!*p) break;
    const char* start = p;
    while (*p && *p != ' ') ++p;
    char* token = dup_text(start, size_t(p - start));
    if (!token) break;
    argv[count++] = token;
  }
  return count;
}

void restore_window_position(ui_window window, int slot)
{
  if (slot < 0 || slot >= GW_WINDOW_SLOTS) return;
  gw_window_pos pos = g_settings.window_pos[slot];
  if (pos.x < 0 || pos.y < 0) return;
  ui_rect desk, r;
  if (!ui_desktop_rect(&desk) || !ui_get_window_rect(window, &r)) return;
  int w = r.right - r.left, h = r.bottom - r.top;
  // The window moves only if it fits completely: at x 1600 with width 400 it would end at 2000, so
  // on a 1920 pixel desktop it stays where it is.
  if (pos.x + w > desk.right || pos.y + h > desk.bottom) return;
  ui_set_window_rect(window, pos.x, pos.y, w, h);
}

void remember_window_position(ui_window window, int slot)
{
  if (slot < 0 || slot >= GW_WINDOW_SLOTS) return;
  ui_rect desk, r;
  if (!ui_desktop_rect(&desk) || !ui_get_window_rect(window, &r)) return;
  // A window partly off the desktop is not recorded, and the position stored before remains.
  if (r.right > desk.right || r.bottom > desk.bottom || r.left < 0 || r.top < 0) return;
  g_settings.window_pos[slot] = {r.left, r.top};
}

// The hidden About dialog measures the dialog units and ends at once.
static long long measure_proc(ui_window dialog, const ui_event* event)
{
  if (event->kind == UI_EV_INIT) {
    // Hidden before measuring, and ended within the same event, so the dialog needs no input from
    // the user.
    ui_item_show(dialog, 0, 0);
    init_dialog_units(dialog, 328, 214);
    ui_dialog_end(dialog, 0);
  }
  return 0;
}

int run_application(int argc, char** argv, const char* raw_command_line)
{
  (void)argc;
  (void)argv;
  // The switch is found anywhere in the text and is handled before any folder or setting is
  // touched.
  if (raw_command_line && std::strstr(raw_command_line, "/XRUN")) {
    usleep(500 * 1000);
    g_app.exit_process(GW_EXIT_XRUN);
    // Reached only when exit_process returns, as a replacement function may.
    return GW_OK;
  }

  char program_folder[GW_MAX_PATH];
  if (get_module_folder(program_folder, 1) != 0) program_folder[0] = 0;
  char user_folder[GW_MAX_PATH];
  // Without a per-user folder the shipped settings are read and nothing is written back.
  int user_rc = locate_user_folder(program_folder, user_folder);
  if (user_rc != GW_OK) std::strcpy(g_paths.program_folder, program_folder);
  util_set_program_folder(g_paths.program_folder);

  if (g_startup_hooks.fonts_init) g_startup_hooks.fonts_init();

  // Must run before the next call, which takes over the units measured by this dialog.
  ui_dialog_run(GW_IDD_ABOUTBOX, g_app.owner, measure_proc, 0);
  dialog_units_use_measured();

  // Cleared first: reading the settings says on the panel what it could not take.
  panel_clear();
  load_settings_early();
  load_settings();
  // The trace flag is known only after load_settings has read it.
  if (g_settings.trace) init_trace();
  if (user_rc != GW_OK)
    panel_print("The per-user settings folder could not be made: the shipped settings are used and no "
                "change to them is saved.\n");

  if (g_startup_hooks.run_main_dialog) g_startup_hooks.run_main_dialog(g_app.owner);

  // Comes after the main dialog so that changes made there are saved. Without a per-user file it
  // writes nothing.
  save_settings_at_exit();
  if (g_startup_hooks.fonts_free) g_startup_hooks.fonts_free();
  if (g_startup_hooks.delete_bitmaps) g_startup_hooks.delete_bitmaps();
  if (g_startup_hooks.free_work_buffer) g_startup_hooks.free_work_buffer();
  return GW_OK;
}

// Owner window: closing it ends the program at once.
static long long owner_proc(ui_window window, const ui_event* event)
{
  (void)window;
  if (event->kind == UI_EV_CLOSE) g_app.exit_process(GW_EXIT_OWNER_CLOSED);
  return 0;
}

int gw_main(int argc, char** argv)
{
  // An exit function installed before the call is kept.
  if (!g_app.exit_process) g_app.exit_process = default_exit;
  string_table_install();
  g_app.owner = ui_create_window("Glyphforge", 100, 100, 1, 1, owner_proc);
  if (!g_app.owner) return GW_EXIT_OWNER_CLOSED;
  ui_set_program_icon(program_icon_pixels(), GW_ICON_SIZE, GW_ICON_SIZE);

  // The command line as one text: the program's own arguments joined by blanks.
  std::string args;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) args += ' ';
    args += argv[i] ? argv[i] : "";
  }
  // This text includes the program name and serves the switch search; only args is split into
  // arguments.
  std::string raw = std::string(argc > 0 && argv[0] ? argv[0] : "glyphwright") + (args.empty() ? "" : " ") + args;
  char module[GW_MAX_PATH];
  if (fs_module_path(module, sizeof module) != 0) module[0] = 0;
  // Releases earlier copies before split_command_line overwrites their slots.
  app_state_free();
  g_app.argc = split_command_line(module, args.c_str(), g_app.argv);

  run_application(g_app.argc, g_app.argv, raw.c_str());

  app_state_free();
  // Pending events are handled while the owner window still exists.
  ui_drain(g_app.owner);
  ui_destroy_window(g_app.owner);
  g_app.owner = nullptr;
  ui_set_program_icon(nullptr, 0, 0);
  close_trace();
  g_app.exit_process(GW_EXIT_NORMAL);
  // Returned only if exit_process comes back; the default one ends the process.
  return GW_EXIT_NORMAL;
}
