// The default symbol-table services and their installation.
#include "database/symtab/OdDbSymbolTableServices.h"
#include "database/objects/OdDbDatabaseSeams.h"

namespace
{
OdDbSymbolTableServices s_defaults;
OdDbSymbolTableServices* s_current = nullptr;
}  // namespace

OdDbSymbolTableServices::~OdDbSymbolTableServices() = default;
// The defaults ask the database link.
bool OdDbSymbolTableServices::visRetain(OdDbDatabase* database) { return odDbLink().visRetain(database); }
bool OdDbSymbolTableServices::saveRoundTrip(OdDbDatabase* database) { return odDbLink().saveRoundTrip(database); }
OdDbObjectId OdDbSymbolTableServices::blockTableId(OdDbDatabase* database) { return odDbLink().blockTableId(database); }

void odDbSetSymbolTableServices(OdDbSymbolTableServices* services) { s_current = services; }
OdDbSymbolTableServices& odDbSymbolTableServices() { return s_current ? *s_current : s_defaults; }
