// The Windows TrueType font calls over FreeType (faces, metrics, outlines) and fontconfig (the
// list of installed faces), both loaded at run time on the first font call. The list is read
// once, the first time it is needed; FreeType faces are opened once per file and shared by
// every created font. One lock serialises FreeType.
#include "platform/ttgdi/TtGdi.h"
#include "platform/dynlib/dynlib.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H
#include FT_TRUETYPE_TABLES_H

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/fonts/FontFiles.h"
#include "platform/fs/fs.h"
#include "platform/text/case_map.h"
#include "platform/text/utf8.h"

namespace platform {
namespace ttgdi {

// An installed face of the list.
struct FaceInfo
{
  std::string file;
  int index = 0;
  std::vector<std::u16string> families;  // the face's own family name
  int weight = 400;
  bool italic = false;
};

// An opened FreeType face with what the calls read from its tables.
struct FaceEntry
{
  FT_Face face = nullptr;
  std::u16string family;
  int unitsPerEm = 2048;
  int winAscent = 0;
  int winDescent = 0;
  int avgWidth = 0;
  int maxWidth = 0;
  int weight = 400;
  bool italic = false;
  bool fixedPitch = false;
  char16_t firstChar = 0x20;
  char16_t lastChar = 0xFFFF;
  char16_t defaultChar = 0;
  std::vector<uint8_t> charSets;
};

namespace {
std::recursive_mutex& lock()
{
  static std::recursive_mutex s_lock;
  return s_lock;
}

// The FreeType and fontconfig calls, bound when a font is first needed: a run that draws no
// TrueType text never loads the two libraries (nor the ones they need), and starts sooner.
struct FontLibraryApi
{
#define KIT_FONT_CALL(name) decltype(&::name) name = nullptr;
#define KIT_FREETYPE_CALLS(X)                                                                               \
  X(FT_Init_FreeType) X(FT_Done_FreeType) X(FT_New_Face) X(FT_Done_Face) X(FT_Select_Charmap)             \
  X(FT_Get_Sfnt_Table) X(FT_Get_Char_Index) X(FT_Set_Char_Size) X(FT_Load_Glyph) X(FT_Outline_Get_BBox)   \
  X(FT_Get_First_Char) X(FT_Get_Next_Char) X(FT_Load_Sfnt_Table)
#define KIT_FONTCONFIG_CALLS(X)                                                                             \
  X(FcPatternCreate) X(FcObjectSetBuild) X(FcFontList) X(FcPatternGetString) X(FcPatternGetInteger)       \
  X(FcWeightToOpenType) X(FcFontSetDestroy) X(FcObjectSetDestroy) X(FcPatternDestroy) X(FcPatternAddString)
  KIT_FREETYPE_CALLS(KIT_FONT_CALL)
  KIT_FONTCONFIG_CALLS(KIT_FONT_CALL)
#undef KIT_FONT_CALL
  bool freeType = false;    // every FreeType call is bound
  bool fontConfig = false;  // every fontconfig call is bound

  FontLibraryApi()
  {
    // Loaded for the rest of the process (never closed): fonts and faces live until exit.
    if (void* ft = platform::openLibrary("libfreetype.so.6")) {
      freeType = true;
#define KIT_FONT_BIND(name) freeType = platform::bindLibrarySymbol(ft, name, #name) && freeType;
      KIT_FREETYPE_CALLS(KIT_FONT_BIND)
#undef KIT_FONT_BIND
    }
    if (void* fc = platform::openLibrary("libfontconfig.so.1")) {
      fontConfig = true;
#define KIT_FONT_BIND(name) fontConfig = platform::bindLibrarySymbol(fc, name, #name) && fontConfig;
      KIT_FONTCONFIG_CALLS(KIT_FONT_BIND)
#undef KIT_FONT_BIND
    }
  }
#undef KIT_FREETYPE_CALLS
#undef KIT_FONTCONFIG_CALLS

};

const FontLibraryApi& api()
{
  static const FontLibraryApi s_api;
  return s_api;
}

struct Library
{
  FT_Library library = nullptr;
  std::vector<FaceInfo> faces;
  // The faces of one family, found without listing every face (before the whole list is read).
  std::map<std::u16string, std::vector<FaceInfo>> families;
  bool listed = false;
  bool listReady = false;
  std::map<std::pair<std::string, int>, std::shared_ptr<FaceEntry>> opened;
  std::map<char16_t, int> linked;  // character to the index of the face that holds it, -1 none

