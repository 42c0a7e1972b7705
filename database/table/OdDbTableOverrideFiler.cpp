// OdDbTableOverrideFiler: a property override value filed by its property's kind.
#include "database/table/OdDbTableOverrideFiler.h"
#include "database/text/OdDbTextStyleRef.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/tables/OdCellFormat.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/table/OdTableVariant.h"
#include "runtime/OdError.h"

namespace
{
using Kind = OdDbTableOverrideFiler::Kind;
// The first release whose files carry value formats.
const int kFormatVersion = 26;
// The group code at which a colour's offset is 0: code 64 hands the colour's own filing the offset
// 64 - 62 = 2.
const int kColorIndexCode = 62;

bool carriesFormat(int fileVersion) { return fileVersion >= kFormatVersion; }
}  // namespace

// Single ids are settled in the switch and runs of ids by the range tests after it: 19 matches no
// case and falls into 18 to 20, a text style. Ids in the gaps, such as 27 to 39, 58 to 69, 88 to
// 99 and 118 to 129, end as kUnknown. The four filing methods all dispatch on this result, so a
// changed kind changes both file forms.
OdDbTableOverrideFiler::Kind OdDbTableOverrideFiler::kindOf(int id)
{
  switch (id) {
    case 1: return kBool;
    case 2: return kFlagOnly;
    case 3: return kInt16;
    case 4:
    case 5: return kDouble;
    case 130: return kInt16;
    case 131: return kBool;
    case 132:
    case 133: return kColor;
    case 134: return kTextStyle;
    case 135: return kDouble;
    default: break;
  }
  if (id >= 6 && id <= 8) return kColor;
  if (id >= 9 && id <= 11) return kBool;
  if (id >= 12 && id <= 14) return kColor;
  if (id >= 15 && id <= 17) return kInt16;
  if (id >= 18 && id <= 20) return kTextStyle;
  if (id >= 21 && id <= 23) return kDouble;
  if (id >= 24 && id <= 26) return kFormat;
  if (id >= 40 && id <= 57) return kColor;
  if (id >= 70 && id <= 87) return kInt16;
  if (id >= 100 && id <= 117) return kVisibility;
  if (id >= 136 && id <= 139) return kColor;
  if (id >= 140 && id <= 143) return kInt16;
  if (id >= 144 && id <= 147) return kVisibility;
  return kUnknown;
}

// DWG values carry no tags, so each case must write exactly what the same case of readDwg takes,
// in the same order and width; a difference would shift everything read afterwards. kFlagOnly and
// kUnknown reach the default and write nothing.
void OdDbTableOverrideFiler::writeDwg(OdDbDwgFiler* filer, int id, const OdTableVariant& value)
{
  switch (kindOf(id)) {
    case kBool: filer->writeBool(value.getBool()); break;
    case kInt16: filer->writeInt16(value.getInt16()); break;
    case kDouble: filer->writeDouble(value.getDouble()); break;
    case kColor: {
      // The full colour whatever the file version.
      DwgWriter io(filer);
      odTableColorDwg(io, value.getCmColor());
      break;
    }
    case kTextStyle: filer->writeHardPointerId(value.getObjectId()); break;
    case kFormat:
      // Below file version 26 nothing is written, not even a placeholder; readDwg makes the same
      // test.
      if (carriesFormat(filer->fileVersion())) {
        const OdTableVariant::FormatData& format = value.getFormatData();
        filer->writeInt32(format.m_dataType);
        filer->writeInt32(format.m_unitType);
        filer->writeString(format.m_format);
      }
      break;
    // The stored number is the reverse of the bool: true is filed as 0 and false as 1.
    case kVisibility: filer->writeInt16(OdInt16(value.getBool() ? 0 : 1)); break;
    default: break;
  }
}

