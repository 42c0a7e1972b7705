// Texts leaving the kit: chunks of raw units for DXF, and the rest of a text as bytes of
// a target code page with escapes for what it cannot hold.
#include "database/text/OdTextIterator.h"

#include <string>

#include "database/text/OdTextEscapes.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdCodePageMapper.h"
#include "runtime/OdString.h"

// Empties the iterator's text outwards, either in raw pieces cut between characters or as the
// bytes of a target code page. takeChunk advances the shared cursor through nextChar, so repeated
// calls walk the text; toCodePage starts at that cursor but leaves it in place.
OdInt32 OdTextIterator::takeChunk(OdInt32 maxUnits, OdString& chunk)
{
  const OdChar* chunkStart = m_cursor;
  chunk.empty();
  if (atEnd(m_cursor)) return 0;
  OdUInt16 last = nextChar();
  while (last != 0 || m_stopped) {
    // The limit is checked before a character is read, so a chunk may exceed it: with a limit of
    // 250 and 249 units taken, a character that consumes three units ends the chunk at 252.
    if (m_cursor - chunkStart >= maxUnits) break;
    last = nextChar();
  }
  chunk = OdString(chunkStart, int(m_cursor - chunkStart));
  // 1 marks the closing chunk and 3 one with more to follow.
  return (m_state.lastChar || last == 0) ? 1 : 3;
}

void OdTextIterator::toCodePage(OdAnsiString& out, OdInt32 target)
{
  std::string bytes;
  const OdInt32 source = odAnsiCodePage(OdCodePageId(m_codePage));
  const bool targetDouble = odIsDoubleByteCodePage(OdCodePageId(target));
  // A multibyte escape fills all eight places and leaves no room for a terminator, so the appends
  // below go by the returned length.
  char escape[8];
  auto putCode = [&bytes](OdUInt16 code) {
    if (code > 0xFF) bytes += char(code >> 8);
    bytes += char(code & 0xFF);
  };
  for (const OdChar* p = m_cursor; *p; ++p) {
    OdChar unit = *p;
    if (unit < 0x7F) {
      bytes += char(unit);
      continue;
    }
    if (targetDouble || source == target) {
      OdUInt16 code = 0;
      OdChar back = 0;
      // Converting back exposes a code page that merely substitutes a similar character; only a
      // unit that survives the round trip counts as held by the target.
      if (OdCodePageMapper::toMultiByteChar(unit, OdCodePageId(target), code) == eOk &&
          OdCodePageMapper::toUnicodeChar(code, OdCodePageId(target), back) == eOk && back == unit) {
        if (source == target) putCode(code);
        else bytes.append(escape, size_t(formatMultibyteEscape(code, target, escape, 8)));
      } else if (OdCodePageMapper::toMultiByteChar(unit, OdCodePageId(m_codePage), code) == eOk) {
        putCode(code);
      } else {
        bytes.append(escape, size_t(formatUnicodeEscape(unit, escape, 8)));
      }
      continue;
    }
    bytes.append(escape, size_t(formatUnicodeEscape(unit, escape, 8)));
  }
  out = OdAnsiString(bytes.c_str(), int(bytes.size()));
  out.setCodepage(target);
}
