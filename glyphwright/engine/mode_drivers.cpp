// Mode drivers 0 and 1 and the small services of the engine.
#include "glyphwright/engine/mode_drivers.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "glyphwright/engine/engine_state.h"
#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/shp_compiler.h"
#include "glyphwright/engine/shx_layout.h"
#include "glyphwright/engine/shx_reader.h"
#include "glyphwright/gw_errors.h"
#include "platform/fs/fs.h"
#include "platform/fs/fs_replace.h"

#define GW_PRODUCT_NAME "Glyphwright"
#define GW_ENGINE_VERSION "4.0"
#define GW_ENGINE_REVISION "A.20"
#define GW_BUILD_YEAR 2012

namespace {

// An empty table text is treated like a missing one, so the fallback also covers a missing hook.
const char* driver_string_or(int number, const char* fallback)
{
  const char* text = g_engine_hooks.string_text ? g_engine_hooks.string_text(number) : nullptr;
  return text && *text ? text : fallback;
}

bool is_sep(char c) { return c == '/' || c == '\\'; }

// Position of the extension's dot in the file-name part, or npos.
size_t ext_dot(const std::string& path)
{
  size_t dot = path.rfind('.');
  if (dot == std::string::npos) return dot;
  // A separator after the last dot means the dot belongs to a folder: "fonts.v2/romans" has no
  // extension.
  for (size_t i = dot + 1; i < path.size(); ++i)
    if (is_sep(path[i])) return std::string::npos;
  if (dot == 0 || is_sep(path[dot - 1])) return std::string::npos;  // ".name" has no extension
  return dot;
}

std::string base_name(const char* path)
{
  std::string p = path ? path : "";
  // Both separators count on every platform. A path that ends in one gives an empty name.
  size_t cut = p.find_last_of("/\\");
  return cut == std::string::npos ? p : p.substr(cut + 1);
}

}  // namespace

void begin_mode_run(void)
{
  if (g_engine_hooks.panel_trim) g_engine_hooks.panel_trim();
  engine_panel_printf("Processing...\n");
}

const char* engine_string(int number, const char* fallback) { return driver_string_or(number, fallback); }

std::string path_file_name(const char* path) { return base_name(path); }

int write_file_replacing(const char* path, const void* data, size_t size, std::string* error)
{
  if (!path || !*path) {
    if (error) *error = "no output file is named";
    return GW_ERR_WRITE_OUTPUT;
  }
  // A temporary beside the output, made exclusively, flushed and renamed over it.
  if (fs_replace_write(path, data, size, 0666) != 0) {
    // errno is read right after the failed write, before another call can change it.
    if (error) *error = std::string("cannot write ") + path + ": " + std::strerror(errno);
    return GW_ERR_WRITE_OUTPUT;
  }
  return GW_OK;
}

