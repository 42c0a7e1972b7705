// Layer and linetype names met while reading DXF entities. A layer defined later in the file
// than the entity, or nowhere, is made at once: reading DXF runs without a queue of deferred
// steps, so a missing layer cannot wait for the end of the file.
#include "database/entities/OdDbEntityResolvers.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/filers/OdDbFiler.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"

void odDbSetEntityLayerByName(OdDbEntity* entity, const OdString& name, OdDbFiler* filer)
{
  if (!entity) return;
  OdDbEntityImpl* impl = OdDbEntityImpl::getImpl(entity);
  OdDbDatabase* db = impl->m_pDatabase ? impl->m_pDatabase : filer->database();
  if (!db) throw OdError(eNoDatabase);
  if (name.isEmpty()) {
    impl->setLayerId(db->getLayerZeroId());
    return;
  }
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForRead).get());
  if (table.isNull()) return;
  OdDbObjectId id = table->getAt(name);
  if (id.isNull()) {
    table->upgradeOpen();
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    id = table->add(layer.get());
  }
  impl->setLayerId(id);
}

void odDbSetEntityLinetypeByName(OdDbEntity* entity, const OdString& name, OdDbFiler* filer)
{
  if (!entity) return;
  OdDbEntityImpl* impl = OdDbEntityImpl::getImpl(entity);
  OdDbDatabase* db = impl->m_pDatabase ? impl->m_pDatabase : filer->database();
  if (!db) throw OdError(eNoDatabase);
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getLinetypeTableId().openObject(OdDbObject::kForRead).get());
  OdDbObjectId id = table.isNull() ? OdDbObjectId() : table->getAt(name);
  if (id.isNull()) {
    id = db->getLinetypeByLayerId();
    if (OdDbAuditInfo* info = filer->auditInfo()) {
      OdDbAccess::auditErrorsFound(info, 1);
      OdDbAccess::auditErrorsFixed(info, 1);
      OdDbAccess::auditPrintError(info, entity, odDbFormatMessage(eLineTypeName, name.c_str()), odDbFormatMessage(eInvalid),
                                  odDbFormatMessage(eSetToDefaultLineType, OD_T("ByLayer")));
    }
  }
  impl->setLinetypeId(id);
}
