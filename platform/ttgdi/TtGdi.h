// The Windows TrueType font calls that the kit's TrueType fonts make (face enumeration, face
// creation, text metrics, glyph outlines and indices, language information, Unicode coverage,
// raw table data and the installed-fonts list of the registry), answered from FreeType and
// fontconfig with the Windows record layouts. Faces are created at a cell height as Windows
// does (a positive height is ascent plus descent); outline points are 16.16 fixed values.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace ttgdi {

// LOGFONTW, 92 bytes.
struct LogFont
{
  int32_t height = 0;
  int32_t width = 0;
  int32_t escapement = 0;
  int32_t orientation = 0;
  int32_t weight = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = 0;
  uint8_t outPrecision = 0;
  uint8_t clipPrecision = 0;
  uint8_t quality = 0;
  uint8_t pitchAndFamily = 0;
  char16_t faceName[32] = {};
};
static_assert(sizeof(LogFont) == 92, "LOGFONTW layout");

// TEXTMETRICW.
struct TextMetric
{
  int32_t height = 0;
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t internalLeading = 0;
  int32_t externalLeading = 0;
  int32_t aveCharWidth = 0;
  int32_t maxCharWidth = 0;
  int32_t weight = 0;
  int32_t overhang = 0;
  int32_t digitizedAspectX = 96;
  int32_t digitizedAspectY = 96;
  char16_t firstChar = 0;
  char16_t lastChar = 0;
  char16_t defaultChar = 0;
  char16_t breakChar = 32;
  uint8_t italic = 0;
  uint8_t underlined = 0;
  uint8_t struckOut = 0;
  uint8_t pitchAndFamily = 0;
  uint8_t charSet = 0;
};

// GLYPHMETRICS.
struct GlyphMetrics
{
  uint32_t blackBoxX = 0;
  uint32_t blackBoxY = 0;
  int32_t originX = 0;
  int32_t originY = 0;
  int16_t cellIncX = 0;
  int16_t cellIncY = 0;
};

// POINTFX as 16.16 fixed values.
struct FixedPoint
{
  int32_t x = 0;
  int32_t y = 0;
};

// TTPOLYCURVE: a line (points on the curve), a quadratic spline (control points, the last
// one on the curve, implied on-curve midpoints between two controls) or a cubic Bézier run
// (three points per segment).
struct PolyCurve
{
  uint16_t type = 0;
  std::vector<FixedPoint> points;
};
// TTPOLYGONHEADER with its curves; the contour closes back to its start.
struct Polygon
{
  FixedPoint start;
  std::vector<PolyCurve> curves;
};
typedef std::vector<Polygon> Outline;

enum : uint16_t { kPrimLine = 1, kPrimQSpline = 2, kPrimCSpline = 3, kPolygonType = 24 };
enum : uint32_t { kGgoMetrics = 0, kGgoNative = 2, kGgoBezier = 3, kGgoGlyphIndex = 0x80 };
const uint32_t kGdiError = 0xFFFFFFFFu;
// Language information bits.
enum : uint32_t { kGcpDbcs = 0x1, kGcpReorder = 0x2, kGcpUseKerning = 0x8, kGcpGlyphShape = 0x10 };

// One run of the Unicode coverage (GLYPHSET's WCRANGE).
struct UnicodeRange
{
  char16_t first = 0;
  uint16_t count = 0;
};

struct FaceEntry;

// A created face (CreateFontIndirectW) at the request's cell height. Every call is safe from
// any thread.
class Font
{
public:
  Font(std::shared_ptr<FaceEntry> face, const LogFont& request);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  void textMetrics(TextMetric& metrics) const;
  // GetGlyphOutlineW with the identity matrix: with a null outline the byte size of the outline
  // in Windows' buffer form (0 for a blank), else the same size with the outline filled;
  // kGdiError when the glyph can't be loaded. kGgoMetrics fills only the metrics and gives 1.
  uint32_t glyphOutline(uint32_t code, uint32_t format, GlyphMetrics& metrics, Outline* outline) const;
  // GetGlyphIndicesW with missing glyphs marked: 0xFFFF for a character the face lacks.
  uint16_t glyphIndex(char16_t character) const;
  // GetFontLanguageInfo: double-byte for the five East-Asian character sets, kerning when the
  // face has kerning; never reordering or shaping.
  uint32_t languageInfo() const;
  // GetFontUnicodeRanges: the covered characters of the basic plane in ascending runs.
  void unicodeRanges(std::vector<UnicodeRange>& ranges) const;
  // GetFontData: tag 0 is the whole file; a null buffer asks for the size from offset on.
  // The bytes copied (or the size), kGdiError for a missing table or a bad offset.
  uint32_t fontData(uint32_t tableTag, uint32_t offset, void* buffer, uint32_t size) const;

  // The font linking of the multi-language service: a face at the same cell height, of another
  // installed family, that holds the character; null when none does (the face's own missing
  // glyph is then drawn).
  std::unique_ptr<Font> linkedFontFor(char16_t character) const;

private:
  std::shared_ptr<FaceEntry> m_face;
  LogFont m_request;
  double m_ppem;
};

// CreateFontIndirectW: the installed face of the request's name, weight and italic byte (the
// nearest weight of the family; when no family has the name, the first installed face). Null
// only when no TrueType face is installed or the file can't be read.
std::unique_ptr<Font> createFontIndirect(const LogFont& request);

// A face of a font file that need not be installed, as AddFontResourceExW with FR_PRIVATE makes it
// known to the one caller: `path` (either separator) and the face's index in its file (a
// collection's face). fontFileFace gives the record and metrics that the enumeration would give
// for the face; createFontFromFile creates it at the request's cell height, whatever the
// request's name. False and null when the file is not a scalable face that can be read.
bool fontFileFace(const std::u16string& path, int index, LogFont& face, TextMetric& metrics);
// Whether `path` (either separator) is the file of an installed face.
bool isInstalledFontFile(const std::u16string& path);
std::unique_ptr<Font> createFontFromFile(const std::u16string& path, int index, const LogFont& request);

// EnumFontFamiliesExW: calls proc once per installed face and character set whose family is the
// request's face name (every family for an empty name) and whose character set is the
// request's (every set for 1). The record's height is the face's cell height in font units, the
// metrics are those of a face created at it. proc returns false to stop; the result is false
// when it stopped the enumeration, true when every face was offered.
typedef bool (*EnumFontProc)(const LogFont& face, const TextMetric& metrics, void* context);
bool enumFontFamilies(const LogFont& request, EnumFontProc proc, void* context);

// The registry's installed-fonts values, in a fixed order: name "<Family>[ Bold][ Italic]
// (TrueType)", data the bare file name. False when fontconfig can't be used.
struct InstalledFont
{
  std::u16string name;
  std::u16string file;
};
bool installedFonts(std::vector<InstalledFont>& fonts);

// CompareStringW with NORM_IGNORECASE: 2 when equal, 1 when a < b, 3 when a > b.
int compareStringNoCase(const std::u16string& a, const std::u16string& b);

}  // namespace ttgdi
}  // namespace platform
