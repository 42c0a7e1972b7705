// OdDbAsciiDxfFilerImpl: line formats, number text and string escapes of text DXF.
#include "database/core/host/OdDbReleaseCodes.h"
#include "filers/dxf/OdDbAsciiDxfFilerImpl.h"
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include "database/filing/DxfText.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdErrorWithDetail.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "platform/text/double_digits.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdError.h"
#include "runtime/OdNumberText.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStreamBuf.h"

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>

KIT_RX_DEFINE_DYNAMIC(OdDbAsciiDxfFilerImpl, OdDbCommonDxfFilerImpl);

static const double kPi = 3.14159265358979323846;

OdDbAsciiDxfFilerImpl::OdDbAsciiDxfFilerImpl() { m_valueRead.reserve(1024); }
OdDbAsciiDxfFilerImpl::~OdDbAsciiDxfFilerImpl() = default;

void OdDbAsciiDxfFilerImpl::seek(OdInt64 offset, OdInt32 origin)
{
  flushOutput();
  seekStream(offset, origin);
  m_pending = false;
  m_valueInPlace = false;
}

OdUInt64 OdDbAsciiDxfFilerImpl::tell() const
{
  flushOutput();
  return OdDbCommonDxfFilerImpl::tell();
}

void OdDbAsciiDxfFilerImpl::setController(OdDbFilerController* controller)
{
  flushOutput();
  OdDbCommonDxfFilerImpl::setController(controller);
}

void OdDbAsciiDxfFilerImpl::setBufferedOutput(bool on)
{
  if (on) {
    if (!m_out) m_out.reset(new char[kOutputBlock]);
    return;
  }
  if (!m_out) return;
  flushOutput();
  m_out.reset();
}

void OdDbAsciiDxfFilerImpl::flushOutput() const
{
  if (!m_outUsed) return;
  const size_t n = m_outUsed;
  m_outUsed = 0;
  stream()->putBytes(m_out.get(), OdUInt32(n));
}

int OdDbAsciiDxfFilerImpl::precision() const { return m_precision; }

void OdDbAsciiDxfFilerImpl::setPrecision(int places)
{
  m_precision = places;
  m_threshold = odDxfPrecisionThreshold(places);
}

OdUInt64 OdDbAsciiDxfFilerImpl::lineNumber() const { return m_line; }
OdUInt64 OdDbAsciiDxfFilerImpl::nextGroupPosition() const { return m_pending ? m_groupStart : readPosition(); }
OdUInt64 OdDbAsciiDxfFilerImpl::nextGroupLine() const { return m_pending ? m_groupStartLine : m_line; }
void OdDbAsciiDxfFilerImpl::setLineNumber(OdUInt64 line) { m_line = line; }

// ---- reading -------------------------------------------------------------------------

// The longest group-code line read: a group-code line holds a number. A value line is read
// whole however long (a text of a million letters is a text, as in binary DXF): it grows only
// with the bytes the file holds, so nothing is allocated that the input does not bring.
static const size_t kCodeLineLimit = 256;
static const size_t kValueLineLimit = SIZE_MAX;

namespace {
[[noreturn]] void throwTooLong(OdResult tooLong, OdUInt64 line, size_t limit)
{
  char detail[96];
  std::snprintf(detail, sizeof detail, ", line %" PRIu64 ": longer than %zu bytes", line, limit);
  throw odErrorWithDetail(tooLong, OdString(detail, 0));
}
}  // namespace

void OdDbAsciiDxfFilerImpl::readLineAhead(OdStreamBuf* s, std::string& line, size_t limit, OdResult tooLong)
{
  if (m_ahead.atEnd(s)) throw OdError(eUnexpectedEndOfFile);
  line.clear();
  if (!m_ahead.available()) m_ahead.fill(s);
  for (;;) {
    const char* from = m_ahead.data();
    const size_t held = m_ahead.available();
    const char* lineFeed = static_cast<const char*>(std::memchr(from, '\n', held));
    const size_t scanned = lineFeed ? size_t(lineFeed - from) : held;
    const char* carriageReturn = static_cast<const char*>(std::memchr(from, '\r', scanned));
    const size_t i = carriageReturn ? size_t(carriageReturn - from) : scanned;
    // More than limit bytes before the line's end is too long.
    if (line.size() + i > limit) throwTooLong(tooLong, m_line + 1, limit);
    if (i < held) {
      const char c = from[i];
      line.append(from, i);
      m_ahead.advance(i + 1);
      // A pair of line-end characters of either order ends one line.
      if (m_ahead.available() || m_ahead.fill(s)) {
        const char d = *m_ahead.data();
        if ((c == '\r' && d == '\n') || (c == '\n' && d == '\r')) m_ahead.advance(1);
      }
      return;
    }
    line.append(from, held);
    m_ahead.advance(held);
    if (!m_ahead.fill(s)) return;
  }
}

