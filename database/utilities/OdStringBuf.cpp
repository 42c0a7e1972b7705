// The string buffer and the encoded-text writers.
#include "database/utilities/OdStringBuf.h"

#include <string>

#include "runtime/OdCodePageMapper.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "runtime/OdRxSystemServices.h"

// Turns byte streams into lines of text and text back into encoded bytes, with the encoding codes
// 0 to 6 steering both directions. Reading needs an attach first: it picks the encoding from the
// leading bytes, and readLine then pulls code units one at a time through readUnit, stepping back
// when it has read one too many. Lines are gathered as UTF-16 units, or as raw bytes that are
// decoded once the line is complete. The free writer functions share no state with the reader;
// they check the stream, replace code 0 by UTF-16 little-endian and pass the text on to writeWide.
KIT_RX_DEFINE(OdStringBuf, OdRxObject);

namespace
{
OdCodePageId systemCodePage()
{
  OdRxSystemServices* services = odSystemServices();
  return services ? OdCodePageId(services->systemCodePage()) : OdCodePageId(kCpCnt);
}

int unitSize(int encoding)
{
  switch (encoding) {
  case kOdTextUtf16Le:
  case kOdTextUtf16Be: return 2;
  case kOdTextUtf32Le:
  case kOdTextUtf32Be: return 4;
  default: return 1;
  }
}

// These sizes must agree with the rows of kMarks and with the tests in attach, since readLine
// skips this many bytes and writeEncodingMark writes this many.
int markSize(int encoding)
{
  switch (encoding) {
  case kOdTextUtf8: return 3;
  case kOdTextUtf16Le:
  case kOdTextUtf16Be: return 2;
  case kOdTextUtf32Le:
  case kOdTextUtf32Be: return 4;
  default: return 0;
  }
}

// Emits the low size bytes of the value, at most 4. For 0x20AC in two bytes, big-endian shifts by
// 8 then 0 and gives 20 AC; little-endian gives AC 20.
void putUnit(OdStreamBuf* stream, OdUInt32 value, int size, bool bigEndian)
{
  OdUInt8 bytes[4];
  for (int i = 0; i < size; ++i) {
    const int shift = 8 * (bigEndian ? size - 1 - i : i);
    bytes[i] = OdUInt8(value >> shift);
  }
  stream->putBytes(bytes, OdUInt32(size));
}

// Callers have checked the stream and replaced code 0, which would write nothing here.
void writeWide(int encoding, OdStreamBuf* stream, const OdChar* text, int length)
{
  switch (encoding) {
  case kOdTextSystem: {
    std::string bytes;
    OdCodePageMapper::encodeText(systemCodePage(), text, size_t(length), bytes);
    if (!bytes.empty()) stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
    return;
  }
  case kOdTextUtf8: {
    std::string bytes;
    OdCodePageMapper::encodeUtf8(text, size_t(length), bytes);
    if (!bytes.empty()) stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
    return;
  }
  case kOdTextUtf16Le:
  case kOdTextUtf16Be:
    // Surrogates need no care here: the text already holds UTF-16 units, and each is written as it
    // stands.
    for (int i = 0; i < length; ++i) putUnit(stream, OdUInt16(text[i]), 2, encoding == kOdTextUtf16Be);
    return;
  case kOdTextUtf32Le:
  case kOdTextUtf32Be:
    for (int i = 0; i < length; ++i) {
      OdUInt32 code = OdUInt16(text[i]);
      // A surrogate pair is one code point.
      if (code >= 0xD800 && code < 0xDC00 && i + 1 < length) {
        const OdUInt32 low = OdUInt16(text[i + 1]);
        if (low >= 0xDC00 && low < 0xE000) {
          // The constant is 0xD800 * 1024 + 0xDC00 - 0x10000, so D83D DE00 becomes 0x1F600. A
          // surrogate without its partner skips this and is written as its own four-byte code.
          code = code * 1024 + low - 0x35FDC00;
          ++i;
        }
      }
      putUnit(stream, code, 4, encoding == kOdTextUtf32Be);
    }
    return;
  default: return;
  }
}
}  // namespace

