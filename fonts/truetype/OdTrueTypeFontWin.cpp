// OdTrueTypeFontWin: face matching and set-up, metrics and the small queries.
#include "fonts/truetype/OdTrueTypeFontWin.h"

#include <algorithm>
#include <cmath>

#include "fonts/truetype/OdTtfGdiState.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdCodePageMapper.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"

using platform::ttgdi::LogFont;
using platform::ttgdi::TextMetric;

namespace {
const OdUInt32 kBold = OdTrueTypeFontDescriptor::kBold;
const OdUInt32 kItalic = OdTrueTypeFontDescriptor::kItalic;
// A mark compared as a whole value, not a set of style bits: offer skips its character set, bold
// and italic tests when the flags equal it.
const OdUInt32 kAcceptAny = 0xFFFFFFFFu;

// The character set sits in bits 8 to 15 of the flags: 0x8000 holds set 128.
OdUInt8 charSetOf(OdUInt32 flags) { return OdUInt8((flags >> 8) & 0xFF); }
OdUInt32 withCharSet(OdUInt32 flags, OdUInt8 set) { return (flags & ~0xFF00u) | (OdUInt32(set) << 8); }

std::u16string wide(const OdString& s) { return std::u16string(s.c_str(), size_t(s.getLength())); }
OdString kit(const std::u16string& s) { return OdString(s.c_str(), int(s.size())); }

// Removes every occurrence of word; true when there was one.
bool removeAll(OdString& text, const OdChar* word)
{
  return text.replace(word, OD_T("")) > 0;
}
}  // namespace

// The face test run for every enumerated face; the enumeration stops at the accepted one.
struct OdTtfCandidateTest
{
  // Returning true asks for the next face, false ends the enumeration. The tests read state.flags,
  // not the request, so openFont must keep the two in step.
  static bool offer(const LogFont& face, const TextMetric& metrics, void* context)
  {
    OdTrueTypeFontWin& font = *static_cast<OdTrueTypeFontWin*>(context);
    OdTtfGdiState& state = *font.m_gdiState;
    const OdUInt32 flags = state.flags;
    if (flags != kAcceptAny) {
      const OdUInt8 set = charSetOf(flags);
      // Set 1 in the flags matches a face of any character set.
      if (!(face.charSet == set || set == 1)) return true;
      if (((flags & kBold) != 0) != (face.weight > 400)) return true;
      if (((flags & kItalic) != 0) != (face.italic != 0)) return true;
    }
    state.logFont = face;
    state.logFont.height = metrics.height;
    state.logFont.width = 0;
    std::unique_ptr<platform::ttgdi::Font> created = createFace(state, state.logFont);
    if (!created) {
      state.found = true;
      return false;
    }
    TextMetric tm;
    created->textMetrics(tm);
    // The scale is measured on 'A' (65), or on the face's default character when 'A' lies outside
    // its range.
    const OdUInt32 test = (tm.firstChar <= 65 && 65 <= tm.lastChar) ? 65u : OdUInt32(tm.defaultChar);
    platform::ttgdi::GlyphMetrics gm;
    const OdUInt32 size = created->glyphOutline(test, platform::ttgdi::kGgoNative, gm, nullptr);
    // A test glyph whose top is not above the baseline gives no scale: the face is passed over.
    if (size != platform::ttgdi::kGdiError && size != 0 && gm.originY > 0 && tm.height != 0) {
      // Scales the face so that the test glyph's top lies near 1000 units. With a height of 200
      // and a top at 125, the new height is 200 / 125 * 1000 = 1600; s is then 1600 / 200 = 8, and
      // an ascent of 160 becomes 1280. The result is cut to a whole number, so the top can fall
      // slightly short.
      state.logFont.height = OdInt32(std::trunc(double(state.logFont.height) / gm.originY * 1000.0));
      const double s = double(state.logFont.height) / double(OdUInt32(tm.height));
      state.averageWidth = s * tm.aveCharWidth;
      state.height = s * tm.height;
      state.ascent = s * tm.ascent;
      state.descent = s * tm.descent;
      state.internalLeading = s * tm.internalLeading;
      state.found = true;
      return false;
    }
    return true;
  }
};

