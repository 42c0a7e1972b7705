// Settings of "Glyphforge.ini": defaults, the per-user folder, reading and writing back.
#include "glyphwright/app/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "glyphwright/app/panel.h"
#include "glyphwright/util/gw_chars.h"
#include "glyphwright/util/gw_filetest.h"
#include "glyphwright/util/gw_files.h"
#include "glyphwright/util/gw_ini.h"
#include "platform/fs/fs.h"
#include "glyphwright/util/gw_path.h"

// Fills and maintains two global structs, one with folder and file paths and one with option
// values, from an ini text file. locate_user_folder fixes the paths first, then
// load_settings_early and load_settings read the keys, and save_settings_at_exit writes part of
// them back. An empty g_paths.settings_file is the shared sign that there is no per-user file:
// reads then turn to the shipped file, and saving or editing search paths returns an error. The
// ini functions work on a current file and a current section, so each step selects these before it
// touches a key.
gw_paths_state g_paths;
gw_settings_state g_settings;

static const char kSection[] = "Glyphwright";
static const char kSearchSection[] = "SearchPaths";

// Zeroing both structs empties every path and text, and the lines after it set only the defaults
// that differ from zero. Because the paths go too, a call after locate_user_folder drops the
// located folder, and save_settings_at_exit then returns GW_ERR_NO_USER_FOLDER.
void settings_init(void)
{
  std::memset(&g_paths, 0, sizeof g_paths);
  std::memset(&g_settings, 0, sizeof g_settings);
  gw_settings_state& s = g_settings;
  s.resize_main_window = 0.0;
  s.ver_dxf = 4;
  // Must agree with ver_dxf above: release_index_of(4) is 0.
  s.release_index = 0;
  s.last_file_type = 1;
  s.keep_org_dxdwg_format = 1;
  s.replace_shapes_only = 1;
  s.flg_ask_replace = 1;
  s.output_polylines = 1;
  s.decimal_places = 6;
  s.segments = 12;
  // Zero would be a valid corner at the top left of the screen, so "none stored" needs -1.
  for (gw_window_pos& p : s.window_pos) p = {-1, -1};
}

void settings_reset(void)
{
  settings_init();
}

void settings_free(void)
{
  // Entries past the count are ignored, so resetting the count empties the list without touching
  // the texts.
  g_settings.search_path_count = 0;
}

// Only the exact codes 6 and 7 have an index of their own: 6 gives 1, 7 gives 2, and 4 or any
// other value gives 0.
int release_index_of(int ver_dxf)
{
  return ver_dxf == 6 ? 1 : ver_dxf == 7 ? 2 : 0;
}

// Values from -7 to -1 and from 1 to 7 pass unchanged; 0, 8 and -8 all become 4.
int validate_ver_dxf(int ver_dxf)
{
  return (ver_dxf == 0 || ver_dxf > 7 || ver_dxf < -7) ? 4 : ver_dxf;
}

// path = folder + name; GW_ERR_PATH_TOO_LONG when it would not fit.
static int join_path(char* out, const char* folder, const char* name)
{
  size_t a = std::strlen(folder), b = std::strlen(name);
  // The extra 1 is the terminator, so a text that fills the buffer exactly still fits. No
  // separator is inserted: the folder must already end with one.
  if (a + b + 1 > GW_MAX_PATH) {
    // A caller that looks only at the text sees an empty path, not a cut one.
    out[0] = 0;
    return GW_ERR_PATH_TOO_LONG;
  }
  std::memcpy(out, folder, a);
  std::memcpy(out + a, name, b + 1);
  return GW_OK;
}

// Derives both paths from g_paths.program_folder, so it has to run again whenever that folder
// changes. A path that does not fit is left empty, which later code takes as "no such file".
static void set_file_paths(void)
{
  if (join_path(g_paths.shipped_settings_file, g_paths.program_folder, GW_SETTINGS_FILE) != GW_OK)
    g_paths.shipped_settings_file[0] = 0;
  if (join_path(g_paths.toolkit_init_file, g_paths.program_folder, "adinit26.dat") != GW_OK)
    g_paths.toolkit_init_file[0] = 0;
}

