// Helpers of the container tests.
#include "tests/database/support/ContainerTestSupport.h"
#include <algorithm>
#include <cstring>
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"


// ---- recording filer ---------------------------------------------------------------------

RecordingDwgFilerPtr RecordingDwgFiler::create(FilerType kind, OdInt32 version, OdInt32 maintenance)
{
  // kOdRxObjAttach makes the smart pointer take over the reference the new object starts with;
  // counting another one would keep the filer from ever being freed.
  RecordingDwgFilerPtr filer(new OdRxObjectImpl<RecordingDwgFiler>(), kOdRxObjAttach);
  filer->m_kind = kind;
  filer->m_version = version;
  filer->m_maintenance = maintenance;
  return filer;
}

OdInt32 RecordingDwgFiler::fileVersion(OdInt32* maintenance) const
{
  // Callers that do not want the maintenance version pass null.
  if (maintenance) *maintenance = m_maintenance;
  return m_version;
}

void RecordingDwgFiler::seek(OdInt64 offset, OdInt32 origin)
{
  // Offsets count items, not bytes: origin 0 is the start, 1 the current position, anything else
  // the end. With five items, an offset of -2 from the end gives position 3. The result is not
  // checked here; a position outside the list makes the next take() throw.
  OdInt64 base = origin == 0 ? 0 : origin == 1 ? OdInt64(m_pos) : OdInt64(m_items.size());
  m_pos = size_t(base + offset);
}

const RecordingDwgFiler::Item& RecordingDwgFiler::take(char type)
{
  if (m_pos >= m_items.size()) throw OdError(eInvalidIndex);
  // The position moves on before the type is compared, so an item of the wrong type is used up
  // even though the call throws.
  const Item& item = m_items[m_pos++];
  if (item.type != type) throw OdError(eInvalidInput);
  return item;
}

std::string RecordingDwgFiler::signature() const
{
  std::string out;
  // One letter for each item in order: a bool, a double and a 3D point give "bd3".
  for (const Item& item : m_items) out += item.type;
  return out;
}

static RecordingDwgFiler::Item makeInt(char type, OdInt64 value)
{
  // The values follow the order of the members in Item, so a change of that order has to be made
  // here and in makeReals() too.
  RecordingDwgFiler::Item item{type, value, {0, 0, 0}, OdString(), OdDbObjectId(), std::string()};
  return item;
}
static RecordingDwgFiler::Item makeReals(char type, double a, double b, double c)
{
  RecordingDwgFiler::Item item{type, 0, {a, b, c}, OdString(), OdDbObjectId(), std::string()};
  return item;
}
static RecordingDwgFiler::Item makeId(char type, const OdDbObjectId& id)
{
  // Starts from a plain item so that the fields an id does not use are filled as well.
  RecordingDwgFiler::Item item = makeInt(type, 0);
  item.id = id;
  return item;
}

// Every reader asks for the letter its writer stores, which makes a mismatch in width or kind an
// error: an item from writeInt16 ('h') read with readInt32 ('l') throws eInvalidInput.
bool RecordingDwgFiler::readBool() { return take('b').integer != 0; }
OdString RecordingDwgFiler::readString() { return take('s').text; }
void RecordingDwgFiler::readBytes(void* buffer, OdUInt32 count)
{
  const Item& item = take('y');
  // The length must match exactly: four bytes written and three asked for is an error, not a
  // partial read.
  if (item.bytes.size() != count) throw OdError(eInvalidInput);
  // With a count of 0 the buffer is not touched.
  if (count) std::memcpy(buffer, item.bytes.data(), count);
}
// Narrowing loses nothing, because this letter is stored only by the writer of the same width.
OdInt8 RecordingDwgFiler::readInt8() { return OdInt8(take('c').integer); }
OdUInt8 RecordingDwgFiler::readUInt8() { return OdUInt8(take('C').integer); }
OdInt16 RecordingDwgFiler::readInt16() { return OdInt16(take('h').integer); }
OdInt32 RecordingDwgFiler::readInt32() { return OdInt32(take('l').integer); }
OdInt64 RecordingDwgFiler::readInt64() { return take('q').integer; }
double RecordingDwgFiler::readDouble() { return take('d').reals[0]; }
// The handle is kept in the signed integer field and cast back, so values with the top bit set
// survive the round trip.
OdUInt64 RecordingDwgFiler::readHandle() { return OdUInt64(take('H').integer); }
OdDbObjectId RecordingDwgFiler::readSoftOwnershipId() { return take('S').id; }
OdDbObjectId RecordingDwgFiler::readHardOwnershipId() { return take('O').id; }
OdDbObjectId RecordingDwgFiler::readHardPointerId() { return take('P').id; }
OdDbObjectId RecordingDwgFiler::readSoftPointerId() { return take('p').id; }
OdGePoint2d RecordingDwgFiler::readPoint2d()
{
  // The writer fills the unused third number with 0.
  const Item& item = take('2');
  return OdGePoint2d(item.reals[0], item.reals[1]);
}
OdGePoint3d RecordingDwgFiler::readPoint3d()
{
  const Item& item = take('3');
  return OdGePoint3d(item.reals[0], item.reals[1], item.reals[2]);
}
OdGeVector2d RecordingDwgFiler::readVector2d()
{
  const Item& item = take('v');
  return OdGeVector2d(item.reals[0], item.reals[1]);
}
OdGeVector3d RecordingDwgFiler::readVector3d()
{
  const Item& item = take('V');
  return OdGeVector3d(item.reals[0], item.reals[1], item.reals[2]);
}
OdGeScale3d RecordingDwgFiler::readScale3d()
{
  const Item& item = take('x');
  return OdGeScale3d(item.reals[0], item.reals[1], item.reals[2]);
}

