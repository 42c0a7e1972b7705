// OdShxFont: loading of shape files, the shape index, lookups and the glyph cache.
#include "fonts/shx/OdShxFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "fonts/shx/OdShxBigFont.h"
#include "fonts/shx/OdShxInterpreter.h"
#include "fonts/shx/OdShxKind.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdCodePageMapper.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStreamBuf.h"

KIT_RX_DEFINE_DYNAMIC(OdShxFont, OdFont);

namespace {
// Slots 0 to 3 hold the combinations of vertical and pen-up requests; the last is scratch space
// for glyphs built under another scale.
const int kSlots = 5;
const int kScratchSlot = 4;

bool nearOne(double v) { return std::fabs(v - 1.0) <= 1e-10; }
}  // namespace

OdShxFont::OdShxFont() = default;

// Answers from the cache alone and builds nothing. Code 0 is refused because getGlyph resets the
// scale for it, and pen-up requests because their glyphs may be rebuilt.
bool OdShxFont::drawsCharAlike(OdUInt16 code, const OdCharDrawProps& props) const
{
  if (code == 0 || (props.flags & OdCharDrawProps::kIncludePenUps)) return false;
  OdMutexAutoLock guard(m_lock);
  if (!nearOne(m_scaleX) || !nearOne(m_scaleY)) return false;
  // As getGlyph finds the glyph: a missing code draws the glyph of code 63.
  OdShxFont* self = const_cast<OdShxFont*>(this);
  const OdShxShapeEntry* entry = self->findEntry(code);
  if (!entry) entry = self->findEntry(63);
  if (!entry) return false;
  const OdUInt32 slot = (props.flags & OdCharDrawProps::kVertical) ? 2 : 0;
  const OdArray<OdShxGlyph>& slots = entry->glyphs;  // read without unsharing
  return slot < slots.length() && slots[slot].valid;
}

OdInt32 OdShxFont::fileCodePage() const
{
  return m_requestName.isEmpty() ? 0 : OdInt32(OdCodePageMapper::bigFontCodePageId(m_requestName.c_str()));
}

OdShxFont::~OdShxFont()
{
  if (m_companion) m_companion->release();
}

void OdShxFont::setCompanionFont(OdShxFont* font)
{
  // The new reference is taken before the old one is released, so setting the same font again
  // cannot destroy it in between.
  if (font) font->addRef();
  if (m_companion) m_companion->release();
  m_companion = font;
}

double OdShxFont::aboveHeight() const { return m_above; }
double OdShxFont::belowDepth() const { return m_below; }
bool OdShxFont::supportsVertical() const { return (m_modes & 2) != 0; }

void OdShxFont::beginIndex()
{
  // One array of empty slots serves all new entries, so a large index does not allocate five
  // glyphs per code up front.
  if (m_emptySlots.isEmpty()) m_emptySlots.resize(kSlots);
}

void OdShxFont::insertShape(OdUInt16 code, OdInt32 offset)
{
  OdShxShapeEntry entry;
  entry.offset = offset;
  entry.glyphs = m_emptySlots;
  m_index.emplace_back(code, entry);
}

// Must run after the last insertShape and before any lookup. Since duplicates end up adjacent in
// file order, unique keeps the first listing.
void OdShxFont::finishIndex()
{
  // A code listed again later is ignored: the stable sort keeps listings in file order.
  std::stable_sort(m_index.begin(), m_index.end(),
                   [](const std::pair<OdUInt16, OdShxShapeEntry>& a, const std::pair<OdUInt16, OdShxShapeEntry>& b) {
                     return a.first < b.first;
                   });
  auto last = std::unique(m_index.begin(), m_index.end(),
                          [](const std::pair<OdUInt16, OdShxShapeEntry>& a,
                             const std::pair<OdUInt16, OdShxShapeEntry>& b) { return a.first == b.first; });
  m_index.erase(last, m_index.end());
  // The boxes are kept by code and belong to the previous index contents.
  m_keptBoxes.clear();
}

// Needs ascending codes. The pointer refers into m_index and stays good only until the index
// changes.
OdShxShapeEntry* OdShxFont::findEntry(OdUInt16 code)
{
  auto it = std::lower_bound(m_index.begin(), m_index.end(), code,
                             [](const std::pair<OdUInt16, OdShxShapeEntry>& e, OdUInt16 c) { return e.first < c; });
  return (it != m_index.end() && it->first == code) ? &it->second : nullptr;
}