// Appends the host's separator unless the folder already ends with one.
static void add_host_slash(char* folder)
{
  size_t n = std::strlen(folder);
  // Either kind of separator counts as present. An empty folder stays empty, since adding a slash
  // would turn it into the root; a folder with no room for one more character is also left alone.
  if (n == 0 || folder[n - 1] == '/' || folder[n - 1] == '\\' || n + 1 >= GW_MAX_PATH) return;
  folder[n] = '/';
  folder[n + 1] = 0;
}

// Works in local buffers and fills the per-user globals only when every step has succeeded. With a
// configuration folder of "/cfg", the result is a two-level folder ending in "GW4.0/", with the
// ini file name added for settings_file. A null program_folder keeps the one already in g_paths,
// and out_folder may be null.
int locate_user_folder(const char* program_folder, char* out_folder)
{
  // Cleared before anything can fail, so every error return leaves the caller an empty text.
  if (out_folder) out_folder[0] = 0;
  // The pointer comparison skips copying the global buffer onto itself when the caller passes
  // g_paths.program_folder.
  if (program_folder && program_folder != g_paths.program_folder)
    gw_chars::copy_n(g_paths.program_folder, program_folder, GW_MAX_PATH);
  // Done before the steps that can fail, because the shipped file is what read_file falls back to
  // when they do.
  set_file_paths();

  char folder[GW_MAX_PATH];
  if (get_appdata_folder(folder) != 0 || !folder[0]) return GW_ERR_NO_USER_FOLDER;
  char step[GW_MAX_PATH];
  add_host_slash(folder);
  // The two buffers take turns as source and target, because join_path copies with memcpy and must
  // not read from the buffer it writes.
  if (join_path(step, folder, "Brenwick") != GW_OK) return GW_ERR_PATH_TOO_LONG;
  // The parent level has to exist before the versioned folder can be made inside it.
  if (make_folder(step, 1) != 0) return GW_ERR_NO_USER_FOLDER;
  add_host_slash(step);
  if (join_path(folder, step, "GW" GW_VERSION_TEXT) != GW_OK) return GW_ERR_PATH_TOO_LONG;
  if (make_folder(folder, 1) != 0) return GW_ERR_NO_USER_FOLDER;
  add_host_slash(folder);
  char ini[GW_MAX_PATH];
  if (join_path(ini, folder, GW_SETTINGS_FILE) != GW_OK) return GW_ERR_PATH_TOO_LONG;

  // From here on nothing returns an error, so settings_file is set only for a folder that could be
  // made.
  gw_chars::copy(g_paths.user_folder, folder);
  gw_chars::copy(g_paths.user_folder_short, folder);  // no short names on this host
  gw_chars::copy(g_paths.settings_file, ini);
  // First run: the shipped copy goes into the per-user folder; an existing copy is kept.
  if (!file_exists(ini) && g_paths.shipped_settings_file[0] && file_exists(g_paths.shipped_settings_file))
    copy_into_folder(GW_SETTINGS_FILE, folder, g_paths.program_folder, 0);
  if (out_folder) gw_chars::copy(out_folder, folder);
  return GW_OK;
}

// The file settings are read from: the per-user copy, or the shipped one when no per-user
// folder could be had (then nothing is written back).
static const char* read_file(void)
{
  return g_paths.settings_file[0] ? g_paths.settings_file : g_paths.shipped_settings_file;
}

// Reads "SearchPaths" keys 0 to 99 into the list.
static void load_search_paths(void)
{
  ini_set_section(kSearchSection);
  // Emptied first, so loading again replaces the list and does not append to it.
  g_settings.search_path_count = 0;
  char value[GW_MAX_PATH];
  for (int i = 0; i < GW_MAX_SEARCH_PATHS; ++i) {
    // One character less than the buffer is offered, which leaves room for the separator that
    // add_slash may append.
    ini_get_string_n(i, "", value, GW_MAX_PATH - 1);
    // Gaps are closed up: if only keys 0 and 5 hold text, they become entries 0 and 1, so an
    // entry's index is not its key number.
    if (!value[0]) continue;
    add_slash(value);
    if (!is_folder(value))
      panel_print(
          "Settings: the search path %s (key %d of [SearchPaths]) is not a folder: no font is found there\n",
          value, i);
    // A path that is not a folder is reported but still listed. The count cannot pass the array,
    // as the loop adds at most one entry for each of its GW_MAX_SEARCH_PATHS turns.
    gw_chars::copy(g_settings.search_paths[g_settings.search_path_count++], value);
  }
}

