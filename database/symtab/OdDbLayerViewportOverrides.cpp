// Per-viewport overrides of a layer's colour, linetype, lineweight, plot style and
// transparency, kept as entries of five xrecords in the layer's extension dictionary, and the
// layer's reconciliation flag.
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLayerTableRecordImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// One overridable property: its xrecord, the key that opens each entry and the value's group.
struct OverrideKind
{
  // Names the one xrecord that holds this property's entries for all viewports, chained one after
  // another.
  const OdChar* xrecordKey;
  const OdChar* entryKey;
  // Decides how the value is held: 343 and 344 carry object ids; 420, 91 and 440 carry 32-bit
  // integers.
  int valueCode;
};

// Indexes into kKinds, so both must keep the same order. A new property needs its value before
// kNumKinds and a row at the same position; the loops over all kinds then pick it up.
enum { kColor, kLinetype, kLineWeight, kPlotStyle, kTransparency, kNumKinds };

const OverrideKind kKinds[kNumKinds] = {
    {OD_T("ADSK_XREC_LAYER_COLOR_OVR"), OD_T("{ADSK_LYR_COLOR_OVERRIDE"), 420},
    {OD_T("ADSK_XREC_LAYER_LINETYPE_OVR"), OD_T("{ADSK_LYR_LINETYPE_OVERRIDE"), 343},
    {OD_T("ADSK_XREC_LAYER_LINEWT_OVR"), OD_T("{ADSK_LYR_LINEWT_OVERRIDE"), 91},
    {OD_T("ADSK_XREC_LAYER_PLOTSTYLE_OVR"), OD_T("{ADSK_LYR_PLOTSTYLE_OVERRIDE"), 344},
    {OD_T("ADSK_XREC_LAYER_ALPHA_OVR"), OD_T("{ADSK_LYR_ALPHA_OVERRIDE"), 440},
};
const OdChar kEntryEnd[] = OD_T("}");
// Lies in the same extension dictionary but is not in kKinds, so removing overrides leaves it
// alone.
const OdChar kReconciled[] = OD_T("ADSK_XREC_LAYER_RECONCILED");

OdDbDictionaryPtr openExtensionDictionary(const OdDbLayerTableRecord* layer, OdDbObject::OpenMode mode)
{
  return OdDbDictionary::castFrom(layer->extensionDictionary().openObject(mode).get());
}

// The mode applies to the xrecord alone; the dictionary is opened for reading whatever the caller
// asks. Null when there is no dictionary or the object under the key is no xrecord.
OdDbXrecordPtr openXrecord(const OdDbLayerTableRecord* layer, const OdChar* key, OdDbObject::OpenMode mode)
{
  OdDbDictionaryPtr dictionary = openExtensionDictionary(layer, OdDbObject::kForRead);
  if (dictionary.isNull()) return OdDbXrecordPtr();
  return OdDbXrecord::castFrom(dictionary->openAt(OdString(key), mode).get());
}

bool isKey(const OdResBufPtr& item, const OdChar* key)
{
  return !item.isNull() && item->restype() == 102 && item->getString() == OdString(key);
}

// The entry of the viewport in the chain: its key item (with the item before it) and its
// value item. False when the chain holds none.
bool findEntry(const OdResBufPtr& chain, const OverrideKind& kind, const OdDbObjectId& viewportId, OdDbDatabase* database,
               OdResBufPtr& key, OdResBufPtr& previous, OdResBufPtr& value)
{
  OdResBufPtr before;
  // An entry is four items: 102 with the key, 335 with the viewport, the value, 102 with "}". With
  // entries for two viewports, the search for the second passes items 1 to 4, keeps item 4 as
  // previous and answers key item 5 and value item 7.
  for (OdResBufPtr item = chain; !item.isNull();) {
    if (!isKey(item, kind.entryKey)) {
      before = item;
      item = item->next();
      continue;
    }
    OdResBufPtr owner = item->next();
    if (!owner.isNull() && owner->restype() == 335 && owner->getObjectId(database) == viewportId) {
      key = item;
      previous = before;
      value = owner->next();
      // A key and viewport with nothing behind them do not count as an entry, so a caller told
      // true can use value without a test.
      return !value.isNull();
    }
    before = item;
    // The item after the key is examined next, not skipped: it may itself be an opening key.
    item = owner;
  }
  return false;
}

