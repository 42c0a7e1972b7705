// gw_driver MODE INPUT OUTPUT [SETTINGS-FILE]
// Runs a mode of the shape-font engine on one file through the program's mode drivers, with
// no dialog: 0 "Compile Shp --> Shx", 1 "Decompile Shx --> Shp", 2 "Explode Shx --> Dat",
// 3 "Convert Shx --> Dxf/Dwg", 4 "Replace Shx in Dxf/Dwg" (INPUT a drawing). The settings file (a "Glyphforge.ini") is read by the
// program's settings loader; the message panel's text is printed to standard output at the
// end. Exit status 0 on success; in mode 4, 2 when the output was written without entities
// its release cannot hold (the panel names them); 1 on failure (nothing written) and for a
// command line that is refused. The associated standard font of a bigfont input is taken
// from the environment variable GW_ASSOCIATED_FONT (a path, or a name in the bigfont's
// folder). The toolkit's "adinit26.dat" is read from the driver's own folder (the build puts a
// copy there). Mode 4 asks nothing: every font takes part, a font that is nowhere on the
// settings' search paths (nor in the drawing's folder) is skipped with a line in the panel,
// and characters a font lacks are counted and left out.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "glyphwright/app/dialogs/engine_options.h"
#include "glyphwright/app/panel.h"
#include "glyphwright/app/replace/replace_fonts.h"
#include "glyphwright/app/settings.h"
#include "glyphwright/app/string_table.h"
#include "glyphwright/engine/convert_modes.h"
#include "glyphwright/engine/engine_state.h"
#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/mode_drivers.h"
#include "glyphwright/toolkit/toolkit_glue.h"
#include "platform/fs/fs.h"

namespace {

void panel_write(const char* text) { panel_print("%s", text); }
void warn_text(const char* text) { std::fprintf(stderr, "%s\n", text); }

void error_box(int, const char* text) { std::fprintf(stderr, "%s\n", text); }

// Folder of the running driver (no trailing slash); false when it cannot be had or does not fit.
bool program_folder(char* out, size_t capacity)
{
  char module[GW_MAX_PATH];
  if (fs_module_path(module, sizeof module) != 0) return false;
  const char* slash = std::strrchr(module, '/');
  if (!slash) return false;
  size_t n = size_t(slash - module);
  if (n + 1 > capacity) return false;
  std::memcpy(out, module, n);
  out[n] = 0;
  return true;
}

// Copies a path of the command line into its buffer; false, with the reason on standard
// error, when it does not fit.
bool path_fits(const char* what, char* field, const char* path)
{
  if (engine_copy_path(field, path) == GW_OK) return true;
  std::fprintf(stderr, "Error: the %s path is longer than %d characters: %s\n", what, GW_MAX_PATH - 1, path);
  return false;
}

}  // namespace

int main(int argc, char** argv)
{
  const char* m = argc >= 2 ? argv[1] : "";
  if (argc < 4 || argc > 5 || std::strlen(m) != 1 || m[0] < '0' || m[0] > '4') {
    std::fprintf(stderr,
                 "usage: gw_driver MODE INPUT OUTPUT [SETTINGS-FILE]  (MODE 0 compile, 1 decompile, 2 explode, "
                 "3 convert, 4 replace fonts in a drawing)\n");
    return 1;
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
  g_engine_hooks.write_output = write_output_file;
  const char* associated = std::getenv("GW_ASSOCIATED_FONT");
  // Every path must fit its buffer whole: a shortened path would name another file.
  if ((argc == 5 && !path_fits("settings", g_paths.settings_file, argv[4])) ||
      !path_fits("input", g_engine.input_path, argv[2]) || !path_fits("output", g_engine.output_path, argv[3]) ||
      (associated && !path_fits("associated font", g_engine.associated_font, associated))) {
    fonts_list_free(&g_fonts);
    engine_state_free();
    settings_free();
    return 1;
  }
  if (argc == 5) {
    load_settings_early();
    load_settings();
  }
  // The mode of the command line is the settings' mode for this run: the run's own copy of
  // the settings into the engine must not take another one.
  const int mode = m[0] - '0';
  g_settings.shp_mode = mode;
  copy_settings_to_engine();
  toolkit_glue_init();
  if (!program_folder(g_glue.init_folder, sizeof g_glue.init_folder))
    std::fprintf(stderr, "Error: the driver's own folder is not known: adinit26.dat is looked for in the "
                         "current folder\n");
  g_glue.hooks.panel = panel_write;
  g_glue.hooks.error_box = error_box;
  input_kind_of(g_engine.input_path);  // the first test of a run stays silent
  int rc = 0;
  switch (mode) {
    case 0: rc = main_process_compile_shp(); break;
    case 1: rc = main_process_decompile_shx(nullptr); break;
    case 2: rc = main_process_explode_shx(nullptr); break;
    case 4:
      g_replace.no_dialogs = 1;
      rc = replace_fonts_in_drawing(nullptr);
      break;
    default: rc = main_process_shx_to_dxfdwg(nullptr); break;
  }
  toolkit_glue_free();
  std::fputs(panel_text(), stdout);
  fonts_list_free(&g_fonts);
  engine_state_free();
  settings_free();
  // 2: written, but without entities the output's release cannot hold (the panel names them).
  if (mode == 4 && rc == GW_REPLACE_NOT_KEPT) return 2;
  return rc == 0 ? 0 : 1;
}
