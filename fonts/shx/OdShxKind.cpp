/*
 * Reads the first line of an SHX stream into a zero-filled buffer, up to its 0x1A byte or the size
 * limit, and tells the font kind by searching it for known words.
 */
#include "fonts/shx/OdShxKind.h"

#include <cstring>

#include "runtime/OdStreamBuf.h"
#include "runtime/font/OdFont.h"

OdInt32 detectShxKind(OdStreamBuf* stream)
{
  // The header line is at most 40 bytes and ends with 0x1A; a short stream leaves zeros.
  char header[44] = {};
  stream->seek(0, 0);
  OdUInt64 left = stream->length();
  OdUInt32 first = OdUInt32(left < 23 ? left : 23);
  if (first) stream->getBytes(header, first);
  if (first == 23 && OdUInt8(header[22]) != 0x1A) {
    int i = 23;
    while (!stream->isEof()) {
      header[i] = char(stream->getByte());
      if (OdUInt8(header[i]) == 0x1A || i == 40) break;
      ++i;
    }
    header[i < 40 ? i + 1 : 40] = 0;
  }
  // The order matters: "unifont 1.0" and "shapes 1.1" contain the bare version numbers, which are
  // therefore tried last.
  if (std::strstr(header, "bigfont")) return OdFont::kBigFont;
  if (std::strstr(header, "unifont 1.0")) return OdFont::kUnicodeShx;
  if (std::strstr(header, "shapes 1.1")) return OdFont::kShapes11 | OdFont::kShx11;
  if (std::strstr(header, "1.0")) return OdFont::kShx10;
  if (std::strstr(header, "1.1")) return OdFont::kShx11;
  return 0;
}