// The override value of the viewport, or null.
OdResBufPtr readOverride(const OdDbLayerTableRecord* layer, int which, const OdDbObjectId& viewportId, bool* isOverride)
{
  // Cleared ahead of the early returns, so the caller's flag is set on all of them.
  if (isOverride) *isOverride = false;
  layer->assertReadEnabled();
  if (viewportId.isNull()) return OdResBufPtr();
  OdDbXrecordPtr xrecord = openXrecord(layer, kKinds[which].xrecordKey, OdDbObject::kForRead);
  if (xrecord.isNull()) return OdResBufPtr();
  OdResBufPtr key, previous, value;
  if (!findEntry(xrecord->rbChain(layer->database()), kKinds[which], viewportId, layer->database(), key, previous, value))
    return OdResBufPtr();
  if (isOverride) *isOverride = true;
  return value;
}

// Adds the viewport's entry or changes the value of the one it has. Expects value to be a fresh
// single item, because adding links it between the viewport item and the closing brace.
void writeOverride(OdDbLayerTableRecord* layer, int which, const OdDbObjectId& viewportId, const OdResBufPtr& value)
{
  if (viewportId.isNull()) throw OdError(eInvalidInput);
  const OverrideKind& kind = kKinds[which];
  OdDbXrecordPtr xrecord = layer->getOrCreateXrecord(OdString(kind.xrecordKey), 1);
  OdDbDatabase* database = layer->database();
  OdResBufPtr chain = xrecord->rbChain(database);
  OdResBufPtr key, previous, found;
  if (!findEntry(chain, kind, viewportId, database, key, previous, found)) {
    xrecord->assertWriteEnabled();
    // A new colour entry reads 102 "{ADSK_LYR_COLOR_OVERRIDE", 335 viewport, 420 colour, 102 "}"
    // and goes behind the entries of other viewports.
    OdResBufPtr head = OdResBuf::newRb(102);
    head->setString(OdString(kind.entryKey));
    OdResBufPtr owner = OdResBuf::newRb(335);
    owner->setObjectId(viewportId);
    OdResBufPtr end = OdResBuf::newRb(102);
    end->setString(OdString(kEntryEnd));
    head->setNext(owner.get());
    owner->setNext(value.get());
    value->setNext(end.get());
    xrecord->appendRbChain(head.get(), database);
  } else if (found->restype() != value->restype() || !found->isValueEqual(value.get())) {
    // Reached only when the group code or the value differs; setting an equal value again stores
    // nothing.
    layer->assertWriteEnabled();
    xrecord->assertWriteEnabled();
    found->copyFrom(value.get());
    xrecord->setFromRbChain(chain.get(), database);
  }
  // Zero means not known, so hasViewportOverrides looks again at its next call.
  implOf(layer)->m_overrideCache = 0;
}

// Cuts the viewport's entry out of the chain and stores the rest. The xrecord is opened for
// reading and upgraded only once a complete entry is found, so removing an override that does not
// exist leaves it untouched.
void removeOverride(OdDbLayerTableRecord* layer, int which, const OdDbObjectId& viewportId)
{
  const OverrideKind& kind = kKinds[which];
  OdDbXrecordPtr xrecord = openXrecord(layer, kind.xrecordKey, OdDbObject::kForRead);
  implOf(layer)->m_overrideCache = 0;
  if (xrecord.isNull() || viewportId.isNull()) return;
  OdDbDatabase* database = layer->database();
  OdResBufPtr chain = xrecord->rbChain(database);
  OdResBufPtr key, previous, value;
  if (!findEntry(chain, kind, viewportId, database, key, previous, value)) return;
  // The closing brace is searched for, not assumed right behind the value, so further items inside
  // an entry go with it.
  OdResBufPtr end = value;
  while (!end.isNull() && !isKey(end, kEntryEnd)) end = end->next();
  if (end.isNull()) return;  // an entry without its closing item stays
  OdResBufPtr rest = end->next();
  xrecord->upgradeOpen();
  // With nothing before or after the entry the xrecord would be left empty, so it is erased as a
  // whole.
  if (previous.isNull() && rest.isNull()) {
    xrecord->erase(true);
    return;
  }
  layer->assertWriteEnabled();
  // An entry at the head makes rest the new head; otherwise the item before it is linked past it.
  // Removing the second of two entries links item 4 to null.
  if (previous.isNull()) chain = rest;
  else previous->setNext(rest.get());
  xrecord->setFromRbChain(chain.get(), database);
}

OdResBufPtr newValue(int which)
{
  return OdResBuf::newRb(kKinds[which].valueCode);
}
}  // namespace

// --- reading ---------------------------------------------------------------------------------

