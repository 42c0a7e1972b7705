// Installed TrueType fonts by face name through fontconfig, loaded at run time so that the
// library has no link-time dependency on it.
#include "platform/fonts/FontFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/dynlib/dynlib.h"
#include "platform/fonts/FontListingConfig.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {
// The few fontconfig entry points used, with opaque types.
typedef _FcConfig FcConfig;
struct FcPattern;
struct FcObjectSet;
struct FcStrList;
struct FcCache;
struct FcLangSet;
struct FcFontSet
{
  int nfont;
  int sfont;
  FcPattern** fonts;
};
typedef unsigned char FcChar8;
typedef int FcBool;
enum { kFcMatchPattern = 0, kFcResultMatch = 0, kFcTypeString = 3, kFcValueBindingWeak = 0 };
struct FcValue
{
  int type;
  union {
    const FcChar8* s;
    int i;
    double d;
    const void* other;
  } u;
};

struct FontConfigApi
{
  FcConfig* (*initLoadConfigAndFonts)() = nullptr;
  FcPattern* (*patternCreate)() = nullptr;
  FcBool (*patternAddString)(FcPattern*, const char*, const FcChar8*) = nullptr;
  FcBool (*configSubstitute)(FcConfig*, FcPattern*, int) = nullptr;
  void (*defaultSubstitute)(FcPattern*) = nullptr;
  FcPattern* (*fontMatch)(FcConfig*, FcPattern*, int*) = nullptr;
  int (*patternGetString)(const FcPattern*, const char*, int, FcChar8**) = nullptr;
  void (*patternDestroy)(FcPattern*) = nullptr;
  void (*configDestroy)(FcConfig*) = nullptr;
  void (*fini)() = nullptr;
  // For the listing configuration; without them the listing reads the whole configuration.
  FcConfig* (*configCreate)() = nullptr;
  FcChar8* (*configGetFilename)(FcConfig*, const FcChar8*) = nullptr;
  FcBool (*parseFromMemory)(FcConfig*, const FcChar8*, FcBool) = nullptr;
  FcBool (*buildFonts)(FcConfig*) = nullptr;
  void (*strFree)(FcChar8*) = nullptr;
  FcObjectSet* (*objectSetBuild)(const char*, ...) = nullptr;
  FcFontSet* (*fontList)(FcConfig*, FcPattern*, FcObjectSet*) = nullptr;
  int (*patternGetInteger)(const FcPattern*, const char*, int, int*) = nullptr;
  void (*fontSetDestroy)(FcFontSet*) = nullptr;
  void (*objectSetDestroy)(FcObjectSet*) = nullptr;
  // For the families in the caches of the font folders.
  FcStrList* (*configGetFontDirs)(FcConfig*) = nullptr;
  FcChar8* (*strListNext)(FcStrList*) = nullptr;
  void (*strListDone)(FcStrList*) = nullptr;
  FcCache* (*dirCacheLoad)(const FcChar8*, FcConfig*, FcChar8**) = nullptr;
  FcFontSet* (*cacheCopySet)(const FcCache*) = nullptr;
  int (*cacheNumSubdir)(const FcCache*) = nullptr;
  const FcChar8* (*cacheSubdir)(const FcCache*, int) = nullptr;
  void (*dirCacheUnload)(FcCache*) = nullptr;
  bool cachesBound = false;
  // For the substitutes of a face: a pattern value with its binding (weak 0, strong 1, same 2).
  int (*patternGetWithBinding)(const FcPattern*, const char*, int, FcValue*, int*) = nullptr;
  // For the languages a font covers: 0 the same language, 1 another country's form of it.
  int (*patternGetLangSet)(const FcPattern*, const char*, int, FcLangSet**) = nullptr;
  int (*langSetHasLang)(const FcLangSet*, const FcChar8*) = nullptr;
  bool languagesBound = false;
  bool bound = false;          // every call of the whole configuration is bound
  bool listingBound = false;   // and every call of the listing configuration
  FcConfig* config = nullptr;  // the whole configuration, read on first need
  bool configRead = false;
  FcConfig* listing = nullptr;  // the listing configuration (may be `config`), made on first need
  bool listingMade = false;
  FontConfigParts parts;  // what the listing configuration is cut from, read once (readParts)
  bool partsTried = false;
  bool partsRead = false;
  // The families of the fonts in the caches of the font folders (compared names,
  // comparedFamilyName), read once; known when every folder's cache was current.
  std::unordered_set<std::string> cachedFamilies;
  bool cachedOther = false;
  bool cachedAny = false;
  bool cachedRead = false;
  bool cachedKnown = false;
  // The configuration of the faces asked so far (configForFace): the faces, the aliases it holds.
  static const int kMaxFaceConfigs = 4;
  FcConfig* faceConfig = nullptr;
  std::vector<std::string> faceSeeds;
  std::vector<size_t> faceAliases;
  int faceConfigsMade = 0;
  // The installed fonts, listed once (listInstalled).
  std::vector<ListedFont> installed;
  bool installedListed = false;
  bool installedOk = false;
  // The families of the listed fonts, folded to ASCII small letters; filled when the listing is
  // the cut configuration and no rule of the whole one edits a matched font's family, so that a
  // face of none of them is known to have no match without reading the whole configuration.
  std::unordered_set<std::string> families;
  bool familiesMayDecide = false;  // listed on the first look-up
  bool familiesListed = false;
  bool familiesDecide = false;

