// Viewers and documents.
#include "glyphwright/util/gw_viewer.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "glyphwright/gw_errors.h"
#include "glyphwright/util/gw_chars.h"
#include "glyphwright/util/gw_filetest.h"
#include "glyphwright/util/gw_path.h"
#include "platform/shell/shell.h"
#include "platform/ui/ui.h"

// Module state of the viewer layer.
struct gw_viewer_state {
  // Stays empty until util_set_program_folder is called; place_document then leaves document names
  // as they are.
  char program_folder[GW_MAX_PATH];  // folder of the running program
};
static gw_viewer_state s_viewer;

void util_set_program_folder(const char* folder)
{
  gw_chars::copy_n(s_viewer.program_folder, folder ? folder : "", GW_MAX_PATH);
}

// Appends the blank-separated words of a parameter text to the argument list.
static void add_words(std::vector<std::string>* args, const char* text)
{
  // Quotes have no special meaning here, so a quoted value with a blank is still split. That's why
  // the callers add the document to the list themselves, as one argument.
  const char* p = text ? text : "";
  while (*p) {
    while (*p == ' ') ++p;
    const char* start = p;
    while (*p && *p != ' ') ++p;
    // Trailing blanks leave an empty word at the end, which must not become an argument.
    if (p > start) args->emplace_back(start, size_t(p - start));
  }
}

// The pointers refer to the strings in args, which must stay unchanged until shell_spawn returns.
// The closing null marks the end of the list.
static int spawn_args(const std::vector<std::string>& args)
{
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  return shell_spawn(argv.data());
}

// A document that isn't null selects the text naming both files, even if it's empty; only
// start_program passes one. The caption is text 10 of the string table.
static void start_failed(ui_window owner, const char* program, const char* document)
{
  char msg[GW_MAX_PATH * 2 + 80];
  if (document) std::snprintf(msg, sizeof msg, "Could not start the program\n\n%s\n\nfor the file\n\n%s", program, document);
  else if (program && *program) std::snprintf(msg, sizeof msg, "Could not start the program\n\n%s", program);
  else std::snprintf(msg, sizeof msg, "Could not start the viewer program.");
  ui_message_box(owner, msg, res_text_a(10), UI_MB_ICONINFORMATION);
}

// program, then first and second (document and parameters in the caller's order).
static int start_with(ui_window owner, const char* program, const char* first, const char* first_words,
                      int* pid_out)
{
  std::vector<std::string> args;
  // The program is also the first argument, by the usual argv convention. It's added even when
  // empty, but then nothing is started: pid stays 0 and the failure box appears.
  args.emplace_back(program ? program : "");
  if (first && *first) args.emplace_back(first);
  add_words(&args, first_words);
  int pid = program && *program ? spawn_args(args) : 0;
  if (pid_out) *pid_out = pid;
  if (pid <= 0) start_failed(owner, program, nullptr);
  return pid > 0 ? 1 : 0;
}

// Passes the document before the parameters, the reverse of start_viewer_tracked.
int start_viewer(ui_window owner, const char* program, const char* document, const char* parameters)
{
  return start_with(owner, program, document, parameters, nullptr);
}

int start_viewer_long(ui_window owner, const char* program, const char* document, const char* parameters)
{
  return start_with(owner, program, document, parameters, nullptr);
}

// Puts the parameters before the document: "-p 3" and "my file.pdf" give the arguments "-p", "3"
// and "my file.pdf". The process number goes to process_out, or 0 when the start failed.
int start_viewer_tracked(ui_window owner, const char* program, const char* document, const char* parameters,
                         int* process_out)
{
  std::vector<std::string> args;
  args.emplace_back(program ? program : "");
  add_words(&args, parameters);
  if (document && *document) args.emplace_back(document);
  int pid = program && *program ? spawn_args(args) : 0;
  if (process_out) *process_out = pid > 0 ? pid : 0;
  if (pid <= 0) start_failed(owner, program, nullptr);
  return pid > 0 ? 1 : 0;
}

// Takes the document before the program, unlike the start_viewer functions, and names both in the
// failure box.
int start_program(ui_window owner, const char* document, const char* program)
{
  std::vector<std::string> args;
  args.emplace_back(program ? program : "");
  if (document && *document) args.emplace_back(document);
  int pid = program && *program ? spawn_args(args) : 0;
  // Null is replaced by an empty text, because start_failed prints both names with %s.
  if (pid <= 0) start_failed(owner, program ? program : "", document ? document : "");
  return pid > 0 ? 1 : 0;
}

