// The settings file "shtmill.ini".
#include "frontend/settings.h"

#include <dlfcn.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "frontend/switches.h"
#include "frontend/text_utf8.h"
#include "platform/fs/fs.h"
#include "platform/ini/profile.h"

// Finds the settings file, reads it into the conversion's options and the front end's settings,
// and looks up fonts in it. A folder set beforehand, or else the library's own, is what
// locate_settings turns into the file's path, so the folder must be set before that call. The
// paths and settings are single copies shared by the whole process. Keys that are absent leave the
// defaults standing, and "PDF" numbers that do not parse are collected for the caller.
int frontend_status_code = 0;

namespace
{
// Empty means that no folder was set, and locate_settings then takes the library's folder.
std::string s_folderSet;
std::string s_secondFolder;
std::string s_settingsFolder;
std::string s_settingsFile;
FrontEndSettings s_settings;

// Folders are kept with forward slashes and a closing one, so a file name can be appended
// directly: "a\b" becomes "a/b/". An empty name stays empty rather than becoming the root "/".
std::string withSlash(std::string folder)
{
  for (char& c : folder)
    if (c == '\\') c = '/';
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Null or empty clears the target and succeeds. A name that is no folder returns -9 and leaves the
// earlier value in place.
int setFolder(const char* folder, std::string& target)
{
  if (!folder || !*folder) {
    target.clear();
    return 0;
  }
  if (!fs_is_folder(folder)) return -9;
  target = withSlash(folder);
  return 0;
}

int readInt(const char* key, int defaultValue, const std::string& file)
{
  return profile_get_int("Settings", key, defaultValue, file.c_str());
}

double readDouble(const char* key, double defaultValue, const std::string& file, const char* section = "Settings")
{
  char text[260];
  if (profile_get_string(section, key, "", text, sizeof text, file.c_str()) <= 0) return defaultValue;
  char* end = nullptr;
  double value = std::strtod(text, &end);
  // Text after the number is ignored: "2.5mm" gives 2.5. Only a value that does not start with a
  // number gives the default.
  return end == text ? defaultValue : value;
}

long long readInt64(const char* key, long long defaultValue, const std::string& file, const char* section = "Settings")
{
  char text[260];
  if (profile_get_string(section, key, "", text, sizeof text, file.c_str()) <= 0) return defaultValue;
  char* end = nullptr;
  // Reads decimal only: "0x10" stops at the x and gives 0, not the default.
  long long value = std::strtoll(text, &end, 10);
  return end == text ? defaultValue : value;
}
// A value of the section "PDF": a number as a whole (blanks around it allowed), else the
// default, the value noted as not parsed.
bool pdfValue(const char* key, const std::string& file, std::string& text)
{
  char value[260];
  // An absent, empty or blank value returns false, so the caller keeps the default and notes
  // nothing.
  if (profile_get_string("PDF", key, "", value, sizeof value, file.c_str()) <= 0) return false;
  text = value;
  const size_t first = text.find_first_not_of(" \t"), last = text.find_last_not_of(" \t");
  if (first == std::string::npos) return false;
  text = text.substr(first, last - first + 1);
  return true;
}

template <class T>
void readPdf(const char* key, T& target, const std::string& file, PdfSettings& pdf)
{
  std::string text;
  if (!pdfValue(key, file, text)) return;
  char* end = nullptr;
  // A range error shows only in errno, which a successful conversion does not clear, so an old
  // error would reject a good value.
  errno = 0;
  T value{};
  if (std::is_floating_point<T>::value) {
    const double d = std::strtod(text.c_str(), &end);
    value = T(d);
    // "inf" and "nan" parse as numbers; dropping the end pointer sends them to the rejected
    // values.
    if (!std::isfinite(d)) end = nullptr;
  } else {
    const size_t digits = text[0] == '-' || text[0] == '+' ? 1 : 0;
    // Base 16 is chosen only for a 0x prefix after an optional sign: "-0x1F" gives -31, while
    // "010" is 10 and not octal 8.
    const bool hex = text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] | 0x20) == 'x';
    const long long n = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
    value = T(n);
    // The range is tested on the wide number, since 4294967297 would pass as 1 once narrowed to
    // int.
    if (std::is_same<T, int>::value && (n < INT_MIN || n > INT_MAX)) end = nullptr;
  }
  // The parse must reach the end of the text: "12abc" stops at the a and is noted.
  if (end && end != text.c_str() && *end == 0 && errno == 0) {
    target = value;
    return;
  }
  pdf.unparsed.push_back(std::string(key) + "=" + text);
}

// The settings just read that only the pre-save pass would apply and this build does not,
// where they differ from the defaults.
void noteNotApplied(ConversionOptions& o)
{
  const std::string bits = explode_bits_not_applied(o.explode);
  if (!bits.empty())
    o.notApplied.push_back({"/X", "Setting Explode=" + std::to_string(o.explode) + " for " + bits});
}
}  // namespace

FrontEndSettings::FrontEndSettings()
{
  // Each pen maps to itself until the file says otherwise.
  for (int i = 0; i < 256; ++i) penMap[i] = i;
}

int set_settings_folder(const char* folder)
{
  return setFolder(folder, s_folderSet);
}

int set_second_folder(const char* folder)
{
  return setFolder(folder, s_secondFolder);
}

const std::string& second_folder()
{
  return s_secondFolder;
}

