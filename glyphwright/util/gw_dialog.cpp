// Dialog and window helpers.
#include "glyphwright/util/gw_dialog.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <sys/utsname.h>

#include "glyphwright/util/gw_textnum.h"
#include "platform/ui/ui.h"

// Module state of the dialog helpers.
struct gw_dialog_state {
  // The two pairs are independent: init_dialog_units fills only the measured one, and moves and
  // sizes use only the working one. They start out different and stay so until
  // dialog_units_use_measured copies one to the other.
  int measured_x, measured_y;  // measured base units
  int working_x, working_y;    // base units used by the move and size functions
  int frame_w, frame_h;        // window size beyond the client area, as measured
  int busy;                    // 1 while the busy timer runs
  // Each number reader overwrites this text, so nothing may rely on it after another read.
  char text[256];              // shared buffer of the number readers
};
static gw_dialog_state s_dlg = {8, 16, 16, 8, 0, 0, 0, {0}};

// Restores the same values as the initializer above, which have to be kept in step. The text
// buffer is left alone because readers fill it before use.
void dialog_units_reset(void)
{
  s_dlg.measured_x = 8;
  s_dlg.measured_y = 16;
  s_dlg.working_x = 16;
  s_dlg.working_y = 8;
  s_dlg.frame_w = s_dlg.frame_h = 0;
  s_dlg.busy = 0;
}

void enable_item(gw_window d, int c) { ui_item_enable(d, c, 1); }
void disable_item(gw_window d, int c) { ui_item_enable(d, c, 0); }
void show_item(gw_window d, int c) { ui_item_show(d, c, 1); }
void hide_item(gw_window d, int c) { ui_item_show(d, c, 0); }
void clear_item_text(gw_window d, int c) { ui_item_set_text(d, c, ""); }
void clear_item_text_w(gw_window d, int c) { ui_item_set_text(d, c, ""); }

// Reads the leading number and ignores what follows, so "12.5 mm" gives 12.5. On failure `out`
// keeps its old value, which lets a caller preset a default.
int get_item_double(gw_window dialog, int control, double* out)
{
  ui_item_get_text(dialog, control, s_dlg.text, 256);
  double v;
  if (std::sscanf(s_dlg.text, "%lf", &v) != 1) return 0;
  *out = v;
  return 1;
}

int get_item_double_above(gw_window dialog, int control, double minimum, double* out)
{
  double v;
  // The limit itself is refused. The negated comparison also turns away a NaN, which sscanf
  // accepts as a number.
  if (!get_item_double(dialog, control, &v) || !(v > minimum)) return 0;
  *out = v;
  return 1;
}

// Reads through a double, so "1e3" gives 1000 and "3.9" is cut to 3. Blank or unreadable text
// returns 0 and leaves `out` unchanged.
int get_item_int(gw_window dialog, int control, int* out)
{
  ui_item_get_text(dialog, control, s_dlg.text, 256);
  trim_blanks(s_dlg.text);
  if (!s_dlg.text[0]) return 0;
  double v;
  if (std::sscanf(s_dlg.text, "%lf", &v) != 1) return 0;
  // This has to come before the cast, because converting a double outside the range of int is
  // undefined.
  if (v > 2147483647.0 || v < -2147483648.0) return 0;  // no integer holds it
  *out = int(v);
  return 1;
}

long long combo_selected_data(gw_window dialog, int combo)
{
  return ui_item_get_data(dialog, combo, ui_item_get_cursel(dialog, combo));
}

// Returns the selected index. When it is negative `out` is not written, so callers must check the
// result before using the text.
int combo_selected_text(gw_window dialog, int combo, char* out, int capacity)
{
  int sel = ui_item_get_cursel(dialog, combo);
  if (sel >= 0) ui_item_get_string(dialog, combo, sel, out, capacity);
  return sel;
}

// Returns the index of the first item equal to the text without regard to case, or -1. A null text
// is treated as an empty one.
int listbox_find(gw_window dialog, int list, const char* text)
{
  char item[1024];
  int n = ui_item_count(dialog, list);
  for (int i = 0; i < n; ++i) {
    ui_item_get_string(dialog, list, i, item, sizeof item);
    if (strcasecmp(item, text ? text : "") == 0) return i;
  }
  return -1;
}

