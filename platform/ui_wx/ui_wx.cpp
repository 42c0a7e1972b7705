// The wxWidgets backend of the user-interface seam.
#include "platform/ui_wx/ui_wx.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/icon.h>
#include <wx/generic/filectrlg.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <gtk/gtk.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace {

// Set only once the toolkit runs and the backend is installed. A second ui_wx_start returns 0
// without starting again, and ui_wx_stop does nothing while this is false.
bool g_started = false;
// Holds only 0 or 1: it records whether this backend has a busy cursor open, and does not count
// nested requests.
int g_busy_depth = 0;

// The scripted input, shared by every window: the window on top runs it.
std::vector<std::string> g_script;
// The first window reads the script file. Later windows go on with the lines still left in
// g_script, so one script runs through a whole chain of dialogs.
bool g_script_loaded = false;
// The last steps the script ran, with the title of the window that ran each: what a failed
// script prints, so that its log tells where it went astray.
std::deque<std::string> g_script_trail;
class seam_window;
// Open windows in the order they were made. The last one is the modal window on top, the only one
// whose on_script takes lines. The pointers are not owned: the constructor adds its window and the
// destructor removes it.
std::vector<seam_window*> g_stack;

// An empty variable counts as unset. The answer decides two things: whether windows start their
// script timer, and whether message boxes are answered without being shown.
const char* script_path(void)
{
  const char* p = std::getenv("UI_WX_SCRIPT");
  return p && *p ? p : nullptr;
}

wxString from_utf8(const std::string& s)
{
  return wxString::FromUTF8(s.c_str());
}

std::string to_utf8(const wxString& s)
{
  return std::string(s.utf8_str());
}

// Reads a control's text from the model without its carriage returns. Text widgets hold lines
// ended by a bare line feed, so a text kept with CR LF would differ from the widget at every sync
// and be written again each time. The buffer starts zeroed and limits a text to 65535 bytes.
std::string item_text(ui_window w, int id)
{
  std::vector<char> buf(65536);
  ui_item_get_text(w, id, buf.data(), int(buf.size()));
  std::string s(buf.data());
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '\r') out += c;
  return out;
}

// The model's list entries in order, each read through a buffer of 1024 bytes. sync compares these
// same strings with the widget's, to see whether the list has to be filled again.
std::vector<std::string> item_strings(ui_window w, int id)
{
  std::vector<std::string> out;
  char buf[1024];
  int n = ui_item_count(w, id);
  for (int i = 0; i < n; ++i) {
    ui_item_get_string(w, id, i, buf, sizeof buf);
    out.push_back(buf);
  }
  return out;
}

// A chooser's filter pairs ("text\0pattern\0...\0\0") in wx's form ("text|pattern|...").
wxString wx_filter(const char* filter)
{
  // Each step jumps over one text and its NUL, and the empty text at the end stops the loop:
  // "Text\0*.txt\0\0" gives "Text|*.txt". A null filter becomes a single entry that shows all
  // files.
  wxString out;
  if (!filter) return "All files (*)|*";
  for (const char* p = filter; *p; p += std::strlen(p) + 1) {
    if (!out.empty()) out += "|";
    out += wxString::FromUTF8(p);
  }
  return out;
}

