// OdDbgDatabaseReactor: the debug tracer of a database: its object notifications and the
// header-variable changes, one line "[DB 0x<address>  ] : <event> ..." each, handed to
// traceMessage. The per-variable notifications print nothing.
#pragma once
#include "database/core/database/OdDbDatabaseReactor.h"

class OdDbgDatabaseReactor : public OdDbDatabaseReactor
{
public:
  void onObjectAppended(const OdDbDatabase* database, const OdDbObject* object) override;
  void onObjectUnappended(const OdDbDatabase* database, const OdDbObject* object) override;
  void onObjectReappended(const OdDbDatabase* database, const OdDbObject* object) override;
  void onObjectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object) override;
  void onObjectModified(const OdDbDatabase* database, const OdDbObject* object) override;
  void onObjectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased) override;
  void onHeaderVarWillChange(const OdDbDatabase* database, const OdString& name) override;
  void onHeaderVarChanged(const OdDbDatabase* database, const OdString& name) override;

  virtual void traceMessage(const OdString& line) = 0;
};

// The low 32 bits of an address, as the tracers show a database or an id mapping.
unsigned odDbgAddress(const void* address);
