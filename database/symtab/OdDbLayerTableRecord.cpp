// OdDbLayerTableRecord: accessors with their checks, description and transparency in
// extended data, DWG, DXF and R12 DXF filing, erase protection and audit.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLineWeightIndex.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdResBuf.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/header/OdDbHeaderLookups.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbLayerTableRecordImpl.h"
#include "database/symtab/OdDbDxfLoadResolver.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbLinetypeTableRecordImpl.h"
#include "database/symtab/OdDbSymbolTableRecordFiling.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbMaterial.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "graphics/gi/OdGiLayerTraits.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Keeps a layer's properties and files them to DWG, DXF and R12 DXF, hands them to drawing traits
// and audits them. The accessors check the open state and then work on the implementation's
// fields. Linetype, plot style and material are looked up when unset and usually kept, so a getter
// can fill a field of a record open only for read. Description and transparency live in extended
// data, the latter also cached. A linetype named in DXF before its table exists is held as text
// until a queued resolver replaces it.
ODDB_DEFINE_MAP_CLASS(OdDbLayerTableRecord, OdDbLayerTableRecordImpl)

namespace
{
const OdChar kDefpoints[] = OD_T("Defpoints");
const OdChar kLayerStandard[] = OD_T("AcAecLayerStandard");
const OdChar kTransparencyApp[] = OD_T("AcCmTransparency");
// The top byte is 2, so this default passes the same test that transparency and setTransparency
// apply to other values.
const OdUInt32 kOpaque = 0x020000FF;

// A colour a layer reads as by block (method 0xC1, or index 0) becomes index 7.
void replaceByBlock(OdCmColor& color)
{
  if (color.isByBlock() || (color.isByACI() && color.colorIndex() == 0)) color.setColorIndex(7);
}
}  // namespace

// --- implementation --------------------------------------------------------------------------

OdDbLayerTableRecordImpl::OdDbLayerTableRecordImpl() : m_color(OdCmColor::constructWithMethod(0xC5)) {}

void OdDbLayerTableRecordImpl::setName(const OdString& name)
{
  // Layer "0" may only be given its own name again. A record without an id is not yet layer "0"
  // for isLayerZero, so a new record can be named freely.
  if (isLayerZero() && name != OdString(OD_T("0"))) throw OdError(eInvalidInput);
  OdDbSymbolTableRecordImpl::setName(name);
}

OdDbObjectId odDbLayerZeroId(OdDbDatabase* database)
{
  return database ? OdDbAccess::layerZeroId(database) : OdDbObjectId();
}

OdDbObjectId odDbCurrentLayerId(OdDbDatabase* database)
{
  return database ? OdDbAccess::currentLayerId(database) : OdDbObjectId();
}

void OdDbLayerTableRecordImpl::setLinetypeByName(const OdString& name)
{
  // With a linetype table the name is looked up now, and a name it lacks leaves a null id. Without
  // one only the text is kept and m_linetypeId stays as it was.
  if (database() && !odDbLinetypeTableId(database()).isNull()) {
    m_linetypeId = odDbLinetypeIdByName(database(), name);
    // empty() clears the string (the test is isEmpty()), so that a name left from an earlier read
    // is not written out in place of the id just set.
    m_dxfLinetypeName.empty();
    return;
  }
  m_dxfLinetypeName = name;
}

OdDbObjectId OdDbLayerTableRecordImpl::materialId()
{
  if (!m_materialId.isNull() || !database()) return m_materialId;
  const OdDbObjectId global = odDbGlobalMaterialEntryId(database());
  // Only an entry of the layer's own drawing is kept. Another result is returned but not stored,
  // so the next call looks it up again.
  if (!global.isNull() && global.database() == database()) m_materialId = global;
  return global;
}

OdDbObjectId odDbGlobalMaterialEntryId(OdDbDatabase* database)
{
  if (!database) return OdDbObjectId();
  const OdDbObjectId dictionaryId = odDbGetMaterialDictionaryId(database, false);
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dictionaryId.openObject().get());
  return dictionary.isNull() ? OdDbObjectId() : dictionary->getAt(OdString(OD_T("Global")));
}

OdDbObjectId OdDbLayerTableRecordImpl::plotStyleNameId()
{
  if (!m_plotStyleNameId.isNull() || !database()) return m_plotStyleNameId;
  const OdDbObjectId dictionaryId = OdDbAccess::plotStyleNameDictionaryId(database());
  OdDbObjectPtr object = dictionaryId.openObject(OdDbObject::kForRead);
  // A dictionary that cannot be opened and one that has no default entry both make this cast null,
  // and the answer is then the null id.
  const OdDbDictionaryWithDefault* dictionary = dynamic_cast<const OdDbDictionaryWithDefault*>(object.get());
  if (!dictionary) return OdDbObjectId();
  const OdDbObjectId id = dictionary->defaultId();
  // Stored under the same condition as the material: the default must belong to the layer's own
  // drawing.
  if (id.database() == database()) m_plotStyleNameId = id;
  return id;
}