const OdShxShapeEntry* OdShxFont::findShape(OdUInt16 code) const
{
  OdMutexAutoLock guard(m_lock);
  return const_cast<OdShxFont*>(this)->findEntry(code);
}

OdResult OdShxFont::loadFromStream(OdStreamBuf* stream)
{
  stream->seek(0, 0);
  OdInt32 kind = detectShxKind(stream);
  setFlags(OdUInt32(kind));
  if (kind == 0) return eFileInternalError;
  // detectShxKind leaves the stream just behind the header, and the index is parsed from there.
  OdUInt64 headerEnd = stream->tell();
  OdUInt64 length = stream->length();
  if (length > 0x7FFFFFF0u) return eFileInternalError;  // offsets of the format are 32-bit
  // The header is kept too, so that offsets in the index are plain file positions.
  m_fileBytes.resize(OdUInt32(length));
  stream->seek(0, 0);
  if (length) stream->getBytes(m_fileBytes.mutableData(), OdUInt32(length));
  bool ok;
  try {
    ok = parseIndex(OdUInt32(headerEnd));
  } catch (...) {
    // A truncated index throws midway; the entries inserted so far are sorted before the error
    // goes on.
    finishIndex();
    throw;
  }
  return ok ? eOk : eFileInternalError;
}

// Builds the index from the bytes in memory and then reads the font's metrics from the definition
// of code 0. The two formats differ in where a shape's data lies: behind its own entry in a
// unifont file, behind the whole index otherwise.
bool OdShxFont::parseIndex(OdUInt32 headerEnd)
{
  beginIndex();
  OdShxInterpreter cursor(m_fileBytes.getPtr(), m_fileBytes.length(), false);
  cursor.setReadPos(OdInt32(headerEnd));
  const bool unifont = (getFlags() & kUnicodeShx) != 0;
  if (!unifont) {
    m_firstCode = cursor.read16();
    m_lastCode = cursor.read16();
  }
  OdUInt16 count = cursor.read16();
  OdInt64 info = -1;
  if (unifont) {
    for (OdUInt32 i = 0; i < count; ++i) {
      OdInt32 p = cursor.readPos();
      OdUInt16 code = cursor.read16();
      OdInt16 length = OdInt16(cursor.read16());
      // An entry has four bytes of code and length, with its data right behind: an entry at 30
      // with length 20 has data at 34, and the next entry starts at 54.
      insertShape(code, p + 4);
      // In a unifont file, code 0 supplies the metrics only when it is the first entry.
      if (i == 0 && code == 0) info = p + 4;
      cursor.setReadPos(p + 4 + length);
    }
  } else {
    // Each shape's data follows the one before: its offset is the sum of the lengths before
    // it, after the index. The sums are kept wide and each offset must lie inside the file.
    std::vector<OdInt64> sums;
    OdInt64 sum = 0;
    int symbols = 0;
    for (OdUInt32 i = 0; i < count; ++i) {
      OdUInt16 code = cursor.read16();
      OdInt16 length = OdInt16(cursor.read16());
      // The offset is a placeholder, because the start of the data is known only once the whole
      // index has been read.
      insertShape(code, 0);
      sums.push_back(sum);
      if (code == 0 && info < 0) info = sum;
      if (code == 127 || code == 248) ++symbols;
      sum += length;
    }
    if (symbols == 2 && !(getFlags() & kShapes11)) addFlags(kShx127And248);
    const OdInt64 base = cursor.readPos();
    const OdInt64 size = OdInt64(m_fileBytes.length());
    // insertShape appends, so the entries of this load are the last ones in m_index until
    // finishIndex sorts them. The second pass relies on that to match entry and sum by position.
    const size_t first = m_index.size() - sums.size();
    for (size_t i = 0; i < sums.size(); ++i) {
      // With data starting at 100 and lengths 10, 20 and 5, the offsets become 100, 110 and 130.
      const OdInt64 offset = base + sums[i];
      if (offset < 0 || offset > size) {
        m_index.resize(first);  // no shape of a broken index stays
        finishIndex();
        return false;
      }
      m_index[first + i].second.offset = OdInt32(offset);
    }
    // Until here info was relative to the start of the data.
    if (info >= 0) info += base;
  }
  finishIndex();
  bool haveInfo = info >= 0;
  if (haveInfo) {
    cursor.setReadPos(OdInt32(info));
    // Skips the font's name up to its zero; the height above, the depth below and the modes follow
    // it.
    while (cursor.read8() != 0) {
    }
    m_above = cursor.read8();
    m_below = cursor.read8();
    m_modes = cursor.read8();
  }
  // A font that still has no height, for example a file without code 0, loads with height 1 and
  // depth 0, so the height is never left at zero.
  if (m_above == 0.0) {
    m_above = 1.0;
    m_below = 0.0;
    return true;
  }
  return haveInfo;
}

