// The replace-fonts driver: opens the drawing (through Millcore for newer releases), asks
// which fonts take part and where the missing ones are, loads them, runs the traversal and
// writes the drawing, re-saving it through Millcore when the settings ask.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "glyphwright/app/bridge/millcore_bridge.h"
#include "glyphwright/app/bridge/release_probe.h"
#include "glyphwright/app/dialogs/engine_options.h"
#include "glyphwright/app/dialogs/main_dialog.h"
#include "glyphwright/app/dialogs/replace_dialogs.h"
#include "glyphwright/app/panel.h"
#include "glyphwright/app/replace/replace_fonts.h"
#include "glyphwright/app/settings.h"
#include "glyphwright/app/toolkit_glue.h"
#include "glyphwright/app/trace.h"
#include "glyphwright/engine/convert_modes.h"
#include "glyphwright/engine/engine_state.h"
#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/mode_drivers.h"
#include "glyphwright/engine/shx_reader.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"
#include "glyphwright/util/gw_path.h"
#include "platform/fs/fs.h"
#include "platform/ui/ui.h"

namespace {

const char* text_of(int number, const char* fallback) { return engine_string(number, fallback); }

void error_box(ui_window_rec* owner, const char* text)
{
  panel_print("%s", text);
  if (!g_replace.no_dialogs) ui_message_box(owner, text, "Error", UI_MB_OK | UI_MB_ICONERROR);
}

std::string folder_part(const char* path)
{
  std::string p = path ? path : "";
  size_t cut = p.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
}

bool has_extension(const std::string& name) { return name.find('.') != std::string::npos; }

std::string with_extension(const std::string& name, const char* ext)
{
  size_t dot = name.rfind('.');
  return (dot == std::string::npos ? name : name.substr(0, dot)) + "." + ext;
}

// The name looked for in one folder, its letters' case ignored.
bool find_in_folder(const std::string& folder, const std::string& name, char* out_path)
{
  std::string candidate = folder + name;
  char real[GW_MAX_PATH];
  if (fs_resolve_case(candidate.c_str(), real, sizeof real) && fs_is_file(real)) {
    std::snprintf(out_path, GW_MAX_PATH, "%s", real);
    return true;
  }
  return false;
}

void wait_after_dialog(ui_window_rec* dialog)
{
  if (dialog) wait_for_dialog_timer(dialog);
}

// Loads every font that takes part into the engine's font table; a font that cannot be read
// is reported and skipped.
void load_drawing_fonts(void)
{
  for (int i = 0; i < g_replace.font_count; ++i) {
    replace_font_entry& f = g_replace.fonts[i];
    if (f.status == RF_SKIPPED || f.path.empty()) continue;
    int slot = fonts_list_add(&g_fonts, f.name.c_str());
    if (slot < 0) {
      panel_print("Error: the font table is full: %s is not replaced\n", f.name.c_str());
      f.status = RF_SKIPPED;
      continue;
    }
    int rc = load_shx_font(&g_fonts, slot, f.path.c_str());
    if (rc != GW_OK) {
      panel_print("Error: the font %s cannot be read (%s): its texts are not replaced\n", f.path.c_str(),
                  g_shx_reader.last_error[0] ? g_shx_reader.last_error : "unreadable");
      font_slot_clear(&g_fonts.slots[slot]);
      f.status = RF_SKIPPED;
      continue;
    }
    f.engine_slot = slot;
  }
  // A bigfont draws its subshapes from the standard font of its style.
  for (int s = 0; s < g_replace.style_count; ++s) {
    const replace_style_row& r = g_replace.styles[s];
    if (!r.has_bigfont || r.bigfont_slot < 0) continue;
    int big = g_replace.fonts[r.bigfont_slot].engine_slot, standard = g_replace.fonts[r.primary_slot].engine_slot;
    if (big >= 0 && standard >= 0 && g_fonts.slots[big].standard_slot < 0) g_fonts.slots[big].standard_slot = standard;
  }
}

int count_fonts_in_use(void)
{
  int n = 0;
  for (int i = 0; i < g_replace.font_count; ++i)
    if (g_replace.fonts[i].status != RF_SKIPPED) ++n;
  return n;
}

void end_run(void)
{
  close_drawing();
  fonts_list_reset_run(&g_fonts);
}

}  // namespace

