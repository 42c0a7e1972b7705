// OdDbBinaryDxfFilerImpl: binary group codes and little-endian values of binary DXF.
#include "filers/dxf/OdDbBinaryDxfFilerImpl.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/DxfText.h"
#include "database/filing/OdDbDxfFilerMaker.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/filing/OdError_InvalidResBuf.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbHandle.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStreamBuf.h"

#include <cstring>
#include "runtime/OdRawDouble.h"

// Reads and writes DXF groups in binary form: a group code of one, two or three bytes, then a
// little-endian number, a zero-ended text or a length-prefixed chunk. Reading starts with
// nextCode, which decodes a whole group into m_current; the typed read methods then hand out that
// value after checking its kind. Peeking and stepping back rest on m_savedPosition and on
// m_decoded, which lets a group read again be taken without a second decode. Bytes come through
// m_ahead when reading ahead is on, otherwise from the stream itself. The typed write methods turn
// their value into bytes and reach the stream through writeRaw, which also drops the remembered
// decode.
KIT_RX_DEFINE_DYNAMIC(OdDbBinaryDxfFilerImpl, OdDbCommonDxfFilerImpl);

static const double kBinaryPi = 3.14159265358979323846;

namespace {
// Read ahead, at least this many bytes are held before a group is decoded: every group but a
// long text or a long binary chunk then comes straight out of memory.
const size_t kHeldGroup = 512;

// Guards the typed readers: asking for a value that the current group's kind cannot give throws
// instead of returning another member's bits.
void requireKind(bool fits)
{
  if (!fits) throw OdError_InvalidResBuf();
}
void requireCode(bool fits)
{
  if (!fits) throw OdError(eInvalidGroupCode);
}

// The bytes of a value whose size the kind fixes; 0 for the other kinds.
int plainSize(int kind)
{
  // These sizes decide how far reading moves on, so they must match what the writers put out. An
  // Int8 group takes two bytes, which is why writeInt8 goes through writeInt16.
  switch (kind) {
  case kDxfBool: return 1;
  case kDxfInt8: case kDxfInt16: return 2;
  case kDxfInt32: return 4;
  case kDxfInt64: case kDxfDouble: case kDxfAngle: return 8;
  default: return 0;
  }
}

// The bytes need no alignment, since they are moved with memcpy or taken one at a time. Count must
// be at most 8. The bytes E8 03 give 0x03E8, that is 1000.
OdUInt64 littleAt(const OdUInt8* bytes, int count)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // The value's bytes as they lie, in one move for the sizes the groups use.
  switch (count) {
  case 2: { OdUInt16 v; std::memcpy(&v, bytes, 2); return v; }
  case 4: { OdUInt32 v; std::memcpy(&v, bytes, 4); return v; }
  case 8: { OdUInt64 v; std::memcpy(&v, bytes, 8); return v; }
  default: break;
  }
#endif
  OdUInt64 value = 0;
  // Starts at the last byte, the most significant one, so the result does not depend on the host's
  // byte order.
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

}  // namespace

// Sets the kind from the initial code, so that the two agree before a group has been read.
OdDbBinaryDxfFilerImpl::OdDbBinaryDxfFilerImpl() { m_current.kind = odDxfGroupCodeKind(m_current.code); }
OdDbBinaryDxfFilerImpl::~OdDbBinaryDxfFilerImpl() = default;

OdUInt64 OdDbBinaryDxfFilerImpl::readLittle(OdStreamBuf* s, int count)
{
  // The quick way needs the whole value held. A value that runs past the held bytes goes through
  // take, into a buffer that limits count to 8.
  if (m_ahead.isOn() && m_ahead.available() >= size_t(count)) {
    const OdUInt64 value = littleAt(reinterpret_cast<const OdUInt8*>(m_ahead.data()), count);
    m_ahead.advance(size_t(count));
    return value;
  }
  OdUInt8 bytes[8];
  take(s, bytes, OdUInt32(count));
  return littleAt(bytes, count);
}

void OdDbBinaryDxfFilerImpl::take(OdStreamBuf* s, void* out, OdUInt32 count)
{
  // While reading ahead is on, the reading position is the one m_ahead keeps. Bytes, moves and end
  // tests therefore go through these small helpers and not straight to the stream.
  if (m_ahead.isOn()) m_ahead.getBytes(s, out, count);
  else s->getBytes(out, count);
}

OdUInt8 OdDbBinaryDxfFilerImpl::takeByte(OdStreamBuf* s) { return m_ahead.isOn() ? m_ahead.getByte(s) : s->getByte(); }

void OdDbBinaryDxfFilerImpl::moveTo(OdStreamBuf* s, OdUInt64 position)
{
  if (m_ahead.isOn()) m_ahead.seekTo(s, position);
  else s->seek(OdInt64(position), kOdSeekFromStart);
}

bool OdDbBinaryDxfFilerImpl::atStreamEnd(OdStreamBuf* s) { return m_ahead.isOn() ? m_ahead.atEnd(s) : s->isEof(); }

// Recognises the binary sentinel and finds the width of the group codes. On true the stream stands
// just after the 22 sentinel bytes; on false it is back where it started, so another format can be
// tried.
bool OdDbBinaryDxfFilerImpl::openBinary()
{
  OdStreamBuf* s = stream();
  OdUInt64 start = s->tell();
  // Too short for a sentinel: nothing has been read yet, so there is no position to restore.
  if (s->length() < start + 22) return false;
  char head[22];
  s->getBytes(head, 22);
  // The first 18 characters are compared without regard to ASCII case; the last four bytes of the
  // sentinel are read but not compared.
  for (int i = 0; i < 18; ++i) {
    char a = head[i], b = kOdDbBinaryDxfSentinel[i];
    if (a >= 'a' && a <= 'z') a = char(a - 32);
    if (b >= 'a' && b <= 'z') b = char(b - 32);
    if (a != b) {
      s->seek(OdInt64(start), kOdSeekFromStart);
      return false;
    }
  }
  m_codeWidth = 2;
  if (s->length() >= start + 24) {
    OdUInt8 first[2];
    s->getBytes(first, 2);
    // A file opens with group code 0 and a text. In two-byte codes that gives 00 00; in one-byte
    // codes the second byte is already the text's first letter, as in 00 53 for "SECTION". So any
    // nonzero byte here means width 1. With fewer than two bytes left the width stays 2.
    m_codeWidth = (first[0] || first[1]) ? 1 : 2;
    // The two bytes belong to the first group and are given back for nextCode to read.
    s->seek(-2, kOdSeekFromCurrent);
  }
  return true;
}

