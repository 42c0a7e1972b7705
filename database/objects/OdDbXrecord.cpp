// OdDbXrecord: packing of result buffers, the item iterators, and filing.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/objects/OdDbXrecord.h"
#include <cstring>
#include "database/classes/OdDbClassMacros.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDictionaryImpl.h"
#include "database/filing/OdDbDwgCountedBytes.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbXrecordImpl.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/core/database/OdDbResBufDwg.h"
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbSaveLosses.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdTextCodec.h"
#include "runtime/OdRawDouble.h"

namespace {
const int kDefaultCodePage = 45;

bool isTextKind(int kind) { return kind == kDxfName || kind == kDxfString || kind == kDxfLayerName || kind == kDxfHandle; }

template <class T>
T readLe(const OdUInt8* p)
{
  T v;
  std::memcpy(&v, p, sizeof v);  // the host is little-endian, as the packed bytes are
  return v;
}

template <class T>
void putLe(OdBinaryData& out, T v)
{
  OdUInt8 b[sizeof v];
  std::memcpy(b, &v, sizeof v);
  for (OdUInt8 c : b) out.append(c);
}

// Zero, denormals, infinities and NaNs read as 0.0.
double readPackedDouble(const OdUInt8* p)
{
  return odRawDouble(readLe<OdUInt64>(p));
}

int systemCodePage()
{
  OdRxSystemServices* services = odRuntimeIsRunning() ? odRuntimeSystemServices() : nullptr;
  return services ? int(services->systemCodePage()) : kDefaultCodePage;
}

// The size of the value that follows the code at offset; OdError eInvalidGroupCode for a code without kind,
// 28 for a value that runs past the data.
OdUInt32 valueSizeAt(const OdBinaryData& data, OdUInt32 offset, bool pre2007)
{
  if (offset + 2 > data.length()) throw OdError(eInvalidIndex);
  const OdUInt8* p = data.getPtr() + offset;
  const int code = readLe<OdInt16>(p);
  const int kind = odDxfGroupCodeKind(code);
  auto need = [&](OdUInt32 n) {
    if (offset + 2 + n > data.length()) throw OdError(eInvalidIndex);
  };
  OdUInt32 size = 0;
  if (isTextKind(kind)) {
    need(2);
    OdUInt32 n = readLe<OdUInt16>(p + 2);
    size = pre2007 ? 3 + n : 2 + 2 * n;
  } else {
    switch (kind) {
    case kDxfNone: throw OdError(eInvalidGroupCode);
    case kDxfBool: case kDxfInt8: size = 1; break;
    case kDxfInt16: size = 2; break;
    case kDxfInt32: size = 4; break;
    case kDxfPoint: size = 24; break;
    case kDxfBinaryChunk:
      need(1);
      size = 1u + p[2];
      break;
    default: size = 8; break;
    }
  }
  need(size);
  return size;
}

// The text of a text item's value (behind its code).
OdString textAt(const OdUInt8* v, bool pre2007)
{
  const int n = readLe<OdUInt16>(v);
  if (pre2007) return n ? OdString(reinterpret_cast<const char*>(v + 3), n, v[2]) : OdString();
  OdString text;
  OdChar* buffer = text.getBuffer(n);
  for (int i = 0; i < n; ++i) buffer[i] = OdChar(readLe<OdUInt16>(v + 2 + 2 * i));
  text.releaseBuffer(n);
  return text;
}

OdResBufPtr itemAt(const OdBinaryData& data, OdUInt32 offset, bool pre2007)
{
  const OdUInt32 size = valueSizeAt(data, offset, pre2007);
  (void)size;
  const OdUInt8* p = data.getPtr() + offset;
  const int code = readLe<OdInt16>(p);
  const OdUInt8* v = p + 2;
  OdResBufPtr rb = OdResBuf::newRb(code);
  const int kind = odDxfGroupCodeKind(code);
  if (isTextKind(kind)) {
    rb->setString(textAt(v, pre2007));
    return rb;
  }
  switch (kind) {
  case kDxfBool: rb->setBool(*v != 0); break;
  case kDxfInt8: rb->setInt8(OdInt8(*v)); break;
  case kDxfInt16: rb->setInt16(readLe<OdInt16>(v)); break;
  case kDxfInt32: rb->setInt32(readLe<OdInt32>(v)); break;
  case kDxfDouble: case kDxfAngle: rb->setDouble(readPackedDouble(v)); break;
  case kDxfPoint: rb->setPoint3d(OdGePoint3d(readPackedDouble(v), readPackedDouble(v + 8), readPackedDouble(v + 16))); break;
  case kDxfBinaryChunk: {
    OdBinaryData bytes;
    bytes.insertRange(0, v + 1, v + 1 + v[0]);
    rb->setBinaryChunk(bytes);
    break;
  }
  case kDxfInt64: rb->setInt64(readLe<OdInt64>(v)); break;
  default: rb->setHandle(readLe<OdUInt64>(v)); break;  // ids: the handle, least significant byte first
  }
  return rb;
}

class OdDbXrecordIteratorImpl : public OdDbXrecordIterator
{
public:
  OdDbXrecordIteratorImpl(const OdDbXrecord* xrecord)
      : m_xrecord(xrecord), m_pImpl(xrecord->xrecImpl()), m_bPre2007(m_pImpl->m_bPre2007Layout)
  {
  }
  void start() override { m_cur = 0; }
  bool done() const override { return m_pImpl->m_data.isEmpty() || m_cur >= m_pImpl->m_data.length(); }
  bool next() override
  {
    if (done()) return false;
    m_cur += 2 + valueSizeAt(m_pImpl->m_data, m_cur, m_bPre2007);
    return !done();
  }
  int curRestype() const override
  {
    if (m_cur + 2 > m_pImpl->m_data.length()) throw OdError(eInvalidIndex);
    return readLe<OdInt16>(m_pImpl->m_data.getPtr() + m_cur);
  }
  OdResBufPtr getCurResbuf(OdDbDatabase*) const override { return itemAt(m_pImpl->m_data, m_cur, m_bPre2007); }

private:
  OdSmartPtr<OdDbXrecord> m_xrecord;
  OdDbXrecordImpl* m_pImpl;
  bool m_bPre2007;
  OdUInt32 m_cur = 0;
};

// Every item as a chain; an unreadable item raises.
OdResBufPtr chainOf(const OdBinaryData& data, bool pre2007)
{
  OdResBufPtr first, last;
  for (OdUInt32 offset = 0; offset < data.length();) {
    OdResBufPtr rb = itemAt(data, offset, pre2007);
    offset += 2 + valueSizeAt(data, offset, pre2007);
    if (last.isNull()) first = rb;
    else last->setNext(rb.get());
    last = rb;
  }
  return first;
}

// The id of an id item, resolved in the database (null without one).
OdDbObjectId idOf(const OdResBuf* rb, OdDbDatabase* database)
{
  return database ? OdDbAccess::idFromHandle(database, rb->getHandle(), false) : OdDbObjectId();
}

// Hands the ownership ids of the data to a file filer's reference list.
// The packed items are walked in place (no buffers made): a save passes every xrecord here.
void addOwnershipRefs(OdDbDwgFiler* filer, const OdBinaryData& data, bool pre2007)
{
  OdDbDatabase* database = filer->database();
  for (OdUInt32 offset = 0; offset < data.length();) {
    const OdUInt32 size = valueSizeAt(data, offset, pre2007);
    const OdUInt8* item = data.getPtr() + offset;
    const int kind = odDxfGroupCodeKind(readLe<OdInt16>(item));
    if (kind == kDxfSoftOwnershipId || kind == kDxfHardOwnershipId) {
      // An id item holds the handle, least significant byte first.
      const OdUInt64 handle = readLe<OdUInt64>(item + 2);
      const OdDbObjectId id = database ? OdDbAccess::idFromHandle(database, handle, false) : OdDbObjectId();
      filer->addReference(id, kind == kDxfSoftOwnershipId ? OdDbDwgFiler::kSoftOwnershipRef
                                                          : OdDbDwgFiler::kHardOwnershipRef);
    }
    offset += 2 + size;
  }
}
}  // namespace