int is_search_path(const char* folder)
{
  std::string f = folder ? folder : "";
  if (!f.empty() && f.back() != '/') f += '/';
  for (int i = 0; i < g_settings.search_path_count; ++i) {
    std::string p = g_settings.search_paths[i];
    if (!p.empty() && p.back() != '/') p += '/';
    if (strcasecmp(p.c_str(), f.c_str()) == 0) return 1;
  }
  return 0;
}

int find_font_file(const char* name, char* out_path)
{
  std::string base = path_file_name(name);
  if (base.empty()) return 0;
  if (find_in_folder(folder_part(g_replace.drawing_path), base, out_path)) return 1;
  for (int i = 0; i < g_settings.search_path_count; ++i) {
    std::string folder = g_settings.search_paths[i];
    if (!folder.empty() && folder.back() != '/') folder += '/';
    if (find_in_folder(folder, base, out_path)) return 1;
  }
  return 0;
}

int confirm_font(ui_window_rec* dialog, const char* name)
{
  return show_confirm_font(dialog, name, g_replace.browse_only);
}

int locate_font_file(ui_window_rec* dialog, const char* name, int browse_only, char* out_path)
{
  g_replace.browse_only = browse_only;
  if (g_replace.no_dialogs) {
    panel_print("Shape/Font file %s not found in the drawing's folder or the search paths: skipped\n", name);
    return 1;
  }
  for (;;) {
    int answer = browse_only ? 3 : show_font_not_found(dialog, name);
    if (answer != 3) return answer;
    char title[GW_MAX_PATH + 16], file[GW_MAX_PATH] = "";
    std::snprintf(title, sizeof title, "Locate %s", name);
    static const char kFilter[] = "Shape/Font files (*.shx)\0*.shx\0All files (*.*)\0*.*\0";
    ui_chooser c{};
    c.owner = dialog;
    c.title = title;
    c.filter = kFilter;
    c.filter_index = 1;
    c.file = file;
    c.file_capacity = int(sizeof file);
    if (!ui_open_chooser(&c) || !file[0] || !fs_is_file(file)) {
      trace_printf("CommDlgExtendedError==%u\n", 0u);
      if (browse_only) return -1;
      continue;
    }
    std::string chosen = path_file_name(file), expected = path_file_name(name);
    if (strcasecmp(chosen.c_str(), expected.c_str()) != 0) {
      char text[3 * GW_MAX_PATH];
      std::snprintf(text, sizeof text,
                    "Selected file\n\n  %s\n\nhas a different base name to\n\n  %s\n\nAre you sure you want to use this "
                    "file?",
                    file, name);
      if (ui_message_box(dialog, text, "Are you sure?", UI_MB_YESNO | UI_MB_ICONQUESTION) != UI_IDYES) {
        if (browse_only) return -1;
        continue;
      }
    }
    std::string folder = folder_part(file);
    if (!folder.empty() && !is_search_path(folder.c_str())) {
      char text[GW_MAX_PATH + 64];
      std::snprintf(text, sizeof text, "Add directory %s to fonts Search Path?", folder.c_str());
      if (ui_message_box(dialog, text, "Add Search Path", UI_MB_YESNO | UI_MB_ICONQUESTION) == UI_IDYES)
        add_search_path(folder.c_str());
    }
    std::snprintf(out_path, GW_MAX_PATH, "%s", file);
    return 0;
  }
}

