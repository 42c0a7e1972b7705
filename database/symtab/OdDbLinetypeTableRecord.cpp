// OdDbLinetypeTableRecord: the dash set, accessors, DWG, DXF and R12 DXF filing and audit.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include <cmath>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbLinetypeTableRecordImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecordFiling.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/filing/OdResBuf.h"
#include "runtime/OdAnsiString.h"
#include "graphics/gi/OdGiLinetypeTraits.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Keeps a linetype's dash list and carries it between the accessors, the drawing traits, DWG and
// DXF data and the audit. The public methods check read or write access and then work on the
// implementation object, whose dashAt gives them one shared bounds check. DWG filing has a file
// form with a fixed text area and a shorter memory form. DXF reading gathers a dash from several
// groups before it stores it. In both formats the dash count has to be read before the dashes,
// because storing a dash never grows the list.
ODDB_DEFINE_MAP_CLASS(OdDbLinetypeTableRecord, OdDbLinetypeTableRecordImpl)

// --- implementation --------------------------------------------------------------------------

OdLinetypeDash& OdDbLinetypeTableRecordImpl::dashAt(int index)
{
  // The sign is tested before the cast, so the size comparison only sees non-negative values. With
  // three dashes, 0 to 2 pass while 3 and -1 raise; an empty list refuses every index.
  if (index < 0 || unsigned(index) >= m_dashes.m_dashes.size()) throw OdError(eInvalidIndex);
  // The reference points into the array, so it must not be kept across resetDashes or anything
  // else that resizes the list.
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
  // What makes a record special is its id, not its name. A record without an id is therefore
  // ordinary, even if it is called "ByLayer".
  if (m_id.isNull()) return OdString();
  OdDbDatabase* database = this->database();
  const OdDbObjectId byBlock = odDbLinetypeByBlockId(database);
  const OdDbObjectId byLayer = OdDbAccess::linetypeByLayerId(database);
  const OdDbObjectId continuous = odDbLinetypeContinuousId(database);
  if (!byBlock.isNull() && m_id == byBlock) return OD_T("ByBlock");
  if (!byLayer.isNull() && m_id == byLayer) return OD_T("ByLayer");
  if (!continuous.isNull() && m_id == continuous) return OD_T("Continuous");
  return OdString();
}

void OdDbLinetypeTableRecordImpl::setName(const OdString& name)
{
  const OdString special = specialName();
  // Thrown before the base class sees the name, so a refused rename changes nothing. The ByLayer
  // record accepts "BYLAYER" but refuses "Dashed".
  if (!special.isEmpty() && name.compareNoCase(special) != 0) throw OdError(eInvalidInput);
  OdDbSymbolTableRecordImpl::setName(name);
}

// --- saving and external references -----------------------------------------------------------

void OdDbLinetypeTableRecordImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbSymbolTableRecordImpl::prepareForSave(object, saveType, version);
  if (saveType == 0 || version > kDbRelease14 || !object) return;
  const OdString application(OD_T("ACAD_EXEMPT_FROM_CAD_STANDARDS"));
  // Looking first means that a record without this data is not written to.
  if (object->xData(application).isNull()) return;
  // A chain with only the application name (1001) and no values after it tells setXData to delete
  // that application's data. The data of other applications stays.
  OdResBufPtr only = OdResBuf::newRb(1001);
  only->setString(application);
  object->setXData(only.get());
}

void OdDbLinetypeTableRecordImpl::xrefBlockIdFromName(OdDbSymbolTable* blockTable)
{
  // The loop below hands on m_xrefBlockId, so the base class step has to come before it.
  OdDbSymbolTableRecordImpl::xrefBlockIdFromName(blockTable);
  for (unsigned i = 0; i < m_dashes.m_dashes.size(); ++i) {
    const OdDbObjectId styleId = m_dashes.m_dashes[i].styleId;
    if (styleId.isNull()) continue;
    OdDbObjectPtr object = styleId.openObject(OdDbObject::kForRead);
    OdDbTextStyleTableRecord* style = OdDbTextStyleTableRecord::castFrom(object.get()).get();
    // Several dashes may share one style. Once the first of them has given it a block id, the last
    // test here skips it for the others.
    if (!style || !style->isShapeFile() || !style->isDependent() || !style->xrefBlockId().isNull()) continue;
    // The style was opened for read, and only one that really changes is upgraded to write.
    object->upgradeOpen();
    odDbRecordImpl(object.get())->setXrefBlockId(m_xrefBlockId, object.get());
  }
}

