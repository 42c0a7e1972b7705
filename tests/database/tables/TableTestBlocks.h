// A block for the table tests: "PART" with a constant attribute definition "FIXED" (text
// "always") and an asked one "SIZE" (text "M8").
#pragma once
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTable.h"

inline OdDbObjectId tablePartBlock(OdDbDatabase* db, OdDbObjectId& constantId, OdDbObjectId& askedId)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("PART"));
  OdDbSymbolTablePtr blocks = db->getBlockTableId().openObject(OdDbObject::kForWrite);
  const OdDbObjectId blockId = blocks->add(block.get());
  for (int i = 0; i < 2; ++i) {
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    definition->setDatabaseDefaults(db);
    definition->setTag(i == 0 ? OD_T("FIXED") : OD_T("SIZE"));
    definition->setTextString(i == 0 ? OD_T("always") : OD_T("M8"));
    definition->setHeight(1.0);
    definition->setConstant(i == 0);
    (i == 0 ? constantId : askedId) = block->appendOdDbEntity(definition.get());
  }
  return blockId;
}
