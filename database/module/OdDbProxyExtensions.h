// The proxy extension objects that the database module attaches: each answers the facts of
// the class a proxy stands for from the proxy itself, forwarding to the proxy object's or the
// proxy entity's own accessors (static: counting does nothing).
#pragma once
#include "database/module/OdDbModuleInterfaces.h"

// The one extension object of proxy objects, and the one of proxy entities, of static life.
OdDbProxyExt* odDbProxyObjectExt();
OdDbProxyExt* odDbProxyEntityExt();