  ~Library()
  {
    for (auto& entry : opened)
      if (entry.second->face) api().FT_Done_Face(entry.second->face);
    opened.clear();
    if (library) api().FT_Done_FreeType(library);
  }
};

Library& lib()
{
  static Library s_library;
  return s_library;
}

bool endsWithNoCase(const std::string& s, const char* ext)
{
  size_t n = std::strlen(ext);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != ext[i]) return false;
  return true;
}

std::u16string widen(const char* text)
{
  std::u16string out;
  utf8ToUtf16(text, std::strlen(text), out);
  return out;
}

bool sameNoCase(const std::u16string& a, const std::u16string& b) { return compareStringNoCase(a, b) == 2; }

// The TrueType face of a listed font; false for a font that is none (another format, a file that
// is not .ttf or .ttc, a named instance of a variable face, no family).
bool faceOf(const ListedFont& font, FaceInfo& info)
{
  if (font.file.empty() || font.format != "TrueType") return false;
  if (!(endsWithNoCase(font.file, ".ttf") || endsWithNoCase(font.file, ".ttc"))) return false;
  if (font.index < 0 || font.index > 0xFFFF) return false;  // no named instances of variable faces
  if (font.families.empty()) return false;
  info.file = font.file;
  info.index = font.index;
  // Windows knows a face by its style-linked family (Condensed, Light and such are families of
  // their own there): the longest of fontconfig's names.
  const std::string* own = &font.families[0];
  for (const std::string& f : font.families)
    if (f.size() > own->size()) own = &f;
  info.families.assign(1, widen(own->c_str()));
  info.weight = api().FcWeightToOpenType(font.weight);
  info.italic = font.slant != FC_SLANT_ROMAN;
  return true;
}

// Sorts faces so that the order is the same on every run: by family, weight, italic, file and
// index.
void sortFaces(std::vector<FaceInfo>& faces)
{
  std::sort(faces.begin(), faces.end(), [](const FaceInfo& a, const FaceInfo& b) {
    if (a.families[0] != b.families[0]) return a.families[0] < b.families[0];
    if (a.weight != b.weight) return a.weight < b.weight;
    if (a.italic != b.italic) return !a.italic;
    if (a.file != b.file) return a.file < b.file;
    return a.index < b.index;
  });
}

// The TrueType faces fontconfig lists for the pattern (every face for an empty one), sorted.
// False when fontconfig is not there.
bool facesOf(FcPattern* pattern, std::vector<FaceInfo>& faces)
{
  // The process's shared listing configuration: reading one of its own cost as much again.
  bool configured = false;
  withFontListing([&faces, &configured, pattern](FcConfig* config) {
    if (!config || !api().fontConfig || !pattern) return;
    configured = true;
    FcObjectSet* objects = api().FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_FONTFORMAT, nullptr);
    FcFontSet* set = objects ? api().FcFontList(config, pattern, objects) : nullptr;
    if (set) {
      for (int i = 0; i < set->nfont; ++i) {
        FcPattern* p = set->fonts[i];
        ListedFont font;
        FcChar8* value = nullptr;
        if (api().FcPatternGetString(p, FC_FILE, 0, &value) != FcResultMatch) continue;
        font.file = reinterpret_cast<const char*>(value);
        if (api().FcPatternGetString(p, FC_FONTFORMAT, 0, &value) == FcResultMatch)
          font.format = reinterpret_cast<const char*>(value);
        for (int k = 0; api().FcPatternGetString(p, FC_FAMILY, k, &value) == FcResultMatch; ++k)
          font.families.emplace_back(reinterpret_cast<const char*>(value));
        api().FcPatternGetInteger(p, FC_INDEX, 0, &font.index);
        api().FcPatternGetInteger(p, FC_WEIGHT, 0, &font.weight);
        api().FcPatternGetInteger(p, FC_SLANT, 0, &font.slant);
        FaceInfo info;
        if (faceOf(font, info)) faces.push_back(info);
      }
      api().FcFontSetDestroy(set);
    }
    if (objects) api().FcObjectSetDestroy(objects);
  });
  sortFaces(faces);
  return configured;
}

// Reads every installed TrueType face, once per process: from the process's one listing of the
// installed fonts, or by a listing of its own where that listing cannot be made.
void listFaces(Library& l)
{
  if (l.listed) return;
  l.listed = true;
  bool configured = false;
  if (api().fontConfig)
    withInstalledFonts([&l, &configured](const std::vector<ListedFont>* fonts) {
      if (!fonts) return;
      configured = true;
      for (const ListedFont& font : *fonts) {
        FaceInfo info;
        if (faceOf(font, info)) l.faces.push_back(info);
      }
    });
  if (configured) {
    sortFaces(l.faces);
  } else {
    FcPattern* pattern = api().fontConfig ? api().FcPatternCreate() : nullptr;
    configured = facesOf(pattern, l.faces);
    if (pattern) api().FcPatternDestroy(pattern);
  }
  if (configured) l.listReady = true;
}

// The faces whose own family is the name, as the whole list would give them: from the list once
// it is read, else from a query of that family alone (kept for the next request), which costs a
// fraction of the whole list on a machine with many fonts.
const std::vector<FaceInfo>& facesNamed(Library& l, const std::u16string& name)
{
  auto known = l.families.find(name);
  if (known != l.families.end()) return known->second;
  std::vector<FaceInfo>& named = l.families[name];
  // Once the installed fonts are listed for another look-up, they answer this one too.
  if (!l.listed && installedFontsListed()) listFaces(l);
  if (l.listed) {
    for (const FaceInfo& info : l.faces)
      if (sameNoCase(info.families[0], name)) named.push_back(info);
    return named;
  }
  std::string family;
  utf16ToUtf8(name.data(), name.size(), family);
  // A family that no font in fontconfig's caches has needs no query (nor the configuration a
  // query reads).
  if (!fontFamilyMayBeInstalled(family.c_str())) return named;
  FcPattern* pattern = api().fontConfig ? api().FcPatternCreate() : nullptr;
  std::vector<FaceInfo> found;
  if (pattern && api().FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str())))
    facesOf(pattern, found);
  if (pattern) api().FcPatternDestroy(pattern);
  // fontconfig matches any of a face's names and ignores blanks: keep the faces the list would name.
  for (const FaceInfo& info : found)
    if (sameNoCase(info.families[0], name)) named.push_back(info);
  return named;
}

