// The control model and the headless backend of the user-interface seam.
// mc-own-unit: the window record of ui.h holds a type local to this file, which a grouped
// compile would warn about (it would take this file for a header).
#include "platform/ui/ui.h"

#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

// State of one child control, held by value in its window's map. A control nobody has set up
// starts enabled, visible, empty and with no selection.
struct ui_control {
  std::string text;
  bool enabled = true;
  bool visible = true;
  int check = 0;
  std::vector<std::string> items;
  // Runs parallel to items: add and clear change both together, so one index is valid for both.
  std::vector<long long> data;
  // Index into items, or -1 for no selection.
  int cursel = -1;
  ui_rect rect{0, 0, 0, 0};
  int invalidations = 0;
};

// The milliseconds asked for are not kept. A timer is a window and id pair, and it fires once per
// ui_pump while it stays in the list.
struct ui_timer {
  ui_window window;
  int id;
};

// One scripted reply, used in place of a person at a message box, dialog or chooser. With a script
// set, the dialog and chooser runs call it and take its return value instead of code; path is read
// for choosers.
struct ui_answer {
  int kind;
  int id;
  int code;
  std::string path;
  ui_script script;
  void* user;
};

struct ui_log_entry {
  int kind;
  std::string text;
  std::string caption;
  unsigned flags;
};

// The event is copied in, so the poster's own ui_event may go out of scope at once.
struct ui_posted {
  ui_window window;
  ui_event event;
};

}  // namespace

// The record behind a ui_window handle. ui_create_window allocates it and ui_destroy_window
// deletes it; the chooser, user and parent pointers are not owned.
struct ui_window_rec {
  std::string title;
  ui_rect rect{0, 0, 0, 0};
  int frame_x = 0;    // window width minus client width
  int frame_y = 0;    // window height minus client height
  ui_proc proc = nullptr;
  void* user = nullptr;
  int dialog_id = 0;
  ui_window parent = nullptr;
  // Set by ui_dialog_end. While it is false, end_code means nothing and ui_dialog_end_code gives
  // 0.
  bool ended = false;
  int end_code = 0;
  std::map<int, ui_control> controls;
  // The caller's own structure, not a copy: ui_chooser_set_type writes the filter index straight
  // into it.
  ui_chooser* chooser = nullptr;  // set for chooser windows
  std::string chooser_folder;
  std::string chooser_file;
  int fills = 0;
  ui_rect last_fill{0, 0, 0, 0};
  int last_fill_index = 0;
};

namespace {

// All state of the headless backend.
struct ui_state {
  // Null means headless. Calls test the individual function pointer as well, so a backend may fill
  // in part of the table and leave the rest to the headless behaviour.
  const ui_backend* backend = nullptr;
  std::vector<ui_window> windows;
  std::vector<ui_timer> timers;
  std::deque<ui_posted> posted;
  std::deque<ui_answer> answers;
  std::vector<ui_log_entry> log;
  int busy = 0;
  // Pointers to the callers' templates, which must stay alive while registered; there is at most
  // one per id.
  std::vector<const ui_template*> templates;
  const unsigned char* icon = nullptr;  // RGBA pixels of the program's icon
  int icon_width = 0, icon_height = 0;
};

// A function-local static is built on first use, so calls made during another file's static
// initialisation still find a constructed state.
ui_state& st()
{
  static ui_state s;
  return s;
}

const int kFrameX = 3, kFrameY = 3, kCaption = 19;

// Looking up an id creates the control when it is missing. For a valid window the result is
// therefore never null, and even a getter for an unknown id adds a default control. Map nodes
// don't move, so the pointer survives later insertions.
ui_control* item(ui_window w, int id)
{
  return w ? &w->controls[id] : nullptr;
}

// Copies at most capacity - 1 bytes and terminates the result. It returns the bytes copied, not
// the full length: "hello" with capacity 4 stores "hel" and gives 3. The cut is by bytes, so it
// can fall inside a multi-byte character.
int copy_text(const std::string& s, char* out, int capacity)
{
  if (!out || capacity <= 0) return 0;
  int n = int(s.size());
  if (n > capacity - 1) n = capacity - 1;
  std::memcpy(out, s.data(), size_t(n));
  out[n] = 0;
  return n;
}

void log_add(int kind, const std::string& text, const std::string& caption, unsigned flags)
{
  st().log.push_back({kind, text, caption, flags});
}

// Takes the next answer when it is of the kind (and, for dialogs, the id) asked for.
bool take_answer(int kind, int id, ui_answer* out)
{
  auto& q = st().answers;
  if (q.empty()) return false;
  // Only the front of the queue is looked at. An answer of another kind stays there and holds back
  // those behind it, so answers must be pushed in the order the program will ask.
  const ui_answer& a = q.front();
  if (a.kind != kind) return false;
  // Id 0 on either side matches anything: an answer pushed with id 0 serves any dialog, and
  // message boxes and choosers ask with 0.
  if (a.id != 0 && id != 0 && a.id != id) return false;
  *out = a;
  q.pop_front();
  return true;
}

// The reply of a message box with no backend and no answer. The low four bits choose the button
// set and bits 8 to 11 the default button, so UI_MB_YESNO with UI_MB_DEFBUTTON2 gives UI_IDNO, and
// without it UI_IDYES.
int default_button(unsigned flags)
{
  unsigned buttons = flags & 0xfu;
  bool second = (flags & 0xf00u) == UI_MB_DEFBUTTON2;
  switch (buttons) {
  case UI_MB_OKCANCEL: return second ? UI_IDCANCEL : UI_IDOK;
  case UI_MB_YESNOCANCEL:
  case UI_MB_YESNO: return second ? UI_IDNO : UI_IDYES;
  default: return UI_IDOK;
  }
}

}  // namespace