// ---- packing -------------------------------------------------------------------------------

OdUInt32 odXrecordPackedSize(const OdResBuf* value, bool pre2007Layout)
{
  const int kind = odDxfGroupCodeKind(value->restype());
  if (isTextKind(kind)) {
    const OdString& s = value->getString();
    return pre2007Layout ? OdUInt32(s.getAnsiLength()) + 5 : 2 * OdUInt32(s.getLength()) + 4;
  }
  switch (kind) {
  case kDxfNone: return 2;
  case kDxfBool: case kDxfInt8: return 3;
  case kDxfInt16: return 4;
  case kDxfInt32: return 6;
  case kDxfPoint: return 26;
  case kDxfBinaryChunk: return value->getBinaryChunk().length() + 3;
  default: return 10;
  }
}

namespace {
// Room for one item behind the data: the code written, the value's size bytes left for the
// caller (the data grows by the array's own step).
OdUInt8* appendItem(OdBinaryData& data, int code, OdUInt32 valueSize)
{
  const OdUInt32 at = data.length();
  data.resizeForOverwrite(at + 2 + valueSize);
  OdUInt8* out = data.mutableData() + at;
  const OdInt16 code16 = OdInt16(code);
  std::memcpy(out, &code16, 2);
  return out + 2;
}

void appendValue(OdBinaryData& data, int code, const void* value, OdUInt32 size)
{
  std::memcpy(appendItem(data, code, size), value, size);
}

// A text item: narrow bytes behind their count and the system code page (pre-2007), or UTF-16
// code units behind their count. eInvalidInput, with the data unchanged, past 65535.
void appendText(OdBinaryData& data, int code, const OdString& text, bool pre2007Layout)
{
  static_assert(sizeof(OdChar) == 2, "the wide layout holds the text's own code units");
  if (pre2007Layout) {
    const int count = text.getAnsiLength();
    if (count > 0xFFFF) throw OdError(eInvalidInput);
    const OdUInt16 length = OdUInt16(count);
    OdUInt8* out = appendItem(data, code, 3u + length);
    std::memcpy(out, &length, 2);
    out[2] = OdUInt8(systemCodePage());
    if (length) std::memcpy(out + 3, text.ansiChars(), length);
    return;
  }
  const int count = text.getLength();
  if (count > 0xFFFF) throw OdError(eInvalidInput);
  const OdUInt16 length = OdUInt16(count);
  OdUInt8* out = appendItem(data, code, 2u + 2u * length);
  std::memcpy(out, &length, 2);
  if (length) std::memcpy(out + 2, text.c_str(), 2u * length);
}

// A binary item: its count byte, then the bytes. eInvalidInput, with the data unchanged, past 255.
void appendBinary(OdBinaryData& data, int code, const OdBinaryData& bytes)
{
  if (bytes.length() > 255) throw OdError(eInvalidInput);
  OdUInt8* out = appendItem(data, code, 1 + bytes.length());
  out[0] = OdUInt8(bytes.length());
  if (!bytes.isEmpty()) std::memcpy(out + 1, bytes.getPtr(), bytes.length());
}

void appendPoint(OdBinaryData& data, int code, const OdGePoint3d& point)
{
  OdUInt8* out = appendItem(data, code, 24);
  std::memcpy(out, &point.x, 8);
  std::memcpy(out + 8, &point.y, 8);
  std::memcpy(out + 16, &point.z, 8);
}
}  // namespace