OdString odDbPlotStyleNameOf(OdDbDatabase* database, const OdDbObjectId& plotStyleId, OdInt16 colorIndex)
{
  // In colour-dependent mode the name comes from the colour index alone and plotStyleId is
  // ignored: 0 gives "ByBlock", 256 or a negative index "ByLayer", 7 gives "Color_7", and 300 is
  // capped to "Color_256". Otherwise the name is that of the dictionary entry, empty for a null
  // id.
  if (database && OdDbAccess::isPlotStyleColorDependent(database)) {
    if (colorIndex == 0) return OdString(OD_T("ByBlock"));
    if (colorIndex == 256 || colorIndex < 0) return OdString(OD_T("ByLayer"));
    OdString text;
    text.format(OD_T("Color_%d"), int(colorIndex > 256 ? 256 : colorIndex));
    return text;
  }
  const OdDbObjectId dictionaryId = OdDbAccess::plotStyleNameDictionaryId(database);
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dictionaryId.openObject(OdDbObject::kForRead).get());
  return dictionary.isNull() || plotStyleId.isNull() ? OdString() : dictionary->nameAt(plotStyleId);
}

OdResult odDbPlotStyleIdOfName(OdDbDatabase* database, const OdString& name, OdDbObjectId& id)
{
  // On each of the three error returns the caller's id is left as it was.
  if (!database) return eNoDatabase;
  if (OdDbAccess::isPlotStyleColorDependent(database)) return ePlotStyleIsInColorDependentMode;
  const OdDbObjectId dictionaryId = OdDbAccess::plotStyleNameDictionaryId(database);
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dictionaryId.openObject(OdDbObject::kForRead).get());
  if (dictionary.isNull()) return eInvalidDrawing;
  id = dictionary->getAt(name);
  if (!id.isNull()) return eOk;
  // A name the dictionary lacks is added with a new placeholder object, so asking for an unknown
  // name changes the drawing. The dictionary is opened for read and upgraded only in this case.
  dictionary->upgradeOpen();
  OdDbObjectPtr placeholder = OdDbPlaceHolder::createObject();
  id = dictionary->setAt(name, placeholder.get());
  return eOk;
}

bool OdDbLayerTableRecordImpl::isLayerZero() const
{
  if (m_id.isNull()) return false;
  const OdDbObjectId zero = odDbLayerZeroId(database());
  // The drawing's own layer zero id decides when it is known; the name is compared only when that
  // id is null. A record without an id has been ruled out above.
  return zero.isNull() ? m_name == OdString(OD_T("0")) : zero == m_id;
}

OdInt16 OdDbLayerTableRecordImpl::signedColorIndex(bool negateWhenOff) const
{
  const OdInt16 index = m_color.colorIndex();
  // A layer of colour 3 that is off gives -3 when negateWhenOff is set, and 3 when it is not.
  return (negateWhenOff && m_isOff) ? OdInt16(-index) : index;
}

void OdDbLayerTableRecordImpl::checkDxfColorIndex(OdInt16& index, OdDbDxfFiler* filer, const OdDbObject* record)
{
  // Expects the sign to be gone already, as readColorIndex arranges. An index such as 0 or 256
  // becomes 7 on both paths below: with audit info it is counted as found and fixed, without it a
  // warning is issued.
  if (index >= 1 && index <= 255) return;
  const OdString value = odDbFormatMessage(eColorIndex, int(index));
  if (OdDbAuditInfo* audit = filer ? filer->auditInfo() : nullptr) {
    OdDbAccess::auditPrintError(audit, const_cast<OdDbObject*>(record), value, odDbFormatMessage(eNot1To255),
                                odDbFormatMessage(eSetTo503, 7));
    OdDbAccess::auditErrorsFound(audit, 1);
    OdDbAccess::auditErrorsFixed(audit, 1);
  } else {
    const OdString text = record ? odDbObjectToStr(record) + OdString(OD_T(": ")) + value : value;
    OdDbAccess::warning(filer ? filer->database() : nullptr, text);
  }
  index = 7;
}

bool OdDbLayerTableRecordImpl::isPlottable() const
{
  // The name wins over the stored flag, in any letter case. The writers file this result and not
  // the flag, so a "Defpoints" layer reads back with m_isPlottable false.
  return m_name.compareNoCase(kDefpoints) != 0 && m_isPlottable;
}

OdUInt32 OdDbLayerTableRecordImpl::transparency(const OdDbObject* record)
{
  if (m_transparencyCached) return m_transparency;
  OdUInt32 value = kOpaque;
  // The first 1071 item settles the value, whatever follows it. Its top byte must be 2: 0x0200007F
  // is taken as it is, while 0x0000007F is answered as kOpaque.
  for (OdResBufPtr item = record->xData(kTransparencyApp); !item.isNull(); item = item->next()) {
    if (item->restype() != 1071) continue;
    value = OdUInt32(item->getInt32());
    if ((value >> 24) != 2) value = kOpaque;
    break;
  }
  m_transparency = value;
  // Set also when no item was found, so that a layer without this extended data is not searched
  // again on each call.
  m_transparencyCached = true;
  return value;
}

void odDbCheckLayerColor(const OdCmColor& color)
{
  // Throws for the methods 0xC0, 0xC1, 0xC4 and 0xC7, and for 0xC3 with an index outside 1 to 255,
  // so 0xC3 with 256 is refused. Other methods pass, including values not listed here.
  switch (color.colorMethod()) {
    case 0xC2:
    case 0xC5:
    case 0xC6: return;
    case 0xC3:
      if (color.colorIndex() >= 1 && color.colorIndex() <= 255) return;
      throw OdError(eInvalidInput);
    case 0xC0:
    case 0xC1:
    case 0xC4:
    case 0xC7: throw OdError(eInvalidInput);
    default: return;
  }
}

