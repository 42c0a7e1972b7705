// OdDbLinetypeTableRecord: the dash set, accessors, DWG, DXF and R12 DXF filing and audit.
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/filers/OdDbDwgFiler.h"
#include "database/filers/OdDbDxfFiler.h"
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/symtab/OdDbLinetypeTableRecordImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"

ODDB_DEFINE_MAP_CLASS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord, OdDbLinetypeTableRecordImpl, 57)

// --- dash set --------------------------------------------------------------------------------

double OdLinetypeDashes::patternLength()
{
  if (lengthValid()) return m_patternLength;
  double sum = 0.0;
  for (unsigned i = m_dashes.size(); i-- > 0;) sum += std::fabs(m_dashes[i].length);
  m_patternLength = sum;
  m_flags |= kLengthValid;
  return sum;
}

void OdLinetypeDashes::setPatternLength(double length)
{
  m_patternLength = length;
  if (std::fabs(length) > 1e-10) m_flags |= kLengthValid;
  else m_flags &= ~OdUInt32(kLengthValid);
}

// --- implementation --------------------------------------------------------------------------

OdLinetypeDash& OdDbLinetypeTableRecordImpl::dashAt(int index)
{
  if (index < 0 || unsigned(index) >= m_dashes.m_dashes.size()) throw OdError(eInvalidIndex);
  return m_dashes.m_dashes[unsigned(index)];
}

const OdLinetypeDash& OdDbLinetypeTableRecordImpl::dashAt(int index) const
{
  if (index < 0 || unsigned(index) >= m_dashes.m_dashes.size()) throw OdError(eInvalidIndex);
  return m_dashes.m_dashes[unsigned(index)];
}

// --- special records -------------------------------------------------------------------------

OdString OdDbLinetypeTableRecordImpl::specialName() const
{
  if (m_id.isNull()) return OdString();
  OdDbDatabase* database = m_pDatabase;
  const OdDbObjectId byBlock = odDbLinetypeByBlockId(database);
  const OdDbObjectId byLayer = odDbLinetypeByLayerId(database);
  const OdDbObjectId continuous = odDbLinetypeContinuousId(database);
  if (!byBlock.isNull() && m_id == byBlock) return OD_T("ByBlock");
  if (!byLayer.isNull() && m_id == byLayer) return OD_T("ByLayer");
  if (!continuous.isNull() && m_id == continuous) return OD_T("Continuous");
  return OdString();
}

void OdDbLinetypeTableRecordImpl::setName(const OdString& name)
{
  const OdString special = specialName();
  if (!special.isEmpty() && name.compareNoCase(special) != 0) throw OdError(eInvalidInput);
  OdDbSymbolTableRecordImpl::setName(name);
}

// --- database queries ------------------------------------------------------------------------

OdDbObjectId odDbLinetypeByBlockId(OdDbDatabase* database)
{
  return database ? odDbLink().linetypeByBlockId(database) : OdDbObjectId();
}

OdDbObjectId odDbLinetypeContinuousId(OdDbDatabase* database)
{
  return database ? odDbLink().linetypeContinuousId(database) : OdDbObjectId();
}

OdDbObjectId odDbLinetypeTableId(OdDbDatabase* database)
{
  return database ? odDbLink().linetypeTableId(database) : OdDbObjectId();
}

OdDbObjectId odDbLinetypeIdByName(OdDbDatabase* database, const OdString& name)
{
  const OdDbObjectId tableId = odDbLinetypeTableId(database);
  if (tableId.isNull()) return OdDbObjectId();
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject().get());
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

// --- record ----------------------------------------------------------------------------------

namespace
{
OdDbLinetypeTableRecordImpl* implOf(const OdDbObject* object)
{
  return static_cast<OdDbLinetypeTableRecordImpl*>(OdDbObjectImpl::getImpl(object));
}

const OdDbLinetypeTableRecordImpl* readImpl(const OdDbLinetypeTableRecord* record)
{
  return static_cast<const OdDbLinetypeTableRecordImpl*>(record->assertReadEnabled());
}

// Resizes the list to a count, every dash (kept ones included) back to the default.
void resetDashes(OdDbLinetypeTableRecordImpl* impl, unsigned count)
{
  impl->m_dashes.m_dashes.clear();
  impl->m_dashes.m_dashes.resize(count);
}
}  // namespace