void OdDbBinaryDxfFilerImpl::writeSentinel() { writeRaw(kOdDbBinaryDxfSentinel, 22); }

void OdDbBinaryDxfFilerImpl::seek(OdInt64 offset, OdInt32 origin)
{
  // Forgets the decoded group, so the next nextCode decodes from the stream even if the seek lands
  // on the same start.
  m_decoded.stream = nullptr;
  seekStream(offset, origin);
}
// Doubles are stored as their full eight bytes, so there is no number of digits to keep or set.
int OdDbBinaryDxfFilerImpl::precision() const { return -1; }
void OdDbBinaryDxfFilerImpl::setPrecision(int) {}

// ---- reading -------------------------------------------------------------------------

int OdDbBinaryDxfFilerImpl::codeWidth() const
{
  // The width found by openBinary wins over the version; zero means that none was found.
  if (m_codeWidth) return m_codeWidth;
  return fileVersion() > kDbRelease13Early2 ? 2 : 1;
}

int OdDbBinaryDxfFilerImpl::readCode()
{
  OdStreamBuf* s = stream();
  // In one-byte codes 255 is an escape for a two-byte code: 46 (hex) is 70, while FF E8 03 is
  // 1000. The two bytes are signed, so FF FF after the escape gives -1.
  if (codeWidth() == 1) {
    OdUInt8 b = takeByte(s);
    if (b != 255) return b;
  }
  return OdInt16(OdUInt16(readLittle(s, 2)));
}

std::string OdDbBinaryDxfFilerImpl::readZeroTerminated()
{
  OdStreamBuf* s = stream();
  std::string bytes;
  if (m_ahead.isOn()) {
    // Held bytes are searched block by block, and a text longer than one block is gathered across
    // refills. The closing zero is consumed but not returned, so reading goes on at the next group
    // code.
    m_ahead.ensure(s, 1);
    for (;;) {
      const char* from = m_ahead.data();
      const size_t held = m_ahead.available();
      if (const void* zero = std::memchr(from, 0, held)) {
        const size_t used = size_t(static_cast<const char*>(zero) - from);
        bytes.append(from, used);
        m_ahead.advance(used + 1);
        return bytes;
      }
      bytes.append(from, held);
      m_ahead.advance(held);
      if (!m_ahead.fill(s)) break;
    }
    // Past the end the stream's own error ends the read.
    for (;;) {
      char c = char(m_ahead.getByte(s));
      if (c == 0) return bytes;
      bytes += c;
    }
  }
  // Streams without a length are read byte by byte.
  if (m_bulkReads < 0) m_bulkReads = streamHasLength(s) ? 1 : 0;
  // m_bulkReads keeps the answer about the stream's length: negative is not asked yet, 1 allows
  // blocks, 0 means byte by byte.
  if (m_bulkReads == 1) {
    // A block at a time; the position is set back to just after the closing zero.
    char block[256];
    OdUInt64 left = s->length() - s->tell();
    while (left > 0) {
      // Never asks for more than the stream has left, so a block read cannot run into the end of
      // the stream.
      const OdUInt32 take = OdUInt32(left < sizeof block ? left : sizeof block);
      s->getBytes(block, take);
      left -= take;
      if (const void* zero = std::memchr(block, 0, take)) {
        const OdUInt32 used = OdUInt32(static_cast<const char*>(zero) - block);
        bytes.append(block, used);
        // Gives back what was read beyond the zero. With a block of 256 and the zero at index 9,
        // ten bytes are used and the stream goes back 246.
        if (used + 1 < take) s->seek(-OdInt64(take - used - 1), kOdSeekFromCurrent);
        return bytes;
      }
      bytes.append(block, take);
    }
  }
  // Past the end the stream's own error ends the read.
  for (;;) {
    char c = char(s->getByte());
    if (c == 0) return bytes;
    bytes += c;
  }
}

double OdDbBinaryDxfFilerImpl::readDoubleRaw()
{
  return odRawDouble(readLittle(stream(), 8));
}


int OdDbBinaryDxfFilerImpl::nextCode()
{
  OdStreamBuf* s = stream();
  // Read ahead, the stream is followed once here and the group's bytes made held.
  const bool held = m_ahead.isOn();
  // Done before the start is noted and before decoding, so that most groups can be decoded by
  // decodeHeld without touching the stream.
  if (held) m_ahead.ensure(s, kHeldGroup);
  const OdUInt64 start = held ? m_ahead.position() : s->tell();
  // pushBack and stepBack return here, which makes one group the farthest they can go back.
  m_savedPosition = start;
  const int version = controllerVersion();
  // The group decoded last is being read again, usually after a peek or a step back: m_current
  // still holds it, so only the position moves to its end. A changed version, or a changed code
  // page for a text, would alter the decoded value and forces a new decode.
  if (m_decoded.stream == s && m_decoded.start == start && m_decoded.version == version &&
      (!m_decoded.text || m_decoded.codePage == textCodePageOf(version))) {
    if (!held || !m_ahead.seekHeld(m_decoded.end)) moveTo(s, m_decoded.end);
    m_lastCode = OdInt16(m_decoded.code);
    return m_decoded.code;
  }
  return decodeNext(s, held, start, version);
}