// --- accessors -------------------------------------------------------------------------------

OdDbLayerTableRecord::OdDbLayerTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbLayerTableRecord::~OdDbLayerTableRecord() = default;

bool OdDbLayerTableRecord::isFrozen() const { return readImpl(this)->flagBit(kOdDbLayerFrozen); }

void OdDbLayerTableRecord::setIsFrozen(bool frozen)
{
  // Here and in the other setters the check comes before the change, so a record not open for
  // write is refused with its fields untouched.
  assertWriteEnabled();
  implOf(this)->setFlagBit(kOdDbLayerFrozen, frozen);
}

bool OdDbLayerTableRecord::isOff() const { return readImpl(this)->m_isOff; }

void OdDbLayerTableRecord::setIsOff(bool off)
{
  assertWriteEnabled();
  implOf(this)->m_isOff = off;
}

bool OdDbLayerTableRecord::isNewViewportFrozen() const { return readImpl(this)->flagBit(kOdDbLayerNewViewportFrozen); }

void OdDbLayerTableRecord::setIsNewViewportFrozen(bool frozen)
{
  assertWriteEnabled();
  implOf(this)->setFlagBit(kOdDbLayerNewViewportFrozen, frozen);
}

bool OdDbLayerTableRecord::isLocked() const { return readImpl(this)->flagBit(kOdDbLayerLocked); }

void OdDbLayerTableRecord::setIsLocked(bool locked)
{
  assertWriteEnabled();
  implOf(this)->setFlagBit(kOdDbLayerLocked, locked);
}

OdInt16 OdDbLayerTableRecord::colorIndex() const { return readImpl(this)->m_color.colorIndex(); }

void OdDbLayerTableRecord::setColorIndex(OdInt16 index)
{
  assertWriteEnabled();
  // An index out of range is refused here, whereas the DXF reader replaces it by 7 and goes on.
  if (index < 1 || index > 255) throw OdError(eInvalidInput);
  implOf(this)->m_color.setColorIndex(index);
}

OdCmColor OdDbLayerTableRecord::color() const { return readImpl(this)->m_color; }

void OdDbLayerTableRecord::setColor(const OdCmColor& color)
{
  // Checked first, so a refused colour throws before the record is touched in any way.
  odDbCheckLayerColor(color);
  assertWriteEnabled();
  implOf(this)->m_color = color;
}

OdDbObjectId OdDbLayerTableRecord::linetypeObjectId() const
{
  assertReadEnabled();
  OdDbLayerTableRecordImpl* impl = implOf(this);
  // An unset linetype becomes that of "Continuous" and is stored, although the record need only be
  // open for read. Without a database the id stays null.
  if (impl->m_linetypeId.isNull() && impl->database())
    impl->m_linetypeId = odDbLinetypeContinuousId(impl->database());
  return impl->m_linetypeId;
}

void OdDbLayerTableRecord::setLinetypeObjectId(const OdDbObjectId& id)
{
  assertWriteEnabled();
  // Storing the null id makes the linetype unset again: the next linetypeObjectId then takes
  // "Continuous".
  implOf(this)->m_linetypeId = id;
}

bool OdDbLayerTableRecord::isPlottable() const { return readImpl(this)->isPlottable(); }

void OdDbLayerTableRecord::setIsPlottable(bool plottable)
{
  assertWriteEnabled();
  implOf(this)->m_isPlottable = plottable;
}

OdInt16 OdDbLayerTableRecord::lineWeight() const { return readImpl(this)->m_lineWeight; }

void OdDbLayerTableRecord::setLineWeight(OdInt16 lineWeight)
{
  assertWriteEnabled();
  implOf(this)->m_lineWeight = lineWeight;
}

OdDbObjectId OdDbLayerTableRecord::plotStyleNameId() const
{
  assertReadEnabled();
  return implOf(this)->plotStyleNameId();
}

OdString OdDbLayerTableRecord::plotStyleName() const
{
  assertReadEnabled();
  OdDbLayerTableRecordImpl* impl = implOf(this);
  return odDbPlotStyleNameOf(impl->database(), impl->plotStyleNameId(), impl->m_color.colorIndex());
}

OdResult OdDbLayerTableRecord::setPlotStyleName(const OdString& name)
{
  OdDbObjectId id;
  // The name is resolved before write access is asked for. In colour-dependent mode this returns
  // an error and the layer keeps its style, while an unknown name gains a dictionary entry on the
  // way.
  const OdResult result = odDbPlotStyleIdOfName(database(), name, id);
  if (result != eOk) return result;
  assertWriteEnabled();
  implOf(this)->m_plotStyleNameId = id;
  return eOk;
}

void OdDbLayerTableRecord::setPlotStyleNameId(const OdDbObjectId& id)
{
  assertWriteEnabled();
  implOf(this)->m_plotStyleNameId = id;
}

OdDbObjectId OdDbLayerTableRecord::materialId() const
{
  // The cast lets the lookup store the id it finds, although this method is const and checks only
  // for read access.
  return const_cast<OdDbLayerTableRecordImpl*>(readImpl(this))->materialId();
}

void OdDbLayerTableRecord::setMaterialId(const OdDbObjectId& id)
{
  assertWriteEnabled();
  implOf(this)->m_materialId = id;
}

bool OdDbLayerTableRecord::isInUse() const { return readImpl(this)->m_isInUse; }

