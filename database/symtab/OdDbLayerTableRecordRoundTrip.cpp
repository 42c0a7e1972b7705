// Layers saved to and loaded from older releases: hidden names made visible, the properties an
// older release cannot hold kept in the round-trip xrecord and restored, the system layers'
// names, and layers that only stood for an annotation scale dropped after a load.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "database/services/OdDbSharedFunctions.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLayerTableRecordImpl.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/color/OdCmColorValue.h"

namespace
{
const OdChar kLayerRoundTrip[] = OD_T("ACAD_XREC_ROUNDTRIP");
const OdChar kSystemLights[] = OD_T("ADSK_SYSTEM_LIGHTS");
const OdChar kConstraints[] = OD_T("ADSK_CONSTRAINTS");
const OdChar kLightsDescription[] = OD_T("Special layer for Autodesk lights, do not use");
const OdChar kExemptApp[] = OD_T("ACAD_EXEMPT_FROM_CAD_STANDARDS");
const OdChar kAnnoScaleInfo[] = OD_T("ASDK_XREC_ANNO_SCALE_INFO");

OdResBufPtr newItem(int code) { return OdResBuf::newRb(code); }

OdResBufPtr newText(int code, const OdString& text)
{
  OdResBufPtr item = newItem(code);
  item->setString(text);
  return item;
}

// Appends a key (group 102) and its value to the chain that ends at tail.
void appendPair(OdResBufPtr& head, OdResBufPtr& tail, const OdChar* key, const OdResBufPtr& value)
{
  OdResBufPtr marker = newText(102, OdString(key));
  marker->setNext(value.get());
  if (head.isNull()) head = marker;
  else tail->setNext(marker.get());
  tail = value;
}

bool isObjectIdCode(int code)
{
  return (code >= 330 && code <= 369) || (code >= 390 && code <= 399) || code == 1005 ||
         code == 5006 || code == -1;
}

// The first key item (group 102, exact text) of the chain, with the item before it.
bool findKey(const OdResBufPtr& chain, const OdChar* key, OdResBufPtr& found, OdResBufPtr& previous)
{
  previous.release();
  for (OdResBufPtr item = chain; !item.isNull(); previous = item, item = item->next()) {
    if (item->restype() == 102 && item->getString() == OdString(key)) {
      found = item;
      return true;
    }
  }
  found.release();
  return false;
}

// Takes the items from the key through stopAfter out of the chain.
void unlink(OdResBufPtr& chain, const OdResBufPtr& previous, const OdResBufPtr& stopAfter)
{
  OdResBufPtr rest = stopAfter.isNull() ? OdResBufPtr() : stopAfter->next();
  if (previous.isNull()) chain = rest;
  else previous->setNext(rest.get());
}

// Whether the record holds an extension dictionary without entries.
bool hasEmptyExtension(const OdDbObject* record)
{
  OdDbDictionaryPtr dictionary =
      OdDbDictionary::castFrom(record->extensionDictionary().openObject(OdDbObject::kForRead).get());
  return !dictionary.isNull() && dictionary->numEntries() == 0;
}

// The annotation scale a layer stands for (the first id of its scale xrecord) and the layer it
// was made from (the second). A record without ids is taken back from erased.
OdDbObjectId annoScaleLayerInfo(OdDbObject* layer, OdDbObjectId* sourceLayer)
{
  const OdDbObjectId dictionaryId = layer->extensionDictionary();
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dictionaryId.openObject(OdDbObject::kForRead).get());
  if (dictionary.isNull()) return OdDbObjectId();
  OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(dictionary->openAt(OdString(kAnnoScaleInfo)).get());
  if (xrecord.isNull()) return OdDbObjectId();
  OdDbObjectId ids[2];
  int found = 0;
  for (OdResBufPtr item = xrecord->rbChain(layer->database()); !item.isNull() && found < 2; item = item->next())
    if (isObjectIdCode(item->restype())) ids[found++] = item->getObjectId(layer->database());
  if (ids[0].isNull()) {
    if (layer->isErased()) layer->erase(false);
    return OdDbObjectId();
  }
  if (sourceLayer) *sourceLayer = ids[1];
  return ids[0];
}

}  // namespace

void OdDbLayerTableRecordImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbLayerTableRecord* layer = dynamic_cast<OdDbLayerTableRecord*>(object);
  if (!layer) {
    OdDbSymbolTableRecordImpl::prepareForSave(object, saveType, version);
    return;
  }
  // Hidden layers get visible names for R2004 and older.
  const OdString current = name();
  if (version <= kDbRelease2004 && !current.isEmpty() && current[0] == OdChar('*')) {
    const OdString base = current.mid(1);
    if (base.isEmpty()) {
      layer->erase(true);
      return;
    }
    OdDbObjectPtr owner = layer->ownerId().openObject(OdDbObject::kForRead);
    OdDbLayerTable* table = dynamic_cast<OdDbLayerTable*>(owner.get());
    if (!table) throw OdError_NotThatKindOfClass(owner.isNull() ? nullptr : owner->isA(), OdDbLayerTable::desc());
    if (base == OdString(kSystemLights)) {
      layer->setDescription(OdString(kLightsDescription));
      layer->setIsFrozen(true);
      layer->setIsLocked(true);
    }
    OdString candidate = base;
    for (int counter = 1; table->has(candidate); ++counter) candidate.format(OD_T("%ls%d"), base.c_str(), counter);
    layer->setName(candidate);
  }

  // What the target cannot hold goes to the round-trip xrecord of a DWG save.
  if (saveType == 0 && OdDbAccess::saveRoundTrip(database())) {
    OdResBufPtr head, tail;
    // The read releases a dictionary its round-trip record leaves empty: into a layer's own
    // empty extension dictionary go only the values the read would not give the layer anyway
    // (the drawing's own empty dictionary would go with them).
    const bool emptyExtension = hasEmptyExtension(layer);
    if (version <= kDbRelease14) {
      if (m_lineWeight != -3) {
        OdResBufPtr value = newItem(280);
        value->setInt8(OdInt8(lineweightToIndex(m_lineWeight)));
        appendPair(head, tail, OD_T("LINEWEIGHT"), value);
      }
      const OdString plotStyle = layer->plotStyleName();
      // An empty name (no plot-style dictionary) would come back as an entry without a key; in
      // colour-dependent mode the name follows the colour.
      const bool derived = emptyExtension && OdDbAccess::isPlotStyleColorDependent(database());
      if (!plotStyle.isEmpty() && plotStyle.compareNoCase(OD_T("Normal")) != 0 && !derived)
        appendPair(head, tail, OD_T("PLOTSTYLENAMESTR"), newText(1, plotStyle));
      if (!isPlottable()) {
        OdResBufPtr value = newItem(280);
        value->setInt8(0);
        appendPair(head, tail, OD_T("PLOTBIT"), value);
      }
    }
    if (version <= kDbRelease2000 && m_color.colorMethod() == 0xC2) {
      OdResBufPtr index = newItem(70);
      index->setInt16(OdCmColorValue::lookUpACI(m_color.red(), m_color.green(), m_color.blue()));
      appendPair(head, tail, OD_T("COLORACI"), index);
      OdResBufPtr packed = newItem(90);
      packed->setInt32(OdInt32(m_color.color()));
      appendPair(head, tail, OD_T("COLORTRUE"), packed);
      const OdString colorName = m_color.colorName();
      if (!colorName.isEmpty()) appendPair(head, tail, OD_T("COLORNAME"), newText(1, colorName));
    }
    // The material "Global" is what the read gives a layer without the entry.
    // Nor a material the save leaves out.
    if (version <= kDbRelease2004 && !m_materialId.isNull() && !m_materialId.isErased() &&
        !(emptyExtension && m_materialId == odDbGlobalMaterialEntryId(database()))) {
      OdResBufPtr material = newItem(340);
      material->setObjectId(m_materialId);
      appendPair(head, tail, OD_T("MATERIAL"), material);
    }
    if (!head.isNull()) {
      OdDbXrecordPtr xrecord = layer->getOrCreateXrecord(OdString(kLayerRoundTrip), 1);
      if (!xrecord.isNull()) xrecord->appendRbChain(head.get(), database());
    }
  }

  OdDbSymbolTableRecordImpl::prepareForSave(object, saveType, version);

  // Old DXF has no room for the standards exemption.
  if (saveType != 0 && version <= kDbRelease14 && !layer->xData(kExemptApp).isNull()) {
    OdResBufPtr only = newText(1001, OdString(kExemptApp));
    layer->setXData(only.get());
  }
}

