// OdDbMlineStyle: elements in offset order, flags, name rule and repair, DWG and DXF filing
// and audit.
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/symtab/OdDbMlineStyle.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/objects/OdDbDictionary.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/services/OdDbSharedFunctions.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbAuditColorIndex.h"
#include "database/symtab/OdDbLinetypeTableRecordImpl.h"
#include "database/symtab/OdDbMlineStyleImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Holds the elements, caps, angles and fill of a multiline style and files and audits them. New
// elements are placed by falling offset, while elements read from a filer keep the order they come
// in. An element holds its linetype as an id, which becomes a table index in a DWG file and a name
// in DXF, with ByLayer and ByBlock treated apart. A bad name is refused by setName, whereas DXF
// reading and the audit pass it to repairName, which also renames the entry in the owning
// dictionary.
ODDB_DEFINE_MAP_CLASS(OdDbMlineStyle, OdDbMlineStyleImpl)

namespace
{
const double kHalfPi = 1.5707963267948966;
const double kPi = 3.14159265358979323846;
// ByLayer and ByBlock take the two highest values of a signed 16-bit index, 32767 and 32766. They
// must be tested before an index is used as a position in the linetype table.
const OdInt16 kByLayerIndex = 0x7FFF;
const OdInt16 kByBlockIndex = 0x7FFE;

// The pairs of memory and DWG bits.
const OdUInt16 kFlagPairs[8][2] = {{0x1, 0x2},     {0x2, 0x1},     {0x10, 0x10},   {0x20, 0x40},
                                   {0x40, 0x20},   {0x100, 0x100}, {0x200, 0x400}, {0x400, 0x200}};
}  // namespace

// --- implementation --------------------------------------------------------------------------

bool OdDbMlineStyleImpl::isValidName(const OdString& name)
{
  // 31 characters pass and 32 do not. An empty name is valid by this rule, and the space is the
  // only character it refuses.
  return name.getLength() <= 31 && name.find(OdChar(' ')) < 0;
}

OdUInt16 OdDbMlineStyleImpl::flagsToDwg(OdUInt16 flags)
{
  OdUInt16 dwg = 0;
  // Memory flags 0x21 are 0x1 and 0x20, which map to 0x2 and 0x40 and give 0x42. Bits outside the
  // table are dropped.
  for (const auto& pair : kFlagPairs)
    if (flags & pair[0]) dwg = OdUInt16(dwg | pair[1]);
  return dwg;
}

OdUInt16 OdDbMlineStyleImpl::flagsFromDwg(OdUInt16 dwg)
{
  OdUInt16 flags = 0;
  // The same table read the other way: 0x42 gives 0x1 and 0x20, that is 0x21 again. This works
  // because no bit occurs twice on either side of the pairs.
  for (const auto& pair : kFlagPairs)
    if (dwg & pair[1]) flags = OdUInt16(flags | pair[0]);
  return flags;
}

unsigned OdDbMlineStyleImpl::insertElement(const OdDbMlineStyleElement& element, bool sorted)
{
  unsigned at = m_elements.size();
  if (sorted) {
    // Offsets fall from first to last. With 0.5 and -0.5 in the list, 0.0 goes to index 1. The
    // comparison is strict, so another 0.5 goes to index 0, in front of the equal one. Without
    // sorting, the element is simply appended.
    at = 0;
    while (at < m_elements.size() && m_elements[at].m_offset > element.m_offset) ++at;
  }
  m_elements.insertAt(at, element);
  return at;
}

