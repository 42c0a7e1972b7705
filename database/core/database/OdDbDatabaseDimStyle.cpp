// The exchange of the dimension variables between the database and a dimension style
// record, and the database's audit operation.
#include "database/core/audit/OdDbAuditController.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

void OdDbDatabase::setDimstyleData(const OdDbDimStyleTableRecord* record)
{
  if (!record) throw OdError(eNullObjectPointer);
  const OdDimensionInfo& values = *implOf(record);
  // Each value goes through its setter, in the fixed order: a refused value ends the copy
  // with the variables before it changed.
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) set##NAME(values.name());
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
}

void OdDbDatabase::setDimstyleData(const OdDbObjectId& recordId)
{
  OdDbObjectPtr object = recordId.openObjectOrThrow(OdDbObject::kForRead);
  auto* record = dynamic_cast<const OdDbDimStyleTableRecord*>(object.get());
  if (!record) throw OdError_NotThatKindOfClass(object->isA(), OdDbDimStyleTableRecord::desc());
  setDimstyleData(record);
}

void OdDbDatabase::getDimstyleData(OdDbDimStyleTableRecord* record) const
{
  if (!record || !record->isWriteEnabled()) throw OdError(eNotOpenedForWrite);
  record->assertWriteEnabled(true, true);
  auto* values = implOf(record);
  static_cast<OdDimensionInfo&>(*values) = static_cast<const OdDimensionInfo&>(*m_pDbImpl);
}

void OdDbDatabase::audit(OdDbAuditInfo* info) { odDbAuditDatabase(this, info); }