// The result is 0 whether or not a folder was obtained; only a change in `out` tells. `out` must
// have room for 260 characters.
int dlg_get_folder(gw_window chooser, char* out)
{
  char folder[260];
  if (ui_chooser_folder(chooser, folder, sizeof folder) > 0) std::strcpy(out, folder);
  return 0;
}

void center_in_parent(gw_window window)
{
  ui_rect w, p;
  ui_window parent = ui_window_parent(window);
  if (!parent || !ui_get_window_rect(window, &w) || !ui_get_window_rect(parent, &p)) return;
  int ww = w.right - w.left, wh = w.bottom - w.top;
  // Half of the spare width goes to the left: a window 300 wide in a parent at 100 that is 800
  // wide lands at 100 + 250 = 350. A window wider than its parent sticks out on both sides. The
  // size is kept.
  int x = p.left + ((p.right - p.left) - ww) / 2;
  int y = p.top + ((p.bottom - p.top) - wh) / 2;
  ui_set_window_rect(window, x, y, ww, wh);
}

int get_item_rect(gw_window dialog, int control, int* x, int* y, int* width, int* height)
{
  ui_rect client, win, c;
  if (!ui_get_client_rect(dialog, &client) || !ui_get_window_rect(dialog, &win) ||
      !ui_item_get_rect(dialog, control, &c))
    return 0;
  // Assumes equal side frames and a bottom frame as thick as they are; the rest of the height is
  // the top. A 416 by 339 window with a 400 by 300 client area has a border of 8 and a top of 339
  // - 300 - 8 = 31.
  int border = ((win.right - win.left) - client.right) / 2;
  int top = (win.bottom - win.top) - client.bottom - border;
  *x = c.left - win.left - border;
  *y = c.top - win.top - top;
  *width = c.right - c.left;
  *height = c.bottom - c.top;
  return 1;
}

int set_height_ratio(double ratio, gw_window window)
{
  // Both limits are excluded, and a NaN ratio fails the test too. The width is kept and the height
  // follows from it: 400 wide at 0.75 becomes 300 high.
  if (!(ratio > 0.1 && ratio < 5)) return 0;
  ui_rect r;
  if (!ui_get_window_rect(window, &r)) return 0;
  int w = r.right - r.left;
  ui_set_window_rect(window, r.left, r.top, w, int(ratio * w));
  return 1;
}

void fit_item_to_parent(double margin_code, gw_window dialog, int control)
{
  ui_window parent = ui_window_parent(dialog);
  ui_rect p, c, d;
  if (!parent || !ui_get_window_rect(parent, &p) || !ui_item_get_rect(dialog, control, &c) ||
      !ui_get_window_rect(dialog, &d))
    return;
  int frame = ui_system_metric(UI_SM_CYDLGFRAME), caption = ui_system_metric(UI_SM_CYCAPTION);
  // Position relative to the parent's corner, placed in the child dialog.
  int x = c.left - p.left - frame;
  int y = c.top - p.top - caption - frame;
  int h = c.bottom - c.top;
  // The control keeps its height and gets the parent's width less 50, whatever width it had.
  ui_rect moved{d.left + x, d.top + y, d.left + x + (p.right - p.left) - 50, d.top + y + h};
  ui_item_set_rect(dialog, control, &moved);
  if (margin_code > 0.05) return;
  // A code above 0.05 has already ended the work with the control resized. Otherwise the negated
  // code is the margin in pixels: -12 gives 12, 0 gives the default 8, and -1 or anything beyond
  // 500 leaves the windows alone.
  int margin = int(-margin_code);
  if (margin < 0 || margin == 1 || margin > 500) return;
  if (margin == 0) margin = 8;
  int diff = p.bottom - moved.bottom;
  int height;
  // The new height depends on the gap below the control. With the parent's top at 100, the
  // control's bottom at 500 and margin 8, a gap of 5 gives 412 and a gap of 60 gives 408. Gaps of
  // 9 to 20 are left as they are, and a negative gap is handled like a large one.
  if (diff >= 0 && diff <= 8) height = moved.bottom + margin + 4 - p.top;
  else if (diff >= 9 && diff <= 20) return;
  else height = moved.bottom + margin - p.top;
  ui_set_window_rect(parent, p.left, p.top, p.right - p.left, height);
  ui_set_window_rect(dialog, 0, 0, d.right - d.left, height - caption - 2 * frame);
}