  FontConfigApi()
  {
    void* lib = openLibrary("libfontconfig.so.1");
    if (lib == nullptr) return;
    bound = bindLibrarySymbol(lib, initLoadConfigAndFonts, "FcInitLoadConfigAndFonts") &&
            bindLibrarySymbol(lib, patternCreate, "FcPatternCreate") &&
            bindLibrarySymbol(lib, patternAddString, "FcPatternAddString") &&
            bindLibrarySymbol(lib, configSubstitute, "FcConfigSubstitute") &&
            bindLibrarySymbol(lib, defaultSubstitute, "FcDefaultSubstitute") &&
            bindLibrarySymbol(lib, fontMatch, "FcFontMatch") &&
            bindLibrarySymbol(lib, patternGetString, "FcPatternGetString") &&
            bindLibrarySymbol(lib, patternDestroy, "FcPatternDestroy") &&
            bindLibrarySymbol(lib, configDestroy, "FcConfigDestroy") &&
            bindLibrarySymbol(lib, fini, "FcFini");
    listingBound = bound && bindLibrarySymbol(lib, configCreate, "FcConfigCreate") &&
                   bindLibrarySymbol(lib, configGetFilename, "FcConfigGetFilename") &&
                   bindLibrarySymbol(lib, parseFromMemory, "FcConfigParseAndLoadFromMemory") &&
                   bindLibrarySymbol(lib, buildFonts, "FcConfigBuildFonts") &&
                   bindLibrarySymbol(lib, strFree, "FcStrFree") &&
                   bindLibrarySymbol(lib, objectSetBuild, "FcObjectSetBuild") &&
                   bindLibrarySymbol(lib, fontList, "FcFontList") &&
                   bindLibrarySymbol(lib, patternGetInteger, "FcPatternGetInteger") &&
                   bindLibrarySymbol(lib, fontSetDestroy, "FcFontSetDestroy") &&
                   bindLibrarySymbol(lib, objectSetDestroy, "FcObjectSetDestroy");
    if (bound && !bindLibrarySymbol(lib, patternGetWithBinding, "FcPatternGetWithBinding")) patternGetWithBinding = nullptr;
    languagesBound = bound && bindLibrarySymbol(lib, patternGetLangSet, "FcPatternGetLangSet") &&
                     bindLibrarySymbol(lib, langSetHasLang, "FcLangSetHasLang");
    // The calls that read the caches of the font folders, each bound by its name.
    const auto bindCall = [lib](auto& call, const char* name) { return bindLibrarySymbol(lib, call, name); };
    cachesBound = listingBound;
    cachesBound = cachesBound && bindCall(configGetFontDirs, "FcConfigGetFontDirs");
    cachesBound = cachesBound && bindCall(strListNext, "FcStrListNext") && bindCall(strListDone, "FcStrListDone");
    cachesBound = cachesBound && bindCall(dirCacheLoad, "FcDirCacheLoad") && bindCall(dirCacheUnload, "FcDirCacheUnload");
    cachesBound = cachesBound && bindCall(cacheCopySet, "FcCacheCopySet");
    cachesBound = cachesBound && bindCall(cacheNumSubdir, "FcCacheNumSubdir") && bindCall(cacheSubdir, "FcCacheSubdir");
  }
  // Gives fontconfig's caches back at exit, so that leak checkers see none.
  ~FontConfigApi()
  {
    if (faceConfig != nullptr) configDestroy(faceConfig);
    if (listing != nullptr && listing != config) configDestroy(listing);
    if (config != nullptr) configDestroy(config);
    if (fini != nullptr) fini();
  }

