// The settings handed to the engine before a run.
#include "glyphwright/app/dialogs/engine_options.h"

#include "glyphwright/app/settings.h"
#include "glyphwright/engine/engine_state.h"

void copy_settings_to_engine(void)
{
  g_engine.options.comment_shp = g_settings.comment_shp;
  g_engine.options.decompile_unicode_to_86 = g_settings.decompile_unicode_to_86;
  g_engine.options.decompile_86_to_unicode = g_settings.decompile_86_to_unicode;
  g_engine.options.decompile_bigfont_to_unicode = g_settings.decompile_bigfont_to_unicode;
  g_engine.options.ignore_unifont_special_trans = g_settings.ignore_unifont_special_trans;
  gw_convert_options& c = g_engine.convert;
  c.single_arcs = g_settings.single_arcs;
  c.segments = g_settings.segments;
  c.output_polylines = g_settings.output_polylines;
  c.decimal_places = g_settings.decimal_places;
  c.dat_headers_only = g_settings.dat_headers_only;
  c.sub_range = g_settings.flg_sub_range;
  c.range_start = g_settings.range_start;
  c.range_end = g_settings.range_end;
  c.ver_dxf = g_settings.ver_dxf;
  g_engine.mode = g_settings.shp_mode;
  g_engine.save_file_type = g_settings.save_file_type;
}