// Width and height are outer sizes. The frame sizes stay 0 here, so the client area equals the
// window until make_dialog sets them. No event is sent to proc.
ui_window ui_create_window(const char* title, int x, int y, int width, int height, ui_proc proc)
{
  ui_window w = new ui_window_rec;
  w->title = title ? title : "";
  w->rect = {x, y, x + width, y + height};
  w->proc = proc;
  st().windows.push_back(w);
  return w;
}

// Timers and queued events hold the raw window pointer, so they are removed before the record is
// deleted. Child windows are not destroyed: they lose their parent and live on. The window's proc
// is not told.
void ui_destroy_window(ui_window window)
{
  if (!window) return;
  auto& s = st();
  for (size_t i = 0; i < s.timers.size();)
    if (s.timers[i].window == window) s.timers.erase(s.timers.begin() + long(i));
    else ++i;
  for (size_t i = 0; i < s.posted.size();)
    if (s.posted[i].window == window) s.posted.erase(s.posted.begin() + long(i));
    else ++i;
  for (size_t i = 0; i < s.windows.size(); ++i)
    if (s.windows[i] == window) {
      s.windows.erase(s.windows.begin() + long(i));
      break;
    }
  for (ui_window other : s.windows)
    if (other->parent == window) other->parent = nullptr;
  delete window;
}

void ui_set_window_user(ui_window window, void* user)
{
  if (window) window->user = user;
}
void* ui_window_user(ui_window window)
{
  return window ? window->user : nullptr;
}
int ui_window_id(ui_window window)
{
  return window ? window->dialog_id : 0;
}
// The pointer belongs to the window and holds until the title is next set or the window is
// destroyed.
const char* ui_window_title(ui_window window)
{
  return window ? window->title.c_str() : "";
}
void ui_set_window_title(ui_window window, const char* title)
{
  if (window) window->title = title ? title : "";
}
ui_window ui_window_parent(ui_window window)
{
  return window ? window->parent : nullptr;
}
void ui_set_window_parent(ui_window window, ui_window parent)
{
  if (window) window->parent = parent;
}

int ui_get_window_rect(ui_window window, ui_rect* out)
{
  if (!window || !out) return 0;
  *out = window->rect;
  return 1;
}

// The client area is the outer size less the frame, with its origin at 0, 0. A default dialog 662
// wide with frame_x 6 gives 656. A window smaller than its frame gives 0 rather than a negative
// size.
int ui_get_client_rect(ui_window window, ui_rect* out)
{
  if (!window || !out) return 0;
  int w = window->rect.right - window->rect.left - window->frame_x;
  int h = window->rect.bottom - window->rect.top - window->frame_y;
  *out = {0, 0, w < 0 ? 0 : w, h < 0 ? 0 : h};
  return 1;
}

