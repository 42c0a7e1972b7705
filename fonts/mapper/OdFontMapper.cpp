// OdFontMapper: the font-map file and its substitution rules.
#include "fonts/mapper/OdFontMapper.h"

#include <map>

#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStreamBuf.h"

namespace {
// Orders by code unit at the first difference, case included. A prefix sorts first because its
// terminating zero is the smaller unit: "A" before "AB" compares 0 with 66.
struct OrdinalLess
{
  bool operator()(const OdString& a, const OdString& b) const
  {
    const OdChar* p = a.c_str();
    const OdChar* q = b.c_str();
    while (*p && *p == *q) ++p, ++q;
    return OdUInt16(*p) < OdUInt16(*q);
  }
};

OdFontMapperPtr s_mapper;

OdString upper(const OdString& text)
{
  OdString copy = text;
  copy.makeUpper();
  return copy;
}

// Bounds the chains of substitutes: a map with a cycle (x.shx;x.shx and such) ends after a
// few steps with the name reached there.
const int kMaxDepth = 8;
}  // namespace

struct OdFontMapper::Entries
{
  // Keys go in upper-cased and the order is case-sensitive, so every search must upper-case its
  // name first. Values keep the case of the file.
  std::map<OdString, OdString, OrdinalLess> map;
};

OdFontMapper::OdFontMapper() : m_entries(new Entries) {}

OdFontMapper::~OdFontMapper() { delete m_entries; }

// Collects bytes into key or value until a line end. A line without a semicolon is dropped, and
// further semicolons are skipped, so "a;b;c" maps A to "bc". A null stream adds nothing but still
// marks the mapper loaded.
void OdFontMapper::loadFromStream(OdStreamBuf* stream)
{
  OdString key, value;
  bool inValue = false;
  while (stream && !stream->isEof()) {
    const OdUInt8 byte = stream->getByte();
    if (byte == ';') {
      inValue = true;
    } else if (byte == 0x0A || byte == 0x0D) {
      // emplace leaves an existing key alone, which lets the first line win, across several loads
      // too. The second byte of a CR LF pair finds inValue false and stores nothing.
      if (inValue) m_entries->map.emplace(upper(key), value);
      key.empty();
      value.empty();
      inValue = false;
    } else if (byte != 0) {
      (inValue ? value : key) += OdChar(byte);
    }
  }
  // The last line may lack its line end; here both parts must be non-empty.
  if (!key.isEmpty() && !value.isEmpty()) m_entries->map.emplace(upper(key), value);
  // Set only after the whole stream was read, so an exception from getByte leaves an unloaded
  // mapper unloaded.
  m_loaded = true;
}

OdString OdFontMapper::lookup(const OdString& name) const
{
  if (!m_loaded) return OdString();
  auto found = m_entries->map.find(upper(name));
  return found == m_entries->map.end() ? OdString() : found->second;
}

OdString OdFontMapper::substitute(const OdString& name) const { return substituteOnce(name, 0); }

// One step of the chain: an exact match first, then the file name of a path, then the name with
// .SHX added, then the base name. An empty answer means no better name, and the caller keeps the
// one it has.
OdString OdFontMapper::substituteOnce(const OdString& name, int depth) const
{
  if (!m_loaded) return OdString();
  const OdString original = upper(name);
  OdString key = original;
  if (depth >= kMaxDepth) return OdString();
  auto follow = [&](const OdString& next) -> OdString {
    // A name mapped back onto the name asked for ends the chain.
    if (upper(next) == original) return OdString();
    return substituteOnce(next, depth + 1);
  };
  OdString result;
  auto found = m_entries->map.find(key);
  if (found != m_entries->map.end()) {
    const OdString& v = found->second;
    result = v;
    if (v.find(OdChar('.')) < 0) {
      // With "txt;romans" and "romans.shx;simplex.shx" in the map, TXT gives romans, romans.SHX
      // gives simplex.shx, and that is the answer. Without the second line the answer stays
      // romans.
      OdString further = follow(v + OD_T(".SHX"));
      if (!further.isEmpty()) result = further;
    } else if (v.getLength() >= 4) {
      const OdString tail = upper(v.right(4));
      if (tail == OD_T(".SHX")) {
        OdString further = follow(v);
        if (!further.isEmpty()) result = further;
      }
    }
    return result;
  }
  const int slash = key.reverseFind(OdChar('\\'));
  if (slash >= 0) {
    // From here on the directory is gone from key, so the rules below work on the bare file name.
    key = key.mid(slash + 1);
    OdString direct = follow(key);
    if (!direct.isEmpty()) return direct;
  }
  if (key.find(OdChar('.')) < 0) return follow(key + OD_T(".SHX"));
  OdString base = key.left(key.find(OdChar('.')));
  // "TXT__.SHX" is looked up as "TXT". A name with nothing but underscores before the dot falls
  // back to its first character.
  base.trimRight(OdChar('_'));
  if (base.isEmpty()) base = key.left(1);
  const OdString s = lookup(base);
  if (!s.isEmpty()) {
    result = s;
    // A base that maps to the very name in hand, such as TXT to txt.shx for TXT.SHX, is already
    // the answer and isn't followed.
    if (upper(s) != key) {
      OdString further = follow(s);
      if (!further.isEmpty()) result = further;
    }
  }
  return result;
}

void odLoadFontMapper(OdStreamBuf* stream)
{
  if (s_mapper.isNull()) s_mapper = OdRxObjectImpl<OdFontMapper>::createObject();
  s_mapper->loadFromStream(stream);
}

bool odIsFontMapperLoaded() { return !s_mapper.isNull() && s_mapper->isLoaded(); }

void odReleaseFontMapper() { s_mapper.release(); }

OdString odFontMapperSubstitute(const OdString& name, bool useRules)
{
  if (s_mapper.isNull()) return OdString();
  return useRules ? s_mapper->substitute(name) : s_mapper->lookup(name);
}

OdString odHostMappedFontName(const OdString& fontMapFileName, const OdString& fontName, int fontType)
{
  if (fontType == 3) return OdString();
  // Once a mapper is loaded the file name is no longer looked at; until then each call tries the
  // file again.
  if (!odIsFontMapperLoaded() && !fontMapFileName.isEmpty()) {
    OdRxSystemServices* services = odRuntimeSystemServices();
    const OdUInt32 kRead = 0x80000000u, kShareRead = 0x40, kOpenExisting = 3;
    if (services && services->fileAccessible(fontMapFileName, int(kRead))) {
      try {
        OdStreamBufPtr stream = services->openFileStream(fontMapFileName, kRead, kShareRead, kOpenExisting);
        if (!stream.isNull()) odLoadFontMapper(stream.get());
      } catch (const OdError&) {
        // An unreadable map file maps nothing.
      }
    }
  }
  return odIsFontMapperLoaded() ? odFontMapperSubstitute(fontName, true) : OdString();
}
