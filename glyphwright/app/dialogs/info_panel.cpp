// The information panel beside the main dialog's file list: what the selected font, shape
// source or drawing holds.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "glyphwright/app/dialogs/main_dialog.h"
#include "glyphwright/app/panel.h"
#include "glyphwright/app/replace/replace_fonts.h"
#include "glyphwright/app/startup.h"
#include "glyphwright/engine/engine_state.h"
#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/mode_drivers.h"
#include "glyphwright/engine/shx_reader.h"
#include "glyphwright/util/gw_path.h"
#include "glyphwright/util/gw_text.h"
#include "platform/ui/ui.h"

namespace {

enum {
  kNameLabel = 131, kName = 138, kTypeLabel = 133, kType = 134, kShapeFilesLabel = 405, kShapeFiles = 407,
  kShapesLabel = 130, kShapes = 132, kSizeLabel = 662, kHeightsLabel = 659, kSizeValue = 103,
  kModeLabel = 660, kMode = 661, kCodesLabel = 135, kCodes = 139, kFact1 = 597, kFact2 = 598,
  kListWidth = 118
};

const int kValues[] = {kName, kType, kShapeFiles, kShapes, kSizeValue, kMode, kFact1, kFact2};
const int kLabels[] = {kNameLabel, kTypeLabel, kShapeFilesLabel, kShapesLabel, kSizeLabel,
                       kHeightsLabel, kModeLabel, kCodesLabel, GW_ID_LIST};

void show_labels(ui_window_rec* d, std::initializer_list<int> ids)
{
  for (int id : ids) ui_item_show(d, id, 1);
}

void set_number(ui_window_rec* d, int control, long long value)
{
  char text[32];
  std::snprintf(text, sizeof text, "%lld", value);
  ui_item_set_text(d, control, text);
}

const char* kind_text(const font_slot& f)
{
  switch (f.shx_type) {
    case GW_SHX_BIGFONT: return "Bigfont";
    case GW_SHX_UNIFONT: return "Unifont";
    case GW_SHX_SHAPES: return f.shapes_file ? "Shapes" : "Text font";
    default: return "Shapes 1.1";
  }
}

void fill_font_panel(ui_window_rec* d, const char* path)
{
  clear_file_panel(d);
  show_labels(d, {kTypeLabel, kShapesLabel, kCodesLabel, kHeightsLabel, kModeLabel});
  ui_item_set_text(d, kShapesLabel, res_text_a(89));
  ui_item_set_text(d, kCodesLabel, res_text_a(90));
  std::FILE* f = std::fopen(path, "rb");
  if (!f) {
    panel_print("Error: cannot open %s to show its facts\n", path);
    return;
  }
  fonts_list_reset_run(&g_fonts);
  int slot = fonts_list_add(&g_fonts, file_name_of(path));
  int rc = slot < 0 ? -1 : read_shx_header(&g_fonts, slot, f);
  std::fclose(f);
  if (rc != 0) {
    fonts_list_reset_run(&g_fonts);
    return;
  }
  const font_slot& font = g_fonts.slots[slot];
  ui_item_set_text(d, kType, kind_text(font));
  bool text_font = font.has_info && !font.shapes_file;
  int shapes = int(font.codes.size()) - (text_font ? 1 : 0);
  set_number(d, kShapes, shapes < 0 ? 0 : shapes);
  char text[64];
  std::snprintf(text, sizeof text, "%d / %d", font.above, font.below);
  ui_item_set_text(d, kSizeValue, text);
  ui_item_set_text(d, kMode, font.modes ? "Dual" : "Horizontal");
  std::vector<unsigned short> codes(font.codes.begin(), font.codes.end());
  std::sort(codes.begin(), codes.end());
  char runs[1100];
  code_runs_text(codes.data(), int(codes.size()), text_font && !codes.empty() && codes[0] == 0, runs, sizeof runs);
  fill_code_list_lines(d, runs);
  if ((text_font || font.unifont) && !font.description.empty())
    panel_print(res_text_a(91), font.description.c_str());
  else
    panel_print("%s", res_text_a(92));
  fonts_list_reset_run(&g_fonts);
}

void fill_drawing_panel(ui_window_rec* d, const char* path)
{
  clear_file_panel(d);
  show_labels(d, {kNameLabel, kShapeFilesLabel, kShapesLabel, kSizeLabel, GW_ID_LIST});
  ui_item_set_text(d, kShapeFilesLabel, res_text_a(93));
  ui_item_set_text(d, kShapesLabel, res_text_a(94));
  ui_item_set_text(d, kSizeLabel, res_text_a(95));
  ui_item_enable(d, GW_ID_LIST, 0);
  // Newer drawings go through Millcore first; a drawing that cannot be opened leaves the
  // panel empty (the opener has said why).
  int shape_fonts = 0, text_fonts = 0;
  if (count_drawing_fonts(d, path, &shape_fonts, &text_fonts) != 0) return;
  set_number(d, kShapeFiles, shape_fonts);
  set_number(d, kShapes, text_fonts);
  long long size = 0;
  if (std::FILE* f = std::fopen(path, "rb")) {
    std::fseek(f, 0, SEEK_END);
    size = std::ftell(f);
    std::fclose(f);
  }
  set_number(d, kSizeValue, size);
  ui_item_enable(d, GW_ID_LIST, 1);
}

}  // namespace

