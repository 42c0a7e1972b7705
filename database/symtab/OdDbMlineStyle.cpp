// OdDbMlineStyle: elements in offset order, flags, name rule and repair, DWG and DXF filing
// and audit.
#include "database/symtab/OdDbMlineStyle.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/containers/OdDbDictionary.h"
#include "database/filers/OdDbDwgFiler.h"
#include "database/filers/OdDbDxfFiler.h"
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/symtab/OdDbLinetypeTableRecordImpl.h"
#include "database/symtab/OdDbMlineStyleImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdError_InvalidKey.h"
#include "runtime/OdError_NotThatKindOfClass.h"

ODDB_DEFINE_MAP_CLASS(OdDbMlineStyle, OdDbObject, OdDbMlineStyleImpl, 73)

namespace
{
const double kHalfPi = 1.5707963267948966;
const double kPi = 3.14159265358979323846;
const OdInt16 kByLayerIndex = 0x7FFF;
const OdInt16 kByBlockIndex = 0x7FFE;

OdDbMlineStyleImpl* implOf(const OdDbObject* object)
{
  return static_cast<OdDbMlineStyleImpl*>(OdDbObjectImpl::getImpl(object));
}

const OdDbMlineStyleImpl* readImpl(const OdDbMlineStyle* style)
{
  return static_cast<const OdDbMlineStyleImpl*>(style->assertReadEnabled());
}

// The pairs of memory and DWG bits.
const OdUInt16 kFlagPairs[8][2] = {{0x1, 0x2},     {0x2, 0x1},     {0x10, 0x10},   {0x20, 0x40},
                                   {0x40, 0x20},   {0x100, 0x100}, {0x200, 0x400}, {0x400, 0x200}};
}  // namespace

// --- implementation --------------------------------------------------------------------------

bool OdDbMlineStyleImpl::isValidName(const OdString& name)
{
  return name.getLength() <= 31 && name.find(OdChar(' ')) < 0;
}

OdUInt16 OdDbMlineStyleImpl::flagsToDwg(OdUInt16 flags)
{
  OdUInt16 dwg = 0;
  for (const auto& pair : kFlagPairs)
    if (flags & pair[0]) dwg = OdUInt16(dwg | pair[1]);
  return dwg;
}

OdUInt16 OdDbMlineStyleImpl::flagsFromDwg(OdUInt16 dwg)
{
  OdUInt16 flags = 0;
  for (const auto& pair : kFlagPairs)
    if (dwg & pair[1]) flags = OdUInt16(flags | pair[0]);
  return flags;
}

unsigned OdDbMlineStyleImpl::insertElement(const OdDbMlineStyleElement& element, bool sorted)
{
  unsigned at = m_elements.size();
  if (sorted) {
    at = 0;
    while (at < m_elements.size() && m_elements[at].m_offset > element.m_offset) ++at;
  }
  m_elements.insertAt(at, element);
  return at;
}

void OdDbMlineStyleImpl::repairName(OdDbMlineStyle* style, OdDbAuditInfo* info)
{
  if (isValidName(m_name)) return;
  OdDbDatabaseLink& link = odDbLink();
  if (info) {
    const bool fix = link.auditFixErrors(info);
    link.auditErrorsFound(info, 1);
    if (fix) link.auditErrorsFixed(info, 1);
    link.auditPrintError(info, style, odDbFormatMessage(eMLineStyleName, m_name.c_str()), odDbFormatMessage(eInvalid),
                         odDbFormatMessage(eRepaired));
    if (!fix) return;
  }
  OdString repaired = m_name.getLength() > 31 ? m_name.left(31) : m_name;
  repaired.replace(OdChar(' '), OdChar('_'));
  OdDbObjectPtr owner = style->ownerId().openObject(OdDbObject::kForWrite);
  if (!owner.isNull()) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(owner.get());
    if (dictionary.isNull()) throw OdError_NotThatKindOfClass(owner->isA(), OdDbDictionary::desc());
    if (dictionary->has(repaired)) {
      OdString candidate;
      for (int n = 0;; ++n) {
        OdString suffix;
        suffix.format(OD_T("%d"), n);
        const int length = repaired.getLength();
        candidate = length + suffix.getLength() > 30 ? repaired.left(length - suffix.getLength()) + suffix
                                                     : repaired + suffix;
        if (!dictionary->has(candidate)) break;
      }
      repaired = candidate;
    }
    dictionary->setName(m_name, repaired);
  }
  m_name = repaired;
}

// --- accessors -------------------------------------------------------------------------------

