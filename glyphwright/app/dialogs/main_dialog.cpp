// The main dialog's hook: selection, filter and mode changes, the run buttons and the runs.
#include "glyphwright/app/dialogs/main_dialog.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "glyphwright/app/dialog_ids.h"
#include "glyphwright/app/dialogs/engine_options.h"
#include "glyphwright/app/panel.h"
#include "glyphwright/app/replace/replace_fonts.h"
#include "glyphwright/app/settings.h"
#include "glyphwright/app/startup.h"
#include "glyphwright/app/trace.h"
#include "glyphwright/engine/convert_modes.h"
#include "glyphwright/engine/engine_state.h"
#include "glyphwright/engine/mode_drivers.h"
#include "glyphwright/util/gw_dialog.h"
#include "glyphwright/util/gw_path.h"
#include "glyphwright/util/gw_text.h"
#include "glyphwright/util/gw_viewer.h"
#include "platform/fs/fs.h"
#include "platform/ui/ui.h"

// Drives a font or drawing conversion from a file picked in an open chooser to its written output.
// main_dialog_hook receives the chooser's events: notifications record the selected input and its
// kind, commands change the mode or ask for a run, and timers carry the run out. Each change of
// selection or mode recomputes the output path in g_engine and switches the run buttons, which
// stay off unless the kind of the input fits g_settings.shp_mode. Save and Save As check the range
// and the output in start_run and arm a timer; on_timer then calls run_current_mode. g_main holds
// the dialog's own state and must be reset before the chooser opens.
gw_main_dialog_state g_main;

