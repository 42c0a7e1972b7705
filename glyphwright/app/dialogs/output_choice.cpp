// The output file of a run: the mode's extension, the save chooser with its proposed name and
// filters, and the hook that keeps the name's extension and the drawing format in step.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "glyphwright/app/dialogs/main_dialog.h"
#include "glyphwright/app/panel.h"
#include "glyphwright/app/settings.h"
#include "glyphwright/app/trace.h"
#include "glyphwright/engine/engine_state.h"
#include "glyphwright/util/gw_path.h"
#include "glyphwright/util/gw_text.h"
#include "platform/ui/ui.h"

namespace {

// Position of the extension's dot in the file-name part of the path, or -1.
int ext_dot(const char* path)
{
  int dot = -1;
  for (int i = 0; path[i]; ++i) {
    if (path[i] == '/' || path[i] == '\\') dot = -1;
    else if (path[i] == '.') dot = i;
  }
  if (dot > 0 && (path[dot - 1] == '/' || path[dot - 1] == '\\')) return -1;
  return dot == 0 ? -1 : dot;
}

// The path with its extension (if any) replaced by ext ("dxf"); false when it does not fit.
bool set_extension(char* path, const char* ext)
{
  int dot = ext_dot(path);
  size_t base = dot < 0 ? std::strlen(path) : size_t(dot);
  if (base + 1 + std::strlen(ext) + 1 > size_t(GW_MAX_PATH)) return false;
  path[base] = '.';
  std::strcpy(path + base + 1, ext);
  return true;
}

bool is_drawing(const char* path)
{
  return has_ext(path, ".dxf") || has_ext(path, ".dwg");
}

// The drawing format a save filter index stands for: 0 DXF (1-3), 1 DWG (4-6), -1 other.
int filter_format(int index)
{
  if (index >= 1 && index <= 3) return 0;
  if (index >= 4 && index <= 6) return 1;
  return -1;
}

int filter_string_for_mode(int mode, int input_kind)
{
  if (mode == 0 && input_kind == GW_INPUT_SHP) return 131;
  if (mode == 1 && input_kind == GW_INPUT_SHX) return 157;
  if (mode == 2) return 142;
  return 149;
}

}  // namespace

const char* output_extension_for_mode(int mode, int last_was_dwg)
{
  switch (mode) {
    case 0: return "shx";
    case 1: return "shp";
    case 2: return "dat";
    case 4:
      if (g_settings.keep_org_dxdwg_format) return last_was_dwg ? "dwg" : "dxf";
      return g_settings.save_file_type == 1 ? "dwg" : "dxf";
    default: return g_settings.save_file_type == 1 ? "dwg" : "dxf";
  }
}

void output_path_for_mode(char* path, int last_was_dwg)
{
  if (!path || !path[0]) return;
  if (!set_extension(path, output_extension_for_mode(g_settings.shp_mode, last_was_dwg))) path[0] = 0;
}

void proposed_output_name(const char* input, char* out)
{
  char name[GW_MAX_PATH];
  std::snprintf(name, sizeof name, "%s", file_name_of(input));
  int dot = ext_dot(name);
  if (dot >= 0) name[dot] = 0;
  if (is_drawing(input) && name[0]) {
    char letter = name[0] < 'a' ? 'X' : 'x';
    size_t n = std::strlen(name);
    if (n <= 7) {
      name[n] = letter;
      name[n + 1] = 0;
    } else {
      name[n - 1] = letter;
    }
  }
  // ".dxf" first, so that a dot inside the name is not taken for the extension.
  int n = std::snprintf(out, GW_MAX_PATH, "%s.dxf", name);
  if (n <= 0 || n >= GW_MAX_PATH) {
    out[0] = 0;
    return;
  }
  output_path_for_mode(out, has_ext(input, ".dwg"));
}