int OdDbBinaryDxfFilerImpl::decodeNext(OdStreamBuf* s, bool held, OdUInt64 start, int version)
{
  m_decoded.stream = nullptr;  // a decode that fails leaves nothing to take again
  m_decoded.text = false;
  int code = 0;
  // decodeHeld consumes nothing and changes no state when it returns false, so decodeGroup can
  // start again from the same first byte.
  const bool fromHeld = held && decodeHeld(version, code);
  if (!fromHeld) code = decodeGroup(s, version);
  // Setting the stream makes the entry valid, so this happens only after the decode has returned
  // without throwing.
  m_decoded.stream = s;
  m_decoded.start = start;
  m_decoded.end = fromHeld ? m_ahead.position() : readPosition();
  m_decoded.version = version;
  m_decoded.code = code;
  return code;
}

void OdDbBinaryDxfFilerImpl::setCurrentCode(int code, int codeKind)
{
  // A 1003 group is kept in m_current as 1001, with the kind of 1001. nextCode and m_lastCode
  // still report 1003.
  const int restype = code == 1003 ? 1001 : code;
  const int kind = code == 1003 ? odDxfGroupCodeKind(restype) : codeKind;
  // Clears coordinates left from earlier when a point follows another kind. Callers must therefore
  // store the new point after this call, not before it.
  if (kind == kDxfPoint && m_current.kind != kDxfPoint) m_current.point = OdGePoint3d(0.0, 0.0, 0.0);
  m_current.code = restype;
  m_current.kind = kind;
}

// Marks the group as a text and records the code page it depends on, which nextCode compares
// before it reuses the decode.
int OdDbBinaryDxfFilerImpl::noteText(int version)
{
  const int codePage = textCodePageOf(version);
  m_decoded.text = true;
  m_decoded.codePage = codePage;
  return codePage;
}

void OdDbBinaryDxfFilerImpl::decodeText(const char* bytes, size_t length, bool utf8, int codePage)
{
  // The text before is written over when no reader kept it and its buffer is not much larger
  // (a reader that keeps the next one keeps that buffer).
  OdString& text = m_current.text;
  // m_textRoom is the longest text put in this buffer so far. With a room of 100, a text of 40
  // bytes reuses the buffer (limit 112) and one of 30 gets a new string (limit 92).
  if (text.refCount() != 1 || m_textRoom > 2 * length + 32) {
    text = OdString();
    m_textRoom = 0;
  }
  dxfBytesToText(text, bytes, length, utf8, codePage);
  if (size_t(text.getLength()) > m_textRoom) m_textRoom = size_t(text.getLength());
}

const OdString& OdDbBinaryDxfFilerImpl::currentText()
{
  // The bytes kept by storeText are converted on the first request, so a text that is skipped or
  // only compared in place costs no conversion.
  if (m_textLazy) {
    m_textLazy = false;
    decodeText(m_lazyBytes.data(), m_lazyBytes.size(), m_lazyUtf8, m_lazyCodePage);
  }
  return m_current.text;
}

bool OdDbBinaryDxfFilerImpl::textIs(const OdString& name)
{
  // Bytes that are their own characters are compared in place, without decoding them.
  if (m_textLazy && dxfBytesAreOwnText(m_lazyBytes.data(), m_lazyBytes.size(), m_lazyUtf8)) {
    const size_t length = m_lazyBytes.size();
    if (size_t(name.getLength()) != length) return false;
    const OdChar* expected = name.c_str();
    // The cast to unsigned char keeps a byte above 127 from turning negative before it is compared
    // with a wide character.
    for (size_t i = 0; i < length; ++i)
      if (OdChar(static_cast<unsigned char>(m_lazyBytes[i])) != expected[i]) return false;
    return true;
  }
  return currentText().compare(name) == 0;
}

OdUInt64 OdDbBinaryDxfFilerImpl::handleOfText()
{
  // Parses the digits straight from the bytes where that gives the same result as decoding first;
  // otherwise the text is decoded and parsed.
  if (m_textLazy) {
    bool ascii = true;
    for (size_t i = 0; i < m_lazyBytes.size(); ++i) ascii = ascii && static_cast<unsigned char>(m_lazyBytes[i]) < 128;
    // A handle group's bytes below 128 are read as its digits in every code page; another
    // text's only when decoding would give them unchanged.
    if (ascii && (m_current.kind == kDxfHandle ||
                  dxfBytesAreOwnText(m_lazyBytes.data(), m_lazyBytes.size(), m_lazyUtf8)))
      return OdDbHandle::fromText(m_lazyBytes.data(), int(m_lazyBytes.size()));
  }
  const OdString& text = currentText();
  return OdDbHandle::fromText(text.c_str(), text.getLength());
}

// Expects a kind for which plainSize is not zero, which leaves the angle as the one kind for the
// default case. Clearing u64 first leaves no bits of the earlier value beside a narrow one.
void OdDbBinaryDxfFilerImpl::storePlain(int kind, OdUInt64 raw)
{
  auto& plain = m_current.plain;
  switch (kind) {
  case kDxfBool: plain.u64 = 0; plain.b = raw != 0; break;
  // Only the low byte counts, and its sign is carried into i16: raw 0x00FF becomes -1. That lets
  // the wider integer readers use i16 for both small kinds.
  case kDxfInt8: plain.u64 = 0; plain.i16 = OdInt8(raw & 0xFF); break;
  case kDxfInt16: plain.u64 = 0; plain.i16 = OdInt16(OdUInt16(raw)); break;
  case kDxfInt32: plain.u64 = 0; plain.i32 = OdInt32(OdUInt32(raw)); break;
  case kDxfInt64: plain.i64 = OdInt64(raw); break;
  case kDxfDouble: plain.d = odRawDouble(raw); break;
  // Angles are held in radians from here on: a stored 90 becomes about 1.5708. Readers must not
  // convert them again.
  default: plain.d = odRawDouble(raw) * kBinaryPi / 180.0; break;  // an angle, in degrees
  }
}