// One modal window over the seam's control model. Widget events write the new state into the
// model, then send the command to the program, then call after(), which either closes the window
// or copies the model back onto the widgets. The program therefore only touches the model, and a
// 50 ms timer brings over changes that no widget event caused. The object lives on the stack of
// run_window.
class seam_window : public wxDialog {
 public:
  seam_window(ui_window w, int chooser_mode)  // chooser_mode: -1 dialog, 0 open, 1 save
      : wxDialog(nullptr, wxID_ANY, from_utf8(ui_window_title(w)), wxDefaultPosition, wxDefaultSize,
                 wxDEFAULT_DIALOG_STYLE),
        w_(w), chooser_mode_(chooser_mode), pump_(this), script_timer_(this)
  {
    // The same font that wx_text_width measures with, so that widths the program computes fit what
    // is drawn here.
    SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    SetBackgroundColour(wxColour(236, 236, 236));
    set_program_icon();
    build();
    // Both timers send the same event type to this window. Binding by timer id is what keeps the
    // pump and the script apart.
    Bind(wxEVT_TIMER, &seam_window::on_pump, this, pump_.GetId());
    Bind(wxEVT_TIMER, &seam_window::on_script, this, script_timer_.GetId());
    Bind(wxEVT_CLOSE_WINDOW, &seam_window::on_close, this);
    Bind(wxEVT_CHAR_HOOK, &seam_window::on_key, this);
    Bind(wxEVT_MOVE, [this](wxMoveEvent& e) {
      // The seam's rectangle follows the real window, so the program remembers where it was.
      wxRect r = GetScreenRect();
      ui_set_window_rect(w_, r.x, r.y, r.width, r.height);
      e.Skip();
    });
    // Edit boxes and lists are made empty, so this first pass gives them the model's contents
    // before the window shows.
    sync();
    pump_.Start(50);
    if (const char* path = script_path()) {
      if (!g_script_loaded) {
        g_script_loaded = true;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line))
          if (!line.empty() && line[0] != '#') g_script.push_back(line);
      }
      // Script lines run one per tick, 200 ms apart. The time limit of waitfor counts these ticks,
      // so it changes with this period.
      script_timer_.Start(200);
    }
    g_stack.push_back(this);
  }
  // Once this window is off the stack, the one below is on top again and its own script timer
  // carries on with the next line.
  ~seam_window() override
  {
    for (size_t i = 0; i < g_stack.size(); ++i)
      if (g_stack[i] == this) g_stack.erase(g_stack.begin() + long(i));
  }

 private:
  // Ties a control number of the model to the widget that shows it. The widget is a child of the
  // dialog, which deletes it.
  struct widget {
    int id;
    int kind;
    wxWindow* window;
  };

  // The request behind this window. Callers test it for null before they use it.
  ui_chooser* chooser() const { return ui_chooser_of(w_); }

  // With a template the window is made of the template's controls. A chooser without one gets a
  // file list and two buttons, and a plain dialog without one stays an empty area of 640 by 420.
  void build(void)
  {
    const ui_template* t = ui_find_template(ui_window_id(w_));
    int width = t ? t->width : 640, height = t ? t->height : 420;
    if (!t && chooser_mode_ >= 0) make_files(10, 10, 620, 340);
    if (t) {
      for (int i = 0; i < t->count; ++i) make(t->controls[i]);
    } else if (chooser_mode_ >= 0) {
      // The model holds the texts the widgets show: a button it knows no text of would lose its label.
      ui_item_set_text(w_, UI_IDOK, chooser_mode_ ? "Save" : "Open");
      ui_item_set_text(w_, UI_IDCANCEL, "Cancel");
      add(UI_IDOK, UI_CTL_BUTTON, new wxButton(this, wxID_ANY, chooser_mode_ ? "Save" : "Open", wxPoint(440, 370),
                                                wxSize(90, 30)));
      add(UI_IDCANCEL, UI_CTL_BUTTON,
          new wxButton(this, wxID_ANY, "Cancel", wxPoint(540, 370), wxSize(90, 30)));
    }
    // Template sizes are client pixels, so the frame and title bar come on top of them.
    SetClientSize(width, height);
  }

  // Registers a widget and connects its events. The handlers capture the control number, not a
  // pointer into widgets_, because that vector moves its elements as it grows. Where a control has
  // a state, the handler stores it in the model before the command goes out, so the program's
  // procedure already reads the new value.
  void add(int id, int kind, wxWindow* window)
  {
    widgets_.push_back({id, kind, window});
    by_window_[window] = widgets_.size() - 1;
    switch (kind) {
      case UI_CTL_BUTTON:
      case UI_CTL_PICTURE: window->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { command(id, 0); }); break;
      case UI_CTL_CHECK:
        window->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent& e) {
          ui_item_set_check(w_, id, e.IsChecked() ? 1 : 0);
          command(id, 0);
        });
        break;
      case UI_CTL_RADIO:
        // The whole group is written, not just the button chosen. If the old button kept its check
        // in the model, the next sync would switch it on again and undo the click.
        window->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) {
          for (const widget& x : widgets_)
            if (x.kind == UI_CTL_RADIO && group_of_[x.id] == group_of_[id]) ui_item_set_check(w_, x.id, x.id == id ? 1 : 0);
          command(id, 0);
        });
        break;
      case UI_CTL_EDIT:
        // Typing raises this event, and so does SetValue in a script. sync uses ChangeValue, which
        // raises none, so a text coming from the model is not sent back as a user's change.
        window->Bind(wxEVT_TEXT, [this, id](wxCommandEvent& e) {
          ui_item_set_text(w_, id, to_utf8(e.GetString()).c_str());
          command(id, UI_EN_CHANGE);
        });
        break;
      case UI_CTL_COMBO:
        // A choice is reported twice, as a changed selection and then as a closed list, so
        // procedures waiting for either code get it. The first command may end the dialog; the
        // second then finds done_ set in finish and does not end it again.
        window->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent& e) {
          ui_item_set_cursel(w_, id, e.GetSelection());
          command(id, UI_CBN_SELCHANGE);
          command(id, UI_CBN_CLOSEUP);
        });
        break;
      case UI_CTL_LIST:
        window->Bind(wxEVT_LISTBOX, [this, id](wxCommandEvent& e) {
          ui_item_set_cursel(w_, id, e.GetSelection());
          command(id, 1);
        });
        break;
      default: break;
    }
  }

  // Makes the file list and starts it from the chooser request. Only the last part of the proposed
  // file is used, "/home/plan.txt" giving "plan.txt"; the folder comes from initial_folder, or is
  // the current directory when that is null.
  void make_files(int x, int y, int width, int height)
  {
    ui_chooser* c = chooser();
    long style = chooser_mode_ == 1 ? wxFC_SAVE : wxFC_OPEN;
    wxString folder = c && c->initial_folder ? wxString::FromUTF8(c->initial_folder) : wxGetCwd();
    wxString name;
    if (c && c->file && c->file[0]) {
      std::string f = c->file;
      size_t slash = f.find_last_of('/');
      name = from_utf8(slash == std::string::npos ? f : f.substr(slash + 1));
    }
    files_ = new wxGenericFileCtrl(this, wxID_ANY, folder, name, wx_filter(c ? c->filter : nullptr), style,
                                   wxPoint(x, y), wxSize(width, height));
    // The request counts filters from 1 and the control from 0, so a request for filter 2 sets
    // index 1. A value below 1 leaves the control's first choice.
    if (c && c->filter_index >= 1) files_->SetFilterIndex(c->filter_index - 1);
    // Events caused by reading the list again are dropped here, since the user selected nothing. A
    // selection that the seam turns down with 0 stops before after().
    files_->Bind(wxEVT_FILECTRL_SELECTIONCHANGED, [this](wxFileCtrlEvent&) {
      if (relisting_) return;
      if (!ui_chooser_select(w_, to_utf8(files_->GetPath()).c_str())) return;
      after();
    });
    // The seam gets folders with a closing slash: "/tmp" is passed as "/tmp/", while "/" stays as
    // it is.
    files_->Bind(wxEVT_FILECTRL_FOLDERCHANGED, [this](wxFileCtrlEvent&) {
      if (relisting_) return;
      std::string dir = to_utf8(files_->GetDirectory());
      if (!dir.empty() && dir.back() != '/') dir += '/';
      ui_chooser_set_folder(w_, dir.c_str());
      after();
    });
    files_->Bind(wxEVT_FILECTRL_FILTERCHANGED, [this](wxFileCtrlEvent&) {
      ui_chooser_set_type(w_, files_->GetFilterIndex() + 1);
      after();
    });
    files_->Bind(wxEVT_FILECTRL_FILEACTIVATED, [this](wxFileCtrlEvent&) { accept(); });
    std::string folder_text = to_utf8(files_->GetDirectory());
    if (!folder_text.empty() && folder_text.back() != '/') folder_text += '/';
    if (c) {
      // The chooser's state starts where the control stands.
      std::string d = folder_text;
      // This already notifies the hook, while the window is still being built. after() is not
      // called here; the constructor's sync picks up whatever the hook changed in the model.
      ui_chooser_set_folder(w_, d.c_str());
    }
  }

  // Makes the widget for one template entry. Kinds not listed make nothing. Edit boxes ignore the
  // template's text here, because sync fills them from the model.
  void make(const ui_control_def& d)
  {
    wxPoint at(d.x, d.y);
    wxSize size(d.width, d.height);
    wxString text = from_utf8(d.text ? d.text : "");
    switch (d.kind) {
      case UI_CTL_FILES: make_files(d.x, d.y, d.width, d.height); return;
      case UI_CTL_LABEL: add(d.id, d.kind, new wxStaticText(this, wxID_ANY, text, at, size, wxST_NO_AUTORESIZE)); return;
      case UI_CTL_BUTTON: add(d.id, d.kind, new wxButton(this, wxID_ANY, text, at, size)); return;
      case UI_CTL_PICTURE: {
        // The button shows a single character and carries its text as the tooltip.
        auto* b = new wxButton(this, wxID_ANY, picture_label(text), at, size, wxBU_EXACTFIT);
        b->SetToolTip(text);
        add(d.id, d.kind, b);
        return;
      }
      case UI_CTL_CHECK: add(d.id, d.kind, fitted(new wxCheckBox(this, wxID_ANY, text, at, size))); return;
      case UI_CTL_RADIO: {
        // A radio button after a control of another kind starts a new group.
        bool first = widgets_.empty() || widgets_.back().kind != UI_CTL_RADIO;
        // A group is named by the id of its first button. For radios 10 and 11, a label, then
        // radio 12, the groups are 10, 10 and 12. This has to run before add, while
        // widgets_.back() is still the preceding control.
        group_of_[d.id] = first ? d.id : group_of_[widgets_.back().id];
        add(d.id, d.kind, fitted(new wxRadioButton(this, wxID_ANY, text, at, size, first ? wxRB_GROUP : 0)));
        return;
      }
      case UI_CTL_EDIT: add(d.id, d.kind, new wxTextCtrl(this, wxID_ANY, "", at, size)); return;
      case UI_CTL_MULTILINE:
        add(d.id, d.kind, new wxTextCtrl(this, wxID_ANY, "", at, size, wxTE_MULTILINE | wxTE_READONLY));
        return;
      case UI_CTL_LIST: add(d.id, d.kind, new wxListBox(this, wxID_ANY, at, size)); return;
      case UI_CTL_COMBO: add(d.id, d.kind, new wxChoice(this, wxID_ANY, at, size)); return;
      case UI_CTL_GROUP: add(d.id, d.kind, new wxStaticBox(this, wxID_ANY, text, at, size)); return;
      default: return;
    }
  }

  // A check box or radio button no smaller than its box and label need: GTK refuses a smaller
  // one with a warning and cuts its label.
  static wxWindow* fitted(wxWindow* window)
  {
    // Each side grows on its own: a box given 120 by 14 that needs 85 by 22 becomes 120 by 22.
    const wxSize best = window->GetBestSize(), size = window->GetSize();
    window->SetSize(wxSize(std::max(size.x, best.x), std::max(size.y, best.y)));
    return window;
  }

  // Picks the character by the exact tooltip text, with "_" for all others. sync skips picture
  // buttons, so the model's longer text does not replace it.
  static wxString picture_label(const wxString& tip)
  {
    if (tip == "Help") return "?";
    if (tip == "About") return "i";
    if (tip == "Settings") return "S";
    return "_";
  }

  // The model's state onto the widgets.
  void sync(void)
  {
    SetTitle(from_utf8(ui_window_title(w_)));
    // Widgets are written only where they differ from the model. This runs with every pump tick,
    // and writing regardless would keep moving the caret and the scroll position and redrawing the
    // lists.
    for (const widget& x : widgets_) {
      wxWindow* win = x.window;
      bool shown = ui_item_is_visible(w_, x.id) != 0;
      if (win->IsShown() != shown) win->Show(shown);
      bool enabled = ui_item_is_enabled(w_, x.id) != 0;
      if (win->IsEnabled() != enabled) win->Enable(enabled);
      std::string text = item_text(w_, x.id);
      switch (x.kind) {
        case UI_CTL_LABEL:
        case UI_CTL_BUTTON:
        case UI_CTL_GROUP:
          if (to_utf8(win->GetLabel()) != text) win->SetLabel(from_utf8(text));
          break;
        case UI_CTL_CHECK: {
          auto* c = static_cast<wxCheckBox*>(win);
          if (to_utf8(c->GetLabel()) != text) c->SetLabel(from_utf8(text));
          if (c->GetValue() != (ui_item_get_check(w_, x.id) != 0)) c->SetValue(ui_item_get_check(w_, x.id) != 0);
          break;
        }
        case UI_CTL_RADIO: {
          auto* r = static_cast<wxRadioButton*>(win);
          if (to_utf8(r->GetLabel()) != text) r->SetLabel(from_utf8(text));
          bool on = ui_item_get_check(w_, x.id) != 0;
          // Buttons are only ever switched on here; the toolkit itself clears the others of the
          // group.
          if (on && !r->GetValue()) r->SetValue(true);
          break;
        }
        case UI_CTL_EDIT:
        case UI_CTL_MULTILINE: {
          auto* t = static_cast<wxTextCtrl*>(win);
          if (to_utf8(t->GetValue()) != text) {
            // ChangeValue raises no text event. SetValue would come back through the edit handler
            // and send the program a change it had made itself.
            t->ChangeValue(from_utf8(text));
            // New text moves the caret to the start, so the panel is scrolled down to show its
            // latest line.
            if (x.kind == UI_CTL_MULTILINE) t->ShowPosition(t->GetLastPosition());
          }
          break;
        }
        case UI_CTL_LIST:
        case UI_CTL_COMBO: {
          // The cast goes through the widget's real class first. The item container is a second
          // base of these classes, and a direct cast from the window pointer could not adjust the
          // address.
          auto* list = static_cast<wxItemContainer*>(x.kind == UI_CTL_LIST ? static_cast<wxItemContainer*>(
                                                                                 static_cast<wxListBox*>(win))
                                                                           : static_cast<wxChoice*>(win));
          std::vector<std::string> items = item_strings(w_, x.id);
          bool same = int(list->GetCount()) == int(items.size());
          for (size_t i = 0; same && i < items.size(); ++i) same = to_utf8(list->GetString(unsigned(i))) == items[i];
          if (!same) {
            list->Clear();
            for (const std::string& s : items) list->Append(from_utf8(s));
          }
          // Read after the list was filled, because Clear drops the widget's selection. The
          // model's -1 for no selection becomes wxNOT_FOUND.
          int sel = ui_item_get_cursel(w_, x.id);
          if (list->GetSelection() != sel) list->SetSelection(sel < 0 ? wxNOT_FOUND : sel);
          break;
        }
        default: break;
      }
    }
    // The file type the program chose (a change of mode moves it).
    if (ui_chooser* c = files_ ? chooser() : nullptr)
      if (c->filter_index >= 1 && files_->GetFilterIndex() != c->filter_index - 1) files_->SetFilterIndex(c->filter_index - 1);
    // When saving, the name the program put into the model goes to the file control without its
    // folder, "/tmp/plan.txt" as "plan.txt". An empty name leaves the control as it is.
    if (files_ && chooser_mode_ == 1) {
      std::string name = item_text(w_, UI_CHOOSER_NAME);
      size_t slash = name.find_last_of('/');
      if (slash != std::string::npos) name = name.substr(slash + 1);
      if (!name.empty() && to_utf8(files_->GetFilename()) != name) files_->SetFilename(from_utf8(name));
    }
  }

  // Has to follow each call that can run the program's procedure. ui_dialog_end only marks the
  // model, so this is where the mark turns into leaving the modal loop.
  void after(void)
  {
    if (ui_dialog_ended(w_)) {
      finish(0);
      return;
    }
    sync();
  }

  // Ends the modal loop once, however many nested handlers get here. The code given to EndModal
  // carries no result: run_window reads that from the model.
  void finish(int fallback)
  {
    if (done_) return;
    done_ = true;
    pump_.Stop();
    script_timer_.Stop();
    (void)fallback;
    EndModal(wxID_OK);
  }

  // Sends a control's command to the program. A chooser without a template has only the two
  // buttons made in build, so OK and Cancel are carried out here; with a template all commands go
  // to the program.
  void command(int id, int code)
  {
    if (chooser_mode_ >= 0 && !ui_find_template(ui_window_id(w_))) {
      if (id == UI_IDOK) {
        accept();
        return;
      }
      if (id == UI_IDCANCEL) {
        ui_dialog_end(w_, 0);
        after();
        return;
      }
    }
    ui_dialog_command(w_, id, code);
    after();
  }

  // Selects the path in the seam and asks it to accept. If the hook refuses the file, the dialog
  // has not ended, and after() merely refreshes the window, which stays open.
  void accept(void)
  {
    if (files_) {
      std::string path = to_utf8(files_->GetPath());
      // For saving, the path is put together from folder and file name, since the file need not
      // exist in the list: "/tmp" and "a.txt" give "/tmp/a.txt".
      if (chooser_mode_ == 1 && !files_->GetFilename().empty()) {
        path = to_utf8(files_->GetDirectory());
        if (!path.empty() && path.back() != '/') path += '/';
        path += to_utf8(files_->GetFilename());
      }
      ui_chooser_select(w_, path.c_str());
    }
    ui_chooser_accept(w_);
    after();
  }

  void on_pump(wxTimerEvent&)
  {
    // Delivers posted events and fires the seam's timers while the modal loop runs. Either may end
    // this dialog, hence the test of done_ before the file list is touched.
    ui_pump();
    after();
    if (!done_) relist_when_changed();
  }

  // The file list follows its folder as a Windows chooser does: when a file appears in it or
  // goes (the folder's change time moves), the list is read again. The program is not told:
  // its selection stays, and the list shows it selected again.
  void relist_when_changed()
  {
    if (!files_) return;
    struct stat st;
    std::string folder = to_utf8(files_->GetDirectory());
    if (stat(folder.c_str(), &st) != 0) return;
    // The first look at a folder only records its time, because the control has just read it. A
    // later tick in the same folder with another time, compared down to the nanosecond, reads the
    // list again.
    const bool same_folder = folder == listed_folder_;
    const bool changed = st.st_mtim.tv_sec != listed_time_.tv_sec || st.st_mtim.tv_nsec != listed_time_.tv_nsec;
    listed_folder_ = folder;
    listed_time_ = st.st_mtim;
    if (!same_folder || !changed) return;
    // Keeps the selection and folder handlers quiet during the refresh. The name is taken first,
    // as reading the folder again can lose the selection.
    relisting_ = true;
    const wxString name = files_->GetFilename();
    files_->GetFileList()->UpdateFiles();
    if (!name.empty()) files_->SetFilename(name);
    relisting_ = false;
  }

  // The names the file list shows, one a line.
  bool write_listing(const std::string& file)
  {
    std::ofstream out(file);
    if (!out || !files_) return false;
    wxFileListCtrl* list = files_->GetFileList();
    for (long i = 0; i < list->GetItemCount(); ++i) out << to_utf8(list->GetItemText(i)) << "\n";
    // The flush brings out write errors, such as a full disk, before the result is returned.
    return bool(out.flush());
  }

  // The program is asked first and may end the dialog itself. Otherwise a chooser closes as
  // cancelled whatever the answer was, while a dialog stays open on a non-zero answer. On zero it
  // gets a Cancel command, and is ended with UI_IDCANCEL if its procedure did not end it.
  void on_close(wxCloseEvent&)
  {
    ui_event e{UI_EV_CLOSE, 0, 0, 0};
    long long handled = ui_send(w_, &e);
    if (!ui_dialog_ended(w_)) {
      if (chooser_mode_ >= 0) {
        ui_dialog_end(w_, 0);
      } else if (!handled) {
        ui_dialog_command(w_, UI_IDCANCEL, 0);
        if (!ui_dialog_ended(w_)) ui_dialog_end(w_, UI_IDCANCEL);
      }
    }
    after();
  }

  void on_key(wxKeyEvent& e)
  {
    // This hook sees keys before the focused control does, so every other key must be skipped or
    // typing would stop working. Esc is not passed on, which keeps the toolkit's own Esc handling
    // out.
    if (e.GetKeyCode() != WXK_ESCAPE) {
      e.Skip();
      return;
    }
    // Esc does nothing in a chooser with its own panel (the main window); elsewhere it cancels.
    if (chooser_mode_ >= 0 && ui_find_template(ui_window_id(w_))) return;
    command(UI_IDCANCEL, 0);
  }

  // Null when no widget has the number. The pointer stays good after construction, since widgets
  // are only added while the window is built.
  widget* find(int id)
  {
    for (widget& x : widgets_)
      if (x.id == id) return &x;
    return nullptr;
  }

  // A script that cannot go on ends the program at once with status 3: its windows would wait
  // for input that never comes.
  [[noreturn]] void fail(const std::string& why)
  {
    std::fprintf(stderr, "ui script: %s\n", why.c_str());
    for (const std::string& step : g_script_trail) std::fprintf(stderr, "  after: %s\n", step.c_str());
    // _Exit runs no destructors and flushes no streams, so output still in the buffers would be
    // lost without these calls.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(3);
  }

  // The program's icon from the seam, when it has one.
  void set_program_icon()
  {
    int width = 0, height = 0;
    const unsigned char* rgba = ui_program_icon(&width, &height);
    if (!rgba) return;
    wxImage image(width, height);
    image.InitAlpha();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Four bytes a pixel, row by row: at width 32, pixel (3, 2) starts at byte 4 * (2 * 32 +
        // 3) = 268.
        const unsigned char* p = rgba + 4 * (y * width + x);
        image.SetRGB(x, y, p[0], p[1], p[2]);
        image.SetAlpha(x, y, p[3]);
      }
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    SetIcon(icon);
  }

  // The icon the window gives the desktop, as a PNG.
  bool save_icon(const std::string& file)
  {
    // GTK lends this picture and keeps owning it, so it is not released here, unlike the one made
    // in screenshot.
    GdkPixbuf* icon = gtk_window_get_icon(GTK_WINDOW(GetHandle()));
    return icon && gdk_pixbuf_save(icon, file.c_str(), "png", nullptr, nullptr) != FALSE;
  }

  bool screenshot(const std::string& file)
  {
    // The window's own pixels, read back from the display through GDK (a wx screen context
    // cannot be read on GTK 3).
    Update();
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    // Pending events were handled just before, so the latest repaint is in the picture. The GDK
    // window is null until the widget is realized.
    GdkWindow* gw = gtk_widget_get_window(GetHandle());
    if (!gw) return false;
    wxSize size = GetClientSize();
    GdkPixbuf* pixels = gdk_pixbuf_get_from_window(gw, 0, 0, size.x, size.y);
    if (!pixels) return false;
    gboolean ok = gdk_pixbuf_save(pixels, file.c_str(), "png", nullptr, nullptr);
    g_object_unref(pixels);
    return ok != FALSE;
  }

  // Every button, check box, radio button and static text of the window, its own and those
  // inside other controls (the file list's), and the file list itself, one line each: kind,
  // shown, left, right, top, bottom, needed width, label.
  bool write_labels(const std::string& file)
  {
    std::ofstream out(file);
    if (!out) return false;
    out << "window " << GetClientSize().x << " " << GetClientSize().y << "\n";
    // Walks the nested controls with a list instead of recursion. It takes from the end, so the
    // lines do not come out in the order the controls were made.
    std::vector<wxWindow*> pending(GetChildren().begin(), GetChildren().end());
    while (!pending.empty()) {
      wxWindow* win = pending.back();
      pending.pop_back();
      for (wxWindow* child : win->GetChildren()) pending.push_back(child);
      const char* kind = dynamic_cast<wxCheckBox*>(win)          ? "check"
                         : dynamic_cast<wxRadioButton*>(win)     ? "radio"
                         : dynamic_cast<wxButton*>(win)          ? "button"
                         : dynamic_cast<wxStaticText*>(win)      ? "label"
                         : dynamic_cast<wxGenericFileCtrl*>(win) ? "files"
                                                                 : nullptr;
      if (!kind) continue;
      const wxPoint at = GetScreenPosition();
      const wxRect r = win->GetScreenRect();
      // Places are relative to the dialog. GetRight and GetBottom give the last pixel inside,
      // hence the + 1: a control at 110, 90 wide, in a dialog at 100 is written as 10 and 100.
      out << kind << " " << (win->IsShownOnScreen() ? 1 : 0) << " " << r.x - at.x << " "
          << r.GetRight() + 1 - at.x << " " << r.y - at.y << " " << r.GetBottom() + 1 - at.y << " "
          << win->GetBestSize().x << " " << to_utf8(win->GetLabel()) << "\n";
    }
    return bool(out.flush());
  }

  // Runs one script line per tick by driving the real widgets and their handlers, so a script
  // takes the same path through the model as a user. Lines that cannot be carried out end the
  // program through fail.
  void on_script(wxTimerEvent&)
  {
    // A line may open a modal window or let events run before it returns. busy_script_ keeps this
    // window from starting another line meanwhile; the new window has its own flag and, being on
    // top, takes the next lines.
    if (done_ || busy_script_ || g_stack.empty() || g_stack.back() != this) return;
    std::vector<std::string>& script_ = g_script;
    if (script_.empty()) fail("the script ended while the window \"" + to_utf8(GetTitle()) + "\" is open");
    busy_script_ = true;
    std::string line = script_.front();
    script_.erase(script_.begin());  // taken before it runs: it may open another window
    // A waiting line comes by at every tick. Only its first try is recorded, or it would push the
    // other steps out of the twelve kept.
    if (line.rfind("waitfor", 0) != 0 || waited_ == 0) {
      g_script_trail.push_back("[" + to_utf8(GetTitle()) + "] " + line);
      if (g_script_trail.size() > 12) g_script_trail.pop_front();
    }
    // "choose 1105 2" gives the verb "choose", the rest "1105 2" and the id 1105; the index 2 is
    // read later. For verbs that take a path, the id and the widget found with it are not used.
    std::string verb = line.substr(0, line.find(' '));
    std::string rest = line.size() > verb.size() ? line.substr(verb.size() + 1) : "";
    int id = std::atoi(rest.c_str());
    widget* x = find(id);
    if (verb == "select") {
      if (!files_) fail("no file list for: " + line);
      else {
        files_->SetPath(from_utf8(rest));
        // The event is sent by hand so that the handler bound in make_files runs as it does for a
        // user's selection.
        wxFileCtrlEvent e(wxEVT_FILECTRL_SELECTIONCHANGED, files_, files_->GetId());
        files_->ProcessWindowEvent(e);
      }
    } else if (verb == "filter") {
      if (!files_) fail("no file list for: " + line);
      else {
        files_->SetFilterIndex(id - 1);
        wxFileCtrlEvent e(wxEVT_FILECTRL_FILTERCHANGED, files_, files_->GetId());
        e.SetFilterIndex(id - 1);
        files_->ProcessWindowEvent(e);
      }
    } else if (verb == "click" || verb == "check") {
      if (!x) fail("no control for: " + line);
      else if (!x->window->IsEnabled()) fail("control is disabled: " + line);
      else {
        wxEventType type = x->kind == UI_CTL_CHECK   ? wxEVT_CHECKBOX
                           : x->kind == UI_CTL_RADIO ? wxEVT_RADIOBUTTON
                                                     : wxEVT_BUTTON;
        // A hand-made event does not change the widget, so the box is toggled first. Its new state
        // then goes into the event, where the handler reads it with IsChecked.
        if (x->kind == UI_CTL_CHECK) static_cast<wxCheckBox*>(x->window)->SetValue(!static_cast<wxCheckBox*>(x->window)->GetValue());
        if (x->kind == UI_CTL_RADIO) static_cast<wxRadioButton*>(x->window)->SetValue(true);
        wxCommandEvent e(type, x->window->GetId());
        e.SetEventObject(x->window);
        if (x->kind == UI_CTL_CHECK) e.SetInt(static_cast<wxCheckBox*>(x->window)->GetValue() ? 1 : 0);
        x->window->ProcessWindowEvent(e);
      }
    } else if (verb == "choose") {
      int n = std::atoi(rest.substr(rest.find(' ') + 1).c_str());
      if (!x || x->kind != UI_CTL_COMBO) fail("no drop-down list for: " + line);
      else {
        auto* c = static_cast<wxChoice*>(x->window);
        c->SetSelection(n);
        wxCommandEvent e(wxEVT_CHOICE, c->GetId());
        e.SetEventObject(c);
        e.SetInt(n);
        c->ProcessWindowEvent(e);
      }
    } else if (verb == "text") {
      // No event is made by hand for text: SetValue raises the text event itself, which updates
      // the model and sends the command.
      if (!x || x->kind != UI_CTL_EDIT) fail("no edit box for: " + line);
      else static_cast<wxTextCtrl*>(x->window)->SetValue(from_utf8(rest.substr(rest.find(' ') + 1)));
    } else if (verb == "waitfor") {
      // A minute (300 ticks) for the control to become enabled.
      if (!ui_item_is_enabled(w_, id)) {
        if (++waited_ >= 300) fail("timed out: " + line);
        // The line goes back to the front and is tried again at the next tick, which leaves the
        // modal loop free to do the work being waited for.
        g_script.insert(g_script.begin(), line);
        busy_script_ = false;
        return;
      }
      // The next waitfor gets its full time again, and its first try is recorded in the trail.
      waited_ = 0;
    } else if (verb == "shot") {
      if (!screenshot(rest)) fail("cannot write the picture: " + line);
    } else if (verb == "labels") {
      if (!write_labels(rest)) fail("cannot write the labels: " + line);
    } else if (verb == "listing") {
      if (!write_listing(rest)) fail("cannot write the file list: " + line);
    } else if (verb == "icon") {
      if (!save_icon(rest)) fail("the window has no icon: " + line);
    } else if (verb == "close") {
      Close();
      busy_script_ = false;
      return;
    } else {
      fail("unknown line: " + line);
    }
    // The handlers above may have ended the dialog. The object is still there, because EndModal
    // only leaves the loop and run_window destroys the window after ShowModal has returned.
    busy_script_ = false;
  }

  ui_window w_;
  int chooser_mode_;
  wxTimer pump_;
  wxTimer script_timer_;
  // Null in windows without a file list, so it is tested before use. The dialog owns the control.
  wxGenericFileCtrl* files_ = nullptr;
  std::vector<widget> widgets_;
  std::map<wxWindow*, size_t> by_window_;
  std::map<int, int> group_of_;  // radio button id -> first id of its group
  int waited_ = 0;
  // Folder and change time at the last look of relist_when_changed; empty until the first one.
  std::string listed_folder_;
  timespec listed_time_{0, 0};
  bool relisting_ = false;
  bool busy_script_ = false;
  bool done_ = false;
};

