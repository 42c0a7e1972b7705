#include "glyphwright/app/bridge/millcore_bridge.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#include "glyphwright/app/bridge/release_probe.h"
#include "glyphwright/app/settings.h"
#include "glyphwright/app/trace.h"
#include "glyphwright/gw_errors.h"
#include "glyphwright/util/gw_files.h"
#include "platform/dynlib/dynlib.h"

namespace {

typedef int (*exec_fn)(const char* command_line, int reserved);
typedef int (*init_fn)(int mode, const char* folder);
typedef void (*vers_fn)(char* buffer);

// Held only between load_dll_dm and unload_dll_dm.
struct bridge_state {
  void* library;
  exec_fn exec;
  init_fn init;
  vers_fn vers;
};
bridge_state s_bridge = {nullptr, nullptr, nullptr, nullptr};
std::string s_load_error;

}  // namespace

int millcore_library_path(char* out, int capacity)
{
  char folder[GW_MAX_PATH];
  if (g_paths.program_folder[0]) std::snprintf(folder, sizeof folder, "%s", g_paths.program_folder);
  else if (get_module_folder(folder, 1) != 0) folder[0] = 0;
  int n = std::snprintf(out, size_t(capacity), "%s%s", folder, GW_MILLCORE_LIBRARY);
  return n >= 0 && n < capacity ? 0 : -1;
}

int load_dll_dm(void)
{
  unload_dll_dm();
  s_load_error.clear();
  char path[GW_MAX_PATH];
  if (millcore_library_path(path, sizeof path) != 0) {
    s_load_error = "the program folder's path is too long";
    return -1;
  }
  void* library = platform::openLibrary(path, &s_load_error);
  if (!library) return -1;
  exec_fn exec = reinterpret_cast<exec_fn>(platform::librarySymbol(library, "exec_sheetmill"));
  init_fn init = reinterpret_cast<init_fn>(platform::librarySymbol(library, "init_sheetmill"));
  vers_fn vers = reinterpret_cast<vers_fn>(platform::librarySymbol(library, "vers_sheetmill"));
  if (!exec || !init || !vers) {
    s_load_error = std::string("the library has no export ") +
                   (!exec ? "exec_sheetmill" : !init ? "init_sheetmill" : "vers_sheetmill");
    platform::closeLibrary(library);
    return -1;
  }
  s_bridge = {library, exec, init, vers};
  return 0;
}

const char* millcore_load_error(void)
{
  return s_load_error.c_str();
}

int unload_dll_dm(void)
{
  if (s_bridge.library) platform::closeLibrary(s_bridge.library);
  s_bridge = {nullptr, nullptr, nullptr, nullptr};
  return 0;
}

int dll_is_loaded(void)
{
  return s_bridge.library ? 1 : 0;
}

int print_dll_version(void)
{
  char version[GW_VERSION_BUFFER_SIZE];
  std::memset(version, 0, sizeof version);
  if (s_bridge.vers) s_bridge.vers(version);
  version[sizeof version - 1] = 0;
  trace_printf("\nsheetmill DLL version is %s\n\n", version);
  return 0;
}

int run_sheetmill(const char* input, const char* output, const char* switches)
{
  char command_line[GW_COMMAND_LINE_SIZE];
  int n = std::snprintf(command_line, sizeof command_line, " \"%s\" \"%s\" %s", input ? input : "",
                        output ? output : "", switches ? switches : "");
  if (n < 0 || n >= int(sizeof command_line)) {
    trace_printf("sheetmill command line too long: \"%s\"\n", input ? input : "");
    return GW_ERR_PATH_TOO_LONG;
  }
  if (load_dll_dm() != 0) {
    trace_printf("1 load_dll_dm() FAILED:\n");
    return GW_ERR_NO_LIBRARY;
  }
  print_dll_version();
  int result = s_bridge.exec(command_line, 0);
  unload_dll_dm();
  return result > 0 ? 0 : result;
}

int resave_drawing(const char* path)
{
  return run_sheetmill(path, path, GW_SWITCHES_RESAVE);
}

void r2000_copy_switches(char* out, int capacity)
{
  int n = std::snprintf(out, size_t(capacity), GW_SWITCHES_R2000_FORMAT, GW_R2000_EXPLODE_FLAGS);
  if (n >= 0 && n < capacity) std::snprintf(out + n, size_t(capacity - n), "%s", GW_SWITCHES_R2000_TAIL);
}