void OdDbBinaryDxfFilerImpl::storeText(int kind, const char* text, size_t length, int version)
{
  // An id is parsed at once into plain.u64, where readHandle finds it. Other texts keep a copy of
  // their bytes, because the source buffer moves on, together with the encoding in force now, so a
  // later decode does not depend on later settings.
  if (odDxfIsIdKind(kind)) {
    m_current.plain.u64 = OdDbHandle::fromText(text, int(length));
  } else {
    m_lazyCodePage = noteText(version);
    m_lazyUtf8 = textsInUtf8(version);
    m_lazyBytes.assign(text, length);
    m_textLazy = true;
  }
}

OdUInt8* OdDbBinaryDxfFilerImpl::binaryRoom(OdUInt8 length)
{
  // The array of the group before is written over unless a reader still shares it.
  OdBinaryData& bytes = m_current.binary;
  // Writing into a shared array would change a chunk that a reader has already taken with
  // readBinaryChunk.
  if (bytes.isShared()) bytes = OdBinaryData();
  bytes.resizeForOverwrite(length);
  return bytes.mutableData();
}

namespace {
// Texts and ids end at a zero byte.
bool isZeroEnded(int kind) { return odDxfIsTextKind(kind) || odDxfIsIdKind(kind); }

// The code at i of the n bytes, as readCode takes it in the width; false when they end inside it.
bool codeAt(const OdUInt8* p, size_t n, int width, size_t& i, int& out)
{
  // The index must not exceed n on entry, and it moves only on success. With width 1, the bytes FF
  // E8 03 give 1000 and move it by 3, while 08 gives 8 and moves it by 1.
  if (width == 1) {
    if (i >= n) return false;
    if (p[i] != 255) {
      out = p[i++];
      return true;
    }
    if (n - i < 3) return false;
    out = OdInt16(OdUInt16(littleAt(p + i + 1, 2)));
    i += 3;
    return true;
  }
  if (n - i < 2) return false;
  out = OdInt16(OdUInt16(littleAt(p + i, 2)));
  i += 2;
  return true;
}
}  // namespace

// Looks past groups that skip accepts and returns the first code it refuses, without moving the
// reading position or touching m_current. It sees only held bytes; -1 tells the caller that the
// answer could not be found there and that the groups must be read normally.
int OdDbBinaryDxfFilerImpl::codeAfter(bool (*skip)(int code))
{
  OdStreamBuf* s = stream();
  if (!m_ahead.isOn() || !m_ahead.ensure(s, kHeldGroup)) return -1;
  const OdUInt8* p = reinterpret_cast<const OdUInt8*>(m_ahead.data());
  const size_t n = m_ahead.available();
  const int width = m_codeWidth ? m_codeWidth : (controllerVersion() > kDbRelease13Early2 ? 2 : 1);
  size_t at = 0;
  for (;;) {
    int code = 0;
    // Codes that reading reports otherwise (1003) or passes over are left to the reading.
    if (!::codeAt(p, n, width, at, code) || code == 1003 || code == 999) return -1;
    if (!skip(code)) return code;
    const int kind = odDxfGroupCodeKind(code);
    // Only zero-ended groups can be stepped over here; a skipped code of another kind gives up
    // with -1.
    if (!odDxfIsTextKind(kind) && !odDxfIsIdKind(kind)) return -1;
    const void* zero = std::memchr(p + at, 0, n - at);
    if (!zero) return -1;
    at = size_t(static_cast<const OdUInt8*>(zero) - p) + 1;
  }
}

int OdDbBinaryDxfFilerImpl::peekCode()
{
  // Read ahead, a group held whole (every group but a long text fits in kHeldGroup bytes) is
  // looked at without decoding its value: nextCode decodes it once, when it is read.
  OdStreamBuf* s = stream();
  // With fewer bytes held, as near the end of the file, the group is decoded by nextCode and
  // stepped back over. The next nextCode then finds it in m_decoded.
  if (m_ahead.isOn() && m_ahead.ensure(s, kHeldGroup) >= kHeldGroup) {
    const OdUInt8* p = reinterpret_cast<const OdUInt8*>(m_ahead.data());
    const size_t n = m_ahead.available();
    const int version = controllerVersion();
    size_t at = 0;
    int code = 0;
    if (codeAt(p, n, m_codeWidth ? m_codeWidth : (version > kDbRelease13Early2 ? 2 : 1), at, code) &&
        (!isZeroEnded(odDxfGroupCodeKind(code)) || std::memchr(p + at, 0, n - at))) {
      // Leaves the position and last code as nextCode and a step back would, but m_current still
      // holds the earlier group. On the other path m_current already holds the peeked one, so a
      // caller should take the current value before peeking.
      m_savedPosition = m_ahead.position();
      m_lastCode = OdInt16(code);
      return code;
    }
  }
  const int code = nextCode();
  stepBack();
  return code;
}