  FcConfig* wholeConfig()
  {
    if (!configRead && bound) config = initLoadConfigAndFonts();
    configRead = true;
    return config;
  }

  // Reads the system's configuration files into `into`; false when they cannot be cut.
  bool readConfigurationParts(FontConfigParts& into)
  {
    if (!listingBound || std::getenv("FONTCONFIG_SYSROOT") != nullptr) return false;
    // A configuration of its own finds the files as fontconfig does (home, search path).
    FcConfig* finder = configCreate();
    if (finder == nullptr) return false;
    auto fileOf = [this, finder](const FcChar8* name) {
      FcChar8* file = configGetFilename(finder, name);
      std::string path = file != nullptr ? reinterpret_cast<const char*>(file) : "";
      if (file != nullptr) strFree(file);
      return path;
    };
    const std::string mainFile = fileOf(nullptr);
    const FontConfigResolver resolve = [&fileOf](const std::string& name) {
      return fileOf(reinterpret_cast<const FcChar8*>(name.c_str()));
    };
    const bool read = !mainFile.empty() && into.read(mainFile, resolve);
    configDestroy(finder);
    return read;
  }

  bool readParts()
  {
    if (!partsTried) partsRead = readConfigurationParts(parts);
    partsTried = true;
    return partsRead;
  }

  // The cut configuration of the parts, or null when they were not read.
  FcConfig* cutConfig(const FontConfigParts& from, bool fromRead)
  {
    if (!fromRead) return nullptr;
    FcConfig* cut = configCreate();
    if (cut != nullptr && !loadDocument(cut, from.listingDocument())) {
      configDestroy(cut);
      cut = nullptr;
    }
    return cut;
  }

  // Loads the configuration text into the configuration and builds its fonts.
  bool loadDocument(FcConfig* into, const std::string& document)
  {
    return parseFromMemory(into, reinterpret_cast<const FcChar8*>(document.c_str()), 0) && buildFonts(into);
  }

  FcConfig* listingConfig()
  {
    if (!listingMade) {
      listing = cutConfig(parts, readParts());
      familiesMayDecide = listing != nullptr && !parts.familyRules();
    }
    listingMade = true;
    return listing != nullptr ? listing : wholeConfig();
  }

  // The configuration that substitutes and matches the face as the whole one does: the whole one
  // once it is read; else one of the listing's parts, the rules and the aliases that the faces
  // asked so far and their strong substitutes meet (FontConfigParts), made again for them all
  // when a face meets an alias it lacks; the whole one when the system's configuration cannot be cut or after kMaxFaceConfigs
  // such configurations. Null without fontconfig.
  FcConfig* configForFace(const std::string& face)
  {
    listingConfig();
    if (configRead || listing == nullptr || faceConfigsMade >= kMaxFaceConfigs) return wholeConfig();
    const std::vector<size_t> needed = parts.aliasesFor({face});
    if (faceConfig != nullptr && std::includes(faceAliases.begin(), faceAliases.end(), needed.begin(), needed.end()))
      return faceConfig;
    std::vector<std::string> seeds = faceSeeds;
    seeds.push_back(face);
    std::vector<size_t> aliases = parts.aliasesFor(seeds, true);
    FcConfig* made = configCreate();
    ++faceConfigsMade;
    if (made == nullptr || !loadDocument(made, parts.document(aliases))) {
      if (made != nullptr) configDestroy(made);
      faceConfigsMade = kMaxFaceConfigs;
      return wholeConfig();
    }
    if (faceConfig != nullptr) configDestroy(faceConfig);
    faceConfig = made;
    faceSeeds.swap(seeds);
    faceAliases.swap(aliases);
    return faceConfig;
  }