OdStringBufPtr odCreateStringBuf() { return OdRxObjectImpl<OdStringBuf>::createObject(); }

void OdStringBuf::attach(OdStreamBuf* stream)
{
  m_stream = stream;
  m_encoding = kOdTextUnknown;
  if (!stream) return;
  // Bytes a short stream doesn't fill stay zero, so the tests below also check the length: a
  // stream of just FF FE leaves FF FE 00 00 here, yet is taken as UTF-16, not UTF-32.
  OdUInt8 b[4] = {1, 0, 0, 0};
  stream->rewind();
  const OdUInt64 length = stream->length();
  if (length >= 4) stream->getBytes(b, 4);
  else
    for (OdUInt64 i = 0; i < length; ++i) b[i] = stream->getByte();
  stream->rewind();
  const bool nothing = length == 0 || (b[0] == 1 && b[1] == 0 && b[2] == 0 && b[3] == 0);
  // The order matters from here on: the UTF-32 little-endian mark begins with the UTF-16 one, so
  // the longer mark has to be tried first.
  if (nothing) m_encoding = kOdTextUnknown;
  else if (length >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) m_encoding = kOdTextUtf8;
  else if (length >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) m_encoding = kOdTextUtf32Le;
  else if (length >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) m_encoding = kOdTextUtf32Be;
  else if (length >= 2 && b[0] == 0xFF && b[1] == 0xFE) m_encoding = kOdTextUtf16Le;
  else if (length >= 2 && b[0] == 0xFE && b[1] == 0xFF) m_encoding = kOdTextUtf16Be;
  else m_encoding = kOdTextSystem;
}

bool OdStringBuf::isEof() const { return m_stream.isNull() || m_stream->isEof(); }

// Needs an attached stream, which readLine checks.
OdInt64 OdStringBuf::readUnit()
{
  const int size = unitSize(m_encoding);
  if (m_stream->tell() + OdUInt64(size) > m_stream->length()) {
    // A trailing part of a unit is no character.
    m_stream->seek(0, kOdSeekFromEnd);
    return -1;
  }
  OdUInt8 b[4];
  m_stream->getBytes(b, OdUInt32(size));
  switch (m_encoding) {
  case kOdTextUtf16Le: return OdInt64(b[0] | (b[1] << 8));
  case kOdTextUtf16Be: return OdInt64((b[0] << 8) | b[1]);
  // The bytes are combined unsigned before widening, so FF FF FF FF gives 4294967295 and not the
  // -1 that means the end.
  case kOdTextUtf32Le: return OdInt64(OdUInt32(b[0]) | (OdUInt32(b[1]) << 8) | (OdUInt32(b[2]) << 16) | (OdUInt32(b[3]) << 24));
  case kOdTextUtf32Be: return OdInt64((OdUInt32(b[0]) << 24) | (OdUInt32(b[1]) << 16) | (OdUInt32(b[2]) << 8) | OdUInt32(b[3]));
  default: return b[0];
  }
}

void OdStringBuf::stepBack() { m_stream->seek(-OdInt64(unitSize(m_encoding)), kOdSeekFromCurrent); }

