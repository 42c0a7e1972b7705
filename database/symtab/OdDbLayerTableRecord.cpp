// OdDbLayerTableRecord: accessors with their checks, description and transparency in
// extended data, DWG, DXF and R12 DXF filing, erase protection and audit.
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLineWeightIndex.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filers/OdDbDwgFiler.h"
#include "database/filers/OdDbDxfFiler.h"
#include "database/filers/OdResBuf.h"
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/symtab/OdDbLayerTableRecordImpl.h"
#include "database/symtab/OdDbLinetypeTableRecordImpl.h"
#include "database/symtab/OdDbSymbolTableServices.h"
#include "database/containers/OdDbDictionary.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

ODDB_DEFINE_MAP_CLASS(OdDbLayerTableRecord, OdDbSymbolTableRecord, OdDbLayerTableRecordImpl, 51)

namespace
{
const OdChar kDefpoints[] = OD_T("Defpoints");
const OdChar kLayerStandard[] = OD_T("AcAecLayerStandard");
const OdChar kTransparencyApp[] = OD_T("AcCmTransparency");
const OdUInt32 kOpaque = 0x020000FF;

OdDbLayerTableRecordImpl* implOf(const OdDbObject* object)
{
  return static_cast<OdDbLayerTableRecordImpl*>(OdDbObjectImpl::getImpl(object));
}

const OdDbLayerTableRecordImpl* readImpl(const OdDbLayerTableRecord* record)
{
  return static_cast<const OdDbLayerTableRecordImpl*>(record->assertReadEnabled());
}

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
  if (isLayerZero() && name != OdString(OD_T("0"))) throw OdError(eInvalidInput);
  OdDbSymbolTableRecordImpl::setName(name);
}

OdDbObjectId odDbLayerZeroId(OdDbDatabase* database)
{
  return database ? odDbLink().layerZeroId(database) : OdDbObjectId();
}

OdDbObjectId odDbCurrentLayerId(OdDbDatabase* database)
{
  return database ? odDbLink().currentLayerId(database) : OdDbObjectId();
}

void OdDbLayerTableRecordImpl::setLinetypeByName(const OdString& name)
{
  if (m_pDatabase && !odDbLinetypeTableId(m_pDatabase).isNull()) {
    m_linetypeId = odDbLinetypeIdByName(m_pDatabase, name);
    m_dxfLinetypeName.empty();
    return;
  }
  m_dxfLinetypeName = name;
}

OdDbObjectId OdDbLayerTableRecordImpl::plotStyleNameId()
{
  if (!m_plotStyleNameId.isNull() || !m_pDatabase) return m_plotStyleNameId;
  const OdDbObjectId dictionaryId = odDbSymbolTableServices().plotStyleNameDictionaryId(m_pDatabase);
  OdDbObjectPtr object = dictionaryId.openObject(OdDbObject::kForRead);
  const OdDbDictionaryWithDefault* dictionary = dynamic_cast<const OdDbDictionaryWithDefault*>(object.get());
  if (!dictionary) return OdDbObjectId();
  const OdDbObjectId id = dictionary->defaultId();
  if (id.database() == m_pDatabase) m_plotStyleNameId = id;
  return id;
}

OdString odDbPlotStyleNameOf(OdDbDatabase* database, const OdDbObjectId& plotStyleId, OdInt16 colorIndex)
{
  if (database && odDbSymbolTableServices().isPlotStyleColorDependent(database)) {
    if (colorIndex == 0) return OdString(OD_T("ByBlock"));
    if (colorIndex == 256 || colorIndex < 0) return OdString(OD_T("ByLayer"));
    OdString text;
    text.format(OD_T("Color_%d"), int(colorIndex > 256 ? 256 : colorIndex));
    return text;
  }
  const OdDbObjectId dictionaryId = odDbSymbolTableServices().plotStyleNameDictionaryId(database);
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dictionaryId.openObject(OdDbObject::kForRead).get());
  return dictionary.isNull() || plotStyleId.isNull() ? OdString() : dictionary->nameAt(plotStyleId);
}