// --- drawing traits --------------------------------------------------------------------------

OdUInt32 OdDbLinetypeTableRecord::setAttributes(OdGiDrawableTraits* traits) const
{
  assertReadEnabled();
  OdDbLinetypeTableRecordImpl* impl = implOf(this);
  OdDbDatabase* database = impl->database();
  // The special linetypes are answered before the traits are looked at, so for them null traits or
  // traits of another kind raise no error. A record without a database or an id goes straight on
  // to the traits.
  if (database && !impl->m_id.isNull()) {
    OdUInt32 flags = 0;
    if (impl->m_id == odDbLinetypeContinuousId(database)) flags |= OdGiLinetypeTraits::kContinuous;
    if (impl->m_id == odDbLinetypeByBlockId(database)) flags |= OdGiLinetypeTraits::kByBlock;
    if (impl->m_id == OdDbAccess::linetypeByLayerId(database)) flags |= OdGiLinetypeTraits::kByLayer;
    if (flags) return flags;
  }
  OdGiLinetypeTraits* linetype = OdGiLinetypeTraits::castFrom(traits).get();
  // The cast gives null both for null traits and for traits of another kind. The error carries the
  // actual class when there is one and a null class otherwise.
  if (!linetype)
    throw OdError_NotThatKindOfClass(traits ? traits->isA() : nullptr, OdGiLinetypeTraits::desc());
  const OdArray<OdLinetypeDash>& dashes = impl->m_dashes.m_dashes;
  // The dashes are copied field by field because the graphics type holds the style as a stub
  // pointer, while the record holds an object id. A null id becomes a null pointer.
  OdArray<OdGiLinetyperDash> handed;
  handed.resize(dashes.size());
  for (unsigned i = 0; i < dashes.size(); ++i) {
    const OdLinetypeDash& from = dashes[i];
    OdGiLinetyperDash& to = handed[i];
    to.length = from.length;
    to.shapeScale = from.shapeScale;
    to.shapeRotation = from.shapeRotation;
    to.flags = from.flags;
    to.shapeNumber = from.shapeNumber;
    to.shapeOffset = from.shapeOffset;
    to.text = from.text;
    to.styleId = from.styleId.isNull() ? nullptr : from.styleId.stub();
  }
  // This takes the stored field and not patternLength(), which would sum an unset length and keep
  // it. The traits get the stored value even when it is zero.
  linetype->setLinetype(handed, impl->m_dashes.m_patternLength);
  // In model space with MSLTSCALE on, the pattern follows the current annotation scale.
  if (database && database->getTILEMODE() && database->getMSLTSCALE()) {
    OdRxObjectPtr current = database->getCANNOSCALE();
    if (!current.isNull()) {
      OdDbAnnotationScale* scale = OdDbAnnotationScale::castFrom(current.get()).get();
      if (!scale) throw OdError_NotThatKindOfClass(current->isA(), OdDbAnnotationScale::desc());
      double factor = 0.0;
      // A scale of 1.0 and a factor of 0.02 give 1.0 / 0.02 = 50. If getScale fails or the factor
      // is practically zero, the scale stays as it is, which also keeps the division away from
      // zero.
      if (scale->getScale(factor) == eOk && std::fabs(factor) > 1e-10) linetype->setScale(linetype->scale() / factor);
    }
  }
  return 0;
}

// --- database queries ------------------------------------------------------------------------

OdDbObjectId odDbLinetypeByBlockId(OdDbDatabase* database)
{
  // A null database gives a null id here and in the two queries below, so callers can pass on a
  // record's database without testing it first.
  return database ? OdDbAccess::linetypeByBlockId(database) : OdDbObjectId();
}