void odXrecordPackItem(OdBinaryData& data, const OdResBuf* value, bool pre2007Layout)
{
  if (!value) throw OdError(eNullObjectPointer);
  const int code = value->restype();
  const int kind = odDxfGroupCodeKind(code);
  if (isTextKind(kind)) return appendText(data, code, value->getString(), pre2007Layout);
  switch (kind) {
  case kDxfNone: throw OdError(eInvalidGroupCode);
  case kDxfBool: { const OdUInt8 v = value->getBool() ? 1 : 0; appendValue(data, code, &v, 1); break; }
  case kDxfInt8: { const OdUInt8 v = OdUInt8(value->getInt8()); appendValue(data, code, &v, 1); break; }
  case kDxfInt16: { const OdInt16 v = value->getInt16(); appendValue(data, code, &v, 2); break; }
  case kDxfInt32: { const OdInt32 v = value->getInt32(); appendValue(data, code, &v, 4); break; }
  case kDxfDouble: case kDxfAngle: { const double v = value->getDouble(); appendValue(data, code, &v, 8); break; }
  case kDxfPoint: appendPoint(data, code, value->getPoint3d()); break;
  case kDxfBinaryChunk: appendBinary(data, code, value->getBinaryChunk()); break;
  case kDxfInt64: { const OdInt64 v = value->getInt64(); appendValue(data, code, &v, 8); break; }
  default: { const OdUInt64 v = value->getHandle(); appendValue(data, code, &v, 8); break; }
  }
}

void odXrecordPackText(OdBinaryData& data, int code, const OdString& text, bool pre2007Layout)
{
  if (!isTextKind(odDxfGroupCodeKind(code))) throw OdError(eInvalidGroupCode);
  appendText(data, code, text, pre2007Layout);
}

void odXrecordPackInt16(OdBinaryData& data, int code, OdInt16 value)
{
  if (odDxfGroupCodeKind(code) != kDxfInt16) throw OdError(eInvalidGroupCode);
  appendValue(data, code, &value, 2);
}

void odXrecordPackDxfGroup(OdBinaryData& data, OdDbDxfFiler* filer, int code)
{
  const int kind = odDxfGroupCodeKind(code);
  if (isTextKind(kind)) {
    OdString text;
    filer->readString(text);
    return appendText(data, code, text, false);
  }
  switch (kind) {
  case kDxfNone: throw OdError(eInvalidGroupCode);
  case kDxfBool: { const OdUInt8 v = filer->readBool() ? 1 : 0; appendValue(data, code, &v, 1); break; }
  case kDxfInt8: { const OdUInt8 v = OdUInt8(filer->readInt8()); appendValue(data, code, &v, 1); break; }
  case kDxfInt16: { const OdInt16 v = filer->readInt16(); appendValue(data, code, &v, 2); break; }
  case kDxfInt32: { const OdInt32 v = filer->readInt32(); appendValue(data, code, &v, 4); break; }
  case kDxfDouble: { const double v = filer->readDouble(); appendValue(data, code, &v, 8); break; }
  case kDxfAngle: { const double v = filer->readAngle(); appendValue(data, code, &v, 8); break; }
  case kDxfPoint: {
    OdGePoint3d point;
    filer->readPoint3d(point);
    appendPoint(data, code, point);
    break;
  }
  case kDxfBinaryChunk: {
    OdBinaryData bytes;
    filer->readBinaryChunk(bytes);
    appendBinary(data, code, bytes);
    break;
  }
  case kDxfInt64: { const OdInt64 v = filer->readInt64(); appendValue(data, code, &v, 8); break; }
  default: {
    // An id item keeps the handle, of the object the drawing has for it where there is one.
    const OdUInt64 handle = filer->readHandle();
    const OdDbObjectId id = filer->database() ? filer->readObjectId() : OdDbObjectId();
    const OdUInt64 v = id.isNull() ? handle : OdUInt64(id.getHandle());
    appendValue(data, code, &v, 8);
    break;
  }
  }
}