  // Reads the families of the fonts in the caches of the font folders and their subfolders, once;
  // they are known when every folder that is there has a current cache (fontconfig would list
  // the fonts from them, without reading a font file).
  void readCachedFamilies()
  {
    if (cachedRead) return;
    cachedRead = true;
    if (!cachesBound || !readParts()) return;
    FcConfig* folders = configCreate();
    if (folders == nullptr) return;
    const std::string document = parts.foldersDocument();
    bool known = parseFromMemory(folders, reinterpret_cast<const FcChar8*>(document.c_str()), 0) != 0;
    std::vector<std::string> pending;
    if (FcStrList* list = known ? configGetFontDirs(folders) : nullptr) {
      for (FcChar8* dir; (dir = strListNext(list)) != nullptr;) pending.emplace_back(reinterpret_cast<const char*>(dir));
      strListDone(list);
    }
    // No folder at all is not told apart from folders a version of fontconfig adds later.
    if (pending.empty()) known = false;
    std::unordered_set<std::string> seen;
    const size_t kMaxFolders = 100000;  // a bound on the folders walked, whatever the caches say
    while (known && !pending.empty()) {
      const std::string dir = pending.back();
      pending.pop_back();
      if (!seen.insert(dir).second) continue;
      if (seen.size() > kMaxFolders) {
        known = false;
        break;
      }
      struct stat info;
      if (::stat(dir.c_str(), &info) != 0) {
        // A folder that is not there holds no fonts; one that cannot be looked at cannot be told.
        known = errno == ENOENT || errno == ENOTDIR;
        continue;
      }
      FcCache* cache = dirCacheLoad(reinterpret_cast<const FcChar8*>(dir.c_str()), folders, nullptr);
      if (cache == nullptr) {
        known = false;  // no current cache: fontconfig would read the fonts themselves
        break;
      }
      if (FcFontSet* set = cacheCopySet(cache)) {
        for (int i = 0; i < set->nfont; ++i) {
          FcChar8* value = nullptr;
          for (int k = 0; patternGetString(set->fonts[i], "family", k, &value) == kFcResultMatch; ++k) {
            const std::string name = comparedFamilyName(reinterpret_cast<const char*>(value));
            if (name == "\x01")
              cachedOther = true;
            else if (name == "\x02")
              cachedAny = true;
            else
              cachedFamilies.insert(name);
          }
        }
        fontSetDestroy(set);
      } else {
        known = false;
      }
      for (int i = 0, n = cacheNumSubdir(cache); i < n; ++i)
        if (const FcChar8* sub = cacheSubdir(cache, i)) pending.emplace_back(reinterpret_cast<const char*>(sub));
      dirCacheUnload(cache);
    }
    configDestroy(folders);
    cachedKnown = known;
  }

  // False when no font in the caches can have the family, so that no listing can hold it.
  bool familyMayBeCached(const std::string& family)
  {
    readCachedFamilies();
    if (!cachedKnown || cachedAny) return true;
    const std::string name = comparedFamilyName(family);
    if (name == "\x02") return true;
    if (name == "\x01") return cachedOther;
    return cachedFamilies.count(name) != 0;
  }

