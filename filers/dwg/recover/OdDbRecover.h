// OdDbRecover: what every recovery reader shares: the whole-file copy used to search for
// sentinels, the object-map entries recovery knows of, the audit object, the count of defects
// found and the host services that give the report texts.
//
// Every defect is counted once and reported to the audit object as (".dwg file", defect,
// "", action). Progress lines go to the audit object's information lines. A reader that
// counts in the audit object (the paged recovery) also adds each defect to its errors found,
// and to its errors fixed when the action is not "Failed".
#pragma once
#include <vector>
#include "database/filing/OdBinaryData.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdResult.h"
#include "runtime/OdString.h"

class OdDbAuditInfo;
class OdDbDatabase;
class OdDbHostAppServices;
class OdRxClass;
class OdStreamBuf;

// One object recovery knows of: its id, where its record starts, what its load did and the
// class of its type number (null until known).
struct OdDwgRecoverEntry
{
  OdDbObjectId id;
  OdUInt64 offset = 0;
  bool loaded = false;
  bool error = false;  // invalid, duplicated, loaded with errors or removed
  OdRxClass* cls = nullptr;
};

class OdDbRecover
{
public:
  virtual ~OdDbRecover();
  // Keeps the database's host services; with an audit object sets its fix flag.
  virtual void startRecover(OdDbDatabase* database);
  // The closing lines: entries found, loaded (with errors), invalid, and the defect count.
  virtual void endRecover();

  // The message of the code with printf-style arguments (%ls for texts).
  OdString message(OdResult code, ...) const;
  // One defect: counted, then reported with the action's text as the default value.
  void reportDefect(const OdString& value, OdResult action);
  // One defect with the validation and default texts given.
  void reportDefect(const OdString& value, const OdString& validation, const OdString& defaultValue);
  void printInfo(const OdString& text) const;

  // The offset of the first occurrence of the pattern in the file, 0 when it does not occur.
  // The file is copied into memory on first use; an empty file is reported "File too short"
  // and raises eRecoveryFailed.
  OdUInt64 findSentinel(OdStreamBuf& stream, const OdUInt8* pattern, OdUInt32 length);
  void releaseFileCopy() { m_fileCopy = OdBinaryData(); m_haveCopy = false; }

  int errorCount() const { return m_errorCount; }
  const std::vector<OdDwgRecoverEntry>& entries() const { return m_entries; }

protected:
  OdBinaryData m_fileCopy;
  bool m_haveCopy = false;
  std::vector<OdDwgRecoverEntry> m_entries;
  OdDbAuditInfo* m_pAudit = nullptr;   // not owned
  int m_errorCount = 0;
  bool m_countsInAudit = false;  // each defect goes to the audit object's counts as well
  OdDbHostAppServices* m_pHost = nullptr;  // not owned
};
