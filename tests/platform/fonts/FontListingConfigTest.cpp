// The cut fontconfig configuration of font listings: what it keeps of the files, and that it
// lists exactly the fonts the whole configuration lists.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <stdlib.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/fonts/FontFiles.h"
#include "platform/fonts/FontListingConfig.h"

namespace {
namespace fs = std::filesystem;

// A folder of its own under the temporary folder, removed at the end.
struct TempFolder
{
  fs::path path;
  TempFolder()
  {
    std::string name = (fs::temp_directory_path() / "fontlisting-XXXXXX").string();
    path = mkdtemp(&name[0]) != nullptr ? fs::path(name) : fs::path();
  }
  ~TempFolder()
  {
    std::error_code error;
    if (!path.empty()) fs::remove_all(path, error);
  }
  std::string write(const std::string& name, const std::string& text) const
  {
    fs::create_directories((path / name).parent_path());
    std::ofstream((path / name).string(), std::ios::binary) << text;
    return (path / name).string();
  }
};

std::string config(const std::string& body)
{
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM "
         "\"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n" +
         body + "</fontconfig>\n";
}

// Every listed font in fontconfig's text form, sorted.
std::vector<std::string> listing(FcConfig* config)
{
  std::vector<std::string> fonts;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT,
                                          FC_WIDTH, FC_FONTFORMAT, FC_SCALABLE, FC_SPACING, nullptr);
  FcFontSet* set = FcFontList(config, pattern, objects);
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcChar8* text = FcNameUnparse(set->fonts[i]);
    fonts.emplace_back(reinterpret_cast<const char*>(text));
    FcStrFree(text);
  }
  if (set != nullptr) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::sort(fonts.begin(), fonts.end());
  return fonts;
}

// Sets FONTCONFIG_FILE for its life.
struct ConfigFileSetting
{
  std::string saved;
  bool had;
  explicit ConfigFileSetting(const std::string& file)
  {
    const char* old = getenv("FONTCONFIG_FILE");
    had = old != nullptr;
    if (had) saved = old;
    setenv("FONTCONFIG_FILE", file.c_str(), 1);
  }
  ~ConfigFileSetting()
  {
    if (had)
      setenv("FONTCONFIG_FILE", saved.c_str(), 1);
    else
      unsetenv("FONTCONFIG_FILE");
  }
};

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu";
}  // namespace

TEST(FontListingConfig, KeepsFoldersSelectionsAndScanRulesInOrder)
{
  TempFolder folder;
  ASSERT_FALSE(folder.path.empty());
  folder.write(
      "conf.d/20-part.conf",
      config("  <selectfont><rejectfont><glob>*.pcf</glob></rejectfont></selectfont>\n"
             "  <match target=\"scan\"><test name=\"family\"><string>X</string></test>"
             "<edit name=\"weight\"><const>bold</const></edit></match>\n"
             "  <match target=\"pattern\"><edit name=\"family\"><string>Y</string></edit></match>\n"));
  folder.write("conf.d/10-first.conf", config("  <dir>/first</dir>\n"));
  folder.write("conf.d/local.conf", config("  <dir>/not-numbered</dir>\n"));  // not "[0-9]*.conf": not read
  const std::string main = folder.write(
      "fonts.conf", config("  <description>main</description>\n"
                           "  <!-- <dir>/commented</dir> -->\n"
                           "  <dir prefix=\"xdg\">fonts</dir>\n"
                           "  <alias><family>serif</family><prefer><family>Z</family></prefer></alias>\n"
                           "  <include ignore_missing=\"yes\">conf.d</include>\n"
                           "  <include ignore_missing=\"yes\">absent.conf</include>\n"
                           "  <cachedir>/cache</cachedir>\n"
                           "  <config><rescan><int>30</int></rescan></config>\n"));
  const platform::FontConfigResolver resolve = [&folder](const std::string& name) {
    const fs::path path = folder.path / name;
    return fs::exists(path) ? path.string() : std::string();
  };
  std::string document;
  ASSERT_TRUE(platform::reduceFontConfigForListing(main, resolve, document));
  EXPECT_EQ(
      "<?xml version=\"1.0\"?>\n<fontconfig>\n"
      "<dir prefix=\"xdg\">fonts</dir>\n"
      "<dir>/first</dir>\n"
      "<selectfont><rejectfont><glob>*.pcf</glob></rejectfont></selectfont>\n"
      "<match target=\"scan\"><test name=\"family\"><string>X</string></test>"
      "<edit name=\"weight\"><const>bold</const></edit></match>\n"
      "<cachedir>/cache</cachedir>\n"
      "</fontconfig>\n",
      document);
}

