// The default symbol-table services and their installation.
#include "database/symtab/OdDbSymbolTableServices.h"

namespace
{
OdDbSymbolTableServices s_defaults;
OdDbSymbolTableServices* s_current = nullptr;
}  // namespace

OdDbSymbolTableServices::~OdDbSymbolTableServices() = default;
bool OdDbSymbolTableServices::visRetain(OdDbDatabase*) { return true; }
bool OdDbSymbolTableServices::saveRoundTrip(OdDbDatabase*) { return true; }
OdDbObjectId OdDbSymbolTableServices::blockTableId(OdDbDatabase*) { return OdDbObjectId(); }

void odDbSetSymbolTableServices(OdDbSymbolTableServices* services) { s_current = services; }
OdDbSymbolTableServices& odDbSymbolTableServices() { return s_current ? *s_current : s_defaults; }
