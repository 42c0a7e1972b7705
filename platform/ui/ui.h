// The user-interface seam: message boxes, windows with a control model keyed by control
// numbers, modal dialogs by id, open and save choosers that deliver their notifications to a
// hook, timers with a pump, the busy cursor and text width. The default backend is headless:
// answers come from a scripted queue and every box is logged, so tests drive every dialog.
// A desktop backend installs itself with ui_set_backend and works on the same control model.
#pragma once

struct ui_window_rec;
typedef ui_window_rec* ui_window;

// Message box flags and answers (the Windows values).
#define UI_MB_OK 0x0u
#define UI_MB_OKCANCEL 0x1u
#define UI_MB_YESNOCANCEL 0x3u
#define UI_MB_YESNO 0x4u
#define UI_MB_ICONERROR 0x10u
#define UI_MB_ICONQUESTION 0x20u
#define UI_MB_ICONWARNING 0x30u
#define UI_MB_ICONINFORMATION 0x40u
#define UI_MB_DEFBUTTON2 0x100u
#define UI_IDOK 1
#define UI_IDCANCEL 2
#define UI_IDYES 6
#define UI_IDNO 7

// System metrics asked for by the layout code.
#define UI_SM_CXSCREEN 0
#define UI_SM_CYSCREEN 1
#define UI_SM_CYCAPTION 4
#define UI_SM_CXDLGFRAME 7
#define UI_SM_CYDLGFRAME 8

// Chooser notifications (delivered as UI_EV_NOTIFY with the code in id).
#define UI_CDN_INITDONE 1
#define UI_CDN_SELCHANGE 2
#define UI_CDN_FOLDERCHANGE 3
#define UI_CDN_FILEOK 5
#define UI_CDN_TYPECHANGE 7

enum ui_event_kind {
  UI_EV_INIT = 1,     // dialog or chooser created; param is the caller's value
  UI_EV_COMMAND = 2,  // control id, notification code
  UI_EV_TIMER = 3,    // timer id
  UI_EV_NOTIFY = 4,   // chooser notification in id
  UI_EV_CLOSE = 5,    // the window is asked to close
  UI_EV_USER = 6      // a posted application event
};

struct ui_event {
  int kind;         // ui_event_kind
  int id;           // control, timer or notification id
  int code;         // notification code of a command
  long long param;  // extra value
};

// Window procedure: returns the event's answer (for UI_EV_NOTIFY with UI_CDN_FILEOK a
// non-zero answer refuses the file and keeps the chooser open).
typedef long long (*ui_proc)(ui_window window, const ui_event* event);

struct ui_rect {
  int left, top, right, bottom;  // screen pixels
};

// Windows (the headless ones exist only in memory).
ui_window ui_create_window(const char* title, int x, int y, int width, int height, ui_proc proc);
void ui_destroy_window(ui_window window);
void ui_set_window_user(ui_window window, void* user);
void* ui_window_user(ui_window window);
int ui_window_id(ui_window window);           // dialog id, 0 for plain windows
const char* ui_window_title(ui_window window);  // "" for none
void ui_set_window_title(ui_window window, const char* title);
ui_window ui_window_parent(ui_window window);
void ui_set_window_parent(ui_window window, ui_window parent);
int ui_get_window_rect(ui_window window, ui_rect* out);
int ui_get_client_rect(ui_window window, ui_rect* out);  // left and top 0
// Moves and sizes the window; the client area keeps its frame difference.
int ui_set_window_rect(ui_window window, int x, int y, int width, int height);
int ui_desktop_rect(ui_rect* out);
int ui_system_metric(int index);
long long ui_send(ui_window window, const ui_event* event);  // calls the procedure now