OdDbMlineStyle::OdDbMlineStyle(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbMlineStyle::~OdDbMlineStyle() = default;

void OdDbMlineStyle::initMlineStyle()
{
  assertWriteEnabled();
  OdDbMlineStyleImpl* impl = implOf(this);
  impl->m_startAngle = kHalfPi;
  impl->m_endAngle = kHalfPi;
  impl->m_flags = 0;
  impl->m_description.empty();
  impl->m_name.empty();
  impl->m_fillColor.setColorMethod(0xC1);
  impl->m_elements.clear();
}

OdString OdDbMlineStyle::name() const { return readImpl(this)->m_name; }

void OdDbMlineStyle::setName(const OdString& name)
{
  if (!OdDbMlineStyleImpl::isValidName(name)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  implOf(this)->m_name = name;
}

OdString OdDbMlineStyle::description() const { return readImpl(this)->m_description; }

void OdDbMlineStyle::setDescription(const OdString& description)
{
  assertWriteEnabled();
  implOf(this)->m_description = description;
}

#define ODDB_MLINESTYLE_FLAG(Getter, Setter, Bit)                                              \
  bool OdDbMlineStyle::Getter() const { return (readImpl(this)->m_flags & (Bit)) != 0; }        \
  void OdDbMlineStyle::Setter(bool on)                                                          \
  {                                                                                             \
    assertWriteEnabled();                                                                       \
    OdDbMlineStyleImpl* impl = implOf(this);                                                    \
    impl->m_flags = OdUInt16(on ? (impl->m_flags | (Bit)) : (impl->m_flags & ~(Bit)));          \
  }
ODDB_MLINESTYLE_FLAG(filled, setFilled, OdDbMlineStyleImpl::kFill)
ODDB_MLINESTYLE_FLAG(showMiters, setShowMiters, OdDbMlineStyleImpl::kMiters)
ODDB_MLINESTYLE_FLAG(startSquareCap, setStartSquareCap, OdDbMlineStyleImpl::kStartSquare)
ODDB_MLINESTYLE_FLAG(startInnerArcs, setStartInnerArcs, OdDbMlineStyleImpl::kStartInner)
ODDB_MLINESTYLE_FLAG(startRoundCap, setStartRoundCap, OdDbMlineStyleImpl::kStartRound)
ODDB_MLINESTYLE_FLAG(endSquareCap, setEndSquareCap, OdDbMlineStyleImpl::kEndSquare)
ODDB_MLINESTYLE_FLAG(endInnerArcs, setEndInnerArcs, OdDbMlineStyleImpl::kEndInner)
ODDB_MLINESTYLE_FLAG(endRoundCap, setEndRoundCap, OdDbMlineStyleImpl::kEndRound)
#undef ODDB_MLINESTYLE_FLAG

OdCmColor OdDbMlineStyle::fillColor() const { return readImpl(this)->m_fillColor; }

void OdDbMlineStyle::setFillColor(const OdCmColor& color)
{
  assertWriteEnabled();
  implOf(this)->m_fillColor = color;
}

double OdDbMlineStyle::startAngle() const { return readImpl(this)->m_startAngle; }

void OdDbMlineStyle::setStartAngle(double angle)
{
  assertWriteEnabled();
  implOf(this)->m_startAngle = angle;
}

double OdDbMlineStyle::endAngle() const { return readImpl(this)->m_endAngle; }

void OdDbMlineStyle::setEndAngle(double angle)
{
  assertWriteEnabled();
  implOf(this)->m_endAngle = angle;
}

int OdDbMlineStyle::numElements() const { return int(readImpl(this)->m_elements.size()); }

void OdDbMlineStyle::getElementAt(int index, double& offset, OdCmColor& color, OdDbObjectId& linetypeId) const
{
  const OdDbMlineStyleImpl* impl = readImpl(this);
  if (index < 0 || unsigned(index) >= impl->m_elements.size()) throw OdError_InvalidIndex();
  const OdDbMlineStyleElement& element = impl->m_elements[unsigned(index)];
  offset = element.m_offset;
  color = element.m_color;
  linetypeId = element.m_linetypeId;
}

int OdDbMlineStyle::addElement(double offset, const OdCmColor& color, const OdDbObjectId& linetypeId)
{
  assertWriteEnabled();
  OdDbMlineStyleElement element;
  element.m_offset = offset;
  element.m_color = color;
  element.m_linetypeId = linetypeId;
  return int(implOf(this)->insertElement(element, true));
}

void OdDbMlineStyle::removeElementAt(int index)
{
  assertWriteEnabled();
  OdDbMlineStyleImpl* impl = implOf(this);
  if (index < 0 || unsigned(index) >= impl->m_elements.size()) throw OdError_InvalidIndex();
  impl->m_elements.removeAt(unsigned(index));
}

int OdDbMlineStyle::setElement(int index, double offset, const OdCmColor& color, const OdDbObjectId& linetypeId)
{
  removeElementAt(index);
  return addElement(offset, color, linetypeId);
}

// --- DWG filing ------------------------------------------------------------------------------

namespace
{
// The position of a linetype in the database's linetype table, for file filers.
OdInt16 linetypeIndex(OdDbDatabase* database, const OdDbObjectId& id)
{
  if (id.isNull() || id == odDbLinetypeByLayerId(database)) return kByLayerIndex;
  if (id == odDbLinetypeByBlockId(database)) return kByBlockIndex;
  OdDbObjectPtr table = odDbLinetypeTableId(database).openObject();
  OdDbSymbolTableImpl* tableImpl = table.isNull() ? nullptr : OdDbSymbolTableImpl::getImpl(table.get());
  if (!tableImpl) return kByLayerIndex;  // no table to number the linetypes in
  const OdInt32 at = tableImpl->indexOfId(id);
  if (at < 0) throw OdError_InvalidKey();
  return OdInt16(at);
}

OdDbObjectId linetypeAt(OdDbDatabase* database, OdInt16 index)
{
  if (index == kByLayerIndex) return odDbLinetypeByLayerId(database);
  if (index == kByBlockIndex) return odDbLinetypeByBlockId(database);
  OdDbObjectPtr table = odDbLinetypeTableId(database).openObject();
  OdDbSymbolTableImpl* tableImpl = table.isNull() ? nullptr : OdDbSymbolTableImpl::getImpl(table.get());
  if (tableImpl && index >= 0) {
    try {
      return tableImpl->idAt(OdUInt32(index));
    } catch (const OdError& e) {
      if (e.code() != eInvalidIndex) throw;
    }
  }
  return odDbLinetypeContinuousId(database);
}
}  // namespace

OdResult OdDbMlineStyle::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  OdResult result = OdDbObject::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbMlineStyleImpl* impl = implOf(this);
  impl->m_name = filer->readString();
  impl->m_description = filer->readString();
  impl->m_flags = OdDbMlineStyleImpl::flagsFromDwg(OdUInt16(filer->readInt16()));
  impl->m_fillColor.readDwg(filer, this);
  impl->m_startAngle = filer->readDouble();
  impl->m_endAngle = filer->readDouble();
  const unsigned count = filer->readUInt8();
  impl->m_elements.clear();
  const bool file = filer->filerKind() == OdDbFiler::kFileFiler;
  for (unsigned i = 0; i < count; ++i) {
    OdDbMlineStyleElement element;
    element.m_offset = filer->readDouble();
    element.m_color.readDwg(filer, this);
    element.m_linetypeId = file ? linetypeAt(filer->database(), filer->readInt16()) : filer->readHardPointerId();
    impl->insertElement(element, false);
  }
  return eOk;
}

void OdDbMlineStyle::writeDwgFields(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  OdDbObject::writeDwgFields(filer);
  const OdDbMlineStyleImpl* impl = implOf(this);
  filer->writeString(impl->m_name);
  filer->writeString(impl->m_description);
  filer->writeInt16(OdInt16(OdDbMlineStyleImpl::flagsToDwg(impl->m_flags)));
  impl->m_fillColor.writeDwg(filer);
  filer->writeDouble(impl->m_startAngle);
  filer->writeDouble(impl->m_endAngle);
  filer->writeUInt8(OdUInt8(impl->m_elements.size()));
  const bool file = filer->filerKind() == OdDbFiler::kFileFiler;
  for (const OdDbMlineStyleElement& element : impl->m_elements) {
    filer->writeDouble(element.m_offset);
    element.m_color.writeDwg(filer);
    if (file) filer->writeInt16(linetypeIndex(filer->database(), element.m_linetypeId));
    else filer->writeHardPointerId(element.m_linetypeId);
  }
}

// --- DXF filing ------------------------------------------------------------------------------

namespace
{
OdString linetypeNameForDxf(OdDbDatabase* database, const OdDbObjectId& id)
{
  const OdDbObjectId byLayer = odDbLinetypeByLayerId(database);
  if (!byLayer.isNull() && id == byLayer) return OD_T("BYLAYER");
  const OdDbObjectId byBlock = odDbLinetypeByBlockId(database);
  if (!byBlock.isNull() && id == byBlock) return OD_T("BYBLOCK");
  if (id.isNull()) return OD_T("BYLAYER");
  return odDbSymbolTableRecordName(id);
}

OdDbObjectId linetypeFromDxf(OdDbDatabase* database, const OdString& name)
{
  OdDbObjectId id = odDbLinetypeIdByName(database, name);
  if (id.isNull()) id = odDbLinetypeIdByName(database, OD_T("CONTINUOUS"));
  return id;
}
}  // namespace

void odDbWriteMlineStyleFields(const OdDbMlineStyle* style, OdDbDxfFiler* filer)
{
  const OdDbMlineStyleImpl* impl = readImpl(style);
  OdDbDatabase* database = filer->database();
  filer->writeString(2, impl->m_name);
  filer->writeInt16(70, OdInt16(impl->m_flags));
  filer->writeString(3, impl->m_description);
  impl->m_fillColor.writeDxf(filer, 0);
  filer->writeAngle(51, impl->m_startAngle);
  filer->writeAngle(52, impl->m_endAngle);
  filer->writeInt16(71, OdInt16(impl->m_elements.size()));
  for (const OdDbMlineStyleElement& element : impl->m_elements) {
    filer->writeDouble(49, element.m_offset);
    element.m_color.writeDxf(filer, 0);
    filer->writeString(6, linetypeNameForDxf(database, element.m_linetypeId));
  }
}

OdResult odDbReadMlineStyleFields(OdDbMlineStyle* style, OdDbDxfFiler* filer)
{
  OdDbMlineStyleImpl* impl = implOf(style);
  OdDbDatabase* database = filer->database();
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
      case 2:
        impl->m_name = filer->readString();
        impl->repairName(style, filer->auditInfo());
        break;
      case 3: impl->m_description = filer->readString(); break;
      case 51: impl->m_startAngle = filer->readAngle(); break;
      case 52: impl->m_endAngle = filer->readAngle(); break;
      case 62:
        filer->pushBack();
        impl->m_fillColor.readDxf(filer, 0, style);
        break;
      case 70: impl->m_flags = OdUInt16(filer->readInt16()); break;
      case 71: {
        const int count = filer->readInt16();
        for (int i = 0; i < count && !filer->atEndOfObjectData(); ++i) {
          OdDbMlineStyleElement element;
          filer->nextCode();
          element.m_offset = filer->readDouble();
          element.m_color.readDxf(filer, 0, style);
          filer->nextCode();
          element.m_linetypeId = linetypeFromDxf(database, filer->readString());
          impl->insertElement(element, false);
        }
        break;
      }
      default: break;  // the unread value is skipped with the next code
    }
  }
  return eOk;
}