OdDbObjectId odDbLinetypeContinuousId(OdDbDatabase* database)
{
  return database ? OdDbAccess::linetypeContinuousId(database) : OdDbObjectId();
}

OdDbObjectId odDbLinetypeTableId(OdDbDatabase* database)
{
  return database ? OdDbAccess::linetypeTableId(database) : OdDbObjectId();
}

OdDbObjectId odDbLinetypeIdByName(OdDbDatabase* database, const OdString& name)
{
  const OdDbObjectId tableId = odDbLinetypeTableId(database);
  // Each missing link ends in a null id: no database, no table id, or an object that is not a
  // symbol table. Callers need only one test on the result.
  if (tableId.isNull()) return OdDbObjectId();
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject().get());
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

// --- record ----------------------------------------------------------------------------------

namespace
{
// Resizes the list to a count, every dash (kept ones included) back to the default.
void resetDashes(OdDbLinetypeTableRecordImpl* impl, unsigned count)
{
  // The clear is what resets the dashes that would be kept. Going from 3 dashes to 5 with resize
  // alone would leave the first three as they were and add two default ones.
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
  // A read can change the object here: when no length is stored, the dash set sums the dashes and
  // keeps the total, although only read access was asserted.
  return implOf(this)->m_dashes.patternLength();
}

void OdDbLinetypeTableRecord::setPatternLength(double length)
{
  assertWriteEnabled();
  implOf(this)->m_dashes.setPatternLength(length);
}

// Any letter other than 'S' counts as not scaled to fit. DWG and DXF reading store the value they
// find, so test against 'S' and not against 'A'.
bool OdDbLinetypeTableRecord::isScaledToFit() const { return readImpl(this)->m_alignment == 'S'; }

void OdDbLinetypeTableRecord::setIsScaledToFit(bool scaledToFit)
{
  assertWriteEnabled();
  implOf(this)->m_alignment = scaledToFit ? 'S' : 'A';
}

int OdDbLinetypeTableRecord::numDashes() const { return int(readImpl(this)->m_dashes.m_dashes.size()); }

void OdDbLinetypeTableRecord::setNumDashes(int count)
{
  // The check comes before write access, so a bad count leaves the record untouched. 127 passes
  // and 128 does not; the whole range fits the single count byte of DWG filing.
  if (count > 127 || count < 0) throw OdError(eInvalidInput);
  assertWriteEnabled();
  // Even a call with the present count wipes every dash, so set the count first and the dash
  // fields after it.
  resetDashes(implOf(this), unsigned(count));
}

double OdDbLinetypeTableRecord::dashLengthAt(int index) const { return readImpl(this)->dashAt(index).length; }

void OdDbLinetypeTableRecord::setDashLengthAt(int index, double length)
{
  // This call is made only for its bounds check. A bad index raises before assertWriteEnabled, so
  // the object is not marked as modified for nothing. The other dash setters keep the same order.
  readImpl(this)->dashAt(index);
  assertWriteEnabled();
  // A pattern length that is already stored does not follow this change; it stays until
  // setPatternLength is called.
  implOf(this)->dashAt(index).length = length;
}

OdDbObjectId OdDbLinetypeTableRecord::shapeStyleAt(int index) const { return readImpl(this)->dashAt(index).styleId; }

void OdDbLinetypeTableRecord::setShapeStyleAt(int index, const OdDbObjectId& styleId)
{
  readImpl(this)->dashAt(index);
  assertWriteEnabled();
  // Setting a style does not turn a plain dash into a shape or text dash. The flags that decide
  // this are changed by setShapeNumberAt and setTextAt.
  implOf(this)->dashAt(index).styleId = styleId;
}

OdUInt16 OdDbLinetypeTableRecord::shapeNumberAt(int index) const
{
  const OdLinetypeDash& dash = readImpl(this)->dashAt(index);
  // The field may still hold an old number, because setTextAt changes the flags and leaves the
  // number alone. After setShapeNumberAt(0, 130) and setTextAt(0, "GAS") the field is still 130,
  // but the answer is 0.
  return (dash.flags & OdLinetypeDash::kShape) ? dash.shapeNumber : OdUInt16(0);
}

void OdDbLinetypeTableRecord::setShapeNumberAt(int index, OdUInt16 number)
{
  readImpl(this)->dashAt(index);
  assertWriteEnabled();
  OdLinetypeDash& dash = implOf(this)->dashAt(index);
  dash.shapeNumber = number;
  // Shape and text exclude each other, so one bit is cleared as the other is set; the rotation bit
  // is kept. The text string is not cleared, and textAt still returns it.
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
  // Only the rotation bit changes. On a plain dash it is enough to make the flags non-zero, and
  // writeDashes then files the shape groups for that dash as well.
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
  // An empty text clears the text bit alone, so a shape dash stays a shape dash. A non-empty text
  // takes the shape bit away, which keeps the two exclusive.
  if (text.isEmpty()) dash.flags = OdUInt16(dash.flags & ~OdLinetypeDash::kText);
  else dash.flags = OdUInt16((dash.flags & ~OdLinetypeDash::kShape) | OdLinetypeDash::kText);
}

OdResult OdDbLinetypeTableRecord::subErase(bool erasing)
{
  // Only erasing is refused; bringing a record back goes on to the base class. The refusal is a
  // result code, not an exception as in setName, so callers have to look at it.
  if (erasing && !implOf(this)->specialName().isEmpty()) return eObjectCantBeErased;
  return OdDbSymbolTableRecord::subErase(erasing);
}

// --- DWG filing ------------------------------------------------------------------------------

namespace
{
// Sizes in bytes of the text area behind the dashes of a file: one byte per position in the narrow
// area, two in the wide one, so each has 256 positions. They are part of the file layout, and
// reader and writer must use the same values.
const unsigned kNarrowArea = 256;
const unsigned kWideArea = 512;
const OdInt32 kLastNarrowAreaVersion = 25;

// The code page of narrow dash texts: the drawing's, else the narrow strings' default.
int narrowCodePage(OdDbDwgFiler* filer)
{
  const int codePage = OdDbAccess::codePage(filer->database());
  return codePage ? codePage : 45;
}

bool hasTextDash(const OdArray<OdLinetypeDash>& dashes)
{
  for (const OdLinetypeDash& dash : dashes)
    if (dash.flags & OdLinetypeDash::kText) return true;
  return false;
}

// The text at a position of the area, up to its zero and never past the area's end.
OdString narrowText(const OdUInt8* area, unsigned at)
{
  // The position is taken from the dash's number in the file and may lie beyond the area. 255 can
  // still give one character, while 256 and above give an empty text.
  if (at >= kNarrowArea) return OdString();
  unsigned end = at;
  while (end < kNarrowArea && area[end]) ++end;
  OdAnsiString narrow(reinterpret_cast<const char*>(area + at), int(end - at));
  // The code page has to be set before the OdString is built, because the conversion to Unicode
  // depends on it.
  narrow.setCodepage(45);
  return OdString(narrow);
}

OdString wideText(const OdUInt8* area, unsigned unitAt)
{
  OdString text;
  // Positions count two-byte units, so position 5 starts at byte 10. A position of 256 or more
  // fails the loop test at once and gives an empty text.
  for (unsigned at = 2 * unitAt; at + 1 < kWideArea; at += 2) {
    // Units are stored low byte first, as packText writes them.
    const OdChar unit = OdChar(area[at] | (area[at + 1] << 8));
    if (!unit) break;
    text += unit;
  }
  return text;
}

// The text of a dash into the area at the byte offset at (moved past it); the dash's number
// is the text's position. A text that does not fit is left out.
OdInt16 packText(OdDbDwgFiler* filer, const OdString& text, bool wide, OdUInt8* area, unsigned& at)
{
  // The position is taken before the offset moves on. With "GAS" as the first wide text, its
  // position is 0 and the offset goes to 2 * 3 + 2 = 8, so the next text gets position 8 / 2 = 4.
  const OdInt16 position = OdInt16(wide ? at / 2 : at);
  if (wide) {
    const unsigned length = unsigned(text.getLength());
    // The 2 added here is room for the closing zero. The comparison is strict: at offset 0 a text
    // of 254 units needs 510 bytes and goes in, while one of 255 needs 512 and does not.
    if (at + 2 * length + 2 < kWideArea) {
      for (unsigned i = 0; i < length; ++i) {
        const OdUInt16 unit = OdUInt16(text.getAt(int(i)));
        area[at + 2 * i] = OdUInt8(unit & 0xFF);
        area[at + 2 * i + 1] = OdUInt8(unit >> 8);
      }
      at += 2 * length + 2;
    }
  } else {
    // The text is converted before it is measured, because in a multi-byte code page one character
    // can take more than one byte and the area is counted in bytes.
    OdAnsiString narrow(text, narrowCodePage(filer));
    const unsigned length = unsigned(narrow.getLength());
    if (at + length + 1 < kNarrowArea) {
      for (unsigned i = 0; i < length; ++i) area[at + i] = OdUInt8(narrow.getAt(int(i)));
      at += length + 1;
    }
  }
  return position;
}

// The file form: every dash whole, then the text area (from R2007 only when a dash has
// text). A text dash files its text's position in the area instead of a shape number.
template <class Io, class Dashes>
void fileFileDashes(Io& io, Dashes& dashes)
{
  const bool wide = io.version() > kLastNarrowAreaVersion;
  // The zero fill is needed: packText writes no closing zeros and relies on these, and the unused
  // rest of the area is filed as it stands.
  OdUInt8 area[kWideArea] = {};
  unsigned at = 0;  // byte offset in the area
  for (auto& dash : dashes) {
    io.real(dash.length);
    // A text dash is written as its offset in the text area (packed as it goes).
    OdInt16 shape = io.written([&] {
      const bool text = (dash.flags & OdLinetypeDash::kText) != 0;
      return text ? packText(io.filer(), dash.text, wide, area, at) : OdInt16(dash.shapeNumber);
    });
    // This number is either a shape number or a text position, and the flags that tell which are
    // filed only later. A reader therefore keeps it in shapeNumber for now and sorts it out after
    // the loop.
    io.int16(shape);
    io.onRead(dash, [&](auto& read) { read.shapeNumber = shape; });
    io.vector2d(dash.shapeOffset);
    io.real(dash.shapeScale);
    io.real(dash.shapeRotation);
    io.int16(dash.flags);
    io.hardPointer(dash.styleId);
  }
  // The writer tests its own flags and the reader the flags it has just read, so both agree on
  // whether the area follows. In the narrow versions the area is present even when no dash has
  // text.
  if (wide && !hasTextDash(dashes)) return;
  const OdUInt32 size = wide ? kWideArea : kNarrowArea;
  // Irregular by nature: the reader unpacks the texts from the area the writer packed above.
  if constexpr (Io::kReading) {
    io.filer()->readBytes(area, size);
    for (OdLinetypeDash& dash : dashes) {
      if (!(dash.flags & OdLinetypeDash::kText)) continue;
      dash.text = wide ? wideText(area, dash.shapeNumber) : narrowText(area, dash.shapeNumber);
      // For a text dash the number was only a position in the area, so it must not stay behind as
      // a shape number.
      dash.shapeNumber = 0;
    }
  } else {
    io.filer()->writeBytes(area, size);
  }
}

// The memory form: the flags' low byte, and the shape fields only for a shape or text dash.
template <class Io, class Dashes>
void fileMemoryDashes(Io& io, Dashes& dashes)
{
  for (auto& dash : dashes) {
    io.real(dash.length);
    io.uint8(dash.flags);
    // The flags are filed before this test so that a reader knows which fields follow. A dash with
    // only the rotation bit stops here with its length and flags.
    if (!(dash.flags & (OdLinetypeDash::kShape | OdLinetypeDash::kText))) continue;
    io.vector2d(dash.shapeOffset);
    io.real(dash.shapeScale);
    io.real(dash.shapeRotation);
    io.hardPointer(dash.styleId);
    if (dash.flags & OdLinetypeDash::kShape) io.int16(dash.shapeNumber);
    else io.text(dash.text);
  }
}

// The writer takes the implementation as it is: the pattern length is summed (and kept)
// when unset.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbLinetypeTableRecordImpl> fileDwg(Io& io, Self& d)
{
  io.text(d.m_description);
  // patternLength() may store the sum it makes, so even a write can change the implementation;
  // that is why the const is cast away.
  double length = io.written([&] { return const_cast<OdLinetypeDashes&>(d.m_dashes).patternLength(); });
  io.real(length);
  io.onRead(d, [&](auto& self) { self.m_dashes.setPatternLength(length); });
  io.uint8(d.m_alignment);
  OdUInt8 count = OdUInt8(d.m_dashes.m_dashes.size());
  io.uint8(count);
  // The list gets its size before the dashes are read, because both dash functions walk the
  // existing list in either direction and never append.
  io.onRead(d, [&](auto& self) { resetDashes(&self, count); });
  // The two layouts differ, so data must be read back by the same kind of filer that wrote it.
  if (io.isFile()) fileFileDashes(io, d.m_dashes.m_dashes);
  else fileMemoryDashes(io, d.m_dashes.m_dashes);
}
}  // namespace

// --- DXF filing ------------------------------------------------------------------------------

namespace
{
const unsigned kDxfDashes = 12;

unsigned dxfDashCount(const OdDbLinetypeTableRecordImpl& d)
{
  // Group 73 and the writers of group 49 all take their number from here and so cannot disagree. A
  // record with 20 dashes files the count 12 and its first 12 dashes.
  const unsigned count = d.m_dashes.m_dashes.size();
  return count < kDxfDashes ? count : kDxfDashes;
}

// The record as DXF reading sees it: a dash is gathered from its groups (49 opens one) and
// stored at the next position when the next one opens or the data ends (OdError eInvalidIndex past the
// declared count).
struct LinetypeDxf
{
  OdDbLinetypeTableRecordImpl& d;
  OdLinetypeDash dash;
  // False until the first group 49, so finish() stores nothing for a record without dashes.
  bool collecting = false;
  unsigned next = 0;