int choose_fonts_to_replace(ui_window_rec* dialog)
{
  int ask = g_settings.flg_ask_replace && !g_replace.no_dialogs;
  bool skip_all = false, skip_all_not_found = false;
  bool user_skipped = false;  // a font the user chose to leave out
  for (int i = 0; i < g_replace.font_count; ++i) {
    replace_font_entry& f = g_replace.fonts[i];
    if (skip_all || (g_settings.replace_shapes_only && f.status != RF_SHAPE_FILE)) {
      f.status = RF_SKIPPED;
      continue;
    }
    std::string name = f.name;
    bool explicit_ext = has_extension(name);
    if (!explicit_ext) name += ".shx";
    size_t dot = name.rfind('.');
    std::string ext = name.substr(dot);
    if (g_settings.replace_ttf_fonts) {
      if (strcasecmp(ext.c_str(), ".ttf") == 0) f.status += RF_TRUETYPE;
      else if (strcasecmp(ext.c_str(), ".pfb") == 0) f.status += RF_POSTSCRIPT;
    } else if (strcasecmp(ext.c_str(), ".shx") != 0) {
      f.status = RF_SKIPPED;
      continue;
    }
    if (ask && f.status != RF_PRIMARY_OF_BIG) {
      int answer = confirm_font(dialog, name.c_str());
      wait_after_dialog(dialog);
      if (answer == -1) return -1;
      if (answer == 1 || answer == 2) {
        user_skipped = true;
        f.status = RF_SKIPPED;
        if (answer == 2) skip_all = true;
        continue;
      }
      if (answer == 5) ask = 0;
    }
    char path[GW_MAX_PATH];
    if (fs_is_file(name.c_str())) {
      f.path = name;
      continue;
    }
    if (find_font_file(name.c_str(), path)) {
      f.path = path;
      continue;
    }
    if (!explicit_ext && (find_font_file(with_extension(name, "pfb").c_str(), path) ||
                          find_font_file(with_extension(name, "ttf").c_str(), path))) {
      f.status = RF_SKIPPED;  // a TrueType or PostScript font of that name: not replaced
      continue;
    }
    if (skip_all_not_found) {
      f.status = RF_SKIPPED;
      continue;
    }
    // The primary font of a bigfont style is only browsed for: no Skip question.
    int browse_only = f.status == RF_PRIMARY_OF_BIG;
    int found = locate_font_file(dialog, name.c_str(), browse_only, path);
    if (found == -1) return -1;
    if (found == 0) {
      f.path = path;
    } else {
      f.status = RF_SKIPPED;
      if (!g_replace.no_dialogs) user_skipped = true;
      if (found == 2) skip_all_not_found = true;
    }
  }
  load_drawing_fonts();
  // No font taking part is the user's choice when a question left one out, else none of the
  // drawing's fonts was found, readable or of a kind replaced.
  if (count_fonts_in_use() > 0) return 0;
  return user_skipped ? -1 : GW_REPLACE_NO_FONT_FOUND;
}

namespace {

// The record name of an entity's kind; a stored class entity by its class.
std::string entity_kind_name(const tk_drawing* d, const entity_record& e)
{
  int number = e.hdr.type == ET_STORED_CLASS ? e.body.ext().class_id : e.hdr.type >= 500 ? e.hdr.type : -1;
  for (const class_record& c : d->classes)
    if (number >= 0 && c.number == number && c.dxf_name[0]) return c.dxf_name;
  return dxf_entity_name(d, &e.hdr, &e.body, 7);
}

}  // namespace

long layouts_not_kept(const tk_drawing* d, int16_t file_version)
{
  int16_t layout = d->class_numbers[KC_LAYOUT];
  // A drawing read from R12 or older had one paper space to begin with, whatever objects a
  // writer of it put in.
  if (file_version > 4 || d->file_version <= 4 || !layout) return 0;
  long n = 0;
  for (const object_record& o : d->objects) {
    tk_handle space = o.layout.block_record;
    if (o.kind != layout || space == d->model_space || space == d->paper_space) continue;
    // Only a layout with a block of its own loses something; one that names none held nothing.
    const block_record* b = space ? find_block_by_handle(const_cast<tk_drawing*>(d), space) : nullptr;
    if (b && !b->base.deleted) ++n;
  }
  return n;
}

namespace {
bool is_proxy_name(const char* name)
{
  return std::strcmp(name, "ACAD_PROXY_ENTITY") == 0 || std::strcmp(name, "ACAD_ZOMBIE_ENTITY") == 0;
}
}  // namespace