void clear_file_panel(ui_window_rec* d)
{
  for (int id : kValues) ui_item_set_text(d, id, "");
  ui_item_clear_list(d, kCodes);
  for (int id : kLabels) ui_item_show(d, id, 0);
}

void code_runs_text(const unsigned short* codes, int count, int skip_first, char* out, int capacity)
{
  std::string s;
  int i = skip_first ? 1 : 0;
  if (i < count) {
    int run_start = codes[i], run_end = codes[i];
    char part[32];
    std::snprintf(part, sizeof part, "%d", run_start);
    s = part;
    for (++i; i < count && s.size() <= 1000; ++i) {
      int c = codes[i];
      if (c < run_end + 2) {
        run_end = c;
        continue;
      }
      if (run_start == run_end) std::snprintf(part, sizeof part, ",%d", c);
      else std::snprintf(part, sizeof part, "-%d,%d", run_end, c);
      s += part;
      run_start = run_end = c;
    }
    if (run_end != run_start && s.size() < 1023) {
      std::snprintf(part, sizeof part, "-%d", run_end);
      s += part;
    }
  }
  std::snprintf(out, size_t(capacity), "%s", s.c_str());
}

void fill_code_list_lines(ui_window_rec* d, const char* runs)
{
  ui_item_clear_list(d, kCodes);
  std::string line, item;
  auto flush_item = [&](void) {
    if (item.empty()) return;
    std::string wider = line.empty() ? item : line + "," + item;
    if (!line.empty() && ui_text_width(wider.c_str()) + 1 > kListWidth) {
      ui_item_add_string(d, kCodes, line.c_str(), 0);
      line = item;
    } else {
      line = wider;
    }
    item.clear();
  };
  for (const char* p = runs; *p; ++p) {
    if (*p == ',') flush_item();
    else item += *p;
  }
  flush_item();
  if (!line.empty()) ui_item_add_string(d, kCodes, line.c_str(), 0);
}

void fill_file_panel(ui_window_rec* d, const char* path)
{
  if (!path || !path[0]) return;
  int busy = g_app.busy;
  if (!busy) set_busy_cursor(1);
  int silent = g_engine.silent_kind_test;
  g_engine.silent_kind_test = 1;  // the selection has shown any error already
  int kind = input_kind_of(path);
  g_engine.silent_kind_test = silent;
  switch (kind) {
    case GW_INPUT_DRAWING: fill_drawing_panel(d, path); break;
    case GW_INPUT_SHP:
      clear_file_panel(d);
      show_labels(d, {kTypeLabel});
      fill_shp_panel(d);
      break;
    case GW_INPUT_SHX: fill_font_panel(d, path); break;
    default: break;
  }
  if (kind != GW_INPUT_UNKNOWN) {
    ui_item_show(d, kNameLabel, 1);
    ui_item_set_text(d, kName, file_name_of(path));
  }
  if (!busy) set_busy_cursor(0);
}