namespace {

// The destination must hold GW_MAX_PATH characters, since that is the bound used. A null source
// gives an empty string, and a longer one is cut without notice.
void copy_path(char* out, const char* in)
{
  std::snprintf(out, GW_MAX_PATH, "%s", in ? in : "");
}

bool file_exists(const char* path)
{
  return path && *path && fs_is_file(path);
}

void write_mode_prompt(void)
{
  int mode = g_settings.shp_mode;
  // The prompts are strings 204 to 208, one per mode: mode 3 prints 207. Any other mode prints
  // nothing rather than reading a neighbouring string.
  if (mode < 0 || mode > 4) return;
  panel_print("%s", res_text_a(204 + mode));
}

// Picks by the extension of the path, not by the mode; whatever is not a font source, a font or a
// .dat file, such as .dxf or .dwg, goes to the CAD viewer.
const char* viewer_for(const char* path)
{
  if (has_ext(path, ".shp")) return g_settings.shp_viewer;
  if (has_ext(path, ".dat")) return g_settings.dat_viewer;
  if (has_ext(path, ".shx")) return g_settings.shx_viewer;
  return g_settings.cad_viewer;
}

// Reads a range box; false (with the message box of the string) when it holds no number.
bool read_range_box(ui_window_rec* dialog, int control, int message, int* out)
{
  char text[64];
  ui_item_get_text(dialog, control, text, sizeof text);
  // A leading number is enough: "65abc" gives 65. An empty box or plain letters give no
  // conversion, and out keeps its value.
  if (std::sscanf(text, "%d", out) == 1) return true;
  warn_user(res_text_a(message), 1);
  return false;
}

// Checks the range, settles the output path and arms a timer; no conversion happens here. Each
// early return before the timer leaves nothing running.
void start_run(ui_window_rec* dialog, int control)
{
  if (g_settings.flg_sub_range) {
    int start = 0, end = 0;
    if (!read_range_box(dialog, GW_ID_RANGE_START, 126, &start)) return;
    if (!read_range_box(dialog, GW_ID_RANGE_END, 127, &end)) return;
    // Equal ends pass, so 65 to 65 is a range of one code.
    if (end < start) {
      warn_user(res_text_a(130), 1);
      return;
    }
    // Stored only after both boxes and their order have passed, so a refused range leaves the
    // earlier one in force.
    g_settings.range_start = start;
    g_settings.range_end = end;
  }
  show_release_label(dialog);
  if (control == GW_ID_SAVE_AS) {
    if (choose_output_file(dialog) != 0 || g_main.save_refused == -1) {
      panel_print("%s", res_text_a(79));
      // This timer goes through on_timer without a run: it only switches the busy cursor on and
      // off and redraws the panel.
      ui_set_timer(dialog, GW_TIMER_CANCELLED, 100);
      return;
    }
    // The chooser's type may have changed the format and release: the label and the Save
    // button follow it at once.
    show_release_label(dialog);
    if (!g_main.no_valid_file) set_run_buttons(dialog, g_engine.input_path);
  } else {
    // Save asks for no name: it keeps the input's folder and base name and changes the extension,
    // so font.shx in mode 1 gives font.shp beside it.
    char out[GW_MAX_PATH];
    copy_path(out, g_engine.input_path);
    output_path_for_mode(out, g_settings.last_saved_dxfdwg);
    if (engine_copy_path(g_engine.output_path, out) != GW_OK) {
      warn_user("Error: the output path is too long", 1);
      return;
    }
    if (file_exists(g_engine.output_path)) {
      char question[GW_MAX_PATH + 128];
      // String 81 is itself the format, so it must keep exactly one %s for the path.
      std::snprintf(question, sizeof question, res_text_a(81), g_engine.output_path);
      // The second button, No, is the default, so pressing Enter does not overwrite the file.
      if (ui_message_box(dialog, question, res_text_b(82), UI_MB_YESNO | UI_MB_DEFBUTTON2 | UI_MB_ICONWARNING) !=
          UI_IDYES)
        return;
    }
  }
  // The run begins in on_timer, after this handler has returned, which gives the redraw requested
  // below a chance to come first.
  ui_set_timer(dialog, GW_TIMER_RUN, 500);
  ui_item_invalidate(dialog, GW_PANEL_CONTROL);
}

void on_timer(ui_window_rec* dialog, int id)
{
  // Clearing modal_wait is what ends the wait in wait_for_dialog_timer; no run or redraw belongs
  // to this timer.
  if (id == GW_TIMER_MODAL_WAIT) {
    ui_kill_timer(dialog, id);
    g_main.modal_wait = 0;
    return;
  }
  if (id != GW_TIMER_CANCELLED && id != GW_TIMER_RUN) return;
  // Killed before the work starts, so one request leads to one run.
  ui_kill_timer(dialog, id);
  set_busy_cursor(1);
  if (id == GW_TIMER_RUN) {
    int rc = run_current_mode(dialog);
    g_main.last_result = rc;
    // A drawing written without entities its release cannot hold is there to be viewed too;
    // the panel has named what it lacks.
    if (rc == 0 || (rc == GW_REPLACE_NOT_KEPT && g_main.input_kind == GW_INPUT_DRAWING)) {
      char label[GW_MAX_PATH + 16];
      // This is the place where View becomes available: set_run_buttons and reset_run_buttons both
      // disable it, so a new selection needs a new run first.
      std::snprintf(label, sizeof label, "%s%s", res_text_a(274), file_name_of(g_engine.output_path));
      ui_item_set_text(dialog, GW_ID_VIEW, label);
      ui_item_enable(dialog, GW_ID_VIEW, 1);
    }
    int mode = g_settings.shp_mode;
    enable_range_controls(dialog, mode == 2 || mode == 3);
  }
  set_busy_cursor(0);
  ui_drain(dialog);
  ui_item_invalidate(dialog, GW_PANEL_CONTROL);
}

// Makes the mode follow the chooser's file type. Type 3 moves mode 4 to 3 and mode 0 to 1, but
// leaves 1 to 3 alone, since all of them take fonts.
void on_type_change(ui_window_rec* dialog)
{
  ui_chooser* c = ui_chooser_of(dialog);
  // Without a chooser the type counts as 5, every file, which leaves the mode unchanged.
  int index = c ? c->filter_index : 5;
  int mode = g_settings.shp_mode;
  int before = mode;
  switch (index) {
    case 1:
    case 2: g_main.file_kind = GW_INPUT_DRAWING; mode = 4; break;
    case 3:
      g_main.file_kind = GW_INPUT_SHX;
      if (mode == 4) mode = 3;
      if (mode == 0) mode = 1;
      break;
    case 4: g_main.file_kind = GW_INPUT_SHP; mode = 0; break;
    default: g_main.file_kind = GW_INPUT_UNKNOWN; break;
  }
  // refresh_for_mode drops an input the mode does not take, so it runs only on a real change.
  if (mode != before) {
    g_settings.shp_mode = mode;
    ui_item_set_cursel(dialog, GW_ID_MODE, mode);
    refresh_for_mode(dialog);
  }
  reset_run_buttons(dialog);
  // If the refresh dropped the input, its path is now empty, file_exists fails and the buttons
  // stay off.
  if (mode_matches_kind(g_settings.shp_mode, g_main.input_kind) && file_exists(g_engine.input_path))
    set_run_buttons(dialog, g_engine.input_path);
  enable_range_controls(dialog, g_settings.shp_mode == 2 || g_settings.shp_mode == 3);
}

void on_selection(ui_window_rec* dialog)
{
  char path[GW_MAX_PATH];
  ui_chooser_file_path(dialog, path, sizeof path);
  // Choosing the same path again, ignoring case, deselects it. previous_selection is emptied too,
  // so a third choice selects the file once more.
  if (path[0] && strcasecmp(path, g_main.previous_selection) == 0) {
    ui_item_set_text(dialog, UI_CHOOSER_NAME, "");
    g_main.previous_selection[0] = 0;
    path[0] = 0;
  } else {
    copy_path(g_main.previous_selection, path);
  }
  // Set to unknown first, so a missing or unrecognised file cannot inherit the kind of the one
  // before.
  g_main.input_kind = GW_INPUT_UNKNOWN;
  bool exists = false;
  if (path[0]) {
    if (engine_copy_path(g_engine.input_path, path) != GW_OK) {
      warn_user("Error: the selected path is too long", 1);
      reset_run_buttons(dialog);
      return;
    }
    exists = file_exists(path);
    if (exists) {
      int kind = input_kind_of(path);
      if (kind != GW_INPUT_UNKNOWN) {
        g_main.input_kind = kind;
        g_main.file_kind = kind;
      }
    }
  } else {
    g_engine.input_path[0] = 0;
  }
  clear_file_panel(dialog);
  // All three must hold before a run is offered: a known kind, a file on disk and a mode that
  // takes it.
  if (g_main.input_kind && exists && mode_matches_kind(g_settings.shp_mode, g_main.input_kind)) {
    char out[GW_MAX_PATH];
    copy_path(out, path);
    output_path_for_mode(out, g_settings.last_saved_dxfdwg);
    engine_copy_path(g_engine.output_path, out);
    enable_range_controls(dialog, g_settings.shp_mode == 2 || g_settings.shp_mode == 3);
    set_run_buttons(dialog, path);
  } else {
    reset_run_buttons(dialog);
  }
  // The panel describes an existing file even when the mode does not take it; only the run buttons
  // depend on the mode.
  if (exists) fill_file_panel(dialog, path);
}

long long on_notify(ui_window_rec* dialog, int code)
{
  remember_window_position(dialog, 0);
  char folder[GW_MAX_PATH];
  switch (code) {
    case UI_CDN_TYPECHANGE:
      // The folder is kept only when the chooser reports one, so a failed query leaves the last
      // good folder, where run_main_dialog opens the chooser next time.
      if (ui_chooser_folder(dialog, folder, sizeof folder) > 0) copy_path(g_settings.in_dir, folder);
      on_type_change(dialog);
      return 0;
    case UI_CDN_FILEOK: return 1;  // the dialog never closes through a file choice
    case UI_CDN_FOLDERCHANGE:
      if (ui_chooser_folder(dialog, folder, sizeof folder) > 0) copy_path(g_settings.in_dir, folder);
      reset_run_buttons(dialog);
      return 0;
    case UI_CDN_SELCHANGE:
      if (ui_chooser_folder(dialog, folder, sizeof folder) > 0) copy_path(g_settings.in_dir, folder);
      on_selection(dialog);
      return 0;
    case UI_CDN_INITDONE:
      layout_main_dialog(dialog);
      fit_item_to_parent(g_settings.resize_main_window, dialog, GW_PANEL_CONTROL);
      return 0;
    default: trace_printf("UNKNOWN?? notify->hdr.code == %d :\n", code); return 0;
  }
}

void on_init(ui_window_rec* dialog)
{
  g_main.dialog = dialog;
  restore_window_position(dialog, 0);
  ui_item_show(dialog, UI_IDOK, 0);
  ui_item_show(dialog, UI_CHOOSER_NAME, 0);
  clear_file_panel(dialog);
  ui_item_set_check(dialog, GW_ID_ASK_REPLACE, g_settings.flg_ask_replace ? 1 : 0);
  // The two choices show one setting, replace_shapes_only, so exactly one of them is checked.
  ui_item_set_check(dialog, GW_ID_REPLACE_SHAPES, g_settings.replace_shapes_only ? 1 : 0);
  ui_item_set_check(dialog, GW_ID_REPLACE_ALL, g_settings.replace_shapes_only ? 0 : 1);
  enable_range_controls(dialog, g_settings.shp_mode == 2 || g_settings.shp_mode == 3);
  create_picture_buttons(dialog);
  double r = g_settings.resize_main_window;
  // A ratio outside 0.1 to 5, such as an unset 0, leaves the height as it is.
  if (r > 0.1 && r < 5) set_height_ratio(r, dialog);
  // The banner and the mode prompt below go to the panel, so it is bound before they are printed.
  panel_bind(dialog);
  print_banner();
  panel_print("\n");
  write_mode_prompt();
  fill_mode_combo(dialog);
  show_release_label(dialog);
  reset_run_buttons(dialog);
  // Set last: main_dialog_hook ignores commands until then, so those raised while the controls are
  // being filled change no settings.
  g_main.initialised = 1;
}

void on_command(ui_window_rec* dialog, int id, int code)
{
  switch (id) {
    case GW_ID_MINIMISE: break;  // the desktop backend minimises; nothing to keep
    case GW_ID_VIEW:
      if (g_engine.output_path[0]) {
        trace_printf("View file szOfp0==%s\n", g_engine.output_path);
        open_in_viewer(dialog, viewer_for(g_engine.output_path), g_engine.output_path, nullptr);
      }
      break;
    case GW_ID_HELP: show_help(dialog); break;
    case GW_ID_ABOUT:
      // run_main_dialog turns the guard on for the main dialog; it is off only while the nested
      // dialog runs and must be restored afterwards.
      set_esc_guard(0);
      ui_dialog_run(GW_IDD_ABOUTBOX, dialog, about_dialog_proc, 0);
      set_esc_guard(1);
      break;
    case GW_ID_SETTINGS:
      set_esc_guard(0);
      ui_dialog_run(GW_IDD_SETTINGS, dialog, settings_dialog_proc, 0);
      set_esc_guard(1);
      show_release_label(dialog);
      // The output extension depends on the settings, so the path and the button labels are
      // rebuilt from the input after the dialog closes. With no valid file there is nothing to
      // rebuild.
      if (!g_main.no_valid_file) {
        char out[GW_MAX_PATH];
        copy_path(out, g_engine.input_path);
        output_path_for_mode(out, g_settings.last_saved_dxfdwg);
        engine_copy_path(g_engine.output_path, out);
        set_run_buttons(dialog, g_engine.input_path);
      }
      break;
    case GW_ID_ASK_REPLACE: g_settings.flg_ask_replace = !g_settings.flg_ask_replace; break;
    case GW_ID_MODE:
      // Acts when the list closes, not on each entry passed on the way. The position in the list
      // is the mode number, and a missing selection falls outside 0 to 4.
      if (code == UI_CBN_CLOSEUP) {
        int sel = ui_item_get_cursel(dialog, GW_ID_MODE);
        if (sel >= 0 && sel <= 4) {
          g_settings.shp_mode = sel;
          refresh_for_mode(dialog);
          // The chooser lists the files the new mode takes (a type that shows them, or every
          // file, stays); its type change agrees with the mode, so the mode stays.
          ui_chooser* c = ui_chooser_of(dialog);
          int shown = c ? c->filter_index : 0;
          int wanted = filter_for_mode(sel, shown);
          if (c && wanted != shown) ui_chooser_set_type(dialog, wanted);
        }
      }
      break;
    case GW_ID_LIST: list_drawing_fonts(dialog, g_engine.input_path); break;
    case GW_ID_SUB_RANGE:
      // The flag is flipped rather than read from the check box; enable_range_controls then sets
      // the box from the flag, which keeps the two equal.
      g_settings.flg_sub_range = !g_settings.flg_sub_range;
      enable_range_controls(dialog, 1);
      break;
    case GW_ID_REPLACE_SHAPES: g_settings.replace_shapes_only = 1; break;
    case GW_ID_REPLACE_ALL: g_settings.replace_shapes_only = 0; break;
    case GW_ID_SAVE:
    case GW_ID_SAVE_AS: start_run(dialog, id); break;
    default: break;
  }
}

}  // namespace