// The Windows character sets of the OS/2 code-page bits.
void charSetsOf(const TT_OS2* os2, std::vector<uint8_t>& sets)
{
  static const struct
  {
    int bit;
    uint8_t set;
  } kBits[] = {{0, 0},    {1, 238},  {2, 204},  {3, 161},  {4, 162},  {5, 177},  {6, 178}, {7, 186},
               {8, 163},  {16, 222}, {17, 128}, {18, 134}, {19, 129}, {20, 136}, {21, 130}, {31, 2}};
  sets.clear();
  if (os2 && os2->version != 0xFFFF && os2->version >= 1)
    for (const auto& b : kBits)
      if (os2->ulCodePageRange1 & (1u << b.bit)) sets.push_back(b.set);
  if (sets.empty()) sets.push_back(0);
}

std::shared_ptr<FaceEntry> openFace(Library& l, const FaceInfo& info)
{
  auto key = std::make_pair(info.file, info.index);
  auto found = l.opened.find(key);
  if (found != l.opened.end()) return found->second;
  if (!l.library && (!api().freeType || api().FT_Init_FreeType(&l.library) != 0)) {
    l.library = nullptr;
    return nullptr;
  }
  FT_Face face = nullptr;
  if (api().FT_New_Face(l.library, info.file.c_str(), info.index, &face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    api().FT_Done_Face(face);
    return nullptr;
  }
  api().FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  auto entry = std::make_shared<FaceEntry>();
  entry->face = face;
  // A file that is not installed has no listed family: the face's own name stands for it.
  entry->family = !info.families.empty() ? info.families[0] : widen(face->family_name ? face->family_name : "");
  if (info.families.empty()) {
    entry->weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
    entry->italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  }
  entry->unitsPerEm = face->units_per_EM;
  entry->weight = info.weight;
  entry->italic = info.italic;
  entry->fixedPitch = FT_IS_FIXED_WIDTH(face);
  entry->maxWidth = int(face->bbox.xMax - face->bbox.xMin);
  const TT_OS2* os2 = static_cast<const TT_OS2*>(api().FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF) {
    entry->winAscent = os2->usWinAscent;
    entry->winDescent = os2->usWinDescent;
    entry->avgWidth = os2->xAvgCharWidth;
    entry->weight = os2->usWeightClass;
    entry->italic = (os2->fsSelection & 1) != 0;
    entry->firstChar = char16_t(os2->usFirstCharIndex);
    entry->lastChar = char16_t(os2->usLastCharIndex);
    entry->defaultChar = os2->version >= 2 ? char16_t(os2->usDefaultChar) : entry->firstChar;
  }
  if (entry->winAscent + entry->winDescent <= 0) {
    entry->winAscent = face->ascender;
    entry->winDescent = -face->descender;
    if (entry->winAscent + entry->winDescent <= 0) entry->winAscent = face->units_per_EM;
  }
  if (entry->avgWidth <= 0) entry->avgWidth = face->max_advance_width / 2;
  charSetsOf(os2, entry->charSets);
  l.opened.emplace(key, entry);
  return entry;
}

int cellUnits(const FaceEntry& f) { return f.winAscent + f.winDescent; }

void fillLogFont(const FaceEntry& f, uint8_t charSet, LogFont& lf)
{
  lf = LogFont();
  lf.height = cellUnits(f);
  lf.weight = f.weight;
  lf.italic = f.italic ? 1 : 0;
  lf.charSet = charSet;
  lf.outPrecision = 7;      // OUT_TT_ONLY_PRECIS
  lf.quality = 2;           // PROOF_QUALITY
  lf.pitchAndFamily = uint8_t(f.fixedPitch ? 1 : 2);
  size_t n = std::min<size_t>(f.family.size(), 31);
  std::copy(f.family.begin(), f.family.begin() + n, lf.faceName);
}

double ppemOf(const FaceEntry& f, int32_t height)
{
  if (height > 0) return double(height) * f.unitsPerEm / cellUnits(f);
  if (height < 0) return -double(height);
  return 16.0;
}

int32_t scaled(double units, double scale) { return int32_t(std::lround(units * scale)); }

void metricsOf(const FaceEntry& f, double ppem, uint8_t charSet, TextMetric& tm)
{
  const double s = ppem / f.unitsPerEm;
  tm = TextMetric();
  tm.ascent = scaled(f.winAscent, s);
  tm.descent = scaled(f.winDescent, s);
  tm.height = tm.ascent + tm.descent;
  tm.internalLeading = std::max<int32_t>(0, tm.height - int32_t(std::lround(ppem)));
  tm.aveCharWidth = scaled(f.avgWidth, s);
  tm.maxCharWidth = scaled(f.maxWidth, s);
  tm.weight = f.weight;
  tm.firstChar = f.firstChar;
  tm.lastChar = f.lastChar;
  tm.defaultChar = f.defaultChar;
  tm.italic = f.italic ? 1 : 0;
  tm.pitchAndFamily = uint8_t(f.fixedPitch ? 0 : 1) | 0x04;  // TMPF_VECTOR | TMPF_TRUETYPE
  tm.pitchAndFamily |= 0x02;
  tm.charSet = charSet;
}

std::u16string faceNameOf(const LogFont& lf)
{
  size_t n = 0;
  while (n < 32 && lf.faceName[n]) ++n;
  return std::u16string(lf.faceName, n);
}

FixedPoint fixed(const FT_Vector& v)
{
  FixedPoint p;
  p.x = int32_t(v.x * 1024);  // 26.6 to 16.16
  p.y = int32_t(v.y * 1024);
  return p;
}

FixedPoint mid(const FixedPoint& a, const FixedPoint& b)
{
  FixedPoint p;
  p.x = int32_t((int64_t(a.x) + b.x) / 2);
  p.y = int32_t((int64_t(a.y) + b.y) / 2);
  return p;
}

FixedPoint lerp(const FixedPoint& a, const FixedPoint& b, double t)
{
  FixedPoint p;
  p.x = int32_t(std::lround(a.x + (double(b.x) - a.x) * t));
  p.y = int32_t(std::lround(a.y + (double(b.y) - a.y) * t));
  return p;
}

// Adds one point to the polygon's last record of the type, opening a new record when needed.
void addTo(Polygon& polygon, uint16_t type, const FixedPoint& p, bool newRecord)
{
  if (newRecord || polygon.curves.empty() || polygon.curves.back().type != type) {
    polygon.curves.emplace_back();
    polygon.curves.back().type = type;
  }
  polygon.curves.back().points.push_back(p);
}

// FreeType's contours as native records: lines, quadratic splines (cubic pieces approximated by
// one quadratic each), closing back to the start point.
void nativeOutline(const FT_Outline& o, Outline& out)
{
  int first = 0;
  for (int c = 0; c < o.n_contours; ++c) {
    const int last = o.contours[c];
    const int n = last - first + 1;
    if (n <= 0 || last >= o.n_points) break;
    auto at = [&](int k) { return fixed(o.points[first + ((k % n) + n) % n]); };
    auto tag = [&](int k) { return FT_CURVE_TAG(o.tags[first + ((k % n) + n) % n]); };
    Polygon polygon;
    int startIndex = -1;
    for (int k = 0; k < n && startIndex < 0; ++k)
      if (tag(k) == FT_CURVE_TAG_ON) startIndex = k;
    int k0;
    if (startIndex >= 0) {
      polygon.start = at(startIndex);
      k0 = startIndex + 1;
    } else {  // only control points: start between the last and the first
      polygon.start = mid(at(n - 1), at(0));
      startIndex = 0;
      k0 = 0;
    }
    FixedPoint previous = polygon.start;
    bool inSpline = false;
    const int end = (startIndex >= 0 && k0 == startIndex + 1) ? startIndex + n : n;
    for (int k = k0; k <= end; ++k) {
      const bool closing = k == end;
      const int t = closing ? FT_CURVE_TAG_ON : tag(k);
      const FixedPoint p = closing ? polygon.start : at(k);
      if (t == FT_CURVE_TAG_ON) {
        if (inSpline) {
          polygon.curves.back().points.push_back(p);
          inSpline = false;
        } else if (!closing) {
          addTo(polygon, kPrimLine, p, false);
        }
        previous = p;
      } else if (t == FT_CURVE_TAG_CONIC) {
        addTo(polygon, kPrimQSpline, p, !inSpline);
        inSpline = true;
      } else {  // cubic: two controls, then the end point
        const FixedPoint c1 = p;
        const FixedPoint c2 = k + 1 < end ? at(k + 1) : polygon.start;
        const FixedPoint e = k + 2 < end ? at(k + 2) : polygon.start;
        if (inSpline) {  // a pending quadratic ends where the cubic starts
          polygon.curves.back().points.push_back(previous);
          inSpline = false;
        }
        FixedPoint q;
        q.x = int32_t((3 * (int64_t(c1.x) + c2.x) - previous.x - e.x) / 4);
        q.y = int32_t((3 * (int64_t(c1.y) + c2.y) - previous.y - e.y) / 4);
        addTo(polygon, kPrimQSpline, q, true);
        polygon.curves.back().points.push_back(e);
        previous = e;
        k += 2;
      }
    }
    out.push_back(polygon);
    first = last + 1;
  }
}

// Native records as cubic Bézier runs (three points per segment); lines stay lines.
void bezierOutline(const Outline& native, Outline& out)
{
  for (const Polygon& src : native) {
    Polygon dst;
    dst.start = src.start;
    FixedPoint p = src.start;
    for (const PolyCurve& curve : src.curves) {
      if (curve.type == kPrimLine) {
        for (const FixedPoint& q : curve.points) addTo(dst, kPrimLine, q, false);
        p = curve.points.back();
        continue;
      }
      const size_t m = curve.points.size();
      for (size_t i = 0; i + 1 < m; ++i) {
        const FixedPoint& c = curve.points[i];
        const FixedPoint e = i + 2 == m ? curve.points[i + 1] : mid(c, curve.points[i + 1]);
        addTo(dst, kPrimCSpline, lerp(p, c, 2.0 / 3.0), false);
        addTo(dst, kPrimCSpline, lerp(e, c, 2.0 / 3.0), false);
        addTo(dst, kPrimCSpline, e, false);
        p = e;
      }
    }
    out.push_back(dst);
  }
}

uint32_t bufferBytes(const Outline& outline)
{
  uint64_t bytes = 0;
  for (const Polygon& polygon : outline) {
    bytes += 16;
    for (const PolyCurve& curve : polygon.curves) bytes += 4 + 8 * curve.points.size();
  }
  return bytes > 0xFFFFFFF0u ? 0xFFFFFFF0u : uint32_t(bytes);
}

uint32_t swapTag(uint32_t tag)
{
  return (tag >> 24) | ((tag >> 8) & 0xFF00u) | ((tag << 8) & 0xFF0000u) | (tag << 24);
}
}  // namespace