OdDbXrecordImpl::OdDbXrecordImpl() = default;

void OdDbXrecordImpl::appendRbChain(const OdResBuf* chain)
{
  OdUInt32 total = m_data.length();
  for (const OdResBuf* rb = chain; rb; rb = rb->next().get()) {
    if (rb->restype() != 5000) total += odXrecordPackedSize(rb, m_bPre2007Layout);
  }
  m_data.setPhysicalLength(total);
  for (const OdResBuf* rb = chain; rb; rb = rb->next().get()) {
    if (rb->restype() != 5000) odXrecordPackItem(m_data, rb, m_bPre2007Layout);
  }
}

OdBinaryData OdDbXrecordImpl::convertedData() const
{
  OdBinaryData out;
  for (OdResBufPtr rb = chainOf(m_data, m_bPre2007Layout); !rb.isNull(); rb = rb->next())
    odXrecordPackItem(out, rb.get(), !m_bPre2007Layout);
  return out;
}

OdResBufPtr odXrecordUnpack(const OdBinaryData& data, bool pre2007Layout) { return chainOf(data, pre2007Layout); }

namespace {
const int kMarkerCode = 102;

// Narrow bytes that a text keeps wide from the start (OdString's plain ASCII): the others keep
// their bytes as they were read.
bool keptWide(const OdUInt8* bytes, OdUInt32 count)
{
  for (OdUInt32 i = 0; i < count; ++i)
    if (bytes[i] < 0x20 || bytes[i] > 0x7E || bytes[i] == '\\') return false;
  return true;
}

// The text of a marker's value, as its result buffer's text gives it, into `text` (whose room
// serves the next marker).
const std::u16string& markerText(const OdUInt8* value, bool pre2007, std::u16string& text)
{
  const OdUInt32 count = readLe<OdUInt16>(value);
  if (!pre2007) {
    text.resize(count);
    for (OdUInt32 i = 0; i < count; ++i) text[i] = char16_t(readLe<OdUInt16>(value + 2 + 2 * i));
  } else if (keptWide(value + 3, count)) {
    text.resize(count);
    for (OdUInt32 i = 0; i < count; ++i) text[i] = char16_t(value[3 + i]);
  } else {
    const OdString decoded = textAt(value, pre2007);
    text.assign(decoded.c_str(), size_t(decoded.getLength()));
  }
  return text;
}

// Whether the narrow form of the printable ASCII characters in the current ANSI code page is
// their own bytes: then a text kept wide packs to the bytes it was read from.
bool asciiPacksToItsBytes()
{
  char16_t units[95];
  char bytes[95];
  for (int i = 0; i < 95; ++i) {
    units[i] = char16_t(0x20 + i);
    bytes[i] = char(0x20 + i);
  }
  const OdAnsiString narrow(OdString(units, 95), kOdCurrentAnsiCodePage);
  return narrow.getLength() == 95 && std::memcmp(narrow.c_str(), bytes, 95) == 0;
}
}  // namespace

void odXrecordMarkerTexts(const OdBinaryData& data, bool pre2007Layout, std::unordered_set<std::u16string>& texts)
{
  std::u16string text;
  for (OdUInt32 offset = 0; offset < data.length();) {
    const OdUInt32 size = valueSizeAt(data, offset, pre2007Layout);
    const OdUInt8* p = data.getPtr() + offset;
    if (readLe<OdInt16>(p) == kMarkerCode) texts.insert(markerText(p + 2, pre2007Layout, text));
    offset += 2 + size;
  }
}