// Shows the window until it ends and turns the model's end code into the result. The template and
// the contents are in place before the position is chosen, because the test below needs the real
// size.
int run_window(ui_window w, int chooser_mode)
{
  seam_window window(w, chooser_mode);
  // The place the program gave the window (a stored position), else the screen's centre.
  ui_rect r{0, 0, 0, 0};
  ui_get_window_rect(w, &r);
  wxRect screen = wxGetClientDisplayRect();
  if (r.left != 100 || r.top != 100) {  // the seam makes its windows at (100, 100)
    // A stored place is used only if the window ends within the screen on the right and at the
    // bottom. With a last column of 1919, a window 640 wide stored at 1300 would reach 1940 and is
    // centred instead.
    if (r.left + window.GetSize().x <= screen.GetRight() && r.top + window.GetSize().y <= screen.GetBottom())
      window.Move(r.left, r.top);
    else
      window.CentreOnScreen();
  } else {
    window.CentreOnScreen();
  }
  window.ShowModal();
  // ui_chooser_accept ends a chooser with 1; a dialog's end code is its result.
  if (chooser_mode >= 0) return ui_dialog_end_code(w) == 1 ? 1 : 0;
  // A dialog whose loop ended without an end code counts as cancelled.
  return ui_dialog_ended(w) ? ui_dialog_end_code(w) : UI_IDCANCEL;
}