void OdDbMlineStyle::writeDxfFields(OdDbDxfFiler* filer) const
{
  assertReadEnabled();
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OD_T("AcDbMlineStyle"));
  odDbWriteMlineStyleFields(this, filer);
}

OdResult OdDbMlineStyle::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  OdResult result = OdDbObject::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OD_T("AcDbMlineStyle"))) return eOk;
  return odDbReadMlineStyleFields(this, filer);
}

// --- audit -----------------------------------------------------------------------------------

void OdDbMlineStyle::audit(OdDbAuditInfo* info)
{
  OdDbObject::audit(info);
  OdDbDatabaseLink& link = odDbLink();
  const bool fix = link.auditFixErrors(info);
  OdDbMlineStyleImpl* impl = implOf(this);
  int errors = 0;
  struct Cap { double* angle; OdResult message; };
  for (Cap cap : {Cap{&impl->m_startAngle, eStartAngle}, Cap{&impl->m_endAngle, eEndAngle}}) {
    const double degrees = *cap.angle / kPi * 180.0;
    // The bounds themselves pass, also when the conversion to degrees rounds past them.
    if (degrees >= 10.0 - 1e-9 && degrees <= 170.0 + 1e-9) continue;
    ++errors;
    link.auditPrintError(info, this, odDbFormatMessage(cap.message, degrees),
                         odDbFormatMessage(eNotToDegrees, 10.0, 170.0), odDbFormatMessage(eSetToDegrees, 90.0));
    if (fix) *cap.angle = kHalfPi;
  }
  if (impl->m_elements.isEmpty()) {
    ++errors;
    link.auditPrintError(info, this, odDbFormatMessage(eSegmentsAmount, 0), odDbFormatMessage(eNotTo, 1, 16),
                         odDbFormatMessage(eSetTo503, 1));
    if (fix) {
      OdDbMlineStyleElement element;
      element.m_linetypeId = odDbLinetypeByLayerId(database());
      impl->insertElement(element, false);
    }
  }
  for (unsigned i = 0; i < impl->m_elements.size(); ++i) {
    OdDbMlineStyleElement& element = impl->m_elements[i];
    if (!element.m_linetypeId.openObject().isNull()) continue;
    ++errors;
    link.auditPrintError(info, this,
                         odDbFormatMessage(eElementLineTypeId, int(i), odDbObjectIdToStr(element.m_linetypeId).c_str()),
                         odDbFormatMessage(eInvalid), OdString(OD_T("ByLayer")));
    if (fix) element.m_linetypeId = odDbLinetypeByLayerId(database());
  }
  impl->repairName(this, info);
  if (errors) {
    link.auditErrorsFound(info, errors);
    if (fix) link.auditErrorsFixed(info, errors);
  }
}