void OdDbAsciiDxfFilerImpl::readLine(std::string& line, size_t limit, OdResult tooLong)
{
  OdStreamBuf* s = stream();
  if (m_ahead.isOn()) {
    readLineAhead(s, line, limit, tooLong);
    return;
  }
  if (s->isEof()) throw OdError(eUnexpectedEndOfFile);
  // Streams without a length are read byte by byte.
  if (m_bulkReads < 0) m_bulkReads = streamHasLength(s) ? 1 : 0;
  line.clear();
  if (m_bulkReads == 1) {
    // A block at a time, the first one short (most lines are), the line's end found by
    // memchr; the position is set back to just after the line's end.
    char block[512];
    OdUInt32 room = 64;
    OdUInt64 left = s->length() - s->tell();
    while (left > 0) {
      const OdUInt32 take = OdUInt32(left < room ? left : room);
      room = sizeof block;
      s->getBytes(block, take);
      left -= take;
      const char* lineFeed = static_cast<const char*>(std::memchr(block, '\n', take));
      const OdUInt32 scanned = lineFeed ? OdUInt32(lineFeed - block) : take;
      const char* carriageReturn = static_cast<const char*>(std::memchr(block, '\r', scanned));
      const OdUInt32 i = carriageReturn ? OdUInt32(carriageReturn - block) : scanned;
      // More than limit bytes before the line's end is too long.
      if (line.size() + i > limit) throwTooLong(tooLong, m_line + 1, limit);
      if (i < take) {
        const char c = block[i];
        line.append(block, i);
        OdUInt32 used = i + 1;
        bool pairKnown = false;
        if (used < take) {
          const char d = block[used];
          if ((c == '\r' && d == '\n') || (c == '\n' && d == '\r')) ++used;
          pairKnown = true;
        }
        if (used < take) s->seek(-OdInt64(take - used), kOdSeekFromCurrent);
        if (!pairKnown && left > 0) {
          const char d = char(s->getByte());
          if (!((c == '\r' && d == '\n') || (c == '\n' && d == '\r'))) s->seek(-1, kOdSeekFromCurrent);
        }
        return;
      }
      line.append(block, take);
    }
    return;
  }
  while (!s->isEof()) {
    char c = char(s->getByte());
    if (line.size() == limit && c != '\r' && c != '\n') throwTooLong(tooLong, m_line + 1, limit);
    if (c == '\r' || c == '\n') {
      if (!s->isEof()) {
        char d = char(s->getByte());
        bool pair = (c == '\r' && d == '\n') || (c == '\n' && d == '\r');
        if (!pair) s->seek(-1, kOdSeekFromCurrent);
      }
      return;
    }
    line += c;
  }
  return;
}

// One to five decimal digits after leading white space; the ten-thousands digit counts only
// when it is 0 to 3.
// -1 when the line holds no such number.
static inline int groupCodeOf(const char* line, size_t size)
{
  size_t i = 0;
  // A space, or a tab, line feed, vertical tab, form feed or carriage return (9 to 13).
  while (i < size && (line[i] == ' ' || unsigned(line[i] - '\t') < 5u)) ++i;
  const size_t start = i;
  int value = 0;
  while (i < size && unsigned(line[i] - '0') < 10u) {
    if (i - start == 5) return -1;
    value = value * 10 + (line[i] - '0');
    ++i;
  }
  if (i == start) return -1;
  if (i - start == 5 && line[start] > '3') value -= (line[start] - '0') * 10000;
  return value;
}

// The number of a value line as odStringToDouble reads it (leading white space passed over,
// then the number), without measuring the line again.
static double valueNumber(const char* line, size_t size)
{
  size_t i = 0;
  while (i < size && (line[i] == ' ' || unsigned(line[i] - '\t') < 5u)) ++i;
  return platform::parseDecimal(line + i, size - i, nullptr);
}

template <class Line>
static double valueNumber(const Line& line)
{
  return valueNumber(line.data(), line.size());
}

static int parseGroupCode(const std::string& line)
{
  const int code = groupCodeOf(line.data(), line.size());
  if (code < 0) throw OdError(eInvalidGroupCode);
  return code;
}

namespace {
// The length of the line at from (its end not counted) and where the next one starts, as
// readLineAhead reads it; false when the bytes held end first.
bool lineHeld(const char* from, size_t held, size_t& length, size_t& next)
{
  const char* lineFeed = static_cast<const char*>(std::memchr(from, '\n', held));
  const size_t scanned = lineFeed ? size_t(lineFeed - from) : held;
  const char* carriageReturn = static_cast<const char*>(std::memchr(from, '\r', scanned));
  length = carriageReturn ? size_t(carriageReturn - from) : scanned;
  // The character after the line's end must be held too: it may be the end's second half.
  if (length + 1 >= held) return false;
  const char c = from[length], d = from[length + 1];
  next = length + ((c == '\r' && d == '\n') || (c == '\n' && d == '\r') ? 2 : 1);
  return true;
}

// A group at the start of the bytes held, as readPair reads it: its code line, and unless
// stopAt(code) ends the walk there, its value line.
struct HeldTextGroup
{
  int code = -1;                // -1: the code line is not held whole or holds no group code
  bool stopped = false;         // stopAt took the code; the value line is not looked at
  const char* value = nullptr;  // null: the value line is not held whole (or not looked at)
  size_t valueLength = 0;
  size_t size = 0;  // the bytes of both lines
};

// lineHeld for a group code line, which is short: a walk of its bytes costs less than two
// searches. false also for a line longer than a code line may be.
bool codeLineHeld(const char* from, size_t held, size_t& length, size_t& next)
{
  const size_t most = held < kCodeLineLimit + 1 ? held : kCodeLineLimit + 1;
  size_t i = 0;
  while (i < most && from[i] != '\n' && from[i] != '\r') ++i;
  if (i > kCodeLineLimit || i + 1 >= held) return false;
  const char c = from[i], d = from[i + 1];
  length = i;
  next = i + ((c == '\r' && d == '\n') || (c == '\n' && d == '\r') ? 2 : 1);
  return true;
}

template <class StopAt>
HeldTextGroup heldGroup(const char* from, size_t held, StopAt stopAt)
{
  HeldTextGroup group;
  size_t length = 0, next = 0;
  if (!codeLineHeld(from, held, length, next)) return group;
  group.code = groupCodeOf(from, length);
  if (group.code < 0) return group;
  group.stopped = stopAt(group.code);
  if (group.stopped) return group;
  size_t valueNext = 0;
  if (!lineHeld(from + next, held - next, length, valueNext)) return group;
  group.value = from + next;
  group.valueLength = length;
  group.size = next + valueNext;
  return group;
}
}  // namespace