KIT_RX_DEFINE(OdTrueTypeFontBase, OdFont);
KIT_RX_DEFINE(OdTrueTypeFont, OdTrueTypeFontBase);
KIT_RX_DEFINE_DYNAMIC(OdTrueTypeFontWin, OdTrueTypeFont);
KIT_RX_DEFINE_DYNAMIC(OdTrueTypeEngineWin, OdTrueTypeEngine);

OdPolyCurve3d::~OdPolyCurve3d() = default;

// This overload and the two after it ignore their extra pointer and forward to the forms without
// it, which OdTrueTypeFontWin implements.
OdResult OdTrueTypeFont::emitCharGeometry(OdUInt16 character, const void*, OdGePoint2d& advance,
                                          OdGiConveyorGeometry* sink, const OdCharDrawProps& props)
{
  return emitCharGeometry(character, advance, sink, props);
}

OdResult OdTrueTypeFont::drawChar(OdUInt16 character, const void*, OdGePoint2d& advance, OdGiCommonDraw* draw,
                                  const OdCharDrawProps& props)
{
  return drawChar(character, advance, draw, props);
}

bool OdTrueTypeFont::containsChar(OdUInt16 character, const void*) const { return containsChar(character); }

bool OdTrueTypeFont::isExtendedFont() const { return false; }

OdTrueTypeFontWin::OdTrueTypeFontWin() = default;

OdTrueTypeFontWin::~OdTrueTypeFontWin() { delete m_gdiState; }

// Reads nothing from the stream and reports success; a face is opened through openFont.
OdResult OdTrueTypeFontWin::loadFromStream(OdStreamBuf*) { return eOk; }

bool OdTrueTypeFontWin::enumerate(LogFont& request)
{
  // Cleared for each run, because openFont enumerates several times and a result left from an
  // earlier run would count as a match.
  m_gdiState->found = false;
  platform::ttgdi::enumFontFamilies(request, &OdTtfCandidateTest::offer, this);
  return m_gdiState->found;
}

// Looks up the typeface of an installed file by its bare name or full path, without regard to
// case. The style words in the installed name replace the requested bits: "Arial Bold (TrueType)"
// gives typeface "Arial", sets bold and clears italic. The first match wins.
bool OdTrueTypeFontWin::findTypefaceFromFile()
{
  OdTtfGdiState& state = *m_gdiState;
  std::vector<platform::ttgdi::InstalledFont> values;
  if (!platform::ttgdi::installedFonts(values)) return false;
  OdString path = state.filePath;
  int slash = path.reverseFind(OdChar('\\'));
  const int forward = path.reverseFind(OdChar('/'));
  if (forward > slash) slash = forward;
  OdString fileName = path.mid(slash + 1);
  const int dot = fileName.reverseFind(OdChar('.'));
  OdString base = dot < 0 ? fileName : fileName.left(dot);
  OdString extension = dot < 0 ? OdString() : fileName.mid(dot);
  // A name without an extension is taken as a .TTF file, and the stored path gets the same ending
  // so that both comparisons can match.
  if (extension.isEmpty()) {
    state.filePath += OD_T(".TTF");
    extension = OD_T(".TTF");
  }
  const std::u16string shortName = wide(base + extension);
  const std::u16string fullPath = wide(state.filePath);
  for (const platform::ttgdi::InstalledFont& value : values) {
    // The comparison returns 2 for equal strings, so an entry is skipped only when neither form of
    // the name matches.
    if (platform::ttgdi::compareStringNoCase(value.file, shortName) != 2 &&
        platform::ttgdi::compareStringNoCase(value.file, fullPath) != 2)
      continue;
    OdString name = kit(value.name);
    const int cut = name.find(OD_T(" (TrueType)"));
    if (cut >= 0) name = name.left(cut);
    state.flags = removeAll(name, OD_T(" Bold")) ? (state.flags | kBold) : (state.flags & ~kBold);
    state.flags = removeAll(name, OD_T(" Italic")) ? (state.flags | kItalic) : (state.flags & ~kItalic);
    state.typeface = name;
    return true;
  }
  return false;
}

