// Fixtures of the table tests: sample drawings loaded with the DWG readers and writers of R13
// on attached, and a table made in a fresh drawing.
#pragma once
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableImpl.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dwg/DwgFilersLoadTest.h"

class TableDwgLoadTest : public DwgFilersLoadTest
{
};

// A table of the rows in the drawing's model space, with the drawing's current table style; its
// rows stay plain cells (the default row styles of a new table's first close are left out).
inline OdDbObjectId tableInModelSpace(OdDbDatabase* db, OdUInt32 rows, OdUInt32 columns)
{
  OdDbTablePtr table = OdDbTable::createObject();
  OdDbTableImpl* impl = static_cast<OdDbTableImpl*>(OdDbObjectImpl::getImpl(table.get()));
  impl->setDefaultTableStyle(db);
  impl->m_implFlags &= ~2u;
  table->setSize(rows, columns);
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
  return space->appendOdDbEntity(table.get());
}