int wx_dialog_run(ui_window dialog)
{
  return run_window(dialog, -1);
}

int wx_message_box(ui_window, const char* text, const char* caption, unsigned flags)
{
  // The flags pack three choices into separate hex digits: 0x124 is yes and no (4), the question
  // icon (0x20) and the second button as default (0x100).
  unsigned buttons = flags & 0xfu;
  bool second = (flags & 0xf00u) == UI_MB_DEFBUTTON2;
  // A script cannot press the buttons of a message box, so the text goes to stderr and the default
  // button is the answer: 0x124 gives UI_IDNO, 0x24 gives UI_IDYES.
  if (script_path()) {
    std::fprintf(stderr, "message box \"%s\": %s\n", caption ? caption : "", text ? text : "");
    if (buttons == UI_MB_YESNO || buttons == UI_MB_YESNOCANCEL) return second ? UI_IDNO : UI_IDYES;
    return buttons == UI_MB_OKCANCEL && second ? UI_IDCANCEL : UI_IDOK;
  }
  long style = wxCENTRE;
  switch (buttons) {
    case UI_MB_OKCANCEL: style |= wxOK | wxCANCEL | (second ? wxCANCEL_DEFAULT : 0); break;
    case UI_MB_YESNO: style |= wxYES_NO | (second ? wxNO_DEFAULT : 0); break;
    case UI_MB_YESNOCANCEL: style |= wxYES_NO | wxCANCEL | (second ? wxNO_DEFAULT : 0); break;
    default: style |= wxOK; break;
  }
  switch (flags & 0xf0u) {
    case UI_MB_ICONERROR: style |= wxICON_ERROR; break;
    case UI_MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case UI_MB_ICONWARNING: style |= wxICON_WARNING; break;
    case UI_MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
    default: break;
  }
  wxMessageDialog box(nullptr, from_utf8(text ? text : ""), from_utf8(caption ? caption : ""), style);
  switch (box.ShowModal()) {
    case wxID_YES: return UI_IDYES;
    case wxID_NO: return UI_IDNO;
    case wxID_CANCEL: return UI_IDCANCEL;
    default: return UI_IDOK;
  }
}