bool OdDbLayerTableRecord::isHidden() const
{
  const OdString& name = readImpl(this)->m_name;
  return !name.isEmpty() && name.getAt(0) == OdChar('*');
}

void OdDbLayerTableRecord::setIsHidden(bool hidden)
{
  const OdString name = getName();
  const bool starred = !name.isEmpty() && name.getAt(0) == OdChar('*');
  // Being hidden is nothing but a leading '*' in the name, so this renames the layer: "Walls"
  // becomes "*Walls" and back. Asking for the state it already has changes nothing.
  if (hidden && !starred) setName(OdString(OD_T("*")) + name);
  else if (!hidden && starred) setName(name.mid(1));
}

bool OdDbLayerTableRecord::isHidden(const OdDbObjectId& layerId)
{
  // The id must open, and as a layer: both failures raise rather than answer false.
  OdDbObjectPtr object = layerId.openObjectOrThrow();
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(object.get());
  if (layer.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbLayerTableRecord::desc());
  return layer->isHidden();
}

OdString OdDbLayerTableRecord::description() const
{
  assertReadEnabled();
  int strings = 0;
  // The description is the second 1000 string of the chain. With the strings "" and "Walls" the
  // answer is "Walls"; with a single string it is empty.
  for (OdResBufPtr item = xData(kLayerStandard); !item.isNull(); item = item->next())
    if (item->restype() == 1000 && ++strings == 2) return item->getString();
  return OdString();
}

void OdDbLayerTableRecord::setDescription(const OdString& description)
{
  assertWriteEnabled();
  OdResBufPtr chain = xData(kLayerStandard);
  if (chain.isNull()) {
    // A database is needed only to register the application name, so a record that already has
    // this chain can be changed without one.
    if (!database()) throw OdError(eNoDatabase);
    // Extended data is filed under a registered application name, so the name is registered before
    // a chain that starts with it is built.
    OdDbAccess::newRegApp(database(), kLayerStandard);
    chain = OdResBuf::newRb(1001);
    chain->setString(kLayerStandard);
  }
  // Counts the strings as description does, so the item replaced is the one read back. last
  // follows the end of the chain for the case where something must be appended.
  int strings = 0;
  OdResBufPtr last = chain;
  for (OdResBufPtr item = chain; !item.isNull(); item = item->next()) {
    last = item;
    if (item->restype() == 1000 && ++strings == 2) {
      item->setString(description);
      setXData(chain.get());
      return;
    }
  }
  // Only chains with no string or one get here. With none, a blank first string goes in ahead,
  // since the description would otherwise land in first place and not be found by description.
  if (strings == 0) {
    OdResBufPtr blank = OdResBuf::newRb(1000);
    blank->setString(OdString());
    last->setNext(blank.get());
    last = blank;
  }
  OdResBufPtr text = OdResBuf::newRb(1000);
  text->setString(description);
  last->setNext(text.get());
  setXData(chain.get());
}

OdUInt32 OdDbLayerTableRecord::transparency() const
{
  assertReadEnabled();
  return implOf(this)->transparency(this);
}

OdResult OdDbLayerTableRecord::setTransparency(OdUInt32 transparency)
{
  // The same top-byte test that reading applies, made before anything changes: a value refused
  // here would read back as opaque.
  if ((transparency >> 24) != 2) return eInvalidInput;
  if (!database()) return eNoDatabase;
  assertWriteEnabled();
  OdResBufPtr chain = xData(kTransparencyApp);
  if (chain.isNull()) {
    OdDbAccess::newRegApp(database(), kTransparencyApp);
    chain = OdResBuf::newRb(1001);
    chain->setString(kTransparencyApp);
  }
  OdResBufPtr last = chain;
  bool stored = false;
  // Stops at the first 1071 item, which is the one read back. If there is none, last has reached
  // the end of the chain and the new item is appended there.
  for (OdResBufPtr item = chain; !item.isNull(); item = item->next()) {
    last = item;
    if (item->restype() == 1071) {
      item->setInt32(OdInt32(transparency));
      stored = true;
      break;
    }
  }
  if (!stored) {
    OdResBufPtr value = OdResBuf::newRb(1071);
    value->setInt32(OdInt32(transparency));
    last->setNext(value.get());
  }
  setXData(chain.get());
  OdDbLayerTableRecordImpl* impl = implOf(this);
  // The cache must follow the extended data, or transparency would go on returning the value it
  // read earlier.
  impl->m_transparency = transparency;
  impl->m_transparencyCached = true;
  return eOk;
}

OdResult OdDbLayerTableRecord::subErase(bool erasing)
{
  // Only erasing is restricted; bringing a layer back goes straight to the base class. Layer "0"
  // is known by its name here, so the rule holds for a record that has no id too.
  if (erasing) {
    const OdDbLayerTableRecordImpl* impl = implOf(this);
    if (impl->m_name == OdString(OD_T("0"))) return eObjectCantBeErased;
    const OdDbObjectId current = odDbCurrentLayerId(database());
    if (!current.isNull() && current == objectId()) return eObjectCantBeErased;
  }
  return OdDbSymbolTableRecord::subErase(erasing);
}

// --- filing ----------------------------------------------------------------------------------