// Takes outer sizes and stores right and bottom as exclusive edges: x 100 with width 662 gives
// right 762.
int ui_set_window_rect(ui_window window, int x, int y, int width, int height)
{
  if (!window) return 0;
  window->rect = {x, y, x + width, y + height};
  return 1;
}

int ui_desktop_rect(ui_rect* out)
{
  if (!out) return 0;
  *out = {0, 0, 1920, 1080};
  return 1;
}

int ui_system_metric(int index)
{
  switch (index) {
  case UI_SM_CXSCREEN: return 1920;
  case UI_SM_CYSCREEN: return 1080;
  case UI_SM_CYCAPTION: return kCaption;
  case UI_SM_CXDLGFRAME: return kFrameX;
  case UI_SM_CYDLGFRAME: return kFrameY;
  default: return 0;
  }
}

// Calls the window's proc directly and returns its result. A null window, proc or event gives 0,
// which callers can't tell from a handler that returned 0.
long long ui_send(ui_window window, const ui_event* event)
{
  if (!window || !window->proc || !event) return 0;
  return window->proc(window, event);
}

int ui_item_set_text(ui_window window, int id, const char* text)
{
  ui_control* c = item(window, id);
  if (!c) return 0;
  c->text = text ? text : "";
  return 1;
}

int ui_item_append_text(ui_window window, int id, const char* text)
{
  ui_control* c = item(window, id);
  if (!c) return 0;
  c->text += text ? text : "";
  return 1;
}

int ui_item_get_text(ui_window window, int id, char* out, int capacity)
{
  ui_control* c = item(window, id);
  if (!c) {
    if (out && capacity > 0) out[0] = 0;
    return 0;
  }
  return copy_text(c->text, out, capacity);
}

int ui_item_enable(ui_window window, int id, int enabled)
{
  ui_control* c = item(window, id);
  if (!c) return 0;
  int was = c->enabled ? 0 : 1;  // like EnableWindow: non-zero when it was disabled
  c->enabled = enabled != 0;
  return was;
}
int ui_item_is_enabled(ui_window window, int id)
{
  ui_control* c = item(window, id);
  return c && c->enabled ? 1 : 0;
}
int ui_item_show(ui_window window, int id, int visible)
{
  ui_control* c = item(window, id);
  if (!c) return 0;
  // Returns the earlier visibility, non-zero when it was shown; this is the opposite sense to
  // ui_item_enable.
  int was = c->visible ? 1 : 0;
  c->visible = visible != 0;
  return was;
}
int ui_item_is_visible(ui_window window, int id)
{
  ui_control* c = item(window, id);
  return c && c->visible ? 1 : 0;
}
int ui_item_set_check(ui_window window, int id, int state)
{
  ui_control* c = item(window, id);
  if (!c) return 0;
  c->check = state;
  return 1;
}
int ui_item_get_check(ui_window window, int id)
{
  ui_control* c = item(window, id);
  return c ? c->check : 0;
}
// Returns the index of the new entry, or -1 for a null window. Entries go at the end without
// sorting, so indices already handed out stay valid until the list is cleared.
int ui_item_add_string(ui_window window, int id, const char* text, long long data)
{
  ui_control* c = item(window, id);
  if (!c) return -1;
  c->items.push_back(text ? text : "");
  c->data.push_back(data);
  return int(c->items.size()) - 1;
}
int ui_item_clear_list(ui_window window, int id)
{
  ui_control* c = item(window, id);
  if (!c) return 0;
  c->items.clear();
  c->data.clear();
  c->cursel = -1;
  return 1;
}
int ui_item_count(ui_window window, int id)
{
  ui_control* c = item(window, id);
  return c ? int(c->items.size()) : 0;
}
// A bad index gives -1 and empties the buffer, while an entry with empty text gives 0, so the two
// cases can be told apart.
int ui_item_get_string(ui_window window, int id, int index, char* out, int capacity)
{
  ui_control* c = item(window, id);
  if (!c || index < 0 || index >= int(c->items.size())) {
    if (out && capacity > 0) out[0] = 0;
    return -1;
  }
  return copy_text(c->items[size_t(index)], out, capacity);
}
long long ui_item_get_data(ui_window window, int id, int index)
{
  ui_control* c = item(window, id);
  // Data that is itself -1 looks the same as a bad index; check the index against ui_item_count
  // where that matters.
  if (!c || index < 0 || index >= int(c->data.size())) return -1;
  return c->data[size_t(index)];
}
int ui_item_set_cursel(ui_window window, int id, int index)
{
  ui_control* c = item(window, id);
  if (!c) return -1;
  // An index out of range clears the selection instead of keeping the old one, so passing -1 is
  // the way to deselect.
  if (index < 0 || index >= int(c->items.size())) {
    c->cursel = -1;
    return -1;
  }
  c->cursel = index;
  return index;
}
int ui_item_get_cursel(ui_window window, int id)
{
  ui_control* c = item(window, id);
  return c ? c->cursel : -1;
}
int ui_item_get_rect(ui_window window, int id, ui_rect* out)
{
  ui_control* c = item(window, id);
  if (!c || !out) return 0;
  *out = c->rect;
  return 1;
}
int ui_item_set_rect(ui_window window, int id, const ui_rect* rect)
{
  ui_control* c = item(window, id);
  if (!c || !rect) return 0;
  c->rect = *rect;
  return 1;
}
int ui_item_invalidate(ui_window window, int id)
{
  ui_control* c = item(window, id);
  if (!c) return 0;
  ++c->invalidations;
  return 1;
}
int ui_item_invalidations(ui_window window, int id)
{
  ui_control* c = item(window, id);
  return c ? c->invalidations : 0;
}