void OdDbMlineStyleImpl::repairName(OdDbMlineStyle* style, OdDbAuditInfo* info)
{
  if (isValidName(m_name)) return;
  // Without audit info the name is repaired silently. With it, the error is reported first, and
  // the name changes only if errors are to be fixed.
  if (info) {
    const bool fix = OdDbAccess::auditFixErrors(info);
    OdDbAccess::auditErrorsFound(info, 1);
    if (fix) OdDbAccess::auditErrorsFixed(info, 1);
    OdDbAccess::auditPrintError(info, style, odDbFormatMessage(eMLineStyleName, m_name.c_str()),
                                odDbFormatMessage(eInvalid), odDbFormatMessage(eRepaired));
    if (!fix) return;
  }
  OdString repaired = m_name.getLength() > 31 ? m_name.left(31) : m_name;
  // Each space becomes one underscore, so the length limit still holds after this step.
  repaired.replace(OdChar(' '), OdChar('_'));
  OdDbObjectPtr owner = style->ownerId().openObject(OdDbObject::kForWrite);
  // A style without an owner skips the dictionary part and only has its own name changed.
  if (!owner.isNull()) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(owner.get());
    if (dictionary.isNull()) throw OdError_NotThatKindOfClass(owner->isA(), OdDbDictionary::desc());
    if (dictionary->has(repaired)) {
      OdString candidate;
      // Counts up from 0 until the name is free: if "My_Style" is taken, "My_Style0" is tried,
      // then "My_Style1".
      for (int n = 0;; ++n) {
        OdString suffix;
        suffix.format(OD_T("%d"), n);
        const int length = repaired.getLength();
        // Near the limit the suffix replaces the end of the name and does not lengthen it. A
        // 31-character name with suffix "0" keeps its first 30 characters and stays at 31.
        candidate = length + suffix.getLength() > 30 ? repaired.left(length - suffix.getLength()) + suffix
                                                     : repaired + suffix;
        if (!dictionary->has(candidate)) break;
      }
      repaired = candidate;
    }
    // The dictionary entry is found by the old name, so this has to run before m_name is
    // overwritten below.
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
  // Both caps start at 90 degrees, in radians, which is also the value the audit puts in place of
  // a bad angle.
  impl->m_startAngle = kHalfPi;
  impl->m_endAngle = kHalfPi;
  impl->m_flags = 0;
  impl->m_description.empty();
  impl->m_name.empty();
  impl->m_fillColor.setColorMethod(0xC1);
  // The style is left without elements, a state the audit reports as an error, so elements have to
  // be added afterwards.
  impl->m_elements.clear();
}

OdString OdDbMlineStyle::name() const { return readImpl(this)->m_name; }

void OdDbMlineStyle::setName(const OdString& name)
{
  if (!OdDbMlineStyleImpl::isValidName(name)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  // Only the style's own name changes here. The key in the owning dictionary is not touched,
  // unlike in repairName.
  implOf(this)->m_name = name;
}

OdString OdDbMlineStyle::description() const { return readImpl(this)->m_description; }

void OdDbMlineStyle::setDescription(const OdString& description)
{
  assertWriteEnabled();
  implOf(this)->m_description = description;
}

// Defines the getter and setter of one flag; the setter leaves the other bits alone. The bits are
// those used in memory, and fileDwg converts them to the different DWG layout.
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
  // The angle is in radians and is stored without a range check; the audit is what tests it
  // against 10 to 170 degrees.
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
  // A bad index raises before any output argument is written, so the caller's variables keep their
  // values.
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
  // The result is the place the offset earned, not the end of the list, and later elements move up
  // by one. Adding 0.0 to offsets 1.0 and -1.0 returns 1, and -1.0 is then at index 2.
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
  // Removing and adding again puts the element where its new offset belongs, so the returned index
  // may differ from the one given. With offsets 1, 0 and -1, setElement(0, -0.5, ...) returns 1. A
  // bad index raises in the removal, before anything has changed.
  removeElementAt(index);
  return addElement(offset, color, linetypeId);
}

// --- DWG filing ------------------------------------------------------------------------------