int OdDbAsciiDxfFilerImpl::codeAfter(bool (*skip)(int code))
{
  if (m_pending && !skip(m_code)) return m_code;
  OdStreamBuf* s = stream();
  if (!m_ahead.isOn() || !m_ahead.ensure(s, 1)) return -1;
  const char* from = m_ahead.data();
  size_t held = m_ahead.available();
  for (;;) {
    // The value lines of the groups passed are passed over unread.
    const HeldTextGroup group = heldGroup(from, held, [skip](int code) { return code != 999 && !skip(code); });
    if (group.stopped) return group.code;
    if (!group.value) return -1;
    from += group.size;
    held -= group.size;
  }
}

bool OdDbAsciiDxfFilerImpl::readPairHeld()
{
  OdStreamBuf* s = stream();
  if (!m_ahead.isOn() || !m_ahead.ensure(s, 1)) return false;
  const char* from = m_ahead.data();
  size_t held = m_ahead.available();
  size_t taken = 0;
  for (;;) {
    const HeldTextGroup group = heldGroup(from, held, [](int) { return false; });
    if (!group.value) {
      // Comments passed stay passed; the rest is read line by line (and its faults raised).
      m_ahead.advance(taken);
      return false;
    }
    m_groupStart = m_ahead.position() + taken;
    m_groupStartLine = m_line;
    m_line += 2;
    m_code = group.code;
    taken += group.size;
    if (group.code != 999) {
      m_value.assign(group.value, group.valueLength);
      m_ahead.advance(taken);
      return true;
    }
    from += group.size;
    held -= group.size;
  }
}

void OdDbAsciiDxfFilerImpl::readPair()
{
  m_valueInPlace = false;
  if (readPairHeld()) {
    m_pending = true;
    return;
  }
  do {
    m_groupStart = readPosition();
    m_groupStartLine = m_line;
    readLine(m_codeLine, kCodeLineLimit, eInvalidGroupCode);
    ++m_line;
    m_code = parseGroupCode(m_codeLine);
    readLine(m_valueRead, kValueLineLimit, eStringTooLong);
    m_value.assign(m_valueRead.data(), m_valueRead.size());
    ++m_line;
  } while (m_code == 999);
  m_pending = true;
}

void OdDbAsciiDxfFilerImpl::ensureGroup()
{
  if (!m_pending) readPair();
}

int OdDbAsciiDxfFilerImpl::nextCode()
{
  ensureGroup();
  m_pending = false;
  return m_code;
}

void OdDbAsciiDxfFilerImpl::pushBack()
{
  if (m_valueInPlace) {
    // The group's value was not kept: it is read again from where the group starts.
    m_valueInPlace = false;
    m_ahead.seekTo(stream(), m_groupStart);
    m_line = m_groupStartLine;
    readPair();
    return;
  }
  m_pending = true;
}

bool OdDbAsciiDxfFilerImpl::atEndOfObjectData()
{
  ensureGroup();
  return m_code == 0 || m_code == 100 || m_code == 1001;
}

bool OdDbAsciiDxfFilerImpl::nextCodeInData(int& code)
{
  ensureGroup();
  if (m_code == 0 || m_code == 100 || m_code == 1001) return false;
  m_pending = false;
  code = m_code;
  return true;
}

bool OdDbAsciiDxfFilerImpl::atObjectEnd()
{
  ensureGroup();
  return m_code == 0;
}

bool OdDbAsciiDxfFilerImpl::atXData()
{
  ensureGroup();
  return m_code == 1001;
}

bool OdDbAsciiDxfFilerImpl::atSubclass(const OdString& name)
{
  ensureGroup();
  if (m_code != 100) return false;
  // Markers are ASCII: the bytes are compared with the name when both are.
  const OdChar* expected = name.c_str();
  const size_t length = size_t(name.getLength());
  // The usual case first: the marker holds the name's characters byte for byte (the name
  // plain ASCII, so that no decoding could make another text of the bytes).
  if (m_value.size() == length) {
    size_t same = 0;
    while (same < length && expected[same] < 128 && expected[same] != '^' && expected[same] != '\\' &&
           OdChar(static_cast<unsigned char>(m_value[same])) == expected[same])
      ++same;
    if (same == length) {
      m_pending = false;
      return true;
    }
  }
  bool ascii = true;
  for (size_t i = 0; ascii && i < m_value.size(); ++i) ascii = static_cast<unsigned char>(m_value[i]) < 128 && m_value[i] != '^' && m_value[i] != '\\';
  for (size_t i = 0; ascii && i < length; ++i) ascii = expected[i] < 128;
  if (ascii) {
    if (m_value.size() != length) return false;
    for (size_t i = 0; i < length; ++i)
      if (OdChar(static_cast<unsigned char>(m_value[i])) != expected[i]) return false;
    m_pending = false;
    return true;
  }
  OdString text;
  readString(text);
  if (text.compare(name) != 0) return false;
  m_pending = false;
  return true;
}

bool OdDbAsciiDxfFilerImpl::takeIf(int code)
{
  if (m_pending) return false;  // a group left pending by an earlier read is not ours
  // With bytes read ahead, none left to hold is the end (and what ensure holds, readPair reads).
  if (m_ahead.isOn() ? m_ahead.ensure(stream(), 1) == 0 : stream()->isEof()) return false;
  readPair();
  if (m_code != code) return false;
  m_pending = false;
  return true;
}

bool OdDbAsciiDxfFilerImpl::takeNumberIf(int code, double& value)
{
  if (m_pending) return false;
  // A wanted group held whole is read in place: its value is not copied out of the bytes
  // read ahead.
  if (m_ahead.isOn() && m_ahead.ensure(stream(), 1)) {
    const HeldTextGroup group = heldGroup(m_ahead.data(), m_ahead.available(), [code](int c) { return c != code; });
    if (group.value) {
      m_groupStart = m_ahead.position();
      m_groupStartLine = m_line;
      m_line += 2;
      m_code = code;
      value = valueNumber(group.value, group.valueLength);
      m_ahead.advance(group.size);
      m_valueInPlace = true;
      return true;
    }
  }
  if (!takeIf(code)) return false;
  value = valueNumber(m_value);
  return true;
}

