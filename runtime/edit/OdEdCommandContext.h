// OdEdCommandContext: what a running command receives; its operations belong to the database services.
#pragma once
#include "runtime/OdRxObject.h"

class OdEdCommandContext : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdEdCommandContext);
};