namespace
{

// The R2000 flags word: frozen 0x1, off 0x2, frozen in new viewports 0x4, locked 0x8,
// plotted 0x10 and the lineweight's index from bit 5. An index the table does not hold (-1)
// sets every bit from 5 up: it reads back as the default.
OdUInt16 flagsWord(const OdDbLayerTableRecordImpl& d)
{
  const OdUInt32 index = odDbLineWeightIndex(d.m_lineWeight);
  // Index 31 comes back both for the weight -3 and for a weight the table lacks, so only -3 may
  // keep it: it gives 0x3E0, the other 0xFFE0. As an example of a whole word, a plotted, frozen
  // layer with weight index 5 gives 0xA0 | 0x10 | 0x1 = 0xB1.
  const bool listed = index != 31 || d.m_lineWeight == -3;
  OdUInt16 word = listed ? OdUInt16(index << 5) : OdUInt16(0xFFE0);
  if (d.isPlottable()) word |= 0x10;
  if (d.flagBit(kOdDbLayerLocked)) word |= 0x8;
  if (d.flagBit(kOdDbLayerNewViewportFrozen)) word |= 0x4;
  if (d.m_isOff) word |= 0x2;
  if (d.flagBit(kOdDbLayerFrozen)) word |= 0x1;
  return word;
}

void setFlagsWord(OdDbLayerTableRecordImpl& d, OdUInt16 word)
{
  // The mask keeps five bits, so 0xB1 yields index 5, and both 0x3E0 and 0xFFE0 yield 31. The
  // higher bits of the word are dropped.
  d.m_lineWeight = OdInt16(odDbLineWeightOfIndex((word >> 5) & 31));
  d.m_isPlottable = (word & 0x10) != 0;
  d.m_isOff = (word & 0x2) != 0;
  d.setFlagBit(kOdDbLayerFrozen, (word & 0x1) != 0);
  d.setFlagBit(kOdDbLayerNewViewportFrozen, (word & 0x4) != 0);
  d.setFlagBit(kOdDbLayerLocked, (word & 0x8) != 0);
}

// The writer asks the record for its plot style and material, which are looked up (and kept)
// when unset, and for its linetype. A layer read without a linetype is reported and takes
// "ByLayer".
template <class Io, class Self, class Layer>
OdDbSequenceOf<Self, OdDbLayerTableRecordImpl> fileDwg(Io& io, Self& d, Layer* layer)
{
  // The order of the calls is the layout of the record in the file, for reading and writing alike,
  // so they cannot be rearranged. The older layout has no lineweight, plot style, material or
  // plotted flag; those fields keep what they hold.
  if (io.version() <= kDbRelease14) {
    io.flagBit(d.m_flags, kOdDbLayerFrozen);
    io.boolean(d.m_isOff);
    io.flagBit(d.m_flags, kOdDbLayerNewViewportFrozen);
    io.flagBit(d.m_flags, kOdDbLayerLocked);
    io.color(d.m_color);
  } else {
    OdUInt16 word = io.written([&] { return OdUInt16(flagsWord(d)); });
    io.int16(word);
    // On reading, the word can be unpacked only after int16 has filled it; on writing, flagsWord
    // has built it beforehand.
    io.onRead(d, [&word](auto& read) { setFlagsWord(read, word); });
    const auto hardPointer = [](auto& inner, auto& v) { inner.hardPointer(v); };
    io.writtenAs(
        d.m_plotStyleNameId, [&] { return const_cast<OdDbLayerTableRecordImpl&>(d).plotStyleNameId(); },
        hardPointer);
    io.color(d.m_color);
    // The material follows the colour and exists only in versions after 2004; reading it from an
    // earlier one would take the bytes of the linetype.
    if (io.version() > kDbRelease2004)
      io.writtenAs(
          d.m_materialId, [&] { return const_cast<OdDbLayerTableRecordImpl&>(d).materialId(); }, hardPointer);
  }
  // Applies to both layouts. Colour index 0 from a file becomes 7, so a layer never keeps the
  // by-block colour that setColor refuses.
  io.onRead(d, [](auto& read) { replaceByBlock(read.m_color); });
  // Writing goes through linetypeObjectId, so an unset linetype is filed as "Continuous" when the
  // layer has a database. A null id met on reading takes the other default, set below.
  io.writtenAs(d.m_linetypeId, [&] { return layer->linetypeObjectId(); },
               [](auto& inner, auto& v) { inner.hardPointer(v); });
  io.onRead(*layer, [&io, &d](auto& self) {
    if (!d.m_linetypeId.isNull()) return;
    if (OdDbAuditInfo* audit = io.auditInfo()) {
      OdDbAccess::auditPrintError(
          audit, &self, odDbFormatMessage(eLineTypeId, odDbObjectIdToStr(d.m_linetypeId).c_str()),
          odDbFormatMessage(eInvalid), odDbFormatMessage(eSetToDefaultLineType, OD_T("ByLayer")));
      OdDbAccess::auditErrorsFound(audit, 1);
      OdDbAccess::auditErrorsFixed(audit, 1);
    } else {
      OdDbAccess::warningForObject(io.database(), eUndefinedLineType, self.objectId());
    }
    implOf(&self)->m_linetypeId = OdDbAccess::linetypeByLayerId(io.database());
  });
}

OdString linetypeNameOf(const OdDbLayerTableRecordImpl& d, const OdDbObject* object)
{
  const OdDbObjectId linetype = static_cast<const OdDbLayerTableRecord*>(object)->linetypeObjectId();
  OdString name = odDbSymbolTableRecordName(linetype);
  // linetypeObjectId has already filled in "Continuous" where it could, so the kept DXF text is
  // used only when the id is still null, as for a layer outside a database.
  if (name.isEmpty() && linetype.isNull()) name = d.m_dxfLinetypeName;
  return name;
}

// Colour index group 62: negative when the layer is off. Read, a negative index switches the
// layer off, and outside R12 a positive one switches it on.
void writeColorIndex(OdDbDxfFiler* filer, const OdDbLayerTableRecordImpl& d, const OdDbObject*)
{
  filer->writeInt16(62, d.signedColorIndex(true));
}
void readColorIndex(OdDbDxfFiler* filer, OdDbLayerTableRecordImpl& d, OdDbObject* object, bool r12)
{
  OdInt16 index = filer->readInt16();
  // A value of -3 means colour 3 with the layer off. In R12 a positive value leaves the off state
  // as it was.
  if (index < 0) {
    d.m_isOff = true;
    index = OdInt16(-index);
  } else if (!r12) {
    d.m_isOff = false;
  }
  // Runs after the sign is taken off, so -300 switches the layer off, is reported as 300 and ends
  // as colour 7.
  OdDbLayerTableRecordImpl::checkDxfColorIndex(index, filer, object);
  d.m_color.setColorIndex(index);
}
void readColorIndexModern(OdDbDxfFiler* filer, OdDbLayerTableRecordImpl& d, OdDbObject* object)
{
  readColorIndex(filer, d, object, false);
}
void readColorIndexR12(OdDbDxfFiler* filer, OdDbLayerTableRecordImpl& d, OdDbObject* object)
{
  readColorIndex(filer, d, object, true);
}

// A true colour (420) with its book and colour names (430).
void writeTrueColor(OdDbDxfFiler* filer, const OdDbLayerTableRecordImpl& d, const OdDbObject*)
{
  // Colours of other methods have only group 62, so reading them back never meets a 420.
  if (d.m_color.colorMethod() != 0xC2) return;
  // Only the low 24 bits go out: 0xC2FF8000 is written as 0xFF8000, which is 16744448.
  filer->writeInt32(420, OdInt32(d.m_color.color() & 0xFFFFFF));
  if (!d.m_color.colorName().isEmpty()) filer->writeString(430, d.m_color.bookAndColorName());
}
void readTrueColor(OdDbDxfFiler* filer, OdDbLayerTableRecordImpl& d, OdDbObject* object)
{
  // The group that led here has already been taken from the filer. It is put back so that the
  // colour's own reader starts from it and can go on to the names.
  filer->pushBack();
  d.m_color.readDxf(filer, 0, object);
}

void writeLinetype(OdDbDxfFiler* filer, const OdDbLayerTableRecordImpl& d, const OdDbObject* object)
{
  filer->writeString(6, linetypeNameOf(d, object));
}

// The linetype of a layer read from DXF before the linetype table, set once the whole file
// is read: looked up in the linetype table of the layer's drawing (null when missing, which
// reads as "Continuous").
class LinetypeDxfLoadResolver : public DxfLoadResolver
{
public:
  // Keeps the layer's id and not a pointer, since the record is opened anew, for write, when the
  // queue runs.
  LinetypeDxfLoadResolver(const OdDbObjectId& layer, const OdString& name) : m_layer(layer), m_name(name) {}
  void resolve() override
  {
    // A layer that had no id when it was read cannot be opened again; it is passed over and keeps
    // its linetype name as text.
    if (m_layer.isNull()) return;
    OdDbObjectPtr object = m_layer.openObjectOrThrow(OdDbObject::kForWrite);
    OdDbLayerTableRecord* layer = OdDbLayerTableRecord::castFrom(object.get()).get();
    if (!layer) throw OdError_NotThatKindOfClass(object->isA(), OdDbLayerTableRecord::desc());
    OdDbDatabase* database = m_layer.database();
    // The opened table is not used. The call is there to raise when the drawing still has no
    // linetype table, before the layer's fields change.
    odDbLinetypeTableId(database).openObjectOrThrow(OdDbObject::kForRead);
    const OdDbObjectId linetype = odDbLinetypeIdByName(database, m_name);
    layer->assertWriteEnabled();
    OdDbLayerTableRecordImpl* impl = implOf(layer);
    impl->m_linetypeId = linetype;
    // The text is dropped even when the lookup found nothing, so from here on the id alone counts.
    impl->m_dxfLinetypeName.empty();
  }

private:
  OdDbObjectId m_layer;
  OdString m_name;
};

// Group 6: looked up at once while the drawing has its linetype table; otherwise a DXF
// loader resolves it at the end of the file. The name is kept meanwhile, so that a layer
// read on its own writes it back.
void readLinetype(OdDbDxfFiler* filer, OdDbLayerTableRecordImpl& d, OdDbObject* layer)
{
  const OdString name = filer->readString();
  // A layer that is not yet in a drawing is resolved against the drawing being loaded.
  OdDbDatabase* database = d.database() ? d.database() : filer->database();
  OdDbObjectPtr object = odDbLinetypeTableId(database).openObject(OdDbObject::kForRead);
  if (!object.isNull()) {
    OdDbLinetypeTablePtr table = OdDbLinetypeTable::castFrom(object.get());
    if (table.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbLinetypeTable::desc());
    // Once the table exists its answer is final: a name it lacks gives a null id, and no resolver
    // is queued for a second try.
    d.m_linetypeId = table->getAt(name);
    d.m_dxfLinetypeName.empty();
    return;
  }
  d.m_dxfLinetypeName = name;
  // Without a DXF loader behind the filer nothing is queued, and the layer just keeps the name.
  if (OdDbDxfResolverQueue* loader = odDbDxfLoaderOf(filer))
    loader->addResolver(new LinetypeDxfLoadResolver(layer->objectId(), name));
}
// R12 DXF: looked up at once (null when missing), no fix-up.
void readLinetypeR12(OdDbDxfFiler* filer, OdDbLayerTableRecordImpl& d, OdDbObject*)
{
  // setLinetypeByName looks only at the record's own database, not the filer's, so a layer outside
  // a drawing keeps the name as text.
  d.setLinetypeByName(filer->readString());
}

using LayerTableRecordRows = DxfRows<OdDbLayerTableRecordImpl>;
// Groups 62 and 6 each have two rows because R12 reads them differently: a positive colour does
// not switch the layer on, and a linetype is never queued. The writing function is the same in
// both rows of a pair.
const DxfTable<OdDbLayerTableRecordImpl> kLayerDxf(
    OD_T("AcDbLayerTableRecord"),
    {
        odDbRecordNameRow<OdDbLayerTableRecordImpl>(),
        odDbRecordFlagsRow<OdDbLayerTableRecordImpl>(),
        LayerTableRecordRows::custom(62, &readColorIndexModern, &writeColorIndex),
        LayerTableRecordRows::custom(62, &readColorIndexR12, &writeColorIndex).r12Only(),
        LayerTableRecordRows::custom(420, &readTrueColor, &writeTrueColor).since(24),
        LayerTableRecordRows::custom(6, &readLinetype, &writeLinetype),
        LayerTableRecordRows::custom(6, &readLinetypeR12, &writeLinetype).r12Only(),
        LayerTableRecordRows::prop<bool>(
            290, [](const OdDbLayerTableRecordImpl& d) { return d.isPlottable(); },
            [](OdDbLayerTableRecordImpl& d, bool v) { d.m_isPlottable = v; })
            .opt(true)
            .since(22),
        LayerTableRecordRows::field(370, &OdDbLayerTableRecordImpl::m_lineWeight).since(22),
        // The plot style is looked up (and kept) when unset.
        LayerTableRecordRows::prop<OdDbObjectId>(
            390,
            [](const OdDbLayerTableRecordImpl& d) {
              return const_cast<OdDbLayerTableRecordImpl&>(d).plotStyleNameId();
            },
            [](OdDbLayerTableRecordImpl& d, OdDbObjectId v) { d.m_plotStyleNameId = v; })
            .since(22),
        // The material is looked up (and kept) when unset.
        LayerTableRecordRows::prop<OdDbObjectId>(
            347,
            [](const OdDbLayerTableRecordImpl& d) {
              return const_cast<OdDbLayerTableRecordImpl&>(d).materialId();
            },
            [](OdDbLayerTableRecordImpl& d, OdDbObjectId v) { d.m_materialId = v; })
            .since(26),
    });
}  // namespace