// Decodes one group from held bytes alone. Every check for missing bytes comes before the first
// change of state, so a false return leaves the group untouched for decodeGroup.
bool OdDbBinaryDxfFilerImpl::decodeHeld(int version, int& groupCode)
{
  const OdUInt8* p = reinterpret_cast<const OdUInt8*>(m_ahead.data());
  const size_t n = m_ahead.available();
  const int width = m_codeWidth ? m_codeWidth : (version > kDbRelease13Early2 ? 2 : 1);
  auto codeAt = [&](size_t& i, int& out) { return ::codeAt(p, n, width, i, out); };
  size_t at = 0;
  int code = 0;
  if (!codeAt(at, code)) return false;
  const int kind = odDxfGroupCodeKind(code);
  const size_t left = n - at;
  const OdUInt8* v = p + at;
  if (const int size = plainSize(kind)) {
    if (left < size_t(size)) return false;
    setCurrentCode(code, kind);
    storePlain(kind, size == 1 ? v[0] : littleAt(v, size));
    m_lastCode = OdInt16(code);
    m_ahead.advance(at + size_t(size));
    groupCode = code;
    return true;
  }
  switch (kind) {
  case kDxfBinaryChunk: {
    // The length byte must be held before it is read, and testing left first also keeps the
    // unsigned left - 1 from wrapping.
    if (left < 1 || left - 1 < v[0]) return false;
    const OdUInt8 length = v[0];
    setCurrentCode(code, kind);
    OdUInt8* room = binaryRoom(length);
    if (length) std::memcpy(room, v + 1, length);
    at += 1 + size_t(length);
    break;
  }
  case kDxfObjectId: case kDxfSoftPointerId: case kDxfHardPointerId: case kDxfSoftOwnershipId:
  case kDxfHardOwnershipId: case kDxfName: case kDxfString: case kDxfLayerName: case kDxfHandle: {
    const void* zero = std::memchr(v, 0, left);
    if (!zero) return false;
    const char* text = reinterpret_cast<const char*>(v);
    const size_t length = size_t(static_cast<const char*>(zero) - text);
    // The group is taken before its text is converted, as a read from the stream takes it.
    setCurrentCode(code, kind);
    m_lastCode = OdInt16(code);
    m_ahead.advance(at + length + 1);
    storeText(kind, text, length, version);
    groupCode = code;
    return true;
  }
  case kDxfPoint: {
    // The coordinate goes to m_r12Coordinate, not to m_current.point, and readDouble returns it
    // from there.
    if (version <= kDbRelease12) {
      // Older files carry each coordinate as its own group.
      if (left < 8) return false;
      setCurrentCode(code, kind);
      m_r12Coordinate = odRawDouble(littleAt(v, 8));
      at += 8;
      break;
    }
    // From here a point is one unit: x, a code, y and perhaps z. Starting at code 10, a following
    // 30 is taken as z; if 40 follows instead, z stays 0, the group ends after y and the next
    // nextCode returns 40.
    size_t i = at;
    int next = 0;
    if (n - i < 8) return false;
    OdGePoint3d point(odRawDouble(littleAt(p + i, 8)), 0.0, 0.0);
    i += 8;
    if (!codeAt(i, next) || n - i < 8) return false;  // the code taken to be code + 10
    point.y = odRawDouble(littleAt(p + i, 8));
    i += 8;
    // A trial index: the code after y is looked at through it, and i moves past that code only if
    // it brings z.
    size_t afterZ = i;
    if (!codeAt(afterZ, next)) return false;  // the file's end or a short code: read from the stream
    if (next == code + 20) {
      if (n - afterZ < 8) return false;
      point.z = odRawDouble(littleAt(p + afterZ, 8));
      i = afterZ + 8;
    }
    setCurrentCode(code, kind);
    // Stored after setCurrentCode, which may have just zeroed the point.
    m_current.point = point;
    at = i;
    break;
  }
  default:  // no value: the following bytes are the next group
    setCurrentCode(code, kind);
    break;
  }
  m_lastCode = OdInt16(code);
  m_ahead.advance(at);
  groupCode = code;
  return true;
}

int OdDbBinaryDxfFilerImpl::decodeGroup(OdStreamBuf* s, int version)
{
  // Does the work of decodeHeld through the reading helpers, for groups not wholly held or when
  // reading ahead is off. Both must give the same result for the same bytes, so a change in one
  // belongs in the other.
  int code = readCode();
  // Set before the value is read, so the last code is known even if reading the value throws.
  m_lastCode = OdInt16(code);
  int kind = odDxfGroupCodeKind(code);
  bool r12 = version <= kDbRelease12;
  setCurrentCode(code, kind);
  if (const int size = plainSize(kind)) {
    storePlain(kind, size == 1 ? takeByte(s) : readLittle(s, size));
    return code;
  }
  switch (kind) {
  case kDxfBinaryChunk: {
    const OdUInt8 length = takeByte(s);
    // The bytes straight into the value's array.
    OdUInt8* room = binaryRoom(length);
    if (length) take(s, room, length);
    break;
  }
  case kDxfObjectId: case kDxfSoftPointerId: case kDxfHardPointerId: case kDxfSoftOwnershipId:
  case kDxfHardOwnershipId: case kDxfName: case kDxfString: case kDxfLayerName: case kDxfHandle: {
    const std::string text = readZeroTerminated();
    storeText(kind, text.data(), text.size(), version);
    break;
  }
  case kDxfPoint: {
    if (r12) {
      // Older files carry each coordinate as its own group.
      m_r12Coordinate = readDoubleRaw();
      break;
    }
    OdGePoint3d point(readDoubleRaw(), 0.0, 0.0);
    readCode();  // taken to be code + 10
    point.y = readDoubleRaw();
    // Marks the end of y, since the next code has to be read to learn whether it brings z.
    OdUInt64 beforeZ = readPosition();
    // A two-dimensional point may be the last thing in the stream; reading another code there
    // would run past the end.
    if (atStreamEnd(s)) {
      m_current.point = point;
      break;
    }
    if (readCode() == code + 20) point.z = readDoubleRaw();
    else moveTo(s, beforeZ);
    m_current.point = point;
    break;
  }
  default: break;  // no value: the following bytes are the next group
  }
  return code;
}

// Goes back to the start of the group that nextCode read last. m_decoded stays valid, so reading
// the group again does not decode it again.
void OdDbBinaryDxfFilerImpl::pushBack() { moveTo(stream(), m_savedPosition); }

// nextCode has just followed the stream: read ahead, the start lies among the bytes held.
void OdDbBinaryDxfFilerImpl::stepBack()
{
  if (!m_ahead.isOn() || !m_ahead.seekHeld(m_savedPosition)) pushBack();
}

bool OdDbBinaryDxfFilerImpl::atEndOfObjectData()
{
  const int code = peekCode();
  // Code 0 starts the next object, 100 a subclass section and 1001 the extended data; any of them
  // ends the current run of data.
  return code == 0 || code == 100 || code == 1001;
}

bool OdDbBinaryDxfFilerImpl::atObjectEnd() { return peekCode() == 0; }