OdResult odDbPlotStyleIdOfName(OdDbDatabase* database, const OdString& name, OdDbObjectId& id)
{
  if (!database) return eNoDatabase;
  OdDbSymbolTableServices& services = odDbSymbolTableServices();
  if (services.isPlotStyleColorDependent(database)) return ePlotStyleIsInColorDependentMode;
  const OdDbObjectId dictionaryId = services.plotStyleNameDictionaryId(database);
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dictionaryId.openObject(OdDbObject::kForRead).get());
  if (dictionary.isNull()) return eInvalidDrawing;
  id = dictionary->getAt(name);
  if (!id.isNull()) return eOk;
  dictionary->upgradeOpen();
  OdDbObjectPtr placeholder = OdDbPlaceHolder::createObject();
  id = dictionary->setAt(name, placeholder.get());
  return eOk;
}

bool OdDbLayerTableRecordImpl::isLayerZero() const
{
  if (m_id.isNull()) return false;
  const OdDbObjectId zero = odDbLayerZeroId(m_pDatabase);
  return zero.isNull() ? m_name == OdString(OD_T("0")) : zero == m_id;
}

OdInt16 OdDbLayerTableRecordImpl::signedColorIndex(bool negateWhenOff) const
{
  const OdInt16 index = m_color.colorIndex();
  return (negateWhenOff && m_isOff) ? OdInt16(-index) : index;
}

void OdDbLayerTableRecordImpl::checkDxfColorIndex(OdInt16& index, OdDbDxfFiler* filer, const OdDbObject* record)
{
  if (index >= 1 && index <= 255) return;
  OdDbDatabaseLink& link = odDbLink();
  const OdString value = odDbFormatMessage(eColorIndex, int(index));
  if (OdDbAuditInfo* audit = filer ? filer->auditInfo() : nullptr) {
    link.auditPrintError(audit, const_cast<OdDbObject*>(record), value, odDbFormatMessage(eNot1To255),
                         odDbFormatMessage(eSetTo503, 7));
    link.auditErrorsFound(audit, 1);
    link.auditErrorsFixed(audit, 1);
  } else {
    const OdString text = record ? odDbObjectToStr(record) + OdString(OD_T(": ")) + value : value;
    link.warning(filer ? filer->database() : nullptr, text);
  }
  index = 7;
}

bool OdDbLayerTableRecordImpl::isPlottable() const
{
  return m_name.compareNoCase(kDefpoints) != 0 && m_isPlottable;
}

OdUInt32 OdDbLayerTableRecordImpl::transparency(const OdDbObject* record)
{
  if (m_transparencyCached) return m_transparency;
  OdUInt32 value = kOpaque;
  for (OdResBufPtr item = record->xData(kTransparencyApp); !item.isNull(); item = item->next()) {
    if (item->restype() != 1071) continue;
    value = OdUInt32(item->getInt32());
    if ((value >> 24) != 2) value = kOpaque;
    break;
  }
  m_transparency = value;
  m_transparencyCached = true;
  return value;
}

void odDbCheckLayerColor(const OdCmColor& color)
{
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
  if (index < 1 || index > 255) throw OdError(eInvalidInput);
  implOf(this)->m_color.setColorIndex(index);
}

OdCmColor OdDbLayerTableRecord::color() const { return readImpl(this)->m_color; }

void OdDbLayerTableRecord::setColor(const OdCmColor& color)
{
  odDbCheckLayerColor(color);
  assertWriteEnabled();
  implOf(this)->m_color = color;
}

OdDbObjectId OdDbLayerTableRecord::linetypeObjectId() const
{
  assertReadEnabled();
  OdDbLayerTableRecordImpl* impl = implOf(this);
  if (impl->m_linetypeId.isNull() && impl->m_pDatabase)
    impl->m_linetypeId = odDbLinetypeContinuousId(impl->m_pDatabase);
  return impl->m_linetypeId;
}

void OdDbLayerTableRecord::setLinetypeObjectId(const OdDbObjectId& id)
{
  assertWriteEnabled();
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
  return odDbPlotStyleNameOf(impl->m_pDatabase, impl->plotStyleNameId(), impl->m_color.colorIndex());
}