std::string library_folder()
{
  Dl_info info;
  // The address of this function itself leads to the module that holds it, be it a shared library
  // or the program.
  if (dladdr(reinterpret_cast<void*>(&library_folder), &info) == 0 || !info.dli_fname) return std::string();
  std::string path = info.dli_fname;
  if (path.empty() || path[0] != '/') {
    // A program started by a relative name: its own path from the system.
    char self[4096];
    if (fs_module_path(self, sizeof self) == 0) path = self;
  }
  size_t slash = path.rfind('/');
  // A bare file name stands for the current folder.
  if (slash == std::string::npos) return std::string("./");
  return path.substr(0, slash + 1);
}

int locate_settings()
{
  std::string folder = s_folderSet.empty() ? library_folder() : s_folderSet;
  // Both names are cleared first, so after a failure no path of an earlier call remains. Success
  // says that the folder exists, not that the file does.
  s_settingsFolder.clear();
  s_settingsFile.clear();
  if (folder.empty() || !fs_is_folder(folder.c_str())) return -9;
  s_settingsFolder = withSlash(folder);
  s_settingsFile = s_settingsFolder + kSettingsFileName;
  return 0;
}

const std::string& settings_folder()
{
  return s_settingsFolder;
}

const std::string& settings_file()
{
  return s_settingsFile;
}

FrontEndSettings& frontend_settings()
{
  return s_settings;
}

// The settings in s start afresh, but o does not: its present values are the defaults for absent
// keys.
void read_settings(const std::string& file, ConversionOptions& o, FrontEndSettings& s)
{
  s = FrontEndSettings();
  // Without the file every value keeps its default: the 270 look-ups would each look for it.
  if (!fs_is_file(file.c_str())) return;
  // The keys of the switches' table, and its settings that no switch sets.
  int count = 0;
  const SwitchRow* rows = switch_rows(count);
  for (int i = 0; i < count; ++i) {
    const SwitchRow& row = rows[i];
    // A row with an empty key is a switch without a setting.
    if (!*row.key) continue;
    if (row.flag) o.*row.flag = profile_get_int(row.section, row.key, o.*row.flag, file.c_str()) != 0;
    if (row.count) o.*row.count = profile_get_int(row.section, row.key, o.*row.count, file.c_str());
  }
// The table is expanded with its switch rows as nothing, which leaves one read for each setting
// that has no switch.
#define MC_SWITCH(NAME, FORM, KIND, LOW, HIGH, BARE, RANGE, FOR, WHY, CONVERSION, SECTION, KEY, FIELD, HELP)
#define MC_SETTING(SECTION, KEY, FIELD) o.FIELD = profile_get_int(SECTION, KEY, o.FIELD, file.c_str()) != 0;
#include "frontend/switches.def"
#undef MC_SWITCH
#undef MC_SETTING
  // Must follow the reads above, which may set the explode bits it examines.
  noteNotApplied(o);
  s.ellipseRes = readInt("EllipseRes", s.ellipseRes, file);
  s.ignoreExplodeShx = readInt("IgnoreExplodeSHX", s.ignoreExplodeShx, file);
  s.recalcDxfTextAlignment = readInt("RecalcDxfTextAlignment", s.recalcDxfTextAlignment, file);
  s.elevTol = readDouble("ElevTol", s.elevTol, file);
  s.fileLengthPagingDwg = readInt64("FileLengthPagingDwg", s.fileLengthPagingDwg, file);
  // Starts at 1, so entry 0 keeps its 0; a pen without a key maps to itself.
  for (int pen = 1; pen < 256; ++pen) {
    char key[16];
    std::snprintf(key, sizeof key, "%d", pen);
    s.penMap[pen] = profile_get_int("MapPens", key, pen, file.c_str());
  }
  PdfSettings& pdf = s.pdf;
  const struct { const char* key; double* value; } lengths[] = {
      {"PaperWidth", &pdf.paperWidth},   {"PaperHeight", &pdf.paperHeight}, {"LeftMargin", &pdf.leftMargin},
      {"RightMargin", &pdf.rightMargin}, {"TopMargin", &pdf.topMargin},     {"BottomMargin", &pdf.bottomMargin}};
  for (const auto& length : lengths) readPdf(length.key, *length.value, file, pdf);
  readPdf("LayoutPaper", pdf.layoutPaper, file, pdf);
  readPdf("Monochrome", pdf.monochrome, file, pdf);
  readPdf("EmbedFonts", pdf.embedFonts, file, pdf);
  readPdf("Layers", pdf.layers, file, pdf);
  readPdf("HiddenLine", pdf.hiddenLine, file, pdf);
  readPdf("MaxPrimitives", pdf.maxPrimitives, file, pdf);
  readPdf("MaxReferences", pdf.maxReferences, file, pdf);
  s.dwf.initialViewToExtents =
      profile_get_int("DWF", "InitialViewToExtents", s.dwf.initialViewToExtents, file.c_str());
}

int find_truetype_file_in_settings(const OdString& faceName, OdChar* out)
{
  // Ends the text at once, so a caller finds an empty name after any early return.
  out[0] = 0;
  if (s_settingsFile.empty() || faceName.isEmpty()) return 0;
  char value[1024];
  int n = profile_get_string("TTFFonts", to_utf8(faceName).c_str(), "", value, sizeof value, s_settingsFile.c_str());
  if (n <= 0) return 0;
  OdString wide = from_utf8(std::string(value, size_t(n)));
  // The caller's buffer must hold 256 characters: up to 255 of the name and the closing zero. A
  // longer name is cut.
  int count = wide.getLength() < 255 ? wide.getLength() : 255;
  std::memcpy(out, wide.c_str(), size_t(count) * sizeof(OdChar));
  out[count] = 0;
  return count;
}