TEST(FontListingConfig, RefusesWhatItCannotCarryOver)
{
  static const struct
  {
    const char* what;
    const char* body;
  } kCases[] = {
      {"folder relative to its file", "<dir prefix=\"relative\">fonts</dir><cachedir>/c</cachedir>"},
      {"unknown element", "<dir>/f</dir><plugin/><cachedir>/c</cachedir>"},
      {"no cache folder", "<dir>/f</dir>"},
      {"file that includes itself", "<include>fonts.conf</include><cachedir>/c</cachedir>"},
      {"unclosed element", "<dir>/f<cachedir>/c</cachedir>"},
      {"include with an entity", "<include>a&amp;b.conf</include><cachedir>/c</cachedir>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string main = folder.write("fonts.conf", config(c.body));
    const platform::FontConfigResolver resolve = [&folder](const std::string& name) {
      const fs::path path = folder.path / name;
      return fs::exists(path) ? path.string() : std::string();
    };
    std::string document = "stale";
    EXPECT_FALSE(platform::reduceFontConfigForListing(main, resolve, document));
    EXPECT_TRUE(document.empty());
  }
}

// A file is cut when it holds at most 4 MiB, as a whole; past that, and for an included name
// that is a folder's file but cannot be read, the whole configuration is read instead.
TEST(FontListingConfig, ReadsFilesUpToTheirSizeLimitWhole)
{
  const std::string body = "<dir>/f</dir><cachedir>/c</cachedir>";
  const std::string frame = config(body + "<!---->");
  for (const size_t size : {size_t(4) << 20, (size_t(4) << 20) + 1}) {
    SCOPED_TRACE(size);
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string padded = config(body + "<!--" + std::string(size - frame.size(), 'x') + "-->");
    ASSERT_EQ(size, padded.size());
    const std::string main = folder.write("fonts.conf", padded);
    const platform::FontConfigResolver resolve = [](const std::string&) { return std::string(); };
    std::string document;
    EXPECT_EQ(size == (size_t(4) << 20), platform::reduceFontConfigForListing(main, resolve, document));
  }
  TempFolder folder;
  ASSERT_FALSE(folder.path.empty());
  fs::create_directories(folder.path / "conf.d" / "10-folder.conf");
  const std::string main = folder.write("fonts.conf", config("<include>conf.d</include>" + body));
  const platform::FontConfigResolver resolve = [&folder](const std::string& name) {
    return (folder.path / name).string();
  };
  std::string document = "stale";
  EXPECT_FALSE(platform::reduceFontConfigForListing(main, resolve, document));
}

// A configuration of our own: one font folder, a selection in an included folder, a selection in a
// file of that folder that fontconfig does not read, and rules that only matching reads.
TEST(FontListingConfig, ListsWhatTheWholeConfigurationListsThroughTheRealLibrary)
{
  if (!fs::is_directory(kDejaVu)) GTEST_SKIP() << kDejaVu << " not installed";
  TempFolder folder;
  ASSERT_FALSE(folder.path.empty());
  folder.write("conf.d/10-reject.conf",
               config("<selectfont><rejectfont><glob>*Bold*</glob></rejectfont></selectfont>\n"));
  folder.write(
      "conf.d/20-alias.conf",
      config("<alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>\n"));
  folder.write("conf.d/reject.conf",
               config("<selectfont><rejectfont><glob>*Mono*</glob></rejectfont></selectfont>\n"));
  const std::string main = folder.write(
      "fonts.conf", config(std::string("<dir>") + kDejaVu + "</dir>\n<include ignore_missing=\"yes\">" +
                           (folder.path / "conf.d").string() + "</include>\n<cachedir>" +
                           (folder.path / "cache").string() + "</cachedir>\n"));
  ConfigFileSetting setting(main);
  FcConfig* whole = FcInitLoadConfigAndFonts();
  ASSERT_NE(nullptr, whole);
  FcConfig* cut = platform::createFontListingConfig();
  ASSERT_NE(nullptr, cut);
  const std::vector<std::string> fonts = listing(whole);
  EXPECT_EQ(fonts, listing(cut));
  bool mono = false;
  for (const std::string& font : fonts) {
    EXPECT_EQ(std::string::npos, font.find("Bold")) << font;
    mono = mono || font.find("Mono") != std::string::npos;
  }
  EXPECT_TRUE(mono);
  EXPECT_FALSE(fonts.empty());
  FcConfigDestroy(cut);
  FcConfigDestroy(whole);
}

// The system's own configuration: the process's listing is the cut one and lists every font the
// whole configuration lists, with the same values.
TEST(FontListingConfig, SystemListingEqualsTheWholeConfigurations)
{
  FcConfig* cut = platform::createFontListingConfig();
  if (cut == nullptr) GTEST_SKIP() << "fontconfig missing, or this system's configuration cannot be cut";
  FcConfigDestroy(cut);
  std::vector<std::string> viaListing, viaWhole;
  platform::withFontListing([&viaListing](FcConfig* config) { viaListing = listing(config); });
  platform::withFontConfig([&viaWhole](FcConfig* config) { viaWhole = listing(config); });
  if (viaWhole.empty()) GTEST_SKIP() << "no fonts installed";
  EXPECT_EQ(viaWhole, viaListing);
}

// Whether the whole configuration has a rule on matched fonts that edits their family: only
// without one may a face of no listed family be answered from the listing.
TEST(FontListingConfig, ToldWhetherMatchedFontsFamiliesAreEdited)
{
  static const struct
  {
    const char* what;
    const char* rules;
    bool familyRules;
  } kCases[] = {
      {"no rules", "", false},
      {"pattern rule on the family",
       "<match target=\"pattern\"><edit name=\"family\"><string>X</string></edit></match>", false},
      {"font rule testing the family",
       "<match target=\"font\"><test name=\"family\"><string>X</string></test>"
       "<edit name=\"hinting\"><bool>false</bool></edit></match>",
       false},
      {"font rule on emboldening",
       "<match target=\"font\"><edit name=\"embolden\"><bool>true</bool></edit></match>", false},
      {"font rule on the family",
       "<match target=\"font\"><edit name=\"family\"><string>X</string></edit></match>", true},
      {"font rule on the family, single quotes",
       "<match target='font'><edit name='family' mode='assign'><string>X</string></edit></match>", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string main = folder.write(
        "fonts.conf", config(std::string("<dir>/f</dir>") + c.rules + "<cachedir>/c</cachedir>"));
    const platform::FontConfigResolver resolve = [](const std::string&) { return std::string(); };
    std::string document;
    bool familyRules = !c.familyRules;
    ASSERT_TRUE(platform::reduceFontConfigForListing(main, resolve, document, &familyRules));
    EXPECT_EQ(c.familyRules, familyRules);
  }
}

namespace {
// The whole configuration's answer to a face look-up: the file of the best match when the match
// has that family (ASCII case ignored) and is a TrueType or OpenType file; empty otherwise.
std::string wholeConfigurationsFile(FcConfig* config, const std::string& face)
{
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return std::string();
  bool same = false;
  FcChar8* value = nullptr;
  for (int i = 0; !same && FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
    same = strcasecmp(reinterpret_cast<const char*>(value), face.c_str()) == 0;
  std::string file;
  if (same && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
    file = reinterpret_cast<const char*>(value);
  FcPatternDestroy(match);
  const size_t dot = file.rfind('.');
  const std::string ext = dot == std::string::npos ? std::string() : file.substr(dot);
  if (strcasecmp(ext.c_str(), ".ttf") != 0 && strcasecmp(ext.c_str(), ".ttc") != 0 &&
      strcasecmp(ext.c_str(), ".otf") != 0)
    return std::string();
  return file;
}
}  // namespace

// Every face the samples name, and a few more, gets the whole configuration's answer: faces of no
// listed family are answered from the listing, the others by the whole configuration's match.
TEST(FontFiles, AnswersAreTheWholeConfigurationsMatch)
{
  FcConfig* whole = FcInitLoadConfigAndFonts();
  if (whole == nullptr) GTEST_SKIP() << "fontconfig has no configuration";
  const char* const faces[] = {"txt",
                               "simplex",
                               "Arial",
                               "Times New Roman",
                               "mono",
                               "sans",
                               "serif",
                               "monospace",
                               "DejaVu",
                               "DejaVu Sans",
                               "dejavu sans",
                               "DejaVu Sans Mono",
                               "DejaVu Sans Light",
                               "Liberation Serif",
                               "LIBERATION MONO",
                               "Liberation"};
  int found = 0;
  for (const char* face : faces) {
    SCOPED_TRACE(face);
    const std::string expected = wholeConfigurationsFile(whole, face);
    std::u16string name, file;
    for (const char* c = face; *c; ++c) name += char16_t(*c);
    EXPECT_EQ(!expected.empty(), platform::findTrueTypeFontFile(name.c_str(), file));
    EXPECT_EQ(expected, std::string(file.begin(), file.end()));
    found += !expected.empty();
  }
  FcConfigDestroy(whole);
  if (found == 0) GTEST_SKIP() << "none of the faces is installed: only absent ones were compared";
}

// The process's one listing of the installed fonts is made once and holds what a listing of the
// cut configuration gives; the look-up by file name answers from it.
TEST(FontFiles, OneListingOfTheInstalledFontsServesTheLookUps)
{
  FcConfig* cut = platform::createFontListingConfig();
  if (cut == nullptr) GTEST_SKIP() << "fontconfig missing, or this system's configuration cannot be cut";
  std::vector<std::string> direct;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_FONTFORMAT, nullptr);
  FcFontSet* set = FcFontList(cut, pattern, objects);
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetString(set->fonts[i], FC_FILE, 0, &file);
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    direct.push_back(std::string(file != nullptr ? reinterpret_cast<const char*>(file) : "") + "#" +
                     std::to_string(index));
  }
  if (set != nullptr) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  FcConfigDestroy(cut);
  std::sort(direct.begin(), direct.end());

  const std::vector<platform::ListedFont>* first = nullptr;
  std::vector<std::string> listed;
  platform::withInstalledFonts([&](const std::vector<platform::ListedFont>* fonts) {
    first = fonts;
    for (const platform::ListedFont& font : fonts != nullptr ? *fonts : std::vector<platform::ListedFont>())
      listed.push_back(font.file + "#" + std::to_string(font.index));
  });
  ASSERT_NE(nullptr, first);
  EXPECT_TRUE(platform::installedFontsListed());
  const size_t count = first->size();
  platform::withInstalledFonts([&](const std::vector<platform::ListedFont>* fonts) {
    ASSERT_NE(nullptr, fonts);
    EXPECT_EQ(count, fonts->size()) << "listed once";
  });
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(direct, listed);

  for (const platform::ListedFont& font : *first) {
    const std::string name = font.file.substr(font.file.rfind('/') + 1);
    if (name.empty() || std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; }))
      continue;  // plain ASCII names only here
    const std::u16string wide(name.begin(), name.end());
    std::u16string found;
    ASSERT_TRUE(platform::findInstalledFontFileNamed(wide.c_str(), found)) << name;
    const std::string path(found.begin(), found.end());
    EXPECT_EQ(0, strcasecmp(name.c_str(), path.substr(path.rfind('/') + 1).c_str())) << path;
  }
}

