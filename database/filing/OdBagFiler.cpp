// OdBagFiler: the DXF filer over a result-buffer chain.
#include "database/filing/OdBagFiler.h"

#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Reads and writes DXF group items on a linked chain of result buffers held in memory. A cursor
// marks the current item: stepping moves it, the typed reads take its value without moving it, and
// a write links a new item behind it and makes that one current. The end tests look one item ahead
// of the cursor, and some of them step when they succeed. A pending flag records that the current
// item has not been handed out yet, so the first step after setup stays on it.
KIT_RX_DEFINE_DYNAMIC(OdBagFiler, OdDbDxfFiler);

void OdBagFiler::setup(OdDbDatabase* database, OdInt32 version, OdResBuf* chain)
{
  m_database = database;
  m_version = version;
  m_head = chain;
  m_current = chain;
  m_previous = nullptr;
  // The passed item is remembered as the previous one, so that the cursor starts on the item
  // behind it while the head still refers to the whole chain.
  if (chain != nullptr && chain->restype() == -1) {
    m_previous = chain;
    m_current = chain->next();
  }
  m_pending = true;
}

OdInt32 OdBagFiler::fileVersion(OdInt32*) const
{
  return m_version;
}

// The offset is ignored, and an origin other than 0 or 2 leaves the position alone.
void OdBagFiler::seek(OdInt64, OdInt32 origin)
{
  if (origin == 0) {
    m_current = m_head;
    m_previous = nullptr;
    m_pending = true;
  } else if (origin == 2) {
    if (m_head.get() == nullptr) throw OdError(eNullObjectPointer);
    m_current = OdResBuf::last(m_head.get());
    m_previous = nullptr;
    // The last item counts as already returned, so the next step runs off the end and the next
    // write links behind it.
    m_pending = false;
  }
}

OdResBuf* OdBagFiler::following() const
{
  // The chain keeps the next item alive while it is linked.
  return m_current.get() ? m_current->next().get() : nullptr;
}

bool OdBagFiler::atEndOfObjectData()
{
  const OdResBuf* n = following();
  return n == nullptr || n->restype() == 0 || n->restype() == 100 || n->restype() == 1001;
}

bool OdBagFiler::atObjectEnd()
{
  const OdResBuf* n = following();
  return n == nullptr || n->restype() == 0;
}

// On -3 the cursor moves onto the marker, while a bare 1001 is left ahead of it. In both cases the
// following step delivers the item where the extended data begins.
bool OdBagFiler::atXData()
{
  const OdResBuf* n = following();
  if (n == nullptr) return false;
  if (n->restype() == -3) {
    step();
    return true;
  }
  return n->restype() == 1001;
}

// The marker is consumed only when the name agrees; otherwise the cursor stays, and the caller can
// test another name.
bool OdBagFiler::atSubclass(const OdString& name)
{
  const OdResBuf* n = following();
  if (n == nullptr || n->restype() != 100 || n->getString().compare(name) != 0) return false;
  step();
  return true;
}

// On a chain of A and B, the first step after setup stays on A, the second reaches B and the third
// leaves the cursor null, where further steps change nothing.
void OdBagFiler::step()
{
  if (m_current.get() == nullptr) return;
  if (m_pending) {
    m_pending = false;
  } else {
    m_previous = m_current;
    m_current = m_current->next();
  }
}

int OdBagFiler::nextCode()
{
  step();
  return m_current.get() ? m_current->restype() : -9999;
}

OdResBufPtr OdBagFiler::nextResBuf()
{
  step();
  return m_current;
}

OdResBuf* OdBagFiler::current() const
{
  if (m_current.get() == nullptr) throw OdError(eNullObjectPointer);
  return m_current.get();
}

void OdBagFiler::append(OdResBuf* item)
{
  if (m_current.get() != nullptr) {
    m_current->setNext(item);  // whatever followed the current item is dropped
    m_previous = m_current;
  } else {
    if (m_head.get() == nullptr) m_head = item;
    m_previous = nullptr;
  }
  m_current = item;
  m_pending = false;
}

