/*
 * Builds PDF stream objects, each a dictionary paired with a block of data, and turns drawing
 * calls into the operator text of content streams. A drawing call formats its operands and
 * operator as one line in `m_data`; on export the filters named in the dictionary encode that data
 * in place, and only then are the length, the dictionary and the data written out. Flate
 * compression can run either at that point or while the content is being written, and
 * `m_filtersApplied` tells the export which encoding is already done. Compressing as written has
 * to be switched on before the first content goes in, and `endContent` closes it after the last.
 * The remaining code supplies the filters themselves, a command sink that discards what it is
 * given, and two small path helpers.
 */
#include "export/pdf/model/PdfStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include <zlib.h>

#include "export/pdf/model/PdfDocument.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"

namespace RI_ZAZ {

namespace {

// The whole content of a stream, read from its start.
bool readWhole(PDFIStream* stream, std::vector<unsigned char>& bytes)
{
  const OdUInt64 length = stream->length();
  // `getBytes` and `putBytes` count in 32 bits, so a longer stream is refused before anything is
  // allocated or read.
  if (length > 0xFFFFFFFFu) return false;
  try {
    bytes.resize(size_t(length));
  } catch (const std::bad_alloc&) {
    throw OdError(eOutOfMemory);
  }
  stream->rewind();
  // An empty stream skips the read, since `data()` of an empty vector may be null.
  if (length) stream->getBytes(bytes.data(), OdUInt32(length));
  return true;
}

// Empties the stream before the new bytes go in, so a result shorter than the old content leaves
// no old tail behind. The bytes must therefore come from memory of their own, as the vectors of
// the filters do.
void replaceWhole(PDFIStream* stream, const unsigned char* bytes, size_t count)
{
  stream->rewind();
  stream->truncate();
  stream->putBytes(bytes, OdUInt32(count));
}

// Deflates (zlib, level 1) what is put into it into an in-memory stream as it comes. The first
// 64 KB wait as they are, so that a short stream (a glyph procedure) never holds a deflate's
// working memory; anything that reads, measures or moves in the stream ends the deflate, and
// from then on it is the deflated bytes. Deflate's output does not depend on how its input is
// handed to it, so the bytes are those of one deflate of the whole.
class DeflatingStreamBuf : public OdStreamBuf
{
public:
  ~DeflatingStreamBuf() override
  {
    // Still open here means the stream was dropped without `finish()`, or a deflate call threw;
    // zlib's working memory has to be freed either way.
    if (m_open) deflateEnd(&m_z);
  }
  void putBytes(const void* buffer, OdUInt32 count) override
  {
    // The deflate's end has been written by now, so further input could not become part of the
    // same compressed data.
    if (m_finished) throw OdError(eNotApplicable);
    const unsigned char* bytes = static_cast<const unsigned char*>(buffer);
    // The limit counts the total, not the single write: 65000 waiting bytes plus 536 make 65536
    // and still wait, and one byte more starts the deflate. A first write larger than the limit
    // goes straight to the deflate.
    if (!m_open && m_waiting.size() + count <= kWait) {
      m_waiting.insert(m_waiting.end(), bytes, bytes + count);
      return;
    }
    if (!m_open) start();
    deflateBytes(bytes, count, Z_NO_FLUSH);
  }
  void putByte(OdUInt8 value) override { putBytes(&value, 1); }
  // The deflate ends (at once, or when the stream is first read) and its memory is freed.
  void finish()
  {
    if (m_finished) return;
    // Nothing has been deflated yet, so the waiting bytes are the whole input, and `start` can
    // size the window by them.
    if (!m_open) start(m_waiting.size());
    deflateBytes(nullptr, 0, Z_FINISH);
    deflateEnd(&m_z);
    // Cleared so that the destructor does not end the same deflate a second time.
    m_open = false;
    m_finished = true;
  }
  OdString fileName() override { return m_out->fileName(); }
  // These calls are not neutral while content is still being put: even a `tell()` or `length()`
  // made only to look at progress ends the deflate, and the next `putBytes` throws. Positions and
  // lengths count deflated bytes, not the bytes put in.
  bool isEof() override { return finished()->isEof(); }
  OdUInt64 tell() override { return finished()->tell(); }
  OdUInt64 length() override { return finished()->length(); }
  void truncate() override { finished()->truncate(); }
  void rewind() override { finished()->rewind(); }
  OdUInt64 seek(OdInt64 offset, OdInt32 origin) override { return finished()->seek(offset, origin); }
  OdUInt8 getByte() override { return finished()->getByte(); }
  void getBytes(void* buffer, OdUInt32 count) override { finished()->getBytes(buffer, count); }
  void copyDataTo(OdStreamBuf* destination, OdUInt64 start, OdUInt64 end) override
  {
    finished()->copyDataTo(destination, start, end);
  }

private:
  static const size_t kWait = 1 << 16;
  // The one way to the output for reading, measuring and moving, so none of these can see a
  // deflate that lacks its end. Right after the deflate ends the position is behind the last byte
  // written, so a reader has to rewind first.
  OdMemoryStream* finished()
  {
    finish();
    return m_out.get();
  }
  // Starts the deflate; a stream whole within its first bytes (of `whole` bytes) gets a window
  // and a hash table no larger than it needs: zlib clears both at the start, which for a short
  // stream (a form of a few hundred bytes) costs far more than deflating it.
  void start(size_t whole = size_t(-1))
  {
    memset(&m_z, 0, sizeof(m_z));
    // The window is halved while the input still fits the smaller one with 262 bytes to spare. For
    // 300 bytes, 11 bits go down to 10 because 300 < 1024 - 262, but 10 stay because 300 is not
    // below 512 - 262 = 250. The subtraction cannot wrap, since the smallest size tested is 512.
    int windowBits = 15;
    while (windowBits > 9 && whole < (size_t(1) << (windowBits - 1)) - 262) --windowBits;
    // The memory level follows the window: 15 bits give level 8, and the smallest window of 9 bits
    // gives level 2.
    if (deflateInit2(&m_z, 1, Z_DEFLATED, windowBits, windowBits - 7, Z_DEFAULT_STRATEGY) != Z_OK)
      throw OdError(eOutOfMemory);
    // Set before the first bytes are deflated, so that the destructor frees zlib's memory if that
    // throws.
    m_open = true;
    std::vector<unsigned char> waiting;
    // Swapping moves the bytes into a local vector, so their memory is released when this method
    // returns instead of staying with the stream through the rest of the deflate.
    waiting.swap(m_waiting);
    deflateBytes(waiting.data(), waiting.size(), Z_NO_FLUSH);
  }
  // Feeds one run of input and drains what zlib has ready, 16 KB at a time. A completely filled
  // piece means more output may be pending, so the loop goes round again; with `Z_FINISH` it also
  // goes on until zlib reports the stream's end. Without a flush, zlib may keep input back and
  // produce nothing yet.
  void deflateBytes(const unsigned char* bytes, size_t count, int flush)
  {
    unsigned char piece[16384];
    m_z.next_in = const_cast<unsigned char*>(bytes);
    m_z.avail_in = uInt(count);
    int rc = Z_OK;
    do {
      m_z.next_out = piece;
      m_z.avail_out = sizeof(piece);
      rc = deflate(&m_z, flush);
      // Only a stream error is fatal. `Z_BUF_ERROR` merely says that no progress was possible,
      // which happens when a call brings no input or the last piece was filled exactly.
      if (rc == Z_STREAM_ERROR) throw OdError(eNotApplicable);
      const OdUInt32 made = OdUInt32(sizeof(piece) - m_z.avail_out);
      if (made) m_out->putBytes(piece, made);
    } while (m_z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
  }

  OdMemoryStreamPtr m_out = OdMemoryStream::createNew(2048);
  std::vector<unsigned char> m_waiting;
  z_stream m_z;
  bool m_open = false;
  bool m_finished = false;
};

// A content stream's data: what is put gathers in the write buffer and is deflated a buffer at
// a time.
class PDFDeflatedMemoryStream : public PDFIStream
{
public:
  PDFDeflatedMemoryStream()
  {
    // Both members refer to the same object: `m_stream` is the general one, while `m_deflating`
    // keeps the real type so that `finish()` can be reached.
    m_deflating = OdRxObjectImpl<DeflatingStreamBuf>::createObject();
    m_stream = m_deflating.get();
    useWriteBuffer();
  }
  void finish()
  {
    // The write buffer has to go first: once the deflate has ended, bytes arriving from it would
    // make `putBytes` throw.
    dropWriteBuffer();
    m_deflating->finish();
  }

private:
  OdSmartPtr<DeflatingStreamBuf> m_deflating;
};

}  // namespace

// Gives the dictionary its Length entry from the start; `updateLength` puts in the real value at
// export.
void PDFStreamDictionary::init() { setInteger("Length", 0); }

// Flate

bool PDFFlateDecodeFilter::encode(PDFIStream* stream, PDFObject*)
{
  // The stream is compressed a piece at a time: neither a whole copy of it nor an output buffer
  // of its size is held beside it.
  const OdUInt64 length = stream->length();
  if (length > 0xFFFFFFFFu) return false;
  const size_t kPiece = 1 << 16;
  std::vector<unsigned char> piece;
  try {
    // A short stream gets a piece of its own size, and an empty one still gets a byte. Even empty
    // input deflates to a few bytes that must be copied back; with a piece of size 0, `n` would be
    // 0, `left` would never fall and the copy would not end.
    piece.resize(size_t(length < kPiece ? (length ? length : 1) : kPiece));
  } catch (const std::bad_alloc&) {
    throw OdError(eOutOfMemory);
  }
  // Count bytes from one stream to the other through the piece.
  auto copy = [&piece](auto* from, auto* to, OdUInt64 count) {
    for (OdUInt64 left = count; left > 0;) {
      // With 200000 bytes and a 65536-byte piece this makes three full rounds and a last one of
      // 3392 bytes.
      const OdUInt32 n = OdUInt32(left < piece.size() ? left : piece.size());
      from->getBytes(piece.data(), n);
      to->putBytes(piece.data(), n);
      left -= n;
    }
  };
  OdSmartPtr<DeflatingStreamBuf> deflated = OdRxObjectImpl<DeflatingStreamBuf>::createObject();
  stream->rewind();
  copy(stream, deflated.get(), length);
  // Asking for the length ends the deflate, so the size is final. This has to come before the
  // source is emptied below, because the result goes back into the same stream.
  const OdUInt64 size = deflated->length();
  deflated->rewind();
  stream->rewind();
  stream->truncate();
  copy(deflated.get(), stream, size);
  return true;
}

bool PDFFlateDecodeFilter::decode(PDFIStream* stream, PDFObject*)
{
  std::vector<unsigned char> input;
  if (!readWhole(stream, input)) return false;
  // Only a first guess at the size, doubled as needed: 1000 input bytes start with 564 bytes of
  // output, then 1128, then 2256. The added 64 keep the size above zero, without which doubling
  // would get nowhere.
  std::vector<unsigned char> output(input.size() / 2 + 64);
  z_stream z;
  memset(&z, 0, sizeof(z));
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = input.data();
  z.avail_in = uInt(input.size());
  int rc = Z_OK;
  size_t produced = 0;
  while (rc == Z_OK) {
    if (produced == output.size()) output.resize(output.size() * 2);
    z.next_out = output.data() + produced;
    z.avail_out = uInt(output.size() - produced);
    rc = inflate(&z, Z_NO_FLUSH);
    // Output is written from `produced` onwards and `avail_out` is what remains behind it, so the
    // difference is the total so far, not the yield of this round.
    produced = output.size() - z.avail_out;
    // Room left over together with `Z_OK` means the input ran out before the end mark. The loop
    // stops, and what was inflated up to there is kept as the result.
    if (rc == Z_OK && z.avail_out != 0) break;
  }
  inflateEnd(&z);
  // Checked before the stream is rewritten, so damaged data leaves the stream's content as it was.
  if (rc != Z_OK && rc != Z_STREAM_END) return false;
  replaceWhole(stream, output.data(), produced);
  return true;
}

// ASCIIHex

bool PDFASCIIHexDecodeFilter::encode(PDFIStream* stream, PDFObject*)
{
  std::vector<unsigned char> bytes;
  if (!readWhole(stream, bytes)) return false;
  static const char digits[] = "0123456789ABCDEF";
  // Two digits for each byte and one place for the closing `>`: the bytes 4F A0 become `4FA0>`,
  // five characters. An empty stream becomes `>` alone.
  std::vector<unsigned char> text(bytes.size() * 2 + 1);
  for (size_t i = 0; i < bytes.size(); ++i) {
    text[2 * i] = digits[bytes[i] >> 4];
    text[2 * i + 1] = digits[bytes[i] & 15];
  }
  text.back() = '>';
  replaceWhole(stream, text.data(), text.size());
  return true;
}

// Reverses exactly the form that `encode` writes: upper-case digits without white space, and one
// closing character. `4FA0>` has five characters and gives (5 - 1) / 2 = 2 bytes, the first being
// 4 * 16 + 15 = 79.
bool PDFASCIIHexDecodeFilter::decode(PDFIStream* stream, PDFObject*)
{
  std::vector<unsigned char> text;
  // An empty text is refused here because `text.size() - 1` would wrap below.
  if (!readWhole(stream, text) || text.empty()) return false;
  auto value = [](unsigned char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
  std::vector<unsigned char> bytes((text.size() - 1) / 2);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = OdUInt8(value(text[2 * i]) * 16 + value(text[2 * i + 1]));
  replaceWhole(stream, bytes.data(), bytes.size());
  return true;
}

// PDFStream

void PDFStream::init()
{
  m_dictionary = PDFStreamDictionary::createObject(document(), false);
  m_data = new PDFMemoryStream();
}

// Stores the size of the data as it stands at this moment, so the value is right for export only
// after the filters have run. Without a dictionary or data it returns 0 and stores nothing.
OdUInt32 PDFStream::updateLength()
{
  if (!m_dictionary || !m_data) return 0;
  const OdUInt32 length = OdUInt32(m_data->length());
  m_dictionary->setInteger("Length", int(length));
  return length;
}

bool PDFStream::exportDictionary(PDFIStream* out)
{
  if (!m_dictionary || !m_data) return false;
  updateLength();
  return m_dictionary->exportDirect(out);
}

bool PDFStream::exportData(PDFIStream* out)
{
  if (!m_data) return false;
  return m_data->copyTo(out);
}

bool PDFStream::exportDirect(PDFIStream* out)
{
  // The order matters: unknown filters are found before the data is touched, and the data is
  // encoded before the dictionary, with its length, is written. A failure in this line leaves
  // nothing in `out`.
  if (!out || !checkFilters() || !encodeFilters()) return false;
  if (!exportDictionary(out)) return false;
  out->putNewLine();
  out->putString("stream");
  out->putNewLine();
  exportData(out);
  // This line end comes after the data and is not counted in Length.
  out->putNewLine();
  out->putString("endstream");
  return true;
}

// A new filter goes in front of those already there, because PDF lists filters in the order a
// reader undoes them. Adding FlateDecode and then ASCIIHexDecode gives [ASCIIHexDecode
// FlateDecode]: the data is deflated first and turned into hex last.
void PDFStream::addFilter(const char* name, PDFObject* parms)
{
  PDFObject* filter = m_dictionary->findItem("Filter");
  PDFNamePtr newName = PDFName::createObject(document(), false, name);
  if (!filter) {
    m_dictionary->setFilterEntry(newName.get());
    if (parms) m_dictionary->setDecodeParmsEntry(parms);
  } else if (filter->isKindOf(kPDFName)) {
    PDFArrayPtr filters = PDFArray::createObject(document(), false);
    filters->append(newName);
    // The array takes the old name before `setFilterEntry` replaces the dictionary's entry that
    // held it.
    filters->append(PDFObjectPtr(filter));
    m_dictionary->setFilterEntry(filters.get());
  } else if (filter->isKindOf(kPDFArray)) {
    static_cast<PDFArray*>(filter)->insertAt(0, newName);
  }
}

// The Filter entry may be a single name or an array. No dictionary, no entry or an entry of
// another kind all count as no filters.
OdUInt32 PDFStream::filterCount() const
{
  PDFObject* filter = m_dictionary ? m_dictionary->findItem("Filter") : nullptr;
  if (!filter) return 0;
  if (filter->isKindOf(kPDFName)) return 1;
  if (filter->isKindOf(kPDFArray)) return static_cast<PDFArray*>(filter)->length();
  return 0;
}

bool PDFStream::filterNameAt(OdUInt32 index, OdAnsiString& name) const
{
  // A count above zero also proves that the dictionary and its Filter entry exist, so neither is
  // tested again below.
  if (index >= filterCount()) return false;
  PDFObject* filter = m_dictionary->findItem("Filter");
  if (filter->isKindOf(kPDFArray)) filter = (*static_cast<PDFArray*>(filter))[index].get();
  if (!filter || !filter->isKindOf(kPDFName)) return false;
  name = static_cast<PDFName*>(filter)->text();
  return true;
}

// Returns false only for an index out of range. A filter without parameters gives true with
// `parms` left empty, so callers must test the pointer as well.
bool PDFStream::decodeParmsAt(OdUInt32 index, PDFObjectPtr& parms) const
{
  if (index >= filterCount()) return false;
  parms.release();
  PDFObject* entry = m_dictionary->findItem("DecodeParms");
  if (!entry) return true;
  if (entry->isKindOf(kPDFArray)) {
    PDFArray* array = static_cast<PDFArray*>(entry);
    // The parameter array may be shorter than the filter list; the filters beyond its end have no
    // parameters.
    entry = index < array->length() ? (*array)[index].get() : nullptr;
  } else if (index != 0) {
    // A single entry that is not an array belongs to the first filter alone.
    entry = nullptr;
  }
  // In an array, a null object holds the place of a filter without parameters, so it is reported
  // as none.
  if (entry && !entry->isKindOf(kPDFNullObject)) parms = entry;
  return true;
}

// A stream without filters passes. With filters a document is required, which is why
// `encodeFilters`, run after this, uses `document()` without a test.
bool PDFStream::checkFilters() const
{
  for (OdUInt32 i = 0; i < filterCount(); ++i) {
    OdAnsiString name;
    if (!filterNameAt(i, name) || !document() || !document()->findFilter(name.c_str())) return false;
  }
  return true;
}

// Runs from the last filter to the first, the reverse of the reading order, each one working on
// the result of the one before. If one fails, the data keeps what the earlier ones made of it.
bool PDFStream::encodeFilters()
{
  const OdUInt32 count = filterCount();
  // `m_filtersApplied` counts filters at the end of the list that the data has already been
  // through. With two filters and one applied, only index 0 is left to run; with one and one, none
  // is. The comparison keeps the unsigned subtraction from wrapping.
  for (OdUInt32 i = count > m_filtersApplied ? count - m_filtersApplied : 0; i > 0; --i) {
    OdAnsiString name;
    PDFObjectPtr parms;
    filterNameAt(i - 1, name);
    decodeParmsAt(i - 1, parms);
    PDFStreamFilter* filter = document()->findFilter(name.c_str());
    if (!filter || !filter->encode(m_data.get(), parms.get())) return false;
  }
  return true;
}

// Content commands

void PDFIContentCommands::moveTo(const OdGePoint2d& p) { moveTo(p.x, p.y); }
void PDFIContentCommands::lineTo(const OdGePoint2d& p) { lineTo(p.x, p.y); }
void PDFIContentCommands::curveTo(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3)
{
  curveTo(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
}
void PDFIContentCommands::curveToV(const OdGePoint2d& p2, const OdGePoint2d& p3) { curveToV(p2.x, p2.y, p3.x, p3.y); }
void PDFIContentCommands::curveToY(const OdGePoint2d& p1, const OdGePoint2d& p3) { curveToY(p1.x, p1.y, p3.x, p3.y); }

void PDFContentStream::init()
{
  PDFStream::init();
  // This only names the filter. The compressing happens at export, unless `deflateAsWritten` is
  // called before any content.
  if (document() && document()->compressStreams()) addFilter("FlateDecode");
}

// Switches to a stream that compresses as it is filled. This works only if FlateDecode is the last
// filter, the one encoded first, because raw content can feed no other step.
void PDFContentStream::deflateAsWritten()
{
  OdAnsiString name;
  if (m_filtersApplied || filterCount() == 0 || !filterNameAt(filterCount() - 1, name) || name != "FlateDecode") return;
  // Content already written would be lost with the stream that is replaced below, so such a stream
  // stays as it is and is compressed at export.
  if (m_data && m_data->length() != 0) return;
  m_data = new PDFDeflatedMemoryStream();
  // Without this the export would deflate the data a second time.
  m_filtersApplied = 1;
}

void PDFContentStream::endContent()
{
  // The cast relies on `deflateAsWritten` setting `m_filtersApplied` together with a stream of
  // this type; whatever else sets the count must keep to that.
  if (m_filtersApplied) static_cast<PDFDeflatedMemoryStream*>(m_data.get())->finish();
}

void PDFContentStream::line(const char* text) { line(text, strlen(text)); }

void PDFContentStream::line(const char* text, size_t length)
{
  // An operator and its line end in one write, into the stream's buffer where it fits there.
  char stack[16];
  // Up to 14 characters and the two of the line end take the short way. `room` offers space inside
  // the write buffer, or null when there is none; bytes put there count only once `wrote` is
  // called.
  if (length + 2 <= sizeof(stack)) {
    char* room = m_data->room(length + 2);
    char* buffer = room ? room : stack;
    std::memcpy(buffer, text, length);
    buffer[length] = '\r';
    buffer[length + 1] = '\n';
    if (room)
      m_data->wrote(length + 2);
    else
      m_data->putChars(buffer, OdUInt32(length + 2));
    return;
  }
  // `putString` is given no length, so a longer text has to end with a null character exactly at
  // `length`.
  m_data->putString(text);
  m_data->putNewLine();
}

void PDFContentStream::numbersLine(const double* values, int count, const char* op, size_t opLength)
{
  // Written straight into one buffer on the stack: no string per number. An operand that
  // takes the long way, or more operands than the buffer holds, go through the reused line.
  // Into the stream's buffer itself when the longest such line fits there.
  char stack[8 * (kPdfContentNumberChars + 1) + 16];
  char* room = m_data->room(sizeof(stack));
  char* buffer = room ? room : stack;
  size_t at = 0;
  bool fast = count <= 8 && opLength <= 14;
  for (int i = 0; fast && i < count; ++i) {
    if (i) buffer[at++] = ' ';
    const int n = pdfContentNumberChars(values[i], buffer + at);
    // A negative count means the number does not take the short form. The loop stops, and since
    // `wrote` has not been called, the half-built line is simply left behind and built anew in
    // `m_line`.
    fast = n >= 0;
    at += size_t(std::max(n, 0));
  }
  if (fast) {
    std::memcpy(buffer + at, op, opLength);
    at += opLength;
    buffer[at++] = '\r';
    buffer[at++] = '\n';
    if (room)
      m_data->wrote(at);
    else
      m_data->putChars(buffer, OdUInt32(at));
    return;
  }
  m_line.clear();
  for (int i = 0; i < count; ++i) {
    if (i) m_line += ' ';
    pdfAppendContentNumber(m_line, values[i]);
  }
  m_line.append(op, opLength);
  m_line += "\r\n";
  m_data->putChars(m_line.data(), OdUInt32(m_line.size()));
}

// The operator text brings its own leading space, as in " Do", which separates it from the object
// before it. A null object leaves the operator alone on its line.
void PDFContentStream::objectLine(PDFObject* object, const char* op)
{
  if (object) object->exportDirect(m_data.get());
  line(op);
}

namespace {
// Colour components in PDF run from 0 to 1, so 1.2 is written as 1 and -0.1 as 0.
double clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }
OdAnsiString unsignedText(unsigned value)
{
  char text[16];
  snprintf(text, sizeof(text), "%u", value);
  return OdAnsiString(text);
}
}  // namespace

void PDFContentStream::fillOld() { operatorLine("F"); }
void PDFContentStream::paintXObject(PDFName* name) { objectLine(name, " Do"); }
void PDFContentStream::saveState() { operatorLine("q"); }
void PDFContentStream::restoreState() { operatorLine("Q"); }
void PDFContentStream::concatMatrix(double a, double b, double c, double d, double e, double f)
{
  const double v[6] = {a, b, c, d, e, f};
  numbersLine(v, 6, " cm");
}
void PDFContentStream::setLineWidth(double width) { numbersLine(&width, 1, " w"); }
void PDFContentStream::setLineCap(int cap) { line((unsignedText(unsigned(cap)) + " J").c_str()); }
void PDFContentStream::setLineJoin(int join) { line((unsignedText(unsigned(join)) + " j").c_str()); }
void PDFContentStream::setFillColorSpace(PDFName* name) { objectLine(name, " cs"); }
void PDFContentStream::setStrokeColorSpace(PDFName* name) { objectLine(name, " CS"); }
void PDFContentStream::setFillColorIndex(unsigned char index) { line((unsignedText(index) + " sc").c_str()); }
void PDFContentStream::setStrokeColorIndex(unsigned char index) { line((unsignedText(index) + " SC").c_str()); }
void PDFContentStream::setStrokeRGB(double r, double g, double b)
{
  const double v[3] = {clamp01(r), clamp01(g), clamp01(b)};
  numbersLine(v, 3, " RG");
}
void PDFContentStream::setFillRGB(double r, double g, double b)
{
  const double v[3] = {clamp01(r), clamp01(g), clamp01(b)};
  numbersLine(v, 3, " rg");
}
void PDFContentStream::moveTo(double x, double y)
{
  const double v[2] = {x, y};
  numbersLine(v, 2, " m");
}
void PDFContentStream::lineTo(double x, double y)
{
  const double v[2] = {x, y};
  numbersLine(v, 2, " l");
}
void PDFContentStream::curveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
  const double v[6] = {x1, y1, x2, y2, x3, y3};
  numbersLine(v, 6, " c");
}
// The first control point is left out because it is the current point.
void PDFContentStream::curveToV(double x2, double y2, double x3, double y3)
{
  const double v[4] = {x2, y2, x3, y3};
  numbersLine(v, 4, " v");
}
// The second control point is left out because it coincides with the end point.
void PDFContentStream::curveToY(double x1, double y1, double x3, double y3)
{
  const double v[4] = {x1, y1, x3, y3};
  numbersLine(v, 4, " y");
}
void PDFContentStream::rectangle(double x, double y, double width, double height)
{
  const double v[4] = {x, y, width, height};
  numbersLine(v, 4, " re");
}
void PDFContentStream::closePath() { operatorLine("h"); }
void PDFContentStream::stroke() { operatorLine("S"); }
void PDFContentStream::closeStroke() { operatorLine("s"); }
void PDFContentStream::fill() { operatorLine("f"); }
void PDFContentStream::fillEvenOdd() { operatorLine("f*"); }
void PDFContentStream::fillStroke() { operatorLine("B"); }
void PDFContentStream::fillStrokeEvenOdd() { operatorLine("B*"); }
void PDFContentStream::closeFillStroke() { operatorLine("b"); }
void PDFContentStream::closeFillStrokeEvenOdd() { operatorLine("b*"); }
void PDFContentStream::endPath() { operatorLine("n"); }
// In PDF a clip takes effect only after the next painting operator, so a call such as `endPath`
// has to follow even if nothing is to be painted.
void PDFContentStream::clip() { operatorLine("W"); }
void PDFContentStream::clipEvenOdd() { operatorLine("W*"); }
void PDFContentStream::setCharSpacing(double spacing) { numbersLine(&spacing, 1, " Tc"); }
void PDFContentStream::setWordSpacing(double spacing) { numbersLine(&spacing, 1, " Tw"); }
// PDF takes this value as a percentage, where 100 is the normal width, and it is written as given.
void PDFContentStream::setHorizontalScaling(double scale) { numbersLine(&scale, 1, " Tz"); }
void PDFContentStream::setLeading(double leading) { numbersLine(&leading, 1, " TL"); }
void PDFContentStream::setFont(PDFName* name, double size)
{
  if (name) name->exportDirect(m_data.get());
  // The leading space separates the size from the font name, which was exported without a line end
  // of its own here.
  line((" " + pdfContentNumber(size) + " Tf").c_str());
}
void PDFContentStream::setTextRenderMode(int mode) { line((unsignedText(unsigned(mode)) + " Tr").c_str()); }
void PDFContentStream::setTextRise(double rise) { numbersLine(&rise, 1, " Ts"); }
void PDFContentStream::beginText() { operatorLine("BT"); }
void PDFContentStream::endText() { operatorLine("ET"); }
void PDFContentStream::moveText(double tx, double ty)
{
  const double v[2] = {tx, ty};
  numbersLine(v, 2, " Td");
}
void PDFContentStream::moveTextSetLeading(double tx, double ty)
{
  const double v[2] = {tx, ty};
  numbersLine(v, 2, " TD");
}
void PDFContentStream::setTextMatrix(double a, double b, double c, double d, double e, double f)
{
  const double v[6] = {a, b, c, d, e, f};
  numbersLine(v, 6, " Tm");
}
void PDFContentStream::nextLine() { operatorLine("T*"); }
void PDFContentStream::showText(PDFObject* text) { objectLine(text, " Tj"); }
void PDFContentStream::beginMarkedContent(PDFName* tag, PDFObject* properties)
{
  if (tag) tag->exportDirect(m_data.get());
  // Separates the tag from the properties; the space before the operator comes with " BDC".
  m_data->putByte(' ');
  objectLine(properties, " BDC");
}
void PDFContentStream::endMarkedContent() { operatorLine("EMC"); }
void PDFContentStream::paintShading(PDFName* name) { objectLine(name, " sh"); }

// Has to be the first operator of a glyph procedure; this form lets the glyph set its own colours.
void PDFContentStream4Type3::setGlyphWidth(double wx, double wy)
{
  const double v[2] = {wx, wy};
  numbersLine(v, 2, " d0");
}
// Stands first in the glyph procedure like `setGlyphWidth`, but declares a glyph that only gives a
// shape, so the procedure must set no colours.
void PDFContentStream4Type3::setGlyphWidthAndBox(double wx, double wy, double llx, double lly, double urx, double ury)
{
  const double v[6] = {wx, wy, llx, lly, urx, ury};
  numbersLine(v, 6, " d1");
}

// Helpers

namespace {
// Takes the same commands as a real content stream and drops them, so drawing code can run without
// producing output or testing for a null target.
class PDFDummyContentStream : public PDFIContentCommands
{
public:
  void fillOld() override {}
  void paintXObject(PDFName*) override {}
  void saveState() override {}
  void restoreState() override {}
  void concatMatrix(double, double, double, double, double, double) override {}
  void setLineWidth(double) override {}
  void setLineCap(int) override {}
  void setLineJoin(int) override {}
  void setFillColorSpace(PDFName*) override {}
  void setStrokeColorSpace(PDFName*) override {}
  void setFillColorIndex(unsigned char) override {}
  void setStrokeColorIndex(unsigned char) override {}
  void setStrokeRGB(double, double, double) override {}
  void setFillRGB(double, double, double) override {}
  using PDFIContentCommands::moveTo;
  using PDFIContentCommands::lineTo;
  using PDFIContentCommands::curveTo;
  using PDFIContentCommands::curveToV;
  using PDFIContentCommands::curveToY;
  // Without the using declarations above, these overrides would hide the point forms of the same
  // names.
  void moveTo(double, double) override {}
  void lineTo(double, double) override {}
  void curveTo(double, double, double, double, double, double) override {}
  void curveToV(double, double, double, double) override {}
  void curveToY(double, double, double, double) override {}
  void rectangle(double, double, double, double) override {}
  void closePath() override {}
  void stroke() override {}
  void closeStroke() override {}
  void fill() override {}
  void fillEvenOdd() override {}
  void fillStroke() override {}
  void fillStrokeEvenOdd() override {}
  void closeFillStroke() override {}
  void closeFillStrokeEvenOdd() override {}
  void endPath() override {}
  void clip() override {}
  void clipEvenOdd() override {}
  void setCharSpacing(double) override {}
  void setWordSpacing(double) override {}
  void setHorizontalScaling(double) override {}
  void setLeading(double) override {}
  void setFont(PDFName*, double) override {}
  void setTextRenderMode(int) override {}
  void setTextRise(double) override {}
  void beginText() override {}
  void endText() override {}
  void moveText(double, double) override {}
  void moveTextSetLeading(double, double) override {}
  void setTextMatrix(double, double, double, double, double, double) override {}
  void nextLine() override {}
  void showText(PDFObject*) override {}
  void beginMarkedContent(PDFName*, PDFObject*) override {}
  void endMarkedContent() override {}
  void paintShading(PDFName*) override {}
};
}  // namespace

PDFIContentCommands* pdfDummyContentStream()
{
  // The object has no state of its own, so one serves all callers. It belongs to this function and
  // must not be deleted.
  static PDFDummyContentStream dummy;
  return &dummy;
}

// Makes a very short upward line, since a segment of no length has no direction and may leave no
// mark when stroked. A dot at (10, 20) runs to (10, 20.0001). The caller has to stroke the path.
void drawDot(PDFIContentCommands* commands, const OdGePoint2d& point)
{
  commands->moveTo(point.x, point.y);
  commands->lineTo(point.x, point.y + 0.0001);
}

void drawPolyline(PDFIContentCommands* commands, OdUInt32 count, const OdGePoint2d* points)
{
  if (count == 0 || !points) throw PdfException(2);
  commands->moveTo(points[0].x, points[0].y);
  // A single point gets a line back to itself, so the path holds a segment and not just a move.
  // With more points the loop draws count - 1 segments, and the path is left open and unpainted.
  if (count == 1) commands->lineTo(points[0].x, points[0].y);
  for (OdUInt32 i = 1; i < count; ++i) commands->lineTo(points[i].x, points[i].y);
}

}  // namespace RI_ZAZ
