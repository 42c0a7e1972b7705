// OdDbDimStyleTableRecord: the checked accessors of the dimension variables, the change marks,
// the erase rule and DWG filing for every release.
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDimVarChecks.h"
#include "runtime/OdError.h"

// Holds a dimension style's variables behind checked accessors and moves them to and from DWG. The
// accessors are generated from the OdDimVars.def list: a setter checks the value, asserts write
// access, stores it in the implementation and calls markChanged, and isDimVarsChanged and
// changeCount report the marks. Filing works on the implementation directly and runs one field
// list, fileDimStyleFields, for both reading and writing, so the order of its lines is the order
// of the fields in the record. Arrows are held as block ids; small helpers translate them to and
// from arrowhead names for the releases that store names.
ODDB_DEFINE_MAP_CLASS(OdDbDimStyleTableRecord, OdDbDimStyleTableRecordImpl)

OdDbDimStyleTableRecord::OdDbDimStyleTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbDimStyleTableRecord::~OdDbDimStyleTableRecord() = default;

// Clearing the modified state also drops the changed flag, which gives isDimVarsChanged its
// starting point. Passing true leaves the flag alone, and the change count is not reset here.
void OdDbDimStyleTableRecordImpl::setModified(bool modified)
{
  OdDbSymbolTableRecordImpl::setModified(modified);
  if (!modified) m_readFlag = 0;
}

// Gives filing and fix-up code the stored variables without open checks, value checks or change
// marks. The reference is writable even though the record pointer is const, so a caller that
// changes anything must itself hold the record open for write.
OdDimensionInfo& odDbDimVarsOf(const OdDbDimStyleTableRecord* record) { return *implOf(record); }

// Slot 0 is dimblk, 1 is dimblk1 and any other number is dimblk2. This is not the numbering of
// arrowBlockId, where 0 means the first end and so prefers dimblk1.
OdDbObjectId odDbArrowBlockOf(const OdDimensionInfo& d, int which)
{
  return which == 0 ? d.dimblk() : (which == 1 ? d.dimblk1() : d.dimblk2());
}

// Uses the slots of odDbArrowBlockOf, so one loop over 0 to 2 can read names through that function
// and store blocks through this one. The leader arrow, dimldrblk, has no slot.
void odDbSetArrowBlock(OdDimensionInfo& d, int which, const OdDbObjectId& block)
{
  if (which == 0) d.setDimblk(block);
  else if (which == 1) d.setDimblk1(block);
  else d.setDimblk2(block);
}

// This can change the drawing: a standard arrowhead whose block is missing may be built by the
// call. A null database gives a null id here instead of the eNoDatabase error of
// odDbGetArrowheadBlockId.
OdDbObjectId odDbArrowBlockIdByName(OdDbDatabase* database, const OdString& name)
{
  OdDbObjectId id;
  if (database) odDbGetArrowheadBlockId(id, name, database);
  return id;
}

// Only one underscore goes: "_Dot" gives "Dot", and "Dot" stays as it is. odDbFindArrowheadBlock
// tries a name as given and then with the underscore in front, which is how the short form finds
// its block again.
OdString odDbGetArrowheadName(const OdDbObjectId& block)
{
  OdString name = odDbSymbolTableRecordName(block);
  if (!name.isEmpty() && name[0] == OdChar('_')) name = name.mid(1);
  return name;
}

// --- accessors -------------------------------------------------------------------------------