long report_entities_not_kept(const tk_drawing* d, int16_t file_version, int dxf)
{
  std::vector<std::pair<std::string, long>> kinds, proxies;  // in the order first met
  auto count = [](std::vector<std::pair<std::string, long>>& list, const std::string& kind) {
    size_t i = 0;
    while (i < list.size() && list[i].first != kind) ++i;
    if (i == list.size()) list.emplace_back(kind, 0);
    ++list[i].second;
  };
  long total = 0;
  for (const block_record& b : d->blocks) {
    if (b.base.deleted) continue;
    for (const entity_record& e : b.entities) {
      if (!release_filter(d, &e.hdr, &e.body, file_version)) {
        count(kinds, entity_kind_name(d, e));
        ++total;
      } else if (dxf && is_proxy_name(dxf_entity_name(d, &e.hdr, &e.body, file_version))) {
        // A class entity the toolkit holds only as DWG data has no DXF groups: DXF gets its
        // proxy.
        std::string kind = entity_kind_name(d, e);
        if (is_proxy_name(kind.c_str())) continue;
        count(proxies, kind);
        ++total;
      }
    }
  }
  for (const auto& k : kinds) {
    panel_print("%ld entities of kind %s could not be kept\n", k.second, k.first.c_str());
    trace_printf("%ld entities of kind %s could not be kept\n", k.second, k.first.c_str());
  }
  for (const auto& k : proxies) {
    panel_print("%ld entities of kind %s written as proxies\n", k.second, k.first.c_str());
    trace_printf("%ld entities of kind %s written as proxies\n", k.second, k.first.c_str());
  }
  long layouts = layouts_not_kept(d, file_version);
  if (layouts) {
    panel_print("%ld layouts of kind LAYOUT could not be kept (R12 and older hold one paper space)\n",
                layouts);
    trace_printf("%ld layouts of kind LAYOUT could not be kept\n", layouts);
  }
  return total + layouts + report_layouts_left_out(d, file_version);
}

long report_layouts_left_out(const tk_drawing* d, int16_t file_version)
{
  int16_t layout = d->class_numbers[KC_LAYOUT];
  if ((file_version != 5 && file_version != 6) || d->file_version <= 6 || !layout) return 0;
  long n = 0;
  for (const object_record& o : d->objects) {
    tk_handle space = o.layout.block_record;
    if (o.kind != layout || !space || space == d->model_space || space == d->paper_space) continue;
    const block_record* b = find_block_by_handle(const_cast<tk_drawing*>(d), space);
    if (!b || b->base.deleted) continue;
    long entities = 0;  // those of the layout itself: not its block's ends nor what its entities hold
    for (const entity_record& e : b->entities) {
      int16_t t = e.hdr.type;
      entities += t != ET_BLOCK && t != ET_ENDBLK && t != ET_VERTEX && t != ET_SEQEND && t != ET_ATTRIB;
    }
    // Millcore's own line for a layout its R13 and R14 saves leave out.
    panel_print("%s holds one paper space: layout %s (block %s) left out with its %ld entities\n",
                file_version == 5 ? "R13" : "R14", o.layout.name.c_str(), b->base.name, entities);
    trace_printf("layout %s left out with its %ld entities\n", o.layout.name.c_str(), entities);
    ++n;
  }
  return n;
}

namespace {

// Why a shape that no block stands for is lost: the shape files of the drawing's styles that
// were not found (or not read), else its name or number is in none of those that were.
std::string shape_loss_reason()
{
  std::string missing;
  std::vector<int> named;
  bool found = false;  // a shape font that was read
  for (int i = 0; i < g_replace.style_count; ++i) {
    const replace_style_row& r = g_replace.styles[i];
    if (!r.shape_file || r.primary_slot < 0 || r.primary_slot >= g_replace.font_count) continue;
    if (g_replace.fonts[r.primary_slot].engine_slot >= 0) {
      found = true;
      continue;
    }
    if (std::find(named.begin(), named.end(), r.primary_slot) != named.end()) continue;
    named.push_back(r.primary_slot);
    missing += (missing.empty() ? "" : ", ") + g_replace.fonts[r.primary_slot].name;
  }
  if (missing.empty()) return "their shape is in none of the drawing's shape fonts";
  if (found) return "their shape font was not found (" + missing + "), or their shape is in none of those found";
  return "their shape font was not found: " + missing;
}

// What the toolkit's writer warns of while it saves: entities left out or written as
// something else, by warning number.
long s_save_warnings[5];  // shapes, polyface meshes as faces, polyface meshes, class entities, sequences

void count_save_warning(int code)
{
  if (code >= TKW_SHAPE_DROPPED && code <= TKW_SEQUENCE_DROPPED) ++s_save_warnings[code - TKW_SHAPE_DROPPED];
}

long report_save_warnings()
{
  const std::string shapes = "entities of kind SHAPE could not be kept: " + shape_loss_reason();
  const char* const what[5] = {
      shapes.c_str(),
      "polyface meshes written as 3D faces",
      "polyface meshes could not be kept",
      "class entities could not be kept: no data of theirs that DWG holds",
      "VERTEX, ATTRIB or SEQEND entities outside their sequence could not be kept"};
  long total = 0;
  for (int i = 0; i < 5; ++i) {
    if (!s_save_warnings[i]) continue;
    panel_print("%ld %s\n", s_save_warnings[i], what[i]);
    trace_printf("%ld %s\n", s_save_warnings[i], what[i]);
    total += s_save_warnings[i];
  }
  return total;
}

// Millcore's lines on the R2000 copy it made for the toolkit: what it exploded, converted,
// kept as proxies or left out before the toolkit read the drawing. The entities they count.
long report_millcore_copy_notes()
{
  long total = 0;
  static const std::string erased = " entities of kind SHAPE erased by the audit";
  for (const std::string& line : millcore_copy_notes()) {
    long n = std::strtol(line.c_str(), nullptr, 10);
    total += n;
    // Millcore's audit erases a shape whose name gives it no number: the reason is the font
    // or the name.
    size_t at = line.find(erased);
    if (at != std::string::npos && at == line.find_first_not_of("0123456789")) {
      std::string reason = shape_loss_reason();
      panel_print("%ld entities of kind SHAPE could not be kept: %s (erased from the R2000 copy for the toolkit)\n",
                  n, reason.c_str());
      trace_printf("%ld entities of kind SHAPE could not be kept: %s\n", n, reason.c_str());
      continue;
    }
    panel_print("%s (in the R2000 copy for the toolkit)\n", line.c_str());
    trace_printf("%s\n", line.c_str());
  }
  return total;
}

}  // namespace