int mode_matches_kind(int mode, int kind)
{
  switch (kind) {
    case GW_INPUT_SHP: return mode == 0;
    case GW_INPUT_SHX: return mode >= 1 && mode <= 3;
    case GW_INPUT_DRAWING: return mode == 4;
    // An unknown kind fits no mode, so an unrecognised file never turns the run buttons on.
    default: return 0;
  }
}

void main_dialog_reset(void)
{
  // Clearing by bytes requires the state to stay plain data, without members that have
  // constructors.
  std::memset(&g_main, 0, sizeof g_main);
  g_main.last_result = -100;
}

// Chooses the driver by input kind first and mode second. A drawing goes to font replacement
// whatever the mode; what no earlier branch takes is exploded in mode 2 and otherwise written as a
// drawing.
int run_current_mode(ui_window_rec* dialog)
{
  // Comes first so that the drivers work with the current settings, including the range start_run
  // has just stored.
  copy_settings_to_engine();
  int rc;
  if (g_main.input_kind == GW_INPUT_DRAWING) {
    rc = replace_fonts_in_drawing(dialog);
  } else if (g_main.input_kind == GW_INPUT_SHP && g_settings.shp_mode == 0) {
    rc = main_process_compile_shp();
    fill_shp_panel(dialog);
  } else if (g_main.input_kind == GW_INPUT_SHX && g_settings.shp_mode == 1) {
    rc = main_process_decompile_shx(dialog);
  } else {
    rc = g_settings.shp_mode == 2 ? main_process_explode_shx(dialog) : main_process_shx_to_dxfdwg(dialog);
    fill_file_panel(dialog, g_engine.input_path);
  }
  // Remembers the format only after a success that wrote a drawing. After plan.dwg the flag is 1,
  // and mode 4 then proposes .dwg while keep_org_dxdwg_format is set.
  if (rc == 0 && (g_settings.shp_mode == 3 || g_settings.shp_mode == 4))
    g_settings.last_saved_dxfdwg = has_ext(g_engine.output_path, ".dwg") ? 1 : 0;
  return rc;
}