// Controls of a window, keyed by control number; a control springs into being when first
// touched. Texts are UTF-8.
int ui_item_set_text(ui_window window, int id, const char* text);
int ui_item_append_text(ui_window window, int id, const char* text);
int ui_item_get_text(ui_window window, int id, char* out, int capacity);  // characters copied
int ui_item_enable(ui_window window, int id, int enabled);
int ui_item_is_enabled(ui_window window, int id);
int ui_item_show(ui_window window, int id, int visible);
int ui_item_is_visible(ui_window window, int id);
int ui_item_set_check(ui_window window, int id, int state);
int ui_item_get_check(ui_window window, int id);
int ui_item_add_string(ui_window window, int id, const char* text, long long data);  // index
int ui_item_clear_list(ui_window window, int id);
int ui_item_count(ui_window window, int id);
int ui_item_get_string(ui_window window, int id, int index, char* out, int capacity);  // -1 bad index
long long ui_item_get_data(ui_window window, int id, int index);                      // -1 bad index
int ui_item_set_cursel(ui_window window, int id, int index);
int ui_item_get_cursel(ui_window window, int id);  // -1 when none
int ui_item_get_rect(ui_window window, int id, ui_rect* out);
int ui_item_set_rect(ui_window window, int id, const ui_rect* rect);
int ui_item_invalidate(ui_window window, int id);
int ui_item_invalidations(ui_window window, int id);  // how often it was invalidated

// Drawing into a window's client area. The model keeps what was filled (for tests and
// backends); a window's device coordinates are its logical ones (there are no mapping modes).
int ui_fill_rect_palette(ui_window window, const ui_rect* rect, int palette_index);  // 1, 0 bad args
int ui_fill_count(ui_window window);
int ui_last_fill(ui_window window, ui_rect* rect, int* palette_index);  // 0 when none
int ui_device_to_logical(ui_window window, int* x, int* y);             // 1, 0 bad args

// Message boxes and beeps.
int ui_message_box(ui_window owner, const char* text, const char* caption, unsigned flags);
int ui_beep(unsigned type);

// Modal dialogs by template id: the procedure receives UI_EV_INIT (param = the caller's
// value) and commands; ui_dialog_end sets the result. Returns the end code.
int ui_dialog_run(int dialog_id, ui_window owner, ui_proc proc, long long param);
void ui_dialog_end(ui_window dialog, int code);
int ui_dialog_ended(ui_window dialog);  // 1 once ui_dialog_end was called
int ui_dialog_end_code(ui_window dialog);  // the code given to ui_dialog_end (0 before)
// Sends a command from a control, as a click would (for scripts and backends).
long long ui_dialog_command(ui_window dialog, int id, int code);

// Open and save choosers.
struct ui_chooser {
  ui_window owner;
  const char* title;           // may be null
  const char* filter;          // pairs of texts, each NUL-terminated, ended by a double NUL
  int filter_index;            // in and out, counted from 1
  const char* initial_folder;  // may be null
  char* file;                  // in: proposed name; out: the chosen path
  int file_capacity;
  unsigned flags;              // the caller's option bits, passed through
  int template_id;             // extra panel template (0 none)
  ui_proc hook;                // receives UI_EV_INIT, UI_EV_NOTIFY and UI_EV_COMMAND; may be null
  long long param;             // caller's value, handed over with UI_EV_INIT
};
int ui_open_chooser(ui_chooser* chooser);  // 1 chosen, 0 cancelled
int ui_save_chooser(ui_chooser* chooser);
ui_chooser* ui_chooser_of(ui_window window);  // the request behind a chooser window
// Chooser state as the hook sees it: current folder, selected file, type change.
int ui_chooser_folder(ui_window window, char* out, int capacity);
int ui_chooser_set_folder(ui_window window, const char* folder);   // sends CDN_FOLDERCHANGE
int ui_chooser_select(ui_window window, const char* path);         // sends CDN_SELCHANGE
int ui_chooser_file_path(ui_window window, char* out, int capacity);
int ui_chooser_set_type(ui_window window, int filter_index);       // sends CDN_TYPECHANGE
// Asks to accept the selection: sends CDN_FILEOK; 1 when the hook accepted and the chooser ends.
int ui_chooser_accept(ui_window window);

// Timers and the pump.
int ui_set_timer(ui_window window, int id, int milliseconds);
int ui_kill_timer(ui_window window, int id);
int ui_timer_active(ui_window window, int id);
int ui_post(ui_window window, const ui_event* event);  // queued until the next pump
int ui_drain(ui_window window);  // removes and returns the number of waiting events
// Delivers the posted events, then fires every active timer once. Returns the deliveries.
int ui_pump(void);

