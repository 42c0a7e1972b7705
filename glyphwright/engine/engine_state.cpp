// Run state and hooks of the engine.
#include "glyphwright/engine/engine_state.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Holds the one run state and hook table that the mode drivers share, gives the state its start
// values and sends formatted messages to the panel hook. Initialising wipes paths and settings
// alike, so it has to come before either is filled in. The hooks stay outside that wipe.
engine_run_state g_engine;

namespace {

void default_panel_write(const char* text) { std::fputs(text, stdout); }
void default_warn(const char* text) { std::fprintf(stderr, "%s\n", text); }
void default_message_box(const char* text, const char* caption) { std::fprintf(stderr, "%s: %s\n", caption, text); }

}  // namespace

// No default program end: the engine never ends the process; the program installs its own.
engine_hooks g_engine_hooks = {default_panel_write, nullptr, default_warn, nullptr, default_message_box,
                               nullptr, nullptr, nullptr, nullptr};

// The length is tested before anything is copied, and with >= because the terminator needs a byte
// too: GW_MAX_PATH - 1 characters still fit. A null path counts as an empty one and succeeds.
int engine_copy_path(char* field, const char* path)
{
  size_t n = path ? std::strlen(path) : 0;
  if (n >= GW_MAX_PATH) {
    field[0] = 0;
    return GW_ERR_PATH_TOO_LONG;
  }
  std::memcpy(field, path ? path : "", n);
  field[n] = 0;
  return GW_OK;
}

void engine_state_init(void)
{
  std::memset(&g_engine, 0, sizeof g_engine);
  // Has to follow the memset, which would leave the flag 0 and let the first input_kind_of call
  // warn.
  g_engine.silent_kind_test = 1;
  g_engine.convert.single_arcs = 0;
  g_engine.convert.segments = 12;
  g_engine.convert.output_polylines = 1;
  g_engine.convert.decimal_places = 6;
  g_engine.convert.ver_dxf = 6;
}

void engine_state_reset(void) { engine_state_init(); }

void engine_state_free(void) { std::memset(&g_engine, 0, sizeof g_engine); }

void engine_panel_printf(const char* format, ...)
{
  char text[1024];
  va_list args;
  va_start(args, format);
  // A longer message is cut to 1023 characters and still terminated.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (g_engine_hooks.panel_write) g_engine_hooks.panel_write(text);
}