void fill_mode_combo(ui_window_rec* dialog)
{
  ui_item_clear_list(dialog, GW_ID_MODE);
  // Strings 185 to 189 must stay in mode order, because a position in the list is used directly as
  // the mode.
  for (int i = 0; i < 5; ++i) ui_item_add_string(dialog, GW_ID_MODE, res_text_a(185 + i), i);
  ui_item_set_cursel(dialog, GW_ID_MODE, g_settings.shp_mode);
}

// Must be called again after ver_dxf or the mode changes, since the label does not follow them by
// itself.
void show_release_label(ui_window_rec* dialog)
{
  int index = release_index_of(g_settings.ver_dxf);
  ui_item_set_text(dialog, GW_ID_RELEASE_LABEL, res_text_a(286 + index));
  ui_item_show(dialog, GW_ID_RELEASE_LABEL, g_settings.shp_mode == 3);
}

void reset_run_buttons(ui_window_rec* dialog)
{
  ui_item_set_text(dialog, GW_ID_SAVE, res_text_a(77));
  ui_item_set_text(dialog, GW_ID_VIEW, res_text_a(277));
  ui_item_enable(dialog, GW_ID_SAVE_AS, 0);
  ui_item_enable(dialog, GW_ID_SAVE, 0);
  ui_item_enable(dialog, GW_ID_RELEASE_LABEL, 0);
  ui_item_show(dialog, GW_ID_RELEASE_LABEL, g_settings.shp_mode == 3);
  ui_item_enable(dialog, GW_ID_VIEW, 0);
  // Keeps the Settings command and Save As from rebuilding an output or enabling buttons for an
  // input that is not usable.
  g_main.no_valid_file = 1;
}