void OdDbLayerTableRecordImpl::completeLoad(OdDbObject* object, int saveType, int version)
{
  OdDbSymbolTableRecordImpl::completeLoad(object, saveType, version);
  OdDbLayerTableRecord* layer = dynamic_cast<OdDbLayerTableRecord*>(object);
  if (!layer) return;

  // The system layers take their hidden names back.
  const OdString current = name();
  OdString hidden;
  if (current == OdString(OD_T("*LayerNameForDynamicConstraint"))) {
    hidden = OdString(OD_T("*")) + kConstraints;
  } else if (current == OdString(kSystemLights) || current == OdString(kConstraints)) {
    layer->setDescription(OdString());
    layer->setIsLocked(false);
    layer->setIsFrozen(false);
    hidden = OdString(OD_T("*")) + current;
  }
  if (!hidden.isEmpty()) {
    try {
      layer->setName(hidden);
    } catch (const OdError& e) {
      if (e.code() != eDuplicateRecordName) throw;
    }
  }

  restoreRoundTrip(layer);

  // A layer that only stood for an annotation scale goes.
  OdDbObjectId sourceLayer;
  if (!annoScaleLayerInfo(layer, &sourceLayer).isNull()) {
    if (!m_id.isNull() && odDbCurrentLayerId(database()) == m_id) {
      const OdDbObjectId next = sourceLayer.isValid() ? sourceLayer : odDbLayerZeroId(database());
      OdDbAccess::setCurrentLayerId(database(), next);
    }
    if (OdDbStub* stub = m_id.stub()) stub->setFlags(kOdDbStubErased, true);
  }
}

void OdDbLayerTableRecordImpl::restoreRoundTrip(OdDbLayerTableRecord* layer)
{
  if (m_extensionDictionary.isNull()) return;
  OdDbObjectPtr dictionaryObject = m_extensionDictionary.openObject(OdDbObject::kForWrite);
  // A file may name a dictionary it does not hold: then there is nothing to restore.
  if (dictionaryObject.isNull()) return;
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dictionaryObject.get());
  if (dictionary.isNull())
    throw OdError_NotThatKindOfClass(dictionaryObject->isA(), OdDbDictionary::desc());
  const OdDbObjectId xrecordId = dictionary->getAt(OdString(kLayerRoundTrip));
  OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(xrecordId.openObject(OdDbObject::kForWrite).get());
  if (xrecord.isNull()) return;
  OdResBufPtr chain = xrecord->rbChain(database());

  // Keys whose value has a fixed group: a value of another group cuts the chain at its key.
  struct FixedKey { const OdChar* key; int code; };
  static const FixedKey kFixed[] = {{OD_T("LINEWEIGHT"), 280}, {OD_T("PLOTSTYLENAMESTR"), 1}, {OD_T("PLOTBIT"), 280}};
  for (const FixedKey& fixed : kFixed) {
    OdResBufPtr key, previous;
    if (!findKey(chain, fixed.key, key, previous)) continue;
    OdResBufPtr value = key->next();
    if (value.isNull() || value->restype() != fixed.code) {
      unlink(chain, previous, OdResBufPtr());
      xrecord->setFromRbChain(chain.get(), database());
      continue;
    }
    if (fixed.code == 1) layer->setPlotStyleName(value->getString());
    else if (fixed.key[0] == OdChar('L')) m_lineWeight = OdInt16(indexToLineweight(OdUInt8(value->getInt8())));
    else m_isPlottable = value->getInt8() != 0;
    unlink(chain, previous, value);
    xrecord->setFromRbChain(chain.get(), database());
  }

  // Colour and material: a missing or mistyped value is an error of the data.
  static const OdChar* const kOthers[] = {OD_T("COLORACI"), OD_T("COLORTRUE"), OD_T("COLORNAME"), OD_T("MATERIAL")};
  for (int which = 0; which < 4 && !chain.isNull(); ++which) {
    OdResBufPtr key, previous;
    if (!findKey(chain, kOthers[which], key, previous)) continue;
    OdResBufPtr value = key->next();
    if (value.isNull()) throw OdError(eInvalidResBuf);
    switch (which) {
      case 0: m_color.setColorIndex(value->getInt16()); break;
      case 1: m_color.setColor(OdUInt32(value->getInt32())); break;
      case 2: m_color.setNames(value->getString(), OdString()); break;
      default:
        if (!isObjectIdCode(value->restype())) throw OdError(eInvalidResBuf);
        m_materialId = value->getObjectId(database());
        break;
    }
    unlink(chain, previous, value);
  }

  if (!chain.isNull()) {
    xrecord->setFromRbChain(chain.get(), database());
  } else {
    xrecord->erase(true);
    xrecord.release();
    dictionary->remove(OdString(kLayerRoundTrip));
  }
  dictionary.release();
  dictionaryObject.release();
  releaseEmptiedExtension(layer);
}