namespace
{
// The position of a linetype in the database's linetype table, for file filers.
OdInt16 linetypeIndex(OdDbDatabase* database, const OdDbObjectId& id)
{
  // A null id is filed as ByLayer, so it comes back from a file as the ByLayer id and not as null.
  if (id.isNull() || id == OdDbAccess::linetypeByLayerId(database)) return kByLayerIndex;
  if (id == odDbLinetypeByBlockId(database)) return kByBlockIndex;
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(odDbLinetypeTableId(database).openObject().get());
  if (table.isNull()) return kByLayerIndex;  // no table to number the linetypes in
  return OdInt16(symbolTableIndexOf(table.get(), id));
}

OdDbObjectId linetypeAt(OdDbDatabase* database, OdInt16 index)
{
  // The reserved values are tested first; otherwise they would be looked up as positions in the
  // table.
  if (index == kByLayerIndex) return OdDbAccess::linetypeByLayerId(database);
  if (index == kByBlockIndex) return odDbLinetypeByBlockId(database);
  const OdDbObjectId continuous = odDbLinetypeContinuousId(database);
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(odDbLinetypeTableId(database).openObject().get());
  // A negative index or a missing table gives Continuous. The same id is handed to the lookup
  // below as its fallback.
  if (table.isNull() || index < 0) return continuous;
  return symbolTableIdAt(table.get(), OdUInt32(index), continuous);
}
}  // namespace

namespace
{

// A file names an element's linetype by its index in the linetype table; other filers keep
// the id.
template <class Io, class Element>
void fileElementDwg(Io& io, Element& element)
{
  io.real(element.m_offset);
  io.color(element.m_color);
  if (!io.isFile()) {
    io.hardPointer(element.m_linetypeId);
  } else {
    // A file holds the linetype as its index in the linetype table.
    OdInt16 index = io.written([&] { return OdInt16(linetypeIndex(io.database(), element.m_linetypeId)); });
    // The index depends on the order of the linetype table, so it has a meaning only together with
    // the table of the same drawing.
    io.int16(index);
    io.onRead(element, [&](auto& read) { read.m_linetypeId = linetypeAt(io.database(), index); });
  }
}

template <class Io, class Self>
OdDbSequenceOf<Self, OdDbMlineStyleImpl> fileDwg(Io& io, Self& d)
{
  io.text(d.m_name);
  io.text(d.m_description);
  // The flags are converted on the way in and out, so the rest of the class sees only the memory
  // bits.
  io.converted(d.m_flags, OdDbMlineStyleImpl::flagsToDwg, OdDbMlineStyleImpl::flagsFromDwg,
               [](auto& inner, auto& v) { inner.int16(v); });
  io.color(d.m_fillColor);
  io.real(d.m_startAngle);
  io.real(d.m_endAngle);
  OdUInt8 count = OdUInt8(d.m_elements.size());
  io.uint8(count);
  // Irregular by nature: read elements go through insertElement, which keeps them in order.
  if constexpr (Io::kReading) {
    // Reading into a style that already has elements replaces them; without this the new ones
    // would be added behind the old.
    d.m_elements.clear();
    for (unsigned i = 0; i < count; ++i) {
      OdDbMlineStyleElement element;
      fileElementDwg(io, element);
      // The element is appended, not sorted, so its index after reading is the one it had when
      // written.
      d.insertElement(element, false);
    }
  } else {
    for (const OdDbMlineStyleElement& element : d.m_elements) fileElementDwg(io, element);
  }
}
}  // namespace

// --- DXF filing ------------------------------------------------------------------------------

