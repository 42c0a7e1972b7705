// OdFontTable: the font cache of the process and its built-in fonts.
// mc-own-unit: a class of this file holds a type local to it, which a grouped compile would
// warn about (it would take this file for a header).
#include "fonts/table/OdFontTable.h"

#include <atomic>
#include <map>
#include <string>
#include <utility>

#include "fonts/shx/OdShxFont.h"
#include "fonts/table/OdBuiltInFonts.h"
#include "fonts/table/OdStandInStrokeFont.h"
#include "fonts/table/OdTrueTypeEngine.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdError.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStreamBuf.h"

namespace {
OdFontTable* s_table = nullptr;
std::atomic<OdUInt64> s_changes{1};

const OdUInt32 kReadAccess = 0x80000000u;
const OdUInt32 kShareRead = 0x40;
const OdUInt32 kOpenExisting = 3;

// Orders keys by their first differing character, case included. A key that is the start of
// another comes before it, because its closing 0 is the smaller value.
struct KeyLess
{
  bool operator()(const OdString& a, const OdString& b) const
  {
    const OdChar* p = a.c_str();
    const OdChar* q = b.c_str();
    while (*p && *p == *q) ++p, ++q;
    return OdUInt16(*p) < OdUInt16(*q);
  }
};

OdFontPtr builtIn(const OdBuiltInFontData& data, OdUInt32 flags)
{
  OdShxFontPtr font = OdShxFont::createObject();
  // The cast only serves createNew's parameter: the block is constant data and must not be written
  // through the stream.
  OdFlatMemStreamPtr stream =
      OdFlatMemStream::createNew(const_cast<unsigned char*>(data.block), data.blockBytes);
  font->loadPrepared(stream.get(), data.shapeCount, data.dataBytes, 21.0, 6.0, 2, flags);
  return OdFontPtr(static_cast<OdFont*>(font.get()));
}

// The suffix must be given in capitals, as only the text's tail is raised: txt.shx is compared as
// .SHX.
bool endsWithNoCase(const OdString& text, const OdChar* suffix)
{
  int n = 0;
  while (suffix[n]) ++n;
  if (text.getLength() < n) return false;
  OdString tail = text.right(n);
  tail.makeUpper();
  return tail == OdString(suffix);
}
}  // namespace

struct OdFontTable::Entries
{
  struct Entry
  {
    OdString path;
    OdFontPtr font;
  };
  std::map<OdString, Entry, KeyLess> map;
};

OdFontTable::OdFontTable() : m_entries(new Entries)
{
  try {
    // The stand-in for missing shape fonts: the system's Hershey strokes (upper and lower case,
    // accented letters) when they are installed, else the built-in capitals.
    m_defaultFont = odLoadStandInStrokeFont(kStandInStrokeFontPath);
    if (m_defaultFont.isNull()) m_defaultFont = builtIn(kBuiltInDefaultFont, OdFont::kShx11);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the entries are freed here.
    delete m_entries;
    throw;
  }
}

OdFontTable::~OdFontTable() { delete m_entries; }

// Every text drawn asks for its style's key: it is put together by hand, not through format.
// The name, the bold and italic flags, the character set and the pitch (bytes) in three places.
OdString OdFontTable::fontKey(const OdTrueTypeFontDescriptor& d)
{
  const OdString& name = d.typeface().isEmpty() ? d.fileName() : d.typeface();
  std::u16string key(name.c_str());
  key.push_back(d.isBold() ? u'1' : u'0');
  key.push_back(d.isItalic() ? u'1' : u'0');
  // Fixed widths keep the fields apart: Arial, bold, not italic, character set 0 and pitch 34 give
  // Arial10000034.
  for (const int byte : {d.characterSet(), d.pitchAndFamily()}) {
    key.push_back(char16_t(u'0' + byte / 100));
    key.push_back(char16_t(u'0' + byte / 10 % 10));
    key.push_back(char16_t(u'0' + byte % 10));
  }
  return OdString(key.c_str(), int(key.size()));
}

// An unknown key gives a null font and leaves path untouched. The returned pointer is made under
// the lock and holds its own reference, so the font outlives its removal from the table.
OdFontPtr OdFontTable::find(const OdString& key, OdString& path) const
{
  OdMutexAutoLock guard(m_lock);
  auto it = m_entries->map.find(key);
  if (it == m_entries->map.end()) return OdFontPtr();
  path = it->second.path;
  return it->second.font;
}

void OdFontTable::add(const OdString& key, OdFont* font, const OdString& path)
{
  OdMutexAutoLock guard(m_lock);
  Entries::Entry entry;
  entry.path = path;
  entry.font = font;
  // emplace keeps an entry that is already there: the key's first font and path stay, and the
  // change count does not move.
  if (m_entries->map.emplace(key, entry).second) noteLookup();
}