bool OdDbBinaryDxfFilerImpl::nextCodeInData(int& code)
{
  // Reads the group at once instead of peeking first. When the group ends the data it is given
  // back, and the caller's code stays unchanged.
  const int next = nextCode();
  if (next == 0 || next == 100 || next == 1001) {
    // Read again later, the group is taken from what was decoded now.
    stepBack();
    return false;
  }
  code = next;
  return true;
}

bool OdDbBinaryDxfFilerImpl::atXData() { return peekCode() == 1001; }

bool OdDbBinaryDxfFilerImpl::atSubclass(const OdString& name)
{
  int code = nextCode();
  // A matching marker is consumed, so reading goes on with the subclass's own data. On any other
  // group the position is put back.
  if (code == 100 && textIs(name)) return true;
  stepBack();
  return false;
}

OdUInt64 OdDbBinaryDxfFilerImpl::textHandle()
{
  requireKind(odDxfIsTextKind(m_current.kind));
  return handleOfText();
}

// Gives a reader the raw bytes when they equal the decoded characters, which saves building a
// string. The pointer refers to m_lazyBytes and holds only until another text group is stored
// there. On false the arguments are left alone.
bool OdDbBinaryDxfFilerImpl::valueAsOwnBytes(const char*& bytes, size_t& size)
{
  // Only a text not decoded yet is at hand as bytes.
  if (!m_textLazy || !odDxfIsTextKind(m_current.kind) ||
      !dxfBytesAreOwnText(m_lazyBytes.data(), m_lazyBytes.size(), m_lazyUtf8))
    return false;
  bytes = m_lazyBytes.data();
  size = m_lazyBytes.size();
  return true;
}

void OdDbBinaryDxfFilerImpl::readString(OdString& value)
{
  requireKind(odDxfIsTextKind(m_current.kind));
  value = currentText();
}

bool OdDbBinaryDxfFilerImpl::readBool()
{
  const int k = m_current.kind;
  // A flag stored as a 16-bit group is accepted too, with any nonzero value as true.
  requireKind(k == kDxfBool || k == kDxfInt16);
  return k == kDxfBool ? m_current.plain.b : m_current.plain.i16 != 0;
}

OdInt8 OdDbBinaryDxfFilerImpl::readInt8()
{
  const int k = m_current.kind;
  requireKind(k == kDxfInt8 || k == kDxfInt16);
  // A 16-bit value is cut to its low byte: 300 (0x012C) gives 44 (0x2C).
  return OdInt8(m_current.plain.i16 & 0xFF);
}

OdInt16 OdDbBinaryDxfFilerImpl::readInt16()
{
  const int k = m_current.kind;
  requireKind(k == kDxfInt8 || k == kDxfInt16);
  return m_current.plain.i16;
}

OdInt32 OdDbBinaryDxfFilerImpl::readInt32()
{
  const int k = m_current.kind;
  requireKind(k == kDxfInt8 || k == kDxfInt16 || k == kDxfInt32);
  // Smaller kinds are widened with their sign, so -1 in a 16-bit group reads as -1 here.
  return k == kDxfInt32 ? m_current.plain.i32 : OdInt32(m_current.plain.i16);
}

OdInt64 OdDbBinaryDxfFilerImpl::readInt64()
{
  const int k = m_current.kind;
  requireKind(k == kDxfInt8 || k == kDxfInt16 || k == kDxfInt32 || k == kDxfInt64);
  if (k == kDxfInt64) return m_current.plain.i64;
  return k == kDxfInt32 ? OdInt64(m_current.plain.i32) : OdInt64(m_current.plain.i16);
}

OdUInt8 OdDbBinaryDxfFilerImpl::readUInt8() { return OdUInt8(readInt8()); }
OdUInt16 OdDbBinaryDxfFilerImpl::readUInt16() { return OdUInt16(readInt16()); }
// Widening comes before the change to unsigned: a 16-bit -1 reads as 4294967295, not as 65535.
OdUInt32 OdDbBinaryDxfFilerImpl::readUInt32() { return OdUInt32(readInt32()); }
OdUInt64 OdDbBinaryDxfFilerImpl::readUInt64() { return OdUInt64(readInt64()); }

OdUInt64 OdDbBinaryDxfFilerImpl::readHandle()
{
  const int k = m_current.kind;
  // Layer names and handle groups are held as text and parsed on request; id kinds were already
  // turned into a number by storeText.
  if (k == kDxfLayerName || k == kDxfHandle) return handleOfText();
  requireKind(odDxfIsIdKind(k));
  return m_current.plain.u64;
}

OdDbObjectId OdDbBinaryDxfFilerImpl::readObjectId()
{
  OdUInt64 handle = readHandle();
  // Handle 0 stands for no object and gives a null id without asking the database.
  if (handle == 0) return OdDbObjectId();
  return OdDbAccess::idFromHandle(database(), handle, true);
}

double OdDbBinaryDxfFilerImpl::readDouble()
{
  // In these files a point group carries a single coordinate, kept apart from m_current.plain. The
  // test uses m_lastCode, so it follows the group read last.
  if (odDxfGroupCodeKind(m_lastCode) == kDxfPoint && fileVersion() <= kDbRelease12) return m_r12Coordinate;
  const int k = m_current.kind;
  requireKind(k == kDxfDouble || k == kDxfAngle);
  return m_current.plain.d;
}

// An angle group was turned into radians when it was decoded, so no conversion is due here.
double OdDbBinaryDxfFilerImpl::readAngle() { return readDouble(); }

double OdDbBinaryDxfFilerImpl::coordinate() { return readDouble(); }

double OdDbBinaryDxfFilerImpl::nextCoordinate()
{
  // Takes the next group as it comes, without comparing its code with the one expected.
  nextCode();
  return coordinate();
}

void OdDbBinaryDxfFilerImpl::readPoint2d(OdGePoint2d& value)
{
  // In later files both coordinates are already in m_current. In older ones the current group
  // holds x, and y is read from the next group, so the reading position moves.
  if (fileVersion() > kDbRelease12) {
    requireCode(m_current.kind == kDxfPoint);
    value = OdGePoint2d(m_current.point.x, m_current.point.y);
    return;
  }
  value.x = coordinate();
  value.y = nextCoordinate();
}