// Leading white space, an optional sign, digits up to the first other character.
template <class Line>
static OdInt64 parseInteger(const Line& line)
{
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n' ||
                             line[i] == '\v' || line[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  OdUInt64 value = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') value = value * 10 + OdUInt64(line[i++] - '0');
  return OdInt64(negative ? (0 - value) : value);
}

namespace {
// Bytes that read as text unchanged: no code page, caret or escape step applies.
bool plainText(const char* bytes, size_t length)
{
  for (size_t i = 0; i < length; ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 32 || b >= 127 || b == '^' || b == '\\') return false;
  }
  return true;
}
}  // namespace

OdUInt64 OdDbAsciiDxfFilerImpl::textHandle()
{
  // Plain bytes are the text's characters: read in place, without a string made of them.
  if (plainText(m_value.data(), m_value.size())) return OdDbHandle::fromText(m_value.data(), int(m_value.size()));
  return OdDbCommonDxfFilerImpl::textHandle();
}

// Printable ASCII without a caret (an escape of the text form) or a backslash (which may
// start a \U+ or \M+ escape) reads as its own characters.
static bool plainValueByte(unsigned char b) { return b >= 32 && b < 127 && b != '^' && b != '\\'; }

bool OdDbAsciiDxfFilerImpl::valueAsOwnBytes(const char*& bytes, size_t& size)
{
  const size_t n = m_value.size();
  for (size_t i = 0; i < n; ++i)
    if (!plainValueByte(static_cast<unsigned char>(m_value[i]))) return false;
  bytes = m_value.data();
  size = n;
  return true;
}

void OdDbAsciiDxfFilerImpl::readString(OdString& value)
{
  // Plain ASCII needs no decoding and no caret step (a backslash may start a \U+ or \M+
  // escape).
  const size_t n = m_value.size();
  if (n < 256) {
    OdChar wide[256];
    bool plain = true;
    for (size_t i = 0; plain && i < n; ++i) {
      const unsigned char b = static_cast<unsigned char>(m_value[i]);
      plain = plainValueByte(b);
      wide[i] = OdChar(b);
    }
    if (plain) {
      value = OdString(wide, int(n));
      return;
    }
  }
  bool utf8 = fileVersion() >= kDbRelease2007Early;
  value = dxfDecodeCarets(dxfBytesToText(m_value.data(), m_value.size(), utf8, textCodePage()));
}

OdAnsiString OdDbAsciiDxfFilerImpl::readAnsiString()
{
  std::string out;
  for (size_t i = 0; i < m_value.size(); ++i) {
    if (m_value[i] == '^' && i + 1 < m_value.size()) {
      char c = m_value[++i];
      out += c == ' ' ? '^' : char(c - 64);
    } else {
      out += m_value[i];
    }
  }
  return OdAnsiString(out.data(), int(out.size()));
}

bool OdDbAsciiDxfFilerImpl::readBool() { return parseInteger(m_value) != 0; }
OdInt8 OdDbAsciiDxfFilerImpl::readInt8() { return OdInt8(parseInteger(m_value)); }
OdInt16 OdDbAsciiDxfFilerImpl::readInt16() { return OdInt16(parseInteger(m_value)); }
OdInt32 OdDbAsciiDxfFilerImpl::readInt32() { return OdInt32(parseInteger(m_value)); }
OdInt64 OdDbAsciiDxfFilerImpl::readInt64() { return parseInteger(m_value); }
OdUInt8 OdDbAsciiDxfFilerImpl::readUInt8() { return OdUInt8(parseInteger(m_value)); }
OdUInt16 OdDbAsciiDxfFilerImpl::readUInt16() { return OdUInt16(parseInteger(m_value)); }
OdUInt32 OdDbAsciiDxfFilerImpl::readUInt32() { return OdUInt32(parseInteger(m_value)); }
OdUInt64 OdDbAsciiDxfFilerImpl::readUInt64() { return OdUInt64(parseInteger(m_value)); }

OdUInt64 OdDbAsciiDxfFilerImpl::readHandle() { return OdDbHandle::fromText(m_value.data(), int(m_value.size())); }

OdDbObjectId OdDbAsciiDxfFilerImpl::readObjectId()
{
  OdUInt64 handle = readHandle();
  if (handle == 0) return OdDbObjectId();
  return OdDbAccess::idFromHandle(database(), handle, true);
}

double OdDbAsciiDxfFilerImpl::readDouble()
{
  double value = valueNumber(m_value);
  if (odDxfGroupCodeKind(m_code) == kDxfAngle) value = value * kPi / 180.0;
  return value;
}

double OdDbAsciiDxfFilerImpl::readAngle()
{
  double value = valueNumber(m_value);
  if (fileVersion() <= kDbRelease12) value = value - std::floor(value / 360.0) * 360.0;
  return value * kPi / 180.0;
}

void OdDbAsciiDxfFilerImpl::readPoint2d(OdGePoint2d& value)
{
  int code = m_code;
  value.x = valueNumber(m_value);
  value.y = 0.0;
  double z = 0.0;
  if (takeNumberIf(code + 10, value.y)) takeNumberIf(code + 20, z);  // a z coordinate is passed over
}

void OdDbAsciiDxfFilerImpl::readPoint3d(OdGePoint3d& value)
{
  int code = m_code;
  value.x = valueNumber(m_value);
  value.y = value.z = 0.0;
  if (takeNumberIf(code + 10, value.y) && takeNumberIf(code + 20, value.z)) takeSecondPointPair(code, value);
}

bool OdDbAsciiDxfFilerImpl::takeCoordinateIf(int code, double& value) { return takeNumberIf(code, value); }

void OdDbAsciiDxfFilerImpl::readVector2d(OdGeVector2d& value)
{
  int code = m_code;
  value.x = valueNumber(m_value);
  value.y = 0.0;
  takeNumberIf(code + 10, value.y);
}