Font::Font(std::shared_ptr<FaceEntry> face, const LogFont& request)
    : m_face(std::move(face)), m_request(request), m_ppem(ppemOf(*m_face, request.height))
{
}

Font::~Font() = default;

void Font::textMetrics(TextMetric& metrics) const { metricsOf(*m_face, m_ppem, m_request.charSet, metrics); }

uint32_t Font::glyphOutline(uint32_t code, uint32_t format, GlyphMetrics& metrics, Outline* outline) const
{
  std::lock_guard<std::recursive_mutex> hold(lock());
  FT_Face face = m_face->face;
  const FT_UInt glyph = (format & kGgoGlyphIndex) ? FT_UInt(code) : api().FT_Get_Char_Index(face, FT_ULong(code));
  if (glyph >= FT_UInt(face->num_glyphs)) return kGdiError;
  if (api().FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(m_ppem * 64.0)), 72, 72) != 0) return kGdiError;
  if (api().FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return kGdiError;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return kGdiError;
  metrics = GlyphMetrics();
  metrics.cellIncX = int16_t(std::max(-32768L, std::min(32767L, std::lround(slot->linearHoriAdvance / 65536.0))));
  metrics.cellIncY = 0;
  const FT_Outline& o = slot->outline;
  if (o.n_points == 0 || o.n_contours == 0) {
    metrics.blackBoxX = metrics.blackBoxY = 1;
    return (format & 3) == kGgoMetrics ? 1 : 0;
  }
  FT_BBox box;
  api().FT_Outline_Get_BBox(const_cast<FT_Outline*>(&o), &box);
  const long x0 = long(std::floor(box.xMin / 64.0)), x1 = long(std::ceil(box.xMax / 64.0));
  const long y0 = long(std::floor(box.yMin / 64.0)), y1 = long(std::ceil(box.yMax / 64.0));
  metrics.originX = int32_t(x0);
  metrics.originY = int32_t(y1);
  metrics.blackBoxX = uint32_t(std::max(1L, x1 - x0));
  metrics.blackBoxY = uint32_t(std::max(1L, y1 - y0));
  const uint32_t kind = format & 3;
  if (kind == kGgoMetrics) return 1;
  if (kind != kGgoNative && kind != kGgoBezier) return kGdiError;
  Outline native;
  nativeOutline(o, native);
  if (kind == kGgoBezier) {
    Outline bezier;
    bezierOutline(native, bezier);
    native.swap(bezier);
  }
  const uint32_t bytes = bufferBytes(native);
  if (outline) outline->swap(native);
  return bytes;
}

