// HatchXDataFiler: each typed write is one group appended to the chain (1070 16-bit values and
// flags, 1071 32-bit values, 1040 doubles and coordinates, 1005 handles and ids); each read
// takes the next group and requires its code.
#include "database/hatches/HatchXDataFiler.h"
#include "database/objects/OdDbHandle.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

// Turns a hatch's typed reads and writes into steps along a linked chain of result buffers. Writes
// go through append, which hangs a new group behind the current one; reads that consume data go
// through take, which moves to the next group after checking its code. Both share one position, so
// a reader must ask for values in the order in which they were written. Points and vectors are
// split into consecutive doubles, and ids travel as handles that are resolved against the filer's
// database when read.
KIT_RX_DEFINE(HatchXDataFiler, OdDbDwgFiler);

HatchXDataFiler::HatchXDataFiler(OdResBuf* start) : m_current(start)
{
  // Counting begins behind the start because take never returns the start itself. With a start and
  // three groups after it, m_left is 3; a null start gives 0.
  for (OdResBufPtr each = start ? start->next() : OdResBufPtr(); !each.isNull(); each = each->next()) ++m_left;
}

HatchXDataFiler::~HatchXDataFiler() = default;

bool odDbIsHatchXDataFiler(const OdDbDwgFiler* filer)
{
  // A null filer and an unregistered class both give false; derived classes count as well.
  return filer && HatchXDataFiler::desc() && filer->isA() && filer->isA()->isDerivedFrom(HatchXDataFiler::desc());
}

void HatchXDataFiler::seek(OdInt64, OdInt32) {}

OdResBuf* HatchXDataFiler::take(int code)
{
  // The checks come before any member changes, so a failed take leaves the position and the count
  // as they were.
  OdResBufPtr next = m_current.isNull() ? OdResBufPtr() : m_current->next();
  if (next.isNull() || (code != -1 && next->restype() != code)) throw OdError(eInvalidResBuf);
  m_current = next;
  if (m_left > 0) --m_left;
  return m_current.get();
}

OdResBuf* HatchXDataFiler::append(int code)
{
  OdResBufPtr item = OdResBuf::newRb(code);
  // Links point only forward, so a caller that needs the whole chain must hold its start. With a
  // null current group the new one begins a chain of its own.
  if (!m_current.isNull()) m_current->setNext(item.get());
  m_current = item;
  return m_current.get();
}

// ---- reading ---------------------------------------------------------------------------------

bool HatchXDataFiler::readBool() { return take(1070)->getInt16() != 0; }

// Takes no group and leaves the buffer untouched, in step with writeBytes, which adds none.
void HatchXDataFiler::readBytes(void*, OdUInt32) {}

OdInt16 HatchXDataFiler::readInt16()
{
  // Looks ahead without moving, since a 16-bit value may also be stored as a 1071 group. A missing
  // group falls through to take, which raises the error.
  OdResBufPtr next = m_current.isNull() ? OdResBufPtr() : m_current->next();
  if (!next.isNull() && next->restype() == 1071) return OdInt16(take(1071)->getInt32());
  return take(1070)->getInt16();
}

OdInt32 HatchXDataFiler::readInt32() { return take(1071)->getInt32(); }

OdInt64 HatchXDataFiler::readInt64() { throw OdError(eNotApplicable); }

double HatchXDataFiler::readDouble() { return take(1040)->getDouble(); }

// Any code is accepted here; getHandle then raises an error if the group's kind does not fit,
// after the position has already moved.
OdUInt64 HatchXDataFiler::readHandle() { return take(-1)->getHandle(); }

OdDbObjectId HatchXDataFiler::readId() { return take(-1)->getObjectId(database()); }

OdGePoint2d HatchXDataFiler::readPoint2d()
{
  // x is read into a local first because C++ does not fix the order in which arguments are
  // evaluated; two reads in one call could swap the coordinates.
  const double x = readDouble();
  return OdGePoint2d(x, readDouble());
}

OdGePoint3d HatchXDataFiler::readPoint3d()
{
  const double x = readDouble();
  const double y = readDouble();
  return OdGePoint3d(x, y, readDouble());
}

OdGeVector2d HatchXDataFiler::readVector2d()
{
  const double x = readDouble();
  return OdGeVector2d(x, readDouble());
}

OdGeVector3d HatchXDataFiler::readVector3d()
{
  const double x = readDouble();
  const double y = readDouble();
  return OdGeVector3d(x, y, readDouble());
}

// writeScale3d stores nothing, so this returns unit scale without taking a group.
OdGeScale3d HatchXDataFiler::readScale3d() { return OdGeScale3d(1.0, 1.0, 1.0); }

// ---- writing ---------------------------------------------------------------------------------

void HatchXDataFiler::writeBool(bool value) { append(1070)->setInt16(value ? 1 : 0); }
void HatchXDataFiler::writeInt16(OdInt16 value) { append(1070)->setInt16(value); }
void HatchXDataFiler::writeInt32(OdInt32 value) { append(1071)->setInt32(value); }
void HatchXDataFiler::writeInt64(OdInt64) { throw OdError(eNotApplicable); }
void HatchXDataFiler::writeDouble(double value) { append(1040)->setDouble(value); }
void HatchXDataFiler::writeHandle(OdUInt64 value) { append(1005)->setHandle(value); }
// Only the handle is kept, so readId needs a database to turn it back into an id.
void HatchXDataFiler::writeId(const OdDbObjectId& id) { append(1005)->setHandle(OdUInt64(id.getHandle())); }

void HatchXDataFiler::writePoint2d(const OdGePoint2d& value)
{
  writeDouble(value.x);
  writeDouble(value.y);
}

void HatchXDataFiler::writePoint3d(const OdGePoint3d& value)
{
  writeDouble(value.x);
  writeDouble(value.y);
  writeDouble(value.z);
}

void HatchXDataFiler::writeVector2d(const OdGeVector2d& value)
{
  writeDouble(value.x);
  writeDouble(value.y);
}

void HatchXDataFiler::writeVector3d(const OdGeVector3d& value)
{
  writeDouble(value.x);
  writeDouble(value.y);
  writeDouble(value.z);
}