OdResult OdDbLayerTableRecord::setPlotStyleName(const OdString& name)
{
  OdDbObjectId id;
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

OdDbObjectId OdDbLayerTableRecord::materialId() const { return readImpl(this)->m_materialId; }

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
  if (hidden && !starred) setName(OdString(OD_T("*")) + name);
  else if (!hidden && starred) setName(name.mid(1));
}

bool OdDbLayerTableRecord::isHidden(const OdDbObjectId& layerId)
{
  OdDbObjectPtr object = layerId.openObjectOrThrow();
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(object.get());
  if (layer.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbLayerTableRecord::desc());
  return layer->isHidden();
}

OdString OdDbLayerTableRecord::description() const
{
  assertReadEnabled();
  int strings = 0;
  for (OdResBufPtr item = xData(kLayerStandard); !item.isNull(); item = item->next())
    if (item->restype() == 1000 && ++strings == 2) return item->getString();
  return OdString();
}

void OdDbLayerTableRecord::setDescription(const OdString& description)
{
  assertWriteEnabled();
  OdResBufPtr chain = xData(kLayerStandard);
  if (chain.isNull()) {
    if (!database()) throw OdError(eNoDatabase);
    odDbLink().newRegApp(database(), kLayerStandard);
    chain = OdResBuf::newRb(1001);
    chain->setString(kLayerStandard);
  }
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
  if ((transparency >> 24) != 2) return eInvalidInput;
  if (!database()) return eNoDatabase;
  assertWriteEnabled();
  OdResBufPtr chain = xData(kTransparencyApp);
  if (chain.isNull()) {
    odDbLink().newRegApp(database(), kTransparencyApp);
    chain = OdResBuf::newRb(1001);
    chain->setString(kTransparencyApp);
  }
  OdResBufPtr last = chain;
  bool stored = false;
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
  impl->m_transparency = transparency;
  impl->m_transparencyCached = true;
  return eOk;
}

OdResult OdDbLayerTableRecord::subErase(bool erasing)
{
  if (erasing) {
    const OdDbLayerTableRecordImpl* impl = implOf(this);
    if (impl->m_name == OdString(OD_T("0"))) return eObjectCantBeErased;
    const OdDbObjectId current = odDbCurrentLayerId(database());
    if (!current.isNull() && current == objectId()) return eObjectCantBeErased;
  }
  return OdDbSymbolTableRecord::subErase(erasing);
}

// --- DWG filing ------------------------------------------------------------------------------

OdResult OdDbLayerTableRecord::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult result = OdDbSymbolTableRecord::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbLayerTableRecordImpl* impl = implOf(this);
  const OdInt32 version = filer->fileVersion();
  if (version <= 21) {
    impl->setFlagBit(kOdDbLayerFrozen, filer->readBool());
    impl->m_isOff = filer->readBool();
    impl->setFlagBit(kOdDbLayerNewViewportFrozen, filer->readBool());
    impl->setFlagBit(kOdDbLayerLocked, filer->readBool());
    impl->m_color.readDwg(filer, this);
    replaceByBlock(impl->m_color);
  } else {
    const OdUInt16 word = OdUInt16(filer->readInt16());
    impl->m_lineWeight = OdInt16(odDbLineWeightOfIndex((word >> 5) & 31));
    impl->m_isPlottable = (word & 0x10) != 0;
    impl->m_isOff = (word & 0x2) != 0;
    impl->setFlagBit(kOdDbLayerFrozen, (word & 0x1) != 0);
    impl->setFlagBit(kOdDbLayerNewViewportFrozen, (word & 0x4) != 0);
    impl->setFlagBit(kOdDbLayerLocked, (word & 0x8) != 0);
    impl->m_plotStyleNameId = filer->readHardPointerId();
    impl->m_color.readDwg(filer, this);
    replaceByBlock(impl->m_color);
    if (version > 25) impl->m_materialId = filer->readHardPointerId();
  }
  OdDbObjectId linetype = filer->readHardPointerId();
  if (linetype.isNull()) {
    OdDbDatabaseLink& link = odDbLink();
    if (OdDbAuditInfo* audit = filer->auditInfo()) {
      link.auditPrintError(audit, this, odDbFormatMessage(eLineTypeId, odDbObjectIdToStr(linetype).c_str()),
                           odDbFormatMessage(eInvalid), odDbFormatMessage(eSetToDefaultLineType, OD_T("ByLayer")));
      link.auditErrorsFound(audit, 1);
      link.auditErrorsFixed(audit, 1);
    } else {
      link.warningForObject(filer->database(), eUndefinedLineType, objectId());
    }
    linetype = odDbLinetypeByLayerId(filer->database());
  }
  impl->m_linetypeId = linetype;
  return eOk;
}

