// Password cache, encryption service and password attempts.
#include "database/core/host/OdPwdCache.h"
#include <chrono>
#include <thread>
#include <vector>
#include "database/core/database/OdDbPasswordParams.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "platform/crypt/CryptService.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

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

class OdCryptImpl : public OdCrypt
{
public:
  ~OdCryptImpl() override { reset(); }
  bool initialize(const OdDbPasswordParams& params) override
  {
    reset();
    const OdString& name = params.providerName;
    m_provider = platform::cryptAcquireContext(name.isEmpty() ? nullptr : name.c_str(),
                                               params.providerType ? params.providerType : platform::kCryptProvRsaFull);
    if (!m_provider)
      return false;
    platform::CryptHash* hash = platform::cryptCreateHash(m_provider, platform::kCryptAlgMd5);
    // The password's UTF-16 code units, little-endian, without the terminator.
    std::vector<OdUInt8> bytes;
    const OdChar* text = params.password.c_str();
    for (int i = 0; i < params.password.getLength(); ++i)
    {
      bytes.push_back(OdUInt8(text[i] & 0xFF));
      bytes.push_back(OdUInt8(text[i] >> 8));
    }
    bool ok = hash && platform::cryptHashData(hash, bytes.data(), bytes.size());
    if (ok)
      m_key = platform::cryptDeriveKey(m_provider, params.algorithmId, hash, OdUInt32(params.keyLength) << 16);
    if (hash)
      platform::cryptDestroyHash(hash);
    return ok && m_key != nullptr;
  }
  bool encryptBuffer(OdUInt8* buffer, OdUInt32 length) override { return platform::cryptEncrypt(m_key, buffer, length); }
  bool decryptBuffer(OdUInt8* buffer, OdUInt32 length) override { return platform::cryptDecrypt(m_key, buffer, length); }

private:
  void reset()
  {
    if (m_key)
      platform::cryptDestroyKey(m_key);
    if (m_provider)
      platform::cryptReleaseContext(m_provider);
    m_key = nullptr;
    m_provider = nullptr;
  }
  platform::CryptProvider* m_provider = nullptr;
  platform::CryptKey* m_key = nullptr;
};
}  // namespace

OdPwdIteratorPtr OdPwdCacheImpl::newIterator() { return OdRxObjectImpl<OdPwdIteratorImpl, OdPwdIterator>::createObject(&m_passwords); }

OdPwdCachePtr OdPwdCacheImpl::createObject() { return OdRxObjectImpl<OdPwdCacheImpl, OdPwdCache>::createObject(); }

OdCryptPtr odCreateCrypt() { return OdRxObjectImpl<OdCryptImpl, OdCrypt>::createObject(); }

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
  while (services && services->getPassword(fileName, false, answer))
  {
    if (check.isRight(answer))
    {
      if (cache)
        cache->add(answer);
      return answer;
    }
  }
  throw OdError(eDwgFileIsEncrypted);
}