OdDbLinetypeTableRecord::OdDbLinetypeTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbLinetypeTableRecord::~OdDbLinetypeTableRecord() = default;

OdString OdDbLinetypeTableRecord::description() const { return readImpl(this)->m_description; }

void OdDbLinetypeTableRecord::setDescription(const OdString& description)
{
  assertWriteEnabled();
  implOf(this)->m_description = description;
}

double OdDbLinetypeTableRecord::patternLength() const
{
  assertReadEnabled();
  return implOf(this)->m_dashes.patternLength();
}

void OdDbLinetypeTableRecord::setPatternLength(double length)
{
  assertWriteEnabled();
  implOf(this)->m_dashes.setPatternLength(length);
}

bool OdDbLinetypeTableRecord::isScaledToFit() const { return readImpl(this)->m_alignment == 'S'; }

void OdDbLinetypeTableRecord::setIsScaledToFit(bool scaledToFit)
{
  assertWriteEnabled();
  implOf(this)->m_alignment = scaledToFit ? 'S' : 'A';
}

int OdDbLinetypeTableRecord::numDashes() const { return int(readImpl(this)->m_dashes.m_dashes.size()); }

void OdDbLinetypeTableRecord::setNumDashes(int count)
{
  if (count > 127 || count < 0) throw OdError(eInvalidInput);
  assertWriteEnabled();
  resetDashes(implOf(this), unsigned(count));
}

double OdDbLinetypeTableRecord::dashLengthAt(int index) const { return readImpl(this)->dashAt(index).length; }

void OdDbLinetypeTableRecord::setDashLengthAt(int index, double length)
{
  readImpl(this)->dashAt(index);
  assertWriteEnabled();
  implOf(this)->dashAt(index).length = length;
}

OdDbObjectId OdDbLinetypeTableRecord::shapeStyleAt(int index) const { return readImpl(this)->dashAt(index).styleId; }

void OdDbLinetypeTableRecord::setShapeStyleAt(int index, const OdDbObjectId& styleId)
{
  readImpl(this)->dashAt(index);
  assertWriteEnabled();
  implOf(this)->dashAt(index).styleId = styleId;
}

OdUInt16 OdDbLinetypeTableRecord::shapeNumberAt(int index) const
{
  const OdLinetypeDash& dash = readImpl(this)->dashAt(index);
  return (dash.flags & OdLinetypeDash::kShape) ? dash.shapeNumber : OdUInt16(0);
}

void OdDbLinetypeTableRecord::setShapeNumberAt(int index, OdUInt16 number)
{
  readImpl(this)->dashAt(index);
  assertWriteEnabled();
  OdLinetypeDash& dash = implOf(this)->dashAt(index);
  dash.shapeNumber = number;
  dash.flags = OdUInt16((dash.flags & ~OdLinetypeDash::kText) | OdLinetypeDash::kShape);
}

OdGeVector2d OdDbLinetypeTableRecord::shapeOffsetAt(int index) const { return readImpl(this)->dashAt(index).shapeOffset; }

void OdDbLinetypeTableRecord::setShapeOffsetAt(int index, const OdGeVector2d& offset)
{
  readImpl(this)->dashAt(index);
  assertWriteEnabled();
  implOf(this)->dashAt(index).shapeOffset = offset;
}

double OdDbLinetypeTableRecord::shapeScaleAt(int index) const { return readImpl(this)->dashAt(index).shapeScale; }

void OdDbLinetypeTableRecord::setShapeScaleAt(int index, double scale)
{
  readImpl(this)->dashAt(index);
  assertWriteEnabled();
  implOf(this)->dashAt(index).shapeScale = scale;
}

double OdDbLinetypeTableRecord::shapeRotationAt(int index) const { return readImpl(this)->dashAt(index).shapeRotation; }

void OdDbLinetypeTableRecord::setShapeRotationAt(int index, double rotation)
{
  readImpl(this)->dashAt(index);
  assertWriteEnabled();
  implOf(this)->dashAt(index).shapeRotation = rotation;
}

