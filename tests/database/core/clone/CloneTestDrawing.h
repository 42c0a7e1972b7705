// Small drawings for the copy tests: blocks with plain lines, looked up by name.
#pragma once
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbBlockTable.h"

inline OdSmartPtr<OdDbBlockTableRecord> cloneTestBlock(const OdDbObjectId& id,
                                                       OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  return odDbOpenAs<OdDbBlockTableRecord>(id, mode);
}

// A new line appended to the block.
inline OdDbObjectId cloneTestAddLine(const OdDbObjectId& blockId)
{
  OdDbLinePtr line = OdDbLine::createObject();
  return cloneTestBlock(blockId, OdDbObject::kForWrite)->appendEntity(line.get());
}

// A new empty block of the name in the drawing's block table.
inline OdDbObjectId cloneTestAddBlock(OdDbDatabase* db, const OdString& name)
{
  OdSmartPtr<OdDbBlockTableRecord> record = OdDbBlockTableRecord::createObject();
  record->setName(name);
  return odDbOpenAs<OdDbBlockTable>(db->getBlockTableId(), OdDbObject::kForWrite)->add(record.get());
}

inline OdDbObjectId cloneTestBlockNamed(OdDbDatabase* db, const OdString& name)
{
  return odDbOpenAs<OdDbBlockTable>(db->getBlockTableId(), OdDbObject::kForRead)->getAt(name);
}

// The block's live entities in block order.
inline std::vector<OdDbObjectId> cloneTestEntities(const OdDbObjectId& blockId)
{
  std::vector<OdDbObjectId> ids;
  for (OdDbObjectIteratorPtr it = cloneTestBlock(blockId)->newIterator(); !it->done(); it->step())
    ids.push_back(it->objectId());
  return ids;
}
