// Password cache, encryption service and password attempts.
#include "database/core/host/OdPwdCache.h"
#include <chrono>
#include <thread>
#include <cstring>
#include "database/core/database/OdDbPasswordParams.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"

namespace
{
class OdPwdIteratorImpl : public OdPwdIterator
{
public:
  explicit OdPwdIteratorImpl(const OdArray<OdString>* passwords) : m_pPasswords(passwords) {}
  bool done() const override { return m_position >= m_pPasswords->size(); }
  void next() override { ++m_position; }
  void get(OdString& password) const override
  {
    if (!done())
      password = (*m_pPasswords)[m_position];
  }

private:
  OdUInt32 m_position = 0;
  const OdArray<OdString>* m_pPasswords;
};

}  // namespace

OdPwdIteratorPtr OdPwdCacheImpl::newIterator() { return OdRxObjectImpl<OdPwdIteratorImpl, OdPwdIterator>::createObject(&m_passwords); }

OdPwdCachePtr OdPwdCacheImpl::createObject() { return OdRxObjectImpl<OdPwdCacheImpl, OdPwdCache>::createObject(); }

OdCryptPtr odDbCryptService()
{
  OdRxDictionaryPtr services = odRuntimeServiceDictionary();
  OdRxObjectPtr entry = services.isNull() ? OdRxObjectPtr() : services->valueByKey(OdString(OD_T("OdCrypt")));
  OdRxClass* cls = dynamic_cast<OdRxClass*>(entry.get());
  OdRxObjectPtr made;
  try {
    if (cls) made = cls->createInstance();
  } catch (const OdError&) {
    // A class that cannot make instances serves no one.
  }
  OdCrypt* crypt = dynamic_cast<OdCrypt*>(made.get());
  if (!crypt) throw OdError(eHostAppCannotDecryptData);
  return OdCryptPtr(crypt);
}

OdCryptParams odDbCryptParams(const OdDbPasswordParams& params)
{
  OdCryptParams out;
  out.flags = OdInt32(params.flags);
  out.password = params.password;
  out.providerType = OdInt32(params.providerType);
  out.providerName = params.providerName;
  out.algorithmId = OdInt32(params.algorithmId);
  out.keyLength = OdInt32(params.keyLength);
  return out;
}

OdDbCryptPasswordCheck::OdDbCryptPasswordCheck(OdCrypt* crypt, const OdDbPasswordParams& params,
                                               const OdUInt8 (&checkBlock)[16], const OdUInt8 (&knownText)[16])
    : m_crypt(crypt), m_params(odDbCryptParams(params))
{
  std::memcpy(m_checkBlock, checkBlock, 16);
  std::memcpy(m_knownText, knownText, 16);
}

bool OdDbCryptPasswordCheck::isRight(const OdString& password)
{
  if (m_crypt.isNull()) throw OdError(eHostAppCannotDecryptData);
  m_params.password = password;
  if (!m_crypt->initialize(m_params)) throw OdError(eHostAppCannotDecryptData);
  OdUInt8 block[16];
  std::memcpy(block, m_checkBlock, 16);
  if (!m_crypt->decryptData(block, 16)) throw OdError(eHostAppCannotDecryptData);
  // Four bytes at a time, as the file's check block is laid out.
  for (int i = 0; i < 16; i += 4)
    if (std::memcmp(block + i, m_knownText + i, 4) != 0) return false;
  return true;
}

OdDbPasswordCheck::~OdDbPasswordCheck() = default;

OdString odDbObtainPassword(OdDbHostAppServices* services, const OdString& fileName, const OdString& given,
                            OdDbPasswordCheck& check, unsigned wrongDelayMs)
{
  if (!given.isEmpty())
  {
    if (check.isRight(given))
      return given;
    std::this_thread::sleep_for(std::chrono::milliseconds(wrongDelayMs));
    throw OdError(eThePasswordIsIncorrect);
  }
  OdRxObjectPtr holder = services ? services->passwordCache() : OdRxObjectPtr();
  OdPwdCache* cache = dynamic_cast<OdPwdCache*>(holder.get());
  if (cache)
  {
    for (OdPwdIteratorPtr it = cache->newIterator(); !it->done(); it->next())
    {
      OdString candidate;
      it->get(candidate);
      if (check.isRight(candidate))
        return candidate;
    }
  }
  OdString answer;
  bool answered = false;
  while (services && services->getPassword(fileName, false, answer))
  {
    answered = true;
    if (check.isRight(answer))
    {
      if (cache)
        cache->add(answer);
      return answer;
    }
  }
  // Answers were given and none was right: the password is wrong, not missing.
  throw OdError(answered ? eThePasswordIsIncorrect : eDwgFileIsEncrypted);
}
