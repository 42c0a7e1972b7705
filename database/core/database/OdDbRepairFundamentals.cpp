// The repair of a drawing's fundamental objects: the named-objects dictionary, the group
// and multiline-style dictionaries and the registered-application table. Each missing one
// is reported through the audit information and, when repairing, created.
#include "database/containers/OdDbDictionary.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/symtab/OdDbRegAppTable.h"

namespace {
// One report: the finder counts the error; the texts come from the message table through
// the host services.
class Reporter
{
public:
  Reporter(OdDbDatabase* database, OdAuditInfo* audit, bool repairFlag)
      : m_database(database), m_audit(audit), m_fix(audit ? audit->fixErrors() : repairFlag)
  {
  }
  bool fix() const { return m_fix; }

  OdString text(OdResult code) const
  {
    OdDbHostAppServices* host = m_database->appServices();
    return host ? host->formatMessage(code) : odErrorMessageText(code);
  }
  OdString text(OdResult code, const OdString& argument) const
  {
    OdString pattern = text(code);
    OdString out;
    out.format(pattern.c_str(), argument.c_str());
    return out;
  }
  // A missing object of the database, named by the source text "Database".
  void missing(const OdString& what)
  {
    if (!m_audit) return;
    m_audit->errorsFound(1);
    m_audit->printError(text(eDatabase), what, OdString(), text(eCreated));
  }
  void fixed()
  {
    if (m_audit) m_audit->errorsFixed(1);
  }

private:
  OdDbDatabase* m_database;
  OdAuditInfo* m_audit;
  bool m_fix;
};

// A new empty dictionary stored under the key of the named-objects dictionary.
OdDbObjectId storeNewDictionary(OdDbDatabaseImpl* impl, const OdChar* key, OdInt32 mergeStyle, bool removeOld)
{
  OdDbDictionaryPtr named = odDbOpenAs<OdDbDictionary>(impl->m_namedObjectsDictionaryId, OdDbObject::kForWrite);
  OdString name(key);
  if (removeOld && named->has(name)) named->remove(name);
  OdDbDictionaryPtr made = odDbCreateObject<OdDbDictionary>();
  if (mergeStyle >= 0) made->setMergeStyle(mergeStyle);
  return named->setAt(name, made.get());
}
}  // namespace

void OdDbDatabaseImpl::repairFundamentals(OdAuditInfo* audit, bool repair)
{
  OdDbDatabase* database = m_pDatabase;
  Reporter report(database, audit, repair);

  // The named-objects dictionary.
  if (!m_namedObjectsDictionaryId.isValid()) {
    report.missing(report.text(eNamedObjectsDictionaryMissing));
    if (report.fix()) {
      OdDbDictionaryPtr named = odDbCreateObject<OdDbDictionary>();
      m_namedObjectsDictionaryId = database->addObject(named.get());
      report.fixed();
    }
  }

  // The group dictionary: asked with creation only when repairing, so that a check
  // without repair changes nothing.
  if (database->getGroupDictionaryId(report.fix()).isNull()) {
    report.missing(report.text(eDictionaryMissing, OdString(OD_T("ACAD_GROUP"))));
    if (report.fix() && !m_namedObjectsDictionaryId.isNull()) {
      m_dictionaryIds[kGroupDict] = storeNewDictionary(this, OD_T("ACAD_GROUP"), 1, false);
      report.fixed();
    }
  }

  // The multiline-style dictionary must be a dictionary.
  OdDbObjectId styles = database->getMLineStyleDictionaryId(report.fix());
  OdDbObjectPtr stylesObject = styles.isNull() ? OdDbObjectPtr() : styles.openObject(OdDbObject::kForRead);
  if (OdDbDictionary::castFrom(stylesObject.get()).isNull()) {
    report.missing(report.text(eDictionaryMissing, OdString(OD_T("ACAD_MLINESTYLE"))));
    if (report.fix() && !m_namedObjectsDictionaryId.isNull()) {
      m_dictionaryIds[kMLineStyleDict] = storeNewDictionary(this, OD_T("ACAD_MLINESTYLE"), -1, true);
      report.fixed();
    }
  }

  // The registered-application table.
  if (m_tableIds[kRegAppTable].isNull()) {
    report.missing(report.text(eRegAppTableMissing));
    if (report.fix()) {
      OdDbRegAppTablePtr table = odDbCreateObject<OdDbRegAppTable>();
      m_tableIds[kRegAppTable] = database->addObject(table.get());
      report.fixed();
    }
  }
}