namespace
{
OdString linetypeNameForDxf(OdDbDatabase* database, const OdDbObjectId& id)
{
  const OdDbObjectId byLayer = OdDbAccess::linetypeByLayerId(database);
  if (!byLayer.isNull() && id == byLayer) return OD_T("BYLAYER");
  const OdDbObjectId byBlock = odDbLinetypeByBlockId(database);
  if (!byBlock.isNull() && id == byBlock) return OD_T("BYBLOCK");
  // A null id takes the same name as ByLayer, in line with what linetypeIndex does for DWG files.
  if (id.isNull()) return OD_T("BYLAYER");
  return odDbSymbolTableRecordName(id);
}

OdDbObjectId linetypeFromDxf(OdDbDatabase* database, const OdString& name)
{
  OdDbObjectId id = odDbLinetypeIdByName(database, name);
  // A name the table does not know falls back to Continuous. The result is null only if that
  // record is missing too.
  if (id.isNull()) id = odDbLinetypeIdByName(database, OD_T("CONTINUOUS"));
  return id;
}

// A name read is made valid at once.
void readName(OdDbDxfFiler* filer, OdDbMlineStyleImpl& d, OdDbObject* style)
{
  // The field is set directly, because setName would raise on an invalid name and leave no chance
  // to repair it.
  d.m_name = filer->readString();
  d.repairName(static_cast<OdDbMlineStyle*>(style), filer->auditInfo());
}

void writeFillColor(OdDbDxfFiler* filer, const OdDbMlineStyleImpl& d, const OdDbObject*)
{
  d.m_fillColor.writeDxf(filer, 0);
}
void readFillColor(OdDbDxfFiler* filer, OdDbMlineStyleImpl& d, OdDbObject* style)
{
  // The table has already taken group 62 from the filer. It is put back so that the colour reader
  // can start from its own first group.
  filer->pushBack();
  d.m_fillColor.readDxf(filer, 0, style);
}

// The element count (71), then each element: its offset (49), colour (62...) and linetype
// name (6), read in that order right after the count.
void writeElements(OdDbDxfFiler* filer, const OdDbMlineStyleImpl& d, const OdDbObject*)
{
  filer->writeInt16(71, OdInt16(d.m_elements.size()));
  for (const OdDbMlineStyleElement& element : d.m_elements) {
    filer->writeDouble(49, element.m_offset);
    element.m_color.writeDxf(filer, 0);
    filer->writeString(6, linetypeNameForDxf(filer->database(), element.m_linetypeId));
  }
}
void readElements(OdDbDxfFiler* filer, OdDbMlineStyleImpl& d, OdDbObject* style)
{
  const int count = filer->readInt16();
  // A count larger than the data ends the loop when the object's data runs out, and a count of
  // zero or less reads nothing.
  for (int i = 0; i < count && !filer->atEndOfObjectData(); ++i) {
    OdDbMlineStyleElement element;
    // Moves on to the offset's group before its value is read. The colour needs no such step,
    // since its reader fetches its own groups.
    filer->nextCode();
    element.m_offset = filer->readDouble();
    element.m_color.readDxf(filer, 0, style);
    filer->nextCode();
    element.m_linetypeId = linetypeFromDxf(filer->database(), filer->readString());
    d.insertElement(element, false);
  }
}

using MlineStyleRows = DxfRows<OdDbMlineStyleImpl>;
// Group 2 has two rows: one reads through readName so that the name is repaired, the other only
// writes the field. Group 70 carries the memory flags as they are; the conversion applies to DWG
// alone. Group 71 stands last because its reader takes all the element groups that follow it.
const DxfTable<OdDbMlineStyleImpl> kMlineStyleDxf(OD_T("AcDbMlineStyle"), {
    MlineStyleRows::custom(2, &readName, nullptr),
    MlineStyleRows::field(2, &OdDbMlineStyleImpl::m_name).writeOnly(),
    MlineStyleRows::field(70, &OdDbMlineStyleImpl::m_flags),
    MlineStyleRows::field(3, &OdDbMlineStyleImpl::m_description),
    MlineStyleRows::custom(62, &readFillColor, &writeFillColor),
    MlineStyleRows::field(51, &OdDbMlineStyleImpl::m_startAngle),
    MlineStyleRows::field(52, &OdDbMlineStyleImpl::m_endAngle),
    MlineStyleRows::custom(71, &readElements, &writeElements),
});
}  // namespace