uint16_t Font::glyphIndex(char16_t character) const
{
  std::lock_guard<std::recursive_mutex> hold(lock());
  FT_UInt index = api().FT_Get_Char_Index(m_face->face, FT_ULong(character));
  return index == 0 || index > 0xFFFE ? uint16_t(0xFFFF) : uint16_t(index);
}

uint32_t Font::languageInfo() const
{
  uint32_t flags = 0;
  switch (m_request.charSet) {
    case 128: case 129: case 130: case 134: case 136: flags |= kGcpDbcs; break;
    default: break;
  }
  std::lock_guard<std::recursive_mutex> hold(lock());
  if (FT_HAS_KERNING(m_face->face)) flags |= kGcpUseKerning;
  return flags;
}

void Font::unicodeRanges(std::vector<UnicodeRange>& ranges) const
{
  ranges.clear();
  std::lock_guard<std::recursive_mutex> hold(lock());
  FT_Face face = m_face->face;
  if (!face->charmap || face->charmap->encoding != FT_ENCODING_UNICODE) return;
  FT_UInt glyph = 0;
  for (FT_ULong c = api().FT_Get_First_Char(face, &glyph); glyph != 0 && c < 0x10000; c = api().FT_Get_Next_Char(face, c, &glyph)) {
    if (!ranges.empty() && ranges.back().first + ranges.back().count == c && ranges.back().count < 0xFFFF)
      ++ranges.back().count;
    else
      ranges.push_back(UnicodeRange{char16_t(c), 1});
  }
}