void OdDbAsciiDxfFilerImpl::readVector3d(OdGeVector3d& value)
{
  OdGePoint3d p;
  readPoint3d(p);
  value = OdGeVector3d(p.x, p.y, p.z);
}

void OdDbAsciiDxfFilerImpl::readScale3d(OdGeScale3d& value)
{
  int code = m_code;
  value.sx = valueNumber(m_value);
  value.sy = value.sz = 1.0;
  if (takeNumberIf(code + 10, value.sy)) takeNumberIf(code + 20, value.sz);
}

namespace {
// The value of each hexadecimal digit by its byte; any other byte counts as 0.
struct HexDigits
{
  OdUInt8 value[256] = {};
  HexDigits()
  {
    for (int c = '0'; c <= '9'; ++c) value[c] = OdUInt8(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) value[c] = OdUInt8(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c) value[c] = OdUInt8(c - 'a' + 10);
  }
};
const HexDigits kHexDigits;
inline OdUInt8 hexDigit(char c) { return kHexDigits.value[static_cast<unsigned char>(c)]; }

// The byte of each pair of digits by the two bytes as one 16-bit word of this host, made at
// the first chunk read: one look-up a byte instead of two.
struct HexPairs
{
  OdUInt8 value[65536];
  HexPairs()
  {
    for (int first = 0; first < 256; ++first)
      for (int second = 0; second < 256; ++second) {
        const char pair[2] = {char(first), char(second)};
        OdUInt16 word;
        std::memcpy(&word, pair, 2);
        value[word] = OdUInt8((hexDigit(pair[0]) << 4) | hexDigit(pair[1]));
      }
  }
};
const HexPairs& hexPairs()
{
  static const HexPairs pairs;
  return pairs;
}
}  // namespace

void OdDbAsciiDxfFilerImpl::readBinaryChunk(OdBinaryData& value)
{
  value = OdBinaryData();
  size_t n = m_value.size();
  if (n == 0) return;
  // An odd count: the first digit stands alone. Every byte is written below.
  value.resizeForOverwrite(OdBinaryData::size_type((n + 1) / 2));
  OdUInt8* out = value.mutableData();
  size_t i = 0;
  if (n % 2 == 1) *out++ = hexDigit(m_value[i++]);
  const OdUInt8* pairs = hexPairs().value;
  const char* digits = m_value.data();
  for (; i + 1 < n; i += 2) {
    OdUInt16 word;
    std::memcpy(&word, digits + i, 2);
    *out++ = pairs[word];
  }
}

// ---- writing -------------------------------------------------------------------------

namespace {
// value right-aligned in width places (as printf's "%*lld"); the length written.
size_t putPadded(char* out, long long value, int width)
{
  char digits[24];
  size_t n = 0;
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  do {
    digits[n++] = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0) digits[n++] = '-';
  size_t k = 0;
  for (size_t pad = n; pad < size_t(width); ++pad) out[k++] = ' ';
  while (n) out[k++] = digits[--n];
  return k;
}

// Copies text with nothing to escape or convert (ASCII from the space up, no caret) to
// narrow; false at the first character that needs more (what was copied up to it is left).
// Eight characters a step where SSE2 is at hand: each is tested against the bounds, and the
// step packs them to bytes.
bool copyPlainAscii(const OdChar* text, int length, char* narrow)
{
  int i = 0;
#if defined(__SSE2__)
  const __m128i below = _mm_set1_epi16(32), above = _mm_set1_epi16(126), caret = _mm_set1_epi16(u'^');
  const auto eight = [&](int at) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    // Signed comparisons: a unit from 0x8000 up counts as below the space.
    const __m128i bad = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(units, below), _mm_cmpgt_epi16(units, above)),
                                     _mm_cmpeq_epi16(units, caret));
    if (_mm_movemask_epi8(bad)) return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(narrow + at), _mm_packus_epi16(units, units));
    return true;
  };
  for (; i + 8 <= length; i += 8)
    if (!eight(i)) return false;
  // The last eight characters, some of the last step's again among them.
  if (i < length && length >= 8) {
    if (!eight(length - 8)) return false;
    i = length;
  }
#endif
  for (; i < length; ++i) {
    const OdChar c = text[i];
    if (c < 32 || c > 126 || c == u'^') return false;
    narrow[i] = char(c);
  }
  return true;
}

// The code line of each group code that DXF has (0 to 1071): the code right-aligned in
// three places and CR LF, made at compile time; eight bytes a code so that one copy puts it.
struct CodeLines
{
  static const int kCount = 1072;
  char text[kCount][8] = {};
  unsigned char length[kCount] = {};
  constexpr CodeLines()
  {
    for (int code = 0; code < kCount; ++code) {
      char digits[4] = {};
      int n = 0;
      for (int v = code; n == 0 || v; v /= 10) digits[n++] = char('0' + v % 10);
      int k = 0;
      for (int pad = n; pad < 3; ++pad) text[code][k++] = ' ';
      while (n) text[code][k++] = digits[--n];
      text[code][k++] = '\r';
      text[code][k++] = '\n';
      length[code] = (unsigned char)k;
    }
  }
};
constexpr CodeLines kCodeLines;

// The group code right-aligned in three places and CR LF; out holds 8 bytes at least.
size_t putCodeLine(char* out, int code)
{
  if (code >= 0 && code < CodeLines::kCount) {
    std::memcpy(out, kCodeLines.text[code], 8);
    return kCodeLines.length[code];
  }
  size_t n = putPadded(out, code, 3);
  out[n++] = '\r';
  out[n++] = '\n';
  return n;
}
}  // namespace

char* OdDbAsciiDxfFilerImpl::startLine(int code, size_t most, size_t& n)
{
  char* line = outputRoom(most + 16);
  if (line) n = putCodeLine(line, code);
  return line;
}