bool odXrecordAppendRunsLacking(OdBinaryData& to, bool toPre2007Layout, const OdBinaryData& from, bool fromPre2007Layout,
                                const std::unordered_set<std::u16string>& present)
{
  OdBinaryData taken;
  std::u16string marker;
  bool taking = false, any = false;
  int asciiSame = -1;  // asciiPacksToItsBytes, asked on the first text that needs it
  const auto packsAsRead = [&] {
    if (asciiSame < 0) asciiSame = asciiPacksToItsBytes() ? 1 : 0;
    return asciiSame == 1;
  };
  for (OdUInt32 offset = 0; offset < from.length();) {
    const OdUInt32 size = valueSizeAt(from, offset, fromPre2007Layout);
    const OdUInt8* p = from.getPtr() + offset;
    const OdUInt8* v = p + 2;
    offset += 2 + size;
    const int code = readLe<OdInt16>(p);
    if (code == kMarkerCode) taking = present.count(markerText(v, fromPre2007Layout, marker)) == 0;
    if (!taking) continue;
    any = true;
    if (code == 5000) continue;  // as a chain's packing leaves it out
    const int kind = odDxfGroupCodeKind(code);
    if (kind == kDxfBool) {
      const OdUInt8 flag = *v != 0 ? 1 : 0;
      appendValue(taken, code, &flag, 1);
    } else if (!isTextKind(kind)) {
      // Every value but a text packs to the bytes it was read from, in either layout.
      appendValue(taken, code, v, size);
    } else if (fromPre2007Layout) {
      // Narrow text: a text kept wide is its bytes as characters; the narrow form packs behind
      // the system code page (the bytes read, when the text kept them or the code page gives
      // ASCII its own).
      const OdUInt32 count = readLe<OdUInt16>(v);
      const bool wide = keptWide(v + 3, count);
      if (!toPre2007Layout && wide) {
        OdUInt8* out = appendItem(taken, code, 2u + 2u * count);
        std::memcpy(out, v, 2);
        for (OdUInt32 i = 0; i < count; ++i) {
          const OdUInt16 unit = v[3 + i];  // in the order appendText copies a text's units
          std::memcpy(out + 2 + 2 * i, &unit, 2);
        }
      } else if (toPre2007Layout && (!wide || count == 0 || packsAsRead())) {
        OdUInt8* out = appendItem(taken, code, 3u + count);
        std::memcpy(out, v, 2);
        out[2] = OdUInt8(systemCodePage());
        if (count) std::memcpy(out + 3, v + 3, count);
      } else {
        appendText(taken, code, textAt(v, true), toPre2007Layout);
      }
    } else if (!toPre2007Layout) {
      appendValue(taken, code, v, size);  // UTF-16 units as they stand
    } else {
      appendText(taken, code, textAt(v, false), true);
    }
  }
  if (!any) return false;
  const OdUInt32 length = to.length();
  to.resizeForOverwrite(length + taken.length());
  if (taken.length()) std::memcpy(to.mutableData() + length, taken.getPtr(), taken.length());
  return true;
}

void OdDbXrecordImpl::audit(OdDbAuditInfo* info)
{
  OdDbObjectImpl::audit(info);
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbObjectPtr self = m_id.openObject(OdDbObject::kForRead, true);
  int errors = 0;
  if (mergeStyle() > 5) {
    ++errors;
    OdDbAccess::auditPrintError(info, self.get(),
                                odDbFormatMessage(eDuplicateRecordCloningMergeFlag, mergeStyle()),
                                odDbFormatMessage(eNotTo, 0, 5), odDbFormatMessage(eSetTo503, 1));
    if (fix) setMergeStyle(1);
  }
  try {
    chainOf(m_data, m_bPre2007Layout);
  } catch (const OdError& e) {
    ++errors;
    OdString what = e.code() == eInvalidGroupCode ? odDbFormatMessage(eXRecordContainsInvalidGroupcode)
                                                  : odDbFormatMessage(e.code());
    OdDbAccess::auditPrintError(info, self.get(), what, odDbFormatMessage(eInvalid),
                                odDbFormatMessage(eRemoved));
    if (fix) m_data.clear();
  }
  if (errors) {
    OdDbAccess::auditErrorsFound(info, errors);
    if (fix) OdDbAccess::auditErrorsFixed(info, errors);
  }
}

void OdDbXrecordImpl::prepareForSave(OdDbObject* xrecord, int saveType, int version)
{
  OdDbXrecord* self = dynamic_cast<OdDbXrecord*>(xrecord);
  if (!self) return;
  // A DXF of 2000 holds any group code in an xrecord as text (the original program writes the
  // codes from 420 on there); R13 and R14 DXF do not.
  if (version > kDbRelease12 && (version > kDbRelease14 || saveType == 0 || odXrecordDataFitsVersion(self, version))) return;
  if (version > kDbRelease12 && database() && OdDbAccess::saveRoundTrip(database())) {
    // The proxy is made only where the DWG streams are installed; without them the data
    // cannot travel and the xrecord goes as with the setting off.
    OdDbProxyObjectPtr proxy = odDbCreateProxyForVersion(self, version);
    if (!proxy.isNull()) {
      self->handOverTo(proxy.get(), true, true);
      OdDbObjectImpl::getImpl(proxy.get())->prepareForSave(proxy.get(), saveType, version);
      return;
    }
  }
  if (self->isErased()) return;
  // R12 holds no objects at all: only the losses of the releases that hold xrecords are told.
  if (version > kDbRelease12) odDbNoteSaveLoss(self);
  self->erase();
}