namespace {

// Millcore's host looks for fonts and shape files first in the folders of the environment
// variable ACAD (separated by ';'). For the R2000 copy it gets the folders the replace mode
// searches, in that order: the drawing's own folder, then the search paths of the settings.
// The variable's earlier value is restored after the call.
class font_folders_for_millcore
{
public:
  explicit font_folders_for_millcore(const char* drawing)
  {
    const char* before = std::getenv("ACAD");
    m_had = before != nullptr;
    if (m_had) m_before = before;
    std::string list, d = drawing ? drawing : "";
    size_t cut = d.find_last_of('/');
    if (cut != std::string::npos) list = d.substr(0, cut + 1);
    for (int i = 0; i < g_settings.search_path_count; ++i) {
      if (!list.empty()) list += ';';
      list += g_settings.search_paths[i];
    }
    if (m_had && !m_before.empty()) list += (list.empty() ? "" : ";") + m_before;
    setenv("ACAD", list.c_str(), 1);
  }
  ~font_folders_for_millcore()
  {
    if (m_had)
      setenv("ACAD", m_before.c_str(), 1);
    else
      unsetenv("ACAD");
  }
  font_folders_for_millcore(const font_folders_for_millcore&) = delete;
  font_folders_for_millcore& operator=(const font_folders_for_millcore&) = delete;

private:
  bool m_had = false;
  std::string m_before;
};

}  // namespace

namespace {

std::vector<std::string> s_copy_notes;

// The lines "N entities of kind K ..." of a Millcore log, in their order.
std::vector<std::string> entity_lines_of_log(const std::string& path)
{
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    static const std::string kind = " entities of kind ";
    if (digits > 0 && line.compare(digits, kind.size(), kind) == 0) lines.push_back(line);
  }
  return lines;
}

}  // namespace

const std::vector<std::string>& millcore_copy_notes() { return s_copy_notes; }

int drawing_for_toolkit(const char* drawing, char* out)
{
  out[0] = 0;
  s_copy_notes.clear();
  trace_printf("shx_get_pre_2004\n");
  int release = drawing_release_index(drawing, drawing_kind_of(drawing));
  trace_printf("iacadver==%d\n", release);
  if (release <= GW_RELEASE_R12) {
    int n = std::snprintf(out, GW_MAX_PATH, "%s", drawing ? drawing : "");
    if (n >= GW_MAX_PATH) {
      out[0] = 0;
      return GW_ERR_PATH_TOO_LONG;
    }
    return GW_OK;
  }
  char temp[GW_MAX_PATH], folder[GW_MAX_PATH], copy[GW_MAX_PATH], switches[64];
  get_temp_folder("", temp);
  // Each run makes its copy in a folder of its own, so that runs at the same time never
  // take or delete each other's copy, and a copy left by an earlier run cannot pass for
  // this conversion's result.
  int n = std::snprintf(folder, sizeof folder, "%s%s", temp, GW_R2000_COPY_FOLDER);
  if (n < 0 || n >= int(sizeof folder)) return GW_ERR_PATH_TOO_LONG;
  if (!mkdtemp(folder)) {
    trace_printf("cannot make a folder for the R2000 copy in %s\n", temp);
    return GW_ERR_FAILED;
  }
  n = std::snprintf(copy, sizeof copy, "%s/%s", folder, GW_R2000_COPY_NAME);
  if (n < 0 || n >= int(sizeof copy)) {
    rmdir(folder);
    return GW_ERR_PATH_TOO_LONG;
  }
  r2000_copy_switches(switches, sizeof switches);
  trace_printf("%s -> %s %s\n", drawing, copy, switches);
  // Millcore's log of the copy goes beside it: its lines on entities exploded, converted or
  // left out on the way are what the replace run reports of the copy.
  std::string log = std::string(folder) + "/" + GW_R2000_COPY_LOG;
  std::string log_switch = "/LOG=" + log;
  if (log_switch.find_first_of(" \t") != std::string::npos) log_switch = "\"" + log_switch + "\"";
  std::string all_switches = std::string(switches) + " " + log_switch;
  int rc = 0;
  {
    font_folders_for_millcore fonts(drawing);
    rc = run_sheetmill(drawing, copy, all_switches.c_str());
  }
  s_copy_notes = entity_lines_of_log(log);
  std::remove(log.c_str());
  if (rc != 0) {
    remove_toolkit_copy(copy);
    return rc;
  }
  std::snprintf(out, GW_MAX_PATH, "%s", copy);
  return GW_OK;
}

void remove_toolkit_copy(const char* copy)
{
  if (!copy || !copy[0]) return;
  std::remove(copy);
  const char* slash = std::strrchr(copy, '/');
  if (!slash) return;
  std::string folder(copy, size_t(slash - copy));
  rmdir(folder.c_str());  // only when empty: a folder holding anything else stays
}