// A group goes into the output block, or else to the stream in one write: the code
// right-aligned in three places and the value, each line ended by CR LF.
void OdDbAsciiDxfFilerImpl::writeText(int code, const char* bytes, size_t length)
{
  char small[256];
  const size_t need = length + 32;
  char* line = outputRoom(need);
  const bool inBlock = line != nullptr;
  if (inBlock) {
  } else if (need > sizeof small) {
    if (m_lineBuffer.size() < need) m_lineBuffer.resize(need);
    line = &m_lineBuffer[0];
  } else {
    line = small;
  }
  size_t n = putCodeLine(line, code);
  if (length) std::memcpy(line + n, bytes, length);
  n += length;
  line[n++] = '\r';
  line[n++] = '\n';
  if (inBlock)
    m_outUsed += n;
  else
    stream()->putBytes(line, OdUInt32(n));
}

void OdDbAsciiDxfFilerImpl::writeString(int code, const OdString& value)
{
  const OdChar* text = value.c_str();
  const int length = value.getLength();
  // Plain text goes straight into the output block (a step may put eight bytes past it).
  size_t n = 0;
  if (length < 240) {
    if (char* line = startLine(code, size_t(length) + 8, n)) {
      if (copyPlainAscii(text, length, line + n)) {
        endLine(line, n + size_t(length));
        return;
      }
    } else {
      char narrow[248];
      if (copyPlainAscii(text, length, narrow)) {
        writeText(code, narrow, size_t(length));
        return;
      }
    }
  }
  bool utf8 = fileVersion() >= kDbRelease2007Early;
  int cp = textCodePage();
  std::string bytes = dxfTextToBytes(value, utf8, cp);
  writeText(code, dxfCaretEscape(bytes, !utf8 && odIsDoubleByteCodePage(OdCodePageId(cp))));
}

void OdDbAsciiDxfFilerImpl::writeName(int code, const OdString& value) { writeString(code, value); }

void OdDbAsciiDxfFilerImpl::writeAnsiString(int code, const OdAnsiString& text)
{
  int cp = fileVersion() < kDbRelease2007Early ? OdDbAccess::codePage(database()) : 0;
  writeText(code, dxfCaretEscape(std::string(text.c_str(), size_t(text.getLength())),
                                 odIsDoubleByteCodePage(OdCodePageId(cp))));
}

void OdDbAsciiDxfFilerImpl::writeInteger(int code, long long value, int width)
{
  size_t n = 0;
  if (char* line = startLine(code, 32, n)) {
    endLine(line, n + putPadded(line + n, value, width));
    return;
  }
  char text[32];
  writeText(code, text, putPadded(text, value, width));
}

void OdDbAsciiDxfFilerImpl::writeBool(int code, bool value) { writeInteger(code, value ? 1 : 0, 6); }
void OdDbAsciiDxfFilerImpl::writeInt8(int code, OdInt8 value) { writeInteger(code, value, 6); }
void OdDbAsciiDxfFilerImpl::writeUInt8(int code, OdUInt8 value) { writeInteger(code, value, 6); }
void OdDbAsciiDxfFilerImpl::writeInt16(int code, OdInt16 value) { writeInteger(code, value, 6); }
void OdDbAsciiDxfFilerImpl::writeUInt16(int code, OdUInt16 value) { writeInteger(code, value, 6); }
void OdDbAsciiDxfFilerImpl::writeInt32(int code, OdInt32 value) { writeInteger(code, value, 9); }
void OdDbAsciiDxfFilerImpl::writeUInt32(int code, OdUInt32 value) { writeInt32(code, OdInt32(value)); }
void OdDbAsciiDxfFilerImpl::writeInt64(int code, OdInt64 value) { writeInteger(code, value, 18); }
void OdDbAsciiDxfFilerImpl::writeUInt64(int code, OdUInt64 value) { writeInt64(code, OdInt64(value)); }

void OdDbAsciiDxfFilerImpl::writeHandle(int code, OdUInt64 value)
{
  size_t n = 0;
  if (char* line = startLine(code, 17, n)) {
    endLine(line, n + size_t(odDbHandleToHex(value, line + n)));
    return;
  }
  char text[17];
  writeText(code, text, size_t(odDbHandleToHex(value, text)));
}

void OdDbAsciiDxfFilerImpl::writeObjectId(int code, const OdDbObjectId& id)
{
  writeHandle(code, id.isErased() ? 0 : OdUInt64(id.getHandle()));
  noteOwnedId(code, id);
}

// Sixteen places at most, and the exponent form is shorter.
static_assert(OdDbAsciiDxfFilerImpl::kDoubleTextRoom >= 16 + platform::kFixedTextRoom, "room for the fixed text");

namespace {
const double kTens[17] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};

// The eight decimal digits of v (below 10^8) as byte values 0 to 9, the first digit in the
// lowest byte: v split into two halves of four digits, each into two pairs, each pair into two
// digits, every lane at once (the multiply-and-shift quotients are exact in these ranges).
inline OdUInt64 eightDigits(OdUInt32 v)
{
  OdUInt64 x = OdUInt64(v / 10000) | OdUInt64(v % 10000) << 32;
  OdUInt64 q = ((x * 10486) >> 20) & 0x0000007F0000007FULL;  // each four-digit lane / 100
  x = q | (x - q * 100) << 16;
  q = ((x * 103) >> 10) & 0x000F000F000F000FULL;  // each pair / 10
  return q | (x - q * 10) << 8;
}

// The eight digits of eightDigits as text.
inline void putAsciiDigits(char* out, OdUInt64 digits)
{
  digits += 0x3030303030303030ULL;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::memcpy(out, &digits, 8);
#else
  for (int i = 0; i < 8; ++i) out[i] = char(digits >> (8 * i));
#endif
}

// The decimal digits of v (1 at least, below 10^16): the bits' count times log10(2) gives the
// count or one more, which a comparison with the power of ten settles.
inline int decimalDigits(OdUInt64 v)
{
  static const OdUInt64 kPowers[17] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL,
                                       100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL,
                                       1000000000000ULL, 10000000000000ULL, 100000000000000ULL,
                                       1000000000000000ULL, 10000000000000000ULL};
  const int guess = ((64 - __builtin_clzll(v)) * 1233) >> 12;  // 1233 / 4096 is just above log10(2)
  return guess + (v >= kPowers[guess] ? 1 : 0);
}