bool odXrecordDataFitsVersion(const OdDbXrecord* xrecord, OdInt32 version)
{
  if (version > kDbRelease2000) return true;
  for (OdDbXrecordIteratorPtr it = xrecord->newIterator(); !it->done(); it->next()) {
    const int code = it->curRestype();
    if (version <= kDbRelease14 && ((code >= 290 && code <= 299) || (code >= 370 && code <= 998))) return false;
    if (version >= kDbRelease2000Early && code >= 420 && code <= 998) return false;
  }
  return true;
}

// ---- iterator and object -------------------------------------------------------------------

KIT_RX_DEFINE(OdDbXrecordIterator, OdRxObject);
OdDbXrecordIterator::OdDbXrecordIterator() = default;
OdDbXrecordIterator::~OdDbXrecordIterator() = default;

ODDB_DEFINE_MAP_CLASS(OdDbXrecord, OdDbXrecordImpl)
ODDB_IMPL_OF(OdDbXrecord, OdDbXrecordImpl);

OdDbXrecord::OdDbXrecord(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbXrecord::~OdDbXrecord() = default;
OdDbXrecordImpl* OdDbXrecord::xrecImpl() const { return static_cast<OdDbXrecordImpl*>(m_pImpl); }

OdResBufPtr OdDbXrecord::rbChain(OdDbDatabase*, OdResult* status) const
{
  OdDbXrecordImpl* impl = static_cast<OdDbXrecordImpl*>(assertReadEnabled());
  if (!status) return chainOf(impl->m_data, impl->m_bPre2007Layout);
  *status = eOk;
  try {
    return chainOf(impl->m_data, impl->m_bPre2007Layout);
  } catch (const OdError& e) {
    *status = e.code();
    return OdResBufPtr();
  }
}

void OdDbXrecord::setFromRbChain(const OdResBuf* chain, OdDbDatabase*)
{
  assertWriteEnabled();
  xrecImpl()->m_data.clear();
  xrecImpl()->appendRbChain(chain);
}

void OdDbXrecord::appendRbChain(const OdResBuf* chain, OdDbDatabase*)
{
  assertWriteEnabled();
  xrecImpl()->appendRbChain(chain);
}

OdDbXrecordIteratorPtr OdDbXrecord::newIterator() const
{
  assertReadEnabled();
  return OdDbXrecordIteratorPtr(new OdRxObjectImpl<OdDbXrecordIteratorImpl>(this), kOdRxObjAttach);
}

int OdDbXrecord::mergeStyle() const
{
  return static_cast<OdDbXrecordImpl*>(assertReadEnabled())->mergeStyle();
}

void OdDbXrecord::setMergeStyle(OdInt32 style)
{
  assertWriteEnabled();
  xrecImpl()->setMergeStyle(style);
}

bool OdDbXrecord::isXlateReferences() const
{
  return static_cast<OdDbXrecordImpl*>(assertReadEnabled())->isXlateReferences();
}

void OdDbXrecord::setXlateReferences(bool translate)
{
  assertWriteEnabled();
  OdDbXrecordImpl* impl = xrecImpl();
  impl->m_xrecFlags = OdUInt8(translate ? (impl->m_xrecFlags | OdDbXrecordImpl::kXlateReferences)
                                        : (impl->m_xrecFlags & ~OdDbXrecordImpl::kXlateReferences));
}

// ---- filing --------------------------------------------------------------------------------

namespace
{

// Reference-translating filers (kinds above 3) of an xrecord that translates its references
// carry the items one by one, closed by an item of code -1; a purge filer gets only the
// owning and hard references. Other filers carry the packed data (in the layout of the
// filer's version), and a file names the owned objects to its controller.
template <class Io, class Self>
OdResult fileDwgData(Io& io, Self& d)
{
  const int kind = io.kind();
  const OdInt32 version = io.version();
  OdDbDwgFiler* filer = io.filer();
  if (kind > 3 && d.isXlateReferences()) {
    // Irregular by nature: the reader takes items to the -1; the writer sends the chain, or
    // only its references to a purge filer.
    if constexpr (Io::kReading) {
      OdResBufPtr first, last;
      for (;;) {
        OdResBufPtr rb = odDbReadResBuf(filer);
        if (rb->restype() == -1) break;
        if (last.isNull()) first = rb;
        else last->setNext(rb.get());
        last = rb;
      }
      d.m_data.clear();
      d.appendRbChain(first.get());
    } else {
      // The data's handles name objects of the xrecord's own drawing, also for a clone
      // filer, whose database is the drawing the copy goes to.
      OdDbDatabase* database = d.database() ? d.database() : io.database();
      OdResBufPtr chain = chainOf(d.m_data, d.m_bPre2007Layout);
      if (kind == OdDbFiler::kPurgeFiler) {
        for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next()) {
          switch (odDxfGroupCodeKind(rb->restype())) {
          case kDxfHardPointerId: io.hardPointer(idOf(rb.get(), database)); break;
          case kDxfSoftOwnershipId: io.softOwnership(idOf(rb.get(), database)); break;
          case kDxfHardOwnershipId: io.hardOwnership(idOf(rb.get(), database)); break;
          default: break;
          }
        }
      } else {
        for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next()) odDbDwgOutResBuf(filer, rb.get(), database);
        OdResBufPtr end = OdResBuf::newRb(-1);
        odDbDwgOutResBuf(filer, end.get());
      }
    }
  } else if constexpr (Io::kReading) {  // the reader keeps the file's layout, the writer converts
    d.m_bPre2007Layout = version < kDbRelease2007Early;
    const OdResult read = odDbReadCountedBytes(filer, d.m_data);
    if (read != eOk) return read;
  } else {
    const bool fits = d.m_bPre2007Layout == (version < kDbRelease2007Early);
    const OdBinaryData data = fits ? d.m_data : d.convertedData();
    io.int32(data.length());
    io.bytes(data, data.length());
  }
  if (kind == OdDbFiler::kFileFiler) addOwnershipRefs(filer, d.m_data, d.m_bPre2007Layout);
  // The merge style from R2000 on; older files merge as 1.
  OdInt16 mergeStyle = io.written([&] { return OdInt16(d.mergeStyle()); }, OdInt16(1));
  if (version >= kDbRelease2000Early) io.int16(mergeStyle);
  io.onRead(d, [&](auto& self) { self.setMergeStyle(mergeStyle); });
  return io.status();
}

