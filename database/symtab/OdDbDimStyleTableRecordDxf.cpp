// Dimension styles in DXF and R12 DXF: every variable under its own group code, the legacy
// unit and fit values for R14 and older, and arrows by block name.
#include "database/filers/OdDbDxfFiler.h"
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "runtime/OdError.h"

namespace
{
OdDbDimStyleTableRecordImpl* implOf(const OdDbDimStyleTableRecord* record)
{
  return static_cast<OdDbDimStyleTableRecordImpl*>(OdDbObjectImpl::getImpl(record));
}

// The integer of a group by the width DXF gives its code.
int readDxfInteger(OdDbDxfFiler* filer, int code)
{
  if (code >= 280 && code <= 289) return filer->readUInt8();
  if (code >= 290 && code <= 299) return filer->readBool() ? 1 : 0;
  if (code >= 90 && code <= 99) return filer->readInt32();
  return filer->readInt16();
}

void readDxfValue(OdDbDxfFiler* filer, int code, bool& value) { value = readDxfInteger(filer, code) != 0; }
void readDxfValue(OdDbDxfFiler* filer, int code, OdUInt8& value) { value = OdUInt8(readDxfInteger(filer, code)); }
void readDxfValue(OdDbDxfFiler* filer, int code, OdInt16& value) { value = OdInt16(readDxfInteger(filer, code)); }
void readDxfValue(OdDbDxfFiler* filer, int code, OdInt32& value) { value = OdInt16(readDxfInteger(filer, code)); }
void readDxfValue(OdDbDxfFiler* filer, int, double& value) { value = filer->readDouble(); }
void readDxfValue(OdDbDxfFiler* filer, int, OdString& value) { value = filer->readString(); }
void readDxfValue(OdDbDxfFiler* filer, int, OdDbObjectId& value) { value = filer->readObjectId(); }
// Colours 176 to 178: an index outside 0 to 257 is reported and read as by layer.
void readDxfValue(OdDbDxfFiler* filer, int, OdCmColor& value)
{
  OdInt16 index = filer->readInt16();
  if (index < 0 || index > 257) {
    OdString text;
    text.format(OD_T("Color index %d"), int(index));
    odDbLink().warning(filer->database(), text);
    index = 256;
  }
  value.setColorIndex(index);
}

// One group of the variables; false for a code that names none of them.
bool readDimVarGroup(OdDbDxfFiler* filer, int code, OdDimensionInfo& d)
{
  switch (code) {
#define DIMVAR(order, NAME, Name, name, groupCode, Type, imperial, metric) \
  case groupCode: {                                                      \
    Type value = d.name();                                               \
    readDxfValue(filer, code, value);                                    \
    d.set##Name(value);                                                  \
    return true;                                                         \
  }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
    default: return false;
  }
}

// The name DXF gives an arrow block: its record name without one leading "_".
OdString arrowName(const OdDbObjectId& block)
{
  OdString name = odDbSymbolTableRecordName(block);
  if (!name.isEmpty() && name[0] == OdChar('_')) name = name.mid(1);
  return name;
}

void writeArrowNames(OdDbDxfFiler* filer, const OdDimensionInfo& d)
{
  for (int which = 0; which < 3; ++which) filer->writeString(5 + which, arrowName(odDbArrowBlockOf(d, which)));
}

// The groups that R12 and R14 write for all their values (40 to 48, 140 to 147, 71 to 78,
// 170 to 175, 176 to 178).
void writeOldReleaseGroups(OdDbDxfFiler* filer, const OdDimensionInfo& d)
{
  const double reals[] = {d.dimscale(), d.dimasz(), d.dimexo(), d.dimdli(), d.dimexe(), d.dimrnd(), d.dimdle(), d.dimtp(),
                          d.dimtm()};
  for (int i = 0; i < 9; ++i) filer->writeDouble(40 + i, reals[i]);
  const double more[] = {d.dimtxt(), d.dimcen(), d.dimtsz(), d.dimaltf(), d.dimlfac(), d.dimtvp(), d.dimtfac(), d.dimgap()};
  for (int i = 0; i < 8; ++i) filer->writeDouble(140 + i, more[i]);
  const bool flags[] = {d.dimtol(), d.dimlim(), d.dimtih(), d.dimtoh(), d.dimse1(), d.dimse2()};
  for (int i = 0; i < 6; ++i) filer->writeInt16(71 + i, flags[i] ? 1 : 0);
  filer->writeInt16(77, d.dimtad());
  filer->writeInt16(78, d.dimzin());
  filer->writeInt16(170, d.dimalt() ? 1 : 0);
  filer->writeInt16(171, d.dimaltd());
  const bool others[] = {d.dimtofl(), d.dimsah(), d.dimtix(), d.dimsoxd()};
  for (int i = 0; i < 4; ++i) filer->writeInt16(172 + i, others[i] ? 1 : 0);
  filer->writeInt16(176, d.dimclrd().colorIndex());
  filer->writeInt16(177, d.dimclre().colorIndex());
  filer->writeInt16(178, d.dimclrt().colorIndex());
}
}  // namespace

