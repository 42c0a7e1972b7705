// Password protection of 2004-or-later drawings: the security data and the page key.
#include "filers/dwg/OdDwgCryptContext.h"

#include <cstring>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdPwdCache.h"
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "runtime/OdErrorContext.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStreamBuf.h"

namespace {
// The text that the security data's check block holds encrypted with the drawing's key.
const char kCheckText[16] = {'S', 'a', 'm', 'i', 'r', 'B', 'a', 'j', 'a', 'j', 'S', 'a', 'm', 'i', 'r', 'B'};

// Keeps only the provider's name and builds the message when asked, from the text that
// odErrorMessageText gives for the code.
class CryptErrorContext : public OdErrorContext
{
public:
  explicit CryptErrorContext(const OdString& provider) : m_provider(provider) {}
  OdResult code() const override { return eTheCryptographyServiceProviderUsedToProtect; }
  OdString description() const override
  {
    OdString text;
    text.format(odErrorMessageText(code()).c_str(), m_provider.c_str());
    return text;
  }

private:
  OdString m_provider;
};

OdErrorContextPtr cryptErrorContext(const OdString& provider)
{
  return OdRxObjectImpl<CryptErrorContext, OdErrorContext>::createObject(provider);
}

// Reads n bytes that the stream must still hold (5 when it does not).
void readCounted(OdStreamBuf& stream, std::vector<OdUInt8>& out, OdUInt32 n)
{
  // The count comes from the stream, so it is compared with what is left before the vector grows;
  // a damaged length is refused instead of causing a huge allocation.
  const OdUInt64 left = stream.length() - stream.tell();
  if (OdUInt64(n) > left) throw OdError(eInvalidInput);
  out.resize(n);
  if (n) stream.getBytes(out.data(), n);
}

// Lets odDbObtainPassword try candidates against the check data. Each try overwrites the context's
// password and keys the service anew. Only references are kept, so the context and the data must
// outlive this object.
class ContextCheck : public OdDbPasswordCheck
{
public:
  ContextCheck(OdDwgCryptContext& context, const std::vector<OdUInt8>& data) : m_context(context), m_data(data) {}
  bool isRight(const OdString& password) override
  {
    m_context.settings().password = password;
    return m_context.checkPassword(m_data.data(), OdUInt32(m_data.size()));
  }

private:
  OdDwgCryptContext& m_context;
  const std::vector<OdUInt8>& m_data;
};
}  // namespace

OdDwgPageCrypt::~OdDwgPageCrypt() = default;

CryptError::CryptError(const OdString& providerName) : OdError(cryptErrorContext(providerName).get()) {}

OdDwgCryptContext::OdDwgCryptContext() = default;
OdDwgCryptContext::~OdDwgCryptContext() = default;

void OdDwgCryptContext::initCrypt()
{
  OdRxDictionaryPtr services = odRuntimeServiceDictionary();
  // A null dictionary, a missing entry and an entry that is no class all end as a null cls, since
  // dynamic_cast passes null through, and share one error.
  OdRxObjectPtr entry = services.isNull() ? OdRxObjectPtr() : services->valueByKey(OdString(OD_T("OdCrypt")));
  OdRxClass* cls = dynamic_cast<OdRxClass*>(entry.get());
  if (!cls) throw OdError(eHostAppCannotDecryptData);
  OdRxObjectPtr made = cls->createInstance();
  if (made.isNull()) throw OdError(eDwgFileIsEncrypted);
  OdCrypt* crypt = dynamic_cast<OdCrypt*>(made.get());
  if (!crypt) throw OdError(eNotThatKindOfClass);
  m_crypt = OdCryptPtr(crypt);
  m_keyed = false;
}

void OdDwgCryptContext::keyWithSettings()
{
  if (m_crypt.isNull()) initCrypt();
  // Cleared before initialize, so that a refusal leaves encrypt and decrypt answering false
  // instead of using an earlier key.
  m_keyed = false;
  if (!m_crypt->initialize(odDbCryptParams(m_settings))) throw CryptError(m_settings.providerName);
  m_keyed = true;
}