// Run before any reading or converting, so a bad target costs no work and the input cannot be
// replaced by its own result. Here error must not be null, unlike in write_file_replacing. An
// input that does not exist passes, and its failure is reported by the later read.
int check_output_target(const char* input, const char* output, std::string* error)
{
  if (!output || !*output) {
    *error = "no output file is named";
    return GW_ERR_WRITE_OUTPUT;
  }
  // An input that is a FIFO or a device would block the read or never end it.
  if (const char* what = input && *input ? fs_not_regular_kind(input, 1) : nullptr) {
    *error = std::string("the input ") + input + " is " + what + " and is not read";
    return GW_ERR_OPEN_INPUT;
  }
  struct stat out;
  if (stat(output, &out) != 0) return GW_OK;  // a new file (a missing folder fails at the write)
  if (const char* what = fs_not_regular_kind(output, 1)) {
    *error = std::string("the output ") + output + " is " + what + " and is not replaced";
    return GW_ERR_WRITE_OUTPUT;
  }
  struct stat in;
  // Comparing device and inode numbers finds the same file behind different spellings, symbolic
  // links and hard links, which comparing the path texts would miss.
  if (input && *input && stat(input, &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino) {
    *error = std::string("the output ") + output + " is the input file";
    return GW_ERR_WRITE_OUTPUT;
  }
  return GW_OK;
}

int starts_with_refused_bytes(const std::string& image)
{
  // The size test comes first so that a shorter file, even an empty one, is never indexed past its
  // end.
  return image.size() >= 4 && image[0] == 0 && image[1] == 0 && image[2] == 0x27 && image[3] == 0x0A;
}

int compile_shp_file(const char* input, const char* output, std::string* error, int* shapes)
{
  std::string text;
  int rc = check_output_target(input, output, error);
  if (rc != GW_OK) return rc;
  rc = read_whole_file(input, &text);
  // The refused-bytes test needs a successful read. The other branch therefore handles read
  // failures only, and a refused file keeps its own message.
  if (rc == GW_OK && starts_with_refused_bytes(text)) {
    rc = GW_ERR_SHX_REFUSED;
    *error = "the file starts with the bytes 00 00 27 0A and is not shape source";
  } else if (rc != GW_OK) {
    *error = std::string("cannot open ") + (input ? input : "");
  }
  std::vector<uint8_t> bytes;
  gw_compile_info info{};
  if (rc == GW_OK) rc = compile_shp_text(text, &bytes, &info, error);
  if (rc == GW_OK) {
    rc = write_file_replacing(output, bytes.data(), bytes.size(), error);
  }
  if (rc != GW_OK) return rc;
  // The caller's count is set only after the output has been written, and stays as it was on
  // failure.
  if (shapes) *shapes = info.shape_count;
  return GW_OK;
}

// Works on a slot of its own instead of one from g_fonts, so it needs no free table entry and
// leaves loaded fonts alone. The slot must be cleared before use, because its plain members have
// no initial values.
int decompile_shx_file(const char* input, const char* output, const gw_decompile_options& options,
                       std::string* error)
{
  font_slot slot;
  font_slot_clear(&slot);
  slot.status = GW_SLOT_REGISTERED;
  std::string image;
  int rc = check_output_target(input, output, error);
  if (rc != GW_OK) return rc;
  rc = read_shx_file(input, &image, error);
  if (rc == GW_OK)
    rc = parse_shx_image(reinterpret_cast<const uint8_t*>(image.data()), image.size(), &slot, 1, error);
  std::string text;
  if (rc == GW_OK) rc = decompile_shx_slot(&slot, options, base_name(input).c_str(), &text, error);
  if (rc == GW_OK) {
    rc = write_file_replacing(output, text.data(), text.size(), error);
  }
  return rc;
}

int main_process_compile_shp(void)
{
  if (g_engine_hooks.panel_trim) g_engine_hooks.panel_trim();
  engine_panel_printf("Compiling %s\n", base_name(g_engine.input_path).c_str());
  std::string error;
  int shapes = 0;
  int rc = compile_shp_file(g_engine.input_path, g_engine.output_path, &error, &shapes);
  if (rc != GW_OK) {
    engine_panel_printf("Error: %s\n", error.c_str());
    return rc;
  }
  engine_panel_printf("%d shapes compiled into %s\n", shapes, base_name(g_engine.output_path).c_str());
  return GW_OK;
}

int main_process_decompile_shx(ui_window_rec* dialog)
{
  (void)dialog;
  begin_mode_run();
  std::string error, text;
  int rc = check_output_target(g_engine.input_path, g_engine.output_path, &error);
  // A refused target also gives slot -1. The next test looks at rc as well, so that "the font
  // table is full" does not overwrite the real reason.
  int slot = rc == GW_OK ? fonts_list_add(&g_fonts, base_name(g_engine.input_path).c_str()) : -1;
  if (rc == GW_OK && slot < 0) {
    rc = GW_ERR_NO_SLOT;
    error = "the font table is full";
  }
  if (slot >= 0) {
    rc = load_shx_font(&g_fonts, slot, g_engine.input_path);
    // The reader leaves its reason in its own state, so it is copied here to reach the common
    // error report below.
    if (rc != GW_OK) error = g_shx_reader.last_error;
    if (rc == GW_OK)
      rc = decompile_shx_slot(&g_fonts.slots[slot], g_engine.options, base_name(g_engine.input_path).c_str(),
                              &text, &error);
  }
  if (rc == GW_OK) {
    rc = write_file_replacing(g_engine.output_path, text.data(), text.size(), &error);
  }
  // Frees every slot, not just this one. It can come before the error report because the text and
  // the error are held in local strings.
  fonts_list_reset_run(&g_fonts);
  if (rc != GW_OK) {
    engine_panel_printf("Error: %s\n", error.c_str());
    return rc;
  }
  engine_panel_printf("Decompiled into %s\n", base_name(g_engine.output_path).c_str());
  return GW_OK;
}

// Learns the facts by compiling the source in memory and parsing the resulting font image; no file
// is written. When reading or compiling fails, the kind stays "Shape source" and the fact lines
// carry the reason.
void fill_shp_panel(ui_window_rec* dialog)
{
  std::string text, error;
  std::string kind = "Shape source", fact1, fact2;
  if (read_whole_file(g_engine.input_path, &text) != GW_OK) {
    fact1 = "Cannot read the file.";
  } else {
    std::vector<uint8_t> bytes;
    gw_compile_info info{};
    if (compile_shp_text(text, &bytes, &info, &error) != GW_OK) {
      fact1 = "Source does not compile:";
      fact2 = error;
    } else {
      font_slot slot;
      font_slot_clear(&slot);
      parse_shx_image(bytes.data(), bytes.size(), &slot, 0, &error);
      // The font information record is counted among the compiled shapes but is no glyph: 96
      // records with font information are shown as 95 shapes.
      int shapes = info.shape_count - (slot.has_info ? 1 : 0);
      if (info.source_kind == GW_SOURCE_UNIFONT) kind = "Unifont source";
      else if (info.source_kind == GW_SOURCE_BIGFONT) kind = "Bigfont source";
      else kind = slot.has_info ? "Text font source" : "Shapes source";
      char line[GW_MAX_PATH];
      if (slot.has_info)
        std::snprintf(line, sizeof line, "Font \"%s\", above %d, below %d", slot.description.c_str(), slot.above,
                      slot.below);
      else
        std::snprintf(line, sizeof line, "No font information (shape 0)");
      fact1 = line;
      if (info.source_kind == GW_SOURCE_BIGFONT)
        std::snprintf(line, sizeof line, "%d shapes, %u escape ranges", shapes, unsigned(slot.escape_ranges.size()));
      else
        std::snprintf(line, sizeof line, "%d shapes", shapes);
      fact2 = line;
    }
  }
  // The texts are stored in the run state first, so they can be read there even when no control
  // hook is installed. Each is cut to GW_MAX_PATH - 1 characters.
  std::snprintf(g_engine.shp_facts[0], GW_MAX_PATH, "%s", kind.c_str());
  std::snprintf(g_engine.shp_facts[1], GW_MAX_PATH, "%s", fact1.c_str());
  std::snprintf(g_engine.shp_facts[2], GW_MAX_PATH, "%s", fact2.c_str());
  if (g_engine_hooks.set_control_text) {
    g_engine_hooks.set_control_text(dialog, GW_CONTROL_KIND_TEXT, g_engine.shp_facts[0]);
    g_engine_hooks.set_control_text(dialog, GW_CONTROL_SHP_FACT_1, g_engine.shp_facts[1]);
    g_engine_hooks.set_control_text(dialog, GW_CONTROL_SHP_FACT_2, g_engine.shp_facts[2]);
  }
}

int input_kind_of(const char* path)
{
  int silent = g_engine.silent_kind_test;
  // Cleared before any return, so this call uses up the silence whatever it finds. A second call
  // with an unknown extension then warns.
  g_engine.silent_kind_test = 0;
  std::string p = path ? path : "";
  size_t dot = ext_dot(p);
  // A path without an extension returns here without a warning, whatever the silent flag was.
  if (dot == std::string::npos) return GW_INPUT_UNKNOWN;
  std::string ext = p.substr(dot);
  // The cast matters because toupper is undefined for negative values, which a plain char can hold
  // for bytes above 127.
  for (char& c : ext) c = char(std::toupper((unsigned char)c));
  if (ext == ".SHX") return GW_INPUT_SHX;
  if (ext == ".SHP") return GW_INPUT_SHP;
  if (ext == ".DXF" || ext == ".DWG") return GW_INPUT_DRAWING;
  if (!silent && g_engine_hooks.warn)
    g_engine_hooks.warn(driver_string_or(46, "\nError: Input file name must have .SHP / .SHX / .DXF / .DWG extension\n"));
  return GW_INPUT_UNKNOWN;
}

// The file type counts only outside modes 0 to 2; any value other than 1 gives DXF.
const char* mode_output_extension(int mode, int save_file_type)
{
  switch (mode) {
    case 0: return "shx";
    case 1: return "shp";
    case 2: return "dat";
    default: return save_file_type == 1 ? "dwg" : "dxf";
  }
}

// Derives the output from the given path by exchanging the extension: in mode 2 "fonts/romans.shx"
// becomes "fonts/romans.dat", and "fonts.v2/romans" becomes "fonts.v2/romans.dat". The mode and
// save_file_type in g_engine must be set beforehand, since they choose the extension.
void set_output_path(const char* path)
{
  std::string p = path ? path : "";
  size_t dot = ext_dot(p);
  if (dot != std::string::npos) p.erase(dot);
  p += ".";
  p += mode_output_extension(g_engine.mode, g_engine.save_file_type);
  // A path that does not fit leaves output_path empty, and check_output_target then refuses the
  // run with "no output file is named".
  if (engine_copy_path(g_engine.output_path, p.c_str()) != GW_OK && g_engine_hooks.warn)
    g_engine_hooks.warn(("Error: the output path is longer than " + std::to_string(GW_MAX_PATH - 1) +
                         " characters: " + p).c_str());
}

void print_banner(void)
{
  char line[1024];
  std::snprintf(line, sizeof line, driver_string_or(12, "%s %s %s  -  AutoCAD Shape/Fonts Converter."),
                driver_string_or(10, GW_PRODUCT_NAME), GW_ENGINE_VERSION, GW_ENGINE_REVISION);
  engine_panel_printf("%s\n", line);
  std::snprintf(line, sizeof line, driver_string_or(30, "Copyright (C) %d Brenwick."), GW_BUILD_YEAR);
  engine_panel_printf("%s\n", line);
}

// Shows the box before ending, because nothing can be shown once the process is gone. With no
// end_program hook installed the function returns, so callers must not count on it to stop them.
void fatal_exit(int code)
{
  char text[64];
  std::snprintf(text, sizeof text, "Error Code=%d", code);
  if (g_engine_hooks.message_box) g_engine_hooks.message_box(text, "Fatal Error");
  if (g_engine_hooks.end_program) g_engine_hooks.end_program(code);
}

#undef GW_PRODUCT_NAME
#undef GW_ENGINE_VERSION
#undef GW_ENGINE_REVISION
#undef GW_BUILD_YEAR