// Nothing is drawn here: the call is counted and its last rectangle and palette index are kept for
// ui_last_fill.
int ui_fill_rect_palette(ui_window window, const ui_rect* rect, int palette_index)
{
  if (!window || !rect) return 0;
  ++window->fills;
  window->last_fill = *rect;
  window->last_fill_index = palette_index;
  return 1;
}

int ui_fill_count(ui_window window)
{
  return window ? window->fills : 0;
}

int ui_last_fill(ui_window window, ui_rect* rect, int* palette_index)
{
  // Before the first fill there is nothing to report, so the outputs are left untouched. Either
  // output pointer may be null.
  if (!window || !window->fills) return 0;
  if (rect) *rect = window->last_fill;
  if (palette_index) *palette_index = window->last_fill_index;
  return 1;
}

// Device and logical units are the same here, so the coordinates stay as they are and the result
// only tells whether the arguments were usable.
int ui_device_to_logical(ui_window window, int* x, int* y)
{
  return window && x && y ? 1 : 0;
}

// The entry is logged first, so the log holds the box whoever answers it. The reply then comes
// from the backend, else from a scripted answer at the front of the queue, else from the default
// button.
int ui_message_box(ui_window owner, const char* text, const char* caption, unsigned flags)
{
  log_add(UI_LOG_MESSAGE, text ? text : "", caption ? caption : "", flags);
  if (st().backend && st().backend->message_box) return st().backend->message_box(owner, text, caption, flags);
  ui_answer a;
  if (take_answer(UI_ANSWER_MESSAGE, 0, &a)) return a.code;
  return default_button(flags);
}

int ui_beep(unsigned type)
{
  log_add(UI_LOG_BEEP, "", "", type);
  if (st().backend && st().backend->beep) return st().backend->beep(type);
  return 1;
}

// Headless dialogs have the client area of 656 by 428 pixels (328 by 214 dialog units at
// base units 8 and 16) inside a dialog frame with a caption.
static ui_window make_dialog(int id, ui_window owner, ui_proc proc)
{
  const ui_template* t = id ? ui_find_template(id) : nullptr;
  const int cw = t && t->width > 0 ? t->width : 656, ch = t && t->height > 0 ? t->height : 428;
  // The frame counts on both sides and the caption once: 2 * 3 = 6 across and 2 * 3 + 19 = 25
  // down. The default client area of 656 by 428 thus makes a window of 662 by 453.
  int fx = 2 * kFrameX, fy = 2 * kFrameY + kCaption;
  ui_window w = ui_create_window("", 100, 100, cw + fx, ch + fy, proc);
  w->frame_x = fx;
  w->frame_y = fy;
  w->dialog_id = id;
  w->parent = owner;
  if (t) {
    if (t->title) w->title = t->title;
    for (int i = 0; i < t->count; ++i) {
      const ui_control_def& d = t->controls[i];
      // The text is copied into the control, so a dialog already built doesn't change when its
      // template is replaced. Should two definitions share an id, the later one overwrites the
      // text and rectangle.
      ui_control& c = w->controls[d.id];
      c.text = d.text ? d.text : "";
      c.rect = {d.x, d.y, d.x + d.width, d.y + d.height};
    }
  }
  return w;
}