uint32_t Font::fontData(uint32_t tableTag, uint32_t offset, void* buffer, uint32_t size) const
{
  std::lock_guard<std::recursive_mutex> hold(lock());
  const FT_ULong tag = tableTag == 0 ? 0 : FT_ULong(swapTag(tableTag));
  FT_ULong length = 0;
  if (api().FT_Load_Sfnt_Table(m_face->face, tag, 0, nullptr, &length) != 0) return kGdiError;
  if (offset > length) return kGdiError;
  const FT_ULong available = length - offset;
  if (buffer == nullptr) return uint32_t(available);
  FT_ULong count = std::min<FT_ULong>(available, size);
  if (count == 0) return 0;
  if (api().FT_Load_Sfnt_Table(m_face->face, tag, FT_Long(offset), static_cast<FT_Byte*>(buffer), &count) != 0)
    return kGdiError;
  return uint32_t(count);
}

std::unique_ptr<Font> Font::linkedFontFor(char16_t character) const
{
  std::lock_guard<std::recursive_mutex> hold(lock());
  Library& l = lib();
  listFaces(l);
  auto known = l.linked.find(character);
  int index = known == l.linked.end() ? -1 : known->second;
  if (known == l.linked.end()) {
    // Regular faces first: a linked character looks plain.
    for (int pass = 0; pass < 2 && index < 0; ++pass)
      for (size_t i = 0; i < l.faces.size() && index < 0; ++i) {
        const FaceInfo& info = l.faces[i];
        if ((pass == 0) != (info.weight == 400 && !info.italic)) continue;
        if (sameNoCase(info.families[0], m_face->family)) continue;
        std::shared_ptr<FaceEntry> face = openFace(l, info);
        if (face && api().FT_Get_Char_Index(face->face, FT_ULong(character)) != 0) index = int(i);
      }
    l.linked.emplace(character, index);
  }
  if (index < 0) return nullptr;
  std::shared_ptr<FaceEntry> face = openFace(l, l.faces[size_t(index)]);
  if (!face) return nullptr;
  LogFont request = m_request;
  std::fill(std::begin(request.faceName), std::end(request.faceName), char16_t(0));
  std::copy(face->family.begin(), face->family.begin() + long(std::min<size_t>(face->family.size(), 31)),
            request.faceName);
  return std::unique_ptr<Font>(new Font(face, request));
}

