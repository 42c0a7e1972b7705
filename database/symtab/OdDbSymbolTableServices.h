// What the symbol tables ask of the drawing database: the VISRETAIN setting, the host's
// SAVEROUNDTRIP setting and the block table. By default the database link answers; a test
// or a caller may install other answers. Internal to database/.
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