  void setNameField(const OdString& name) { d.setNameField(name); }
  void setFlags(OdUInt16 flags) { d.setFlags(flags); }
  // The list is never extended here. With a declared count of 2, a third dash asks for index 2 and
  // dashAt raises.
  void store(const OdLinetypeDash& item) { d.dashAt(int(next++)) = item; }
  void finish()
  {
    // The flag is not cleared, so a second call without a new dash in between would store the same
    // dash at the next position.
    if (collecting) store(dash);
  }
};

void writeDashes(OdDbDxfFiler* filer, const LinetypeDxf& c, const OdDbObject*)
{
  const unsigned count = dxfDashCount(c.d);
  for (unsigned i = 0; i < count; ++i) {
    const OdLinetypeDash& dash = c.d.m_dashes.m_dashes[i];
    filer->writeDouble(49, dash.length);
    filer->writeInt16(74, OdInt16(dash.flags));
    // A dash with no flags ends after groups 49 and 74; a reader leaves its other fields at their
    // defaults.
    if (!dash.flags) continue;
    // A text dash files 0 here and its string in group 9, so a leftover shape number does not
    // reach the file.
    filer->writeInt16(75, (dash.flags & OdLinetypeDash::kText) ? OdInt16(0) : OdInt16(dash.shapeNumber));
    filer->writeObjectId(340, dash.styleId);
    filer->writeDouble(46, dash.shapeScale);
    filer->writeAngle(50, dash.shapeRotation);
    filer->writeDouble(44, dash.shapeOffset.x);
    filer->writeDouble(45, dash.shapeOffset.y);
    if (dash.flags & OdLinetypeDash::kText) filer->writeString(9, dash.text);
  }
}
void readDash(OdDbDxfFiler* filer, LinetypeDxf& c, OdDbObject*)
{
  // The groups of a dash come after its 49, so the previous dash is known to be complete only when
  // the next one opens.
  c.finish();
  // Starting from a default dash keeps the style, scale or text of the previous one from carrying
  // over to a dash that files only its length and flags.
  c.dash = OdLinetypeDash();
  c.dash.length = filer->readDouble();
  c.collecting = true;
}

// R12 files the lengths only; each stands for a whole dash.
void writeDashLengths(OdDbDxfFiler* filer, const LinetypeDxf& c, const OdDbObject*)
{
  const unsigned count = dxfDashCount(c.d);
  for (unsigned i = 0; i < count; ++i) filer->writeDouble(49, c.d.m_dashes.m_dashes[i].length);
}
void readDashLength(OdDbDxfFiler* filer, LinetypeDxf& c, OdDbObject*)
{
  OdLinetypeDash dash;
  dash.length = filer->readDouble();
  // No further groups belong to an R12 dash, so it is stored at once, without collecting and
  // finish().
  c.store(dash);
  // Zero replaces any stored total, so that one read earlier from group 40 does not stay in force
  // beside these lengths.
  c.d.m_dashes.setPatternLength(0.0);
}

using L = LinetypeDxf;
using LinetypeRows = DxfRows<L>;
// Group 73 has to come before the 49s, since reading it sizes the list that store() fills. The
// rows from 74 on have no writer because writeDashes files those groups itself, inside each dash;
// their readers fill the dash being gathered, not the list. Group 49 has two rows, as R12 uses its
// own reader and writer for it.
const DxfTable<L> kLinetypeDxf(
    OD_T("AcDbLinetypeTableRecord"),
    {
        odDbRecordNameRow<L>(),
        odDbRecordFlagsRow<L>(),
        LinetypeRows::prop<OdString>(
            3, [](const L& c) { return c.d.m_description; }, [](L& c, OdString v) { c.d.m_description = v; })
            .r12(),
        LinetypeRows::prop<int>(
            72, [](const L& c) { return int(c.d.m_alignment); },
            [](L& c, int v) { c.d.m_alignment = OdUInt8(v); })
            .r12(),
        LinetypeRows::prop<int>(
            73, [](const L& c) { return int(dxfDashCount(c.d)); },
            [](L& c, int v) { resetDashes(&c.d, OdUInt16(v)); })
            .r12(),
        // The pattern length is summed (and kept) when unset.
        LinetypeRows::prop<double>(
            40, [](const L& c) { return c.d.m_dashes.patternLength(); },
            [](L& c, double v) { c.d.m_dashes.setPatternLength(v); })
            .r12(),
        LinetypeRows::custom(49, &readDash, &writeDashes),
        LinetypeRows::custom(49, &readDashLength, &writeDashLengths).r12Only(),
        LinetypeRows::prop<int>(74, nullptr, [](L& c, int v) { c.dash.flags = OdUInt16(v); }),
        LinetypeRows::prop<int>(75, nullptr, [](L& c, int v) { c.dash.shapeNumber = OdUInt16(v); }),
        LinetypeRows::prop<OdDbObjectId>(340, nullptr, [](L& c, OdDbObjectId v) { c.dash.styleId = v; }),
        LinetypeRows::prop<double>(46, nullptr, [](L& c, double v) { c.dash.shapeScale = v; }),
        LinetypeRows::prop<double>(50, nullptr, [](L& c, double v) { c.dash.shapeRotation = v; }),
        LinetypeRows::prop<double>(44, nullptr, [](L& c, double v) { c.dash.shapeOffset.x = v; }),
        LinetypeRows::prop<double>(45, nullptr, [](L& c, double v) { c.dash.shapeOffset.y = v; }),
        LinetypeRows::prop<OdString>(9, nullptr, [](L& c, OdString v) { c.dash.text = v; }),
    });
}  // namespace

void OdDbLinetypeTableRecord::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbSymbolTableRecord::writeDxfFields(filer);
  assertReadEnabled();
  kLinetypeDxf.writeRows(filer, LinetypeDxf{*implOf(this), {}}, this);
}