void OdDbBinaryDxfFilerImpl::readPoint3d(OdGePoint3d& value)
{
  if (fileVersion() > kDbRelease12) {
    requireCode(m_current.kind == kDxfPoint);
    value = m_current.point;
    return;
  }
  // Kept because nextCode overwrites m_lastCode, and the codes of y and z are reckoned from that
  // of x: 20 and 30 for 10.
  int code = m_lastCode;
  value.x = coordinate();
  value.y = value.z = 0.0;
  if (atStreamEnd(stream())) return;
  // A missing y or z leaves 0.0 there, and the group found in its place is pushed back for the
  // caller. The end tests before these reads let a point close the stream.
  if (nextCode() != code + 10) {
    pushBack();
    return;
  }
  value.y = coordinate();
  if (atStreamEnd(stream())) return;
  if (nextCode() != code + 20) {
    pushBack();
    return;
  }
  value.z = coordinate();
  takeSecondPointPair(code, value);
}

// Takes an optional coordinate of an older file. If the stream has ended or another code follows,
// value keeps what it had and the position is unchanged.
bool OdDbBinaryDxfFilerImpl::takeCoordinateIf(int code, double& value)
{
  if (atStreamEnd(stream())) return false;
  if (nextCode() != code) {
    pushBack();
    return false;
  }
  value = coordinate();
  return true;
}

void OdDbBinaryDxfFilerImpl::readVector2d(OdGeVector2d& value)
{
  OdGePoint2d p;
  readPoint2d(p);
  value = OdGeVector2d(p.x, p.y);
}

void OdDbBinaryDxfFilerImpl::readVector3d(OdGeVector3d& value)
{
  if (fileVersion() > kDbRelease12) {
    requireCode(m_current.kind == kDxfPoint);
    value = OdGeVector3d(m_current.point.x, m_current.point.y, m_current.point.z);
    return;
  }
  // Unlike readPoint3d, this takes the next two groups as y and z whatever their codes, so all
  // three coordinates must be present.
  value.x = coordinate();
  value.y = nextCoordinate();
  value.z = nextCoordinate();
}

void OdDbBinaryDxfFilerImpl::readScale3d(OdGeScale3d& value)
{
  OdGeVector3d v;
  readVector3d(v);
  value.sx = v.x;
  value.sy = v.y;
  value.sz = v.z;
}

void OdDbBinaryDxfFilerImpl::readBinaryChunk(OdBinaryData& value)
{
  requireCode(m_current.kind == kDxfBinaryChunk);
  value = m_current.binary;
}

// ---- writing -------------------------------------------------------------------------

void OdDbBinaryDxfFilerImpl::writeRaw(const void* bytes, OdUInt32 count)
{
  // Writing may change the bytes behind the remembered group, so a later read must decode afresh.
  m_decoded.stream = nullptr;
  if (count) stream()->putBytes(bytes, count);
}

static void writeLittle(OdUInt8* out, OdUInt64 value, int count)
{
  // Shifting instead of copying memory gives the same bytes on every host: 1000 in two bytes is E8
  // 03.
  for (int i = 0; i < count; ++i) out[i] = OdUInt8(value >> (8 * i));
}

// Returns how many bytes the code took; out needs room for 3. Code 70 is 46 00 in wide form and 46
// in narrow form, and 1071 in narrow form is FF 2F 04. Code 255 itself is escaped too, as readCode
// would take a lone FF for the escape.
size_t OdDbBinaryDxfFilerImpl::codeBytes(int code, OdUInt8* out, bool wide)
{
  if (wide) {
    writeLittle(out, OdUInt16(code), 2);
    return 2;
  }
  if (code >= 0 && code < 255) {
    out[0] = OdUInt8(code);
    return 1;
  }
  // One byte cannot hold it: a code of 255 to 999 (met in R12 files of some writers) or a
  // negative one goes behind the 255 escape like the codes from 1000 up.
  out[0] = 255;
  writeLittle(out + 1, OdUInt16(code), 2);
  return 3;
}

void OdDbBinaryDxfFilerImpl::writeCode(int code)
{
  OdUInt8 bytes[3];
  // Writing chooses the code width by file version; the width openBinary found in a file being
  // read plays no part.
  writeRaw(bytes, OdUInt32(codeBytes(code, bytes, fileVersion() > kDbRelease13Early2)));
}

// A group goes to the stream in one write: the code, then the value's bytes (and a closing
// zero when asked).
void OdDbBinaryDxfFilerImpl::writeGroupBytes(int code, const void* value, size_t length, bool zero)
{
  OdUInt8 group[264];
  // The 4 covers the longest code, three bytes, and the closing zero, so values up to 260 bytes go
  // out in one write. Longer ones are written in parts with the same bytes in the same order.
  if (length + 4 > sizeof group) {
    writeCode(code);
    writeRaw(value, OdUInt32(length));
    if (zero) writeRaw("", 1);
    return;
  }
  size_t n = codeBytes(code, group, fileVersion() > kDbRelease13Early2);
  if (length) std::memcpy(group + n, value, length);
  n += length;
  if (zero) group[n++] = 0;
  writeRaw(group, OdUInt32(n));
}

void OdDbBinaryDxfFilerImpl::writeDoubleGroup(int code, double value)
{
  OdUInt64 bits;
  std::memcpy(&bits, &value, 8);
  OdUInt8 bytes[8];
  writeLittle(bytes, bits, 8);
  writeGroupBytes(code, bytes, 8, false);
}

void OdDbBinaryDxfFilerImpl::writeZeroTerminated(int code, const char* bytes, size_t length)
{
  // A zero inside the text would end it early and make the rest of the stream unreadable:
  // the text is cut there.
  const void* zero = std::memchr(bytes, 0, length);
  if (zero) length = size_t(static_cast<const char*>(zero) - bytes);
  writeGroupBytes(code, bytes, length, true);
}

