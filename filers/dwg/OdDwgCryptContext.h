// OdDwgCryptContext: the password protection of a 2004-or-later drawing. It reads the file's
// security data (provider, algorithm, key length and an encrypted check text), finds the
// password that decrypts the check text (the one given, one remembered by the host, or one the
// host asks for), and encrypts and decrypts the pages of protected sections with its key. The
// writers write the security data from the drawing's settings.
#pragma once
#include "database/core/database/OdDbPasswordParams.h"
#include "runtime/OdError.h"
#include "runtime/crypt/OdCrypt.h"

class OdDbDatabase;
class OdStreamBuf;

// Encryption of page data in place, keeping its length; each answers whether it succeeded.
class OdDwgPageCrypt
{
public:
  virtual ~OdDwgPageCrypt();
  virtual bool encrypt(OdUInt8* bytes, OdUInt32 length) = 0;
  virtual bool decrypt(OdUInt8* bytes, OdUInt32 length) = 0;
};

// The error of a provider that refuses the drawing's settings: code 449 with the provider's
// name in its text.
class CryptError : public OdError
{
public:
  explicit CryptError(const OdString& providerName);
};

class OdDwgCryptContext : public OdDwgPageCrypt
{
public:
  OdDwgCryptContext();
  ~OdDwgCryptContext() override;

  OdDbPasswordParams& settings() { return m_settings; }
  const OdDbPasswordParams& settings() const { return m_settings; }

  // Takes the encryption service from the service dictionary: 307 when none is registered,
  // 305 when its class makes nothing.
  void initCrypt();
  // Whether the settings' password decrypts the check data to the check text. A provider that
  // refuses the settings raises CryptError; a refused decryption 307.
  bool checkPassword(const OdUInt8* checkData, OdUInt32 size);
  // Reads the security data at the stream's position, finds the password and hands the
  // settings to the database. 306 for a wrong given password (after a pause), 305 when none is
  // found; the database is left alone on failure.
  void readSecurityData(OdStreamBuf& stream, OdDbDatabase* database);
  // Obtains the service and keys it with the settings (CryptError when refused); the writers
  // call it before any page is encrypted.
  void prepareEncryption();
  // Takes the drawing's security settings for a save. A drawing with security flags and a
  // password is protected: the key is prepared and the answer is true.
  bool prepareSave(OdDbDatabase* database);
  // The encryption of a protected save's sections (1 encrypted, 0 not): bit 0 of the security
  // flags encrypts the data sections, bit 1 the preview and the summary information.
  OdUInt32 dataEncryption() const { return m_keyed && (m_settings.flags & 1) ? 1 : 0; }
  OdUInt32 propertiesEncryption() const { return m_keyed && (m_settings.flags & 2) ? 1 : 0; }
  // Writes the security data from the settings; the key must be prepared.
  void writeSecurityData(OdStreamBuf& stream);
  // Whether a key is prepared.
  bool isActive() const { return m_keyed; }

  bool encrypt(OdUInt8* bytes, OdUInt32 length) override;
  bool decrypt(OdUInt8* bytes, OdUInt32 length) override;

  // The milliseconds waited before a wrong given password is refused.
  void setWrongPasswordDelay(unsigned ms) { m_wrongDelayMs = ms; }

private:
  void keyWithSettings();

  OdCryptPtr m_crypt;
  OdDbPasswordParams m_settings;
  bool m_keyed = false;
  unsigned m_wrongDelayMs = 2000;
};