// Settles on a typeface, then searches for a face in ever looser rounds until offer accepts one. A
// typeface in the spec takes precedence over the file; with none, an uninstalled file is opened
// directly and an installed one is looked up for its name.
OdResult OdTrueTypeFontWin::openFont(const OdString& fontFilePath, const OdTrueTypeFontSpec& spec)
{
  setFlags(kTrueType);
  // Opening again discards the earlier state with its glyph cache, so glyph pointers taken before
  // do not survive this call.
  delete m_gdiState;
  m_gdiState = new OdTtfGdiState;
  OdTtfGdiState& state = *m_gdiState;
  const OdUInt8 requestedSet = charSetOf(spec.flags());
  if (requestedSet != 0) m_codePage = OdCodePageMapper::idFromCharset(requestedSet);
  state.filePath = fontFilePath;
  state.flags = spec.flags();
  state.specFileName = spec.fileName();
  state.specTypeface = spec.typeface();
  if (!spec.typeface().isEmpty())
    state.typeface = spec.typeface();
  else if (openNamedFile(fontFilePath))
    return finishOpening();
  else
    findTypefaceFromFile();

  LogFont request;
  OdString face = state.typeface;
  const int amp = face.find(OD_T(" &"));
  if (amp >= 0) face = face.left(amp);
  // At most 31 units are copied, as a GDI face name has 32 with its closing zero.
  for (int i = 0; i < face.getLength() && i < 31; ++i) request.faceName[i] = face.getAt(i);
  // Changes the set in the flags that offer tests and in the request together; otherwise the
  // enumeration would ask for one set and offer would filter by another.
  auto setCharSet = [&](OdUInt8 set) {
    state.flags = withCharSet(state.flags, set);
    request.charSet = set;
  };
  setCharSet(charSetOf(state.flags));
  state.logFont = LogFont();

  // Tries the current character set, then set 0, then set 1, which offer matches with any set. The
  // last step runs only while logFont has no height, as when no face has passed offer's tests yet.
  // A request for set 128 can thus go through 128, 0 and 1.
  auto passes = [&]() {
    if (enumerate(request)) return true;
    if (charSetOf(state.flags) != 0) {
      setCharSet(0);
      if (enumerate(request)) return true;
    }
    if (state.logFont.height == 0 && charSetOf(state.flags) != 1) {
      setCharSet(1);
      if (enumerate(request)) return true;
    }
    return false;
  };
  bool found = passes();
  // The second round accepts a plain face and leaves the missing style to simulation. The
  // requested set is put back first, since the failed round has moved the flags on to set 0 or 1.
  if (!found && (state.flags & (kBold | kItalic))) {
    m_simulateItalic = (state.flags & kItalic) != 0;
    m_simulateBold = (state.flags & kBold) != 0;
    state.flags &= ~(kBold | kItalic);
    setCharSet(requestedSet);
    found = passes();
  }
  if (!found) {
    const OdUInt32 saved = state.flags;
    // The last attempt turns off offer's tests. The real flags are restored whatever the outcome,
    // because the mark would otherwise be read as style bits and a character set.
    state.flags = kAcceptAny;
    found = enumerate(request);
    state.flags = saved;
    if (!found) return eInternalErrorInFreetypeFontLibrary;
  }
  return finishOpening();
}

bool OdTrueTypeFontWin::openNamedFile(const OdString& fontFilePath)
{
  // A font file that is not installed (a copy beside the drawing, a folder of the host's own,
  // even one of an installed file's name): its face is the font, as a font the program adds for
  // itself alone, whatever the installed fonts hold under the same family or file name.
  OdTtfGdiState& state = *m_gdiState;
  LogFont face;
  TextMetric metrics;
  if (platform::ttgdi::isInstalledFontFile(wide(fontFilePath)) ||
      !platform::ttgdi::fontFileFace(wide(fontFilePath), 0, face, metrics)) return false;
  // This must be in place before offer runs, since offer creates the face from the state.
  state.faceFile = wide(fontFilePath);
  const OdUInt32 requested = state.flags;
  state.flags = kAcceptAny;
  state.found = false;
  // Calling offer directly gives the file's face the same scaling as an enumerated one, with its
  // tests off, because the file has already decided the face.
  OdTtfCandidateTest::offer(face, metrics, this);
  state.flags = requested;
  if (!state.found || state.logFont.height == 0) {
    // Undone so that the search by name in openFont starts without traces of this file.
    state.faceFile.clear();
    state.logFont = LogFont();
    return false;
  }
  // The style's bold and italic bits that the face lacks are drawn by simulation.
  m_simulateBold = (requested & kBold) != 0 && face.weight <= 400;
  // Only what the face lacks is simulated: a bold request with a face of weight 400 is, one with
  // weight 700 is not.
  m_simulateItalic = (requested & kItalic) != 0 && face.italic == 0;
  state.flags = withCharSet(requested & ~(kBold | kItalic), face.charSet);
  size_t n = 0;
  while (n < 31 && face.faceName[n]) ++n;
  state.typeface = kit(std::u16string(face.faceName, n));
  return true;
}

