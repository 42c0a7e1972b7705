// The engine's hooks and the font-table steps of start-up, installed by the program.
#include "glyphwright/app/engine_link.h"

#include <cstdio>
#include <cstring>

#include "glyphwright/app/panel.h"
#include "glyphwright/app/replace/replace_fonts.h"
#include "glyphwright/app/startup.h"
#include "glyphwright/app/settings.h"
#include "glyphwright/app/string_table.h"
#include "glyphwright/app/toolkit_glue.h"
#include "glyphwright/engine/engine_state.h"
#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/util/gw_text.h"
#include "platform/ui/ui.h"

static void link_panel_write(const char* text)
{
  panel_print("%s", text ? text : "");
}

static void link_warn(const char* text)
{
  warn_user(text, 1);
}

static void link_set_control_text(ui_window_rec* dialog, int control, const char* text)
{
  ui_item_set_text(dialog, control, text);
}

static void link_message_box(const char* text, const char* caption)
{
  ui_message_box(g_app.owner, text, caption, UI_MB_OK);
}

static void link_end_program(int code)
{
  g_app.exit_process(code);
}

// The toolkit's panel lines may lack their line end; each stands on its own line.
static void link_glue_panel(const char* text)
{
  if (!text) return;
  const char* t = text;
  while (*t == '\r' || *t == '\n') ++t;
  if (!*t) return;
  size_t n = std::strlen(t);
  panel_print("%s%s", t, t[n - 1] == '\n' ? "" : "\n");
}

static void link_error_box(int, const char* text)
{
  warn_user(text, 1);
}

// Font table start-up; the toolkit reads its data file from the program folder, known by now.
static void link_fonts_init(void)
{
  fonts_list_init(&g_fonts);
  std::snprintf(g_glue.init_folder, sizeof g_glue.init_folder, "%s", g_paths.program_folder);
  size_t n = std::strlen(g_glue.init_folder);
  if (n > 1 && g_glue.init_folder[n - 1] == '/') g_glue.init_folder[n - 1] = 0;
}

static void link_fonts_free(void)
{
  fonts_list_free(&g_fonts);
}

void engine_link_install(void)
{
  engine_state_init();
  g_engine_hooks.panel_write = link_panel_write;
  g_engine_hooks.panel_trim = panel_trim;
  g_engine_hooks.warn = link_warn;
  g_engine_hooks.set_control_text = link_set_control_text;
  g_engine_hooks.message_box = link_message_box;
  g_engine_hooks.end_program = link_end_program;
  g_engine_hooks.string_text = gw_string_text;
  g_engine_hooks.write_output = write_output_file;  // the convert mode writes as replace fonts does
  g_startup_hooks.fonts_init = link_fonts_init;
  toolkit_glue_init();
  g_glue.hooks.panel = link_glue_panel;
  g_glue.hooks.error_box = link_error_box;
  g_startup_hooks.fonts_free = link_fonts_free;
}
