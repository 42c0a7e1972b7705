// OdResBuf: typed values by group code, chains and their non-recursive release.
#include "database/filing/OdResBuf.h"
#include "database/filing/OdResBufChain.h"
#include "database/objects/OdCmColor.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/filing/OdError_InvalidResBuf.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbHandle.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

KIT_RX_DEFINE_DYNAMIC(OdResBuf, OdRxObject);

static void requireKind(bool fits) { if (!fits) throw OdError_InvalidResBuf(); }
static void requireCode(bool fits) { if (!fits) throw OdError(eInvalidGroupCode); }

OdResBuf::OdResBuf() = default;

OdResBuf::~OdResBuf()
{
  delete m_pColor;
  // Releases the rest of the chain item by item, so that a long chain does not nest.
  OdResBufPtr item = m_pNext;
  m_pNext.release();
  while (!item.isNull() && item->numRefs() == 1) {
    OdResBufPtr following = item->m_pNext;
    item->m_pNext.release();
    item = following;
  }
}

OdResBufPtr OdResBuf::newRb(int groupCode)
{
  if (!desc()) throw OdError(eNotInitializedYet);
  OdResBufPtr made = createObject();
  made->setRestype(groupCode);
  return made;
}

OdResBufPtr OdResBuf::newRbInt32(int groupCode, OdInt32 value)
{
  OdResBufPtr made = newRb(groupCode);
  made->setInt32(value);
  return made;
}

OdResBufPtr OdResBuf::newRbPoint3d(int groupCode, const OdGePoint3d& point)
{
  OdResBufPtr made = newRb(groupCode);
  made->setPoint3d(point);
  return made;
}

int OdResBuf::kind() const { return odDxfGroupCodeKind(m_code); }

OdResBuf::Storage OdResBuf::storageOf(int groupCode)
{
  if (groupCode == kRtObjectId || groupCode == kRtEntName) return kStId;
  if (groupCode == kRtObject || groupCode == kRtResBuf) return kStObject;
  if (groupCode == kRtColor) return kStColor;
  switch (odDxfGroupCodeKind(groupCode)) {
  case kDxfName: case kDxfString: case kDxfLayerName: case kDxfHandle: return kStString;
  case kDxfPoint: return kStPoint;
  case kDxfBinaryChunk: return kStBinary;
  default: return kStPlain;
  }
}

void OdResBuf::resetValue()
{
  m_string.empty();
  m_point = OdGePoint3d(0.0, 0.0, 0.0);
  m_binary = OdBinaryData();
  m_id.setNull();
  m_pObject.release();
  delete m_pColor;
  m_pColor = nullptr;
  m_plain.u64 = 0;
}

void OdResBuf::setRestype(int groupCode)
{
  if (storageOf(groupCode) != storageOf(m_code)) {
    OdCmColor* color = storageOf(groupCode) == kStColor ? new OdCmColor() : nullptr;
    resetValue();
    m_pColor = color;
  }
  m_code = groupCode;
}

const OdCmColor& OdResBuf::getColor() const
{
  requireKind(m_code == kRtColor);
  return *m_pColor;
}

void OdResBuf::setColor(const OdCmColor& color)
{
  requireKind(m_code == kRtColor);
  OdCmColor* copy = new OdCmColor(color);  // the word as it is, names included
  delete m_pColor;
  m_pColor = copy;
}

OdResBufPtr OdResBuf::setNext(OdResBuf* next)
{
  m_pNext = next;
  return m_pNext;
}

OdResBufPtr OdResBuf::last(OdResBuf* start)
{
  if (!start) throw OdError(eNullObjectPointer);
  OdResBuf* item = start;
  while (item->m_pNext.get()) item = item->m_pNext.get();
  return OdResBufPtr(item);
}

OdResBufPtr OdResBuf::insertChain(OdResBuf* chain)
{
  if (!chain) throw OdError(eNullObjectPointer);
  OdResBufPtr keep(chain);
  last(chain)->setNext(m_pNext.get());
  m_pNext = chain;
  return keep;
}

const OdString& OdResBuf::getString() const
{
  requireKind(odDxfIsTextKind(kind()));
  return m_string;
}

void OdResBuf::setString(const OdString& value)
{
  requireKind(odDxfIsTextKind(kind()));
  m_string = value;
}

bool OdResBuf::getBool() const
{
  int k = kind();
  requireKind(k == kDxfBool || k == kDxfInt16);
  return k == kDxfBool ? m_plain.b : m_plain.i16 != 0;
}