int write_output_file(int resave)
{
  const char* output = g_engine.output_path;
  panel_print("\nWriting output file: %s\n", output);
  int dwg = has_ext(output, ".dwg") ? 1 : 0;
  g_settings.last_saved_dxfdwg = dwg;
  tk_drawing* d = g_glue.dwghandle;
  if (!d) trace_printf("dwghandle==NULL!!\n");
  warn_whole_number_places(g_settings.decimal_places);
  int16_t release = int16_t(std::abs(g_settings.ver_dxf));
  g_replace.not_kept = d ? report_entities_not_kept(d, release, !dwg) : 0;
  std::fill(std::begin(s_save_warnings), std::end(s_save_warnings), 0L);
  set_warning_callback(count_save_warning);
  int ok = d && save_drawing(d, output, dwg ? 0 : 1, release, 0, int16_t(g_settings.decimal_places), dwg ? 0 : 1, 0);
  set_warning_callback(nullptr);
  if (ok) g_replace.not_kept += report_save_warnings() + report_millcore_copy_notes();
  if (ok) {
    if (resave) resave_drawing(output);
    return 0;
  }
  char line[GW_MAX_PATH + 64];
  std::snprintf(line, sizeof line, text_of(145, "ERROR Saving file: %s"), output);
  int32_t number = toolkit_last_error();
  const char* reason = g_tk.sys_error ? std::strerror(g_tk.sys_error)
                       : number     ? toolkit_error_text(number)
                                    : text_of(143, "Disk full?");
  panel_print("%s: %s\n", line, reason);
  if (number) report_toolkit_error(number);
  return 1;
}