// A document named without a folder is taken from the program folder.
static void place_document(const char* document, char* out)
{
  char folder[GW_MAX_PATH];
  get_folder(document, folder);
  // Only a bare name is moved to the program folder; one that has a folder part, relative or
  // absolute, is copied as it is.
  if (!folder[0] && s_viewer.program_folder[0]) {
    gw_chars::copy_n(out, s_viewer.program_folder, GW_MAX_PATH);
    add_slash(out);
    gw_chars::cat_n(out, document, GW_MAX_PATH);
  } else {
    gw_chars::copy_n(out, document, GW_MAX_PATH);
  }
}

// The meaning of the result depends on the path taken. With a viewer it's 1 for started and 0 for
// failed; through the association, success is a value above 32, and lower values are failures.
int open_in_viewer(ui_window owner, const char* viewer, const char* document, const char* parameters)
{
  char doc[GW_MAX_PATH] = "";
  if (document && *document) place_document(document, doc);
  if (viewer && *viewer) return start_viewer(owner, viewer, doc, parameters);
  return open_by_association(owner, doc, parameters);
}

int open_in_viewer_tracked(ui_window owner, const char* viewer, const char* document, const char* parameters,
                           int* process_out)
{
  // Cleared first, because the association path never sets it: 0 then tells the caller there's no
  // process to follow.
  if (process_out) *process_out = 0;
  char doc[GW_MAX_PATH] = "";
  if (document && *document) place_document(document, doc);
  if (viewer && *viewer) return start_viewer_tracked(owner, viewer, doc, parameters, process_out);
  return open_by_association(owner, doc, parameters);
}

// Hands on the document exactly as given, without looking in the program folder as open_in_viewer
// does.
int open_with(ui_window owner, const char* viewer, const char* document, const char* parameters)
{
  if (viewer && *viewer) return start_viewer_long(owner, viewer, document, parameters);
  return open_by_association(owner, document, parameters);
}

void association_message(int code, const char* document, char* out, int capacity)
{
  char ext[GW_MAX_PATH];
  get_ext(document, ext);
  // Two texts are combined: a main one and, for some codes, a detail in brackets. Code 2 gives
  // 1494 with 1495 behind it. Code 31 has no detail and picks its main text by the extension,
  // ignoring case.
  int main_text = 1494;
  if (code == 31)
    main_text = (strcasecmp(ext, ".dxf") == 0 || strcasecmp(ext, ".dwg") == 0) ? 1493 : 1492;
  int detail = 0;
  switch (code) {
  case 2: detail = 1495; break;
  case 3: detail = 1496; break;
  case 5: detail = 1497; break;
  case 8: detail = 1498; break;
  case 26: detail = 1499; break;
  case 27: detail = 1500; break;
  default: break;
  }
  const char* bare = ext[0] == '.' ? ext + 1 : ext;
  // The two texts must come from different slots; with res_text_a twice, the second load would
  // overwrite the first before snprintf reads it. Text 1492 serves as a format itself, so in the
  // string table it may hold at most two %s and no other conversion. Both receive the extension
  // without its dot.
  if (detail) std::snprintf(out, size_t(capacity), "%s\n\n( %s. )", res_text_a(main_text), res_text_b(detail));
  else if (main_text == 1492) std::snprintf(out, size_t(capacity), res_text_a(1492), bare, bare);
  else std::snprintf(out, size_t(capacity), "%s", res_text_a(main_text));
}

int open_by_association(ui_window owner, const char* document, const char* parameters)
{
  (void)parameters;  // the desktop opener takes the document alone
  // Nothing to open returns 0 without a message, so a caller that wants one must show it.
  if (!document || !*document) return 0;
  int r = shell_open_document(document);
  // A result of 2 for a file that does exist is turned into 33, which counts as success, so no
  // message appears for it.
  if (r == 2 && file_exists(document)) r = 33;
  if (r > 32) return r;
  char msg[2048];
  association_message(r, document, msg, sizeof msg);
  // The message was composed into msg before this, so loading the caption into the slot of
  // res_text_a can't disturb it.
  ui_message_box(owner, msg, res_text_a(10), UI_MB_ICONINFORMATION);
  return r;
}

int is_own_viewer(const char* program)
{
  static const char* const kViewers[19] = {
      "gwview.exe",   "gwview32.exe", "gwview4.exe",  "gwview5.exe",  "gwviewde.exe", "gwviewfr.exe", "gwviewit.exe",
      "gwviewes.exe", "gwviewjp.exe", "brview.exe",   "brview32.exe", "brview2.exe",  "brview3.exe",  "brviewde.exe",
      "brviewfr.exe", "brviewit.exe", "brviewes.exe", "brviewjp.exe", "brviewlt.exe"};
  // The folder is ignored and so is case, but the name must include its extension to match.
  const char* name = file_name_of(program ? program : "");
  for (const char* v : kViewers)
    if (strcasecmp(name, v) == 0) return 1;
  return 0;
}