void odDbWriteMlineStyleFields(const OdDbMlineStyle* style, OdDbDxfFiler* filer)
{
  // This function and the reader below run the same table as the class's own DXF filing, so a
  // changed row affects both ways in.
  kMlineStyleDxf.writeRows(filer, *readImpl(style), style);
}

OdResult odDbReadMlineStyleFields(OdDbMlineStyle* style, OdDbDxfFiler* filer)
{
  return kMlineStyleDxf.readRows(filer, *implOf(style), style);
}

ODDB_DEFINE_FILING(OdDbMlineStyle, OdDbObject, kMlineStyleDxf)

// --- audit -----------------------------------------------------------------------------------

void OdDbMlineStyle::audit(OdDbAuditInfo* info)
{
  OdDbObject::audit(info);
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbMlineStyleImpl* impl = implOf(this);
  int errors = 0;
  // A style outside a database has no services to hand to the colour checks, and null is passed
  // on.
  OdDbHostAppServices* services = database() ? database()->appServices() : nullptr;
  // The colour checks count their own errors.
  if ((impl->m_flags & OdDbMlineStyleImpl::kFill) && info && !odDbAuditColorIndex(impl->m_fillColor, info, services))
    OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eFillColor), OdString(), OdString());
  // The angle is held by pointer so that the loop can repair the member itself.
  struct Cap { double* angle; OdResult message; };
  for (Cap cap : {Cap{&impl->m_startAngle, eStartAngle}, Cap{&impl->m_endAngle, eEndAngle}}) {
    // An angle of 0.0873 radians is about 5 degrees, so it is reported and, when fixing, set to 90
    // degrees.
    const double degrees = *cap.angle / kPi * 180.0;
    // The bounds themselves pass, also when the conversion to degrees rounds past them.
    if (degrees >= 10.0 - 1e-9 && degrees <= 170.0 + 1e-9) continue;
    ++errors;
    OdDbAccess::auditPrintError(info, this, odDbFormatMessage(cap.message, degrees),
                                odDbFormatMessage(eNotToDegrees, 10.0, 170.0),
                                odDbFormatMessage(eSetToDegrees, 90.0));
    if (fix) *cap.angle = kHalfPi;
  }
  // This check stands before the element loop, so an element added here is checked there like any
  // other. Without fixing, the list stays empty and the loop does nothing.
  if (impl->m_elements.isEmpty()) {
    ++errors;
    OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eSegmentsAmount, 0),
                                odDbFormatMessage(eNotTo, 1, 16), odDbFormatMessage(eSetTo503, 1));
    if (fix) {
      OdDbMlineStyleElement element;
      element.m_linetypeId = OdDbAccess::linetypeByLayerId(database());
      impl->insertElement(element, false);
    }
  }
  for (unsigned i = 0; i < impl->m_elements.size(); ++i) {
    OdDbMlineStyleElement& element = impl->m_elements[i];
    // A null id and an id whose record cannot be opened are handled alike: both are reported and,
    // when fixing, replaced by ByLayer.
    if (element.m_linetypeId.openObject().isNull()) {
      ++errors;
      OdDbAccess::auditPrintError(
          info, this,
          odDbFormatMessage(eElementLineTypeId, int(i), odDbObjectIdToStr(element.m_linetypeId).c_str()),
          odDbFormatMessage(eInvalid), OdString(OD_T("ByLayer")));
      if (fix) element.m_linetypeId = OdDbAccess::linetypeByLayerId(database());
    }
    if (info && !odDbAuditColorIndex(element.m_color, info, services))
      OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eElementHasInvalidColor, int(i)), OdString(), OdString());
  }
  // The name repair reports and counts its own error, so nothing is added to the local count,
  // which would make it count twice.
  impl->repairName(this, info);
  if (errors) {
    OdDbAccess::auditErrorsFound(info, errors);
    if (fix) OdDbAccess::auditErrorsFixed(info, errors);
  }
}
