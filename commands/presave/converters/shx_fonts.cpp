// The SHX text explode's settings, its style and font tables, the resolution of each font
// to a file, and the font archive that may supply missing fonts.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <strings.h>

#include "commands/presave/converters/shx_explode.h"
#include "commands/presave/presave_pass.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "platform/ini/profile.h"
#include "platform/zip/zip_archive.h"
#include "runtime/OdAnsiString.h"

namespace shx_explode {

// The one state of the process, built on the first call. It outlives a pass: free_fonts empties
// the tables but leaves the settings, and some of those serve as fallbacks for the next pass.
pass_state& state()
{
  static pass_state s_state;
  return s_state;
}

// Without a callback the line is dropped.
void report(const std::string& line)
{
  if (state().report) state().report(line.c_str());
}

namespace {
const char* const kSection = "Glyphwright";
// Handed to zip_extract_all as its limit; 64u << 20 is 67,108,864.
const std::uint64_t kMaxArchiveMember = 64u << 20;  // no font file comes near it

// Only regular files count, after following links, so a folder that happens to bear a font's name
// is not taken for one.
bool file_exists(const std::string& path)
{
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string narrow(const OdString& text) { return std::string(OdAnsiString(text, 45).c_str()); }

// An empty folder stays empty. Adding a slash would turn it into the root folder, and
// extract_font_archive tests for empty to choose its fallback.
std::string with_slash(std::string folder)
{
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

// Keeps the trailing separator so that a file name can be appended directly. Drawings may carry
// Windows paths, hence both separators. A bare name gives an empty string.
std::string folder_of(const std::string& path)
{
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string name_and_extension(const std::string& path)
{
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The extension with its dot, empty when none.
std::string extension_of(const std::string& name)
{
  // Expects a name without folders, since a dot in a folder name would be found as well. Font
  // records hold such names because register_font strips the path.
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool is_absolute(const std::string& path)
{
  return !path.empty() && (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'));
}

// An empty value in the file counts as missing and gives the fallback.
std::string read_text(const char* key, const std::string& fallback)
{
  const settings& c = state().config;
  if (c.settingsFile.empty()) return fallback;
  char value[261];
  profile_get_string(kSection, key, "", value, sizeof(value), c.settingsFile.c_str());
  return value[0] ? std::string(value) : fallback;
}

int read_int(const char* section, const char* key, int fallback)
{
  const settings& c = state().config;
  if (c.settingsFile.empty()) return fallback;
  return profile_get_int(section, key, fallback, c.settingsFile.c_str());
}

// The first hit wins: the input folder comes first, then the search paths in their stored order.
bool find_in_search_paths(const std::string& fileName, std::string& result)
{
  const settings& c = state().config;
  std::vector<std::string> folders;
  if (!c.inputFolder.empty()) folders.push_back(with_slash(c.inputFolder));
  // These already end in a slash, so the file name can be appended as it is.
  folders.insert(folders.end(), c.searchPaths.begin(), c.searchPaths.end());
  for (const std::string& folder : folders) {
    if (file_exists(folder + fileName)) {
      result = folder + fileName;
      return true;
    }
  }
  return false;
}

// The literal path when it exists, else the search result, else the default font.
std::string locate(const std::string& name)
{
  // If the path as given is no file, only its last part is searched for: "C:\fonts\romans.shx" is
  // looked up as "romans.shx" in each folder. The default font is returned without a check that it
  // exists.
  if (file_exists(name)) return name;
  std::string found;
  if (find_in_search_paths(name_and_extension(name), found)) return found;
  return state().config.defaultFont;
}

// An entry in the "MapFonts" section wins over everything else. Its key is the name with
// extension, such as "txt.shx". Otherwise a TrueType or Type 1 font gets the fixed replacement,
// unless user-defined mapping is on, when it keeps its own name.
std::string map_font_name(const std::string& name, bool trueType)
{
  const settings& c = state().config;
  if (!c.settingsFile.empty()) {
    char value[261];
    profile_get_string("MapFonts", name.c_str(), "", value, sizeof(value), c.settingsFile.c_str());
    if (value[0]) return value;
  }
  if (trueType && c.ttfUserDefinedMapping == 0) return c.ttfFixedMapping;
  return name;
}

void remove_folder(const std::string& folder)
{
  // Keeps an empty path, "/" and "./" from being emptied.
  if (folder.size() < 3) return;
  if (DIR* dir = ::opendir(folder.c_str())) {
    // Only direct entries are unlinked. A subfolder would stay, and then rmdir fails and the
    // folder stays too.
    while (dirent* e = ::readdir(dir)) {
      if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
      ::unlink((with_slash(folder) + e->d_name).c_str());
    }
    ::closedir(dir);
  }
  ::rmdir(folder.c_str());
}

// Creating an entry in a folder takes both write and search permission.
bool writable_folder(const std::string& folder)
{
  struct stat st;
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}
}  // namespace

void read_shx_settings(const presave_options& options)
{
  settings& c = state().config;
  // Must be set before the reads below, because read_int and read_text take the file's path from
  // the shared settings.
  c.settingsFile = options.settingsFile;
  c.inputFolder = options.inputFolder;
  // The fallback is the value of the previous pass, whereas the segment count goes back to 12.
  c.replaceTtfFonts = read_int(kSection, "ReplaceTTFFonts", c.replaceTtfFonts);
  c.segments = read_int(kSection, "Segments", 12);
  // Flattening needs at least one chord per half circle; an absurd count would make every arc huge.
  if (c.segments < 1) c.segments = 1;
  // So 0 becomes 1 and 5000 becomes 1024.
  if (c.segments > 1024) c.segments = 1024;
  // The settings outlive a pass, so without this the folders would pile up.
  c.searchPaths.clear();
  if (!c.settingsFile.empty()) {
    // The keys are "0" to "99" and their order is the search order. Gaps are skipped, not taken as
    // the end.
    for (int i = 0; i < 100; ++i) {
      char value[261];
      profile_get_string("SearchPaths", std::to_string(i).c_str(), "", value, sizeof(value), c.settingsFile.c_str());
      if (value[0]) c.searchPaths.push_back(with_slash(value));
    }
  }
  c.tmpDir = read_text("TmpDir", std::string());
}

// Call it after read_shx_settings, which sets the settings file read here, and before
// extract_font_archive, which may rebase the default font chosen here.
void read_ttf_mapping_settings()
{
  settings& c = state().config;
  c.ttfUserDefinedMapping = read_int(kSection, "TTFUserDefinedMapping", c.ttfUserDefinedMapping);
  c.ttfFixedMapping = read_text("TTFFixedMapping", "simplex.shx");
  const std::string font = read_text("DefaultFont", "simplex.shx");
  // A relative default font is looked for beside the settings file: "/etc/cad/a.ini" with
  // "simplex.shx" gives "/etc/cad/simplex.shx".
  const std::string full = is_absolute(font) ? font : folder_of(c.settingsFile) + font;
  // A default font that is no file keeps its previous value, unless that pointed into the
  // archive folder of an earlier pass, which is gone: then the bare name, rebased later.
  if (file_exists(full)) c.defaultFont = full;
  else if (!file_exists(c.defaultFont)) c.defaultFont = "simplex.shx";
}

// Returns the font's index in the table, which the styles store. Records are only appended, and
// unusable ones are marked kFontDropped instead of removed, so indexes stay valid until
// free_fonts.
int register_font(const std::string& fileName, int kind)
{
  std::vector<font_record>& fonts = state().fonts;
  const std::string name = name_and_extension(fileName);
  if (int(fonts.size()) >= kMaxFonts) return 0;
  for (size_t i = 0; i < fonts.size(); ++i) {
    // Fonts are the same when their names match without folder and case: "C:\a\TXT.SHX" and
    // "txt.shx" share one record.
    if (strcasecmp(fonts[i].name.c_str(), name.c_str()) == 0) {
      // A font that also serves a style without a big font must stay usable on its own, so it
      // leaves the kind that resolve_font_files may drop. In the other order the record simply
      // stays kFontText.
      if (kind == kFontText && fonts[i].kind == kFontBigPrimary) fonts[i].kind = kFontTextAndBigPrimary;
      return int(i);
    }
  }
  font_record record;
  record.name = name;
  // 8 is the mark collect_text_styles passes for the text font of a big-font style; it is not
  // itself a font kind.
  record.kind = kind == 8 ? kFontBigPrimary : kind;
  record.bigFont = kind == kFontBig;
  fonts.push_back(std::move(record));
  return int(fonts.size()) - 1;
}

// Appends to the tables, so free_fonts has to run between passes. Stops at kMaxStyles styles and
// returns how many the table holds.
int collect_text_styles(OdDbDatabase* database)
{
  pass_state& s = state();
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(database->getTextStyleTableId().openObject().get());
  if (table.isNull()) return 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done() && s.styles.size() < size_t(kMaxStyles);
       it->step()) {
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::castFrom(it->getRecord().get());
    if (record.isNull()) continue;
    style_record style;
    style.name = narrow(record->getName());
    const std::string big = narrow(record->bigFontFileName());
    if (!big.empty()) {
      style.big = register_font(big, kFontBig);
      // The flag is needed because index 0 is a valid font, so style.big alone can't tell whether
      // there is a big font.
      style.hasBigFont = true;
    }
    style.fileName = narrow(record->fileName());
    style.primary = register_font(style.fileName, style.hasBigFont ? 8 : record->isShapeFile() ? kFontShape : kFontText);
    // A shape file's record is no text style; the placeholder keeps a search by its real name from
    // finding it, while the search by id still does.
    if (record->isShapeFile()) style.name = "x_dum_x";
    // Both lists grow together: find_style uses a position in styleIds as an index into styles.
    s.styles.push_back(style);
    s.styleIds.push_back(record->objectId());
  }
  return int(s.styles.size());
}

// Works in three rounds: a path for each font by its extension, then the text fonts of big-font
// styles, then the link from each big font to its text font. Needs the styles collected and the
// search paths complete, including the archive folder.
int resolve_font_files()
{
  pass_state& s = state();
  const settings& c = s.config;
  for (font_record& f : s.fonts) {
    std::string name = f.name;
    const std::string ext = extension_of(name);
    bool trueType = false;
    if (!ext.empty()) {
      // With replacement on, the type is added to the kind, so a text font "arial.ttf" becomes 0 +
      // 16. With it off, any extension but .shx drops the font.
      if (c.replaceTtfFonts) {
        if (strcasecmp(ext.c_str(), ".ttf") == 0) f.kind += kFontTrueType, trueType = true;
        if (strcasecmp(ext.c_str(), ".pfb") == 0) f.kind += kFontType1, trueType = true;
      } else if (strcasecmp(ext.c_str(), ".shx") != 0) {
        f.kind = kFontDropped;
        continue;
      }
    } else {
      name += ".shx";
    }
    f.path = locate(map_font_name(name, trueType));
  }
  // The text fonts of big-font styles: usable while the style's big font is.
  for (size_t i = 0; i < s.fonts.size(); ++i) {
    font_record& f = s.fonts[i];
    // Dropped fonts are looked at again here: "arial.ttf" dropped above comes back as
    // kFontBigPrimary when a style pairs it with a usable big font.
    if (f.kind != kFontBigPrimary && f.kind != kFontDropped) continue;
    const bool wasDropped = f.kind == kFontDropped;
    bool used = false;
    for (const style_record& st : s.styles)
      if (st.hasBigFont && size_t(st.primary) == i && s.fonts[size_t(st.big)].kind != kFontDropped) used = true;
    f.kind = used ? kFontBigPrimary : kFontDropped;
    if (!used) continue;
    if (extension_of(f.name).empty()) f.name += ".shx";
    // A font dropped above never got a path, so it is located now, by its own name and without the
    // mapping.
    if (wasDropped || f.path.empty()) f.path = locate(f.name);
  }
  for (size_t i = 0; i < s.fonts.size(); ++i) {
    font_record& f = s.fonts[i];
    if (!f.bigFont || f.kind == kFontDropped) continue;
    // The first style that uses the big font decides. If two styles pair it with different text
    // fonts, the second has no effect here.
    for (const style_record& st : s.styles) {
      if (st.hasBigFont && size_t(st.big) == i) {
        f.associated = st.primary;
        break;
      }
    }
  }
  int usable = 0;
  for (const font_record& f : s.fonts)
    if (f.kind != kFontDropped) ++usable;
  // One usable font is enough for success; an empty table gives -1.
  return usable ? 0 : -1;
}

// The three lists go together, since styles refer to fonts by index and ids match styles by
// position.
void free_fonts()
{
  state().fonts.clear();
  state().styles.clear();
  state().styleIds.clear();
}

// The pointer leads into the style table and is good only until that table changes or free_fonts
// runs.
const style_record* find_style(const OdDbObjectId& id, const OdString& name)
{
  const pass_state& s = state();
  if (s.styles.empty()) return nullptr;
  for (size_t i = 0; i < s.styleIds.size(); ++i)
    if (s.styleIds[i] == id) return &s.styles[i];
  const std::string wanted = narrow(name);
  for (const style_record& st : s.styles)
    if (strcasecmp(st.name.c_str(), wanted.c_str()) == 0) return &st;
  return &s.styles[0];
}

// Run it after the settings are read, since read_shx_settings clears the search paths, and before
// resolve_font_files, which searches the new folder. remove_archive_folder undoes it.
int extract_font_archive(const std::string& archivePath)
{
  pass_state& s = state();
  settings& c = s.config;
  if (!file_exists(archivePath)) return -1;  // no archive: nothing to say
  // A private folder of our own, made afresh for each pass: a fixed name in a shared
  // temporary folder could be a link planted by someone else.
  std::string base = with_slash(c.tmpDir);
  if (base.empty() || !writable_folder(base)) {
    const char* tmp = std::getenv("TMPDIR");
    base = with_slash(tmp && *tmp ? tmp : "/tmp");
  }
  std::string pattern = base + "~c2zXXXXXX";
  // mkdtemp writes the final name over the six X characters, so it needs a writable buffer with a
  // closing zero.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back(0);
  if (!::mkdtemp(buffer.data())) {
    report("Font archive " + archivePath + ": no folder to unpack it into");
    return -1;
  }
  // Recorded before the archive is read, so remove_archive_folder also clears up after a damaged
  // one.
  s.archiveFolder = with_slash(buffer.data());
  // Added last, so a font in the input folder or a configured folder wins over the archive's copy.
  c.searchPaths.push_back(s.archiveFolder);

  std::vector<zip_member> members;
  const int listed = zip_list(archivePath, members);
  // A bare "simplex.shx" becomes a path inside the new folder. This happens even when the listing
  // failed.
  if (!is_absolute(c.defaultFont))
    c.defaultFont = s.archiveFolder + (c.defaultFont.empty() ? std::string("simplex.shx") : c.defaultFont);
  if (listed != 0) {
    report("Font archive " + archivePath + " is damaged: its fonts are not used");
    return -1;
  }
  int nonEmpty = 0;
  for (const zip_member& m : members)
    if (m.size) ++nonEmpty;
  // A failure here is only reported: the fonts that were unpacked can still be found, so the
  // result stays 0.
  if (nonEmpty && zip_extract_all(archivePath, s.archiveFolder, kMaxArchiveMember) != 0)
    report("Font archive " + archivePath + " is damaged: some of its fonts are not used");
  return 0;
}

void remove_archive_folder()
{
  pass_state& s = state();
  // Without an archive folder there is nothing to undo, so a second call does no harm.
  if (s.archiveFolder.empty()) return;
  remove_folder(s.archiveFolder);
  std::vector<std::string>& paths = s.config.searchPaths;
  // The folder was added once per pass, so the search ends at the first match. Left in, the path
  // would be searched after the folder is gone.
  for (size_t i = 0; i < paths.size(); ++i) {
    if (paths[i] == s.archiveFolder) {
      paths.erase(paths.begin() + long(i));
      break;
    }
  }
  s.archiveFolder.clear();
}

}  // namespace shx_explode