// Stores the pointer, not a copy. A template with an id already registered takes the old one's
// place, so lookups by id stay unambiguous.
void ui_register_template(const ui_template* tmpl)
{
  if (!tmpl) return;
  auto& ts = st().templates;
  for (auto& t : ts)
    if (t->id == tmpl->id) {
      t = tmpl;
      return;
    }
  ts.push_back(tmpl);
}

const ui_template* ui_find_template(int id)
{
  for (const ui_template* t : st().templates)
    if (t->id == id) return t;
  return nullptr;
}

// Builds the window, sends the init event, obtains a result and destroys the window before
// returning. The dialog handle must not be used after this call; handlers have to copy out what
// they need before it ends.
int ui_dialog_run(int dialog_id, ui_window owner, ui_proc proc, long long param)
{
  log_add(UI_LOG_DIALOG, "", "", unsigned(dialog_id));
  ui_window w = make_dialog(dialog_id, owner, proc);
  ui_event init{UI_EV_INIT, 0, 0, param};
  ui_send(w, &init);
  int code = UI_IDCANCEL;
  // A handler may end the dialog during init. Neither the backend nor the answer queue is then
  // consulted, so a scripted answer stays queued for the next request.
  if (w->ended) {
    code = w->end_code;
  } else if (st().backend && st().backend->dialog_run) {
    code = st().backend->dialog_run(w);
    // A code given to ui_dialog_end wins over the backend's return value, as it does over a
    // script's result below.
    if (w->ended) code = w->end_code;
  } else {
    ui_answer a;
    if (take_answer(UI_ANSWER_DIALOG, dialog_id, &a)) {
      // The answer was copied out and popped beforehand, so the script may push further answers or
      // run nested dialogs without disturbing this one.
      int r = a.script ? a.script(w, a.user) : a.code;
      code = w->ended ? w->end_code : r;
    } else {
      // No answer scripted: the dialog is cancelled as Esc would.
      ui_event close{UI_EV_COMMAND, UI_IDCANCEL, 0, 0};
      ui_send(w, &close);
      code = w->ended ? w->end_code : UI_IDCANCEL;
    }
  }
  ui_destroy_window(w);
  return code;
}

// Only marks the dialog; the window stays usable until ui_dialog_run or run_chooser destroys it. A
// second call replaces the code.
void ui_dialog_end(ui_window dialog, int code)
{
  if (!dialog) return;
  dialog->ended = true;
  dialog->end_code = code;
}

int ui_dialog_ended(ui_window dialog)
{
  return dialog && dialog->ended ? 1 : 0;
}

int ui_dialog_end_code(ui_window dialog)
{
  return dialog && dialog->ended ? dialog->end_code : 0;
}

long long ui_dialog_command(ui_window dialog, int id, int code)
{
  ui_event e{UI_EV_COMMAND, id, code, 0};
  return ui_send(dialog, &e);
}

// Shared by the open and save choosers. The hook gets the init event, then INITDONE, with the
// folder and file already set, so it can read them from either. With no backend and no chooser
// answer at the front of the queue, the result is 0, as if cancelled.
static int run_chooser(ui_chooser* c, int save)
{
  if (!c) return 0;
  log_add(UI_LOG_CHOOSER, c->title ? c->title : "", "", save ? 1u : 0u);
  ui_window w = make_dialog(c->template_id, c->owner, c->hook);
  w->chooser = c;
  w->chooser_folder = c->initial_folder ? c->initial_folder : "";
  w->chooser_file = c->file ? c->file : "";
  ui_event init{UI_EV_INIT, 0, 0, c->param};
  ui_send(w, &init);
  ui_event done{UI_EV_NOTIFY, UI_CDN_INITDONE, 0, 0};
  ui_send(w, &done);
  int result = 0;
  if (st().backend && st().backend->chooser_run) {
    result = st().backend->chooser_run(w, save);
  } else {
    ui_answer a;
    if (take_answer(UI_ANSWER_CHOOSER, 0, &a)) {
      // The path is selected before the script runs, so the hook has seen SELCHANGE and the script
      // finds the file in place.
      if (!a.path.empty()) ui_chooser_select(w, a.path.c_str());
      int r = a.script ? a.script(w, a.user) : a.code;
      if (w->ended) r = w->end_code;
      else if (r == 1 && !a.script) r = ui_chooser_accept(w) ? 1 : 0;
      result = r == 1 ? 1 : 0;
    }
  }
  // The caller's file buffer is written on success alone; after a cancel it keeps its initial
  // text. A path longer than the buffer is cut to file_capacity - 1 bytes.
  if (result && c->file && c->file_capacity > 0) copy_text(w->chooser_file, c->file, c->file_capacity);
  ui_destroy_window(w);
  return result;
}