void OdDbLayerTableRecord::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbSymbolTableRecord::writeDwgFields(filer);
  assertReadEnabled();
  OdDbLayerTableRecordImpl* impl = implOf(this);
  const OdInt32 version = filer->fileVersion();
  if (version <= 21) {
    filer->writeBool(impl->flagBit(kOdDbLayerFrozen));
    filer->writeBool(impl->m_isOff);
    filer->writeBool(impl->flagBit(kOdDbLayerNewViewportFrozen));
    filer->writeBool(impl->flagBit(kOdDbLayerLocked));
    impl->m_color.writeDwg(filer);
  } else {
    // An index the table does not hold (-1) sets every bit from 5 up: it reads back as the default.
    const OdUInt32 index = odDbLineWeightIndex(impl->m_lineWeight);
    const bool listed = index != 31 || impl->m_lineWeight == -3;
    OdUInt16 word = listed ? OdUInt16(index << 5) : OdUInt16(0xFFE0);
    if (impl->isPlottable()) word |= 0x10;
    if (impl->flagBit(kOdDbLayerLocked)) word |= 0x8;
    if (impl->flagBit(kOdDbLayerNewViewportFrozen)) word |= 0x4;
    if (impl->m_isOff) word |= 0x2;
    if (impl->flagBit(kOdDbLayerFrozen)) word |= 0x1;
    filer->writeInt16(OdInt16(word));
    filer->writeHardPointerId(impl->plotStyleNameId());
    impl->m_color.writeDwg(filer);
    if (version > 25) filer->writeHardPointerId(impl->m_materialId);
  }
  filer->writeHardPointerId(linetypeObjectId());
}

// --- DXF filing ------------------------------------------------------------------------------

void OdDbLayerTableRecord::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbSymbolTableRecord::writeDxfFields(filer);
  assertReadEnabled();
  OdDbLayerTableRecordImpl* impl = implOf(this);
  const OdInt32 version = filer->fileVersion();
  filer->writeInt16(62, impl->signedColorIndex(true));
  if (version > 23 && impl->m_color.colorMethod() == 0xC2) {
    filer->writeInt32(420, OdInt32(impl->m_color.color() & 0xFFFFFF));
    if (!impl->m_color.colorName().isEmpty()) filer->writeString(430, impl->m_color.bookAndColorName());
  }
  const OdDbObjectId linetype = linetypeObjectId();
  OdString linetypeName = odDbSymbolTableRecordName(linetype);
  if (linetypeName.isEmpty() && linetype.isNull()) linetypeName = impl->m_dxfLinetypeName;
  filer->writeString(6, linetypeName);
  if (version <= 21) return;
  filer->writeBoolOpt(290, impl->isPlottable(), true);
  filer->writeInt16(370, impl->m_lineWeight);
  filer->writeObjectId(390, impl->plotStyleNameId());
  if (version > 25) filer->writeObjectId(347, impl->m_materialId);
}

namespace
{
// Colour index group 62: a negative index switches the layer off.
void readDxfColorIndex(OdDbLayerTableRecord* record, OdDbLayerTableRecordImpl* impl, OdDbDxfFiler* filer, bool r12)
{
  OdInt16 index = filer->readInt16();
  if (index < 0) {
    impl->m_isOff = true;
    index = OdInt16(-index);
  } else if (!r12) {
    impl->m_isOff = false;
  }
  OdDbLayerTableRecordImpl::checkDxfColorIndex(index, filer, record);
  impl->m_color.setColorIndex(index);
}
}  // namespace

