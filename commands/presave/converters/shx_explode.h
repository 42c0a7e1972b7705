// The SHX text explode: the state that its three pieces share. The settings and the
// style and font tables are filled once per pass (shx_fonts.cpp); the glyph interpreter
// measures and draws shapes (shx_glyphs.cpp); the explode walks model space and lays out
// each text (shx_text_explode.cpp).
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fonts/shx/OdShxFont.h"
#include "runtime/OdString.h"
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;
struct presave_options;

namespace shx_explode {

// Settings of one pass, read from the front end's settings file.
struct settings
{
  int replaceTtfFonts = 0;
  int segments = 12;  // chords per half circle of a shape arc
  int ttfUserDefinedMapping = 0;
  std::string ttfFixedMapping = "simplex.shx";
  std::string defaultFont = "simplex.shx";
  std::string tmpDir;
  std::vector<std::string> searchPaths;  // each ending in "/"
  std::string settingsFile;              // empty: every value keeps its default
  std::string inputFolder;               // the input drawing's folder, first place looked in
};

// Font kinds.
enum font_kind {
  kFontText = 0,
  kFontShape = 1,
  kFontBigPrimary = 2,
  kFontTextAndBigPrimary = 4,
  kFontTrueType = 16,
  kFontType1 = 32,
  kFontBig = 128,
  kFontDropped = -1
};

struct shape_measure
{
  double advance = 0, minX = 9.9, minY = 9.9, maxX = -9.9, maxY = -9.9;
};

struct font_record
{
  std::string name;  // name and extension as the style gives them
  std::string path;  // resolved file
  int kind = kFontText;
  bool bigFont = false;
  int associated = -1;  // a big font's text font
  OdSmartPtr<OdFont> font;  // null when the file could not be loaded
  double height = 1.0;      // glyph units: the font's height above the baseline is 1
  double lineAdvance = 0.0;
  std::map<OdUInt16, shape_measure> measures;
  bool reported = false;  // the "not loaded" line was written
  OdShxFont* shx() const { return static_cast<OdShxFont*>(font.get()); }
};

struct style_record
{
  std::string name;
  std::string fileName;
  bool hasBigFont = false;
  int primary = 0;
  int big = 0;
};

const int kMaxStyles = 128;
const int kMaxFonts = 128;

struct pass_state
{
  settings config;
  std::vector<style_record> styles;
  std::vector<OdDbObjectId> styleIds;
  std::vector<font_record> fonts;
  std::string archiveFolder;  // empty when no archive folder exists
  void (*report)(const char* line) = nullptr;
};

pass_state& state();

// Settings (shx_fonts.cpp).
void read_shx_settings(const presave_options& options);
void read_ttf_mapping_settings();
int collect_text_styles(OdDbDatabase* database);
int register_font(const std::string& fileName, int kind);
int resolve_font_files();
void free_fonts();
// The style record of a text: by id, else by name (any case), else the first; null when none.
const style_record* find_style(const OdDbObjectId& id, const OdString& name);
// Unpacks a ZIP font archive into a private folder that becomes a search folder and the home
// of a bare default font. 0, or -1 when the archive is missing or damaged (a line says so).
int extract_font_archive(const std::string& archivePath);
void remove_archive_folder();
void report(const std::string& line);

// Glyphs (shx_glyphs.cpp).
struct pen
{
  double x = 0, y = 0;
};
int measure_fonts();
// Runs one shape; in drawing mode every finished pen-down run goes to flush. 0, or -1 when
// a subshape is missing or the work buffer would overflow.
int run_shape(int fontIndex, OdUInt16 code, bool drawing, pen& at,
              const std::function<void(const std::vector<OdGePoint2d>&)>& flush, shape_measure* measure);

}  // namespace shx_explode