// Both ways through openFont end here. It copies the scaled metrics that offer left in the state,
// so a face must have been accepted first.
OdResult OdTrueTypeFontWin::finishOpening()
{
  OdTtfGdiState& state = *m_gdiState;
  std::unique_ptr<platform::ttgdi::Font> created = createFace(state, state.logFont);
  if (created) m_languageFlags = created->languageInfo();
  m_ascent = state.ascent;
  // This value stays when 'A' gives no glyph or no height; otherwise the measured top of 'A'
  // replaces it.
  m_above = 1000.0;
  OdCharDrawProps props;
  props.quality = 50;
  OdGePoint2d advance;
  OdGeBoundBlock3d box;
  if (glyphFor(OdUInt16('A'), advance, box, props) == eOk && std::fabs(box.maxPoint().y) > 0.0)
    m_above = std::fabs(box.maxPoint().y);
  m_averageWidth = state.averageWidth;
  // The descent is a distance, m_below a y coordinate: a descent of 320 puts the underline at
  // -320.
  m_below = -state.descent;
  m_height = state.height;
  m_internalLeading = state.internalLeading;
  return eOk;
}

// Reports the face that was actually chosen, which may differ from the request. The bold bit needs
// a weight of 700 or more; bits other than style and character set stay as they are in spec.
void OdTrueTypeFontWin::readSpec(OdTrueTypeFontSpec& spec) const
{
  if (!m_gdiState) return;
  spec.setTypeface(m_gdiState->typeface);
  OdUInt32 flags = spec.flags();
  flags = m_gdiState->logFont.weight >= 700 ? (flags | kBold) : (flags & ~kBold);
  flags = m_gdiState->logFont.italic != 0 ? (flags | kItalic) : (flags & ~kItalic);
  spec.setFlags(withCharSet(flags, m_gdiState->logFont.charSet));
}

// Five character sets select a double-byte code page, such as 128 for ansi_932. For any other set
// the flags are stored and the code page stays as openFont left it.
void OdTrueTypeFontWin::setSpecFlags(OdUInt32 flags)
{
  m_specFlags = flags;
  const OdChar* page = nullptr;
  switch (charSetOf(flags)) {
    case 128: page = OD_T("ansi_932"); break;
    case 129: page = OD_T("ansi_949"); break;
    case 130: page = OD_T("ansi_1361"); break;
    case 134: page = OD_T("ansi_936"); break;
    case 136: page = OD_T("ansi_950"); break;
    default: return;
  }
  m_codePage = odCodePageFromName(page);
  m_usesDoubleByteCodePage = true;
}

// Empty unless openNamedFile took the face straight from a file; the path comes back with forward
// slashes.
std::u16string OdTrueTypeFontWin::ownFaceFile() const
{
  std::u16string file = m_gdiState ? m_gdiState->faceFile : std::u16string();
  std::replace(file.begin(), file.end(), u'\\', u'/');
  return file;
}

// The pointer leads into the state, so it is good only until the next openFont or the end of the
// font.
const LogFont* OdTrueTypeFontWin::logFont() const { return m_gdiState ? &m_gdiState->logFont : nullptr; }

bool OdTrueTypeFontWin::needsReordering() const { return (m_languageFlags & platform::ttgdi::kGcpReorder) != 0; }

namespace {
// Keeps the two offsets below from dividing by a height that is practically zero.
double guardedAbove(double a) { return (a >= -1e-10 && a <= 1e-10) ? 1.0 : a; }
}  // namespace

double OdTrueTypeFontWin::underlineOffset(double textHeight) const
{
  // Converts face units to text units: with m_below -320, a text height of 2.5 and an above height
  // of 1000, the offset is -0.8.
  return m_below * textHeight / guardedAbove(aboveHeight());
}