void OdResBuf::setBool(bool value)
{
  requireKind(kind() == kDxfBool);
  m_plain.u64 = 0;
  m_plain.b = value;
}

OdInt8 OdResBuf::getInt8() const
{
  int k = kind();
  requireKind(k == kDxfInt8 || k == kDxfInt16);
  return OdInt8(m_plain.i16 & 0xFF);
}

void OdResBuf::setInt8(OdInt8 value)
{
  requireKind(kind() == kDxfInt8);
  m_plain.u64 = 0;
  m_plain.i16 = value;
}

OdInt16 OdResBuf::getInt16() const
{
  int k = kind();
  requireKind(k == kDxfInt8 || k == kDxfInt16);
  return m_plain.i16;
}

void OdResBuf::setInt16(OdInt16 value)
{
  requireKind(kind() == kDxfInt16);
  m_plain.u64 = 0;
  m_plain.i16 = value;
}

OdInt32 OdResBuf::getInt32() const
{
  int k = kind();
  requireKind(k == kDxfInt8 || k == kDxfInt16 || k == kDxfInt32);
  return k == kDxfInt32 ? m_plain.i32 : OdInt32(m_plain.i16);
}

void OdResBuf::setInt32(OdInt32 value)
{
  requireKind(kind() == kDxfInt32);
  m_plain.u64 = 0;
  m_plain.i32 = value;
}

OdInt64 OdResBuf::getInt64() const
{
  int k = kind();
  requireKind(k == kDxfInt8 || k == kDxfInt16 || k == kDxfInt32 || k == kDxfInt64);
  if (k == kDxfInt64) return m_plain.i64;
  return k == kDxfInt32 ? OdInt64(m_plain.i32) : OdInt64(m_plain.i16);
}

void OdResBuf::setInt64(OdInt64 value)
{
  requireKind(kind() == kDxfInt64);
  m_plain.i64 = value;
}

double OdResBuf::getDouble() const
{
  int k = kind();
  requireKind(k == kDxfDouble || k == kDxfAngle);
  return m_plain.d;
}

void OdResBuf::setDouble(double value)
{
  int k = kind();
  requireKind(k == kDxfDouble || k == kDxfAngle);
  m_plain.d = value;
}

OdGePoint2d OdResBuf::getPoint2d() const
{
  requireCode(kind() == kDxfPoint);
  return OdGePoint2d(m_point.x, m_point.y);
}

const OdGePoint3d& OdResBuf::getPoint3d() const
{
  requireCode(kind() == kDxfPoint);
  return m_point;
}

OdGeVector2d OdResBuf::getVector2d() const
{
  requireCode(kind() == kDxfPoint);
  return OdGeVector2d(m_point.x, m_point.y);
}

OdGeVector3d OdResBuf::getVector3d() const
{
  requireCode(kind() == kDxfPoint);
  return OdGeVector3d(m_point.x, m_point.y, m_point.z);
}

void OdResBuf::setPoint2d(const OdGePoint2d& value)
{
  requireKind(kind() == kDxfPoint);
  m_point.x = value.x;
  m_point.y = value.y;
}

void OdResBuf::setPoint3d(const OdGePoint3d& value)
{
  requireKind(kind() == kDxfPoint);
  m_point = value;
}

void OdResBuf::setVector2d(const OdGeVector2d& value) { setPoint2d(OdGePoint2d(value.x, value.y)); }
void OdResBuf::setVector3d(const OdGeVector3d& value) { setPoint3d(OdGePoint3d(value.x, value.y, value.z)); }

const OdBinaryData& OdResBuf::getBinaryChunk() const
{
  requireCode(kind() == kDxfBinaryChunk);
  return m_binary;
}

void OdResBuf::setBinaryChunk(const OdBinaryData& value)
{
  requireKind(kind() == kDxfBinaryChunk);
  m_binary = value;
}

OdUInt64 OdResBuf::getHandle() const
{
  int k = kind();
  if (k == kDxfLayerName || k == kDxfHandle) return OdDbHandle::fromText(m_string.c_str(), m_string.getLength());
  requireKind(odDxfIsIdKind(k));
  return m_plain.u64;
}

void OdResBuf::setHandle(OdUInt64 value)
{
  int k = kind();
  if (k == kDxfLayerName || k == kDxfHandle) {
    m_string = OdDbHandle(value).ascii();
    return;
  }
  requireKind(odDxfIsIdKind(k));
  m_plain.u64 = value;
}