void RecordingDwgFiler::writeBool(bool value) { put(makeInt('b', value ? 1 : 0)); }
void RecordingDwgFiler::writeString(const OdString& value)
{
  Item item = makeInt('s', 0);
  item.text = value;
  put(item);
}
void RecordingDwgFiler::writeBytes(const void* buffer, OdUInt32 count)
{
  Item item = makeInt('y', 0);
  // Copies by length, so zero bytes inside the data are kept and the caller may reuse the buffer
  // afterwards.
  item.bytes.assign(static_cast<const char*>(buffer), count);
  put(item);
}
void RecordingDwgFiler::writeInt8(OdInt8 value) { put(makeInt('c', value)); }
void RecordingDwgFiler::writeUInt8(OdUInt8 value) { put(makeInt('C', value)); }
void RecordingDwgFiler::writeInt16(OdInt16 value) { put(makeInt('h', value)); }
void RecordingDwgFiler::writeInt32(OdInt32 value) { put(makeInt('l', value)); }
void RecordingDwgFiler::writeInt64(OdInt64 value) { put(makeInt('q', value)); }
void RecordingDwgFiler::writeDouble(double value) { put(makeReals('d', value, 0, 0)); }
void RecordingDwgFiler::writeHandle(OdUInt64 value) { put(makeInt('H', OdInt64(value))); }
// The four kinds of reference have letters of their own, S and O for soft and hard ownership, p
// and P for soft and hard pointers, so a signature shows when one is filed as another.
void RecordingDwgFiler::writeSoftOwnershipId(const OdDbObjectId& id) { put(makeId('S', id)); }
void RecordingDwgFiler::writeHardOwnershipId(const OdDbObjectId& id) { put(makeId('O', id)); }
void RecordingDwgFiler::writeSoftPointerId(const OdDbObjectId& id) { put(makeId('p', id)); }
void RecordingDwgFiler::writeHardPointerId(const OdDbObjectId& id) { put(makeId('P', id)); }
void RecordingDwgFiler::writePoint2d(const OdGePoint2d& v) { put(makeReals('2', v.x, v.y, 0)); }
void RecordingDwgFiler::writePoint3d(const OdGePoint3d& v) { put(makeReals('3', v.x, v.y, v.z)); }
void RecordingDwgFiler::writeVector2d(const OdGeVector2d& v) { put(makeReals('v', v.x, v.y, 0)); }
void RecordingDwgFiler::writeVector3d(const OdGeVector3d& v) { put(makeReals('V', v.x, v.y, v.z)); }
void RecordingDwgFiler::writeScale3d(const OdGeScale3d& v) { put(makeReals('x', v.sx, v.sy, v.sz)); }

std::string withoutCr(std::string text)
{
  // std::remove moves the kept characters to the front and erase cuts off the leftover tail:
  // "a\r\nb" becomes "a\nb". A carriage return without a line feed goes too.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}
