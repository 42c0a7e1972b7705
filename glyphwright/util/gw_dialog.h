// Dialog and window helpers over the UI seam: control state, number readers, list and combo
// boxes, the busy timer, dialog-unit placement, centring and fitting.
#pragma once

struct ui_window_rec;
struct ui_rect;
typedef ui_window_rec* gw_window;

#define GW_BUSY_TIMER_ID 577
#define GW_BUSY_TIMER_MS 1000

void enable_item(gw_window dialog, int control);
void disable_item(gw_window dialog, int control);
void show_item(gw_window dialog, int control);
void hide_item(gw_window dialog, int control);
void clear_item_text(gw_window dialog, int control);
void clear_item_text_w(gw_window dialog, int control);
int get_item_double(gw_window dialog, int control, double* out);
int get_item_double_above(gw_window dialog, int control, double minimum, double* out);
int get_item_int(gw_window dialog, int control, int* out);
long long combo_selected_data(gw_window dialog, int combo);
int combo_selected_text(gw_window dialog, int combo, char* out, int capacity);  // index or -1
int listbox_find(gw_window dialog, int list, const char* text);
int dlg_get_folder(gw_window chooser, char* out);

void center_in_parent(gw_window window);
int get_item_rect(gw_window dialog, int control, int* x, int* y, int* width, int* height);
int set_height_ratio(double ratio, gw_window window);
void fit_item_to_parent(double margin_code, gw_window dialog, int control);
void init_dialog_units(gw_window window, int width_units, int height_units);
void dialog_units_use_measured(void);             // working pair = measured pair
void set_working_dialog_units(int base_x, int base_y);
void get_measured_dialog_units(int* base_x, int* base_y);
int units_to_pixels_measured(int x, int y, int* x_out, int* y_out);
int units_to_pixels(int x, int y, int* x_out, int* y_out);
int pixels_to_units(int x, int y, int* x_out, int* y_out);
int window_in_dialog_units(gw_window window, int* width_out, int* height_out);
int move_item_by_units(gw_window dialog, int control, int dx, int dy);
int move_item_to_units(gw_window dialog, int control, int x, int y);
int grow_item_by_units(gw_window dialog, int control, int dw, int dh);
int size_item_in_units(gw_window dialog, int control, int width, int height);
int scale_item_width(gw_window dialog, int control, int percent);
int redraw_item(gw_window dialog, int control);
int get_os_version(int* major, int* minor);  // the kernel's numbers; returns 2
// Painting: a solid fill of a rectangle of the window's client area in a palette colour,
// and a device point in logical coordinates (1, 0 for a missing window or point).
int fill_rect_palette(gw_window window, const ui_rect* rect, int palette_index);
int device_to_logical(gw_window window, int* x, int* y);

int busy_timer(gw_window window, int action, int timer_id);
int busy_timer_running(void);
void dialog_units_reset(void);  // back to the initial base units, busy flag clear