bool OdDbLinetypeTableRecord::isRotationAbsoluteAt(int index) const
{
  return (readImpl(this)->dashAt(index).flags & OdLinetypeDash::kAbsoluteRotation) != 0;
}

void OdDbLinetypeTableRecord::setRotationAbsoluteAt(int index, bool absolute)
{
  readImpl(this)->dashAt(index);
  assertWriteEnabled();
  OdLinetypeDash& dash = implOf(this)->dashAt(index);
  dash.flags = OdUInt16(absolute ? (dash.flags | OdLinetypeDash::kAbsoluteRotation)
                                 : (dash.flags & ~OdLinetypeDash::kAbsoluteRotation));
}

OdString OdDbLinetypeTableRecord::textAt(int index) const { return readImpl(this)->dashAt(index).text; }

void OdDbLinetypeTableRecord::setTextAt(int index, const OdString& text)
{
  readImpl(this)->dashAt(index);
  assertWriteEnabled();
  OdLinetypeDash& dash = implOf(this)->dashAt(index);
  dash.text = text;
  if (text.isEmpty()) dash.flags = OdUInt16(dash.flags & ~OdLinetypeDash::kText);
  else dash.flags = OdUInt16((dash.flags & ~OdLinetypeDash::kShape) | OdLinetypeDash::kText);
}

OdResult OdDbLinetypeTableRecord::subErase(bool erasing)
{
  if (erasing && !implOf(this)->specialName().isEmpty()) return eObjectCantBeErased;
  return OdDbSymbolTableRecord::subErase(erasing);
}

// --- DWG filing ------------------------------------------------------------------------------

