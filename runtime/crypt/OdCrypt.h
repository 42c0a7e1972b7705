// OdCrypt: the exchangeable service that encrypts and decrypts the blocks of password-protected
// drawings; looked up in the service dictionary as "OdCrypt".
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

// The drawing's security parameters and the password that initialisation reads.
struct OdCryptParams
{
  OdInt32 flags = 0;          // not read by initialisation
  OdString password;          // its UTF-16 code units are hashed
  OdInt32 providerType = 1;
  OdString providerName;
  OdInt32 algorithmId = 0x6801;
  OdInt32 keyLength = 40;     // bits
};

class OdCrypt : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdCrypt);
  // Prepares a key from the parameters; true on success.
  virtual bool initialize(const OdCryptParams& params) = 0;
  // In place; false when no key is held or the buffer is unusable.
  virtual bool encryptData(OdUInt8* buffer, OdUInt32 size) = 0;
  virtual bool decryptData(OdUInt8* buffer, OdUInt32 size) = 0;
};
typedef OdSmartPtr<OdCrypt> OdCryptPtr;
