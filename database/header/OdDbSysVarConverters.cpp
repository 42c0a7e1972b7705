// Converters between the stored and the user form of system-variable values.
#include "database/header/OdDbSysVarConverters.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/symtab/OdDbPre2007Text.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdCodePageMapper.h"
#include "runtime/OdError.h"

namespace
{
OdResBufPtr int16Buffer(OdInt16 v)
{
  OdResBufPtr rb = OdResBuf::newRb(5003);
  rb->setInt16(v);
  return rb;
}

OdResBufPtr textBuffer(const OdString& text)
{
  OdResBufPtr rb = OdResBuf::newRb(5005);
  rb->setString(text);
  return rb;
}

OdResBufPtr& requireConverterDatabase(OdResBufPtr& value)
{
  if (value.isNull()) throw OdError(eNullObjectPointer);
  return value;
}
}  // namespace

void odSysVarConvertBool(OdDbDatabase*, OdResBufPtr& value, int direction)
{
  odSysVarConvertNamedBool(OdString(), value, direction);
}

void odSysVarConvertInt8(OdDbDatabase*, OdResBufPtr& value, int direction)
{
  requireConverterDatabase(value);
  if (direction == 1) {
    const OdInt16 n = value->getInt16();
    OdResBufPtr rb = OdResBuf::newRb(280);
    rb->setInt8(OdInt8(n & 0xFF));
    value = rb;
  } else {
    value = int16Buffer(OdInt16(OdUInt8(value->getInt8())));
  }
}

void odSysVarConvertCodePage(OdDbDatabase*, OdResBufPtr& value, int direction)
{
  requireConverterDatabase(value);
  if (direction == 1) {
    const OdString& name = value->getString();
    value = int16Buffer(OdInt16(odCodePageFromName(name.c_str())));
  } else {
    const OdInt16 id = value->getInt16();
    OdString name;
    odCodePageName(name, OdCodePageId(id));  // OdError eInvalidInput outside 0..45
    name.makeUpper();
    value = textBuffer(name);
  }
}

void odSysVarConvertColor(OdDbDatabase*, OdResBufPtr& value, int direction)
{
  odSysVarConvertNamedColor(OdString(), value, direction);
}

void odSysVarConvertDimDsep(OdDbDatabase*, OdResBufPtr& value, int direction)
{
  requireConverterDatabase(value);
  if (direction == 1) {
    const OdString& text = value->getString();
    if (text.isEmpty()) throw OdError(eInvalidInput);
    int i = 0;
    const OdChar c = odDbNextTextCharacter(text, i);
    if (c == 0 || i != text.getLength()) throw OdError(eInvalidInput);
    value = int16Buffer(OdInt16(c));
  } else {
    const OdChar c = OdChar(OdUInt16(value->getInt16()));
    value = textBuffer(c ? OdString(c, 1) : OdString());
  }
}

void odSysVarConvertMlineStyle(OdDbDatabase* database, OdResBufPtr& value, int direction)
{
  if (!database) throw OdError(eNoDatabase);
  odSysVarConvertDictionaryEntry(database->getMLineStyleDictionaryId(true), value, direction);
}

void odSysVarConvertTableStyle(OdDbDatabase* database, OdResBufPtr& value, int direction)
{
  if (!database) throw OdError(eNoDatabase);
  odSysVarConvertDictionaryEntry(database->getTableStyleDictionaryId(true), value, direction);
}

void odSysVarConvertMLeaderStyle(OdDbDatabase* database, OdResBufPtr& value, int direction)
{
  if (!database) throw OdError(eNoDatabase);
  odSysVarConvertDictionaryEntry(database->getMLeaderStyleDictionaryId(true), value, direction);
}

namespace
{
// Name to id and back in one symbol table of the drawing.
void convertTableRecord(OdDbDatabase* database, const OdDbObjectId& tableId, OdResBufPtr& value, int direction,
                        bool dotIsNull)
{
  if (!database) throw OdError(eNoDatabase);
  requireConverterDatabase(value);
  OdSmartPtr<OdDbSymbolTable> table = odDbOpenAs<OdDbSymbolTable>(tableId, OdDbObject::kForRead);
  if (direction == 1) {
    const OdString& name = value->getString();
    OdDbObjectId id;
    if (!name.isEmpty() && !(dotIsNull && name == OdString(OD_T(".")))) {
      id = table->getAt(name);
      if (id.isNull()) throw OdError(eInvalidInput);
    }
    OdResBufPtr rb = OdResBuf::newRb(330);
    rb->setObjectId(id);
    value = rb;
  } else {
    const OdDbObjectId id = value->getObjectId(database);
    OdString name;
    if (!id.isNull() && table->has(id))
      name = odDbOpenAs<OdDbSymbolTableRecord>(id, OdDbObject::kForRead)->getName();
    value = textBuffer(name);
  }
}
}  // namespace

void odSysVarConvertTextStyle(OdDbDatabase* database, OdResBufPtr& value, int direction)
{
  if (!database) throw OdError(eNoDatabase);
  convertTableRecord(database, database->getTextStyleTableId(), value, direction, false);
}

void odSysVarConvertLayer(OdDbDatabase* database, OdResBufPtr& value, int direction)
{
  if (!database) throw OdError(eNoDatabase);
  convertTableRecord(database, database->getLayerTableId(), value, direction, false);
}

void odSysVarConvertLinetype(OdDbDatabase* database, OdResBufPtr& value, int direction)
{
  if (!database) throw OdError(eNoDatabase);
  convertTableRecord(database, database->getLinetypeTableId(), value, direction, false);
}

void odSysVarConvertDimStyle(OdDbDatabase* database, OdResBufPtr& value, int direction)
{
  if (!database) throw OdError(eNoDatabase);
  convertTableRecord(database, database->getDimStyleTableId(), value, direction, false);
}

void odSysVarConvertUcs(OdDbDatabase* database, OdResBufPtr& value, int direction)
{
  if (!database) throw OdError(eNoDatabase);
  convertTableRecord(database, database->getUCSTableId(), value, direction, true);
}
