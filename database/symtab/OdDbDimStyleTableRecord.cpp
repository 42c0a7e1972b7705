// OdDbDimStyleTableRecord: the checked accessors of the dimension variables, the change marks,
// the erase rule and DWG filing for every release.
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include <cfloat>
#include "database/classes/OdDbClassMacros.h"
#include "database/containers/OdError_InvalidSysvarValue.h"
#include "database/filers/OdDbDwgFiler.h"
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableServices.h"
#include "runtime/OdError.h"

ODDB_DEFINE_MAP_CLASS(OdDbDimStyleTableRecord, OdDbSymbolTableRecord, OdDbDimStyleTableRecordImpl, 69)

OdDbDimStyleTableRecord::OdDbDimStyleTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbDimStyleTableRecord::~OdDbDimStyleTableRecord() = default;

void OdDbDimStyleTableRecordImpl::setModified(bool modified)
{
  OdDbSymbolTableRecordImpl::setModified(modified);
  if (!modified) m_readFlag = 0;
}

namespace
{
OdDbDimStyleTableRecordImpl* implOf(const OdDbDimStyleTableRecord* record)
{
  return static_cast<OdDbDimStyleTableRecordImpl*>(OdDbObjectImpl::getImpl(record));
}

const double kPi = 3.14159265358979323846;

// --- value checks, by group code ---

struct IntRange { int code; int lower; int upper; };
const IntRange kIntRanges[] = {
    {179, 0, 8}, {171, 0, 8}, {274, 0, 8}, {286, 0, 15}, {273, 1, 8}, {285, 0, 15}, {289, 0, 3}, {275, 0, 4},
    {79, 0, 3},  {271, 0, 8}, {276, 0, 2}, {280, 0, 4},  {277, 1, 6}, {77, 0, 4},   {272, 0, 8}, {279, 0, 2},
    {283, 0, 2}, {284, 0, 15}, {78, 0, 15}, {69, 0, 2},  {90, 0, 2},
};

void checkInteger(int code, const OdChar* name, int value)
{
  for (const IntRange& range : kIntRanges)
    if (range.code == code && (value < range.lower || value > range.upper))
      throw OdError_InvalidSysvarValue(OdString(name), range.lower, range.upper);
}

void checkValue(const OdDbDimStyleTableRecord*, int code, const OdChar* name, OdInt16 value)
{
  checkInteger(code, name, value);
}
void checkValue(const OdDbDimStyleTableRecord*, int code, const OdChar* name, OdUInt8 value)
{
  checkInteger(code, name, value);
}
// The two bool variables that are checked take both values.
void checkValue(const OdDbDimStyleTableRecord*, int, const OdChar*, bool) {}
void checkValue(const OdDbDimStyleTableRecord*, int, const OdChar*, const OdString&) {}
void checkValue(const OdDbDimStyleTableRecord*, int, const OdChar*, const OdCmColor&) {}

void checkValue(const OdDbDimStyleTableRecord*, int code, const OdChar* name, double value)
{
  struct RealRange { int code; double lower; double upper; };
  static const RealRange kRanges[] = {{143, DBL_MIN, DBL_MAX}, {148, 0.0, DBL_MAX}, {41, 0.0, DBL_MAX}, {46, 0.0, DBL_MAX}};
  for (const RealRange& range : kRanges)
    if (range.code == code && !(value >= range.lower && value <= range.upper))
      throw OdError_InvalidSysvarValue(OdString(name), range.lower, range.upper);
  if (code == 50) {
    const double lower = 5.0 * kPi / 180.0, upper = kPi / 2.0;
    if (!(value >= lower - 1e-10 && value <= upper + 1e-10)) throw OdError_InvalidSysvarValue(OdString(name), lower, upper);
    return;
  }
  // Not below zero, or (dimtfac, dimtxt) above zero.
  switch (code) {
    case 43: case 44: case 42: case 45: case 40: case 142:
      if (!(value >= 0.0)) throw OdError_InvalidSysvarValue(OdString(name));
      return;
    case 146: case 140:
      if (!(value > 0.0)) throw OdError_InvalidSysvarValue(OdString(name));
      return;
    default: return;
  }
}

void checkValue(const OdDbDimStyleTableRecord*, int code, const OdChar* name, OdInt32 value)
{
  static const OdInt32 kWeights[] = {-3, -2, -1, 0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,
                                     50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  if (code != 371 && code != 372) return;
  for (OdInt32 weight : kWeights)
    if (weight == value) return;
  throw OdError_InvalidSysvarValue(OdString(name));
}

// A reference must name a record of its table: the block table for the arrows, the text style
// table (null refused) or the linetype table.
void checkValue(const OdDbDimStyleTableRecord* record, int code, const OdChar* name, const OdDbObjectId& id)
{
  const bool textStyle = code == 340;
  if (id.isNull() && !textStyle) return;
  OdDbDatabase* database = record->database() ? record->database() : id.database();
  if (!database || id.isNull()) throw OdError_InvalidSysvarValue(OdString(name));
  OdDbObjectId tableId;
  if (code >= 341 && code <= 344) tableId = odDbSymbolTableServices().blockTableId(database);
  else if (textStyle) tableId = odDbLink().textStyleTableId(database);
  else tableId = odDbLink().linetypeTableId(database);
  OdDbObjectPtr object;
  const OdResult opened = tableId.openObjectResult(object, OdDbObject::kForRead);
  if (opened != eOk) throw OdError(opened);
  OdDbSymbolTable* table = dynamic_cast<OdDbSymbolTable*>(object.get());
  if (!table || !table->has(id)) throw OdError_InvalidSysvarValue(OdString(name));
}

}  // namespace

OdDbObjectId odDbArrowBlockIdByName(OdDbDatabase* database, const OdString& name)
{
  const OdDbObjectId tableId = odDbSymbolTableServices().blockTableId(database);
  OdDbObjectPtr object = tableId.openObject(OdDbObject::kForRead);
  const OdDbSymbolTable* table = dynamic_cast<const OdDbSymbolTable*>(object.get());
  if (!table) return OdDbObjectId();
  OdDbObjectId id = table->getAt(name);
  if (id.isNull() && (name.isEmpty() || name[0] != OdChar('_'))) id = table->getAt(OdString(OD_T("_")) + name);
  return id;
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
    if (!odDbLink().isReplayingUndo(database())) checkValue(this, code, OD_T(#Name), value); \
    assertWriteEnabled();                                                                     \
    OdDbDimStyleTableRecordImpl* impl = implOf(this);                                         \
    impl->set##Name(value);                                                                   \
    impl->markChanged();                                                                      \
  }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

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
  assertReadEnabled();
  return implOf(this)->m_readFlag != 0;
}

OdInt32 OdDbDimStyleTableRecord::changeCount() const
{
  assertReadEnabled();
  return implOf(this)->m_readCount;
}

bool odDbIsDimVarsChanged(const OdDbObject* object)
{
  const OdDbDimStyleTableRecord* record = dynamic_cast<const OdDbDimStyleTableRecord*>(object);
  return record && implOf(record)->m_readFlag != 0;
}

OdResult OdDbDimStyleTableRecord::subErase(bool erasing)
{
  if (erasing && database()) {
    const OdDbObjectId current = odDbSymbolTableServices().currentDimStyleId(database());
    if (!current.isNull() && current == objectId()) return eObjectCantBeErased;
  }
  return OdDbSymbolTableRecord::subErase(erasing);
}

// --- DWG filing ------------------------------------------------------------------------------

namespace
{
void writeColorIndex(OdDbDwgFiler* filer, const OdCmColor& color) { filer->writeInt16(color.colorIndex()); }

void readColorIndex(OdDbDwgFiler* filer, OdCmColor& color)
{
  OdInt16 index = filer->readInt16();
  if (index < 0) index = 0;
  if (index > 257) throw OdError(eInvalidInput);
  color.setColorIndex(index);
}
}  // namespace

void OdDbDimStyleTableRecord::writeDwgFields(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  OdDbSymbolTableRecord::writeDwgFields(filer);
  const OdDbDimStyleTableRecordImpl* d = implOf(this);
  const OdInt32 version = filer->fileVersion();
  if (version <= 21) {
    OdUInt8 flags = 0;
    if (d->dimtol()) flags |= 0x80;
    if (d->dimlim()) flags |= 0x40;
    if (d->dimtih()) flags |= 0x20;
    if (d->dimtoh()) flags |= 0x10;
    if (d->dimse1()) flags |= 0x08;
    if (d->dimse2()) flags |= 0x04;
    if (d->dimalt()) flags |= 0x02;
    if (d->dimtofl()) flags |= 0x01;
    filer->writeUInt8(flags);
    filer->writeBool(d->dimsah());
    filer->writeBool(d->dimtix());
    filer->writeBool(d->dimsoxd());
    filer->writeUInt8(OdUInt8(d->dimaltd()));
    filer->writeUInt8(d->dimzin());
    filer->writeBool(d->dimsd1());
    filer->writeBool(d->dimsd2());
    filer->writeUInt8(d->dimtolj());
    filer->writeUInt8(OdUInt8(d->dimjust()));
    filer->writeUInt8(OdUInt8(d->dimfit()));
    filer->writeBool(d->dimupt());
    filer->writeUInt8(d->dimtzin());
    filer->writeUInt8(d->dimaltz());
    filer->writeUInt8(d->dimalttz());
    filer->writeUInt8(OdUInt8(d->dimtad()));
    filer->writeInt16(d->dimunit());
    filer->writeInt16(d->dimaunit());
    filer->writeInt16(d->dimdec());
    filer->writeInt16(d->dimtdec());
    filer->writeInt16(d->dimaltu());
    filer->writeInt16(d->dimalttd());
    for (double value : {d->dimscale(), d->dimasz(), d->dimexo(), d->dimdli(), d->dimexe(), d->dimrnd(), d->dimdle(),
                         d->dimtp(), d->dimtm(), d->dimtxt(), d->dimcen(), d->dimtsz(), d->dimaltf(), d->dimlfac(),
                         d->dimtvp(), d->dimtfac(), d->dimgap()})
      filer->writeDouble(value);
    filer->writeString(d->dimpost());
    filer->writeString(d->dimapost());
    filer->writeString(odDbSymbolTableRecordName(d->dimblk()));
    filer->writeString(odDbSymbolTableRecordName(d->dimblk1()));
    filer->writeString(odDbSymbolTableRecordName(d->dimblk2()));
    writeColorIndex(filer, d->dimclrd());
    writeColorIndex(filer, d->dimclre());
    writeColorIndex(filer, d->dimclrt());
  } else {
    filer->writeString(d->dimpost());
    filer->writeString(d->dimapost());
    for (double value : {d->dimscale(), d->dimasz(), d->dimexo(), d->dimdli(), d->dimexe(), d->dimrnd(), d->dimdle(),
                         d->dimtp(), d->dimtm()})
      filer->writeDouble(value);
    if (version >= 26) {
      filer->writeDouble(d->dimfxl());
      filer->writeDouble(d->dimjogang());
      filer->writeInt16(d->dimtfill());
      d->dimtfillclr().writeDwg(filer);
    }
    for (bool value : {d->dimtol(), d->dimlim(), d->dimtih(), d->dimtoh(), d->dimse1(), d->dimse2()}) filer->writeBool(value);
    filer->writeInt16(d->dimtad());
    filer->writeInt16(d->dimzin());
    filer->writeInt16(d->dimazin());
    if (version >= 26) filer->writeInt16(d->dimarcsym());
    for (double value : {d->dimtxt(), d->dimcen(), d->dimtsz(), d->dimaltf(), d->dimlfac(), d->dimtvp(), d->dimtfac(),
                         d->dimgap(), d->dimaltrnd()})
      filer->writeDouble(value);
    filer->writeBool(d->dimalt());
    filer->writeInt16(d->dimaltd());
    for (bool value : {d->dimtofl(), d->dimsah(), d->dimtix(), d->dimsoxd()}) filer->writeBool(value);
    d->dimclrd().writeDwg(filer);
    d->dimclre().writeDwg(filer);
    d->dimclrt().writeDwg(filer);
    for (OdInt16 value : {d->dimadec(), d->dimdec(), d->dimtdec(), d->dimaltu(), d->dimalttd(), d->dimaunit(), d->dimfrac(),
                          d->dimlunit(), d->dimdsep(), d->dimtmove(), d->dimjust()})
      filer->writeInt16(value);
    filer->writeBool(d->dimsd1());
    filer->writeBool(d->dimsd2());
    for (OdUInt8 value : {d->dimtolj(), d->dimtzin(), d->dimaltz(), d->dimalttz()}) filer->writeInt16(value);
    filer->writeBool(d->dimupt());
    filer->writeInt16(d->dimatfit());
    if (version >= 26) filer->writeBool(d->dimfxlon());
    if (version >= 28) {
      filer->writeBool(d->dimtxtdirection());
      filer->writeDouble(d->dimaltmzf());
      filer->writeString(d->dimaltmzs());
      filer->writeDouble(d->dimmzf());
      filer->writeString(d->dimmzs());
    }
    filer->writeInt16(OdInt16(d->dimlwd()));
    filer->writeInt16(OdInt16(d->dimlwe()));
  }
  filer->writeBool(false);
  filer->writeHardPointerId(d->dimtxsty());
  if (version >= 22) {
    for (const OdDbObjectId& id : {d->dimldrblk(), d->dimblk(), d->dimblk1(), d->dimblk2()}) filer->writeHardPointerId(id);
  }
  if (version >= 26) {
    for (const OdDbObjectId& id : {d->dimltype(), d->dimltex1(), d->dimltex2()}) filer->writeHardPointerId(id);
  }
}

OdResult OdDbDimStyleTableRecord::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  const OdResult result = OdDbSymbolTableRecord::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbDimStyleTableRecordImpl* d = implOf(this);
  if (filer->filerKind() <= OdDbFiler::kBagFiler) d->markChanged();
  const OdInt32 version = filer->fileVersion();
  if (version <= 21) {
    const OdUInt8 flags = filer->readUInt8();
    d->setDimtol((flags & 0x80) != 0);
    d->setDimlim((flags & 0x40) != 0);
    d->setDimtih((flags & 0x20) != 0);
    d->setDimtoh((flags & 0x10) != 0);
    d->setDimse1((flags & 0x08) != 0);
    d->setDimse2((flags & 0x04) != 0);
    d->setDimalt((flags & 0x02) != 0);
    d->setDimtofl((flags & 0x01) != 0);
    d->setDimsah(filer->readBool());
    d->setDimtix(filer->readBool());
    d->setDimsoxd(filer->readBool());
    d->setDimaltd(filer->readUInt8());
    d->setDimzin(filer->readUInt8());
    d->setDimsd1(filer->readBool());
    d->setDimsd2(filer->readBool());
    d->setDimtolj(filer->readUInt8());
    d->setDimjust(filer->readUInt8());
    d->setDimfit(filer->readUInt8());
    d->setDimupt(filer->readBool());
    d->setDimtzin(filer->readUInt8());
    d->setDimaltz(filer->readUInt8());
    d->setDimalttz(filer->readUInt8());
    d->setDimtad(filer->readUInt8());
    d->setDimunit(filer->readInt16());
    d->setDimaunit(filer->readInt16());
    d->setDimdec(filer->readInt16());
    d->setDimtdec(filer->readInt16());
    d->setDimaltu(filer->readInt16());
    d->setDimalttd(filer->readInt16());
    d->setDimscale(filer->readDouble());
    d->setDimasz(filer->readDouble());
    d->setDimexo(filer->readDouble());
    d->setDimdli(filer->readDouble());
    d->setDimexe(filer->readDouble());
    d->setDimrnd(filer->readDouble());
    d->setDimdle(filer->readDouble());
    d->setDimtp(filer->readDouble());
    d->setDimtm(filer->readDouble());
    d->setDimtxt(filer->readDouble());
    d->setDimcen(filer->readDouble());
    d->setDimtsz(filer->readDouble());
    d->setDimaltf(filer->readDouble());
    d->setDimlfac(filer->readDouble());
    d->setDimtvp(filer->readDouble());
    d->setDimtfac(filer->readDouble());
    d->setDimgap(filer->readDouble());
    d->setDimpost(filer->readString());
    d->setDimapost(filer->readString());
    // Arrow names: an empty one keeps the current arrow.
    const OdString arrows[3] = {filer->readString(), filer->readString(), filer->readString()};
    void (OdDimensionInfo::*const arrowSetters[3])(const OdDbObjectId&) = {
        &OdDimensionInfo::setDimblk, &OdDimensionInfo::setDimblk1, &OdDimensionInfo::setDimblk2};
    for (int i = 0; i < 3; ++i)
      if (!arrows[i].isEmpty()) (d->*arrowSetters[i])(odDbArrowBlockIdByName(filer->database(), arrows[i]));
    OdCmColor color = d->dimclrd();
    readColorIndex(filer, color);
    d->setDimclrd(color);
    color = d->dimclre();
    readColorIndex(filer, color);
    d->setDimclre(color);
    color = d->dimclrt();
    readColorIndex(filer, color);
    d->setDimclrt(color);
  } else {
    d->setDimpost(filer->readString());
    d->setDimapost(filer->readString());
    d->setDimscale(filer->readDouble());
    d->setDimasz(filer->readDouble());
    d->setDimexo(filer->readDouble());
    d->setDimdli(filer->readDouble());
    d->setDimexe(filer->readDouble());
    d->setDimrnd(filer->readDouble());
    d->setDimdle(filer->readDouble());
    d->setDimtp(filer->readDouble());
    d->setDimtm(filer->readDouble());
    OdCmColor color;
    if (version >= 26) {
      d->setDimfxl(filer->readDouble());
      d->setDimjogang(filer->readDouble());
      d->setDimtfill(filer->readInt16());
      color = d->dimtfillclr();
      color.readDwg(filer, this);
      d->setDimtfillclr(color);
    }
    d->setDimtol(filer->readBool());
    d->setDimlim(filer->readBool());
    d->setDimtih(filer->readBool());
    d->setDimtoh(filer->readBool());
    d->setDimse1(filer->readBool());
    d->setDimse2(filer->readBool());
    d->setDimtad(filer->readInt16());
    d->setDimzin(OdUInt8(filer->readInt16()));
    d->setDimazin(filer->readInt16());
    if (version >= 26) d->setDimarcsym(filer->readInt16());
    d->setDimtxt(filer->readDouble());
    d->setDimcen(filer->readDouble());
    d->setDimtsz(filer->readDouble());
    d->setDimaltf(filer->readDouble());
    d->setDimlfac(filer->readDouble());
    d->setDimtvp(filer->readDouble());
    d->setDimtfac(filer->readDouble());
    d->setDimgap(filer->readDouble());
    d->setDimaltrnd(filer->readDouble());
    d->setDimalt(filer->readBool());
    d->setDimaltd(filer->readInt16());
    d->setDimtofl(filer->readBool());
    d->setDimsah(filer->readBool());
    d->setDimtix(filer->readBool());
    d->setDimsoxd(filer->readBool());
    color = d->dimclrd();
    color.readDwg(filer, this);
    d->setDimclrd(color);
    color = d->dimclre();
    color.readDwg(filer, this);
    d->setDimclre(color);
    color = d->dimclrt();
    color.readDwg(filer, this);
    d->setDimclrt(color);
    d->setDimadec(filer->readInt16());
    d->setDimdec(filer->readInt16());
    d->setDimtdec(filer->readInt16());
    d->setDimaltu(filer->readInt16());
    d->setDimalttd(filer->readInt16());
    d->setDimaunit(filer->readInt16());
    d->setDimfrac(filer->readInt16());
    d->setDimlunit(filer->readInt16());
    d->setDimdsep(filer->readInt16());
    d->setDimtmove(filer->readInt16());
    d->setDimjust(filer->readInt16());
    d->setDimsd1(filer->readBool());
    d->setDimsd2(filer->readBool());
    d->setDimtolj(OdUInt8(filer->readInt16()));
    d->setDimtzin(OdUInt8(filer->readInt16()));
    d->setDimaltz(OdUInt8(filer->readInt16()));
    d->setDimalttz(OdUInt8(filer->readInt16()));
    d->setDimupt(filer->readBool());
    d->setDimatfit(filer->readInt16());
    if (version >= 26) d->setDimfxlon(filer->readBool());
    if (version >= 28) {
      d->setDimtxtdirection(filer->readBool());
      d->setDimaltmzf(filer->readDouble());
      d->setDimaltmzs(filer->readString());
      d->setDimmzf(filer->readDouble());
      d->setDimmzs(filer->readString());
    }
    d->setDimlwd(filer->readInt16());
    d->setDimlwe(filer->readInt16());
  }
  filer->readBool();
  d->setDimtxsty(filer->readHardPointerId());
  if (version >= 22) {
    d->setDimldrblk(filer->readHardPointerId());
    d->setDimblk(filer->readHardPointerId());
    d->setDimblk1(filer->readHardPointerId());
    d->setDimblk2(filer->readHardPointerId());
  }
  if (version >= 26) {
    d->setDimltype(filer->readHardPointerId());
    d->setDimltex1(filer->readHardPointerId());
    d->setDimltex2(filer->readHardPointerId());
  }
  return eOk;
}