long long save_dialog_hook(ui_window_rec* chooser, const ui_event* event)
{
  if (event->kind != UI_EV_NOTIFY) return 0;
  ui_chooser* c = ui_chooser_of(chooser);
  if (event->id == UI_CDN_TYPECHANGE && c) {
    int format = filter_format(c->filter_index);
    if (format < 0) return 0;
    char spec[GW_MAX_PATH];
    ui_item_get_text(chooser, UI_CHOOSER_NAME, spec, sizeof spec);
    if (!spec[0]) ui_chooser_file_path(chooser, spec, sizeof spec);
    if (spec[0] && set_extension(spec, format ? "dwg" : "dxf")) {
      ui_item_set_text(chooser, UI_CHOOSER_NAME, spec);
      ui_chooser_select(chooser, spec);
    }
    return 0;
  }
  if (event->id == UI_CDN_FILEOK && is_drawing(g_engine.input_path)) {
    char chosen[GW_MAX_PATH];
    ui_chooser_file_path(chooser, chosen, sizeof chosen);
    if (strcasecmp(chosen, g_engine.input_path) == 0) {
      ui_beep(UI_MB_ICONWARNING);
      ui_message_box(chooser, res_text_a(66), res_text_b(67), UI_MB_OK | UI_MB_ICONWARNING);
      g_main.save_refused = -1;
      return 1;
    }
  }
  return 0;
}

int choose_output_file(ui_window_rec* dialog)
{
  int mode = g_settings.shp_mode;
  int string = filter_string_for_mode(mode, g_main.input_kind);
  char filter[1024];
  res_filter(filter, string);
  g_main.save_refused = 0;
  const char* input = g_engine.input_path;
  int drawing_filters = string == 149;
  if (is_drawing(input)) {
    g_settings.save_file_type = has_ext(input, ".dwg") ? 1 : 0;
  }
  char file[GW_MAX_PATH];
  proposed_output_name(input, file);
  ui_chooser c{};
  c.owner = dialog;
  c.filter = filter;
  c.filter_index = drawing_filters ? g_settings.save_file_type * 3 + release_index_of(g_settings.ver_dxf) + 1 : 1;
  // Beside the selected input, as the Save button writes; the last folder saved to only when
  // the input has no folder (never the current one).
  char input_folder[GW_MAX_PATH];
  std::snprintf(input_folder, sizeof input_folder, "%s", input);
  char* cut = std::strrchr(input_folder, '/');
  if (cut) cut[1] = 0;
  else input_folder[0] = 0;
  c.initial_folder = input_folder[0] ? input_folder : g_settings.out_dir[0] ? g_settings.out_dir : nullptr;
  c.file = file;
  c.file_capacity = sizeof file;
  c.hook = save_dialog_hook;
  int chosen = ui_save_chooser(&c);
  ui_item_invalidate(dialog, GW_PANEL_CONTROL);
  if (!chosen) {
    trace_printf("CommDlgExtendedError==%u\n", 0u);
    return 1;
  }
  if (drawing_filters) {
    int format = filter_format(c.filter_index);
    if (format >= 0) {
      // The chosen filter decides the format; the name's extension follows it, so that the
      // setting and the file written agree.
      g_settings.save_file_type = format;
      int index = (c.filter_index - 1) % 3;
      g_settings.ver_dxf = release_code_for_index(index);
      g_settings.release_index = index;
      const char* want = format ? ".dwg" : ".dxf";
      if (!has_ext(file, want)) {
        if (!set_extension(file, want + 1)) {
          warn_user("Error: the output path is too long", 1);
          return 1;
        }
        panel_print("The output takes the extension of the chosen type: %s\n", file);
      }
    } else {
      // "All files": the name decides the format; the release is that of the drawing last
      // opened, and no drawing is opened in this version, so R12.
      g_settings.save_file_type = has_ext(file, ".dwg") ? 1 : 0;
      g_settings.ver_dxf = 4;
      g_settings.release_index = 0;
    }
  }
  if (engine_copy_path(g_engine.output_path, file) != GW_OK) {
    warn_user("Error: the output path is too long", 1);
    return 1;
  }
  std::snprintf(g_settings.out_dir, sizeof g_settings.out_dir, "%s", file);
  char* slash = std::strrchr(g_settings.out_dir, '/');
  if (slash) slash[1] = 0;
  else g_settings.out_dir[0] = 0;
  return 0;
}