void set_run_buttons(ui_window_rec* dialog, const char* path)
{
  ui_item_enable(dialog, GW_ID_SAVE_AS, 1);
  ui_item_enable(dialog, GW_ID_RELEASE_LABEL, 1);
  ui_item_show(dialog, GW_ID_RELEASE_LABEL, g_settings.shp_mode == 3);
  ui_item_enable(dialog, GW_ID_VIEW, 0);
  // Save changes only the extension, so plan.dxf could yield plan.dxf itself; a drawing therefore
  // offers Save As alone, where a name is chosen.
  if (g_main.input_kind == GW_INPUT_DRAWING) {
    ui_item_enable(dialog, GW_ID_SAVE, 0);
    ui_item_set_text(dialog, GW_ID_SAVE, res_text_a(73));
    ui_item_set_text(dialog, GW_ID_VIEW, res_text_a(273));
  } else {
    char name[GW_MAX_PATH];
    copy_path(name, file_name_of(path));
    output_path_for_mode(name, g_settings.last_saved_dxfdwg);
    char label[GW_MAX_PATH + 16];
    std::snprintf(label, sizeof label, "%s%s", res_text_a(74), name);
    ui_item_set_text(dialog, GW_ID_SAVE, label);
    ui_item_enable(dialog, GW_ID_SAVE, 1);
    std::snprintf(label, sizeof label, "%s%s", res_text_a(274), name);
    ui_item_set_text(dialog, GW_ID_VIEW, label);
  }
  g_main.no_valid_file = 0;
}

