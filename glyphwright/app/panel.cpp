// The message panel as a text sink, mirrored into control 141 of a bound dialog.
#include "glyphwright/app/panel.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "glyphwright/util/gw_text.h"
#include "platform/ui/ui.h"

// State of the panel.
struct panel_state {
  std::string text;        // whole panel text, CR LF line ends
  std::string conversion;  // the last message after the line-end conversion
  int count;               // writes since the panel was last cleared
  ui_window dialog;        // dialog whose control 141 mirrors the panel, or null
};
static panel_state s_panel;

static int panel_append(const char* message)
{
  if (s_panel.count > GW_PANEL_AUTO_TRIM_AT) panel_trim();
  s_panel.conversion.clear();
  for (const char* p = message; *p; ++p) {
    if (*p == '\n') s_panel.conversion += '\r';
    s_panel.conversion += *p;
  }
  s_panel.text += s_panel.conversion;
  if (s_panel.dialog) ui_item_append_text(s_panel.dialog, GW_PANEL_CONTROL, s_panel.conversion.c_str());
  return ++s_panel.count;
}

int panel_print(const char* format, ...)
{
  // 1024 characters of up to four bytes each.
  char buf[GW_PANEL_MESSAGE_MAX * 4];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buf, sizeof buf, format ? format : "", args);
  va_end(args);
  if (n < 0) buf[0] = 0;
  return panel_append(buf);
}

int panel_print_w(const char16_t* text)
{
  char buf[GW_PANEL_MESSAGE_MAX * 4];
  if (wide_to_utf8(text, buf, int(sizeof buf)) < 0) buf[0] = 0;
  return panel_append(buf);
}

void panel_reset(void)
{
  s_panel.conversion.clear();
}

void panel_clear(void)
{
  s_panel.text.clear();
  s_panel.conversion.clear();
  s_panel.count = 0;
  if (s_panel.dialog) ui_item_set_text(s_panel.dialog, GW_PANEL_CONTROL, "");
}

void panel_trim(void)
{
  if (s_panel.count > GW_PANEL_TRIM_AT) panel_clear();
}

const char* panel_text(void)
{
  return s_panel.text.c_str();
}

int panel_count(void)
{
  return s_panel.count;
}

void panel_bind(ui_window_rec* dialog)
{
  s_panel.dialog = dialog;
  if (dialog) ui_item_set_text(dialog, GW_PANEL_CONTROL, s_panel.text.c_str());
}
