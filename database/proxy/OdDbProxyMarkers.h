// The registered classes whose objects are proxies with a mark: round-trip wrappers (the
// proxy that stands in an R14 or older file for an object of a newer release) and DXF zombies.
// They have no C++ class of their own: each class's pseudo-constructor makes a proxy entity or
// proxy object and marks its proxy data. Their rows (ODDB_PROXY_MARKER) are in DbClasses.def.
#pragma once
#include "runtime/OdRxClass.h"

enum class OdDbProxyMarker
{
  kEntityWrapper,
  kObjectWrapper,
  kDxfZombieEntity,
  kDxfZombieObject
};

// Registers the marker's class with its row's data; OdError 312 (extended error) when it is
// registered already.
void odDbProxyMarkerInit(OdDbProxyMarker marker, const OdChar* className, OdRxClass* parent, OdUInt32 dwgVersion,
                         OdUInt32 maintVersion, OdUInt32 proxyFlags, const OdChar* dxfName, const OdChar* appName);
// Removes it; OdError 254 (not initialized yet) when it is not registered.
void odDbProxyMarkerUninit(OdDbProxyMarker marker);
// The marker's class, null while it is not registered.
OdRxClass* odDbProxyMarkerClass(OdDbProxyMarker marker);