namespace {
// The families of the configuration's configuration in its own file as "name/binding", and the
// aliases FontConfigParts keeps for each face.
struct PartsCase
{
  const char* what;
  std::vector<std::string> faces;
  std::vector<size_t> aliases;
};
}  // namespace

// An alias is kept for a face when the pattern can hold one of its families at its place: the
// face, or what a rule or kept alias before it adds. Names compare without ASCII case and blanks;
// other letters make a name equal to any such name, and entities or letters folding to ASCII make
// it equal to every name.
TEST(FontConfigParts, KeepsTheAliasesAFaceMeetsInTheirOrder)
{
  TempFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string main = folder.write(
      "fonts.conf",
      config("<dir>/f</dir>\n"
             "<alias><family>Later Face</family><prefer><family>Sub Later</family></prefer></alias>\n"  // 0
             "<alias binding=\"same\"><family>Arial</family><accept><family>Later Face</family></accept>"
             "</alias>\n"                                                                            // 1
             "<alias><family>laterface</family><default><family>sans-serif</family></default></alias>\n"  // 2
             "<match target=\"pattern\"><test name=\"family\"><string>X</string></test>"
             "<edit name=\"family\" mode=\"append\"><string>Ruled</string></edit></match>\n"
             "<alias><family>Ruled</family><prefer><family>Ruled Sub</family></prefer></alias>\n"  // 3
             "<alias><family>sans-serif</family><prefer><family>Caf\xC3\xA9</family></prefer></alias>\n"  // 4
             "<alias><family>\xE6\x98\x8E\xE6\x9C\x9D</family><default><family>serif</family></default></alias>\n"  // 5
             "<alias><family>Stra\xC3\x9F" "e</family><prefer><family>Street</family></prefer></alias>\n"  // 6
             "<alias><family>Odd</family><prefer><name>family</name></prefer></alias>\n"  // 7
             "<alias><family>Unrelated</family><prefer><family>Other</family></prefer></alias>\n"  // 8
             "<match target=\"font\"><edit name=\"family\"><string>Unrelated</string></edit></match>\n"
             "<alias><family>Unrelated</family><prefer><family>Other</family></prefer></alias>\n"  // 9
             "<cachedir>/c</cachedir>\n"));
  const platform::FontConfigResolver resolve = [](const std::string&) { return std::string(); };
  platform::FontConfigParts parts;
  ASSERT_TRUE(parts.read(main, resolve));
  const PartsCase kCases[] = {
      // 0 comes before Arial's alias adds its family; 2 after it, blanks and case aside; the rule may
      // add Ruled for any face (3); ß folds to ASCII (6); 7 cannot be read: kept, and it may add any
      // family, so that what follows is kept too.
      {"a face with aliases", {"ARIAL"}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"a face of none", {"Nothing"}, {3, 6, 7, 8, 9}},
      {"a face met first", {"Later Face"}, {0, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const PartsCase& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.aliases, parts.aliasesFor(c.faces));
  }
  // Arial's alias binds Later Face as the same family: with the substitutes, Later Face counts
  // from the start, and the alias before Arial's is kept too.
  const std::vector<size_t> withSubstitutes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(withSubstitutes, parts.aliasesFor({"ARIAL"}, true));
  // The alias that cannot be read may add any family, bound strongly too: every alias is kept.
  EXPECT_EQ(withSubstitutes, parts.aliasesFor({"Nothing"}, true));
  const std::vector<size_t> none;
  const std::string document = parts.document(none);
  EXPECT_EQ(std::string::npos, document.find("<alias")) << document;
  EXPECT_NE(std::string::npos, document.find("<string>Ruled</string>")) << "every rule is kept";
  EXPECT_NE(std::string::npos, document.find("<dir>/f</dir>"));
  const std::string withOne = parts.document({4});
  EXPECT_NE(std::string::npos, withOne.find("<alias><family>sans-serif</family>")) << withOne;
  EXPECT_EQ(withOne.find("<alias"), withOne.rfind("<alias"));
}

namespace {
// A face's families after the configuration's substitution, as "name/binding", and the file of
// its best match.
std::string substitution(FcConfig* config, const std::string& face)
{
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  std::string text;
  FcValue value;
  FcValueBinding binding;
  for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i)
    if (value.type == FcTypeString)
      text += std::string(reinterpret_cast<const char*>(value.u.s)) + "/" + std::to_string(int(binding)) + " ";
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcChar8* file = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    text += std::string("-> ") + reinterpret_cast<const char*>(file);
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return text;
}
}  // namespace

