// The proxy entity's edit flags as the entity base applies them, so that a protected property
// stays as it is whichever way the proxy is reached. Internal to database/.
#pragma once
#include "platform/PlatformTypes.h"

class OdDbEntity;

// Whether entity is a proxy whose class's flags lack allowedBit (an
// OdDbProxyEntity::AllowedOperations bit); false while a repair scope is open.
bool odDbProxyRefusesEdit(const OdDbEntity* entity, OdUInt32 allowedBit);

// While one exists on the thread, the edit flags do not hold: the audit repairs references that
// name nothing, whatever the proxy's class allows.
class OdDbProxyRepairScope
{
public:
  OdDbProxyRepairScope();
  ~OdDbProxyRepairScope();
  OdDbProxyRepairScope(const OdDbProxyRepairScope&) = delete;
  OdDbProxyRepairScope& operator=(const OdDbProxyRepairScope&) = delete;
};
