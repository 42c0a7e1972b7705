/*
 * Implements the object model's writing side: every value turns itself into PDF bytes through
 * exportDirect, and those bytes pass through PDFIStream. Containers call exportValue on their
 * elements, so an indirect object appears as a reference while a direct one is written in place.
 * New objects are allocated by a template and then linked to their document and initialised here.
 * PDFIStream may gather small writes in a buffer, so operations that read, measure or move the
 * stream flush it first. Number formatting for page content stands apart: a fast integer path
 * handles ordinary values and hands the doubtful ones to a slower text formatter.
 */
#include "export/pdf/model/PdfObject.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "export/pdf/model/PdfDocument.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdNumberText.h"

namespace RI_ZAZ {

void pdfThrowOutOfMemory() { throw OdError(eOutOfMemory); }

// The caller must already hold a counted reference, because a new object starts at 0 and a passing
// addRef and release would delete it. With no document an indirect object is in no list and its
// number stays 0.
void pdfLinkNewObject(PDFObject* object, PDFDocument* document, bool indirect)
{
  if (indirect && document)
    document->addObject(object);
  else
    object->setDocument(document);
  // init comes last so that an override can already use document(), for example to create child
  // objects.
  object->init();
}

void pdfWriteReference(PDFIStream* out, OdUInt32 number)
{
  char text[40];
  snprintf(text, sizeof(text), "%u 0 R", number);
  out->putString(text);
}

void pdfWriteIndirect(PDFIStream* out, OdUInt32 number, PDFObject* object)
{
  char text[40];
  snprintf(text, sizeof(text), "%u 0 obj", number);
  out->putString(text);
  out->putNewLine();
  // exportDirect is called rather than exportValue, which would write only "n 0 R" for an indirect
  // object.
  object->exportDirect(out);
  out->putNewLine();
  out->putString("endobj");
}

// A plain function, because the templates in the header see PDFDocument only as a forward
// declaration and cannot call its members.
OdUInt32 pdfNextObjectNumber(PDFDocument* document) { return document->nextObjectNumber(); }

namespace {
// "00" to "99": the digits are written two at a time.
const char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal digits of the number backwards from end; returns the first digit.
char* digitsBackwards(unsigned number, char* end)
{
  // Each round takes the last two digits: 12345 writes "45", then "23" from 123, and the remaining
  // 1 is written alone. The caller must leave enough room before end, since nothing is checked
  // here.
  while (number >= 100) {
    // pair is the last two digits doubled, which is their offset in the two-character table.
    const unsigned rest = number / 100, pair = (number - rest * 100) * 2;
    number = rest;
    end -= 2;
    std::memcpy(end, kDigitPairs + pair, 2);
  }
  if (number >= 10) {
    end -= 2;
    std::memcpy(end, kDigitPairs + number * 2, 2);
  } else {
    *--end = char('0' + number);
  }
  return end;
}

// The count of decimal digits of the number.
int decimalDigits(unsigned n)
{
  if (n < 100000) return n < 100 ? (n < 10 ? 1 : 2) : (n < 1000 ? 3 : (n < 10000 ? 4 : 5));
  return n < 10000000 ? (n < 1000000 ? 6 : 7) : (n < 100000000 ? 8 : (n < 1000000000 ? 9 : 10));
}

// Writes the six digits of a millionth fraction (1 to 999,999) at out without its trailing
// zeros; returns the end.
char* fractionDigits(unsigned fraction, char* out)
{
  // Splits the six digits into three pairs: 50300 gives 05, 03 and 00, so "050300" is written and
  // trimmed to "0503". The leading zero must stay, as it holds the decimal place. A fraction above
  // 0 guarantees that the trimming stops within the six digits.
  const unsigned high = fraction / 10000, low = fraction - high * 10000, middle = low / 100;
  std::memcpy(out, kDigitPairs + high * 2, 2);
  std::memcpy(out + 2, kDigitPairs + middle * 2, 2);
  std::memcpy(out + 4, kDigitPairs + (low - middle * 100) * 2, 2);
  out += 6;
  while (out[-1] == '0') --out;
  return out;
}
}  // namespace

// Turns the value into a whole count of millionths and prints that as integers. 12.5 becomes
// 12500000, split into whole 12 and fraction 500000, and comes out as "12.5". The longest result
// is a sign, ten digits, a point and six decimals, 18 characters, well within the 32 the caller
// provides.
int pdfContentNumberChars(double value, char* out)
{
  // Most operands are well inside 2^53 millionths: their six-decimal rounding is exact with
  // one fused multiply-add unless the value lies within a hair of a half millionth, which
  // goes the long way. Integral values are written without a point.
  const double magnitude = std::fabs(value);
  const double product = value * 1e6;
  // Below 2^51 adding and taking away 1.5 * 2^52 rounds to the nearest integer, ties to even,
  // as nearbyint does in the default rounding.
  const double kRound = 6755399441055744.0;
  double scaled;
  if (magnitude < 4398046.0) {
    // Below 2^42 the product is within 2^-11 of the exact one, so that a rounded remainder
    // under 0.498 is an exact one under 0.499: the exact remainder decides only near a half
    // millionth. (An integral value has none: its product is exact.)
    scaled = (product + kRound) - kRound;
    // The cheap test settles nearly all values, and the fused multiply-add runs only when it
    // fails. 0.0000005 has a product of about 0.5, fails both tests and returns -1, leaving the
    // rounding to the slow path.
    if (!(std::fabs(product - scaled) < 0.498) && !(std::fabs(std::fma(value, 1e6, -scaled)) < 0.499)) return -1;
  } else {
    // The comparison is negated so that NaN, for which every comparison is false, is turned away
    // here together with infinities and large values. The limit also keeps the whole part within
    // 32 bits.
    if (!(magnitude < 4e9)) return -1;
    // From 2^51 on, about 2.25e9 in value, the adding trick no longer rounds to whole numbers, so
    // nearbyint takes over.
    scaled = std::fabs(product) < 2251799813685248.0 ? (product + kRound) - kRound : std::nearbyint(product);
    if (!(std::fabs(std::fma(value, 1e6, -scaled)) < 0.499)) return -1;
  }
  const unsigned long long millionths = static_cast<unsigned long long>(std::fabs(scaled));
  // A negative value keeps its sign, also when it rounds to 0 (not an integral -0).
  char* end = out;
  *end = '-';
  // Adds 1 only for a negative value; otherwise the first digit overwrites the minus sign.
  end += value < 0;
  // The whole part (below 4e9): up to four digits two at a time, more counted first so that
  // they are written in place.
  const unsigned whole = unsigned(millionths / 1000000);
  if (whole < 100) {
    if (whole < 10) {
      *end++ = char('0' + whole);
    } else {
      std::memcpy(end, kDigitPairs + whole * 2, 2);
      end += 2;
    }
  } else if (whole < 10000) {
    // Only the leading pair may drop its zero: 507 splits into 5 and 07 and must keep both digits
    // of the 07.
    const unsigned high = whole / 100, low = whole - high * 100;
    if (high < 10) {
      *end++ = char('0' + high);
    } else {
      std::memcpy(end, kDigitPairs + high * 2, 2);
      end += 2;
    }
    std::memcpy(end, kDigitPairs + low * 2, 2);
    end += 2;
  } else {
    // end moves past the number first and the digits are filled in backwards up to it. The digit
    // count must be exact: one too many would leave an unset character, one too few would
    // overwrite the sign or run before out.
    end += decimalDigits(whole);
    digitsBackwards(whole, end);
  }
  if (const unsigned fraction = unsigned(millionths - whole * 1000000ull)) {
    *end++ = '.';
    end = fractionDigits(fraction, end);
  }
  return int(end - out);
}

void pdfAppendContentNumber(std::string& out, double value)
{
  char fast[kPdfContentNumberChars];
  const int count = pdfContentNumberChars(value, fast);
  // A count of -1 means nothing usable was written to the array, so the general formatter below
  // produces the text.
  if (count >= 0) {
    out.append(fast, size_t(count));
    return;
  }
  std::string text = odFormatDoubleText(value, 'f', 6, 0);
  // Zeros are trimmed only when there is a point; without this test "100" would shrink to "1".
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  out += text;
}

OdAnsiString pdfContentNumber(double value)
{
  std::string text;
  pdfAppendContentNumber(text, value);
  return OdAnsiString(text.c_str());
}

// PDFIStream

void PDFIStream::flush() const
{
  // Returning early when nothing is pending also means that a stream object without an underlying
  // stream can be flushed. The method is const, with mutable buffer fields, so that stream() can
  // call it.
  if (!m_used) return;
  m_stream->putBytes(m_pending.get(), OdUInt32(m_used));
  m_used = 0;
}
// Keeps the byte order whatever the sizes: pending bytes always go out before a block that
// bypasses the buffer. With 8000 bytes pending, 300 more exceed 8192, so the 8000 are flushed and
// the 300 start a fresh buffer.
void PDFIStream::put(const void* bytes, size_t count)
{
  if (!count) return;
  if (!m_buffered) {
    m_stream->putBytes(bytes, OdUInt32(count));
    return;
  }
  if (m_used + count > kPiece) {
    flush();
    // A block at least as large as the buffer gains nothing from being copied and goes straight to
    // the stream.
    if (count >= kPiece) {
      m_stream->putBytes(bytes, OdUInt32(count));
      return;
    }
  }
  // Until this first allocation the shortcuts putChars and room find no buffer and are not taken.
  if (!m_pending) m_pending.reset(new char[kPiece]);
  std::memcpy(m_pending.get() + m_used, bytes, count);
  m_used += count;
}

void PDFIStream::putString(const char* text)
{
  if (text && *text) put(text, strlen(text));
}
OdUInt8 PDFIStream::getByte()
{
  // The stream's own position lags behind by the pending bytes, so reading without a flush would
  // start at the wrong place.
  flush();
  return m_stream->getByte();
}
void PDFIStream::getBytes(void* buffer, OdUInt32 count)
{
  flush();
  m_stream->getBytes(buffer, count);
}
void PDFIStream::setStream(OdStreamBuf* stream)
{
  // Pending bytes belong to the old stream and must reach it before the pointer changes.
  flush();
  m_stream = stream;
}
OdString PDFIStream::fileName() { return m_stream->fileName(); }
bool PDFIStream::isEof()
{
  flush();
  return m_stream->isEof();
}
OdUInt64 PDFIStream::tell()
{
  // After the flush the position counts everything put so far, not just what had reached the
  // stream.
  flush();
  return m_stream->tell();
}
OdUInt64 PDFIStream::length()
{
  flush();
  return m_stream->length();
}
void PDFIStream::truncate()
{
  flush();
  m_stream->truncate();
}
void PDFIStream::rewind()
{
  flush();
  m_stream->rewind();
}
void PDFIStream::seek(int offset, int origin)
{
  flush();
  m_stream->seek(OdInt64(offset), origin);
}
void PDFIStream::copyDataTo(PDFIStream* destination, OdUInt32 from, OdUInt32 to)
{
  flush();
  // The copy goes from stream to stream past both buffers, so the destination's earlier bytes must
  // be out first or they would land after the copied ones.
  destination->flush();
  if (to > from) m_stream->copyDataTo(destination->m_stream.get(), from, to);
}
OdUInt32 PDFIStream::openFlags() { return m_stream->getShareMode(); }
void PDFIStream::putNewLine() { put("\r\n", 2); }
void PDFIStream::putBoolean(bool value) { putString(value ? "true" : "false"); }
void PDFIStream::putReal(double value) { putString(odFormatDoubleText(value, 'f', 2, 1).c_str()); }
void PDFIStream::putInteger(int value)
{
  char text[16];
  snprintf(text, sizeof(text), "%d", value);
  putString(text);
}
void PDFIStream::putByte(char value) { put(&value, 1); }
void PDFIStream::putBytes(const void* buffer, OdUInt32 count) { put(buffer, count); }
bool PDFIStream::copyTo(PDFIStream* destination)
{
  copyDataTo(destination, 0, OdUInt32(length()));
  return true;
}

PDFMemoryStream::PDFMemoryStream()
{
  m_stream = OdMemoryStream::createNew(2048);
  useWriteBuffer();
}

// Values

bool PDFNullObject::exportDirect(PDFIStream* out)
{
  out->putString("null");
  return true;
}

// Uses the two-argument createObject, so linking and init have already run when the value is set;
// init sees the default value. The integer, number, name and string versions work the same way.
PDFSmartPtr<PDFBoolean> PDFBoolean::createObject(PDFDocument* document, bool indirect, bool value)
{
  PDFSmartPtr<PDFBoolean> object = createObject(document, indirect);
  object->set(value);
  return object;
}
bool PDFBoolean::exportDirect(PDFIStream* out)
{
  out->putBoolean(m_value != 0);
  return true;
}

PDFSmartPtr<PDFInteger> PDFInteger::createObject(PDFDocument* document, bool indirect, int value)
{
  PDFSmartPtr<PDFInteger> object = createObject(document, indirect);
  object->set(value);
  return object;
}
bool PDFInteger::exportDirect(PDFIStream* out)
{
  out->putInteger(m_value);
  return true;
}

PDFSmartPtr<PDFNumber> PDFNumber::createObject(PDFDocument* document, bool indirect, double value)
{
  PDFSmartPtr<PDFNumber> object = createObject(document, indirect);
  object->set(value);
  return object;
}
bool PDFNumber::exportDirect(PDFIStream* out)
{
  // Two fixed decimals: 1.239 is written as 1.24 and 0.001 as 0.00. Values needing finer steps go
  // through pdfContentNumber instead.
  out->putReal(m_value);
  return true;
}

void PDFRectangle::set(int x1, int y1, int x2, int y2)
{
  m_values[0] = x1;
  m_values[1] = y1;
  m_values[2] = x2;
  m_values[3] = y2;
}
void PDFRectangle::get(int& x1, int& y1, int& x2, int& y2) const
{
  x1 = m_values[0];
  y1 = m_values[1];
  x2 = m_values[2];
  y2 = m_values[3];
}
bool PDFRectangle::exportDirect(PDFIStream* out)
{
  // Four integers of up to 11 characters, with brackets, spaces and the closing zero, need at most
  // 50 bytes.
  char text[64];
  snprintf(text, sizeof(text), "[%d %d %d %d]", m_values[0], m_values[1], m_values[2], m_values[3]);
  out->putString(text);
  return true;
}

// Nothing is escaped here or in the derived classes, which add only their delimiters, so the text
// must already be valid for its place.
bool PDFBaseString::exportDirect(PDFIStream* out)
{
  out->putBytes(m_text.c_str(), OdUInt32(m_text.getLength()));
  return true;
}

PDFSmartPtr<PDFName> PDFName::createObject(PDFDocument* document, bool indirect, const char* text)
{
  PDFSmartPtr<PDFName> object = createObject(document, indirect);
  object->set(text);
  return object;
}
bool PDFName::exportDirect(PDFIStream* out)
{
  out->putByte('/');
  return PDFBaseString::exportDirect(out);
}

PDFSmartPtr<PDFLiteralString> PDFLiteralString::createObject(PDFDocument* document, bool indirect, const char* text)
{
  PDFSmartPtr<PDFLiteralString> object = createObject(document, indirect);
  object->set(text);
  return object;
}
bool PDFLiteralString::exportDirect(PDFIStream* out)
{
  out->putByte('(');
  PDFBaseString::exportDirect(out);
  out->putByte(')');
  return true;
}

// PDFTextString

PDFSmartPtr<PDFTextString> PDFTextString::createObject(PDFDocument* document, bool indirect, const OdString& text)
{
  PDFSmartPtr<PDFTextString> object = createObject(document, indirect);
  object->setWide(text);
  return object;
}
PDFSmartPtr<PDFTextString> PDFTextString::createObject(PDFDocument* document, bool indirect, const OdAnsiString& text)
{
  PDFSmartPtr<PDFTextString> object = createObject(document, indirect);
  object->setBytes(text);
  return object;
}
void PDFTextString::setWide(const OdString& text)
{
  m_wide = text;
  // The other text is emptied because text() and exportDirect prefer the wide one and fall back to
  // the bytes; a leftover would show through when the new wide text is empty.
  m_bytes.empty();
}
void PDFTextString::setBytes(const OdAnsiString& text)
{
  m_bytes = text;
  m_wide.empty();
}
OdString PDFTextString::text() const
{
  if (!m_wide.isEmpty()) return m_wide;
  OdString widened;
  // The cast to an unsigned byte keeps values from 128 up positive: 0xE9 becomes the unit 0x00E9
  // and is not sign-extended.
  for (int i = 0; i < m_bytes.getLength(); ++i) widened += OdChar(OdUInt8(m_bytes[i]));
  return widened;
}

// The whole string is gathered first and written with one call. The form follows from the texts
// and flags: byte text as a literal, wide text as a literal or, with m_hex, as hexadecimal when
// some unit needs it.
bool PDFTextString::exportDirect(PDFIStream* out)
{
  std::string text;
  const int count = m_wide.getLength();
  const OdChar* units = m_wide.c_str();
  // A raw end-of-line byte inside a literal string reads back as a line feed (a carriage return
  // and a line feed as one): both are always written as escapes.
  auto escaped = [&text](char c, bool escape) {
    if (c == '\r' || c == '\n') {
      text += c == '\r' ? "\\r" : "\\n";
      return;
    }
    if (escape) text += '\\';
    text += c;
  };
  // Without wide text the bytes are used; when both are empty this gives "()".
  if (count == 0) {
    text += '(';
    for (int i = 0; i < m_bytes.getLength(); ++i) {
      const char c = m_bytes[i];
      escaped(c, m_escape && (c == '(' || c == ')' || c == '\\'));
    }
    text += ')';
  } else {
    bool wideUnits = false;
    // One unit of 128 or more decides for the whole text. With m_hex and the byte order mark on,
    // "A" alone is written as (A), but "A" followed by 0x00E9 becomes <feff004100e9>.
    for (int i = 0; i < count; ++i) wideUnits |= OdUInt16(units[i]) >= 128;
    if (m_hex && !wideUnits) {
      text += '(';
      for (int i = 0; i < count; ++i) {
        const char c = char(units[i] & 0xFF);
        escaped(c, c == '(' || c == ')' || (m_escape && c == '\\'));
      }
      text += ')';
    } else if (m_hex) {
      char hex[8];
      text += '<';
      if (m_bom) text += "feff";
      for (int i = 0; i < count; ++i) {
        snprintf(hex, sizeof(hex), "%04x", unsigned(OdUInt16(units[i])));
        text += hex;
      }
      text += '>';
    } else {
      text += '(';
      if (m_bom) {
        text += char(255);
        text += char(254);
      }
      for (int i = 0; i < count; ++i) {
        const char bytes[2] = {char(OdUInt16(units[i]) & 0xFF), char(OdUInt16(units[i]) >> 8)};
        for (char c : bytes) escaped(c, c == '(' || c == ')' || (m_escape && c == '\\'));
      }
      text += ')';
    }
  }
  // Written by length, since the two-byte form contains zero bytes at which putString would stop.
  out->putBytes(text.data(), OdUInt32(text.size()));
  return true;
}

// PDFArray

bool PDFArray::exportDirect(PDFIStream* out)
{
  out->putByte('[');
  // The space follows each element, the last one too, so 1 and 2 give "[1 2 ]". A null element
  // adds just its space.
  for (OdUInt32 i = 0; i < length(); ++i) {
    (*this)[i].exportValue(out);
    out->putByte(' ');
  }
  out->putByte(']');
  return true;
}
void PDFArray::appendInteger(int value) { append(PDFInteger::createObject(document(), false, value)); }
// Stored as a number, not a character: 65 is written as 65.
void PDFArray::appendByte(unsigned char value) { appendInteger(value); }
void PDFArray::appendNumber(double value) { append(PDFNumber::createObject(document(), false, value)); }

// PDFDictionary

bool PDFDictionary::exportDirect(PDFIStream* out)
{
  out->putString("<<");
  out->putNewLine();
  for (OdUInt32 i = 0; i < m_entries.length(); ++i) {
    m_entries[i].key.exportValue(out);
    out->putByte(' ');
    // An indirect value is written as a reference, so dictionaries that point at each other
    // through indirect objects do not recurse endlessly.
    m_entries[i].value.exportValue(out);
    out->putNewLine();
  }
  out->putString(">>");
  return true;
}

// A linear search that returns the first match, or -1; with duplicate keys the later entries stay
// hidden from lookups by key.
int PDFDictionary::findIndex(const char* key) const
{
  for (OdUInt32 i = 0; i < m_entries.length(); ++i)
    if (m_entries[i].key && strcmp(m_entries[i].key->text().c_str(), key) == 0) return int(i);
  return -1;
}

void PDFDictionary::setInteger(const char* key, int value)
{
  const int index = findIndex(key);
  // The kind check is what makes the static_cast below valid. Changing the object in place keeps
  // its identity, so other holders see the new value and an indirect one keeps its number.
  if (index >= 0 && m_entries[index].value && m_entries[index].value->isKindOf(kPDFInteger)) {
    static_cast<PDFInteger*>(m_entries[index].value.get())->set(value);
    return;
  }
  // The temporary pointer lives until the end of this statement, by which time the entry holds its
  // own reference.
  setItem(key, PDFInteger::createObject(document(), false, value).get());
}

void PDFDictionary::setBoolean(const char* key, bool value)
{
  const int index = findIndex(key);
  if (index >= 0 && m_entries[index].value && m_entries[index].value->isKindOf(kPDFBoolean)) {
    static_cast<PDFBoolean*>(m_entries[index].value.get())->set(value);
    return;
  }
  setItem(key, PDFBoolean::createObject(document(), false, value).get());
}

void PDFDictionary::setItem(const char* key, PDFObject* value)
{
  const int index = findIndex(key);
  if (index >= 0) {
    // The entry keeps its key and position, so the output order does not change. A null value is
    // stored as such and does not remove the entry.
    m_entries[index].value = value;
    return;
  }
  addItem(key, value);
}

// Appends without looking for the key; setItem is the one that avoids duplicates.
void PDFDictionary::addItem(const char* key, PDFObject* value)
{
  PDFDictionaryEntry entry;
  entry.key = PDFName::createObject(document(), false, key);
  entry.value = value;
  m_entries.append(entry);
}

bool PDFDictionary::removeItem(const char* key)
{
  const int index = findIndex(key);
  if (index < 0) return false;
  // Takes out the first match only, so a later entry with the same key becomes the one that is
  // found.
  m_entries.removeAt(OdUInt32(index));
  return true;
}

// The pointer is not counted: it is good while the dictionary or another holder keeps the object.
// Null can also mean an entry with a null value, for which hasItem still answers true.
PDFObject* PDFDictionary::findItem(const char* key) const
{
  const int index = findIndex(key);
  return index < 0 ? nullptr : m_entries[index].value.get();
}

PDFNamePtr PDFDictionary::makeName(const char* prefix) const
{
  char text[64];
  // With three entries the prefix "Sh" gives "Sh3". Names under one prefix stay distinct as long
  // as entries are only added.
  snprintf(text, sizeof(text), "%s%d", prefix, int(m_entries.length()));
  return PDFName::createObject(document(), false, text);
}

PDFObject* PDFDictionary::requireItem(const char* key, int kind) const
{
  PDFObject* value = findItem(key);
  // isKindOf accepts derived classes too, so asking for kPDFDictionary also admits a
  // PDFSubDictionary.
  if (!value || !value->isKindOf(kind)) throw PdfException(6);
  return value;
}

PDFObject* PDFDictionary::itemOfKind(const char* key, int kind) const
{
  PDFObject* value = findItem(key);
  return value && value->isKindOf(kind) ? value : nullptr;
}

// PDFSubDictionary

PDFName* PDFSubDictionary::findName(const PDFObject* object) const
{
  for (OdUInt32 i = 0; i < entryCount(); ++i)
    if (entryAt(i).value.get() == object) return entryAt(i).key.get();
  return nullptr;
}

// Returns the name under which page content can refer to the object. Adding the same object twice
// gives it two names; findName tells whether it is already there.
PDFNamePtr PDFSubDictionary::addResource(const char* prefix, PDFObject* object)
{
  if (!prefix || !*prefix) prefix = defaultPrefix();
  // Thrown before anything is added, so the dictionary is unchanged.
  if (!prefix) throw PdfException(7);
  // The name is made before the entry is added, so numbering starts at 0: the first shading gets
  // "Sh0".
  PDFNamePtr key = makeName(prefix);
  // addItem builds its own name object from the text, so the returned key is a separate object
  // from the one in the entry.
  addItem(key->text().c_str(), object);
  return key;
}

}  // namespace RI_ZAZ