// Entries take six bytes, low byte first, and their offsets count from the start of the definition
// bytes that follow the index. Metrics and flags come from the caller, so no header is detected
// here.
OdResult OdShxFont::loadPrepared(OdStreamBuf* stream, OdUInt32 count, OdUInt32 dataBytes, double above, double below,
                                 OdUInt8 modes, OdUInt32 flags)
{
  beginIndex();
  for (OdUInt32 i = 0; i < count; ++i) {
    OdUInt8 entry[6];
    stream->getBytes(entry, 2);
    stream->getBytes(entry + 2, 4);
    OdUInt16 code = OdUInt16(entry[0] | (entry[1] << 8));
    OdUInt32 offset = OdUInt32(entry[2]) | (OdUInt32(entry[3]) << 8) | (OdUInt32(entry[4]) << 16) |
                      (OdUInt32(entry[5]) << 24);
    insertShape(code, OdInt32(offset));
  }
  finishIndex();
  m_fileBytes.resize(dataBytes);
  if (dataBytes) stream->getBytes(m_fileBytes.mutableData(), dataBytes);
  m_above = above;
  m_below = below;
  m_modes = modes;
  setFlags(flags);
  return eOk;
}

// The codes come out ascending and without duplicates, as finishIndex left them.
OdInt32 OdShxFont::listCharacters(OdArray<OdUInt16>& codes) const
{
  codes.resize(OdUInt32(m_index.size()));
  for (size_t i = 0; i < m_index.size(); ++i) codes[OdUInt32(i)] = m_index[i].first;
  return OdInt32(m_index.size());
}

bool OdShxFont::containsChar(OdUInt16 character) const { return findShape(character) != nullptr; }

OdString OdShxFont::shapeName(OdUInt16 code) const
{
  const OdShxShapeEntry* entry = findShape(code);
  if (!entry) return OdString();
  const char* start = reinterpret_cast<const char*>(bytes());
  OdUInt32 size = byteCount();
  if (entry->offset < 0 || OdUInt32(entry->offset) >= size) return OdString();
  const char* name = start + entry->offset;
  // A definition starts with its name. The search stops at the end of the bytes, and a name
  // without a zero then runs up to there.
  const void* zero = std::memchr(name, 0, size - OdUInt32(entry->offset));
  int length = zero ? int(static_cast<const char*>(zero) - name) : int(size - OdUInt32(entry->offset));
  return OdString(name, length, 45);
}

// Scans by ascending code, so of several shapes with the same name the lowest code wins.
OdUInt16 OdShxFont::shapeCode(const OdString& name) const
{
  OdAnsiString narrow(name, 45);
  const char* wanted = narrow.c_str();
  size_t wantedLength = size_t(narrow.getLength());
  const char* start = reinterpret_cast<const char*>(bytes());
  OdUInt32 size = byteCount();
  for (const auto& e : m_index) {
    OdInt32 at = e.second.offset;
    // A name of 4 bytes at offset 10 has its zero at 14, so at least 15 bytes are required.
    if (at < 0 || OdUInt32(at) + wantedLength >= size) continue;  // the name's zero must lie inside
    if (std::memcmp(start + at, wanted, wantedLength) == 0 && start[at + wantedLength] == 0) return e.first;
  }
  return 0;
}