OdDbObjectId OdResBuf::getObjectId(OdDbDatabase* database) const
{
  if (m_code == kRtObjectId || m_code == kRtEntName) return m_id;
  if (!database) throw OdError(eNoDatabase);
  OdUInt64 handle = getHandle();
  return OdDbAccess::idFromHandle(database, handle, false);
}

void OdResBuf::setObjectId(const OdDbObjectId& id)
{
  if (m_code == kRtObjectId || m_code == kRtEntName) {
    m_id = id;
    return;
  }
  setHandle(id.getHandle());
}

const OdDbObjectId& OdResBuf::idStorage() const
{
  requireKind(m_code == kRtObjectId || m_code == kRtEntName);
  return m_id;
}

OdRxObjectPtr OdResBuf::getObject() const
{
  requireKind(m_code == kRtObject);
  return m_pObject;
}

void OdResBuf::setObject(const OdRxObject* object)
{
  requireKind(m_code == kRtObject);
  m_pObject = object;
}

OdResBufPtr OdResBuf::getResBuf() const
{
  requireKind(m_code == kRtResBuf);
  if (m_pObject.isNull()) return OdResBufPtr();
  OdResBufPtr chain = OdResBuf::castFrom(m_pObject.get());
  if (chain.isNull()) throw OdError_NotThatKindOfClass(m_pObject->isA(), desc());
  return chain;
}

void OdResBuf::setResBuf(OdResBuf* chain)
{
  requireKind(m_code == kRtResBuf);
  m_pObject = chain;
}

// Result-type codes that carry no value of their own.
static bool isMarkerCode(int code)
{
  return code == kRtNone || code == 5014 || code == 5016 || code == 5017 || code == 5018 || code == 5019 ||
         code == 5021;
}

void OdResBuf::copyFrom(const OdRxObject* other)
{
  if (!other) return;
  OdResBufPtr source = OdResBuf::castFrom(other);
  if (source.isNull()) throw OdError_NotThatKindOfClass(other->isA(), desc());
  int code = source->m_code;
  int k = odDxfGroupCodeKind(code);
  bool special = isMarkerCode(code) || storageOf(code) != kStPlain || code == kRtColor;
  requireCode(special || k != kDxfNone);
  setRestype(code);
  m_string = source->m_string;
  m_point = source->m_point;
  m_binary = source->m_binary;
  m_id = source->m_id;
  m_pObject = source->m_pObject;
  m_plain = source->m_plain;
  if (code == kRtColor && source.get() != this) setColor(*source->m_pColor);
}

bool OdResBuf::isValueEqual(const OdResBuf* other) const
{
  if (other == this) return true;
  if (!other || other->m_code != m_code) return false;
  if (isMarkerCode(m_code)) return true;
  if (m_code == kRtObjectId || m_code == kRtEntName) return m_id == other->m_id;
  if (m_code == kRtObject || m_code == kRtResBuf) return m_pObject.get() == other->m_pObject.get();
  if (m_code == kRtColor) return *m_pColor == *other->m_pColor;
  switch (kind()) {
  case kDxfName: case kDxfString: case kDxfLayerName: case kDxfHandle: return m_string.compare(other->m_string) == 0;
  case kDxfBool: return m_plain.b == other->m_plain.b;
  case kDxfInt8: case kDxfInt16: return m_plain.i16 == other->m_plain.i16;
  case kDxfInt32: return m_plain.i32 == other->m_plain.i32;
  case kDxfInt64: return m_plain.i64 == other->m_plain.i64;
  case kDxfDouble: case kDxfAngle: return m_plain.d == other->m_plain.d;
  case kDxfPoint: return m_point.distanceTo(other->m_point) <= 1e-10;
  case kDxfBinaryChunk: {
    const OdBinaryData& a = m_binary;
    const OdBinaryData& b = other->m_binary;
    if (a.length() != b.length()) return false;
    for (OdUInt32 i = 0; i < a.length(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  case kDxfObjectId: case kDxfSoftPointerId: case kDxfHardPointerId: case kDxfSoftOwnershipId:
  case kDxfHardOwnershipId: return m_plain.u64 == other->m_plain.u64;
  default: throw OdError(eInvalidGroupCode);
  }
}

OdResBufPtr odResBufChain(std::initializer_list<OdResBufPtr> items)
{
  OdResBufPtr head, tail;
  for (const OdResBufPtr& each : items) {
    if (head.isNull()) head = each;
    else tail->setNext(each.get());
    tail = each;
  }
  return head;
}

OdResBufPtr odResBufText(int code, const OdString& value)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setString(value);
  return rb;
}

OdResBufPtr odResBufInt16(int code, OdInt16 value)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setInt16(value);
  return rb;
}
