// What the symbol tables ask of the drawing database beyond the object model's link: the
// VISRETAIN setting, the host's SAVEROUNDTRIP setting and the block table. The database core
// installs its answers; the defaults answer as a database with VISRETAIN and SAVEROUNDTRIP on
// and no block table. Internal to database/.
#pragma once
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;

class OdDbSymbolTableServices
{
public:
  virtual ~OdDbSymbolTableServices();
  virtual bool visRetain(OdDbDatabase* database);
  virtual bool saveRoundTrip(OdDbDatabase* database);
  virtual OdDbObjectId blockTableId(OdDbDatabase* database);
};

// Installs the services (no ownership; null restores the defaults).
void odDbSetSymbolTableServices(OdDbSymbolTableServices* services);
OdDbSymbolTableServices& odDbSymbolTableServices();
