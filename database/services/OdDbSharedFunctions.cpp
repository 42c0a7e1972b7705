// Functions several object classes share.
#include "database/services/OdDbSharedFunctions.h"
#include "database/core/database/OdDbDatabaseAccess.h"

#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/color/OdCmColorValue.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidKey.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// A lineweight's position in this table is its index, so both conversions depend on the order of
// the values. The length 24 is repeated as the loop bound in one function and as the range test in
// the other, and all three must change together. Indexes 24 to 28 stand for no value.
const OdInt32 kLineweights[24] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50,
                                  53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
}  // namespace

OdUInt8 lineweightToIndex(OdInt32 lineweight)
{
  // Only exact matches count: 25 returns 7, while 26 matches nothing here or in the switch and
  // ends as 0, the same index as lineweight 0.
  for (OdUInt8 i = 0; i < 24; ++i)
    if (kLineweights[i] == lineweight) return i;
  switch (lineweight) {
  case -1: return 29;
  case -2: return 30;
  case -3: return 31;
  default: return 0;
  }
}

OdInt32 indexToLineweight(OdUInt32 index)
{
  // The mask comes before the range test, so 0x107 is read as 7 and gives 25.
  index &= 0xFF;
  if (index < 24) return kLineweights[index];
  switch (index) {
  case 30: return -2;
  case 31: return -3;
  // Index 29, the one stored for -1, has no case of its own because it shares this result with the
  // unassigned indexes.
  default: return -1;
  }
}

OdDbObjectId symbolTableIdAt(const OdDbSymbolTable* table, OdUInt32 index, const OdDbObjectId& fallback)
{
  if (!table) throw OdError(eNullObjectPointer);
  table->assertReadEnabled();
  try {
    return table->tableImpl()->idAt(index);
  } catch (const OdError& error) {
    // Only a position outside the table turns into the fallback; every other error goes on to the
    // caller unchanged.
    if (error.code() != eInvalidIndex) throw;
    return fallback;
  }
}

OdUInt16 symbolTableIndexOf(const OdDbSymbolTable* table, const OdDbObjectId& id)
{
  if (!table) throw OdError(eNullObjectPointer);
  table->assertReadEnabled();
  const OdInt32 index = table->tableImpl()->indexOfId(id);
  // The range is tested while the index is still signed and 32 bits wide, since narrowing first
  // would turn -1 into 65535. The largest position returned is 0xFFFE.
  if (index < 0 || index >= 0xFFFF) throw OdError_InvalidKey();
  return OdUInt16(index);
}

namespace
{
OdSmartPtr<OdDbSymbolTable> tableOf(const OdDbObjectId& id) { return odDbOpenAs<OdDbSymbolTable>(id, OdDbObject::kForRead); }

// Returns its argument so that the check can stand inside a call, ahead of the first use of the
// pointer.
OdDbDatabase* checked(OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
  return database;
}
}  // namespace

OdDbObjectId linetypeIdAt(OdUInt32 index, OdDbDatabase* database, const OdDbObjectId& fallback)
{
  // The temporary smart pointer lives until the end of the full expression, which keeps the table
  // open during the lookup.
  return symbolTableIdAt(tableOf(checked(database)->getLinetypeTableId()).get(), index, fallback);
}

OdDbObjectId layerIdAt(OdUInt32 index, OdDbDatabase* database, const OdDbObjectId& fallback)
{
  return symbolTableIdAt(tableOf(checked(database)->getLayerTableId()).get(), index, fallback);
}

OdUInt16 linetypeIndexOf(const OdDbObjectId& id, OdDbDatabase* database)
{
  return symbolTableIndexOf(tableOf(checked(database)->getLinetypeTableId()).get(), id);
}

OdUInt16 layerIndexOf(const OdDbObjectId& id, OdDbDatabase* database)
{
  return symbolTableIndexOf(tableOf(checked(database)->getLayerTableId()).get(), id);
}

OdDbObjectId plotStyleNameIdAt(OdUInt32 index, OdDbDatabase* database)
{
  // The named-objects dictionary's entry as it is now, as the layers and entities look it up.
  const OdDbObjectId dictionaryId = OdDbAccess::plotStyleNameDictionaryId(checked(database));
  OdDbDictionaryWithDefaultPtr dictionary =
      OdDbDictionaryWithDefault::castFrom(dictionaryId.openObject(OdDbObject::kForRead).get());
  if (dictionary.isNull()) return OdDbObjectId();
  OdUInt32 position = 0;
  // Positions follow the iterator's order. With two entries, index 1 returns the second, and index
  // 2 runs off the end and gets the default.
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next(), ++position)
    if (position == index) return it->objectId();
  return dictionary->defaultId();
}

void appendAcadXData(OdDbObject* object, OdResBuf* chain)
{
  if (!object) throw OdError(eNullObjectPointer);
  object->assertWriteEnabled();
  OdResBufPtr data = object->xData(OD_T("ACAD"));
  if (data.isNull()) {
    data = OdResBuf::newRb(1001);
    data->setString(OD_T("ACAD"));
  }
  // When the list was just created, its 1001 item is also its last, so the chain follows it
  // directly.
  OdResBufPtr last = data;
  while (!last->next().isNull()) last = last->next();
  last->setNext(chain);
  // A refusal is thrown as an error, because the function returns nothing a caller could test.
  const OdResult result = object->setXData(data.get());
  if (result != eOk) throw OdError(result);
}

OdSmartPtr<OdDbMlineStyle> createStandardMlineStyle(const OdDbObjectId& linetypeId)
{
  OdSmartPtr<OdDbMlineStyle> style = odDbCreateObject<OdDbMlineStyle>();
  style->initMlineStyle();
  style->setName(OdString(OD_T("Standard")));
  OdCmColor byLayer;
  byLayer.setColorMethod(OdCmColorValue::kByLayer);
  style->addElement(0.5, byLayer, linetypeId);
  style->addElement(-0.5, byLayer, linetypeId);
  return style;
}

int appendAttributesFromBlock(OdDbBlockReference* reference, const OdDbObjectId& blockId)
{
  OdDbObjectPtr object = blockId.openObjectOrThrow(OdDbObject::kForRead);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(object.get());
  if (block.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTableRecord::desc());
  if (!block->hasAttributeDefinitions()) return 0;
  // Taken once before the loop, so the reference needs its final placement before this call.
  const OdGeMatrix3d transform = reference->blockTransform();
  int appended = 0;
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->isDone(); it->moveNext(true, true)) {
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::castFrom(it->openCurrentEntity().get());
    // Other kinds of entity come out of the cast as null. A block with a line, one constant
    // definition and two variable ones gives 2.
    if (definition.isNull() || definition->isConstant()) continue;
    OdDbAttributePtr attribute = odDbCreateObject<OdDbAttribute>();
    attribute->setFromDefinition(definition.get(), transform);
    reference->appendAttribute(attribute.get());
    ++appended;
  }
  return appended;
}
