// gw_driver MODE INPUT OUTPUT [SETTINGS-FILE]
// Runs a mode of the shape-font engine on one file through the program's mode drivers, with
// no dialog: 0 "Compile Shp --> Shx", 1 "Decompile Shx --> Shp". The settings file (a
// "Glyphforge.ini") is read by the program's settings loader; the message panel's text is
// printed to standard output at the end. Exit status 0 on success.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "glyphwright/app/panel.h"
#include "glyphwright/app/settings.h"
#include "glyphwright/app/string_table.h"
#include "glyphwright/engine/engine_state.h"
#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/mode_drivers.h"

namespace {

void panel_write(const char* text) { panel_print("%s", text); }
void warn_text(const char* text) { std::fprintf(stderr, "%s\n", text); }

// The decompiler options of the settings, as the program hands them to the engine.
void copy_options(void)
{
  g_engine.options.comment_shp = g_settings.comment_shp;
  g_engine.options.decompile_unicode_to_86 = g_settings.decompile_unicode_to_86;
  g_engine.options.decompile_86_to_unicode = g_settings.decompile_86_to_unicode;
  g_engine.options.decompile_bigfont_to_unicode = g_settings.decompile_bigfont_to_unicode;
  g_engine.options.ignore_unifont_special_trans = g_settings.ignore_unifont_special_trans;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 4 || argc > 5 || (std::strcmp(argv[1], "0") != 0 && std::strcmp(argv[1], "1") != 0)) {
    std::fprintf(stderr, "usage: gw_driver MODE INPUT OUTPUT [SETTINGS-FILE]  (MODE 0 compile, 1 decompile)\n");
    return 2;
  }
  settings_init();
  string_table_install();
  panel_clear();
  engine_state_init();
  fonts_list_init(&g_fonts);
  g_engine_hooks.panel_write = panel_write;
  g_engine_hooks.panel_trim = panel_trim;
  g_engine_hooks.warn = warn_text;
  g_engine_hooks.string_text = gw_string_text;
  if (argc == 5) {
    std::snprintf(g_paths.settings_file, GW_MAX_PATH, "%s", argv[4]);
    load_settings();
  }
  copy_options();
  g_engine.mode = std::atoi(argv[1]);
  std::snprintf(g_engine.input_path, GW_MAX_PATH, "%s", argv[2]);
  std::snprintf(g_engine.output_path, GW_MAX_PATH, "%s", argv[3]);
  input_kind_of(g_engine.input_path);  // the first test of a run stays silent
  int rc = g_engine.mode == 0 ? main_process_compile_shp() : main_process_decompile_shx(nullptr);
  std::fputs(panel_text(), stdout);
  fonts_list_free(&g_fonts);
  engine_state_free();
  settings_free();
  return rc == 0 ? 0 : 1;
}