namespace
{
const unsigned kNarrowArea = 256;
const unsigned kWideArea = 512;
const OdInt32 kLastNarrowAreaVersion = 25;

// The code page of narrow dash texts: the drawing's, else the narrow strings' default.
int narrowCodePage(OdDbDwgFiler* filer)
{
  const int codePage = odDbCodePageOf(filer->database());
  return codePage ? codePage : 45;
}

bool hasTextDash(const OdArray<OdLinetypeDash>& dashes)
{
  for (const OdLinetypeDash& dash : dashes)
    if (dash.flags & OdLinetypeDash::kText) return true;
  return false;
}

// Writes the dashes in the file form with the text area after them.
void writeFileDashes(OdDbDwgFiler* filer, const OdArray<OdLinetypeDash>& dashes)
{
  const bool wide = filer->fileVersion() > kLastNarrowAreaVersion;
  OdUInt8 area[kWideArea] = {};
  unsigned at = 0;  // byte offset in the area
  for (const OdLinetypeDash& dash : dashes) {
    filer->writeDouble(dash.length);
    if (dash.flags & OdLinetypeDash::kText) {
      filer->writeInt16(OdInt16(wide ? at / 2 : at));
      if (wide) {
        const unsigned length = unsigned(dash.text.getLength());
        if (at + 2 * length + 2 < kWideArea) {
          for (unsigned i = 0; i < length; ++i) {
            const OdUInt16 unit = OdUInt16(dash.text.getAt(int(i)));
            area[at + 2 * i] = OdUInt8(unit & 0xFF);
            area[at + 2 * i + 1] = OdUInt8(unit >> 8);
          }
          at += 2 * length + 2;
        }
      } else {
        OdAnsiString narrow(dash.text, narrowCodePage(filer));
        const unsigned length = unsigned(narrow.getLength());
        if (at + length + 1 < kNarrowArea) {
          for (unsigned i = 0; i < length; ++i) area[at + i] = OdUInt8(narrow.getAt(int(i)));
          at += length + 1;
        }
      }
    } else {
      filer->writeInt16(OdInt16(dash.shapeNumber));
    }
    filer->writeVector2d(dash.shapeOffset);
    filer->writeDouble(dash.shapeScale);
    filer->writeDouble(dash.shapeRotation);
    filer->writeInt16(OdInt16(dash.flags));
    filer->writeHardPointerId(dash.styleId);
  }
  if (!wide) filer->writeBytes(area, kNarrowArea);
  else if (hasTextDash(dashes)) filer->writeBytes(area, kWideArea);
}

// The text at a position of the area, up to its zero and never past the area's end.
OdString narrowText(const OdUInt8* area, unsigned at)
{
  if (at >= kNarrowArea) return OdString();
  unsigned end = at;
  while (end < kNarrowArea && area[end]) ++end;
  OdAnsiString narrow(reinterpret_cast<const char*>(area + at), int(end - at));
  narrow.setCodepage(45);
  return OdString(narrow);
}

OdString wideText(const OdUInt8* area, unsigned unitAt)
{
  OdString text;
  for (unsigned at = 2 * unitAt; at + 1 < kWideArea; at += 2) {
    const OdChar unit = OdChar(area[at] | (area[at + 1] << 8));
    if (!unit) break;
    text += unit;
  }
  return text;
}

void readFileDashes(OdDbDwgFiler* filer, OdArray<OdLinetypeDash>& dashes)
{
  for (OdLinetypeDash& dash : dashes) {
    dash = OdLinetypeDash();
    dash.length = filer->readDouble();
    dash.shapeNumber = OdUInt16(filer->readInt16());
    dash.shapeOffset = filer->readVector2d();
    dash.shapeScale = filer->readDouble();
    dash.shapeRotation = filer->readDouble();
    dash.flags = OdUInt16(filer->readInt16());
    dash.styleId = filer->readHardPointerId();
  }
  const bool wide = filer->fileVersion() > kLastNarrowAreaVersion;
  if (wide && !hasTextDash(dashes)) return;
  OdUInt8 area[kWideArea] = {};
  filer->readBytes(area, wide ? kWideArea : kNarrowArea);
  for (OdLinetypeDash& dash : dashes) {
    if (!(dash.flags & OdLinetypeDash::kText)) continue;
    dash.text = wide ? wideText(area, dash.shapeNumber) : narrowText(area, dash.shapeNumber);
    dash.shapeNumber = 0;
  }
}

void writeMemoryDashes(OdDbDwgFiler* filer, const OdArray<OdLinetypeDash>& dashes)
{
  for (const OdLinetypeDash& dash : dashes) {
    filer->writeDouble(dash.length);
    const OdUInt8 flags = OdUInt8(dash.flags & 0xFF);
    filer->writeUInt8(flags);
    if (!(flags & (OdLinetypeDash::kShape | OdLinetypeDash::kText))) continue;
    filer->writeVector2d(dash.shapeOffset);
    filer->writeDouble(dash.shapeScale);
    filer->writeDouble(dash.shapeRotation);
    filer->writeHardPointerId(dash.styleId);
    if (flags & OdLinetypeDash::kShape) filer->writeInt16(OdInt16(dash.shapeNumber));
    else filer->writeString(dash.text);
  }
}

void readMemoryDashes(OdDbDwgFiler* filer, OdArray<OdLinetypeDash>& dashes)
{
  for (OdLinetypeDash& dash : dashes) {
    dash = OdLinetypeDash();
    dash.length = filer->readDouble();
    dash.flags = filer->readUInt8();
    if (!(dash.flags & (OdLinetypeDash::kShape | OdLinetypeDash::kText))) continue;
    dash.shapeOffset = filer->readVector2d();
    dash.shapeScale = filer->readDouble();
    dash.shapeRotation = filer->readDouble();
    dash.styleId = filer->readHardPointerId();
    if (dash.flags & OdLinetypeDash::kShape) dash.shapeNumber = OdUInt16(filer->readInt16());
    else dash.text = filer->readString();
  }
}
}  // namespace

OdResult OdDbLinetypeTableRecord::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult result = OdDbSymbolTableRecord::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbLinetypeTableRecordImpl* impl = implOf(this);
  impl->m_description = filer->readString();
  impl->m_dashes.setPatternLength(filer->readDouble());
  impl->m_alignment = filer->readUInt8();
  resetDashes(impl, filer->readUInt8());
  OdArray<OdLinetypeDash>& dashes = impl->m_dashes.m_dashes;
  if (filer->filerKind() == OdDbFiler::kFileFiler) readFileDashes(filer, dashes);
  else readMemoryDashes(filer, dashes);
  return eOk;
}