OdCmColor OdDbLayerTableRecord::color(const OdDbObjectId& viewportId, bool* isOverride) const
{
  OdResBufPtr value = readOverride(this, kColor, viewportId, isOverride);
  if (value.isNull()) return color();
  OdCmColor result;
  // The colour is kept as a signed number: 0xC2FF0000 is held as -1023475712, and the cast gives
  // the same bits back.
  result.setColor(OdUInt32(value->getInt32()));
  return result;
}

OdDbObjectId OdDbLayerTableRecord::linetypeObjectId(const OdDbObjectId& viewportId, bool* isOverride) const
{
  OdResBufPtr value = readOverride(this, kLinetype, viewportId, isOverride);
  return value.isNull() ? linetypeObjectId() : value->getObjectId(database());
}

OdInt16 OdDbLayerTableRecord::lineWeight(const OdDbObjectId& viewportId, bool* isOverride) const
{
  OdResBufPtr value = readOverride(this, kLineWeight, viewportId, isOverride);
  return value.isNull() ? lineWeight() : OdInt16(value->getInt32());
}

OdDbObjectId OdDbLayerTableRecord::plotStyleNameId(const OdDbObjectId& viewportId, bool* isOverride) const
{
  OdResBufPtr value = readOverride(this, kPlotStyle, viewportId, isOverride);
  return value.isNull() ? plotStyleNameId() : value->getObjectId(database());
}

OdString OdDbLayerTableRecord::plotStyleName(const OdDbObjectId& viewportId, bool* isOverride) const
{
  // This call also fills isOverride. The colour index passed on below is the layer's own, not the
  // viewport's colour override.
  const OdDbObjectId id = plotStyleNameId(viewportId, isOverride);
  return odDbPlotStyleNameOf(database(), id, colorIndex());
}

OdUInt32 OdDbLayerTableRecord::transparency(const OdDbObjectId& viewportId, bool* isOverride) const
{
  OdResBufPtr value = readOverride(this, kTransparency, viewportId, isOverride);
  return value.isNull() ? transparency() : OdUInt32(value->getInt32());
}

// --- setting ---------------------------------------------------------------------------------

void OdDbLayerTableRecord::setColor(const OdCmColor& color, const OdDbObjectId& viewportId)
{
  OdResBufPtr value = newValue(kColor);
  value->setInt32(OdInt32(color.color()));
  writeOverride(this, kColor, viewportId, value);
}

void OdDbLayerTableRecord::setLinetype(const OdDbObjectId& linetypeId, const OdDbObjectId& viewportId)
{
  OdResBufPtr value = newValue(kLinetype);
  value->setObjectId(linetypeId);
  writeOverride(this, kLinetype, viewportId, value);
}

void OdDbLayerTableRecord::setLineWeight(OdInt16 lineWeight, const OdDbObjectId& viewportId)
{
  OdResBufPtr value = newValue(kLineWeight);
  // Widened to 32 bits here and narrowed again on reading, so a negative weight such as -3 comes
  // back unchanged.
  value->setInt32(lineWeight);
  writeOverride(this, kLineWeight, viewportId, value);
}

void OdDbLayerTableRecord::setPlotStyleName(const OdDbObjectId& plotStyleId, const OdDbObjectId& viewportId)
{
  OdResBufPtr value = newValue(kPlotStyle);
  value->setObjectId(plotStyleId);
  writeOverride(this, kPlotStyle, viewportId, value);
}

void OdDbLayerTableRecord::setPlotStyleName(const OdString& name, const OdDbObjectId& viewportId)
{
  // A null viewport means the layer's own plot style here; the setters that go straight to
  // writeOverride throw eInvalidInput for it.
  if (viewportId.isNull()) {
    setPlotStyleName(name);
    return;
  }
  OdDbObjectId id;
  const OdResult result = odDbPlotStyleIdOfName(database(), name, id);
  // A failed lookup throws before anything is written.
  if (result != eOk) throw OdError(result);
  setPlotStyleName(id, viewportId);
}

void OdDbLayerTableRecord::setTransparency(OdUInt32 transparency, const OdDbObjectId& viewportId)
{
  // The top byte must be 2: 0x0200007F passes, while 0x0000007F gives 0 and throws.
  if ((transparency >> 24) != 2) throw OdError(eInvalidInput);
  OdResBufPtr value = newValue(kTransparency);
  value->setInt32(OdInt32(transparency));
  writeOverride(this, kTransparency, viewportId, value);
}

// --- removing and asking ---------------------------------------------------------------------

