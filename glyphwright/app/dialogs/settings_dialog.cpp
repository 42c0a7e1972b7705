// The Global Settings dialog: check boxes and radio buttons change the settings at once,
// Cancel puts back what they were, OK checks and stores the two number boxes.
#include <cstdio>

#include "glyphwright/app/dialogs/main_dialog.h"
#include "glyphwright/app/settings.h"
#include "glyphwright/engine/convert_modes.h"
#include "glyphwright/util/gw_dialog.h"
#include "glyphwright/util/gw_text.h"
#include "platform/ui/ui.h"

namespace {

// Runs the Global Settings dialog directly on g_settings. Opening it fills the controls and
// records the click-driven settings in g_snapshot; each click then writes to g_settings at once,
// and the show functions set the controls from there. Cancel or closing the window copies the
// snapshot back, while OK reads the two number boxes and turns the chosen release index into its
// code. The snapshot is one shared object, so only one such dialog can be open at a time.
enum {
  kDxf = 979, kDwg = 980, kRelease = 2594, kDecimals = 410, kKeepFormat = 540, kWholeFont = 530,
  kPolyArcs = 417, kArcs = 413, kSegmentsRadio = 419, kSegments = 124, kSegmentsLabel = 125,
  kLines = 702, kAttribs = 539, kComment = 527, kRaw = 541, kHeadersOnly = 532, kBigfont = 545,
  kOk = 105, kCancel = 106
};

// Filled by position in init, so the field order here must match the initialiser there. A new
// click-driven setting needs a field here, a value in init and a line in cancel.
struct settings_snapshot {
  int single_arcs, trans_whole_font, attach_attribs, keep_org, bigfont, save_file_type, output_polylines, raw,
      comment, release_index, headers_only;
};
settings_snapshot g_snapshot;

// The check boxes and the setting each toggles.
struct toggle {
  int control;
  int* setting;
};

const toggle* toggles(int* count)
{
  // Pointers into g_settings let one loop show these boxes and another flip them, so a plain
  // on/off setting needs only a row here, besides its snapshot field.
  static const toggle t[] = {
      {kKeepFormat, &g_settings.keep_org_dxdwg_format}, {kWholeFont, &g_settings.trans_whole_font},
      {kAttribs, &g_settings.attach_attribs},           {kComment, &g_settings.comment_shp},
      {kRaw, &g_settings.raw_output_shx_to_dxfdwg},     {kHeadersOnly, &g_settings.dat_headers_only},
      {kBigfont, &g_settings.decompile_bigfont_to_unicode},
  };
  *count = int(sizeof t / sizeof t[0]);
  return t;
}

// Redraws the three radio buttons as a group from single_arcs (0 polyline arcs, 1 arcs, 2
// segments), so exactly one is checked for those values. The segment count and its label are
// enabled only for 2.
void show_arcs(ui_window_rec* d)
{
  ui_item_set_check(d, kPolyArcs, g_settings.single_arcs == 0);
  ui_item_set_check(d, kArcs, g_settings.single_arcs == 1);
  ui_item_set_check(d, kSegmentsRadio, g_settings.single_arcs == 2);
  ui_item_enable(d, kSegments, g_settings.single_arcs == 2);
  ui_item_enable(d, kSegmentsLabel, g_settings.single_arcs == 2);
}

void show_all(ui_window_rec* d)
{
  show_arcs(d);
  int n = 0;
  const toggle* t = toggles(&n);
  for (int i = 0; i < n; ++i) ui_item_set_check(d, t[i].control, *t[i].setting ? 1 : 0);
  // The box means the opposite of the setting: it is checked when output_polylines is 0. That is
  // why it has no row in toggles.
  ui_item_set_check(d, kLines, g_settings.output_polylines ? 0 : 1);
  ui_item_set_check(d, kDxf, g_settings.save_file_type == 0);
  ui_item_set_check(d, kDwg, g_settings.save_file_type == 1);
}

void init(ui_window_rec* d)
{
  char text[32];
  std::snprintf(text, sizeof text, "%d", g_settings.decimal_places);
  ui_item_set_text(d, kDecimals, text);
  std::snprintf(text, sizeof text, "%d", g_settings.segments);
  ui_item_set_text(d, kSegments, text);
  // Derived before the snapshot is taken, so that Cancel restores an index that agrees with
  // ver_dxf.
  g_settings.release_index = release_index_of(g_settings.ver_dxf);
  g_snapshot = {g_settings.single_arcs,      g_settings.trans_whole_font,
                g_settings.attach_attribs,   g_settings.keep_org_dxdwg_format,
                g_settings.decompile_bigfont_to_unicode, g_settings.save_file_type,
                g_settings.output_polylines, g_settings.raw_output_shx_to_dxfdwg,
                g_settings.comment_shp,      g_settings.release_index,
                g_settings.dat_headers_only};
  ui_item_clear_list(d, kRelease);
  // The three release names are strings 455 to 457, added in index order so that a list position
  // is also a release_index.
  for (int i = 0; i < 3; ++i) ui_item_add_string(d, kRelease, res_text_a(455 + i), i);
  ui_item_set_cursel(d, kRelease, g_settings.release_index);
  show_all(d);
}

void cancel(ui_window_rec* d)
{
  const settings_snapshot& s = g_snapshot;
  g_settings.single_arcs = s.single_arcs;
  g_settings.trans_whole_font = s.trans_whole_font;
  g_settings.attach_attribs = s.attach_attribs;
  g_settings.keep_org_dxdwg_format = s.keep_org;
  g_settings.decompile_bigfont_to_unicode = s.bigfont;
  g_settings.save_file_type = s.save_file_type;
  g_settings.output_polylines = s.output_polylines;
  g_settings.raw_output_shx_to_dxfdwg = s.raw;
  g_settings.comment_shp = s.comment;
  g_settings.release_index = s.release_index;
  g_settings.dat_headers_only = s.headers_only;
  ui_dialog_end(d, UI_IDCANCEL);
}

void ok(ui_window_rec* d)
{
  int decimals = 0;
  // The limits are inclusive: 16 is accepted, while 17 or text that does not read as a number
  // warns and leaves the dialog open.
  if (!get_item_int(d, kDecimals, &decimals) || decimals < 0 || decimals > 16) {
    warn_user(res_text_a(121), 1);
    return;
  }
  g_settings.decimal_places = decimals;
  // The number formats are built from the decimal count, so they must be rebuilt whenever it
  // changes.
  build_dxf_number_formats(decimals);
  int segments = 0;
  if (!get_item_int(d, kSegments, &segments) || segments < 1 || segments > 180) {
    warn_user(res_text_a(122), 1);
    return;
  }
  g_settings.segments = segments;
  // Until OK, a release choice lives only in release_index; ver_dxf changes here.
  g_settings.ver_dxf = release_code_for_index(g_settings.release_index);
  ui_dialog_end(d, UI_IDOK);
}

}  // namespace

