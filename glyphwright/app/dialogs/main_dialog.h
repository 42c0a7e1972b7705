// The main dialog: an open chooser with Glyphwright's panel, which drives the modes from a
// chosen file to its output; the output choice, the Global Settings dialog, the information
// panel, help, About and the picture buttons that hang off it.
#pragma once

struct ui_window_rec;
struct ui_event;

// Controls of the main dialog's panel.
#define GW_ID_SAVE 120
#define GW_ID_SAVE_AS 121
#define GW_ID_RANGE_START 113
#define GW_ID_RANGE_END 114
#define GW_ID_REPLACE_SHAPES 208
#define GW_ID_REPLACE_ALL 209
#define GW_ID_ASK_REPLACE 745
#define GW_ID_RANGE_GROUP 654
#define GW_ID_SUB_RANGE 655
#define GW_ID_RANGE_END_LABEL 652
#define GW_ID_RANGE_START_LABEL 653
#define GW_ID_MODE 657
#define GW_ID_RELEASE_LABEL 905
#define GW_ID_VIEW 2002
#define GW_ID_LIST 663
#define GW_ID_MINIMISE 5004
#define GW_ID_HELP 5006
#define GW_ID_ABOUT 5007
#define GW_ID_SETTINGS 5008

// Timers of the main dialog.
#define GW_TIMER_CANCELLED 177
#define GW_TIMER_RUN 178
#define GW_TIMER_MODAL_WAIT 377

struct gw_main_dialog_state {
  ui_window_rec* dialog;       // the main dialog while it is shown
  char previous_selection[260];
  int input_kind;              // 0-3 of the selected file
  int file_kind;               // kind implied by the filter or the last recognised selection
  int no_valid_file;           // 1 after the run buttons were reset
  int initialised;             // commands are ignored before
  int save_refused;            // -1 when the save chooser refused the input drawing
  int last_result;             // result of the last run (0 success), -100 before any
  int modal_wait;              // set while wait_for_dialog_timer waits
  int help_failed;             // the help could not be opened earlier in this run
};

extern gw_main_dialog_state g_main;  // defined in main_dialog.cpp

void main_dialog_reset(void);
// Shows the main dialog; returns when the user closes it (the chooser's result).
// The chooser's file type at the start for the mode and the saved type (see main_dialog.cpp).
int filter_for_mode(int mode, int saved);
int run_main_dialog(ui_window_rec* owner);
long long main_dialog_hook(ui_window_rec* dialog, const ui_event* event);

void refresh_for_mode(ui_window_rec* dialog);
void reset_run_buttons(ui_window_rec* dialog);
void set_run_buttons(ui_window_rec* dialog, const char* path);
void enable_range_controls(ui_window_rec* dialog, int enable);
void fill_mode_combo(ui_window_rec* dialog);
void show_release_label(ui_window_rec* dialog);
// Input kinds a mode accepts: SHP with 0, SHX with 1-3, a drawing with 4.
int mode_matches_kind(int mode, int kind);
// Runs the mode on the chosen input and output (what timer 178 does); 0 on success.
int run_current_mode(ui_window_rec* dialog);

// Output choice.
// Replaces the extension of path (GW_MAX_PATH characters) by the mode's output extension.
void output_path_for_mode(char* path, int last_was_dwg);
const char* output_extension_for_mode(int mode, int last_was_dwg);
// The proposed name of the save chooser (no folder), with the mode's extension.
void proposed_output_name(const char* input, char* out);
// 0 when a file was chosen (the output path is set), 1 when cancelled.
int choose_output_file(ui_window_rec* dialog);
long long save_dialog_hook(ui_window_rec* chooser, const ui_event* event);

// Global Settings.
int release_code_for_index(int index);
long long settings_dialog_proc(ui_window_rec* dialog, const ui_event* event);

// Information panel.
void fill_file_panel(ui_window_rec* dialog, const char* path);
void clear_file_panel(ui_window_rec* dialog);
// The "Ascii Codes:" runs of a font's codes ("32-34,36,40-41"), skipping the font
// information shape of a text font or unifont when skip_first is set.
void code_runs_text(const unsigned short* codes, int count, int skip_first, char* out, int capacity);
// Packs the runs into lines no wider than the list box (118 pixels) and fills the list.
void fill_code_list_lines(ui_window_rec* dialog, const char* runs);

// Help, About, picture buttons, progress dots.
int resolve_help_path(char* out);  // 0 when a help file was found
int show_help(ui_window_rec* owner);
long long about_dialog_proc(ui_window_rec* dialog, const ui_event* event);
void create_picture_buttons(ui_window_rec* dialog);
void layout_main_dialog(ui_window_rec* dialog);
void wait_for_dialog_timer(ui_window_rec* window);
void progress_dot(int kind);  // -1 resets, 0 counts a step, 1 forces a dot

// Registers the templates of the main dialog, the Global Settings dialog and the About box.
void register_dialog_templates(void);
// Installs the main dialog as the start-up's dialog step.
void main_dialog_install(void);