OdResult OdDbDimStyleTableRecord::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  const OdResult result = OdDbSymbolTableRecord::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OD_T("AcDbDimStyleTableRecord"))) return eOk;
  OdDbDimStyleTableRecordImpl* d = implOf(this);
  d->markChanged();
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    switch (code) {
      case 2: d->m_name = filer->readString(); break;
      case 5: case 6: case 7: {
        // Arrows by name are looked up at once in the block table.
        const OdDbObjectId block = odDbArrowBlockIdByName(filer->database(), filer->readString());
        if (!block.isNull()) odDbSetArrowBlock(*d, code - 5, block);
        break;
      }
      case 69:
        d->setDimtfill(filer->readInt16());
        if (filer->nextCode() == 70) {
          filer->pushBack();
          OdCmColor color = d->dimtfillclr();
          color.readDxf(filer, 8, this);
          d->setDimtfillclr(color);
        } else {
          filer->pushBack();
        }
        break;
      case 70: d->setFlags(OdUInt16(OdUInt8(filer->readInt16()))); break;
      case 270: d->setDimunit(filer->readInt16()); break;
      case 287: d->setDimfit(filer->readUInt8()); break;
      default: readDimVarGroup(filer, code, *d); break;  // other groups are skipped
    }
  }
  return eOk;
}

void OdDbDimStyleTableRecord::writeDxfFields(OdDbDxfFiler* filer) const
{
  assertReadEnabled();
  OdDbSymbolTableRecord::writeDxfFields(filer);
  const OdDbDimStyleTableRecordImpl& d = *implOf(this);
  const OdInt32 v = filer->fileVersion();
  const bool bag = filer->filerKind() == OdDbFiler::kBagFiler;
  if (v >= 22) {
    filer->writeStringOpt(3, d.dimpost());
    filer->writeStringOpt(4, d.dimapost());
  } else {
    filer->writeString(3, d.dimpost());
    filer->writeString(4, d.dimapost());
    writeArrowNames(filer, d);
    writeOldReleaseGroups(filer, d);
  }
  if (v >= 22) {
    if (bag) writeArrowNames(filer, d);
    filer->writeDoubleOpt(40, d.dimscale(), 1.0);
    filer->writeDoubleOpt(41, d.dimasz(), 0.18);
    filer->writeDoubleOpt(42, d.dimexo(), 0.0625);
    filer->writeDoubleOpt(43, d.dimdli(), 0.38);
    filer->writeDoubleOpt(44, d.dimexe(), 0.18);
    filer->writeDoubleOpt(45, d.dimrnd(), 0.0);
    filer->writeDoubleOpt(46, d.dimdle(), 0.0);
    filer->writeDoubleOpt(47, d.dimtp(), 0.0);
    filer->writeDoubleOpt(48, d.dimtm(), 0.0);
    if (v >= 26) {
      filer->writeDoubleOpt(49, d.dimfxl(), 1.0);
      filer->writeDoubleOpt(50, d.dimjogang(), 0.7853981633974483);
      filer->writeInt16Opt(69, d.dimtfill(), 0);
      if (d.dimtfill() != 0) filer->writeInt16(70, d.dimtfillclr().colorIndex());
      filer->writeInt32Opt(90, d.dimarcsym(), 0);
      filer->writeBoolOpt(290, d.dimfxlon(), false);
    }
    const bool flags[] = {d.dimtol(), d.dimlim(), d.dimtih(), d.dimtoh(), d.dimse1(), d.dimse2()};
    const OdInt16 flagDefaults[] = {0, 0, 1, 1, 0, 0};
    for (int i = 0; i < 6; ++i) filer->writeInt16Opt(71 + i, flags[i] ? 1 : 0, flagDefaults[i]);
    filer->writeInt16Opt(77, d.dimtad(), 0);
    filer->writeInt16Opt(78, d.dimzin(), 0);
    filer->writeInt16Opt(79, d.dimazin(), 0);
    filer->writeDoubleOpt(140, d.dimtxt(), 0.18);
    filer->writeDoubleOpt(141, d.dimcen(), 0.09);
    filer->writeDoubleOpt(142, d.dimtsz(), 0.0);
    filer->writeDoubleOpt(143, d.dimaltf(), 25.4);
    filer->writeDoubleOpt(144, d.dimlfac(), 1.0);
    filer->writeDoubleOpt(145, d.dimtvp(), 0.0);
    filer->writeDoubleOpt(146, d.dimtfac(), 1.0);
    filer->writeDoubleOpt(147, d.dimgap(), 0.09);
    filer->writeDoubleOpt(148, d.dimaltrnd(), 0.0);
    filer->writeInt16Opt(170, d.dimalt() ? 1 : 0, 0);
    filer->writeInt16Opt(171, d.dimaltd(), 2);
    const bool others[] = {d.dimtofl(), d.dimsah(), d.dimtix(), d.dimsoxd()};
    for (int i = 0; i < 4; ++i) filer->writeInt16Opt(172 + i, others[i] ? 1 : 0, 0);
    const OdCmColor byBlock = OdCmColor::constructWithMethod(0xC1);
    const OdCmColor colors[] = {d.dimclrd(), d.dimclre(), d.dimclrt()};
    for (int i = 0; i < 3; ++i)
      if (bag || colors[i] != byBlock) filer->writeInt16(176 + i, colors[i].colorIndex());
  }
  filer->writeInt16Opt(179, d.dimadec(), 0);
  if (v >= 17) {
    if (v >= 22) {
      if (bag) filer->writeInt16(270, d.dimlunit());
      filer->writeInt16Opt(271, d.dimdec(), 4);
      filer->writeInt16Opt(272, d.dimtdec(), 4);
      filer->writeInt16Opt(273, d.dimaltu(), 2);
      filer->writeInt16Opt(274, d.dimalttd(), 2);
      filer->writeInt16Opt(275, d.dimaunit(), 0);
    } else {
      filer->writeInt16(270, d.dimunit());
      filer->writeInt16(271, d.dimdec());
      filer->writeInt16(272, d.dimtdec());
      filer->writeInt16(273, d.dimaltu());
      filer->writeInt16(274, d.dimalttd());
      filer->writeObjectIdOpt(340, d.dimtxsty());
      filer->writeInt16(275, d.dimaunit());
    }
  }
  if (v >= 22) {
    filer->writeInt16Opt(276, d.dimfrac(), 0);
    filer->writeInt16Opt(277, d.dimlunit(), 2);
    filer->writeInt16Opt(278, d.dimdsep(), 46);
    filer->writeInt16Opt(279, d.dimtmove(), 0);
    filer->writeUInt8Opt(280, OdUInt8(d.dimjust()), 0);
    filer->writeUInt8Opt(281, d.dimsd1() ? 1 : 0, 0);
    filer->writeUInt8Opt(282, d.dimsd2() ? 1 : 0, 0);
    filer->writeUInt8Opt(283, d.dimtolj(), 1);
    filer->writeUInt8Opt(284, d.dimtzin(), 0);
    filer->writeUInt8Opt(285, d.dimaltz(), 0);
    filer->writeUInt8Opt(286, d.dimalttz(), 0);
    filer->writeUInt8Opt(288, d.dimupt() ? 1 : 0, 0);
    filer->writeUInt8Opt(289, OdUInt8(d.dimatfit()), 3);
    filer->writeObjectIdOpt(340, d.dimtxsty());
    filer->writeObjectIdOpt(341, d.dimldrblk());
    filer->writeObjectIdOpt(342, d.dimblk());
    filer->writeObjectIdOpt(343, d.dimblk1());
    filer->writeObjectIdOpt(344, d.dimblk2());
    filer->writeInt16Opt(371, OdInt16(d.dimlwd()), -2);
    filer->writeInt16Opt(372, OdInt16(d.dimlwe()), -2);
    if (v >= 26) {
      filer->writeObjectIdOpt(345, d.dimltype());
      filer->writeObjectIdOpt(346, d.dimltex1());
      filer->writeObjectIdOpt(347, d.dimltex2());
    }
  } else if (v >= 17) {
    filer->writeUInt8(280, OdUInt8(d.dimjust()));
    filer->writeUInt8(281, d.dimsd1() ? 1 : 0);
    filer->writeUInt8(282, d.dimsd2() ? 1 : 0);
    filer->writeUInt8(283, d.dimtolj());
    filer->writeUInt8(284, d.dimtzin());
    filer->writeUInt8(285, d.dimaltz());
    filer->writeUInt8(286, d.dimalttz());
    filer->writeUInt8Opt(287, OdUInt8(d.dimfit()), 0);
    filer->writeUInt8(288, d.dimupt() ? 1 : 0);
  }
}

