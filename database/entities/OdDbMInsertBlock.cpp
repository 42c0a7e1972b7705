// OdDbMInsertBlock: run-time class and construction.
#include "database/entities/OdDbMInsertBlock.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbMInsertBlockImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbMInsertBlock, OdDbMInsertBlockImpl)

OdDbMInsertBlock::OdDbMInsertBlock(OdDbObjectImpl* impl) : OdDbBlockReference(impl) {}
OdDbMInsertBlock::~OdDbMInsertBlock() = default;