int wx_beep(unsigned)
{
  wxBell();
  return 1;
}

void wx_set_cursor(int busy)
{
  // The toolkit counts its busy cursors, so begin and end must pair up. Calls with 1, 1, 0 begin
  // once and end once, and a 0 with no cursor open does nothing.
  if (busy && g_busy_depth == 0) {
    wxBeginBusyCursor();
    g_busy_depth = 1;
  } else if (!busy && g_busy_depth) {
    wxEndBusyCursor();
    g_busy_depth = 0;
  }
}

int wx_text_width(const char* text)
{
  // Measures on the screen, so it works before any window is open. The font has to stay the one
  // set in the seam_window constructor.
  wxScreenDC dc;
  dc.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
  return dc.GetTextExtent(wxString::FromUTF8(text ? text : "")).x;
}

int wx_chooser_run(ui_window chooser, int save)
{
  return run_window(chooser, save ? 1 : 0);
}

// The empty third member is filled in by ui_wx_start. The last stays null, so ui_pump keeps the
// seam's own behaviour, which on_pump relies on.
const ui_backend kBackend = {wx_message_box, wx_beep, nullptr, wx_chooser_run, wx_set_cursor, wx_text_width, nullptr};
// Passed to ui_set_backend by address, so it sits here and not in the starting function, where it
// would be gone after the return.
ui_backend g_backend;

}  // namespace