OdResult OdDbDimStyleTableRecord::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  OdDbDimStyleTableRecordImpl* d = implOf(this);
  while (!filer->atObjectEnd() && !filer->atXData()) {
    const int code = filer->nextCode();
    const bool known = code == 2 || code == 70 || (code >= 3 && code <= 7) || (code >= 40 && code <= 48) ||
                       (code >= 140 && code <= 147) || (code >= 71 && code <= 78) || (code >= 170 && code <= 178);
    if (!known) continue;  // the unread value is skipped with the next code
    if (code == 2) d->m_name = filer->readString();
    else if (code == 70) d->setFlags(OdUInt16(OdUInt8(filer->readInt16())));
    else if (code >= 5 && code <= 7) {
      const OdDbObjectId block = odDbArrowBlockIdByName(filer->database(), filer->readString());
      if (!block.isNull()) odDbSetArrowBlock(*d, code - 5, block);
    } else {
      readDimVarGroup(filer, code, *d);
    }
  }
  return eOk;
}

void OdDbDimStyleTableRecord::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  assertReadEnabled();
  OdDbSymbolTableRecord::writeDxfFieldsR12(filer);
  const OdDbDimStyleTableRecordImpl& d = *implOf(this);
  filer->writeString(3, d.dimpost());
  filer->writeString(4, d.dimapost());
  writeArrowNames(filer, d);
  writeOldReleaseGroups(filer, d);
}