bool OdDbTableOverrideFiler::readDwg(OdDbDwgFiler* filer, int id, OdTableVariant& value)
{
  switch (kindOf(id)) {
    case kBool: value.setBool(filer->readBool()); return true;
    case kInt16: value.setInt16(filer->readInt16()); return true;
    case kDouble: value.setDouble(filer->readDouble()); return true;
    case kColor: {
      OdCmColor color;
      DwgReader io(filer);
      odTableColorDwg(io, color);
      value.setCmColor(color);
      return true;
    }
    case kTextStyle: value.setObjectId(filer->readHardPointerId()); return true;
    case kFormat: {
      // Returns before touching the filer, so the read position stays where the older form expects
      // it.
      if (!carriesFormat(filer->fileVersion())) return false;
      OdTableVariant::FormatData format;
      format.m_dataType = filer->readInt32();
      format.m_unitType = filer->readInt32();
      format.m_format = filer->readString();
      value.setFormatData(format);
      return true;
    }
    // Any number other than 0 reads as false, not just the 1 that writeDwg files.
    case kVisibility: value.setBool(filer->readInt16() == 0); return true;
    // Nothing is read: that the override is present is itself the value.
    case kFlagOnly: value.setBool(true); return true;
    default: return false;
  }
}

// Unlike the DWG form, kFlagOnly has a value here and shares the bool case. The given code is used
// by every kind that files something except the value format, whose three codes are fixed.
void OdDbTableOverrideFiler::writeDxf(OdDbDxfFiler* filer, int code, int id, const OdTableVariant& value)
{
  switch (kindOf(id)) {
    case kBool:
    case kFlagOnly: filer->writeInt8(code, value.getBool() ? 1 : 0); break;
    case kInt16: filer->writeInt16(code, value.getInt16()); break;
    case kDouble: filer->writeDouble(code, value.getDouble()); break;
    case kColor: value.getCmColor().writeDxf(filer, code - kColorIndexCode); break;
    // DXF names the style instead of pointing at it, so readDxf has to look the name up again.
    case kTextStyle: filer->writeString(code, odDbTextStyleName(value.getObjectId())); break;
    case kFormat:
      if (carriesFormat(filer->fileVersion())) {
        const OdTableVariant::FormatData& format = value.getFormatData();
        // The two numbers must come before the text, because readDxf completes the value when it
        // meets the text and takes the numbers remembered by then.
        filer->writeInt32(97, format.m_dataType);
        filer->writeInt32(98, format.m_unitType);
        filer->writeString(4, format.m_format);
      }
      break;
    case kVisibility: filer->writeInt8(code, value.getBool() ? 0 : 1); break;
    default: break;
  }
}

// Not static like the other filing methods: a value format arrives as three groups over three
// calls, and the members carry the first two to the third. One filer object must therefore serve
// all groups of an override.
bool OdDbTableOverrideFiler::readDxf(OdDbDxfFiler* filer, int code, int id, OdTableVariant& value)
{
  // Tested before the kind, so 97 and 98 are taken as parts of a value format whatever the id.
  // Their value has been consumed although the answer is false.
  if (code == 97 || code == 98) {
    (code == 97 ? m_dataType : m_unitType) = filer->readInt32();
    return false;
  }
  switch (kindOf(id)) {
    case kBool:
    case kFlagOnly: value.setBool(filer->readInt8() != 0); return true;
    case kInt16: value.setInt16(filer->readInt16()); return true;
    case kDouble: value.setDouble(filer->readDouble()); return true;
    case kColor: {
      // The colour reader takes the index group itself, with its true-colour and name groups.
      filer->pushBack();
      OdCmColor color;
      // The offset undoes the one used for writing: a colour met at code 64 is read with offset 2.
      color.readDxf(filer, code - kColorIndexCode);
      value.setCmColor(color);
      return true;
    }
    case kTextStyle: {
      const OdString name = filer->readString();
      OdDbDatabase* database = filer->database();
      OdDbObjectId style;
      // Without a database the id stays null. Otherwise the name is looked up first, and
      // odDbResolveTextStyle is called just when that finds nothing.
      if (database) {
        OdDbSymbolTablePtr styles = OdDbSymbolTable::castFrom(database->getTextStyleTableId().openObject().get());
        if (!styles.isNull()) style = styles->getAt(name);
        if (style.isNull()) odDbResolveTextStyle(style, database);
      }
      value.setObjectId(style);
      return true;
    }
    case kFormat: {
      OdTableVariant::FormatData format;
      format.m_dataType = m_dataType;
      format.m_unitType = m_unitType;
      format.m_format = filer->readString();
      value.setFormatData(format);
      return true;
    }
    case kVisibility: value.setBool(filer->readInt8() == 0); return true;
    // Here false also means that the group's value is still unread, unlike the false for 97 and
    // 98.
    default: return false;
  }
}