// The system's own configuration: with only the aliases a face meets, its substitution (families
// and bindings, in order) and its best match are the whole configuration's.
TEST(FontConfigParts, SubstituteAndMatchAFaceAsTheWholeConfiguration)
{
  FcConfig* probe = platform::createFontListingConfig();
  if (probe == nullptr) GTEST_SKIP() << "fontconfig missing, or this system's configuration cannot be cut";
  FcConfigDestroy(probe);
  FcConfig* whole = FcInitLoadConfigAndFonts();
  ASSERT_NE(nullptr, whole);
  FcChar8* mainFile = FcConfigGetFilename(nullptr, nullptr);
  ASSERT_NE(nullptr, mainFile);
  const std::string main = reinterpret_cast<const char*>(mainFile);
  FcStrFree(mainFile);
  const platform::FontConfigResolver resolve = [](const std::string& name) {
    FcChar8* file = FcConfigGetFilename(nullptr, reinterpret_cast<const FcChar8*>(name.c_str()));
    std::string path = file != nullptr ? reinterpret_cast<const char*>(file) : "";
    if (file != nullptr) FcStrFree(file);
    return path;
  };
  platform::FontConfigParts parts;
  ASSERT_TRUE(parts.read(main, resolve));
  const std::vector<std::vector<std::string>> kFaces = {
      {"Arial"}, {"Liberation Sans"}, {"txt"}, {"Times New Roman"}, {"Courier New"},
      {"MS Gothic"}, {"\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D"}, {"DejaVu Sans"},
      {"Arial", "Liberation Sans"}};
  for (const std::vector<std::string>& faces : kFaces) {
    SCOPED_TRACE(faces.front() + (faces.size() > 1 ? " and more" : ""));
    FcConfig* cut = FcConfigCreate();
    const std::string document = parts.document(parts.aliasesFor(faces));
    ASSERT_TRUE(FcConfigParseAndLoadFromMemory(cut, reinterpret_cast<const FcChar8*>(document.c_str()), FcTrue));
    ASSERT_TRUE(FcConfigBuildFonts(cut));
    for (const std::string& face : faces) EXPECT_EQ(substitution(whole, face), substitution(cut, face)) << face;
    FcConfigDestroy(cut);
  }
  // The configuration made for a face with its strong substitutes serves their look-ups too.
  FcConfig* forArial = FcConfigCreate();
  const std::string document = parts.document(parts.aliasesFor({"Arial"}, true));
  ASSERT_TRUE(FcConfigParseAndLoadFromMemory(forArial, reinterpret_cast<const FcChar8*>(document.c_str()), FcTrue));
  ASSERT_TRUE(FcConfigBuildFonts(forArial));
  for (const char* face : {"Arial", "Arimo", "Liberation Sans", "Albany", "Albany AMT"})
    EXPECT_EQ(substitution(whole, face), substitution(forArial, face)) << face;
  FcConfigDestroy(forArial);
  FcConfigDestroy(whole);
}