int release_code_for_index(int index)
{
  // Index 0 gives 4, 1 gives 6 and 2 gives 7; an index outside the list also falls back to 4.
  return index == 1 ? 6 : index == 2 ? 7 : 4;
}

long long settings_dialog_proc(ui_window_rec* dialog, const ui_event* event)
{
  if (event->kind == UI_EV_INIT) {
    init(dialog);
    return 1;
  }
  if (event->kind == UI_EV_CLOSE) {
    cancel(dialog);
    return 1;
  }
  if (event->kind != UI_EV_COMMAND) return 0;
  int id = event->id;
  switch (id) {
    case kPolyArcs: g_settings.single_arcs = 0; show_arcs(dialog); return 1;
    case kArcs: g_settings.single_arcs = 1; show_arcs(dialog); return 1;
    case kSegmentsRadio: g_settings.single_arcs = 2; show_arcs(dialog); return 1;
    case kDxf: g_settings.save_file_type = 0; return 1;
    case kDwg: g_settings.save_file_type = 1; return 1;
    case kRelease: {
      int sel = ui_item_get_cursel(dialog, kRelease);
      // A selection outside 0 to 2, such as an empty one, leaves the earlier choice standing.
      if (sel >= 0 && sel <= 2) g_settings.release_index = sel;
      return 1;
    }
    case kLines: g_settings.output_polylines = !g_settings.output_polylines; return 1;
    case kOk: ok(dialog); return 1;
    case kCancel:
    case UI_IDCANCEL: cancel(dialog); return 1;
    default: break;
  }
  int n = 0;
  const toggle* t = toggles(&n);
  // Ids not handled above are looked up among the plain check boxes; an id found nowhere returns 0
  // as unhandled.
  for (int i = 0; i < n; ++i)
    if (t[i].control == id) {
      *t[i].setting = !*t[i].setting;
      return 1;
    }
  return 0;
}