double OdTrueTypeFontWin::overlineOffset(double textHeight) const
{
  return m_ascent * textHeight / guardedAbove(aboveHeight());
}

OdInt32 OdTrueTypeFontWin::listCharacters(OdArray<OdUInt16>& characters) const
{
  characters.clear();
  if (!m_gdiState) return 0;
  std::unique_ptr<platform::ttgdi::Font> created = createFace(*m_gdiState, m_gdiState->logFont);
  if (!created) return 0;
  std::vector<platform::ttgdi::UnicodeRange> ranges;
  created->unicodeRanges(ranges);
  // Room for all 16-bit codes is set aside at once, and the loop stops at that many entries even
  // if the ranges hold more.
  characters.setPhysicalLength(65536);
  for (const platform::ttgdi::UnicodeRange& range : ranges)
    for (OdUInt32 k = 0; k < range.count && characters.length() < 65536; ++k)
      characters.append(OdUInt16(range.first + k));
  return OdInt32(characters.length());
}

bool OdTrueTypeFontWin::containsChar(OdUInt16 character) const
{
  // Each query creates the face and lists all its characters again, so asking for many characters
  // is cheaper through one listCharacters call.
  OdArray<OdUInt16> characters;
  listCharacters(characters);
  for (OdUInt16 c : characters)
    if (c == character) return true;
  return false;
}

// Gives -1 when no font is open or its face cannot be created, otherwise whatever fontData
// returns.
OdInt32 OdTrueTypeFontWin::fontTableData(OdUInt32 tableTag, OdUInt32 offset, void* buffer, OdUInt32 size) const
{
  if (!m_gdiState) return -1;
  std::unique_ptr<platform::ttgdi::Font> created = createFace(*m_gdiState, m_gdiState->logFont);
  if (!created) return -1;
  return OdInt32(created->fontData(tableTag, offset, buffer, size));
}

void OdTrueTypeFontWin::shapeString(const OdCharArray& chars, OdCharArray& glyphs, OdIntArray* order)
{
  // The platform's faces never ask for reordering or shaping: glyphs are the characters in
  // their own order.
  glyphs = chars;
  // The indices are appended, not assigned: three characters add 0, 1, 2 after whatever order
  // already holds.
  if (order)
    for (OdUInt32 i = 0; i < chars.length(); ++i) order->append(OdInt32(i));
}

OdFontPtr OdTrueTypeEngineWin::createFont(const OdString& fontFilePath, OdTrueTypeFontSpec& spec)
{
  OdTrueTypeFontWinPtr font = OdTrueTypeFontWin::createObject();
  if (font->openFont(fontFilePath, spec) != eOk) return OdFontPtr();
  // The flags are read back from the opened face, so the code page follows the set that was found:
  // a request for set 0 answered by a face of set 128 ends up with ansi_932.
  OdTrueTypeFontSpec readBack;
  font->readSpec(readBack);
  font->setSpecFlags(readBack.flags());
  return OdFontPtr(static_cast<OdFont*>(font.get()));
}

namespace {
OdStaticRxObject<OdTrueTypeEngineWin>& engine()
{
  // Made on the first call and kept for the rest of the process, so the pointer given to the
  // registry stays valid while it is registered.
  static OdStaticRxObject<OdTrueTypeEngineWin> s_engine;
  return s_engine;
}
}  // namespace

void odTrueTypeInitClasses()
{
  // Base classes are set up before the classes derived from them, and the engine is registered
  // only after its own class is ready.
  OdTrueTypeFontBase::rxInit();
  OdTrueTypeFont::rxInit();
  OdTrueTypeFontWin::rxInit();
  OdTrueTypeEngineWin::rxInit();
  odRuntimeRegistry()->insertOrReplace(OD_T("TT_FONT_ENGINE"), &engine());
}

void odTrueTypeUninitClasses()
{
  // The engine leaves the registry before its class is taken down, so that it cannot be found half
  // dismantled. The registry itself may already be gone at this point. The font classes then go in
  // reverse, derived before base.
  if (odRuntimeRegistry()) odRuntimeRegistry()->eraseByKey(OD_T("TT_FONT_ENGINE"));
  OdTrueTypeFontWin::rxUninit();
  OdTrueTypeEngineWin::rxUninit();
  OdTrueTypeFont::rxUninit();
  OdTrueTypeFontBase::rxUninit();
}