std::unique_ptr<Font> createFontIndirect(const LogFont& request)
{
  std::lock_guard<std::recursive_mutex> hold(lock());
  Library& l = lib();
  listFaces(l);
  const std::u16string name = faceNameOf(request);
  const FaceInfo* best = nullptr;
  int bestScore = 0;
  for (const FaceInfo& info : l.faces) {
    bool named = false;
    for (const std::u16string& family : info.families) named = named || sameNoCase(family, name);
    if (!named) continue;
    const int weight = request.weight == 0 ? 400 : request.weight;
    int score = std::abs(info.weight - weight) + ((info.italic != (request.italic != 0)) ? 10000 : 0);
    if (!best || score < bestScore) best = &info, bestScore = score;
  }
  for (size_t i = 0; !best && i < l.faces.size(); ++i) best = &l.faces[i];
  if (!best) return nullptr;
  std::shared_ptr<FaceEntry> face = openFace(l, *best);
  if (!face) return nullptr;
  return std::unique_ptr<Font>(new Font(face, request));
}

namespace {
// The host's form of a path (empty when it has none).
std::string nativePath(const std::u16string& path)
{
  std::string utf8;
  utf16ToUtf8(path.data(), path.size(), utf8);
  std::vector<char> native(utf8.size() + 1);
  if (path.empty() || fs_native_path(utf8.c_str(), native.data(), native.size()) != 0) return std::string();
  return native.data();
}

// The opened face of a font file given by the caller; null when it cannot be read as one.
std::shared_ptr<FaceEntry> fileFace(const std::u16string& path, int index)
{
  const std::string native = nativePath(path);
  if (index < 0 || index > 0xFFFF || native.empty() || fs_can_open(native.c_str()) != 1) return nullptr;
  FaceInfo info;
  info.file = native;
  info.index = index;
  return openFace(lib(), info);
}
}  // namespace