bool OdDwgCryptContext::checkPassword(const OdUInt8* checkData, OdUInt32 size)
{
  keyWithSettings();
  // Decryption works in place, and the same check data must serve the next candidate password, so
  // a copy is decrypted.
  std::vector<OdUInt8> copy(checkData, checkData + size);
  if (!m_crypt->decryptData(copy.data(), size)) throw OdError(eHostAppCannotDecryptData);
  return size >= 16 && std::memcmp(copy.data(), kCheckText, 16) == 0;
}

void OdDwgCryptContext::readSecurityData(OdStreamBuf& stream, OdDbDatabase* database)
{
  // Starts from the present settings because the security data holds no password: the one given
  // beforehand stays in read.password and is handed to the search below.
  OdDbPasswordParams read = m_settings;
  for (int i = 0; i < 3; ++i) odReadLe32(stream);
  read.providerType = odReadLe32(stream);
  std::vector<OdUInt8> bytes;
  readCounted(stream, bytes, odReadLe32(stream));
  std::u16string name;
  // Joins byte pairs low byte first, so 41 00 gives "A"; an odd last byte is dropped.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) name += char16_t(bytes[i] | (bytes[i + 1] << 8));
  read.providerName = OdString(name.c_str(), int(name.size()));
  read.algorithmId = odReadLe32(stream);
  read.keyLength = odReadLe32(stream);
  std::vector<OdUInt8> checkData;
  readCounted(stream, checkData, odReadLe32(stream));

  // All stream reads are done by now, so a short stream throws with m_settings untouched. From
  // here on the password tries change it, and the catch block puts this copy back.
  const OdDbPasswordParams before = m_settings;
  m_settings = read;
  try {
    initCrypt();
    OdDbHostAppServices* host = database ? database->appServices() : nullptr;
    const OdString fileName = database ? database->getFilename() : OdString();
    ContextCheck check(*this, checkData);
    m_settings.password = odDbObtainPassword(host, fileName, read.password, check, m_wrongDelayMs);
    // The tries may have left another password's key in the service, so it is keyed again with the
    // password that was chosen.
    keyWithSettings();
  } catch (...) {
    m_settings = before;
    m_keyed = false;
    throw;
  }
  if (database) database->setSecurityParameters(m_settings, true);
}

void OdDwgCryptContext::prepareEncryption() { keyWithSettings(); }

bool OdDwgCryptContext::prepareSave(OdDbDatabase* database)
{
  // A key left from earlier work would make dataEncryption and propertiesEncryption answer 1 for a
  // drawing that is saved without protection.
  m_keyed = false;
  database->getSecurityParameters(m_settings);
  if (m_settings.flags == 0 || m_settings.password.isEmpty()) return false;
  keyWithSettings();
  return true;
}

// The field order must match readSecurityData, which skips the first three values unchecked and
// takes the rest by position.
void OdDwgCryptContext::writeSecurityData(OdStreamBuf& stream)
{
  odWriteLe32(stream, 0x0C);
  odWriteLe32(stream, 0);
  odWriteLe32(stream, 0xABCDABCD);
  odWriteLe32(stream, m_settings.providerType);
  const OdString& name = m_settings.providerName;
  // The length counts bytes, two for each character: "AB" gives 4, then 41 00 42 00.
  odWriteLe32(stream, OdUInt32(name.getLength()) * 2);
  for (int i = 0; i < name.getLength(); ++i) {
    const OdChar c = name.getAt(i);
    stream.putByte(OdUInt8(c & 0xFF));
    stream.putByte(OdUInt8(c >> 8));
  }
  odWriteLe32(stream, m_settings.algorithmId);
  odWriteLe32(stream, m_settings.keyLength);
  OdUInt8 check[16];
  std::memcpy(check, kCheckText, 16);
  // Fails when no key is prepared; the fields before it are then already in the stream.
  if (!encrypt(check, 16)) throw OdError(eHostAppCannotDecryptData);
  odWriteLe32(stream, 16);
  stream.putBytes(check, 16);
}

bool OdDwgCryptContext::encrypt(OdUInt8* bytes, OdUInt32 length)
{
  // m_keyed is set only after a service was obtained and accepted the settings, so testing it
  // first also keeps a null m_crypt from being called.
  return m_keyed && m_crypt->encryptData(bytes, length);
}

bool OdDwgCryptContext::decrypt(OdUInt8* bytes, OdUInt32 length)
{
  return m_keyed && m_crypt->decryptData(bytes, length);
}