void OdDbLinetypeTableRecord::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbSymbolTableRecord::writeDwgFields(filer);
  assertReadEnabled();
  OdDbLinetypeTableRecordImpl* impl = implOf(this);
  filer->writeString(impl->m_description);
  filer->writeDouble(impl->m_dashes.patternLength());
  filer->writeUInt8(impl->m_alignment);
  const OdArray<OdLinetypeDash>& dashes = impl->m_dashes.m_dashes;
  filer->writeUInt8(OdUInt8(dashes.size()));
  if (filer->filerKind() == OdDbFiler::kFileFiler) writeFileDashes(filer, dashes);
  else writeMemoryDashes(filer, dashes);
}

// --- DXF filing ------------------------------------------------------------------------------

namespace
{
const unsigned kDxfDashes = 12;

unsigned dxfDashCount(const OdDbLinetypeTableRecordImpl* impl)
{
  const unsigned count = impl->m_dashes.m_dashes.size();
  return count < kDxfDashes ? count : kDxfDashes;
}

void writeHeadGroups(OdDbLinetypeTableRecordImpl* impl, OdDbDxfFiler* filer)
{
  filer->writeString(3, impl->m_description);
  filer->writeInt16(72, OdInt16(impl->m_alignment));
  filer->writeInt16(73, OdInt16(dxfDashCount(impl)));
  filer->writeDouble(40, impl->m_dashes.patternLength());
}

// Stores a collected dash at the next position; OdError 28 past the declared count.
void storeDash(OdDbLinetypeTableRecordImpl* impl, unsigned& next, const OdLinetypeDash& dash)
{
  impl->dashAt(int(next)) = dash;
  ++next;
}
}  // namespace

void OdDbLinetypeTableRecord::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbSymbolTableRecord::writeDxfFields(filer);
  assertReadEnabled();
  OdDbLinetypeTableRecordImpl* impl = implOf(this);
  writeHeadGroups(impl, filer);
  const unsigned count = dxfDashCount(impl);
  for (unsigned i = 0; i < count; ++i) {
    const OdLinetypeDash& dash = impl->m_dashes.m_dashes[i];
    filer->writeDouble(49, dash.length);
    filer->writeInt16(74, OdInt16(dash.flags));
    if (!dash.flags) continue;
    filer->writeInt16(75, (dash.flags & OdLinetypeDash::kText) ? OdInt16(0) : OdInt16(dash.shapeNumber));
    filer->writeObjectId(340, dash.styleId);
    filer->writeDouble(46, dash.shapeScale);
    filer->writeAngle(50, dash.shapeRotation);
    filer->writeDouble(44, dash.shapeOffset.x);
    filer->writeDouble(45, dash.shapeOffset.y);
    if (dash.flags & OdLinetypeDash::kText) filer->writeString(9, dash.text);
  }
}

OdResult OdDbLinetypeTableRecord::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbSymbolTableRecord::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OD_T("AcDbLinetypeTableRecord"))) return eOk;
  OdDbLinetypeTableRecordImpl* impl = implOf(this);
  OdLinetypeDash dash;
  bool collecting = false;
  unsigned next = 0;
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
      case 2: impl->m_name = filer->readString(); break;
      case 70: impl->setFlags(OdUInt16(OdUInt8(filer->readInt16()))); break;
      case 3: impl->m_description = filer->readString(); break;
      case 72: impl->m_alignment = OdUInt8(filer->readInt16()); break;
      case 73: resetDashes(impl, OdUInt16(filer->readInt16())); break;
      case 40: impl->m_dashes.setPatternLength(filer->readDouble()); break;
      case 49:
        if (collecting) storeDash(impl, next, dash);
        dash = OdLinetypeDash();
        dash.length = filer->readDouble();
        collecting = true;
        break;
      case 74: dash.flags = OdUInt16(filer->readInt16()); break;
      case 75: dash.shapeNumber = OdUInt16(filer->readInt16()); break;
      case 340: dash.styleId = filer->readObjectId(); break;
      case 46: dash.shapeScale = filer->readDouble(); break;
      case 50: dash.shapeRotation = filer->readAngle(); break;
      case 44: dash.shapeOffset.x = filer->readDouble(); break;
      case 45: dash.shapeOffset.y = filer->readDouble(); break;
      case 9: dash.text = filer->readString(); break;
      default: break;  // the unread value is skipped with the next code
    }
  }
  if (collecting) storeDash(impl, next, dash);
  return eOk;
}