// Picks a slot by request, returns it if it can be reused, and otherwise runs the shape program
// into it. The scale left by one character carries over to the next, so the result depends on the
// order of calls.
const OdShxGlyph* OdShxFont::getGlyph(OdUInt16 code, const OdCharDrawProps& props, bool allowCachedPenUps)
{
  OdMutexAutoLock guard(m_lock);
  if (code == 0) {
    m_scaleX = m_scaleY = 1.0;
    return nullptr;
  }
  OdShxShapeEntry* entry = findEntry(code);
  if (!entry) {
    code = 63;
    entry = findEntry(code);
    if (!entry) return nullptr;
  }
  const bool penUps = (props.flags & OdCharDrawProps::kIncludePenUps) != 0;
  // Vertical adds 2 and pen-ups add 1, so a vertical request with pen-ups uses slot 3.
  int slot = ((props.flags & OdCharDrawProps::kVertical) ? 2 : 0) + (penUps ? 1 : 0);
  const OdArray<OdShxGlyph>& slots = entry->glyphs;  // read without unsharing
  bool reuse = slots[OdUInt32(slot)].valid && (!penUps || allowCachedPenUps);
  // A cached glyph was built at scale 1, so under any other scale the shape is drawn afresh into
  // the scratch slot and the cached ones stay intact.
  if (!nearOne(m_scaleX) || !nearOne(m_scaleY)) {
    reuse = false;
    slot = kScratchSlot;
  }
  if (reuse) return &slots[OdUInt32(slot)];
  // Writable access gives this entry its own slots, apart from the array shared by new entries.
  OdShxGlyph& glyph = entry->glyphs[OdUInt32(slot)];
  glyph.contours.clear();
  glyph.arcs.clear();
  glyph.circles.clear();
  glyph.strokeBoxKnown = false;

  OdShxInterpreter interpreter(bytes(), byteCount(), penUps);
  interpreter.props = props;
  // With pen-ups no geometry is stored; the run yields the box and the advance.
  if (!penUps) {
    interpreter.storeGeometry = true;
    interpreter.target = &glyph;
    // Growth by doubling: a long program must not reallocate once per contour.
    glyph.contours.setGrowLength(-100);
    glyph.arcs.setGrowLength(-100);
    glyph.circles.setGrowLength(-100);
  }
  interpreter.fontFlags = OdInt32(getFlags());
  interpreter.scaleX = m_scaleX;
  interpreter.scaleY = m_scaleY;
  OdGePoint2d end;
  OdResult result;
  try {
    result = interpreter.run(this, code, end, false);
  } catch (...) {
    // A shape program can change the scale before it fails, so the change is kept on this path as
    // well.
    m_scaleX = interpreter.scaleX;
    m_scaleY = interpreter.scaleY;
    throw;
  }
  if (result == eOk) {
    if (interpreter.drewSomething) {
      glyph.boxMin = interpreter.boxMin;
      glyph.boxMax = interpreter.boxMax;
    } else {
      // A shape that draws nothing, such as a space, gets an empty box at the origin; with pen-ups
      // the box reaches to its end point.
      glyph.boxMin.set(0.0, 0.0);
      glyph.boxMax = penUps ? end : OdGePoint2d();
    }
    glyph.valid = true;
    glyph.advance = end;
    // A program that leaves another scale behind must run every time, since reusing its glyph
    // would skip the scale change for the characters after it.
    if (slot == kScratchSlot || !nearOne(interpreter.scaleX) || !nearOne(interpreter.scaleY)) glyph.valid = false;
  }
  m_scaleX = interpreter.scaleX;
  m_scaleY = interpreter.scaleY;
  return &glyph;
}

OdSmartPtr<OdFont> createShxFontFromStream(OdStreamBuf* stream)
{
  OdInt32 kind = 0;
  try {
    kind = detectShxKind(stream);
  } catch (const OdError&) {
    // A stream too short for its header to be read counts as an unknown kind and gives null.
    // Errors thrown later, during loading, reach the caller.
    kind = 0;
  }
  if (kind == 0) return OdSmartPtr<OdFont>();
  OdSmartPtr<OdFont> font;
  if (kind & OdFont::kBigFont) font = static_cast<OdFont*>(OdShxBigFont::createObject().get());
  else font = static_cast<OdFont*>(OdShxFont::createObject().get());
  font->loadFromStream(stream);
  return font;
}
