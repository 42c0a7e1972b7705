// OdDbOle2Frame: the OLE properties kept in the frame's "ACAD" extended data between 1000
// "OLEBEGIN" and 1000 "OLEEND" (each a 1070 key followed by its value), and the drawing's OLE
// counter in the database's own "ACAD" extended data.
#include "database/objects/OdDbUndoSuppressed.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/ole/OdDbOle2Frame.h"
#include "database/entities/ole/OdDbOle2FrameImpl.h"
#include "database/filing/OdResBuf.h"
#include "runtime/OdError.h"

namespace
{
const OdChar* const kAcad = OD_T("ACAD");
const OdChar* const kBegin = OD_T("OLEBEGIN");
const OdChar* const kEnd = OD_T("OLEEND");
const OdChar* const kCounter = OD_T("OLE COUNTER");

bool isText(const OdResBuf* item, const OdChar* text)
{
  return item->restype() == 1000 && item->getString() == OdString(text);
}

// The block's twelve values, in the order they are written.
struct OleProperties
{
  OdInt16 autoOutputQuality = 1;  // key 70
  OdInt16 lockAspect = 1;         // key 71
  double rotation = 0.0;          // key 40
  double width = 0.0;             // key 41: width at 100 %
  double height = 0.0;            // key 42: height at 100 %
  OdInt16 value72 = 0;            // key 72
  OdString text3;                 // key 3
  OdInt32 value90 = 12;           // key 90
  double real43 = 4.23333;        // key 43
  OdString text4;                 // key 4
  OdInt32 value91 = 12;           // key 91
  double real44 = 4.23333;        // key 44
};

OdResBuf* firstItem(OdResBuf* chain, bool (*match)(const OdResBuf*))
{
  for (OdResBuf* item = chain; item; item = item->next().get())
    if (match(item)) return item;
  return nullptr;
}

bool isBegin(const OdResBuf* item) { return isText(item, kBegin); }

// The value item of key k, or null when the block or the key is missing. A block whose items
// end before "OLEEND", or a key without its value, raises 68.
OdResBuf* findKey(OdResBuf* chain, OdInt16 key)
{
  OdResBuf* item = firstItem(chain, isBegin);
  if (!item) return nullptr;
  for (item = item->next().get(); item; item = item->next().get()) {
    if (isText(item, kEnd)) return nullptr;
    if (item->restype() != 1070) continue;
    OdResBuf* value = item->next().get();
    if (!value) break;
    if (item->getInt16() == key) return value;
    item = value;
  }
  throw OdError(eInvalidResBuf);
}

// The block read over the defaults; 68 as findKey.
void readBlock(OdResBuf* chain, OleProperties& p)
{
  OdResBuf* item = firstItem(chain, isBegin);
  if (!item) return;
  for (item = item->next().get(); item; item = item->next().get()) {
    if (isText(item, kEnd)) return;
    if (item->restype() != 1070) continue;
    OdResBuf* value = item->next().get();
    if (!value) break;
    switch (item->getInt16()) {
      case 3: p.text3 = value->getString(); break;
      case 4: p.text4 = value->getString(); break;
      case 40: p.rotation = value->getDouble(); break;
      case 41: p.width = value->getDouble(); break;
      case 42: p.height = value->getDouble(); break;
      case 43: p.real43 = value->getDouble(); break;
      case 44: p.real44 = value->getDouble(); break;
      case 70: p.autoOutputQuality = value->getInt16(); break;
      case 71: p.lockAspect = value->getInt16(); break;
      case 72: p.value72 = value->getInt16(); break;
      case 90: p.value90 = value->getInt32(); break;
      case 91: p.value91 = value->getInt32(); break;
      default: break;
    }
    item = value;
  }
  throw OdError(eInvalidResBuf);
}

OdResBuf* append(OdResBuf* last, int code)
{
  OdResBufPtr item = OdResBuf::newRb(code);
  last->setNext(item.get());
  return item.get();
}

// A 1070 key and its value item of the group code; returns the value item.
OdResBuf* appendPair(OdResBuf* last, OdInt16 key, int code)
{
  last = append(last, 1070);
  last->setInt16(key);
  return append(last, code);
}

// The block appended at the end of the application's data (a new chain when there is none).
OdResBufPtr writeBlock(OdResBufPtr chain, const OleProperties& p)
{
  if (chain.isNull()) {
    chain = OdResBuf::newRb(1001);
    chain->setString(kAcad);
  }
  OdResBuf* last = OdResBuf::last(chain.get()).get();
  last = append(last, 1000);
  last->setString(kBegin);
  (last = appendPair(last, 70, 1070))->setInt16(p.autoOutputQuality);
  (last = appendPair(last, 71, 1070))->setInt16(p.lockAspect);
  (last = appendPair(last, 40, 1040))->setDouble(p.rotation);
  (last = appendPair(last, 41, 1040))->setDouble(p.width);
  (last = appendPair(last, 42, 1040))->setDouble(p.height);
  (last = appendPair(last, 72, 1070))->setInt16(p.value72);
  (last = appendPair(last, 3, 1000))->setString(p.text3);
  (last = appendPair(last, 90, 1071))->setInt32(p.value90);
  (last = appendPair(last, 43, 1040))->setDouble(p.real43);
  (last = appendPair(last, 4, 1000))->setString(p.text4);
  (last = appendPair(last, 91, 1071))->setInt32(p.value91);
  (last = appendPair(last, 44, 1040))->setDouble(p.real44);
  last = append(last, 1000);
  last->setString(kEnd);
  return chain;
}

// Unlinks the items from "OLEBEGIN" through "OLEEND"; the items around them stay.
void removeBlock(OdResBuf* chain)
{
  OdResBuf* before = nullptr;
  for (OdResBuf* item = chain; item; item = item->next().get()) {
    if (isBegin(item)) break;
    before = item;
  }
  if (!before || !before->next()) return;
  OdResBufPtr after = before->next();
  while (!after.isNull() && !isText(after.get(), kEnd)) after = after->next();
  before->setNext(after.isNull() ? nullptr : after->next().get());
}

// Undo recording stays suppressed while the object's data is replaced.
void replaceXData(OdDbObject* object, const OdResBuf* chain)
{
  OdDbUndoSuppressed suppressed(object);
  object->setXData(chain);
}

OdResBufPtr acadData(const OdDbObject* object) { return object->xData(kAcad); }

// The value item of the key, the block made first (of defaults and what a block held) when
// the key is missing.
OdResBuf* propertyItem(OdDbOle2Frame* frame, OdResBufPtr& chain, OdInt16 key)
{
  chain = acadData(frame);
  if (OdResBuf* value = chain.isNull() ? nullptr : findKey(chain.get(), key)) return value;
  OleProperties p;
  p.width = frame->wcsWidth();
  p.height = frame->wcsHeight();
  if (!chain.isNull() && firstItem(chain.get(), isBegin)) {
    readBlock(chain.get(), p);
    removeBlock(chain.get());
  }
  chain = writeBlock(chain, p);
  replaceXData(frame, chain.get());
  chain = acadData(frame);
  OdResBuf* value = chain.isNull() ? nullptr : findKey(chain.get(), key);
  if (!value) throw OdError(eInvalidResBuf);
  return value;
}

// The value item of the key, or null; getters never make a block.
OdResBuf* existingItem(const OdDbOle2Frame* frame, OdResBufPtr& chain, OdInt16 key)
{
  chain = acadData(frame);
  return chain.isNull() ? nullptr : findKey(chain.get(), key);
}

OdInt16 flagValue(const OdResBuf* value)
{
  if (value->restype() != 1070) throw OdError(eInvalidResBuf);
  return value->getInt16();
}

double realValue(const OdResBuf* value)
{
  if (value->restype() != 1040) throw OdError(eInvalidResBuf);
  return value->getDouble();
}

bool flagProperty(const OdDbOle2Frame* frame, OdInt16 key)
{
  OdResBufPtr chain;
  const OdResBuf* value = existingItem(frame, chain, key);
  return !value || flagValue(value) != 0;
}

void setFlagProperty(OdDbOle2Frame* frame, OdInt16 key, bool on)
{
  OdResBufPtr chain;
  OdResBuf* value = propertyItem(frame, chain, key);
  value->setInt16(on ? 1 : 0);
  replaceXData(frame, chain.get());
}

double scale(const OdDbOle2Frame* frame, OdInt16 key, double size)
{
  OdResBufPtr chain;
  const OdResBuf* value = existingItem(frame, chain, key);
  if (!value) return 0.0;
  const double full = realValue(value);
  return (full > 1e-10 || full < -1e-10) ? 100.0 * size / full : 0.0;
}

// The size at 100 % under the key; eInvalidInput without one.
double fullSize(const OdDbOle2Frame* frame, OdInt16 key)
{
  OdResBufPtr chain;
  const OdResBuf* value = existingItem(frame, chain, key);
  if (!value) throw OdError(eInvalidInput);
  return realValue(value);
}

// The counter's item in the chain, appended (with its 1000 "OLE COUNTER") when missing.
OdResBufPtr counterChain(OdDbDatabase* database, OdResBuf*& counter)
{
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(database);
  OdResBufPtr chain = impl->xData(kAcad, false);
  if (chain.isNull()) {
    chain = OdResBuf::newRb(1001);
    chain->setString(kAcad);
  }
  for (OdResBuf* item = chain.get(); item; item = item->next().get()) {
    if (!isText(item, kCounter)) continue;
    counter = item->next().get();
    if (!counter) break;
    if (counter->restype() != 1071 && counter->restype() != 1070) throw OdError(eInvalidResBuf);
    return chain;
  }
  OdResBuf* last = OdResBuf::last(chain.get()).get();
  if (isText(last, kCounter)) {
    counter = append(last, 1071);
  } else {
    last = append(last, 1000);
    last->setString(kCounter);
    counter = append(last, 1071);
  }
  counter->setInt32(0);
  return chain;
}

void storeCounter(OdDbDatabase* database, const OdResBuf* chain)
{
  OdDbObjectImpl::getImpl(database)->setXData(chain, false, 16384);
}
}  // namespace