// The sequence as the common writer walks it (the reader returns its result).
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbXrecordImpl> fileDwg(Io& io, Self& d)
{
  fileDwgData(io, d);
}

// The items in their codes. A long text of a file goes out in pieces of 255 characters
// under the item's code, after a warning; a null owning reference is left out.
// The items are written from the packed bytes in place; only ids become result buffers on
// the way, and every item of a bag filer (which keeps the result buffers it is
// handed). Every item is checked first, so that data with an unreadable item raises before
// anything is written.
void writeItems(OdDbDxfFiler* filer, const OdDbXrecordImpl& d, const OdDbObject*)
{
  OdDbDatabase* database = filer->database();
  const OdBinaryData& data = d.m_data;
  const bool pre2007 = d.m_bPre2007Layout;
  const bool byKind = filer->filerKind() != OdDbFiler::kBagFiler;
  for (OdUInt32 offset = 0; offset < data.length();) offset += 2 + valueSizeAt(data, offset, pre2007);
  for (OdUInt32 offset = 0; offset < data.length();) {
    const OdUInt32 start = offset;
    const OdUInt8* p = data.getPtr() + start;
    const OdUInt8* v = p + 2;
    offset += 2 + valueSizeAt(data, start, pre2007);
    const int code = readLe<OdInt16>(p);
    const int kind = odDxfGroupCodeKind(code);
    switch (byKind ? kind : kDxfNone) {
    case kDxfBool: filer->writeBool(code, *v != 0); continue;
    case kDxfInt8: filer->writeInt8(code, OdInt8(*v)); continue;
    case kDxfInt16: filer->writeInt16(code, readLe<OdInt16>(v)); continue;
    case kDxfInt32: filer->writeInt32(code, readLe<OdInt32>(v)); continue;
    case kDxfInt64: filer->writeInt64(code, readLe<OdInt64>(v)); continue;
    case kDxfDouble: filer->writeDouble(code, readPackedDouble(v), -1); continue;
    case kDxfAngle: filer->writeAngle(code, readPackedDouble(v), -1); continue;
    case kDxfPoint:
      filer->writePoint3d(code, OdGePoint3d(readPackedDouble(v), readPackedDouble(v + 8), readPackedDouble(v + 16)), -1);
      continue;
    case kDxfBinaryChunk: filer->writeBinaryChunk(code, v[0] ? v + 1 : nullptr, v[0]); continue;
    case kDxfName: case kDxfString: case kDxfLayerName: case kDxfHandle: {
      const OdString text = textAt(v, pre2007);
      if (kind == kDxfString && filer->filerKind() == OdDbFiler::kFileFiler && text.getLength() > 2047) {
        OdDbAccess::warningForObject(database, eStringTooLong, d.m_id);
        for (int at = 0; at < text.getLength(); at += 255) filer->writeString(code, text.mid(at, 255));
      } else {
        filer->writeString(code, text);
      }
      continue;
    }
    default: break;
    }
    const OdResBufPtr rb = itemAt(data, start, pre2007);
    if (odDxfIsIdKind(kind)) {
      OdDbObjectId id = idOf(rb.get(), database);
      if (id.isNull() && (kind == kDxfSoftOwnershipId || kind == kDxfHardOwnershipId)) continue;
      filer->writeObjectId(code, id);
      continue;
    }
    filer->writeResBuf(rb.get());
  }
}