void OdDbLinetypeTableRecord::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  OdDbSymbolTableRecord::writeDxfFieldsR12(filer);
  assertReadEnabled();
  OdDbLinetypeTableRecordImpl* impl = implOf(this);
  writeHeadGroups(impl, filer);
  const unsigned count = dxfDashCount(impl);
  for (unsigned i = 0; i < count; ++i) filer->writeDouble(49, impl->m_dashes.m_dashes[i].length);
}

OdResult OdDbLinetypeTableRecord::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  // The record base reads no R12 groups: the name and flags are read here.
  OdDbLinetypeTableRecordImpl* impl = implOf(this);
  unsigned next = 0;
  while (!filer->atObjectEnd() && !filer->atXData()) {
    switch (filer->nextCode()) {
      case 2: impl->m_name = filer->readString(); break;
      case 3: impl->m_description = filer->readString(); break;
      case 40: impl->m_dashes.setPatternLength(filer->readDouble()); break;
      case 70: impl->setFlags(OdUInt16(OdUInt8(filer->readInt16()))); break;
      case 72: impl->m_alignment = OdUInt8(filer->readInt16()); break;
      case 73: resetDashes(impl, OdUInt16(filer->readInt16())); break;
      case 49: {
        OdLinetypeDash dash;
        dash.length = filer->readDouble();
        storeDash(impl, next, dash);
        impl->m_dashes.setPatternLength(0.0);
        break;
      }
      default: break;  // the unread value is skipped with the next code
    }
  }
  return eOk;
}

// --- audit -----------------------------------------------------------------------------------

void OdDbLinetypeTableRecord::audit(OdDbAuditInfo* info)
{
  OdDbSymbolTableRecord::audit(info);
  OdDbDatabaseLink& link = odDbLink();
  const bool fix = link.auditFixErrors(info);
  OdDbLinetypeTableRecordImpl* impl = implOf(this);
  OdArray<OdLinetypeDash>& dashes = impl->m_dashes.m_dashes;
  int errors = 0;
  if (dashes.size() == 1) {
    ++errors;
    link.auditPrintError(info, this, odDbFormatMessage(eDashCountLessThan2), odDbFormatMessage(eInvalid),
                         OdString(OD_T("Continuous")));
    if (fix) {
      dashes.clear();
      impl->m_dashes.setPatternLength(0.0);
    }
  } else {
    for (unsigned i = 0; i < dashes.size(); ++i) {
      if (dashes[i].flags < 8) continue;
      ++errors;
      link.auditPrintError(info, this, odDbFormatMessage(eBadComplexLineTypeElementType),
                           odDbFormatMessage(eNotLe, 7), odDbFormatMessage(eSetTo503, 0));
      if (fix) dashes[i] = OdLinetypeDash();
    }
  }
  if (dashes.isEmpty() && impl->m_dashes.patternLength() != 0.0) {
    ++errors;
    link.auditPrintError(info, this, odDbFormatMessage(eContinuousPatternLengthIsNotZero), odDbFormatMessage(eNot, 0.0),
                         odDbFormatMessage(eSetTo, 0.0));
    if (fix) impl->m_dashes.setPatternLength(0.0);
  }
  OdString printable = impl->m_description;
  bool unprintable = false;
  for (int i = printable.getLength(); i-- > 0;) {
    const OdChar c = printable.getAt(i);
    if (c >= 1 && c <= 31) {
      unprintable = true;
      printable.deleteChars(i, 1);
    }
  }
  if (unprintable) {
    ++errors;
    link.auditPrintError(info, this, odDbFormatMessage(eDescriptionUnprintable), printable, OdString());
    if (fix) impl->m_description = printable;
  }
  if (errors) {
    link.auditErrorsFound(info, errors);
    if (fix) link.auditErrorsFixed(info, errors);
  }
}