// The caches of the font folders tell that no font has a family only where the listing holds no
// font of it: every listed family may be installed, and a family said to be absent lists nothing.
TEST(FontFiles, FamiliesAbsentFromTheCachesAreAbsentFromTheListing)
{
  FcConfig* cut = platform::createFontListingConfig();
  if (cut == nullptr) GTEST_SKIP() << "fontconfig missing, or this system's configuration cannot be cut";
  std::vector<std::string> listed;
  FcPattern* all = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* set = FcFontList(cut, all, objects);
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k)
      listed.emplace_back(reinterpret_cast<const char*>(family));
  }
  if (set != nullptr) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(all);
  for (const std::string& family : listed) EXPECT_TRUE(platform::fontFamilyMayBeInstalled(family.c_str())) << family;
  int absent = 0;
  for (const char* family : {"txt", "simplex", "No Such Face 8f2c", "Arial", "Times New Roman", "dejavusans",
                             "DEJAVU SANS", "Liberation", "\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D"}) {
    SCOPED_TRACE(family);
    if (platform::fontFamilyMayBeInstalled(family)) continue;
    ++absent;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* files = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* found = FcFontList(cut, pattern, files);
    EXPECT_TRUE(found == nullptr || found->nfont == 0) << "listed, though absent from the caches";
    if (found != nullptr) FcFontSetDestroy(found);
    FcObjectSetDestroy(files);
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(cut);
  if (listed.empty()) GTEST_SKIP() << "no fonts installed";
  if (absent == 0) GTEST_SKIP() << "the caches could not tell any family absent";
}