int ui_open_chooser(ui_chooser* chooser)
{
  return run_chooser(chooser, 0);
}
int ui_save_chooser(ui_chooser* chooser)
{
  return run_chooser(chooser, 1);
}
ui_chooser* ui_chooser_of(ui_window window)
{
  return window ? window->chooser : nullptr;
}
int ui_chooser_folder(ui_window window, char* out, int capacity)
{
  if (!window || !window->chooser) return -1;
  return copy_text(window->chooser_folder, out, capacity);
}
// The folder is stored before the event goes out, so a hook reading it during FOLDERCHANGE sees
// the new one. Selection and type changes keep the same order.
int ui_chooser_set_folder(ui_window window, const char* folder)
{
  if (!window || !window->chooser) return 0;
  window->chooser_folder = folder ? folder : "";
  ui_event e{UI_EV_NOTIFY, UI_CDN_FOLDERCHANGE, 0, 0};
  ui_send(window, &e);
  return 1;
}
int ui_chooser_select(ui_window window, const char* path)
{
  if (!window || !window->chooser) return 0;
  window->chooser_file = path ? path : "";
  ui_event e{UI_EV_NOTIFY, UI_CDN_SELCHANGE, 0, 0};
  ui_send(window, &e);
  return 1;
}
int ui_chooser_file_path(ui_window window, char* out, int capacity)
{
  if (!window || !window->chooser) return -1;
  return copy_text(window->chooser_file, out, capacity);
}
int ui_chooser_set_type(ui_window window, int filter_index)
{
  if (!window || !window->chooser) return 0;
  window->chooser->filter_index = filter_index;
  ui_event e{UI_EV_NOTIFY, UI_CDN_TYPECHANGE, 0, 0};
  ui_send(window, &e);
  return 1;
}
int ui_chooser_accept(ui_window window)
{
  if (!window || !window->chooser) return 0;
  ui_event e{UI_EV_NOTIFY, UI_CDN_FILEOK, 0, 0};
  // A non-zero reply from the hook refuses the file and leaves the chooser open. A window without
  // a proc accepts.
  if (window->proc && ui_send(window, &e) != 0) return 0;
  ui_dialog_end(window, 1);
  return 1;
}

// Setting a timer that exists already changes nothing and gives the id again, so it can't fire
// twice in one pump.
int ui_set_timer(ui_window window, int id, int milliseconds)
{
  if (!window) return 0;
  for (const ui_timer& t : st().timers)
    if (t.window == window && t.id == id) return id;
  st().timers.push_back({window, id});
  return id;
}
int ui_kill_timer(ui_window window, int id)
{
  auto& ts = st().timers;
  for (size_t i = 0; i < ts.size(); ++i)
    if (ts[i].window == window && ts[i].id == id) {
      ts.erase(ts.begin() + long(i));
      return 1;
    }
  return 0;
}
int ui_timer_active(ui_window window, int id)
{
  for (const ui_timer& t : st().timers)
    if (t.window == window && t.id == id) return 1;
  return 0;
}
int ui_post(ui_window window, const ui_event* event)
{
  if (!window || !event) return 0;
  st().posted.push_back({window, *event});
  return 1;
}
// Discards the window's queued events without delivering them and returns how many there were.
// Events of other windows keep their order.
int ui_drain(ui_window window)
{
  auto& q = st().posted;
  int n = 0;
  for (size_t i = 0; i < q.size();)
    if (q[i].window == window) {
      q.erase(q.begin() + long(i));
      ++n;
    } else {
      ++i;
    }
  return n;
}