  // Lists every installed font through the listing configuration, the first time only; false
  // when there is no listing.
  bool listInstalled()
  {
    if (installedListed) return installedOk;
    installedListed = true;
    FcConfig* config = listingConfig();
    if (config == nullptr || !listingBound) return false;
    FcPattern* pattern = patternCreate();
    FcObjectSet* objects = pattern == nullptr ? nullptr
                                              : objectSetBuild("family", "file", "index", "weight", "slant", "fontformat",
                                                               static_cast<const char*>(nullptr));
    FcFontSet* set = objects != nullptr ? fontList(config, pattern, objects) : nullptr;
    installedOk = set != nullptr;
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
      const FcPattern* font = set->fonts[i];
      ListedFont listed;
      FcChar8* value = nullptr;
      if (patternGetString(font, "file", 0, &value) == kFcResultMatch) listed.file = reinterpret_cast<const char*>(value);
      for (int k = 0; patternGetString(font, "family", k, &value) == kFcResultMatch; ++k)
        listed.families.emplace_back(reinterpret_cast<const char*>(value));
      if (patternGetString(font, "fontformat", 0, &value) == kFcResultMatch)
        listed.format = reinterpret_cast<const char*>(value);
      patternGetInteger(font, "index", 0, &listed.index);
      patternGetInteger(font, "weight", 0, &listed.weight);
      patternGetInteger(font, "slant", 0, &listed.slant);
      installed.push_back(std::move(listed));
    }
    if (set != nullptr) fontSetDestroy(set);
    if (objects != nullptr) objectSetDestroy(objects);
    if (pattern != nullptr) patternDestroy(pattern);
    return installedOk;
  }

  bool listFamilies()
  {
    if (!listInstalled()) return false;
    for (const ListedFont& font : installed)
      for (const std::string& family : font.families) families.insert(foldedAscii(family));
    return true;
  }

  // True when no listed font has the family `face`: a match of the whole configuration would
  // then answer another family, which the look-up refuses.
  bool knownAbsent(const std::string& face)
  {
    listingConfig();
    if (familiesMayDecide && !familiesListed) familiesDecide = listFamilies();
    familiesListed = true;
    return familiesDecide && families.count(foldedAscii(face)) == 0;
  }

  static std::string foldedAscii(std::string text)
  {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return text;
  }
};

FontConfigApi& api()
{
  static FontConfigApi s_api;  // loaded once; the library stays loaded for the process
  return s_api;
}

std::mutex& apiLock()
{
  static std::mutex s_lock;
  return s_lock;
}

bool sameNameNoCase(const std::string& a, const std::string& b)
{
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x + 32);
    if (y >= 'A' && y <= 'Z') y = char(y + 32);
    if (x != y) return false;
  }
  return true;
}

bool endsWithNoCase(const std::string& s, const char* ext)
{
  const std::string e(ext);
  return s.size() >= e.size() && sameNameNoCase(s.substr(s.size() - e.size()), e);
}
}  // namespace

void withFontConfig(const std::function<void(_FcConfig*)>& use)
{
  std::lock_guard<std::mutex> hold(apiLock());
  use(api().wholeConfig());
}

void withFontListing(const std::function<void(_FcConfig*)>& use)
{
  std::lock_guard<std::mutex> hold(apiLock());
  use(api().listingConfig());
}

void withInstalledFonts(const std::function<void(const std::vector<ListedFont>* fonts)>& use)
{
  std::lock_guard<std::mutex> hold(apiLock());
  FontConfigApi& fc = api();
  use(fc.listInstalled() ? &fc.installed : nullptr);
}

bool fontFamilyMayBeInstalled(const char* family)
{
  if (family == nullptr) return true;
  std::lock_guard<std::mutex> hold(apiLock());
  return api().familyMayBeCached(family);
}

bool installedFontsListed()
{
  std::lock_guard<std::mutex> hold(apiLock());
  return api().installedListed;
}

_FcConfig* createFontListingConfig()
{
  std::lock_guard<std::mutex> hold(apiLock());
  FontConfigApi& fc = api();
  FontConfigParts parts;
  return fc.cutConfig(parts, fc.readConfigurationParts(parts));
}