namespace {

// The stop line of a drawing whose R2000 copy Millcore did not make: a library that is not
// there is named as such, a refused drawing by the reason its version text gives.
std::string millcore_failure_text(const char* drawing, int rc)
{
  char text[3 * GW_MAX_PATH + 200], library[GW_MAX_PATH];
  if (millcore_library_path(library, sizeof library) != 0) library[0] = 0;
  if (rc == GW_ERR_NO_LIBRARY && !fs_is_file(library)) {
    std::snprintf(text, sizeof text, "%s: %s not found beside the program (%s)\n", drawing, GW_MILLCORE_LIBRARY,
                  library);
  } else if (rc == GW_ERR_NO_LIBRARY) {
    // The loader's own reason (a library it cannot map, a missing export), not a guess.
    std::snprintf(text, sizeof text, "%s: %s cannot be loaded: %s\n", drawing, library, millcore_load_error());
  } else if (rc == GW_MILLCORE_WRONG_EXTENSION) {
    // Millcore takes a drawing by its extension alone, whatever the file holds.
    const char* dot = std::strrchr(drawing, '.');
    const char* slash = std::strrchr(drawing, '/');
    std::string ext = dot && (!slash || dot > slash) ? dot : "";
    std::snprintf(
        text, sizeof text,
        "%s: the extension \"%s\" is not taken: Millcore reads drawings named .dwg or .dxf (a binary DXF "
        "too, named .dxf) (error %d)\n",
        drawing, ext.empty() ? "(no extension)" : ext.c_str(), rc);
  } else {
    char version[GW_PAIR_TEXT_SIZE];
    drawing_version_text(drawing, drawing_kind_of(drawing), version, sizeof version);
    const char* reason = millcore_refusal_reason(version);
    if (std::strcmp(reason, "damaged") == 0)
      std::snprintf(text, sizeof text, "%s: Millcore cannot convert it: the file is damaged (error %d)\n", drawing, rc);
    else
      std::snprintf(text, sizeof text, "%s: Millcore cannot convert it: its release \"%.16s\" is %s (error %d)\n",
                    drawing, version, reason, rc);
  }
  return text;
}

// Opens the chosen drawing (g_replace.drawing_path) for the toolkit as the open drawing.
// 0, a negative code of the toolkit's start, or GW_REPLACE_OPEN_FAILED after string 140.
int open_chosen_drawing(ui_window_rec* dialog)
{
  int rc = start_toolkit();
  if (rc != 0) return rc;
  rc = drawing_for_toolkit(g_replace.drawing_path, g_replace.open_path);
  tk_drawing* d = rc == 0 ? open_drawing(g_replace.open_path) : nullptr;
  // The toolkit holds the whole drawing once opened, so a temporary R2000 copy goes at once.
  if (rc == 0 && std::strcmp(g_replace.open_path, g_replace.drawing_path) != 0) remove_toolkit_copy(g_replace.open_path);
  if (!d && rc != 0) {
    error_box(dialog, millcore_failure_text(g_replace.drawing_path, rc).c_str());
    return GW_REPLACE_OPEN_FAILED;
  }
  bool direct = std::strcmp(g_replace.open_path, g_replace.drawing_path) == 0;
  if (!d && direct && toolkit_last_error() == TKE_BAD_RELEASE) {
    // The toolkit opens R12 and older itself: a release it does not read is older than R2.5.
    char text[GW_MAX_PATH + 200];
    std::snprintf(text, sizeof text, "%s: its release is too old (older than R2.5): %s\n", g_replace.drawing_path,
                  toolkit_error_text(TKE_BAD_RELEASE));
    error_box(dialog, text);
    return GW_REPLACE_OPEN_FAILED;
  }
  if (!d) {
    char text[2 * GW_MAX_PATH + 200];
    int n = std::snprintf(text, sizeof text, "%s",
                          text_of(140, "Unsupported DXF/DWG Version ( > AutoCAD 2012), or corrupt file.\n"));
    if (std::strcmp(g_replace.open_path, g_replace.drawing_path) != 0)
      std::snprintf(text + n, sizeof text - size_t(n), "%s: its R2000 copy made by Millcore cannot be read: %s\n",
                    g_replace.drawing_path, toolkit_error_text(toolkit_last_error()));
    else
      std::snprintf(text + n, sizeof text - size_t(n), "%s: %s\n", g_replace.open_path,
                    toolkit_error_text(toolkit_last_error()));
    error_box(dialog, text);
    return GW_REPLACE_OPEN_FAILED;
  }
  g_glue.dwghandle = d;
  struct stat st;
  g_replace.file_size = stat(g_replace.drawing_path, &st) == 0 ? (long long)st.st_size : 0;
  return 0;
}

}  // namespace

namespace {

// Opens a drawing for a look at its styles alone and collects its fonts; 0, or the opener's
// code (it has reported why).
int open_and_collect_fonts(ui_window_rec* dialog, const char* drawing)
{
  close_drawing();
  replace_state_reset();
  std::snprintf(g_replace.drawing_path, sizeof g_replace.drawing_path, "%s", drawing ? drawing : "");
  int rc = open_chosen_drawing(dialog);
  if (rc != 0) return rc;
  collect_drawing_fonts();
  return 0;
}

}  // namespace

int count_drawing_fonts(ui_window_rec* dialog, const char* drawing, int* shape_fonts, int* text_fonts)
{
  *shape_fonts = *text_fonts = 0;
  fonts_list_reset_run(&g_fonts);
  int rc = open_and_collect_fonts(dialog, drawing);
  if (rc != 0) return rc;
  *shape_fonts = int(g_replace.shape_fonts.size());
  for (int i = 0; i < g_replace.font_count; ++i)
    if (g_replace.fonts[i].status != RF_SHAPE_FILE) ++*text_fonts;
  close_drawing();
  return 0;
}

