// The notifications of a database reactor all return at once unless overridden.
#include "database/core/database/OdDbDatabaseReactor.h"

#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbDatabaseReactor, OdRxObject)

void OdDbDatabaseReactor::onObjectAppended(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::onObjectUnappended(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::onObjectReappended(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::onObjectOpenedForModify(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::onObjectModified(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::onObjectErased(const OdDbDatabase*, const OdDbObject*, bool) {}
void OdDbDatabaseReactor::onHeaderVarWillChange(const OdDbDatabase*, const OdString&) {}
void OdDbDatabaseReactor::onHeaderVarChanged(const OdDbDatabase*, const OdString&) {}
void OdDbDatabaseReactor::onReservedNotification(const OdDbDatabase*, void*, void*) {}
void OdDbDatabaseReactor::onDatabaseDestroying(const OdDbDatabase*) {}

#define HDRSET(opcode, NAME, Type, kind) void OdDbDatabaseReactor::onWillChange##NAME(const OdDbDatabase*) {}
#define HDRSET_TILEMODE(NAME, Type, kind) HDRSET(0, NAME, Type, kind)
#define HDRSET_SCALE(opcode, NAME) HDRSET(opcode, NAME, , )
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET_SCALE
#undef HDRSET_TILEMODE
#undef HDRSET
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  void OdDbDatabaseReactor::onWillChange##NAME(const OdDbDatabase*) {} \
  void OdDbDatabaseReactor::onChanged##NAME(const OdDbDatabase*) {}
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) \
  void OdDbDatabaseReactor::onChanged##NAME(const OdDbDatabase*) {}
#define HDRVAR_SCALE(order, NAME) HDRVAR(order, NAME, , , , , )
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_SCALE
#undef HDRVAR
