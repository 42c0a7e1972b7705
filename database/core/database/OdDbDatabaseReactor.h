// OdDbDatabaseReactor: hears about changes in one drawing database: objects added, taken
// back, opened for change, changed or erased, every header and dimension variable about to
// change and changed, and the database going away. Every notification does nothing by
// default; a client overrides what it needs. The database does not hold a reference to an
// attached reactor: the client keeps it alive while attached.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbObject;

class OdDbDatabaseReactor : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbDatabaseReactor);

  virtual void onObjectAppended(const OdDbDatabase* database, const OdDbObject* object);
  virtual void onObjectUnappended(const OdDbDatabase* database, const OdDbObject* object);
  virtual void onObjectReappended(const OdDbDatabase* database, const OdDbObject* object);
  virtual void onObjectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object);
  virtual void onObjectModified(const OdDbDatabase* database, const OdDbObject* object);
  virtual void onObjectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased);

  // Any header or dimension variable, by its upper-case name ("UCS" and "PUCS" for the
  // coordinate systems set as a whole).
  virtual void onHeaderVarWillChange(const OdDbDatabase* database, const OdString& name);

  // One will-change notification per variable that can be set.
#define HDRSET(opcode, NAME, Type, kind) virtual void onWillChange##NAME(const OdDbDatabase* database);
#define HDRSET_TILEMODE(NAME, Type, kind) HDRSET(0, NAME, Type, kind)
#define HDRSET_SCALE(opcode, NAME) HDRSET(opcode, NAME, , )
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET_SCALE
#undef HDRSET_TILEMODE
#undef HDRSET
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  virtual void onWillChange##NAME(const OdDbDatabase* database);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

  virtual void onHeaderVarChanged(const OdDbDatabase* database, const OdString& name);

  // One changed notification per header variable, those without a setter included.
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) \
  virtual void onChanged##NAME(const OdDbDatabase* database);
#define HDRVAR_SCALE(order, NAME) HDRVAR(order, NAME, , , , , )
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_SCALE
#undef HDRVAR
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  virtual void onChanged##NAME(const OdDbDatabase* database);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

  // Kept in its place; nothing sends it.
  virtual void onReservedNotification(const OdDbDatabase* database, void* first, void* second);
  // The last reference held outside the database is going; the database is still whole.
  virtual void onDatabaseDestroying(const OdDbDatabase* database);
};
typedef OdSmartPtr<OdDbDatabaseReactor> OdDbDatabaseReactorPtr;