void init_dialog_units(gw_window window, int width_units, int height_units)
{
  ui_rect client, win;
  if (width_units <= 0 || height_units <= 0 || !ui_get_client_rect(window, &client) ||
      !ui_get_window_rect(window, &win))
    return;
  // Inverts the conversion in to_pixels: a client area 400 pixels wide designed as 200 units gives
  // 400 * 4 / 200 = 8. The template's size in units must therefore be the one the window was
  // created with. Bad sizes or a failed query leave the old values in place.
  s_dlg.measured_x = int(client.right * 4.0 / width_units + 0.5);
  s_dlg.measured_y = int(client.bottom * 8.0 / height_units + 0.5);
  s_dlg.frame_w = (win.right - win.left) - client.right;
  s_dlg.frame_h = (win.bottom - win.top) - client.bottom;
}

void dialog_units_use_measured(void)
{
  s_dlg.working_x = s_dlg.measured_x;
  s_dlg.working_y = s_dlg.measured_y;
}

void set_working_dialog_units(int base_x, int base_y)
{
  s_dlg.working_x = base_x;
  s_dlg.working_y = base_y;
}

void get_measured_dialog_units(int* base_x, int* base_y)
{
  *base_x = s_dlg.measured_x;
  *base_y = s_dlg.measured_y;
}

// A horizontal unit is a quarter of the base width and a vertical unit an eighth of the base
// height. With a base of 8 by 16, ten units make 20 pixels either way; the added half rounds
// positive results to the nearest pixel.
static void to_pixels(int bx, int by, int x, int y, int* xo, int* yo)
{
  *xo = int(x * double(bx) / 4 + 0.5);
  *yo = int(y * double(by) / 8 + 0.5);
}

int units_to_pixels_measured(int x, int y, int* xo, int* yo)
{
  to_pixels(s_dlg.measured_x, s_dlg.measured_y, x, y, xo, yo);
  return 0;
}

int units_to_pixels(int x, int y, int* xo, int* yo)
{
  to_pixels(s_dlg.working_x, s_dlg.working_y, x, y, xo, yo);
  return 0;
}

// Works from the working base, which set_working_dialog_units accepts unchecked; a zero base gives
// 0 here instead of a division by zero.
int pixels_to_units(int x, int y, int* xo, int* yo)
{
  *xo = s_dlg.working_x ? int(x * 4.0 / s_dlg.working_x + 0.5) : 0;
  *yo = s_dlg.working_y ? int(y * 8.0 / s_dlg.working_y + 0.5) : 0;
  return 0;
}

int window_in_dialog_units(gw_window window, int* wo, int* ho)
{
  ui_rect r;
  ui_get_window_rect(window, &r);
  int fx = ui_system_metric(UI_SM_CXDLGFRAME), fy = ui_system_metric(UI_SM_CYDLGFRAME);
  int w = (r.right - r.left) - 2 * fx;
  int h = (r.bottom - r.top) - fx - fy - ui_system_metric(UI_SM_CYCAPTION);
  return pixels_to_units(w, h, wo, ho);
}

// Inner origin of a dialog: its window corner plus the frame and the caption.
static void inner_origin(gw_window dialog, int* x, int* y)
{
  ui_rect r;
  ui_get_window_rect(dialog, &r);
  *x = r.left + ui_system_metric(UI_SM_CXDLGFRAME);
  *y = r.top + ui_system_metric(UI_SM_CYDLGFRAME) + ui_system_metric(UI_SM_CYCAPTION);
}

