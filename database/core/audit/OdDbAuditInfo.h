// Audit information: whether repairs are wanted, the counts of errors found and fixed and
// of objects processed, and one report of four texts per error. The base discards the
// reports; a host's subclass shows or logs them.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdResult.h"
#include "runtime/OdString.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;
class OdDbHostAppServices;

class OdAuditInfo
{
public:
  // The last information reported, kept for the host.
  struct MsgInfo
  {
    OdString name;
    OdString value;
    OdString validation;
    OdString defaultValue;
    bool isError = false;
  };

  OdAuditInfo();
  virtual ~OdAuditInfo();

  // Object form: the object named by odDbObjectToStr, then the text form.
  virtual void printError(const OdRxObject* object, const OdString& value, const OdString& validation,
                          const OdString& defaultValue);
  // Text form: does nothing here.
  virtual void printError(const OdString& name, const OdString& value, const OdString& validation,
                          const OdString& defaultValue);
  virtual void printInfo(const OdString& text);
  virtual const MsgInfo& getLastInfo();
  virtual void setLastInfo(const MsgInfo& info);

  bool fixErrors() const { return m_fixErrors; }
  void setFixErrors(bool fix) { m_fixErrors = fix; }
  // Add n to the counts.
  void errorsFound(int count) { m_errorsFound += count; }
  void errorsFixed(int count) { m_errorsFixed += count; }
  int numErrors() const { return m_errorsFound; }
  int numFixes() const { return m_errorsFixed; }
  int numEntities() const { return m_processed; }
  void incNumEntities() { ++m_processed; }
  // Set by the recovery path of the loaders.
  bool firstFlag() const { return m_firstFlag; }
  void setFirstFlag(bool flag) { m_firstFlag = flag; }
  int printDest() const { return m_printDest; }
  void setPrintDest(int destination) { m_printDest = destination; }

private:
  bool m_firstFlag = false;
  bool m_fixErrors = false;
  int m_processed = 0;
  int m_errorsFound = 0;
  int m_errorsFixed = 0;
  int m_printDest = 3;
  MsgInfo m_last;
};

class OdDbAuditInfo : public OdAuditInfo
{
public:
  OdDbAuditInfo();
  ~OdDbAuditInfo() override;
  using OdAuditInfo::printError;
  void printError(const OdRxObject* object, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override;
};

// The texts that name ids and objects in reports: odDbObjectIdToStr and odDbObjectToStr of
// the object model (database/objects/OdDbObjectTexts.h).
// The prefix of generated names (the host's message 485, "$TD_AUDIT_GENERATED" without
// host services) + "_" + odDbObjectIdToStr (id).
OdString odDbAuditGeneratedName(const OdDbObjectId& id, OdDbHostAppServices* services = nullptr);
// "%ls_%d" of the same prefix and the number.
OdString odDbAuditGeneratedNameN(int number, OdDbHostAppServices* services = nullptr);

// The message text of a result code as the database's host services give it (the kit's
// own text without host services).
OdString odDbAuditMessage(OdDbDatabase* database, OdResult code);