int ui_wx_start(int argc, char** argv)
{
  if (g_started) return 0;
  // wxEntryStart takes the count by reference and may change it as it removes options it knows.
  // The static copy outlives this call.
  static int s_argc;
  s_argc = argc;
  // The application object must be set before the toolkit starts. wxEntryCleanup deletes it, so it
  // is not deleted here.
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(s_argc, argv)) {
    std::fprintf(stderr, "No desktop window can be opened (no display?): running without one.\n");
    return -1;
  }
  if (!wxTheApp || !wxTheApp->CallOnInit()) {
    // The first stage succeeded, so it is undone before giving up.
    wxEntryCleanup();
    std::fprintf(stderr, "The window toolkit could not start: running without a window.\n");
    return -1;
  }
  wxInitAllImageHandlers();
  g_backend = kBackend;
  g_backend.dialog_run = wx_dialog_run;
  // Installed last: a start that fails on the way leaves the headless backend in place, and the
  // caller can go on without windows.
  ui_set_backend(&g_backend);
  g_started = true;
  return 0;
}

void ui_wx_stop(void)
{
  if (!g_started) return;
  // The headless backend comes back before the toolkit shuts down, so later seam calls no longer
  // reach wx functions.
  ui_set_backend(nullptr);
  wxEntryCleanup();
  g_started = false;
}