// ---- the frame's properties ------------------------------------------------------------------

bool OdDbOle2Frame::autoOutputQuality() const { return flagProperty(this, 70); }
void OdDbOle2Frame::setAutoOutputQuality(bool on) { setFlagProperty(this, 70, on); }
bool OdDbOle2Frame::lockAspect() const { return flagProperty(this, 71); }
void OdDbOle2Frame::setLockAspect(bool on) { setFlagProperty(this, 71, on); }

double OdDbOle2Frame::rotation() const
{
  OdResBufPtr chain;
  const OdResBuf* value = existingItem(this, chain, 40);
  return value ? realValue(value) : 0.0;
}

void OdDbOle2Frame::setRotation(double rotation)
{
  OdResBufPtr chain;
  OdResBuf* value = propertyItem(this, chain, 40);
  value->setDouble(rotation);
  replaceXData(this, chain.get());
}

double OdDbOle2Frame::scaleWidth() const { return scale(this, 41, wcsWidth()); }
double OdDbOle2Frame::scaleHeight() const { return scale(this, 42, wcsHeight()); }
void OdDbOle2Frame::setScaleWidth(double percent) { setWcsWidth(fullSize(this, 41) * percent / 100.0); }
void OdDbOle2Frame::setScaleHeight(double percent) { setWcsHeight(fullSize(this, 42) * percent / 100.0); }

void OdDbOle2Frame::resetOleProperties(bool useCurrentSize)
{
  assertWriteEnabled();
  OleProperties p;
  if (useCurrentSize) {
    p.width = wcsWidth();
    p.height = wcsHeight();
  }
  OdResBufPtr chain = acadData(this);
  if (!chain.isNull()) removeBlock(chain.get());
  chain = writeBlock(chain, p);
  replaceXData(this, chain.get());
}

// ---- the drawing's OLE counter ---------------------------------------------------------------

OdInt32 odDbOleNextItemNumber(OdDbDatabase* database)
{
  OdResBuf* counter = nullptr;
  OdResBufPtr chain = counterChain(database, counter);
  const OdInt32 next = counter->getInt32() + 1;
  counter->setRestype(1071);
  counter->setInt32(next);
  storeCounter(database, chain.get());
  return next;
}

void odDbOleRaiseItemCounter(OdDbDatabase* database, OdInt32 itemNumber)
{
  OdResBuf* counter = nullptr;
  OdResBufPtr chain = counterChain(database, counter);
  if (counter->getInt32() >= itemNumber) return;
  counter->setRestype(1071);
  counter->setInt32(itemNumber);
  storeCounter(database, chain.get());
}