void OdDbLayerTableRecord::removeColorOverride(const OdDbObjectId& viewportId) { removeOverride(this, kColor, viewportId); }
void OdDbLayerTableRecord::removeLinetypeOverride(const OdDbObjectId& viewportId)
{
  removeOverride(this, kLinetype, viewportId);
}
void OdDbLayerTableRecord::removeLineWeightOverride(const OdDbObjectId& viewportId)
{
  removeOverride(this, kLineWeight, viewportId);
}
void OdDbLayerTableRecord::removePlotStyleOverride(const OdDbObjectId& viewportId)
{
  removeOverride(this, kPlotStyle, viewportId);
}
void OdDbLayerTableRecord::removeTransparencyOverride(const OdDbObjectId& viewportId)
{
  removeOverride(this, kTransparency, viewportId);
}

void OdDbLayerTableRecord::removeViewportOverrides(const OdDbObjectId& viewportId)
{
  for (int which = 0; which < kNumKinds; ++which) removeOverride(this, which, viewportId);
}

// Drops the override xrecords whole, for all viewports at once, without reading their entries.
void OdDbLayerTableRecord::removeAllOverrides()
{
  implOf(this)->m_overrideCache = 0;
  OdDbDictionaryPtr dictionary = openExtensionDictionary(this, OdDbObject::kForWrite);
  if (dictionary.isNull()) return;
  for (const OverrideKind& kind : kKinds) {
    const OdDbObjectId removed = dictionary->remove(OdString(kind.xrecordKey));
    // The removed xrecord has no owner left: it goes too.
    OdDbObjectPtr xrecord = removed.openObject(OdDbObject::kForWrite);
    if (!xrecord.isNull()) xrecord->erase(true);
  }
}

bool OdDbLayerTableRecord::hasOverrides(const OdDbObjectId& viewportId) const
{
  for (int which = 0; which < kNumKinds; ++which)
    if (!readOverride(this, which, viewportId, nullptr).isNull()) return true;
  return false;
}

// Asks only whether one of the override xrecords is present. It does not read entries, so it can
// be true while hasOverrides is false for a given viewport.
bool OdDbLayerTableRecord::hasAnyOverrides() const
{
  assertReadEnabled();
  OdDbDictionaryPtr dictionary = openExtensionDictionary(this, OdDbObject::kForRead);
  if (dictionary.isNull()) return false;
  for (const OverrideKind& kind : kKinds)
    if (!dictionary->getAt(OdString(kind.xrecordKey)).isNull()) return true;
  return false;
}

bool OdDbLayerTableRecordImpl::hasViewportOverrides(const OdDbLayerTableRecord* layer)
{
  // Bit 0x1 says the answer is known, bit 0x2 is the answer: 0 is unknown, 1 is no overrides, 3 is
  // some. Code that changes overrides must put the cache back to 0.
  if ((m_overrideCache & 0x1) == 0) {
    m_overrideCache = OdUInt8(0x1 | (layer->hasAnyOverrides() ? 0x2 : 0));
  }
  return (m_overrideCache & 0x2) != 0;
}

// --- reconciliation --------------------------------------------------------------------------

bool OdDbLayerTableRecord::isReconciled() const
{
  assertReadEnabled();
  OdDbXrecordPtr xrecord = openXrecord(this, kReconciled, OdDbObject::kForRead);
  // A layer without the stored flag throws instead of answering false, so callers must be ready
  // for eInvalidResBuf.
  if (xrecord.isNull()) throw OdError(eInvalidResBuf);
  OdResBufPtr chain = xrecord->rbChain(database());
  if (chain.isNull()) throw OdError(eInvalidResBuf);
  return chain->getBool();
}

void OdDbLayerTableRecord::setIsReconciled(bool reconciled)
{
  OdDbXrecordPtr xrecord = getOrCreateXrecord(OdString(kReconciled), 1);
  OdResBufPtr chain = xrecord->rbChain(database());
  // Only the first item counts. An empty chain, or one that starts with another group, is replaced
  // by a single new 290 item.
  if (!chain.isNull() && chain->restype() == 290) {
    if (chain->getBool() == reconciled) return;
    chain->setBool(reconciled);
  } else {
    chain = OdResBuf::newRb(290);
    chain->setBool(reconciled);
  }
  xrecord->setFromRbChain(chain.get(), database());
}

bool OdDbLayerTableRecord::isReconciled(const OdDbObjectId& layerId)
{
  OdDbObjectPtr object = layerId.openObjectOrThrow();
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(object.get());
  if (layer.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbLayerTableRecord::desc());
  return layer->isReconciled();
}