int move_item_by_units(gw_window dialog, int control, int dx, int dy)
{
  ui_rect c;
  ui_item_get_rect(dialog, control, &c);
  int px, py;
  units_to_pixels(dx, dy, &px, &py);
  // Both edges of each axis shift by the same amount, so the size is kept.
  ui_rect m{c.left + px, c.top + py, c.right + px, c.bottom + py};
  ui_item_set_rect(dialog, control, &m);
  return 0;
}

int move_item_to_units(gw_window dialog, int control, int x, int y)
{
  ui_rect c;
  ui_item_get_rect(dialog, control, &c);
  int ox, oy, px, py;
  inner_origin(dialog, &ox, &oy);
  units_to_pixels(x, y, &px, &py);
  // The target is counted from inside the frame and caption, while control rectangles are in
  // screen coordinates, so the inner origin is added. The size comes from the old rectangle.
  ui_rect m{ox + px, oy + py, ox + px + (c.right - c.left), oy + py + (c.bottom - c.top)};
  ui_item_set_rect(dialog, control, &m);
  return 0;
}

int grow_item_by_units(gw_window dialog, int control, int dw, int dh)
{
  ui_rect c;
  ui_item_get_rect(dialog, control, &c);
  int pw, ph;
  units_to_pixels(dw, dh, &pw, &ph);
  c.right += pw;
  c.bottom += ph;
  ui_item_set_rect(dialog, control, &c);
  return 0;
}

int size_item_in_units(gw_window dialog, int control, int width, int height)
{
  ui_rect c;
  ui_item_get_rect(dialog, control, &c);
  int pw, ph;
  units_to_pixels(width, height, &pw, &ph);
  c.right = c.left + pw;
  c.bottom = c.top + ph;
  ui_item_set_rect(dialog, control, &c);
  return 0;
}

int scale_item_width(gw_window dialog, int control, int percent)
{
  ui_rect c;
  ui_item_get_rect(dialog, control, &c);
  // The product is formed in 64 bits so that a large percentage can't overflow, and the result is
  // cut: 75 percent of 150 is 112. The left edge and the height stay.
  c.right = c.left + int((long long)(c.right - c.left) * percent / 100);
  ui_item_set_rect(dialog, control, &c);
  return 0;
}

int redraw_item(gw_window dialog, int control)
{
  ui_item_invalidate(dialog, control);
  return 0;
}

int fill_rect_palette(gw_window window, const ui_rect* rect, int palette_index)
{
  return ui_fill_rect_palette(window, rect, palette_index);
}

int device_to_logical(gw_window window, int* x, int* y) { return ui_device_to_logical(window, x, y); }

// Takes the first two numbers of the kernel release, so a release starting with 5.15 gives 5 and
// 15. Both stay 0 if the query fails, and either pointer may be null.
int get_os_version(int* major, int* minor)
{
  struct utsname u;
  int a = 0, b = 0;
  if (uname(&u) == 0) std::sscanf(u.release, "%d.%d", &a, &b);
  if (major) *major = a;
  if (minor) *minor = b;
  return 2;
}

// Action 1 starts the busy period, -1 ends it early, and 0 is the timer message, acted on only for
// this timer's id. There is one flag for the whole module, so windows share it.
int busy_timer(gw_window window, int action, int timer_id)
{
  if (action == 1) {
    s_dlg.busy = 1;
    ui_set_timer(window, GW_BUSY_TIMER_ID, GW_BUSY_TIMER_MS);
  } else if (action == -1) {
    ui_kill_timer(window, GW_BUSY_TIMER_ID);
    s_dlg.busy = 0;
  } else if (action == 0 && timer_id == GW_BUSY_TIMER_ID) {
    // The timer is stopped on its first tick, so a start gives one busy period only. The flag
    // stays set until the drain is finished, so busy_timer_running still answers 1 while the
    // waiting input is handled.
    ui_kill_timer(window, GW_BUSY_TIMER_ID);
    ui_drain(window);  // input that arrived while busy is dropped
    s_dlg.busy = 0;
  }
  return 0;
}

int busy_timer_running(void)
{
  return s_dlg.busy;
}