// enable governs the range controls only; the replacement controls follow mode 4 directly. Callers
// pass whether the mode is 2 or 3.
void enable_range_controls(ui_window_rec* dialog, int enable)
{
  ui_item_set_check(dialog, GW_ID_SUB_RANGE, g_settings.flg_sub_range ? 1 : 0);
  // Writing the stored range replaces numbers typed but not yet accepted by start_run.
  if (g_settings.flg_sub_range) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", g_settings.range_start);
    ui_item_set_text(dialog, GW_ID_RANGE_START, text);
    std::snprintf(text, sizeof text, "%d", g_settings.range_end);
    ui_item_set_text(dialog, GW_ID_RANGE_END, text);
  }
  // The check box needs only enable, while the number boxes also need the flag: in mode 3 with the
  // flag off, the box can be ticked but no number entered.
  int boxes = enable && g_settings.flg_sub_range;
  ui_item_enable(dialog, GW_ID_RANGE_GROUP, enable);
  ui_item_enable(dialog, GW_ID_SUB_RANGE, enable);
  ui_item_enable(dialog, GW_ID_RANGE_END_LABEL, boxes);
  ui_item_enable(dialog, GW_ID_RANGE_START_LABEL, boxes);
  ui_item_enable(dialog, GW_ID_RANGE_START, boxes);
  ui_item_enable(dialog, GW_ID_RANGE_END, boxes);
  int replace = g_settings.shp_mode == 4;
  ui_item_enable(dialog, GW_ID_ASK_REPLACE, replace);
  ui_item_enable(dialog, GW_ID_REPLACE_SHAPES, replace);
  ui_item_enable(dialog, GW_ID_REPLACE_ALL, replace);
}

