// OdDbPasswordParams: a drawing's password and encryption settings.
#pragma once
#include "platform/PlatformTypes.h"
#include "runtime/OdString.h"

struct OdDbPasswordParams
{
  OdUInt32 flags = 0;
  OdString password;
  OdUInt32 providerType = 0;
  OdString providerName;
  OdUInt32 algorithmId = 0x6801;  // RC4
  OdUInt32 keyLength = 40;        // bits
  OdString extra[5];
};