void OdBagFiler::writeResBuf(const OdResBuf* buffer)
{
  if (buffer == nullptr) return;
  // The item is copied because append relinks what it is given; linking the source item itself
  // would alter the chain it came from while a caller may still be walking it.
  OdResBufPtr copy = OdResBuf::newRb(buffer->restype());
  copy->copyFrom(buffer);
  copy->setNext(nullptr);
  append(copy.get());
}

void OdBagFiler::pushBack()
{
  // At the head, or once the end is passed, there is no item to return to and the position stays.
  if (m_current.get() == nullptr || m_current.get() == m_head.get()) return;
  // The item stepped from is at hand after a step or a write; the walk from the head is left
  // for a second push back in a row.
  if (m_previous.get() != nullptr && m_previous->next().get() == m_current.get()) {
    // With the cursor on C after B, this goes back to B, and the next step returns C again. The
    // item before B isn't known here, so m_previous is cleared.
    m_current = m_previous;
    m_previous = nullptr;
    return;
  }
  m_previous = nullptr;
  OdResBufPtr item = m_head;
  while (item.get() != nullptr && item->next().get() != m_current.get()) item = item->next();
  if (item.get() != nullptr) m_current = item;
}

void OdBagFiler::readVector2d(OdGeVector2d& value)
{
  const OdGePoint2d p = current()->getPoint2d();
  value = OdGeVector2d(p.x, p.y);
}

void OdBagFiler::readVector3d(OdGeVector3d& value)
{
  const OdGePoint3d& p = current()->getPoint3d();
  value = OdGeVector3d(p.x, p.y, p.z);
}

void OdBagFiler::readScale3d(OdGeScale3d& value)
{
  const OdGePoint3d& p = current()->getPoint3d();
  value = OdGeScale3d(p.x, p.y, p.z);
}

void OdBagFiler::onXDataStart()
{
  append(OdResBuf::newRb(-3).get());
}

// The value's type follows from the method called, not from the group code, which is only passed
// to newRb.
#define KIT_BAG_WRITE(Name, Arg, Setter)     \
  void OdBagFiler::Name(int code, Arg value) \
  {                                          \
    OdResBufPtr rb = OdResBuf::newRb(code);  \
    rb->Setter(value);                       \
    append(rb.get());                        \
  }
KIT_BAG_WRITE(writeString, const OdString&, setString)
KIT_BAG_WRITE(writeBool, bool, setBool)
KIT_BAG_WRITE(writeInt8, OdInt8, setInt8)
KIT_BAG_WRITE(writeInt16, OdInt16, setInt16)
KIT_BAG_WRITE(writeInt32, OdInt32, setInt32)
KIT_BAG_WRITE(writeInt64, OdInt64, setInt64)
KIT_BAG_WRITE(writeHandle, OdUInt64, setHandle)
KIT_BAG_WRITE(writeObjectId, const OdDbObjectId&, setObjectId)
#undef KIT_BAG_WRITE

void OdBagFiler::writeDouble(int code, double value, int)
{
  // The precision argument is ignored, as the item takes the double itself and not its digits.
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setDouble(value);
  append(rb.get());
}

void OdBagFiler::writePoint2d(int code, const OdGePoint2d& value, int)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setPoint2d(value);
  append(rb.get());
}

void OdBagFiler::writePoint3d(int code, const OdGePoint3d& value, int)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setPoint3d(value);
  append(rb.get());
}

void OdBagFiler::writeVector2d(int code, const OdGeVector2d& value, int)
{
  writePoint2d(code, OdGePoint2d(value.x, value.y));
}

void OdBagFiler::writeVector3d(int code, const OdGeVector3d& value, int)
{
  writePoint3d(code, OdGePoint3d(value.x, value.y, value.z));
}

void OdBagFiler::writeScale3d(int code, const OdGeScale3d& value, int)
{
  writePoint3d(code, OdGePoint3d(value.sx, value.sy, value.sz));
}

void OdBagFiler::writeBinaryChunk(int code, const OdUInt8* bytes, OdUInt32 count)
{
  // The bytes are gathered in a separate object, so the item doesn't refer to the caller's buffer;
  // a count of 0 gives an item with empty data.
  OdBinaryData data;
  for (OdUInt32 i = 0; i < count; ++i) data.append(bytes[i]);
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setBinaryChunk(data);
  append(rb.get());
}