#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric)                         \
  Type OdDbDimStyleTableRecord::name() const                                                  \
  {                                                                                           \
    assertReadEnabled();                                                                      \
    return implOf(this)->name();                                                              \
  }                                                                                           \
  void OdDbDimStyleTableRecord::set##Name(const Type& value)                                  \
  {                                                                                           \
    if (!OdDbAccess::isReplayingUndo(database())) odDbCheckDimVar(database(), code, OD_T(#Name), value); \
    assertWriteEnabled();                                                                     \
    OdDbDimStyleTableRecordImpl* impl = implOf(this);                                         \
    impl->set##Name(value);                                                                   \
    impl->markChanged();                                                                      \
  }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

// With dimsah on, end 0 takes dimblk1 and end 1 takes dimblk2; if that one is null, or which is
// another number, the result falls back to dimblk. With dimsah off, dimblk1 and dimblk2 are
// ignored even when set.
OdDbObjectId OdDbDimStyleTableRecord::arrowBlockId(int which) const
{
  assertReadEnabled();
  const OdDbDimStyleTableRecordImpl* impl = implOf(this);
  if (impl->dimsah()) {
    const OdDbObjectId chosen = which == 0 ? impl->dimblk1() : (which == 1 ? impl->dimblk2() : OdDbObjectId());
    if (!chosen.isNull()) return chosen;
  }
  return impl->dimblk();
}

// A name that resolves to no block stores a null id, so an unknown name clears the arrow instead
// of keeping the old one. Write access is asserted before the lookup, because the lookup may
// already add a block to the drawing.
#define DIM_ARROW_BY_NAME(Name)                                          \
  void OdDbDimStyleTableRecord::set##Name##ByName(const OdString& name) \
  {                                                                      \
    assertWriteEnabled();                                                \
    OdDbDimStyleTableRecordImpl* impl = implOf(this);                    \
    impl->markChanged();                                                 \
    impl->set##Name(odDbArrowBlockIdByName(database(), name));           \
  }
DIM_ARROW_BY_NAME(Dimblk)
DIM_ARROW_BY_NAME(Dimblk1)
DIM_ARROW_BY_NAME(Dimblk2)
DIM_ARROW_BY_NAME(Dimldrblk)
#undef DIM_ARROW_BY_NAME

OdInt16 OdDbDimStyleTableRecord::dimtfillAndColor(OdCmColor& color) const
{
  const OdDbDimStyleTableRecordImpl* impl = implOf(this);
  color = impl->dimtfillclr();
  return impl->dimtfill();
}

void OdDbDimStyleTableRecord::setDimtfillAndColor(const OdCmColor& color, OdInt16 fill)
{
  OdDbDimStyleTableRecordImpl* impl = implOf(this);
  impl->setDimtfillclr(color);
  impl->setDimtfill(fill);
}

bool OdDbDimStyleTableRecord::isDimVarsChanged() const
{
  // The flag is raised through markChanged and lowered by setModified(false), so the answer covers
  // the time since that last call.
  assertReadEnabled();
  return implOf(this)->m_readFlag != 0;
}

OdInt32 OdDbDimStyleTableRecord::changeCount() const
{
  assertReadEnabled();
  return implOf(this)->m_readCount;
}

// Unlike isDimVarsChanged this asserts no read access. A null pointer fails the cast and gives
// false, like an object of another class.
bool odDbIsDimVarsChanged(const OdDbObject* object)
{
  const OdDbDimStyleTableRecord* record = dynamic_cast<const OdDbDimStyleTableRecord*>(object);
  return record && implOf(record)->m_readFlag != 0;
}

void OdDbDimStyleTableRecord::audit(OdDbAuditInfo* info)
{
  OdDbSymbolTableRecord::audit(info);
  assertReadEnabled();
  OdDbDimStyleTableRecordImpl* impl = implOf(this);
  if (!info) return;
  // Write access is taken before the variables are audited, since that audit may correct them in
  // place.
  if (OdDbAccess::auditFixErrors(info)) upgradeOpen();
  // The qualified name picks the audit of the variables themselves, not one of the record
  // implementation's other bases.
  impl->OdDimensionInfo::audit(info, database(), this);
  // The test is for exactly 0, so a negative scale passes this step.
  if (impl->dimlfac() != 0.0) return;
  // A linear scale of 0 would make every measurement 0.
  OdDbAccess::auditPrintError(info, this, OdString(OD_T("Dimlfac")), odDbFormatMessage(eNotGt0),
                              odDbFormatMessage(eSetTo, 1.0));
  // The error is counted before the fixing mode is looked at, so an audit that only checks still
  // reports it and leaves the value at 0.
  OdDbAccess::auditErrorsFound(info, 1);
  if (!OdDbAccess::auditFixErrors(info)) return;
  OdDbAccess::auditErrorsFixed(info, 1);
  upgradeOpen();
  // Stored in the implementation, so neither the value check nor the markChanged call of the
  // public setter runs.
  impl->setDimlfac(1.0);
}

// Only erasing is refused. Bringing a record back (erasing is false) and erasing one that belongs
// to no database go straight to the base class.
OdResult OdDbDimStyleTableRecord::subErase(bool erasing)
{
  if (erasing && database()) {
    const OdDbObjectId current = OdDbAccess::currentDimStyleId(database());
    // The null test comes first so that a drawing with no current style does not match a record
    // whose own id is null.
    if (!current.isNull() && current == objectId()) return eObjectCantBeErased;
  }
  return OdDbSymbolTableRecord::subErase(erasing);
}

// --- DWG filing ------------------------------------------------------------------------------

namespace
{
// One field in either direction: the present value is copied, passed through the filer, and stored
// back only when reading. When writing, the copy is what the filer sees and the variables stay
// untouched. The braces keep each copy local and let the macro stand as the single statement of an
// if.
#define DIM_FIELD(op, Name, name)                                   \
  {                                                                 \
    auto value = d.name();                                          \
    io.op(value);                                                   \
    io.onRead(d, [&value](auto& read) { read.set##Name(value); }); \
  }
// The variables of a dimension style in DWG order for the version (after the record part).
template <class Io, class Info>
void fileDimStyleFields(Io& io, Info& d, OdInt32 version, OdDbDatabase* database)
{
  // R14 and older use their own order and narrower types, and hold dimfit and dimunit, which the
  // newer branch replaces with fields such as dimatfit, dimtmove, dimlunit and dimfrac. A field
  // moved or left out shifts everything read after it.
  if (version <= kDbRelease14) {
    // Eight booleans in one byte, highest bit first.
    OdUInt8 flags = 0;
// The bit of each variable is part of the file format. With only dimtih and dimtoh on, the byte is
// 0x20 + 0x10 = 0x30, and reading 0x30 turns these two on and the other six off.
#define DIM_FLAG_BITS(X) \
  X(0x80, Dimtol, dimtol) X(0x40, Dimlim, dimlim) X(0x20, Dimtih, dimtih) X(0x10, Dimtoh, dimtoh) \
  X(0x08, Dimse1, dimse1) X(0x04, Dimse2, dimse2) X(0x02, Dimalt, dimalt) X(0x01, Dimtofl, dimtofl)
#define DIM_FLAG_GET(bit, Name, name) if (d.name()) flags |= bit;
#define DIM_FLAG_SET(bit, Name, name) read.set##Name((flags & bit) != 0);
    // This also runs when reading, where the byte from the filer then replaces the computed one.
    DIM_FLAG_BITS(DIM_FLAG_GET)
    io.uint8(flags);
    // All eight are set, cleared bits included, so no earlier value survives a read.
    io.onRead(d, [&flags](auto& read) { DIM_FLAG_BITS(DIM_FLAG_SET) });
#undef DIM_FLAG_GET
#undef DIM_FLAG_SET
#undef DIM_FLAG_BITS
    // Small integers take one byte here, while the newer layout files the same variables, such as
    // dimzin and dimtad, in 16 bits.
    DIM_FIELD(boolean, Dimsah, dimsah)
    DIM_FIELD(boolean, Dimtix, dimtix)
    DIM_FIELD(boolean, Dimsoxd, dimsoxd)
    DIM_FIELD(uint8, Dimaltd, dimaltd)
    DIM_FIELD(uint8, Dimzin, dimzin)
    DIM_FIELD(boolean, Dimsd1, dimsd1)
    DIM_FIELD(boolean, Dimsd2, dimsd2)
    DIM_FIELD(uint8, Dimtolj, dimtolj)
    DIM_FIELD(uint8, Dimjust, dimjust)
    DIM_FIELD(uint8, Dimfit, dimfit)
    DIM_FIELD(boolean, Dimupt, dimupt)
    DIM_FIELD(uint8, Dimtzin, dimtzin)
    DIM_FIELD(uint8, Dimaltz, dimaltz)
    DIM_FIELD(uint8, Dimalttz, dimalttz)
    DIM_FIELD(uint8, Dimtad, dimtad)
    DIM_FIELD(int16, Dimunit, dimunit)
    DIM_FIELD(int16, Dimaunit, dimaunit)
    DIM_FIELD(int16, Dimdec, dimdec)
    DIM_FIELD(int16, Dimtdec, dimtdec)
    DIM_FIELD(int16, Dimaltu, dimaltu)
    DIM_FIELD(int16, Dimalttd, dimalttd)
  } else {
    // The two texts open the newer layout but follow the reals in the older one, which is why they
    // appear in both branches.
    DIM_FIELD(text, Dimpost, dimpost)
    DIM_FIELD(text, Dimapost, dimapost)
  }
  // These nine reals are common to both layouts and stand at the same point, so they are outside
  // the version test.
  DIM_FIELD(real, Dimscale, dimscale)
  DIM_FIELD(real, Dimasz, dimasz)
  DIM_FIELD(real, Dimexo, dimexo)
  DIM_FIELD(real, Dimdli, dimdli)
  DIM_FIELD(real, Dimexe, dimexe)
  DIM_FIELD(real, Dimrnd, dimrnd)
  DIM_FIELD(real, Dimdle, dimdle)
  DIM_FIELD(real, Dimtp, dimtp)
  DIM_FIELD(real, Dimtm, dimtm)
  if (version <= kDbRelease14) {
    DIM_FIELD(real, Dimtxt, dimtxt)
    DIM_FIELD(real, Dimcen, dimcen)
    DIM_FIELD(real, Dimtsz, dimtsz)
    DIM_FIELD(real, Dimaltf, dimaltf)
    DIM_FIELD(real, Dimlfac, dimlfac)
    DIM_FIELD(real, Dimtvp, dimtvp)
    DIM_FIELD(real, Dimtfac, dimtfac)
    DIM_FIELD(real, Dimgap, dimgap)
    DIM_FIELD(text, Dimpost, dimpost)
    DIM_FIELD(text, Dimapost, dimapost)
    // The arrows by block name; an empty name read keeps the current arrow.
    for (int i = 0; i < 3; ++i) {
      // When reading, this present name is only a starting value that the filer overwrites. When
      // writing, a null arrow gives an empty name.
      OdString name = odDbSymbolTableRecordName(odDbArrowBlockOf(d, i));
      io.text(name);
      // The database is the filer's when reading, and the lookup may build a missing standard
      // arrowhead in it. The slot is captured by value because it changes with the loop.
      io.onRead(d, [&name, database, i](auto& read) {
        if (!name.isEmpty()) odDbSetArrowBlock(read, i, odDbArrowBlockIdByName(database, name));
      });
    }
    // Older releases keep only a colour index; the newer layout files the whole colour.
    DIM_FIELD(colorIndex, Dimclrd, dimclrd)
    DIM_FIELD(colorIndex, Dimclre, dimclre)
    DIM_FIELD(colorIndex, Dimclrt, dimclrt)
  } else {
    // The fields added by R2007 stand in the middle of the sequence, not at its end, so each
    // version test has to stay exactly where it is.
    if (version >= kDbRelease2007Early) {
      DIM_FIELD(real, Dimfxl, dimfxl)
      DIM_FIELD(real, Dimjogang, dimjogang)
      DIM_FIELD(int16, Dimtfill, dimtfill)
      DIM_FIELD(color, Dimtfillclr, dimtfillclr)
    }
    DIM_FIELD(boolean, Dimtol, dimtol)
    DIM_FIELD(boolean, Dimlim, dimlim)
    DIM_FIELD(boolean, Dimtih, dimtih)
    DIM_FIELD(boolean, Dimtoh, dimtoh)
    DIM_FIELD(boolean, Dimse1, dimse1)
    DIM_FIELD(boolean, Dimse2, dimse2)
    DIM_FIELD(int16, Dimtad, dimtad)
    DIM_FIELD(int16, Dimzin, dimzin)
    DIM_FIELD(int16, Dimazin, dimazin)
    if (version >= kDbRelease2007Early) DIM_FIELD(int16, Dimarcsym, dimarcsym)
    DIM_FIELD(real, Dimtxt, dimtxt)
    DIM_FIELD(real, Dimcen, dimcen)
    DIM_FIELD(real, Dimtsz, dimtsz)
    DIM_FIELD(real, Dimaltf, dimaltf)
    DIM_FIELD(real, Dimlfac, dimlfac)
    DIM_FIELD(real, Dimtvp, dimtvp)
    DIM_FIELD(real, Dimtfac, dimtfac)
    DIM_FIELD(real, Dimgap, dimgap)
    DIM_FIELD(real, Dimaltrnd, dimaltrnd)
    DIM_FIELD(boolean, Dimalt, dimalt)
    DIM_FIELD(int16, Dimaltd, dimaltd)
    DIM_FIELD(boolean, Dimtofl, dimtofl)
    DIM_FIELD(boolean, Dimsah, dimsah)
    DIM_FIELD(boolean, Dimtix, dimtix)
    DIM_FIELD(boolean, Dimsoxd, dimsoxd)
    DIM_FIELD(color, Dimclrd, dimclrd)
    DIM_FIELD(color, Dimclre, dimclre)
    DIM_FIELD(color, Dimclrt, dimclrt)
    DIM_FIELD(int16, Dimadec, dimadec)
    DIM_FIELD(int16, Dimdec, dimdec)
    DIM_FIELD(int16, Dimtdec, dimtdec)
    DIM_FIELD(int16, Dimaltu, dimaltu)
    DIM_FIELD(int16, Dimalttd, dimalttd)
    DIM_FIELD(int16, Dimaunit, dimaunit)
    DIM_FIELD(int16, Dimfrac, dimfrac)
    DIM_FIELD(int16, Dimlunit, dimlunit)
    DIM_FIELD(int16, Dimdsep, dimdsep)
    DIM_FIELD(int16, Dimtmove, dimtmove)
    DIM_FIELD(int16, Dimjust, dimjust)
    DIM_FIELD(boolean, Dimsd1, dimsd1)
    DIM_FIELD(boolean, Dimsd2, dimsd2)
    DIM_FIELD(int16, Dimtolj, dimtolj)
    DIM_FIELD(int16, Dimtzin, dimtzin)
    DIM_FIELD(int16, Dimaltz, dimaltz)
    DIM_FIELD(int16, Dimalttz, dimalttz)
    DIM_FIELD(boolean, Dimupt, dimupt)
    DIM_FIELD(int16, Dimatfit, dimatfit)
    if (version >= kDbRelease2007Early) DIM_FIELD(boolean, Dimfxlon, dimfxlon)
    if (version >= kDbRelease2010Early) {
      // From R2010 on, these five follow dimfxlon and come before the lineweights.
      DIM_FIELD(boolean, Dimtxtdirection, dimtxtdirection)
      DIM_FIELD(real, Dimaltmzf, dimaltmzf)
      DIM_FIELD(text, Dimaltmzs, dimaltmzs)
      DIM_FIELD(real, Dimmzf, dimmzf)
      DIM_FIELD(text, Dimmzs, dimmzs)
    }
    // Lineweights in 16 bits, sign-extended when read.
    DIM_FIELD(int16, Dimlwd, dimlwd)
    DIM_FIELD(int16, Dimlwe, dimlwe)
  }
  bool reserved = false;  // always written false, read and dropped
  io.boolean(reserved);
  // The text style is a pointer in every version, whereas the arrows became pointers only with
  // R2000; before that they were the names filed above.
  DIM_FIELD(hardPointer, Dimtxsty, dimtxsty)
  if (version >= kDbRelease2000Early) {
    DIM_FIELD(hardPointer, Dimldrblk, dimldrblk)
    DIM_FIELD(hardPointer, Dimblk, dimblk)
    DIM_FIELD(hardPointer, Dimblk1, dimblk1)
    DIM_FIELD(hardPointer, Dimblk2, dimblk2)
  }
  // The linetype pointers follow the arrow pointers, the last fields of the record part handled
  // here.
  if (version >= kDbRelease2007Early) {
    DIM_FIELD(hardPointer, Dimltype, dimltype)
    DIM_FIELD(hardPointer, Dimltex1, dimltex1)
    DIM_FIELD(hardPointer, Dimltex2, dimltex2)
  }
}
#undef DIM_FIELD
}  // namespace

namespace
{
// The record's variables after the record part. Reading by a file or a bag filer marks the
// record changed; the arrows by name are looked up in the filer's drawing (writing changes
// nothing: the list only reads the variables in that direction).
template <class Io, class Self, class Record>
OdDbSequenceOf<Self, OdDbDimStyleTableRecordImpl> fileDwg(Io& io, Self& d, Record* record)
{
  // Queued ahead of the fields, so the mark is made whichever variables follow. Filer kinds above
  // kBagFiler leave the change marks alone.
  io.onRead(d, [&io](auto& read) {
    if (io.kind() <= OdDbFiler::kBagFiler) read.markChanged();
  });
  OdDbDatabase* database = io.written([record] { return record->database(); }, io.filer()->database());
  fileDimStyleFields(io, d, io.version(), database);
}
}  // namespace

// The common DWG bodies (the record's other entry points stand with its DXF table).
ODDB_FILING_READ_DWG_DEF(OdDbDimStyleTableRecord, OdDbSymbolTableRecord, )
ODDB_FILING_WRITE_DWG_DEF(OdDbDimStyleTableRecord, OdDbSymbolTableRecord, )