OdResult OdDbLinetypeTableRecord::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbSymbolTableRecord::readDxfFields(filer);
  if (result != eOk) return result;
  LinetypeDxf record{*implOf(this), {}};
  result = kLinetypeDxf.read(filer, record, this);
  // The last dash has no following 49 to store it and would be lost without this call.
  record.finish();
  return result;
}

void OdDbLinetypeTableRecord::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  OdDbSymbolTableRecord::writeDxfFieldsR12(filer);
  assertReadEnabled();
  kLinetypeDxf.writeR12(filer, LinetypeDxf{*implOf(this), {}}, this);
}

OdResult OdDbLinetypeTableRecord::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  LinetypeDxf record{*implOf(this), {}};
  // No finish() is needed, because readDashLength has already stored each dash.
  return kLinetypeDxf.readR12(filer, record, this);
}

// The DXF forms file the record together with the dash being read.
ODDB_DEFINE_FILING_FORMS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord, , DEF, DEF, OWN, OWN, OWN, OWN)

// --- audit -----------------------------------------------------------------------------------

void OdDbLinetypeTableRecord::audit(OdDbAuditInfo* info)
{
  OdDbSymbolTableRecord::audit(info);
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbLinetypeTableRecordImpl* impl = implOf(this);
  OdArray<OdLinetypeDash>& dashes = impl->m_dashes.m_dashes;
  int errors = 0;
  // A single dash is treated as no pattern at all, and the repair makes the linetype continuous.
  // Dashes and length are reset together; otherwise the check for an empty list below would count
  // a second error.
  if (dashes.size() == 1) {
    ++errors;
    OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eDashCountLessThan2),
                                odDbFormatMessage(eInvalid), OdString(OD_T("Continuous")));
    if (fix) {
      dashes.clear();
      impl->m_dashes.setPatternLength(0.0);
    }
  } else {
    for (unsigned i = 0; i < dashes.size(); ++i) {
      if (dashes[i].flags < 8) continue;
      ++errors;
      OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eBadComplexLineTypeElementType),
                                  odDbFormatMessage(eNotLe, 7), odDbFormatMessage(eSetTo503, 0));
      // The whole dash goes back to the default, its length and style included, not just the
      // flags.
      if (fix) dashes[i] = OdLinetypeDash();
    }
  }
  // An empty list sums to zero, so only a stored non-zero length is reported here.
  if (dashes.isEmpty() && impl->m_dashes.patternLength() != 0.0) {
    ++errors;
    OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eContinuousPatternLengthIsNotZero),
                                odDbFormatMessage(eNot, 0.0), odDbFormatMessage(eSetTo, 0.0));
    if (fix) impl->m_dashes.setPatternLength(0.0);
  }
  // The cleaning works on a copy: the report can show the cleaned text, while the record changes
  // only when errors are to be fixed.
  OdString printable = impl->m_description;
  bool unprintable = false;
  // Going from the end means that a deletion does not move characters still to be checked. Codes 1
  // to 31 go, tabs and line breaks among them, so "A", tab, "B" becomes "AB".
  for (int i = printable.getLength(); i-- > 0;) {
    const OdChar c = printable.getAt(i);
    if (c >= 1 && c <= 31) {
      unprintable = true;
      printable.deleteChars(i, 1);
    }
  }
  if (unprintable) {
    ++errors;
    OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eDescriptionUnprintable), printable,
                                OdString());
    if (fix) impl->m_description = printable;
  }
  if (errors) {
    OdDbAccess::auditErrorsFound(info, errors);
    // Every check above repairs what it counts when fixing is on, so the number fixed equals the
    // number found. A description counts once, however many characters were removed.
    if (fix) OdDbAccess::auditErrorsFixed(info, errors);
  }
}