ODDB_DEFINE_FILING_FORMS(OdDbLayerTableRecord, OdDbSymbolTableRecord, kLayerDxf, DEF, DEF, DEF, ROWS, DEF, DEF)

// --- drawing traits --------------------------------------------------------------------------

namespace
{
bool areLayerTraits(const OdGiDrawableTraits* traits)
{
  return traits && traits->isA() && traits->isA()->isDerivedFrom(OdGiLayerTraits::desc());
}

OdDbStub* stubOf(const OdDbObjectId& id) { return id.isNull() ? nullptr : id.stub(); }
}  // namespace

OdUInt32 OdDbLayerTableRecord::setAttributes(OdGiDrawableTraits* traits) const
{
  assertReadEnabled();
  OdUInt32 flags = 0;
  // Traits of another class are left alone and the answer is 0. The static_cast below relies on
  // this test.
  if (!areLayerTraits(traits)) return flags;
  OdDbLayerTableRecordImpl* impl = implOf(this);
  const OdString name = impl->name();
  auto mark = [&flags](OdUInt32 bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); };
  // Goes by the name alone, unlike isLayerZero, so a record without an id is marked as layer zero
  // too.
  mark(OdGiLayerTraits::kIsLayerZero, name.compareNoCase(OD_T("0")) == 0);
  mark(OdGiLayerTraits::kIsFrozen, impl->flagBit(kOdDbLayerFrozen));
  mark(OdGiLayerTraits::kIsOff, impl->m_isOff);
  mark(OdGiLayerTraits::kPlottable, impl->isPlottable());
  mark(OdGiLayerTraits::kIsDefpoints, name.compareNoCase(OD_T("Defpoints")) == 0);
  OdGiLayerTraits* layer = static_cast<OdGiLayerTraits*>(traits);
  layer->setColor(OdCmEntityColor(impl->m_color.color()));
  // Plot style, linetype and material come through their lookups, so drawing a layer can fill in
  // fields that were unset. An id that stays null is passed as a null stub.
  layer->setPlotStyleName(OdDb::kPlotStyleNameById, stubOf(impl->plotStyleNameId()));
  layer->setLinetype(stubOf(linetypeObjectId()));
  layer->setLineweight(OdDb::LineWeight(impl->m_lineWeight));
  layer->setMaterial(stubOf(impl->materialId()));
  layer->setTransparency(transparency());
  return flags;
}