int list_drawing_fonts(ui_window_rec* dialog, const char* drawing)
{
  int rc = open_and_collect_fonts(dialog, drawing);
  if (rc != 0) return rc;
  rc = show_font_listing(dialog);
  if (rc != 0) panel_print("Error: the font listing %s could not be written\n", GW_LISTING_FILE);
  close_drawing();
  return rc;
}

int replace_fonts_in_drawing(ui_window_rec* dialog)
{
  g_replace.owner = dialog;
  panel_trim();
  copy_settings_to_engine();
  g_engine.convert.ver_dxf = g_settings.ver_dxf;
  int rc = 0;
  std::string why;
  if (check_output_target(g_engine.input_path, g_engine.output_path, &why) != GW_OK) {
    char text[2 * GW_MAX_PATH + 64];
    std::snprintf(text, sizeof text, "Error: %s\n", why.c_str());
    error_box(dialog, text);
    return GW_ERR_FAILED;
  }
  if (!g_glue.dwghandle) {
    replace_state_reset();
    std::snprintf(g_replace.drawing_path, sizeof g_replace.drawing_path, "%s", g_engine.input_path);
    rc = open_chosen_drawing(dialog);
    if (rc != 0) {
      fonts_list_reset_run(&g_fonts);
      return rc;
    }
  }
  panel_print("Analyzing...\n");
  int styles = collect_drawing_fonts();
  g_replace.release = drawing_release();
  int failed = 0;
  if (styles <= 0 || (g_settings.replace_shapes_only && g_replace.shape_fonts.empty())) {
    error_box(dialog, styles <= 0 ? text_of(15, "DXF/DWG file does not contain any Text/Shape Fonts to translate\n")
                                  : text_of(16, "DXF/DWG file does not contain any Shape Fonts to translate\n"));
    failed = 1;
  }
  layer_record* layer0 = find_layer_by_name(g_glue.dwghandle, "0");
  g_glue.layer0 = layer0 ? layer0->base.handle : 0;
  gather_block_names();
  int chosen = failed ? 0 : choose_fonts_to_replace(dialog);
  if (!failed && chosen == GW_REPLACE_NO_FONT_FOUND) {
    error_box(dialog, "No shape font (SHX) of the drawing was found to replace: the lines above name those "
                      "not found; TrueType and PostScript fonts are not replaced.\nFile not translated.\n");
    end_run();
    return GW_ERR_FAILED;
  }
  if (!failed && chosen != 0) failed = 1;
  if (failed) {
    error_box(dialog, text_of(24, "User cancellation, or no fonts selected for replacement.\nFile not translated.\n"));
    end_run();
    return GW_ERR_FAILED;
  }
  rc = make_shape_blocks();
  if (rc == 0) {
    char line[GW_MAX_PATH + 64];
    std::snprintf(line, sizeof line, text_of(97, "Replacing Shape/Font entities to file %s ..."),
                  g_engine.output_path);
    panel_print("%s", line);
    progress_dot(-1);
    rc = replace_in_blocks();
    progress_dot(1);
    if (rc == 0) rc = replace_in_spaces();
    progress_dot(1);
    panel_print("%s", text_of(98, "Done.\n"));
    panel_print("\nEnd of shape definitions.\n");
  }
  if (rc == -1) {
    panel_print("%s", text_of(24, "User cancellation, or no fonts selected for replacement.\nFile not translated.\n"));
    end_run();
    return GW_ERR_FAILED;
  }
  if (rc != 0) {
    panel_print("Error: the glyph blocks could not be written; %s was not written\n", g_engine.output_path);
    end_run();
    return GW_ERR_FAILED;
  }
  int write_failed = write_output_file(g_settings.raw_output_shx_to_dxfdwg);
  end_run();
  // A failed save leaves an old output whole (the toolkit writes a temporary file and
  // renames it) and fails the run, so that a caller without a window learns of it; nothing
  // was replaced in a file, so no figure follows.
  if (write_failed) return GW_ERR_FAILED;
  panel_print("Replaced %ld entities\n", g_replace.replaced);
  if (g_replace.not_kept)
    panel_print("Written without %ld entities or layouts as they were (the lines above name them)\n",
                g_replace.not_kept);
  report_run_summary(g_replace.replaced, g_replace.unresolved);
  return g_replace.not_kept ? GW_REPLACE_NOT_KEPT : 0;
}
