/*
 * Stores the repairs made during a read in the database's own list and replays them into a later
 * audit. Findings arrive either straight through odDbNoteLoadRepair or through
 * OdDbLoadRepairNotes, whose two printError overloads turn printed findings into notes.
 * odDbAuditLoadRepairs then reads the same list.
 */
#include "database/core/audit/OdDbLoadRepairs.h"

#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/objects/OdDbObject.h"

void odDbNoteLoadRepair(OdDbDatabase* database, const OdDbObjectId& object, const OdString& name,
                        const OdString& value, const OdString& validation, const OdString& fix)
{
  if (!database) return;
  OdDbDatabaseImpl::getImpl(database)->m_loadRepairs.push_back(OdDbLoadRepair{object, name, value, validation, fix});
}

void odDbAuditLoadRepairs(OdDbDatabase* database, OdDbAuditInfo* info)
{
  if (!database || !info) return;
  OdArray<OdDbLoadRepair>& notes = OdDbDatabaseImpl::getImpl(database)->m_loadRepairs;
  for (const OdDbLoadRepair& note : notes) {
    info->errorsFound(1);
    OdDbObjectPtr object = note.object.isNull() ? OdDbObjectPtr() : note.object.openObject(OdDbObject::kForRead, true);
    // A note with a null id, or whose object no longer opens, is still printed, under its stored
    // name.
    if (object.isNull()) info->printError(note.name, note.value, note.validation, note.fix);
    else info->printError(object.get(), note.value, note.validation, note.fix);
    if (info->fixErrors()) info->errorsFixed(1);
  }
  // Without fixing, the notes stay, so the next audit reports them again.
  if (info->fixErrors()) notes.clear();
}

void OdDbLoadRepairNotes::printError(const OdRxObject* object, const OdString& value, const OdString& validation,
                                     const OdString& defaultValue)
{
  // A null or non-database object gives null here; the note then has a null id and an empty name.
  const OdDbObject* record = dynamic_cast<const OdDbObject*>(object);
  odDbNoteLoadRepair(m_database, record ? record->objectId() : OdDbObjectId(),
                     record ? odDbObjectToStr(record) : OdString(), value, validation, defaultValue);
}

void OdDbLoadRepairNotes::printError(const OdString& name, const OdString& value, const OdString& validation,
                                     const OdString& defaultValue)
{
  odDbNoteLoadRepair(m_database, OdDbObjectId(), name, value, validation, defaultValue);
}