// Expects shp_mode to hold the new mode already. A fitting input is kept and gets a new output
// path; any other is forgotten.
void refresh_for_mode(ui_window_rec* dialog)
{
  int mode = g_settings.shp_mode;
  bool matches = g_main.input_kind && mode_matches_kind(mode, g_main.input_kind);
  if (!matches) {
    reset_run_buttons(dialog);
    g_engine.input_path[0] = 0;
    // Without this, clicking the same file after the mode change would count as a second choice
    // and deselect it.
    g_main.previous_selection[0] = 0;
  } else {
    char out[GW_MAX_PATH];
    copy_path(out, g_engine.input_path);
    output_path_for_mode(out, g_settings.last_saved_dxfdwg);
    engine_copy_path(g_engine.output_path, out);
    set_run_buttons(dialog, g_engine.input_path);
  }
  enable_range_controls(dialog, mode == 2 || mode == 3);
  show_release_label(dialog);
  write_mode_prompt();
  clear_file_panel(dialog);
  if (matches) fill_file_panel(dialog, g_engine.input_path);
}

long long main_dialog_hook(ui_window_rec* dialog, const ui_event* event)
{
  switch (event->kind) {
    case UI_EV_INIT: on_init(dialog); return 1;
    case UI_EV_NOTIFY: return on_notify(dialog, event->id);
    case UI_EV_COMMAND:
      if (!g_main.initialised) return 0;
      // Returning 1 here drops the command, so no button can start a second run or change settings
      // while g_app.busy is set.
      if (g_app.busy) return 1;
      on_command(dialog, event->id, event->code);
      return 0;
    case UI_EV_TIMER: on_timer(dialog, event->id); return 0;
    default: return 0;
  }
}

// The chooser's file type at the dialog's start: the saved one while it shows the mode's files
// (1 and 2 drawings for mode 4, 3 fonts for modes 1 to 3, 4 sources for mode 0, 5 every file),
// else the mode's own, so that a first start (whose defaults disagree) lists what the mode takes.
int filter_for_mode(int mode, int saved)
{
  // A saved type outside 1 to 5 is never trusted: mode 3 with 0 gives 3. Mode 0 with a saved 3
  // gives 4, while mode 2 with 5 keeps 5.
  const bool valid = saved >= 1 && saved <= 5;
  if (valid && (saved == 5 || (mode == 4 && saved <= 2) || (mode >= 1 && mode <= 3 && saved == 3) ||
                (mode == 0 && saved == 4)))
    return saved;
  if (mode == 4) return 1;
  if (mode == 0) return 4;
  if (mode >= 1 && mode <= 3) return 3;
  // Reached only for a mode outside 0 to 4, where a valid saved type is the best remaining choice.
  return valid ? saved : 3;
}

int run_main_dialog(ui_window_rec* owner)
{
  // The chooser refers to its panel by template number, so the templates must be registered before
  // it opens.
  register_dialog_templates();
  main_dialog_reset();
  char filter[1024];
  res_filter(filter, 148);
  // The chooser is given pointers to this buffer and to filter, so both must live until
  // ui_open_chooser returns.
  char file[GW_MAX_PATH] = "";
  ui_chooser c{};
  c.owner = owner;
  c.filter = filter;
  c.filter_index = filter_for_mode(g_settings.shp_mode, g_settings.last_file_type);
  c.initial_folder = g_settings.in_dir[0] ? g_settings.in_dir : nullptr;
  c.file = file;
  c.file_capacity = sizeof file;
  c.template_id = GW_IDD_COMDLG33;
  c.hook = main_dialog_hook;
  set_esc_guard(1);
  int rc = ui_open_chooser(&c);
  // Read back after closing, so the next start offers the file type last shown.
  g_settings.last_file_type = c.filter_index;
  // The window is gone by now; unbinding the panel and clearing g_main.dialog keeps later output
  // from reaching it.
  panel_bind(nullptr);
  g_main.dialog = nullptr;
  return rc;
}

void main_dialog_install(void)
{
  g_startup_hooks.run_main_dialog = run_main_dialog;
}