// The text of a key as the file holds it; empty when the key is missing or empty.
static void raw_value(const char* key, char* out, int capacity)
{
  out[0] = 0;
  ini_get_string(key, "", out, capacity);
}

// A whole number with nothing after it but blanks; false for anything else.
static bool parse_whole(const char* text, long* out)
{
  // strtol sets errno on overflow but never clears it, so an old ERANGE would otherwise reject a
  // good number.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // When no digits were read, end still points at the start of the text.
  if (end == text || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t' || *end == '\r') ++end;
  // Text left after the number rejects the whole value: "12 " is read as 12, but "12.5" and "12mm"
  // are refused.
  if (*end) return false;
  *out = v;
  return true;
}

static const int kAnyInt = 2147483647;  // bound of a key that takes any whole number

// An integer key that must lie in [low, high]. A missing key gives the default silently; a
// value that is not such a number says so on the panel and gives the default.
static int get_int_in(const char* key, int def, int low, int high)
{
  // Longer values are cut to this size before they are parsed and shown.
  char text[80];
  raw_value(key, text, sizeof text);
  if (!text[0]) return def;
  long v = 0;
  // The range is checked while the value is still a long, so a number too large for int is refused
  // before the cast could change it. For "Segments", 180 is accepted, while 200 gives the default
  // 12 and a message.
  if (parse_whole(text, &v) && v >= low && v <= high) return int(v);
  char expected[64] = "a whole number";
  // The bounds are named only when the key has real ones; get_whole passes the widest range and
  // keeps the plain wording.
  if (low != -kAnyInt || high != kAnyInt)
    std::snprintf(expected, sizeof expected, "a whole number from %d to %d", low, high);
  panel_print(
      "Settings: the value \"%s\" of %s in %s is not understood (%s is expected): %d is used instead\n", text,
      key, ini_current_file(), expected, def);
  return def;
}

// A key that takes any whole number (a switch: 0 off, anything else on).
static int get_whole(const char* key, int def) { return get_int_in(key, def, -kAnyInt, kAnyInt); }

// A real number key; a value that is not one says so on the panel and gives the default.
static double get_real(const char* key, double def)
{
  char text[80];
  raw_value(key, text, sizeof text);
  if (!text[0]) return def;
  char* end = nullptr;
  double v = std::strtod(text, &end);
  while (end && (*end == ' ' || *end == '\t' || *end == '\r')) ++end;
  // The number must be followed by nothing but blanks: "1.5" is taken, "1.5x" gives the default.
  if (end != text && end && !*end) return v;
  panel_print(
      "Settings: the value \"%s\" of %s in %s is not understood (a number is expected): %g is used "
      "instead\n",
      text, key, ini_current_file(), def);
  return def;
}

// Reads the keys that load_settings leaves out, and is the step that reports a missing settings
// file.
void load_settings_early(void)
{
  // Repeated here because program_folder may have been set after locate_user_folder derived the
  // paths.
  set_file_paths();
  if (g_paths.settings_file[0]) ini_flush(g_paths.settings_file);
  ini_set_file(read_file());
  const char* file = read_file();
  // Tested before file_exists so that a folder bearing the file's name gets its own message.
  // Neither case stops the reading.
  if (file[0] && fs_is_folder(file))
    panel_print("Settings: %s is a folder, not a settings file: every setting has its default\n", file);
  else if (!file[0] || !file_exists(file))
    panel_print("Settings: the file %s was not found: every setting has its default\n",
                file[0] ? file : GW_SETTINGS_FILE);
  ini_set_section(kSection);
  gw_settings_state& s = g_settings;
  s.replace_ttf_fonts = get_whole("ReplaceTTFFonts", 0);
  // Values the program cannot work with fall back to their defaults.
  s.decimal_places = get_int_in("DecimalPlaces", 6, 0, 16);
  s.segments = get_int_in("Segments", 12, 1, 180);
  // Kept last because it leaves "SearchPaths" as the current section; the keys above need the main
  // section.
  load_search_paths();
}

static void get_path_key(const char* key, char* out)
{
  ini_get_string(key, "", out, GW_MAX_PATH);
}

void load_settings(void)
{
  gw_settings_state& s = g_settings;
  ini_set_file(read_file());
  ini_set_section("Windows");
  char pos[64];
  ini_get_string("0", "-1,-1", pos, sizeof pos);
  int x = -1, y = -1;
  // Both coordinates must be read. A text such as "50" fills only x, so the stored pair is reset
  // to -1,-1 as a whole.
  if (std::sscanf(pos, "%d,%d", &x, &y) == 2) s.window_pos[0] = {x, y};
  else s.window_pos[0] = {-1, -1};

  ini_set_section(kSection);
  s.distrib = get_whole("distrib", 0);
  s.ignore_unifont_special_trans = get_whole("ignoreUnifontSpecialTrans", 0);
  s.resize_main_window = get_real("ResizeMainWindow", 0.0);
  s.repos_right_dlg_units = get_whole("ReposRightDlgUnits", 0);
  s.save_file_type = get_int_in("SaveFileType", 0, 0, 1);
  int stored = get_whole("verDXF", 4);
  // The raw number is kept so that the message can show it: 9 is reported and becomes 4, which
  // gives release index 0.
  s.ver_dxf = validate_ver_dxf(stored);
  if (s.ver_dxf != stored)
    panel_print(
        "Settings: verDXF=%d in %s names no release that is written (4 R12, 6 R14, 7 2000): 4 is used "
        "instead\n",
        stored, ini_current_file());
  s.release_index = release_index_of(s.ver_dxf);
  get_path_key("InDir", s.in_dir);
  get_path_key("OutDir", s.out_dir);
  get_path_key("CadViewer", s.cad_viewer);
  get_path_key("ShpViewer", s.shp_viewer);
  get_path_key("ShxViewer", s.shx_viewer);
  get_path_key("DatViewer", s.dat_viewer);
  s.comment_shp = get_whole("CommentSHP", 0);
  s.raw_output_shx_to_dxfdwg = get_whole("RawOutputShxToDxfDwg", 0);
  s.attach_attribs = get_whole("AttachAttribs", 0);
  s.last_file_type = get_int_in("LastFileType", 1, 1, 5);
  s.keep_org_dxdwg_format = get_whole("KeepOrgDXDWGFormat", 1);
  s.last_saved_dxfdwg = get_int_in("LastSavedDXFDWG", 0, 0, 1);
  s.range_start = get_whole("RangeStart", 0);
  s.range_end = get_whole("RangeEnd", 0);
  s.single_arcs = get_int_in("SingleArcs", 0, 0, 2);
  s.replace_shapes_only = get_whole("ReplaceShapesOnly", 1);
  s.flg_ask_replace = get_whole("flgAskReplace", 1);
  s.flg_sub_range = get_whole("flgSubRange", 0);
  s.shp_mode = get_int_in("SHPMode", 0, 0, 4);
  s.output_polylines = get_whole("OutputPolylines", 1);
  s.decompile_unicode_to_86 = get_whole("DecompileUnicodeTo86", 0);
  s.decompile_86_to_unicode = get_whole("Decompile86ToUnicode", 0);
  s.decompile_bigfont_to_unicode = get_whole("DecompileBigfontToUnicode", 0);
  s.dat_headers_only = get_whole("DatHeadersOnly", 0);
  s.trans_whole_font = get_whole("TransWholeFont", 0);
  s.verbose = get_whole("Verbose", 0);
  s.trace = get_whole("trace", 0);

  ini_set_section("Help");
  get_path_key("HelpPath", s.help_path);
  // Leaves the main section selected for later ini calls that do not choose one.
  ini_set_section(kSection);
}

// Search paths are not written here, since add_search_path and remove_search_path change the file
// at once. Keys that are read but missing from this list, such as "trace" and the viewers, keep
// the text the file has.
int save_settings_at_exit(void)
{
  if (!g_paths.settings_file[0]) return GW_ERR_NO_USER_FOLDER;
  const gw_settings_state& s = g_settings;
  ini_set_file(g_paths.settings_file);
  ini_set_section("Windows");
  char pos[64];
  std::snprintf(pos, sizeof pos, "%d,%d", s.window_pos[0].x, s.window_pos[0].y);
  int ok = ini_put_string("0", pos);
  ini_set_section(kSection);
  // Combining with & lets one zero result make the whole save fail, while the remaining keys are
  // still attempted.
  ok &= ini_put_string("ver", GW_VERSION_TEXT);
  ok &= ini_put_string("rev", GW_REVISION_TEXT);
  ok &= ini_put_string("InDir", s.in_dir);
  ok &= ini_put_string("OutDir", s.out_dir);
  ok &= ini_put_int("DecimalPlaces", s.decimal_places);
  ok &= ini_put_int("Segments", s.segments);
  ok &= ini_put_int("SingleArcs", s.single_arcs);
  ok &= ini_put_int("Verbose", s.verbose);
  ok &= ini_put_int("DecompileBigfontToUnicode", s.decompile_bigfont_to_unicode);
  ok &= ini_put_int("CommentSHP", s.comment_shp);
  ok &= ini_put_int("RawOutputShxToDxfDwg", s.raw_output_shx_to_dxfdwg);
  ok &= ini_put_int("AttachAttribs", s.attach_attribs);
  ok &= ini_put_int("LastSavedDXFDWG", s.last_saved_dxfdwg);
  ok &= ini_put_int("OutputPolylines", s.output_polylines);
  ok &= ini_put_int("KeepOrgDXDWGFormat", s.keep_org_dxdwg_format);
  ok &= ini_put_int("SaveFileType", s.save_file_type);
  ok &= ini_put_int("verDXF", s.ver_dxf);
  ok &= ini_put_int("LastFileType", s.last_file_type);
  ok &= ini_put_int("ReplaceShapesOnly", s.replace_shapes_only);
  ok &= ini_put_int("flgAskReplace", s.flg_ask_replace);
  ok &= ini_put_int("flgSubRange", s.flg_sub_range);
  ok &= ini_put_int("RangeStart", s.range_start);
  ok &= ini_put_int("RangeEnd", s.range_end);
  ok &= ini_put_int("SHPMode", s.shp_mode);
  ok &= ini_put_int("TransWholeFont", s.trans_whole_font);
  ok &= ini_put_int("DatHeadersOnly", s.dat_headers_only);
  return ok ? GW_OK : GW_ERR_FAILED;
}

// Writes to the per-user file at once, without waiting for exit. The helper also receives the
// in-memory list and its count, and its results 0 and 1 become GW_OK and GW_SKIPPED.
int add_search_path(const char* folder)
{
  if (!folder || !*folder || !g_paths.settings_file[0]) return GW_ERR_FAILED;
  // Keeps room for both a trailing separator and the terminator.
  if (std::strlen(folder) >= GW_MAX_PATH - 1) return GW_ERR_PATH_TOO_LONG;
  ini_set_file(g_paths.settings_file);
  int r = ini_add_search_path(folder, g_settings.search_paths, &g_settings.search_path_count, GW_MAX_SEARCH_PATHS);
  return r == 0 ? GW_OK : (r == 1 ? GW_SKIPPED : GW_ERR_FAILED);
}

// Changes the file only, so the folder stays in g_settings.search_paths until the list is loaded
// again.
int remove_search_path(const char* folder)
{
  if (!folder || !*folder || !g_paths.settings_file[0]) return GW_ERR_FAILED;
  if (std::strlen(folder) >= GW_MAX_PATH - 1) return GW_ERR_PATH_TOO_LONG;
  ini_set_file(g_paths.settings_file);
  int r = ini_remove_search_path(folder);
  return r == 0 ? GW_OK : (r == 1 ? GW_SKIPPED : GW_ERR_FAILED);
}
