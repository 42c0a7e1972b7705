// odDbNameR12SpaceBlocks: the space blocks of a drawing read from an R12 file take their names.
#include "database/blocks/OdDbR12SpaceBlockNames.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"

// Renames the model and paper space blocks to their current names when they carry an R12 name or a
// differently cased form. Each block is opened for write and handled independently.
void odDbNameR12SpaceBlocks(OdDbDatabase* db)
{
  if (!db) return;
  const struct
  {
    OdDbObjectId id;
    const OdChar* r12Name;
    const OdChar* name;
  } spaces[] = {{db->getModelSpaceId(), OD_T("$MODEL_SPACE"), OD_T("*Model_Space")},
                {db->getPaperSpaceId(), OD_T("$PAPER_SPACE"), OD_T("*Paper_Space")}};
  bool renamed = false;
  for (const auto& space : spaces) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(space.id.openObject(OdDbObject::kForWrite).get());
    if (block.isNull()) continue;
    const OdString name = block->getName();
    // The exact name needs no change and an unrelated one is kept. "*MODEL_SPACE" passes both
    // tests, because only the second ignores case, and becomes "*Model_Space".
    if (name == OdString(space.name) || (name.compareNoCase(space.r12Name) != 0 && name.compareNoCase(space.name) != 0))
      continue;
    block->setName(OdString(space.name));
    renamed = true;
  }
  if (!renamed) return;
  // The renames may upset the name order the table's index relies on.
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  if (!blocks.isNull()) blocks->tableImpl()->markIndexUnsorted();
}