OdFontPtr OdFontTable::loadFont(const OdString& path)
{
  if (endsWithNoCase(path, OD_T(".SHX"))) return loadShxFont(path);
  return loadTrueTypeFont(OdTrueTypeFontDescriptor(), path);
}

// Falls back to the default font when the file is not accessible or loading throws an OdError;
// other exceptions pass through.
OdFontPtr OdFontTable::loadShxFont(const OdString& path)
{
  OdFontPtr font = defaultFont();
  try {
    OdRxSystemServices* services = odRuntimeSystemServices();
    if (!services->fileAccessible(path, int(kReadAccess))) return font;
    OdStreamBufPtr stream = services->openFileStream(path, kReadAccess, kShareRead, kOpenExisting);
    font = createShxFontFromStream(stream.get());
  } catch (const OdError&) {
    font = defaultFont();
  }
  return font;
}

OdFontPtr OdFontTable::loadTrueTypeFont(const OdTrueTypeFontDescriptor& description, const OdString& path)
{
  // Without a running runtime or a registered engine the result is null; there is no fallback as
  // for shape fonts.
  if (!odRuntimeIsRunning()) return OdFontPtr();
  OdRxObjectPtr object = odRuntimeRegistry()->valueByKey(OD_T("TT_FONT_ENGINE"));
  if (object.isNull()) return OdFontPtr();
  OdTrueTypeEnginePtr engine = object;  // OdError_NotThatKindOfClass for another kind of object
  OdTrueTypeFontDescriptor copy = description;
  return engine->createFont(path, copy);
}

OdFontPtr OdFontTable::defaultFont() const
{
  OdMutexAutoLock guard(m_lock);
  return m_defaultFont;
}

OdFontPtr OdFontTable::symbolFont() const
{
  OdMutexAutoLock guard(m_lock);
  // The flag, not the pointer, tells whether the font is settled: a null given to setSymbolFont
  // stays null. If builtIn throws, the flag stays false and the next call tries again.
  if (!m_symbolFontMade) {
    m_symbolFont = builtIn(kBuiltInSymbolFont, OdFont::kShx11 | OdFont::kGdtSymbols);
    m_symbolFontMade = true;
  }
  return m_symbolFont;
}

OdFontPtr OdFontTable::emptyShapeFont() const
{
  OdMutexAutoLock guard(m_lock);
  if (!m_emptyShapeFontMade) {
    m_emptyShapeFont = builtIn(kBuiltInEmptyShapeFont, OdFont::kShapes11);
    m_emptyShapeFontMade = true;
  }
  return m_emptyShapeFont;
}

// Fonts already handed out or entered in the table stay as they are; the raised count lets their
// holders notice the change.
void OdFontTable::setDefaultFont(OdFont* font)
{
  OdMutexAutoLock guard(m_lock);
  m_defaultFont = font;
  noteLookup();
}

void OdFontTable::setSymbolFont(OdFont* font)
{
  OdMutexAutoLock guard(m_lock);
  m_symbolFont = font;
  m_symbolFontMade = true;
  noteLookup();
}

OdUInt32 OdFontTable::numEntries() const { return OdUInt32(m_entries->map.size()); }

// The index is a place in key order, not in order of adding, so adding or removing an entry can
// shift those after it.
OdFontPtr OdFontTable::fontAt(OdUInt32 index) const
{
  if (index >= m_entries->map.size()) return OdFontPtr();
  auto it = m_entries->map.begin();
  std::advance(it, index);
  return it->second.font;
}

void OdFontTable::removeAt(OdUInt32 index)
{
  if (index >= m_entries->map.size()) return;
  auto it = m_entries->map.begin();
  std::advance(it, index);
  m_entries->map.erase(it);
  noteLookup();
}

void OdFontTable::clear()
{
  OdMutexAutoLock guard(m_lock);
  m_entries->map.clear();
  noteLookup();
}

OdFontTable* OdFontTable::instance() { return s_table; }

void OdFontTable::createFontTable()
{
  if (s_table) return;
  s_table = OdRxObjectImpl<OdFontTable>::createObject().detach();
  noteLookup();
}

void OdFontTable::releaseFontTable()
{
  OdFontTable* table = s_table;
  // Cleared before the release, so code run by the table's destruction gets null from instance().
  s_table = nullptr;
  if (table) table->release();
  noteLookup();
}

// A caller can keep a looked-up font with the count read before the lookup, and look again once
// the count differs. The methods above raise it after making their change, and this acquire load
// pairs with that.
OdUInt64 OdFontTable::changeCount() { return s_changes.load(std::memory_order_acquire); }

void OdFontTable::noteLookup() { s_changes.fetch_add(1, std::memory_order_acq_rel); }