OdResult OdDbLayerTableRecord::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbSymbolTableRecord::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OD_T("AcDbLayerTableRecord"))) return eOk;
  OdDbLayerTableRecordImpl* impl = implOf(this);
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
      case 2: impl->m_name = filer->readString(); break;
      case 6: impl->setLinetypeByName(filer->readString()); break;
      case 62: readDxfColorIndex(this, impl, filer, false); break;
      case 70: impl->setFlags(OdUInt16(OdUInt8(filer->readInt16()))); break;
      case 290: impl->m_isPlottable = filer->readBool(); break;
      case 347: impl->m_materialId = filer->readObjectId(); break;
      case 370: impl->m_lineWeight = filer->readInt16(); break;
      case 390: impl->m_plotStyleNameId = filer->readObjectId(); break;
      case 420:
        filer->pushBack();
        impl->m_color.readDxf(filer, 0, this);
        break;
      default: break;  // the unread value is skipped with the next code
    }
  }
  return eOk;
}

void OdDbLayerTableRecord::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  OdDbSymbolTableRecord::writeDxfFieldsR12(filer);
  assertReadEnabled();
  OdDbLayerTableRecordImpl* impl = implOf(this);
  filer->writeInt16(62, impl->signedColorIndex(true));
  const OdDbObjectId linetype = linetypeObjectId();
  OdString linetypeName = odDbSymbolTableRecordName(linetype);
  if (linetypeName.isEmpty() && linetype.isNull()) linetypeName = impl->m_dxfLinetypeName;
  filer->writeString(6, linetypeName);
}

OdResult OdDbLayerTableRecord::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  // The record base reads no R12 groups: the name and flags are read here.
  OdDbLayerTableRecordImpl* impl = implOf(this);
  while (!filer->atObjectEnd() && !filer->atXData()) {
    switch (filer->nextCode()) {
      case 2: impl->m_name = filer->readString(); break;
      case 6: impl->setLinetypeByName(filer->readString()); break;
      case 62: readDxfColorIndex(this, impl, filer, true); break;
      case 70: impl->setFlags(OdUInt16(OdUInt8(filer->readInt16()))); break;
      default: break;  // the unread value is skipped with the next code
    }
  }
  return eOk;
}

// --- audit -----------------------------------------------------------------------------------

void OdDbLayerTableRecord::audit(OdDbAuditInfo* info)
{
  OdDbSymbolTableRecord::audit(info);
  OdDbDatabaseLink& link = odDbLink();
  const bool fix = link.auditFixErrors(info);
  OdDbLayerTableRecordImpl* impl = implOf(this);
  int errors = 0;
  OdCmColor& color = impl->m_color;
  const OdUInt8 method = color.colorMethod();
  const OdInt16 index = color.colorIndex();
  bool badColor = false;
  if (method == 0xC3 && (index < 1 || index > 255)) {
    badColor = true;
    link.auditPrintError(info, this, odDbFormatMessage(eColorIndex, int(index)), odDbFormatMessage(eNot1To255),
                         odDbFormatMessage(eSetTo503, 7));
  } else if (method == 0xC5 && index != 7) {
    badColor = true;
    link.auditPrintError(info, this, odDbFormatMessage(eColorIndex, int(index)), OdString(OD_T("kACIforeground")),
                         odDbFormatMessage(eSetTo503, 7));
  } else if (method != 0xC2 && method != 0xC3 && method != 0xC5) {
    badColor = true;
    link.auditPrintError(info, this, odDbFormatMessage(eColorMethod, int(method)),
                         OdString(OD_T("Not ByLayer, ByBlock, ByPen, Foreground, LayerOff, LayerFrozen, None, ByColor, or ByACI")),
                         odDbFormatMessage(eSetToByACI));
  }
  if (badColor) {
    ++errors;
    if (fix) color.setColorIndex(7);
  }
  const OdDbObjectId linetype = impl->m_linetypeId;
  if (!linetype.isNull() && linetype.openObject().isNull()) {
    ++errors;
    link.auditPrintError(info, this, odDbFormatMessage(eLineTypeId, odDbObjectIdToStr(linetype).c_str()),
                         odDbFormatMessage(eInvalid), odDbFormatMessage(eSetToDefaultLineType, OD_T("Continuous")));
    if (fix) impl->m_linetypeId = odDbLinetypeContinuousId(database());
  }
  if (errors) {
    link.auditErrorsFound(info, errors);
    if (fix) link.auditErrorsFixed(info, errors);
  }
}