// The text of x at n places (0 to 16) found by integer arithmetic, trailing zeros dropped
// but one place kept: x times ten to the n, exactly the sum p + err (err from the fused
// product), rounded to the integer m, which is x correctly rounded at n places. Below 2^52 a
// unit of m is more than one unit in the last place of x, so the shortest digits that read
// back as x, when they need no more than n places, are m's digits too: the text is the one
// the general conversion gives either way. From 2^52 to 2^53 those digits, when there are
// any, are m's or a neighbour's: m serves when no neighbour reads back as x. 0 (the general
// conversion decides) when the scaled value is below 1 or not below 2^53, lies exactly
// halfway, or a neighbour of m reads back.
size_t scaledFixedText(double x, int n, char* out)
{
  const double a = std::fabs(x);
  const double p = a * kTens[n];
  if (!(p >= 1.0 && p < 9007199254740992.0)) return 0;
  const double err = std::fma(a, kTens[n], -p);
  const unsigned long long whole = (unsigned long long)p;
  const double half = (p - double(whole)) - 0.5;  // exact: a multiple of p's last place
  if (half == 0 && err == 0) return 0;
  const unsigned long long m = whole + (half > 0 || (half == 0 && err > 0) ? 1 : 0);
  if (p >= 4503599627370496.0) {
    // p is whole here: a product error of a half is a value halfway.
    if (std::fabs(err) >= 0.5 || m + 1 > 9007199254740992ULL) return 0;
    if (double(m - 1) / kTens[n] == a || double(m + 1) / kTens[n] == a) return 0;
  }
  // m's sixteen digits, zeros in front (m is below 2^53, under 10^16).
  char digits[32];
  const OdUInt64 high = eightDigits(OdUInt32(m / 100000000u)), low = eightDigits(OdUInt32(m % 100000000u));
  putAsciiDigits(digits, high);
  putAsciiDigits(digits + 8, low);
  std::memset(digits + 16, '0', 16);  // what the sixteen-byte copies below read past the digits
  // The zeros in front of m's first digit and after its last (m is 1 at least).
  const int leading = high ? __builtin_ctzll(high) / 8 : 8 + __builtin_ctzll(low) / 8;
  const int trailing = low ? __builtin_clzll(low) / 8 : 8 + __builtin_clzll(high) / 8;
  const int k = 16 - leading;  // m's digits
  char* o = out;
  if (std::signbit(x)) *o++ = '-';
  if (k <= n) {
    *o++ = '0';
  } else {
    std::memcpy(o, digits + leading, 16);
    o += k - n;
  }
  if (n == 0) return size_t(o - out);
  *o++ = '.';
  // The places, trailing zeros dropped but one place kept.
  std::memcpy(o, digits + 16 - n, 16);
  o += trailing < n ? n - trailing : 1;
  return size_t(o - out);
}
}  // namespace

size_t OdDbAsciiDxfFilerImpl::doubleText(double x, int places, char* out) const
{
  double threshold = m_threshold;
  int n = m_precision;
  if (places != -1) {
    // A writer's own places (16 for the reals genuine files keep in full) never pass the
    // places the save asked for.
    n = places < 0 ? 0 : (places > m_precision ? m_precision : places);
    threshold = odDxfPrecisionThreshold(n);
  }
  double a = std::fabs(x);
  if (a < threshold) {
    std::memcpy(out, "0.0", 3);
    return 3;
  }
  if (a >= 1e16) {
    if (std::isinf(x)) x = x < 0 ? -DBL_MAX : DBL_MAX;
    if (n == 16) n = 15;
    std::string t = odFormatDoubleText(x, 'E', n, 0);
    size_t e = t.find('E');
    if (e != std::string::npos && e + 2 < t.size()) {
      std::string digits = t.substr(e + 2);
      if (digits.size() == 3) digits = digits[0] == '0' ? digits.substr(1) : std::string("99");
      t = t.substr(0, e + 2) + digits;
    }
    std::memcpy(out, t.data(), t.size());
    return t.size();
  }
  if (a >= 1.0) {
    // The integer digits (a is below 1e16 here, and a whole power of ten is reached by a
    // exactly when it is by a's whole part).
    const int e = decimalDigits(OdUInt64(a));
    if (e + n > 16) n = 16 - e;
    if (n < 0) n = 0;
  }
  if (n <= 16)
    if (const size_t fast = scaledFixedText(x, n, out)) return fast;
  size_t end = platform::fixedShortestText(x, n, out);
  // Trailing zeros go, but one place stays.
  const void* point = n > 0 ? std::memchr(out, '.', end) : nullptr;
  if (point) {
    const size_t firstPlace = size_t(static_cast<const char*>(point) - out) + 1;
    while (end > firstPlace + 1 && out[end - 1] == '0') --end;
  }
  return end;
}

std::string OdDbAsciiDxfFilerImpl::doubleText(double x, int places) const
{
  char text[kDoubleTextRoom];
  return std::string(text, doubleText(x, places, text));
}

std::string OdDbAsciiDxfFilerImpl::doubleText16(double x)
{
  if (x == 0.0) return "0.0";
  std::string t = odFormatDoubleText(x, 'G', 16, 1);
  size_t e = t.find('E');
  if (e != std::string::npos) {
    size_t digits = e + 2;
    size_t k = digits;
    while (k + 1 < t.size() && t[k] == '0') ++k;
    t.erase(digits, k - digits);
    return t;
  }
  size_t point = t.find('.');
  if (point == std::string::npos) return t + ".0";
  size_t end = t.size();
  while (end > point + 2 && t[end - 1] == '0') --end;
  t.resize(end);
  if (t.size() == point + 1) t += '0';
  return t;
}