void OdDbBinaryDxfFilerImpl::writeString(int code, const OdString& value)
{
  const OdChar* text = value.c_str();
  const int length = value.getLength();
  // Short texts of characters 1 to 127 are the same bytes in either encoding and are narrowed on
  // the stack. The limit of 240 matches the buffer below; anything else goes through
  // dxfTextToBytes.
  bool plain = length < 240;
  for (int i = 0; plain && i < length; ++i) plain = text[i] >= 1 && text[i] < 128;
  if (plain) {
    char narrow[240];
    for (int i = 0; i < length; ++i) narrow[i] = char(text[i]);
    writeZeroTerminated(code, narrow, size_t(length));
    return;
  }
  const std::string bytes = dxfTextToBytes(value, textsInUtf8(fileVersion()), textCodePage());
  writeZeroTerminated(code, bytes.data(), bytes.size());
}

void OdDbBinaryDxfFilerImpl::writeName(int code, const OdString& value) { writeString(code, value); }

void OdDbBinaryDxfFilerImpl::writeBool(int code, bool value)
{
  OdUInt8 b = value ? 1 : 0;
  writeGroupBytes(code, &b, 1, false);
}

// The value is widened to the two bytes that plainSize expects: -1 becomes FF FF, and an unsigned
// 255 becomes FF 00.
void OdDbBinaryDxfFilerImpl::writeInt8(int code, OdInt8 value) { writeInt16(code, OdInt16(value)); }
void OdDbBinaryDxfFilerImpl::writeUInt8(int code, OdUInt8 value) { writeInt16(code, OdInt16(OdUInt16(value))); }

// The code is not checked against count. A reader takes the size from the code's kind, so a
// mismatch would shift every group after this one.
void OdDbBinaryDxfFilerImpl::writeGroup(int code, OdUInt64 value, int count)
{
  OdUInt8 bytes[8];
  writeLittle(bytes, value, count);
  writeGroupBytes(code, bytes, size_t(count), false);
}

void OdDbBinaryDxfFilerImpl::writeInt16(int code, OdInt16 value) { writeGroup(code, OdUInt16(value), 2); }
void OdDbBinaryDxfFilerImpl::writeUInt16(int code, OdUInt16 value) { writeInt16(code, OdInt16(value)); }
void OdDbBinaryDxfFilerImpl::writeInt32(int code, OdInt32 value) { writeGroup(code, OdUInt32(value), 4); }
void OdDbBinaryDxfFilerImpl::writeUInt32(int code, OdUInt32 value) { writeInt32(code, OdInt32(value)); }
void OdDbBinaryDxfFilerImpl::writeInt64(int code, OdInt64 value) { writeGroup(code, OdUInt64(value), 8); }
void OdDbBinaryDxfFilerImpl::writeUInt64(int code, OdUInt64 value) { writeInt64(code, OdInt64(value)); }

void OdDbBinaryDxfFilerImpl::writeHandle(int code, OdUInt64 value)
{
  // A 64-bit handle has at most 16 hexadecimal digits. They go out as a zero-ended text, the form
  // in which storeText and handleOfText parse them.
  char text[17];
  int n = odDbHandleToHex(value, text);
  writeZeroTerminated(code, text, size_t(n));
}

void OdDbBinaryDxfFilerImpl::writeObjectId(int code, const OdDbObjectId& id)
{
  // An erased object is written as handle 0, which readObjectId turns back into a null id. The id
  // is passed to noteOwnedId in either case.
  writeHandle(code, id.isErased() ? 0 : OdUInt64(id.getHandle()));
  noteOwnedId(code, id);
}

// Converts radians to degrees and calls writeDoubleGroup directly; going through writeDouble would
// convert a second time for a code of the angle kind.
void OdDbBinaryDxfFilerImpl::writeAngle(int code, double value, int) { writeDoubleGroup(code, value / kBinaryPi * 180.0); }

void OdDbBinaryDxfFilerImpl::writeDouble(int code, double value, int)
{
  if (odDxfGroupCodeKind(code) == kDxfAngle) value = value / kBinaryPi * 180.0;
  writeDoubleGroup(code, value);
}

void OdDbBinaryDxfFilerImpl::writePoint2d(int code, const OdGePoint2d& value, int)
{
  // A point goes out as separate groups ten codes apart: for code 10, x under 10, y under 20 and,
  // from writePoint3d, z under 30. decodeHeld and decodeGroup join them again by that spacing.
  writeDoubleGroup(code, value.x);
  writeDoubleGroup(code + 10, value.y);
}

void OdDbBinaryDxfFilerImpl::writePoint3d(int code, const OdGePoint3d& value, int)
{
  writePoint2d(code, OdGePoint2d(value.x, value.y), -1);
  writeDoubleGroup(code + 20, value.z);
}

void OdDbBinaryDxfFilerImpl::writeVector2d(int code, const OdGeVector2d& value, int)
{
  writePoint2d(code, OdGePoint2d(value.x, value.y), -1);
}

void OdDbBinaryDxfFilerImpl::writeVector3d(int code, const OdGeVector3d& value, int)
{
  writePoint3d(code, OdGePoint3d(value.x, value.y, value.z), -1);
}

void OdDbBinaryDxfFilerImpl::writeScale3d(int code, const OdGeScale3d& value, int)
{
  writePoint3d(code, OdGePoint3d(value.sx, value.sy, value.sz), -1);
}

void OdDbBinaryDxfFilerImpl::writeBinaryChunk(int code, const OdUInt8* bytes, OdUInt32 count)
{
  OdUInt32 done = 0;
  while (done < count) {
    // Data is split into pieces of at most 127 bytes, each a full group with its own code and
    // length byte: 300 bytes become 127, 127 and 46. A count of 0 writes nothing, not even a code.
    OdUInt8 piece = OdUInt8(count - done < 127 ? count - done : 127);
    writeCode(code);
    writeRaw(&piece, 1);
    writeRaw(bytes + done, piece);
    done += piece;
  }
}