// Every group read is an item of the data, packed from the filer's value; a bag filer hands
// over the result buffers it keeps.
void packItem(OdDbDxfFiler* filer, OdDbXrecordImpl& d, OdDbObject*, int code)
{
  if (filer->filerKind() != OdDbFiler::kBagFiler) return odXrecordPackDxfGroup(d.m_data, filer, code);
  filer->pushBack();
  OdResBufPtr rb = filer->nextResBuf();
  odXrecordPackItem(d.m_data, rb.get(), false);
}

// The merge style is the first group from R2000 on (a later 280 is an item); the data read
// starts empty, in the layout of 2007 on.
void startItems(OdDbDxfFiler* filer, OdDbXrecordImpl& d, OdDbObject*)
{
  if (filer->fileVersion() > kDbRelease14) {
    if (filer->nextCode() == 280) {
      d.setMergeStyle(filer->readUInt8());
    } else {
      d.setMergeStyle(1);
      filer->pushBack();
    }
  }
  d.m_bPre2007Layout = false;
  // The items arrive one by one: the data grows by doubling while they are read and is cut to
  // its length after the last.
  d.m_data.clear();
  d.m_data.setGrowLength(-100);
}

void endItems(OdDbDxfFiler*, OdDbXrecordImpl& d, OdDbObject*)
{
  if (d.m_data.physicalLength() > d.m_data.length()) d.m_data.setPhysicalLength(d.m_data.length());
}

using XrecordRows = DxfRows<OdDbXrecordImpl>;
// No row reads: the merge style is read first by the start step, the rest are items.
const DxfTable<OdDbXrecordImpl> kXrecordDxf(
    OD_T("AcDbXrecord"),
    {
        XrecordRows::custom(280, nullptr,
                            [](OdDbDxfFiler* filer, const OdDbXrecordImpl& d, const OdDbObject*) {
                              if (filer->fileVersion() > kDbRelease14 && d.mergeStyle() != 0)
                                filer->writeInt8(280, OdInt8(d.mergeStyle()));
                            }),
        XrecordRows::custom(1, nullptr, &writeItems),
    },
    &packItem, {&startItems, &endItems});
}  // namespace

OdResult OdDbXrecord::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  OdResult common = OdDbObject::readDwgFields(filer);
  if (common != eOk) return common;
  DwgReader io(filer, this);
  return fileDwgData(io, *xrecImpl());
}

// By hand: the DWG sequence returns its own result for a byte count the stream cannot hold.
ODDB_DEFINE_FILING_FORMS(OdDbXrecord, OdDbObject, kXrecordDxf, OWN, DEF, DEF, DEF, NONE, NONE)

// ---- xrecords by path ----------------------------------------------------------------------

OdDbXrecordPtr odXrecordOpenPath(OdDbObject* object, const OdArray<OdString>& keys, bool create, int mergeStyle)
{
  if (!object || keys.isEmpty()) return OdDbXrecordPtr();
  OdDbDictionaryPtr dictionary = odDbExtensionDictionaryFor(object, create);
  for (OdUInt32 i = 0; !dictionary.isNull() && i + 1 < keys.length(); ++i) {
    OdDbObjectPtr entry = dictionary->openAt(keys[i], OdDbObject::kForWrite);
    if (entry.isNull()) {
      if (!create) return OdDbXrecordPtr();
      OdDbDictionaryPtr made = OdDbDictionary::createObject();
      dictionary->setAt(keys[i], made.get());
      dictionary = made;
      continue;
    }
    OdDbDictionary* sub = dynamic_cast<OdDbDictionary*>(entry.get());
    if (!sub) throw OdError(eNotThatKindOfClass);
    dictionary = sub;
  }
  if (dictionary.isNull()) return OdDbXrecordPtr();
  OdDbObjectPtr last = dictionary->openAt(keys.last(), OdDbObject::kForWrite);
  if (last.isNull()) {
    if (!create) return OdDbXrecordPtr();
    OdDbXrecordPtr made = OdDbXrecord::createObject();
    made->setMergeStyle(mergeStyle);
    dictionary->setAt(keys.last(), made.get());
    return made;
  }
  OdDbXrecord* xrecord = dynamic_cast<OdDbXrecord*>(last.get());
  if (!xrecord) throw OdError(eNotThatKindOfClass);
  return OdDbXrecordPtr(xrecord);
}

OdDbXrecordPtr odXrecordOpenKey(OdDbObject* object, const OdString& key, bool create, int mergeStyle)
{
  OdArray<OdString> keys;
  keys.append(key);
  return odXrecordOpenPath(object, keys, create, mergeStyle);
}

bool OdDbXrecordImpl::itemAt(OdUInt32& offset, int& code, const OdUInt8*& value) const
{
  if (offset >= m_data.length()) return false;
  const OdUInt32 size = valueSizeAt(m_data, offset, m_bPre2007Layout);
  const OdUInt8* p = m_data.getPtr() + offset;
  code = readLe<OdInt16>(p);
  value = p + 2;
  offset += 2 + size;
  return true;
}