namespace {
// The lookup itself: one fontconfig match.
// fontconfig's best font for the family (and, when given, the language), or null; the caller
// destroys it.
FcPattern* bestMatch(FontConfigApi& fc, FcConfig* config, const std::string& family, const std::string& language)
{
  FcPattern* pattern = fc.patternCreate();
  if (pattern == nullptr) return nullptr;
  fc.patternAddString(pattern, "family", reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!language.empty()) fc.patternAddString(pattern, "lang", reinterpret_cast<const FcChar8*>(language.c_str()));
  fc.configSubstitute(config, pattern, kFcMatchPattern);
  fc.defaultSubstitute(pattern);
  int result = 0;
  FcPattern* match = fc.fontMatch(config, pattern, &result);
  fc.patternDestroy(pattern);
  return match;
}

// The match's file, when `keep` and it is a TrueType or OpenType file; the match is destroyed.
bool trueTypeFileOf(FontConfigApi& fc, FcPattern* match, bool keep, std::u16string& file)
{
  FcChar8* value = nullptr;
  std::string path;
  if (keep && fc.patternGetString(match, "file", 0, &value) == kFcResultMatch) path = reinterpret_cast<const char*>(value);
  fc.patternDestroy(match);
  if (path.empty() || !(endsWithNoCase(path, ".ttf") || endsWithNoCase(path, ".ttc") || endsWithNoCase(path, ".otf")))
    return false;
  utf8ToUtf16(path.c_str(), path.size(), file);
  return true;
}

bool matchTrueTypeFontFile(const char16_t* faceName, std::u16string& file)
{
  file.clear();
  if (faceName == nullptr || faceName[0] == 0) return false;
  std::string face;
  utf16ToUtf8(faceName, std::char_traits<char16_t>::length(faceName), face);
  std::lock_guard<std::mutex> hold(apiLock());
  FontConfigApi& fc = api();
  FcConfig* config = fc.knownAbsent(face) ? nullptr : fc.configForFace(face);
  if (config == nullptr) return false;
  FcPattern* match = bestMatch(fc, config, face, std::string());
  if (match == nullptr) return false;
  // fontconfig always answers with some font: keep it only when it is the face asked for.
  bool sameFace = false;
  FcChar8* value = nullptr;
  for (int i = 0; !sameFace && fc.patternGetString(match, "family", i, &value) == kFcResultMatch; ++i)
    sameFace = sameNameNoCase(reinterpret_cast<const char*>(value), face);
  return trueTypeFileOf(fc, match, sameFace, file);
}

// Every face's answer (empty: not installed), kept for the process: a drawing asks for the same
// few faces again and again, and each match costs about as much as drawing a text. A font
// installed while the process runs is not seen.
struct FaceAnswers
{
  std::mutex lock;
  std::unordered_map<std::u16string, std::u16string> files;

  // The kept answer of the face into `answer`; false when the face has none yet.
  bool known(const std::u16string& face, std::u16string& answer)
  {
    std::lock_guard<std::mutex> hold(lock);
    auto found = files.find(face);
    if (found == files.end()) return false;
    answer = found->second;
    return true;
  }
  void keep(const std::u16string& face, const std::u16string& answer)
  {
    std::lock_guard<std::mutex> hold(lock);
    files.emplace(face, answer);
  }
};

FaceAnswers& faceAnswers()
{
  static FaceAnswers s_answers;
  return s_answers;
}

// The substitute families of the faces asked for, in the same form.
FaceAnswers& substituteAnswers()
{
  static FaceAnswers s_answers;
  return s_answers;
}
}  // namespace

bool findTrueTypeFontFile(const char16_t* faceName, std::u16string& file)
{
  file.clear();
  if (faceName == nullptr || faceName[0] == 0) return false;
  FaceAnswers& answers = faceAnswers();
  const std::u16string face(faceName);
  if (answers.known(face, file)) return !file.empty();
  const bool found = matchTrueTypeFontFile(faceName, file);
  answers.keep(face, file);
  return found;
}

namespace {
bool isGenericFamily(const std::string& family)
{
  for (const char* generic : {"sans-serif", "serif", "monospace", "cursive", "fantasy", "system-ui", "emoji", "math",
                              "fangsong", "sans", "mono"})
    if (sameNameNoCase(family, generic)) return true;
  return false;
}

// The families the configuration's rules bind strongly in the face's place (the metric-
// compatible faces of its alias rules), in their order; the weakly bound defaults that every
// face gets are not among them, nor anything after a generic family.
std::vector<std::string> aliasFamilies(const std::string& face)
{
  std::vector<std::string> families;
  std::lock_guard<std::mutex> hold(apiLock());
  FontConfigApi& fc = api();
  FcConfig* config = fc.patternGetWithBinding != nullptr ? fc.configForFace(face) : nullptr;
  if (config == nullptr) return families;
  FcPattern* pattern = fc.patternCreate();
  if (pattern == nullptr) return families;
  fc.patternAddString(pattern, "family", reinterpret_cast<const FcChar8*>(face.c_str()));
  fc.configSubstitute(config, pattern, kFcMatchPattern);
  FcValue value{};
  int binding = 0;
  for (int i = 0; fc.patternGetWithBinding(pattern, "family", i, &value, &binding) == kFcResultMatch; ++i) {
    if (value.type != kFcTypeString || value.u.s == nullptr) continue;
    const std::string family = reinterpret_cast<const char*>(value.u.s);
    if (isGenericFamily(family)) break;
    if (binding != kFcValueBindingWeak && !sameNameNoCase(family, face)) families.push_back(family);
  }
  fc.patternDestroy(pattern);
  return families;
}
}  // namespace