OdString OdStringBuf::readLine()
{
  if (m_stream.isNull()) return OdString();
  // Only a read at position 0 skips the mark; later lines start past it.
  if (m_stream->tell() == 0 && markSize(m_encoding) > 0 && m_stream->length() >= OdUInt64(markSize(m_encoding)))
    m_stream->seek(markSize(m_encoding), kOdSeekFromStart);
  const bool wide = m_encoding >= kOdTextUtf16Le;
  std::u16string units;
  std::string bytes;
  for (;;) {
    const OdInt64 unit = readUnit();
    if (unit < 0) break;
    if (unit == 13 || unit == 10) {
      if (!m_stream->isEof()) {
        // Looks one unit ahead for the second half of a break. A unit of ordinary text is put back
        // for the next line; at -1 nothing was consumed as a unit, so there is no step back.
        const OdInt64 next = readUnit();
        if (next >= 0 && next != 13 && next != 10) stepBack();
      }
      break;
    }
    if (!wide) {
      // Bytes are kept undecoded because one character may span several of them.
      bytes.push_back(char(unit));
    } else if (m_encoding >= kOdTextUtf32Le && unit >= 0x10000 && unit <= 0x10FFFF) {
      // For 0x1F600, v is 0xF600; its upper bits give D83D and its low ten bits DE00.
      const OdInt64 v = unit - 0x10000;
      units.push_back(char16_t(0xD800 + (v >> 10)));
      units.push_back(char16_t(0xDC00 + (v & 0x3FF)));
    } else if (m_encoding >= kOdTextUtf32Le && unit >= 0xFFFF) {
      units.push_back(u'?');
    } else {
      units.push_back(char16_t(unit));
    }
  }
  if (!wide) {
    if (m_encoding == kOdTextUtf8) OdCodePageMapper::decodeUtf8(bytes.data(), bytes.size(), units);
    else if (m_encoding == kOdTextSystem) OdCodePageMapper::decodeText(systemCodePage(), bytes.data(), bytes.size(), units);
    else
      for (char c : bytes) units.push_back(char16_t(OdUInt8(c)));
  }
  // An empty line and the end of the stream both return an empty text, so callers tell them apart
  // with isEof.
  return OdString(reinterpret_cast<const OdChar*>(units.data()), int(units.size()));
}

void writeEncodingMark(int encoding, OdStreamBuf* stream)
{
  if (!stream) throw OdError(eNullObjectPointer);
  // Indexed by the encoding code, so the rows must follow the order of OdTextEncoding. The range
  // check below leaves only codes 2 to 6 to reach the table.
  static const OdUInt8 kMarks[7][4] = {{}, {}, {0xEF, 0xBB, 0xBF}, {0xFF, 0xFE}, {0xFE, 0xFF}, {0xFF, 0xFE, 0, 0}, {0, 0, 0xFE, 0xFF}};
  if (encoding == kOdTextUnknown) encoding = kOdTextUtf16Le;
  if (encoding < kOdTextUtf8 || encoding > kOdTextUtf32Be) return;
  stream->putBytes(kMarks[encoding], OdUInt32(markSize(encoding)));
}

void writeEncodedText(int encoding, OdStreamBuf* stream, const OdAnsiString& text)
{
  if (!stream) throw OdError(eNullObjectPointer);
  if (encoding == kOdTextUnknown) encoding = kOdTextUtf16Le;
  if (encoding == kOdTextSystem) {
    // The text is already in 8-bit form, so its bytes go out without conversion.
    if (text.getLength() > 0) stream->putBytes(text.c_str(), OdUInt32(text.getLength()));
    return;
  }
  // Other encodings take the text from the system code page first.
  std::u16string wide;
  OdCodePageMapper::decodeText(systemCodePage(), text.c_str(), size_t(text.getLength()), wide);
  writeWide(encoding, stream, reinterpret_cast<const OdChar*>(wide.data()), int(wide.size()));
}

void writeEncodedText(int encoding, OdStreamBuf* stream, const OdString& text)
{
  if (!stream) throw OdError(eNullObjectPointer);
  if (encoding == kOdTextUnknown) encoding = kOdTextUtf16Le;
  writeWide(encoding, stream, text.c_str(), text.getLength());
}

void writeLineBreak(int encoding, OdStreamBuf* stream, bool wide)
{
  // The flag picks the overload, not the width of the output: with UTF-16 little-endian both
  // routes encode the break in two-byte units. They differ for the system code page, where the
  // narrow route writes the two bytes directly and the wide one goes through the code page mapper.
  if (wide) writeEncodedText(encoding, stream, OdString(OD_T("\r\n")));
  else writeEncodedText(encoding, stream, OdAnsiString("\r\n"));
}