bool OdDbLayerTableRecord::worldDraw(OdGiWorldDraw*) const
{
  assertReadEnabled();
  // By the drawing interface's convention, false says that the result differs between viewports
  // and each must be asked in turn. A layer with overrides therefore answers false.
  return !implOf(this)->hasViewportOverrides(this);
}

// --- audit -----------------------------------------------------------------------------------

void OdDbLayerTableRecord::audit(OdDbAuditInfo* info)
{
  OdDbSymbolTableRecord::audit(info);
  // Errors are printed and counted in either mode; fields are repaired only when this is set.
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbLayerTableRecordImpl* impl = implOf(this);
  int errors = 0;
  // A reference, so the repair below changes the record itself. Method and index are taken
  // beforehand and describe the colour as it was found.
  OdCmColor& color = impl->m_color;
  const OdUInt8 method = color.colorMethod();
  const OdInt16 index = color.colorIndex();
  bool badColor = false;
  // At most one of the three colour errors is reported: method 0xC3 with an index outside 1 to
  // 255, 0xC5 with an index other than 7, or a method that is none of 0xC2, 0xC3 and 0xC5. Each is
  // repaired to index 7.
  if (method == 0xC3 && (index < 1 || index > 255)) {
    badColor = true;
    OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eColorIndex, int(index)),
                                odDbFormatMessage(eNot1To255), odDbFormatMessage(eSetTo503, 7));
  } else if (method == 0xC5 && index != 7) {
    badColor = true;
    OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eColorIndex, int(index)),
                                OdString(OD_T("kACIforeground")), odDbFormatMessage(eSetTo503, 7));
  } else if (method != 0xC2 && method != 0xC3 && method != 0xC5) {
    badColor = true;
    OdDbAccess::auditPrintError(
        info, this, odDbFormatMessage(eColorMethod, int(method)),
        OdString(
            OD_T("Not ByLayer, ByBlock, ByPen, Foreground, LayerOff, LayerFrozen, None, ByColor, or ByACI")),
        odDbFormatMessage(eSetToByACI));
  }
  if (badColor) {
    ++errors;
    if (fix) color.setColorIndex(7);
  }
  const OdDbObjectId linetype = impl->m_linetypeId;
  // The field is read directly and not through linetypeObjectId, so an unset linetype passes and
  // is not filled in. Only an id that opens no object is an error.
  if (!linetype.isNull() && linetype.openObject().isNull()) {
    ++errors;
    OdDbAccess::auditPrintError(
        info, this, odDbFormatMessage(eLineTypeId, odDbObjectIdToStr(linetype).c_str()),
        odDbFormatMessage(eInvalid), odDbFormatMessage(eSetToDefaultLineType, OD_T("Continuous")));
    if (fix) impl->m_linetypeId = odDbLinetypeContinuousId(database());
  }
  OdDbDatabase* db = database();
  // A plot style that is no entry of the drawing's plot-style-name dictionary.
  const OdDbObjectId plotStyle = db ? impl->plotStyleNameId() : OdDbObjectId();
  if (!plotStyle.isNull()) {
    OdDbObjectPtr dictionary = db->getPlotStyleNameDictionaryId(true).openObject();
    const OdDbDictionaryWithDefault* names = dynamic_cast<const OdDbDictionaryWithDefault*>(dictionary.get());
    // The style must open, the dictionary must be one with a default, and it must hold the id;
    // failing any of these counts as one error.
    if (plotStyle.openObject().isNull() || !names || !names->hasId(plotStyle)) {
      ++errors;
      OdDbAccess::auditPrintError(info, this, odDbFormatMessage(ePlotStyleNameId, odDbObjectIdToStr(plotStyle).c_str()),
                                  odDbFormatMessage(eInvalid), odDbFormatMessage(eSetToNull));
      // Null means unset, so the next plotStyleNameId takes the dictionary's default again.
      if (fix) impl->m_plotStyleNameId = OdDbObjectId();
    }
  }
  // A material that is no material, or a live one the drawing's material dictionary does not
  // hold (an erased one passes).
  const OdDbObjectId material = db ? impl->materialId() : OdDbObjectId();
  if (!material.isNull()) {
    OdDbObjectPtr object = material.openObject(OdDbObject::kForRead, true);
    bool good = !OdDbMaterial::castFrom(object.get()).isNull();
    // An id that opens nothing has already made good false, so the object is not touched here when
    // it is null.
    if (good && !object->isErased()) {
      OdDbDictionaryPtr materials = OdDbDictionary::castFrom(odDbGetMaterialDictionaryId(db, false).openObject().get());
      good = !materials.isNull() && materials->hasId(material);
    }
    if (!good) {
      ++errors;
      // May be null, in which case the message says so and the repair leaves the material unset.
      const OdDbObjectId global = db->globalMaterial();
      OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eMaterialId, odDbObjectIdToStr(material).c_str()),
                                  odDbFormatMessage(eInvalid), odDbFormatMessage(global.isNull() ? eSetToNull : eSetToGlobal));
      if (fix) impl->m_materialId = global;
    }
  }
  // The four checks add at most one each, and each has its own repair, so in fix mode the number
  // fixed equals the number found.
  if (errors) {
    OdDbAccess::auditErrorsFound(info, errors);
    if (fix) OdDbAccess::auditErrorsFixed(info, errors);
  }
}