bool isInstalledFontFile(const std::u16string& path)
{
  const std::string native = nativePath(path);
  std::lock_guard<std::recursive_mutex> hold(lock());
  Library& l = lib();
  listFaces(l);
  for (const FaceInfo& info : l.faces)
    if (info.file == native) return true;
  return false;
}

bool fontFileFace(const std::u16string& path, int index, LogFont& face, TextMetric& metrics)
{
  std::lock_guard<std::recursive_mutex> hold(lock());
  std::shared_ptr<FaceEntry> entry = fileFace(path, index);
  if (!entry || entry->family.empty()) return false;
  fillLogFont(*entry, entry->charSets.front(), face);
  metricsOf(*entry, entry->unitsPerEm, entry->charSets.front(), metrics);
  return true;
}

std::unique_ptr<Font> createFontFromFile(const std::u16string& path, int index, const LogFont& request)
{
  std::lock_guard<std::recursive_mutex> hold(lock());
  std::shared_ptr<FaceEntry> entry = fileFace(path, index);
  if (!entry) return nullptr;
  return std::unique_ptr<Font>(new Font(entry, request));
}

bool enumFontFamilies(const LogFont& request, EnumFontProc proc, void* context)
{
  std::vector<std::pair<LogFont, TextMetric>> offers;
  {
    std::lock_guard<std::recursive_mutex> hold(lock());
    Library& l = lib();
    const std::u16string name = faceNameOf(request);
    if (name.empty()) listFaces(l);
    for (const FaceInfo& info : name.empty() ? l.faces : facesNamed(l, name)) {
      std::shared_ptr<FaceEntry> face = openFace(l, info);
      if (!face) continue;
      for (uint8_t set : face->charSets) {
        if (request.charSet != 1 && request.charSet != set) continue;
        LogFont lf;
        fillLogFont(*face, set, lf);
        TextMetric tm;
        metricsOf(*face, face->unitsPerEm, set, tm);
        offers.emplace_back(lf, tm);
      }
    }
  }
  // The callback runs without the lock: it creates faces of its own.
  for (const auto& offer : offers)
    if (!proc(offer.first, offer.second, context)) return false;
  return true;
}

bool installedFonts(std::vector<InstalledFont>& fonts)
{
  fonts.clear();
  std::lock_guard<std::recursive_mutex> hold(lock());
  Library& l = lib();
  listFaces(l);
  if (!l.listReady) return false;
  for (const FaceInfo& info : l.faces) {
    InstalledFont font;
    font.name = info.families[0];
    if (info.weight >= 700) font.name += u" Bold";
    if (info.italic) font.name += u" Italic";
    font.name += u" (TrueType)";
    size_t slash = info.file.find_last_of('/');
    font.file = widen(info.file.c_str() + (slash == std::string::npos ? 0 : slash + 1));
    fonts.push_back(font);
  }
  return true;
}

int compareStringNoCase(const std::u16string& a, const std::u16string& b)
{
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char16_t x = toLower(a[i]), y = toLower(b[i]);
    if (x != y) return x < y ? 1 : 3;
  }
  if (a.size() == b.size()) return 2;
  return a.size() < b.size() ? 1 : 3;
}

}  // namespace ttgdi
}  // namespace platform