bool findSubstituteFontFamily(const char16_t* faceName, std::u16string& family)
{
  family.clear();
  if (faceName == nullptr || faceName[0] == 0) return false;
  // Each face's substitute (empty: none) is kept for the process, as its file is.
  FaceAnswers& answers = substituteAnswers();
  const std::u16string asked(faceName);
  if (answers.known(asked, family)) return !family.empty();
  std::string face;
  utf16ToUtf8(faceName, std::char_traits<char16_t>::length(faceName), face);
  for (const std::string& alias : aliasFamilies(face)) {
    std::u16string wide, file;
    utf8ToUtf16(alias.c_str(), alias.size(), wide);
    if (!findTrueTypeFontFile(wide.c_str(), file)) continue;
    family = wide;
    break;
  }
  answers.keep(asked, family);
  return !family.empty();
}

namespace {
bool matchGenericFontFile(const std::string& generic, const std::string& language, std::u16string& file)
{
  std::lock_guard<std::mutex> hold(apiLock());
  FontConfigApi& fc = api();
  if (!language.empty() && !fc.languagesBound) return false;
  FcConfig* config = fc.configForFace(generic);
  if (config == nullptr) return false;
  FcPattern* match = bestMatch(fc, config, generic, language);
  if (match == nullptr) return false;
  // fontconfig answers with its best font even when none covers the language: that one is no answer.
  bool covers = language.empty();
  FcLangSet* languages = nullptr;
  if (!covers && fc.patternGetLangSet(match, "lang", 0, &languages) == kFcResultMatch && languages != nullptr)
    covers = fc.langSetHasLang(languages, reinterpret_cast<const FcChar8*>(language.c_str())) <= 1;
  return trueTypeFileOf(fc, match, covers, file);
}

// The generic families' answers, keyed by "family:language".
FaceAnswers& genericAnswers()
{
  static FaceAnswers s_answers;
  return s_answers;
}
}  // namespace

bool findGenericFontFile(const char* generic, const char* language, std::u16string& file)
{
  file.clear();
  if (generic == nullptr || generic[0] == 0) return false;
  const std::string family(generic), lang(language != nullptr ? language : "");
  std::u16string key;
  const std::string both = family + ":" + lang;
  utf8ToUtf16(both.c_str(), both.size(), key);
  FaceAnswers& answers = genericAnswers();
  if (answers.known(key, file)) return !file.empty();
  const bool found = matchGenericFontFile(family, lang, file);
  answers.keep(key, file);
  return found;
}

bool findInstalledFontFileNamed(const char16_t* fileName, std::u16string& file)
{
  file.clear();
  if (fileName == nullptr || fileName[0] == 0) return false;
  std::string wanted;
  utf16ToUtf8(fileName, std::char_traits<char16_t>::length(fileName), wanted);
  if (wanted.find('/') != std::string::npos || wanted.find('\\') != std::string::npos) return false;
  std::string found;
  withInstalledFonts([&](const std::vector<ListedFont>* fonts) {
    if (fonts == nullptr) return;
    for (const ListedFont& font : *fonts) {
      if (font.file.empty()) continue;
      const size_t slash = font.file.rfind('/');
      if (sameNameNoCase(slash == std::string::npos ? font.file : font.file.substr(slash + 1), wanted)) {
        // The first in sorted order, so that the answer does not hang on the listing's order.
        if (found.empty() || font.file < found) found = font.file;
      }
    }
  });
  if (found.empty()) return false;
  utf8ToUtf16(found.c_str(), found.size(), file);
  return true;
}

}  // namespace platform