// A backend's pump replaces all of this. Otherwise posted events go out first, in posting order,
// then each active timer fires once; the result counts both.
int ui_pump(void)
{
  if (st().backend && st().backend->pump) return st().backend->pump();
  int n = 0;
  std::deque<ui_posted> now;
  // The queue is emptied by the swap before any handler runs. Events that handlers post land in
  // the fresh queue and wait for the next pump, so a handler that posts again can't keep this loop
  // going.
  now.swap(st().posted);
  for (const ui_posted& p : now) {
    ui_send(p.window, &p.event);
    ++n;
  }
  // Fire the timers active at this moment; one that a handler kills is skipped.
  std::vector<ui_timer> due = st().timers;
  for (const ui_timer& t : due) {
    // Destroying a window removes its timers too, so this test also skips timers whose window an
    // earlier timer handler destroyed. It compares the pointer without following it.
    if (!ui_timer_active(t.window, t.id)) continue;
    ui_event e{UI_EV_TIMER, t.id, 0, 0};
    ui_send(t.window, &e);
    ++n;
  }
  return n;
}

// Returns the previous state, so a caller can restore it after nested work. Any non-zero value is
// stored as 1, and the backend is told even when the state hasn't changed.
int ui_set_busy_cursor(int busy)
{
  int was = st().busy;
  st().busy = busy ? 1 : 0;
  if (st().backend && st().backend->set_cursor) st().backend->set_cursor(st().busy);
  return was;
}
int ui_busy_cursor(void)
{
  return st().busy;
}

// The pixels are not copied, so the buffer must outlive its use as the icon. A null buffer or a
// size of 0 or less clears pointer and sizes together.
void ui_set_program_icon(const unsigned char* rgba, int width, int height)
{
  bool ok = rgba && width > 0 && height > 0;
  st().icon = ok ? rgba : nullptr;
  st().icon_width = ok ? width : 0;
  st().icon_height = ok ? height : 0;
}

// Both size pointers must be non-null, as they are written even when there is no icon; the sizes
// are then 0 and the result is null.
const unsigned char* ui_program_icon(int* width, int* height)
{
  *width = st().icon_width;
  *height = st().icon_height;
  return st().icon;
}

// Without a backend each character is 7 pixels wide. UTF-8 continuation bytes (10xxxxxx) are
// skipped, so "a" followed by a two-byte character counts as 2 and gives 14. Null text gives 0.
int ui_text_width(const char* text)
{
  if (st().backend && st().backend->text_width) return st().backend->text_width(text);
  int n = 0;
  for (const unsigned char* p = (const unsigned char*)(text ? text : ""); *p; ++p)
    if ((*p & 0xc0) != 0x80) ++n;  // one cell per character of the UTF-8 text
  return n * 7;
}

// The path is copied, but script and user are kept as passed and must stay valid until the answer
// is used or cleared.
void ui_script_push(int kind, int id, int code, const char* path, ui_script script, void* user)
{
  st().answers.push_back({kind, id, code, path ? path : "", script, user});
}
void ui_script_clear(void)
{
  st().answers.clear();
}
// A count above 0 after a run shows answers that nothing asked for, or that an answer of another
// kind ahead of them held back.
int ui_script_pending(void)
{
  return int(st().answers.size());
}

int ui_log_count(void)
{
  return int(st().log.size());
}
int ui_log_kind_at(int index)
{
  return index >= 0 && index < ui_log_count() ? st().log[size_t(index)].kind : 0;
}
// The pointer goes into the log itself and may dangle once another entry is added or the log is
// cleared; copy the text to keep it. The same holds for the caption.
const char* ui_log_text(int index)
{
  return index >= 0 && index < ui_log_count() ? st().log[size_t(index)].text.c_str() : "";
}
const char* ui_log_caption(int index)
{
  return index >= 0 && index < ui_log_count() ? st().log[size_t(index)].caption.c_str() : "";
}
unsigned ui_log_flags(int index)
{
  return index >= 0 && index < ui_log_count() ? st().log[size_t(index)].flags : 0u;
}
void ui_log_clear(void)
{
  st().log.clear();
}

// The table is kept by pointer and must outlive its use. Null goes back to the headless behaviour.
void ui_set_backend(const ui_backend* backend)
{
  st().backend = backend;
}

// Clears answers, log, timers, posted events and the busy state. Windows, templates, the icon and
// the backend remain, so windows still open must be destroyed separately.
void ui_reset(void)
{
  auto& s = st();
  s.answers.clear();
  s.log.clear();
  s.timers.clear();
  s.posted.clear();
  s.busy = 0;
}
