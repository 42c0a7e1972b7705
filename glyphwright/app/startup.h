// Program entry, start-up sequence, command line, busy cursor and window positions.
#pragma once

struct ui_window_rec;

#define GW_MAX_ARGS 10

// Steps of the start-up sequence that belong to other parts of the program. Each may be null
// (the step is skipped). The main dialog's step returns when the user closes it; without one
// the program has no dialog to show and goes straight on to writing the settings.
struct startup_hooks {
  void (*fonts_init)(void);          // reset all font slots and initialise the font table
  void (*fonts_free)(void);          // free per-font memory and the replace-mode name list
  void (*free_work_buffer)(void);    // the shape-font engine's work buffer
  void (*delete_bitmaps)(void);      // the main dialog's button bitmaps
  int (*run_main_dialog)(ui_window_rec* owner);
};

// Application-wide state owned by start-up.
struct gw_app_state {
  ui_window_rec* owner;             // the invisible owner window
  int esc_guard;                    // 1: Esc is swallowed (main dialog); 0 in sub-dialogs
  int busy;                         // 1 while a mode runs
  int argc;                         // entries of argv
  char* argv[GW_MAX_ARGS];          // heap strings; argv[0] is the program's full path
  void (*exit_process)(int code);   // ends the process; tests may replace it
};

extern startup_hooks g_startup_hooks;  // defined in startup.cpp
extern gw_app_state g_app;             // defined in startup.cpp

void app_state_init(void);
void app_state_reset(void);
void app_state_free(void);  // frees the argument strings

int set_busy_cursor(int busy);  // returns the previous flag
void set_esc_guard(int on);
// Keyboard filter of the owner: 1 when the key is swallowed (Esc while the guard is set).
int esc_key_filter(int virtual_key);
// Fills argv from the module path and the blank-separated tokens of the command line (quotes
// mean nothing); at most GW_MAX_ARGS entries. Returns the count (at least 1).
int split_command_line(const char* module_path, const char* command_line, char** argv);
void restore_window_position(ui_window_rec* window, int slot);
void remember_window_position(ui_window_rec* window, int slot);

// The start-up sequence: per-user folder, settings, trace, main dialog, settings written back.
// raw_command_line is searched for "/XRUN". Returns 0.
int run_application(int argc, char** argv, const char* raw_command_line);
// The whole program: ends the process through g_app.exit_process with 777 after a normal
// run (0 when the owner window cannot be made). Returns that code when exit_process returns.
int gw_main(int argc, char** argv);