void OdDbAsciiDxfFilerImpl::writeDoubleLine(int code, double value, int places)
{
  size_t n = 0;
  if (char* line = startLine(code, kDoubleTextRoom, n)) {
    endLine(line, n + doubleText(value, places, line + n));
    return;
  }
  char text[kDoubleTextRoom];
  writeText(code, text, doubleText(value, places, text));
}

void OdDbAsciiDxfFilerImpl::writeAngle(int code, double value, int precision)
{
  writeDoubleLine(code, value / kPi * 180.0, precision);
}

void OdDbAsciiDxfFilerImpl::writeDouble(int code, double value, int precision)
{
  if (odDxfGroupCodeKind(code) == kDxfAngle) value = value / kPi * 180.0;
  writeDoubleLine(code, value, precision);
}

void OdDbAsciiDxfFilerImpl::writePoint2d(int code, const OdGePoint2d& value, int precision)
{
  writeDoubleLine(code, value.x, precision);
  writeDoubleLine(code + 10, value.y, precision);
}

void OdDbAsciiDxfFilerImpl::writePoint3d(int code, const OdGePoint3d& value, int precision)
{
  writeDoubleLine(code, value.x, precision);
  writeDoubleLine(code + 10, value.y, precision);
  writeDoubleLine(code + 20, value.z, precision);
  if (code > 1000 && fileVersion() <= kDbRelease12) {
    writeDoubleLine(code + 10, value.y, precision);
    writeDoubleLine(code + 20, value.z, precision);
  }
}

// A vector's components at full precision are sixteen significant digits; fewer places
// asked of the save (or of the writer) give the fixed text of the other reals.
void OdDbAsciiDxfFilerImpl::writeVectorComponent(int code, double value, int precision)
{
  if ((precision == -1 ? m_precision : precision) < 16 || m_precision < 16) {
    writeDoubleLine(code, value, precision);
    return;
  }
  writeText(code, doubleText16(value));
}

void OdDbAsciiDxfFilerImpl::writeVector2d(int code, const OdGeVector2d& value, int precision)
{
  writeVectorComponent(code, value.x, precision);
  writeVectorComponent(code + 10, value.y, precision);
}

void OdDbAsciiDxfFilerImpl::writeVector3d(int code, const OdGeVector3d& value, int precision)
{
  writeVectorComponent(code, value.x, precision);
  writeVectorComponent(code + 10, value.y, precision);
  writeVectorComponent(code + 20, value.z, precision);
}

void OdDbAsciiDxfFilerImpl::writeScale3d(int code, const OdGeScale3d& value, int precision)
{
  writeDoubleLine(code, value.sx, precision);
  writeDoubleLine(code + 10, value.sy, precision);
  writeDoubleLine(code + 20, value.sz, precision);
}

namespace {
// The two hexadecimal digits (capitals) of each byte, made at compile time.
struct HexText
{
  char pair[256][2] = {};
  constexpr HexText()
  {
    const char digits[] = "0123456789ABCDEF";
    for (int b = 0; b < 256; ++b) {
      pair[b][0] = digits[b >> 4];
      pair[b][1] = digits[b & 0xF];
    }
  }
};
constexpr HexText kHexText;

// The capital hexadecimal digits of count bytes into out (2 * count characters): sixteen
// bytes a step, then eight, where SSE2 is at hand, the rest by the table.
void putHexDigits(const OdUInt8* bytes, size_t count, char* out)
{
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i low = _mm_set1_epi8(0x0F);
  const __m128i nine = _mm_set1_epi8(9);
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i letters = _mm_set1_epi8('A' - '0' - 10);
  for (; i + 16 <= count; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const __m128i high = _mm_and_si128(_mm_srli_epi16(v, 4), low);
    const __m128i lowDigits = _mm_and_si128(v, low);
    __m128i pairs[2] = {_mm_unpacklo_epi8(high, lowDigits), _mm_unpackhi_epi8(high, lowDigits)};
    for (__m128i& d : pairs)
      d = _mm_add_epi8(_mm_add_epi8(d, zero), _mm_and_si128(_mm_cmpgt_epi8(d, nine), letters));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), pairs[0]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 16), pairs[1]);
  }
  if (i + 8 <= count) {
    const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + i));
    __m128i d = _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(v, 4), low), _mm_and_si128(v, low));
    d = _mm_add_epi8(_mm_add_epi8(d, zero), _mm_and_si128(_mm_cmpgt_epi8(d, nine), letters));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), d);
    i += 8;
  }
#endif
  for (; i < count; ++i) std::memcpy(out + 2 * i, kHexText.pair[bytes[i]], 2);
}
}  // namespace

// Lines of at most 127 bytes (254 digits), the digits put straight into the output block,
// or else into one block of lines that goes to the stream in one write when full.
void OdDbAsciiDxfFilerImpl::writeBinaryChunk(int code, const OdUInt8* bytes, OdUInt32 count)
{
  if (count == 0) {
    writeText(code, nullptr, 0);
    return;
  }
  const OdUInt32 kPiece = 127;
  const size_t kLineRoom = 16 + 2 * kPiece;
  char block[16 * kLineRoom];
  size_t held = 0;  // in block
  for (OdUInt32 done = 0; done < count;) {
    char* line = outputRoom(kLineRoom);
    const bool inBlock = line != nullptr;
    if (!inBlock) {
      if (held + kLineRoom > sizeof block) {
        stream()->putBytes(block, OdUInt32(held));
        held = 0;
      }
      line = block + held;
    }
    const OdUInt32 piece = count - done < kPiece ? count - done : kPiece;
    size_t n = putCodeLine(line, code);
    putHexDigits(bytes + done, piece, line + n);
    n += 2 * size_t(piece);
    line[n++] = '\r';
    line[n++] = '\n';
    if (inBlock)
      m_outUsed += n;
    else
      held += n;
    done += piece;
  }
  if (held) stream()->putBytes(block, OdUInt32(held));
}