// Cursor and text measures.
int ui_set_busy_cursor(int busy);  // returns the previous state
int ui_busy_cursor(void);
int ui_text_width(const char* text);  // pixels of the text in the dialog font

// The program's icon, shown by every window a desktop backend opens: RGBA pixels row by row
// (kept by pointer: they must outlive their use). Null or an empty size clears it.
void ui_set_program_icon(const unsigned char* rgba, int width, int height);
const unsigned char* ui_program_icon(int* width, int* height);  // null when none is set

// Scripted answers of the headless backend, consumed in order. A message-box answer gives the
// button; a dialog or chooser answer runs its script inside the modal call (the script may
// set controls and send commands) and its return value (or the code) ends it. An answer for a
// dialog id other than the one shown (id 0 matches any) is left in the queue.
enum ui_answer_kind { UI_ANSWER_MESSAGE = 1, UI_ANSWER_DIALOG = 2, UI_ANSWER_CHOOSER = 3 };
typedef int (*ui_script)(ui_window window, void* user);
void ui_script_push(int kind, int id, int code, const char* path, ui_script script, void* user);
void ui_script_clear(void);
int ui_script_pending(void);

// Log of what the headless backend showed: message boxes, beeps, dialogs and choosers.
enum ui_log_kind { UI_LOG_MESSAGE = 1, UI_LOG_BEEP = 2, UI_LOG_DIALOG = 3, UI_LOG_CHOOSER = 4 };
int ui_log_count(void);
int ui_log_kind_at(int index);
const char* ui_log_text(int index);     // message text, dialog or chooser title
const char* ui_log_caption(int index);  // message caption
unsigned ui_log_flags(int index);       // message flags, beep type or dialog id
void ui_log_clear(void);

// Dialog templates: the controls a dialog or a chooser's extra panel is made of, with their
// kinds, places (client pixels) and first texts. A registered template gives the controls of
// every window made for its id their first text and rectangle; a desktop backend builds its
// widgets from it. Control ids of the chooser's own parts: UI_CHOOSER_FILES (the file list)
// and UI_CHOOSER_NAME (the file-name box).
enum ui_control_kind {
  UI_CTL_LABEL = 1,
  UI_CTL_BUTTON = 2,
  UI_CTL_CHECK = 3,
  UI_CTL_RADIO = 4,
  UI_CTL_EDIT = 5,
  UI_CTL_MULTILINE = 6,  // read-only multi-line text (the message panel)
  UI_CTL_LIST = 7,
  UI_CTL_COMBO = 8,      // drop-down list
  UI_CTL_GROUP = 9,
  UI_CTL_PICTURE = 10,   // a small picture button: its text is its tooltip
  UI_CTL_FILES = 11      // the chooser's file list
};
#define UI_CHOOSER_FILES 1120
#define UI_CHOOSER_NAME 1152
// Notification codes of commands sent by backends: a combo box's selection change and close.
#define UI_CBN_SELCHANGE 1
#define UI_CBN_CLOSEUP 8
#define UI_EN_CHANGE 0x300

struct ui_control_def {
  int id;
  int kind;  // ui_control_kind
  int x, y, width, height;
  const char* text;
};
struct ui_template {
  int id;
  const char* title;
  int width, height;  // client pixels
  const ui_control_def* controls;
  int count;
};
// Registers a template (kept by pointer: it must outlive its use). A second registration of
// an id replaces the first.
void ui_register_template(const ui_template* tmpl);
const ui_template* ui_find_template(int id);  // null when none is registered

// Backend seam: a desktop backend replaces the interactive parts. Null members keep the
// headless behaviour.
struct ui_backend {
  int (*message_box)(ui_window owner, const char* text, const char* caption, unsigned flags);
  int (*beep)(unsigned type);
  int (*dialog_run)(ui_window dialog);   // runs the modal loop of a created dialog
  int (*chooser_run)(ui_window chooser, int save);
  void (*set_cursor)(int busy);
  int (*text_width)(const char* text);
  int (*pump)(void);
};
void ui_set_backend(const ui_backend* backend);  // null restores the headless backend
// Resets the headless state: scripts, log, timers, posted events, windows kept.
void ui_reset(void);
